/*
 * Answers lookups over the project's records for display: custom types, custom value texts and
 * location names. Custom types and values are found by scanning the lists in Root, while locations
 * and placements go through Linker. Results are written into the caller's variables, which mostly
 * keep their content when nothing is found.
 */
#include "model/ZirFunctions.h"

#include <QJsonObject>
#include <QJsonValue>

#include "model/Linker.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

int getCustomType(int equipmentId, const Root& root, const Linker&)
{
    for (const auto& type : root.customTypes()) {
        if (!type)
            continue;
        // Entries can be null, and boxValue dereferences its box without a check, so each is
        // tested first.
        for (const auto& member : type->get_engineries())
            if (member && Read::boxValue(member) == equipmentId)
                return type->get_id();
    }
    return -1;
}

void overrideValue(int equipmentId, const QString& unit, const QJsonValue& value, QString& text,
                   const Root& root, const Linker&)
{
    for (const auto& custom : root.customValues()) {
        if (!custom)
            continue;
        bool applies = false;
        // One token must match both the id and the unit; a match on the id alone does not count.
        for (const auto& token : custom->get_tokens())
            if (token && token->get_id() == equipmentId && token->get_unit() == unit)
                applies = true;
        if (!applies)
            continue;
        // The numbers of CustomValueType are compared directly with QJsonValue::Type, where Bool
        // is 1 and Object is 5, so the two must stay aligned. A mismatch ends the search: later
        // custom values are not tried.
        if (int(custom->get_type()) != int(value.type()))
            return;
        if (custom->get_type() == CustomValueType::Bool) {
            const auto& chosen = value.toBool() ? custom->get_whenIsTrue() : custom->get_whenIsFalse();
            if (chosen)
                text = Read::boxValue(chosen);
        } else if (custom->get_type() == CustomValueType::Object && custom->get_displayField()) {
            const QJsonValue field = value.toObject().value(Read::boxValue(custom->get_displayField()));
            // A missing field reads as undefined, which is not a string, so text stays.
            if (field.isString())
                text = field.toString();
        }
        return;
    }
}

namespace {

QString locationName(int locationId, const Root& root, const Linker& linker)
{
    // A negative index means the location is unknown. Id 42 then gives "Id:42", as does a location
    // with an empty name.
    const int index = linker.findLocationIndex(locationId);
    const QString name = index < 0 ? QString() : root.locations()[index]->get_name();
    return name.isEmpty() ? QStringLiteral("Id:%1").arg(locationId) : name;
}

} // namespace

void fillEngLocationName(int engineryId, QString& name, QVector<int>& locationIds,
                         const Root& root, const Linker& linker)
{
    const QVector<EngineryPlacement> places = linker.findEngineryPlacements(engineryId);
    if (places.isEmpty())
        return;
    // For placements in locations 5 and 9, the name is that of 5, while 5 and 9 are both appended
    // after the ids already in the list.
    name = locationName(places.first().locationId, root, linker);
    for (const EngineryPlacement& place : places)
        locationIds.append(place.locationId);
}

void fillSubgLocationName(int locationId, QString& name, QVector<int>& ids,
                          const Root& root, const Linker& linker)
{
    name = locationName(locationId, root, linker);
    ids.append(locationId);
}

} // namespace Vesk::Orvel::Zir
