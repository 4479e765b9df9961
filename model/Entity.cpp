/*
 * Reads servers, managers, providers, engineries and duvovodaz from JSON, and derives the display
 * name and family of an enginery. An entity's fill runs its base class first: the template base
 * reads the type, then Entity::fill reads the id, key and name and calls the virtual
 * makeAttributes, which uses that type to choose the attributes class. The fields of the concrete
 * record are read last, so makeAttributes must not depend on them.
 */
#include "model/Entity.h"

#include <QJsonObject>

#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/Manager.h"
#include "model/ModelLog.h"
#include "model/Provider.h"
#include "model/Server.h"
#include "model/ZirRead.h"
#include "model/attributes/AttributesFactory.h"
#include "model/attributes/GenericDesc.h"
#include "model/attributes/IconDesc.h"

namespace Vesk::Orvel::Zir {

QString entityTypeText(const QJsonObject& object)
{
    return getField<QString>(object, "type", true);
}

void Entity::fill(const QJsonObject& object)
{
    ZirKeyedNode::fill(object);
    Read::field(object, "name", m_name, false);
    const QJsonValue attributes = memberValue(object, QLatin1String("attributes"));
    // An absent key passes silently, while a value that is not an object is logged; in both cases
    // attributes set earlier stay in place.
    if (attributes.isUndefined())
        return;
    if (!attributes.isObject()) {
        qCWarning(lcModel, "attributes is not object");
        return;
    }
    Attributes* made = makeAttributes();
    if (!made)
        return;
    // Filled while this function alone holds it; set_attributes then hands ownership to the shared
    // pointer.
    made->fill(attributes.toObject());
    set_attributes(made);
}

QString Entity::entityName() const
{
    // An entity with id 7 and no name shows as "Id:7".
    return m_name.isEmpty() ? QStringLiteral("Id:%1").arg(m_id) : m_name;
}

Attributes* Server::makeAttributes() const
{
    return makeAttributesOf(kind, m_type);
}

void Manager::fill(const QJsonObject& object)
{
    HardwareTemplate::fill(object);
    Read::field(object, "serverID", m_serverID, false);
}

Attributes* Manager::makeAttributes() const
{
    return makeAttributesOf(kind, m_type);
}

void Provider::fill(const QJsonObject& object)
{
    HardwareTemplate::fill(object);
    Read::field(object, "managerID", m_managerID, false);
}

Attributes* Provider::makeAttributes() const
{
    return makeAttributesOf(kind, m_type);
}

void Enginery::fill(const QJsonObject& object)
{
    EquipmentTemplate::fill(object);
    Read::field(object, "label", m_label, false);
    Read::record(object, "recipe", m_recipe);
}

Attributes* Enginery::makeAttributes() const
{
    return makeAttributesOf(kind, m_type);
}

namespace {

// Takes an int so that -1 and other values without an enumerator can be tested too; both ends of
// the range count as generic.
bool isGeneric(int type)
{
    return type >= EngineryType::Dashboard && type <= EngineryType::Editor;
}

} // namespace

QString Enginery::entityName() const
{
    if (isGeneric(m_type)) {
        const auto* icon = attributesAs<IconDesc>();
        // The cast gives null when the attributes are missing or of another class; that case and
        // an empty title both fall back to the entity's plain name.
        if (icon && !icon->get_title().isEmpty())
            return icon->get_title();
    }
    return Entity::entityName();
}

// Tests ranges of enumerator values in turn, so the result rests on the numeric order of
// EngineryType: an enumerator added between the ends of a range takes that range's family, and one
// added outside them all ends as Unknown.
DuvovodazType::Enum Enginery::duvovodazType(bool flag) const
{
    const int t = m_type;
    if (t >= EngineryType::SwitchingLight && t <= EngineryType::EmergencyUnit)
        return DuvovodazType::Lighting;
    if (t >= EngineryType::Door && t <= EngineryType::Turnstile)
        return DuvovodazType::Access;
    if (t >= EngineryType::AudioRenderer && t <= EngineryType::VideoRenderer)
        return DuvovodazType::Multiroom;
    if (t >= EngineryType::Pool && t <= EngineryType::WasteWaterMeter)
        return DuvovodazType::Water;
    if (t >= EngineryType::TemperatureSensor && t <= EngineryType::Stove)
        return DuvovodazType::Climate;
    if (t >= EngineryType::Panel && t <= EngineryType::Scenario)
        return DuvovodazType::Handling;
    if (t >= EngineryType::FireSensor && t <= EngineryType::LeakageSensor)
        return DuvovodazType::Alarm;
    // A Blind gives Shading when flag is true and Mechanics when it is false; Screen, tested next,
    // gives Mechanics either way.
    if (t >= EngineryType::Shutter && t <= EngineryType::Blind)
        return flag ? DuvovodazType::Shading : DuvovodazType::Mechanics;
    if (t == EngineryType::Screen)
        return DuvovodazType::Mechanics;
    if (t >= EngineryType::MeetingRoom && t <= EngineryType::Workplace)
        return DuvovodazType::Coworking;
    if (t >= EngineryType::VentilationUnit && t <= EngineryType::OutflowAirPipe)
        return DuvovodazType::Air;
    if (isGeneric(t)) {
        const auto* generic = attributesAs<GenericDesc>();
        // A family carried by the attributes overrides the default Generics, so two engineries of
        // the same generic type can belong to different families.
        if (generic && generic->has_duvovodazType())
            return Read::boxValue(generic->get_duvovodazType());
        return DuvovodazType::Generics;
    }
    // PushSensor, MotionSensor, Unknown and values outside the enumeration.
    return DuvovodazType::Unknown;
}

void Duvovodaz::fill(const QJsonObject& object)
{
    EquipmentTemplate::fill(object);
    Read::field(object, "locationID", m_locationID, false);
    Read::ids(object, "engineries", m_engineries);
}

Attributes* Duvovodaz::makeAttributes() const
{
    return makeAttributesOf(kind, m_type);
}

void Recipe::fill(const QJsonObject& object)
{
    Read::field(object, "type", m_type, false);
    Read::records(object, "ingredients", m_ingredients);
}

void Ingredient::fill(const QJsonObject& object)
{
    ZirNode::fill(object);
    Read::field(object, "type", m_type, false);
    Read::field(object, "index", m_index, false);
}

} // namespace Vesk::Orvel::Zir
