/*
 * Fills the records of places, widgets, models, users and custom types from JSON objects, one fill
 * per type. Most keys go through the Read helpers, and nested lists through Read::records, so a
 * Location is read down through its models to their transitions and controls. Types derived from
 * ZirNode run the base fill first for the part they share. The fills only store ids; whether an id
 * names an existing record is settled later, by code such as locationParents.
 */
#include <QJsonObject>

#include "model/Arrangement.h"
#include "model/CustomType.h"
#include "model/CustomValue.h"
#include "model/Header.h"
#include "model/Location.h"
#include "model/Model.h"
#include "model/User.h"
#include "model/Widget.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void Project::fill(const QJsonObject& object)
{
    Read::field(object, "id", m_id, true);
    Read::field(object, "name", m_name, false);
    Read::field(object, "title", m_title, false);
    Read::field(object, "pin", m_pin, false);
}

void Firmware::fill(const QJsonObject& object)
{
    Read::field(object, "type", m_type, false);
    Read::field(object, "date", m_date, false);
    Read::field(object, "build", m_build, false);
    Read::field(object, "builder", m_builder, false);
}

void Header::fill(const QJsonObject& object)
{
    Read::field(object, "version", m_version, false);
    // The key is tested first, so a header without a project keeps the default Project instead of
    // asking getField for a required member.
    if (object.contains(QLatin1String("project")))
        m_project.fill(getField<QJsonObject>(object, "project", true));
    if (object.contains(QLatin1String("firmware")))
        m_firmware.fill(getField<QJsonObject>(object, "firmware", true));
}

void Widget::fill(const QJsonObject& object)
{
    Read::field(object, "title", m_title, false);
    Read::field(object, "enginery_id", m_enginery_id, true);
    Read::field(object, "type", m_type, false);
    Read::field(object, "duvovodaz_type", m_duvovodaz_type, false);
    Read::field(object, "anchor", m_anchor, false);
    Read::field(object, "shift_x", m_shift_x, false);
    Read::field(object, "shift_y", m_shift_y, false);
    Read::field(object, "width", m_width, false);
    Read::field(object, "height", m_height, false);
}

void ArrangementModel::fill(const QJsonObject& object)
{
    Read::field(object, "id", m_id, true);
    Read::field(object, "visibility", m_visibility, false);
    Read::vector3D(object, "position", m_position);
}

void Arrangement::fill(const QJsonObject& object)
{
    Read::field(object, "title", m_title, false);
    Read::vector3D(object, "position", m_position);
    Read::vector3D(object, "center", m_center);
    Read::records(object, "models", m_models);
    Read::records(object, "widget", m_widget);
}

void Transition::fill(const QJsonObject& object)
{
    Read::field(object, "locationID", m_locationID, true);
    // locationParents takes false, the member's starting value, as a way down into a child, so
    // this flag shapes the location tree.
    Read::field(object, "sameLevel", m_sameLevel, false);
}

void Control::fill(const QJsonObject& object)
{
    Read::field(object, "engineryID", m_engineryID, true);
    Read::field(object, "clickable", m_clickable, false);
    // Stays null for a control without a view of its own, so callers must test it before use.
    Read::record(object, "controlArrangement", m_controlArrangement);
}

// Qualified because a bare Model in this namespace is the project's 3D model, whose fill is
// further down.
void Location::Model::fill(const QJsonObject& object)
{
    Read::field(object, "id", m_id, true);
    Read::records(object, "transitions", m_transitions);
    Read::records(object, "controls", m_controls);
}

void Location::fill(const QJsonObject& object)
{
    // Location declares no id member; get_id comes with the ZirNode base, so skipping this call
    // would leave the record without its own id.
    ZirNode::fill(object);
    Read::field(object, "name", m_name, false);
    Read::field(object, "label", m_label, false);
    Read::records(object, "arrangements", m_arrangements);
    Read::records(object, "models", m_models);
    Read::ids(object, "statusBar", m_statusBar);
}

void Subsurface::fill(const QJsonObject& object)
{
    Read::field(object, "indices", m_indices, false);
    Read::field(object, "vertices", m_vertices, false);
    Read::field(object, "fillCount", m_fillCount, true);
    Read::box(object, "edgesCount", m_edgesCount);
}

void SurfaceDesc::fillDesc(const QJsonObject& object)
{
    Read::records(object, "subsurfaces", m_subsurfaces);
}

void ConstructionSurface::fill(const QJsonObject& object)
{
    // fillDesc is a plain base method, so a surface kind whose fill left out this call would keep
    // an empty subsurface list.
    SurfaceDesc::fillDesc(object);
    Read::field(object, "color", m_color, false);
}

void EnginerySurface::fill(const QJsonObject& object)
{
    SurfaceDesc::fillDesc(object);
    Read::field(object, "DeviceId", m_DeviceId, false);
    if (object.contains(QLatin1String("Signature"))) {
        // Only the first UTF-8 byte is kept, so text outside ASCII gives a negative value: "A"
        // gives 65, while "é" is C3 A9 and gives -61.
        const QByteArray signature = getField<QString>(object, "Signature", true).toUtf8();
        // at(0) needs a non-empty array, hence the test; empty text gives 0, as a missing key
        // does.
        m_Signature = signature.isEmpty() ? 0 : static_cast<signed char>(signature.at(0));
    }
}

void NavigationSurface::fill(const QJsonObject& object)
{
    SurfaceDesc::fillDesc(object);
    Read::field(object, "LocationId", m_LocationId, false);
}

void ModelLabel::fill(const QJsonObject& object)
{
    Read::field(object, "DeviceId", m_DeviceId, false);
    Read::field(object, "x", m_x, false);
    Read::field(object, "y", m_y, false);
    Read::field(object, "z", m_z, false);
}

void Model::fill(const QJsonObject& object)
{
    ZirNode::fill(object);
    Read::records(object, "constructions", m_constructions);
    Read::records(object, "navigations", m_navigations);
    Read::records(object, "engineries", m_engineries);
    Read::records(object, "labels", m_labels);
}

void User::fill(const QJsonObject& object)
{
    ZirNode::fill(object);
    Read::field(object, "login", m_login, false);
    // "None" accepts the stored text as the password, so only that exact key may give it; an
    // undefined key must not read as -1, which is the same value.
    const QJsonValue encoding = object.value(QLatin1String("passwordEncoding"));
    // A missing key skips the block, and the member keeps the value it started with.
    if (!encoding.isUndefined()) {
        m_passwordEncoding = encoding == QJsonValue(QStringLiteral("None"))
            ? HashType::None : HashType::Enum(Read::enumValue<HashType>(encoding, 0));
    }
    Read::field(object, "password", m_password, false);
    // A null box is not an error: Root::userLocation then falls back to the project's root
    // location.
    Read::box(object, "homeLocationID", m_homeLocationID);
    Read::box(object, "rootLocationID", m_rootLocationID);
}

void CustomType::fill(const QJsonObject& object)
{
    ZirNode::fill(object);
    Read::field(object, "alias", m_alias, false);
    Read::ids(object, "engineries", m_engineries);
}

void CustomValueToken::fill(const QJsonObject& object)
{
    Read::field(object, "id", m_id, true);
    Read::field(object, "unit", m_unit, false);
}

void CustomValue::fill(const QJsonObject& object)
{
    Read::records(object, "tokens", m_tokens);
    Read::field(object, "type", m_type, false);
    // These three are boxed so that an absent key can be told from a zero or empty value.
    Read::box(object, "whenIsTrue", m_whenIsTrue);
    Read::box(object, "whenIsFalse", m_whenIsFalse);
    Read::box(object, "displayField", m_displayField);
}

} // namespace Vesk::Orvel::Zir
