/*
 * Fills the attributes records of the engineries from JSON. A record built from shared parts
 * passes its whole object to each base reader and then picks up its own keys, so the parts share
 * one flat object instead of nested ones. The last argument of Read::field marks a key as
 * required, while box and record serve optional values held in nullable pointers. The tag methods
 * work on lists that fill has stored, so fill has to run first.
 */
#include <QJsonObject>

#include "model/attributes/BasicLightAttributes.h"
#include "model/attributes/DimmingLightAttributes.h"
#include "model/attributes/TunableWhiteLightAttributes.h"
#include "model/attributes/DynamicLightAttributes.h"
#include "model/attributes/ThermoregulatorAttributes.h"
#include "model/attributes/PanelAttributes.h"
#include "model/attributes/CameraAttributes.h"
#include "model/attributes/DoorPhoneAttributes.h"
#include "model/attributes/ScenarioAttributes.h"
#include "model/attributes/MechanicsAttributes.h"
#include "model/attributes/CoworkingResourceAttributes.h"
#include "model/attributes/VentilationUnitAttributes.h"
#include "model/attributes/DashboardAttributes.h"
#include "model/attributes/PortalAttributes.h"
#include "model/attributes/ButtonAttributes.h"
#include "model/attributes/SelectorAttributes.h"
#include "model/attributes/IndicatorAttributes.h"
#include "model/attributes/RegulatorAttributes.h"
#include "model/attributes/EditorAttributes.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void BasicLightAttributes::fill(const QJsonObject& object)
{
    PowerDesc::fillDesc(object);
}

void DimmingLightAttributes::fill(const QJsonObject& object)
{
    // The class name is needed here: both bases declare fillDesc, so an unqualified call would be
    // ambiguous.
    PowerDesc::fillDesc(object);
    BrightnessLimitsDesc::fillDesc(object);
}

void TunableWhiteLightAttributes::fill(const QJsonObject& object)
{
    PowerDesc::fillDesc(object);
    BrightnessLimitsDesc::fillDesc(object);
    // Tunable white takes everything a dimming light reads and adds the colour limits, so a new
    // key in either shared part reaches both.
    ColorLimitsDesc::fillDesc(object);
}

void DynamicLightAttributes::fill(const QJsonObject& object)
{
    Read::records(object, "scenarios", m_scenarios);
}

void ThermoregulatorAttributes::fill(const QJsonObject& object)
{
    ThermoControlDesc::fillDesc(object);
}

void PanelAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "type", m_type, true);
    Read::field(object, "serial", m_serial, true);
    // A panel may lack a SIP source, so this is the optional form; a door phone uses
    // requiredRecord for the same key.
    Read::record(object, "sip", m_sip);
}

void CameraAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "url", m_url, true);
    Read::field(object, "codec", m_codec, true);
    Read::field(object, "player", m_player, true);
}

void DoorPhoneAttributes::fill(const QJsonObject& object)
{
    Read::requiredRecord(object, "sip", m_sip);
    Read::record(object, "video", m_video);
}

void ScenarioAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "title", m_title, true);
    Read::field(object, "icon", m_icon, true);
}

void MechanicsAttributes::fill(const QJsonObject& object)
{
    // Boxed so that an absent direction can be told from a real one.
    Read::box(object, "direction", m_direction);
}

void CoworkingResourceAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "displayName", m_displayName, false);
}

void VentilationUnitAttributes::fill(const QJsonObject& object)
{
    // The engineries are taken as ids, not as nested records, and no lookup happens here.
    Read::ids(object, "engineries", m_engineries);
}

void DashboardAttributes::fill(const QJsonObject& object)
{
    GenericDesc::fillDesc(object);
    IconDesc::fillDesc(object);
    // Not required here, whereas a camera must have its url.
    Read::field(object, "url", m_url, false);
    Read::box(object, "confirmable", m_confirmable);
}

void PortalAttributes::fill(const QJsonObject& object)
{
    GenericDesc::fillDesc(object);
    IconDesc::fillDesc(object);
    Read::field(object, "url", m_url, false);
    // Boxed so that having no location stays distinct from having some location id.
    Read::box(object, "locationID", m_locationID);
    Read::box(object, "confirmable", m_confirmable);
}

void ButtonAttributes::fill(const QJsonObject& object)
{
    GenericDesc::fillDesc(object);
    IconDesc::fillDesc(object);
    // The two keys are read independently, so a button can have either, both or neither.
    Read::record(object, "on", m_on);
    Read::record(object, "off", m_off);
    Read::box(object, "confirmable", m_confirmable);
}

void SelectorAttributes::fill(const QJsonObject& object)
{
    GenericDesc::fillDesc(object);
    IconDesc::fillDesc(object);
    Read::records(object, "modes", m_modes);
    Read::box(object, "confirmable", m_confirmable);
}

void IndicatorAttributes::fill(const QJsonObject& object)
{
    GenericDesc::fillDesc(object);
    IconDesc::fillDesc(object);
    // Metrics and alarms stay in separate lists, which lets metricTags and alarmTags report each
    // group on its own.
    Read::records(object, "metrics", m_metrics);
    Read::records(object, "alarms", m_alarms);
}

QSet<QString> IndicatorAttributes::metricTags() const
{
    // Collected anew on each call and returned as a set, so a tag that occurs twice is listed
    // once.
    return Read::nameTags(m_metrics);
}

QSet<QString> IndicatorAttributes::alarmTags() const
{
    return Read::nameTags(m_alarms);
}

void RegulatorAttributes::fill(const QJsonObject& object)
{
    GenericDesc::fillDesc(object);
    IconDesc::fillDesc(object);
    // The numeric settings are boxed too, so a min of 0 differs from no min at all.
    Read::box(object, "min", m_min);
    Read::box(object, "max", m_max);
    Read::box(object, "step", m_step);
    Read::box(object, "base", m_base);
    Read::box(object, "precision", m_precision);
    Read::box(object, "confirmable", m_confirmable);
}

void EditorAttributes::fill(const QJsonObject& object)
{
    GenericDesc::fillDesc(object);
    IconDesc::fillDesc(object);
    Read::records(object, "forms", m_forms);
}

QSet<QString> EditorAttributes::formTags() const
{
    return Read::nameTags(m_forms);
}

} // namespace Vesk::Orvel::Zir
