/*
 * Builds climate devices and subsystems for the tests, along with the JSON that describes them.
 * The device type in a record selects the live class in build, which the other builders go
 * through. Live objects receive the address of their record, so Device and Subsystem keep records
 * and objects together.
 */
#include "ClimateFixture.h"

#include "entities/climate/live/ClimateObject.h"
#include "entities/climate/live/FanObject.h"
#include "entities/climate/live/HeatedFloorObject.h"
#include "entities/climate/live/ThermoregulatorObject.h"
#include "entities/climate/live/TmpSensorObject.h"

#include <QJsonArray>
#include <QThread>

namespace ClimateTest {

namespace E = O::Logic::Entities;

std::unique_ptr<E::EngineryObject> build(LightTest::Record& rec, O::Synchronizer::INavoManager* manager)
{
    const O::Zir::Enginery* e = &rec.enginery;
    switch (e->get_type()) {
    case O::Zir::EngineryType::Fan:
        return std::make_unique<E::FanObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::HeatedFloor:
        return std::make_unique<E::HeatedFloorObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::TemperatureSensor:
        return std::make_unique<E::TmpSensorObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::Thermoregulator:
        return std::make_unique<E::ThermoregulatorObject>(e, rec.providers, manager);
    default:
        // Callers must expect null: device skips the rights call, and subsystem turns to the
        // lighting fixture.
        return nullptr;
    }
}

std::unique_ptr<E::EngineryObject> buildOnLoaderThread(LightTest::Record& rec, O::Synchronizer::INavoManager* manager)
{
    // The lambda captures by reference, so rec must stay alive until the loader thread has run it.
    return LightTest::onLoaderThread([&] { return ClimateTest::build(rec, manager); });
}

LightTest::Device device(const QString& type, int id, O::Synchronizer::INavoManager* manager, bool editor)
{
    LightTest::Device d;
    d.rec = LightTest::record(type, id);
    d.object = ClimateTest::build(*d.rec, manager);
    if (d.object && editor)
        d.object->invalidateAccessRights(false);
    return d;
}

QJsonObject climateAttributes(const QJsonObject& thermoregulator)
{
    // The "thermoregulator" key is present either way; an empty description is written as JSON
    // null, not as an empty object.
    return {{"fan", QJsonObject()},
            {"heatedFloor", QJsonObject()},
            {"temperatureSensor", QJsonObject()},
            {"thermoregulator", thermoregulator.isEmpty() ? QJsonValue() : QJsonValue(thermoregulator)}};
}

QJsonObject thermoDesc(double min, double max, double step, const QStringList& presets, const QStringList& modes,
                       const QStringList& fanSpeeds, const QStringList& louvers)
{
    QJsonObject desc{{"presets", QJsonArray::fromStringList(presets)},
                     {"modes", QJsonArray::fromStringList(modes)},
                     {"fanSpeedModes", QJsonArray::fromStringList(fanSpeeds)},
                     {"louverModes", QJsonArray::fromStringList(louvers)}};
    // With max 0 or below, min and step are dropped and "target" is null. For example, 280, 300,
    // 0.5 gives {"min": 280, "max": 300, "step": 0.5}.
    desc.insert("target", max > 0.0 ? QJsonValue(QJsonObject{{"min", min}, {"max", max}, {"step", step}})
                                    : QJsonValue());
    return desc;
}

std::unique_ptr<Subsystem> subsystem(int id, const QJsonValue& attributes, const QVector<QPair<QString, int>>& members,
                                     O::Synchronizer::INavoManager* manager, bool editor)
{
    // Allocated on the heap so that the record's address, handed to the ClimateObject below, stays
    // the same when the result is returned.
    auto s = std::make_unique<Subsystem>();
    // The id is padded to twelve decimal digits to complete the key: 7 ends it in 000000000007.
    QJsonObject record{{"id", id},
                       {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("Climate %1").arg(id)},
                       {"type", "Climate"},
                       {"locationID", 3}};
    // Undefined leaves the key out altogether, while a JSON null is still written as "attributes":
    // null.
    if (!attributes.isUndefined())
        record.insert("attributes", attributes);
    s->record.fill(record);
    for (const auto& [type, memberId] : members) {
        // The vector holds pointers, so when it grows the records themselves stay where the
        // devices expect them.
        s->records.push_back(LightTest::record(type, memberId));
        std::unique_ptr<E::EngineryObject> made = ClimateTest::build(*s->records.back(), manager);
        // Another family's device stands in as a plain live device of its type.
        if (!made)
            made = LightTest::build(*s->records.back(), manager);
        // Ownership passes from the unique_ptr to the shared pointer.
        s->members.append(QSharedPointer<E::EngineryShell>(made.release()));
    }
    // Built last, once the record is filled and the member list is complete.
    s->object = std::make_unique<E::ClimateObject>(&s->record, s->members, manager);
    if (editor)
        s->object->invalidateAccessRights(false);
    return s;
}

} // namespace ClimateTest
