/*
 * Fills small groups of fields that attributes records mix in as base classes, each fillDesc
 * reading its own keys from the JSON object it is given. AnimeoMgrAttributes, for instance,
 * derives from UrlDesc, LoginDesc and PollRateDesc, so one object can feed several groups. The
 * separate name fillDesc keeps these readers apart from the record's own fill.
 */
#include <QJsonObject>

#include "model/attributes/IconDesc.h"
#include "model/attributes/Channel8Desc.h"
#include "model/attributes/PowerDesc.h"
#include "model/attributes/BrightnessLimitsDesc.h"
#include "model/attributes/ColorLimitsDesc.h"
#include "model/attributes/IPDesc.h"
#include "model/attributes/PollRateDesc.h"
#include "model/attributes/MqttBusDesc.h"
#include "model/attributes/LoginDesc.h"
#include "model/attributes/UrlDesc.h"
#include "model/attributes/KnxStateDesc.h"
#include "model/attributes/KnxControlDesc.h"
#include "model/attributes/Eui64Desc.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void IconDesc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "title", m_title, false);
    Read::box(object, "icon", m_icon);
}

void Channel8Desc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "channel", m_channel, true);
}

void PowerDesc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "power", m_power, false);
}

// The limits are stored as read; their order relative to each other is not looked at.
void BrightnessLimitsDesc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "lowerLimit", m_lowerLimit, false);
    Read::field(object, "upperLimit", m_upperLimit, false);
    Read::field(object, "positionCount", m_positionCount, false);
}

void ColorLimitsDesc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "warmestColor", m_warmestColor, false);
    Read::field(object, "coolestColor", m_coolestColor, false);
}

// Both keys carry the flag true, whereas the limit and colour groups above pass false.
void IPDesc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "ip", m_ip, true);
    Read::field(object, "port", m_port, true);
}

void PollRateDesc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "pollRate", m_pollRate, true);
}

void MqttBusDesc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "bus", m_bus, true);
}

void LoginDesc::fillDesc(const QJsonObject& object)
{
    // Login and password are separate keys of the same object, not a nested record.
    Read::field(object, "login", m_login, true);
    Read::field(object, "password", m_password, true);
}

void UrlDesc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "url", m_url, true);
}

void KnxStateDesc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "state", m_state, true);
}

void KnxControlDesc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "control", m_control, true);
}

void Eui64Desc::fillDesc(const QJsonObject& object)
{
    Read::field(object, "devEui", m_devEui, true);
}

} // namespace Vesk::Orvel::Zir
