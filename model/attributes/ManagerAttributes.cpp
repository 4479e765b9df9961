/*
 * Fills the manager attribute classes from JSON. Each fill() receives one object and passes that
 * same object to the fillDesc() of its inherited parts, so their keys are looked up from the same
 * starting point as the class's own. Keys that belong to one class are read directly with
 * Read::field(), which gets the key, the target member and a flag.
 */
#include <QJsonObject>

#include "model/attributes/DefaultMgrAttributes.h"
#include "model/attributes/EibMgrAttributes.h"
#include "model/attributes/HdlOrTisMgrAttributes.h"
#include "model/attributes/Rubezh08MgrAttributes.h"
#include "model/attributes/ZwayMgrAttributes.h"
#include "model/attributes/DefaultMqttMgrAttributes.h"
#include "model/attributes/VintraMgrAttributes.h"
#include "model/attributes/KestraDaliMgrAttributes.h"
#include "model/attributes/UbroMgrAttributes.h"
#include "model/attributes/EwsMgrAttributes.h"
#include "model/attributes/AirbitMgrAttributes.h"
#include "model/attributes/AnimeoMgrAttributes.h"
#include "model/attributes/ModbusMgrAttributes.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void DefaultMgrAttributes::fill(const QJsonObject& object)
{
    IPDesc::fillDesc(object);
}

void EibMgrAttributes::fill(const QJsonObject& object)
{
    // The inherited address and port are kept apart from the local address and the two local ports
    // read below.
    IPDesc::fillDesc(object);
    Read::field(object, "localIP", m_localIP, true);
    Read::field(object, "localControlPort", m_localControlPort, true);
    Read::field(object, "localDataPort", m_localDataPort, true);
}

void HdlOrTisMgrAttributes::fill(const QJsonObject& object)
{
    IPDesc::fillDesc(object);
    Read::field(object, "localIP", m_localIP, true);
    Read::field(object, "localPort", m_localPort, true);
    Read::field(object, "subnet", m_subnet, true);
    Read::field(object, "device", m_device, true);
}

void Rubezh08MgrAttributes::fill(const QJsonObject& object)
{
    IPDesc::fillDesc(object);
    Read::field(object, "serial", m_serial, true);
}

void ZwayMgrAttributes::fill(const QJsonObject& object)
{
    // The class name is required: two bases declare fillDesc(), so an unqualified call would be
    // ambiguous and would not compile.
    IPDesc::fillDesc(object);
    LoginDesc::fillDesc(object);
}

void DefaultMqttMgrAttributes::fill(const QJsonObject& object)
{
    // No address is read here; the connection is given by the bus string of MqttBusDesc.
    MqttBusDesc::fillDesc(object);
    PollRateDesc::fillDesc(object);
}

void VintraMgrAttributes::fill(const QJsonObject& object)
{
    IPDesc::fillDesc(object);
    Read::field(object, "slave", m_slave, true);
    PollRateDesc::fillDesc(object);
}

void KestraDaliMgrAttributes::fill(const QJsonObject& object)
{
    // The targets are quint8 members, so a value above 255 cannot be held in them.
    Read::field(object, "class", m_class, true);
    Read::field(object, "module", m_module, true);
    Read::field(object, "channel", m_channel, true);
    Read::field(object, "interface", m_interface, true);
    PollRateDesc::fillDesc(object);
}

void UbroMgrAttributes::fill(const QJsonObject& object)
{
    Read::field(object, "ssl", m_ssl, true);
    Read::field(object, "upLink", m_upLink, true);
    Read::field(object, "downLink", m_downLink, true);
    Read::field(object, "latitude", m_latitude, true);
    Read::field(object, "longitude", m_longitude, true);
    Read::field(object, "altitude", m_altitude, true);
    Read::field(object, "broadcast", m_broadcast, true);
    LoginDesc::fillDesc(object);
}

void EwsMgrAttributes::fill(const QJsonObject& object)
{
    // Login, password and poll rate are read key by key here, so a change to LoginDesc or
    // PollRateDesc does not reach this class.
    Read::field(object, "url", m_url, true);
    Read::field(object, "login", m_login, true);
    Read::field(object, "password", m_password, true);
    Read::field(object, "pollRate", m_pollRate, true);
    Read::field(object, "domain", m_domain, true);
    Read::field(object, "timeZoneIndex", m_timeZoneIndex, true);
    // The one call in these fill() methods that passes false as its flag.
    Read::field(object, "distributionGroup", m_distributionGroup, false);
    Read::field(object, "daysToPasswordExpirationWarning", m_daysToPasswordExpirationWarning, true);
}

void AirbitMgrAttributes::fill(const QJsonObject& object)
{
    IPDesc::fillDesc(object);
    Read::field(object, "topic", m_topic, true);
    Read::field(object, "client", m_client, true);
    LoginDesc::fillDesc(object);
}

void AnimeoMgrAttributes::fill(const QJsonObject& object)
{
    UrlDesc::fillDesc(object);
    LoginDesc::fillDesc(object);
    PollRateDesc::fillDesc(object);
}

void ModbusMgrAttributes::fill(const QJsonObject& object)
{
    MqttBusDesc::fillDesc(object);
    PollRateDesc::fillDesc(object);
    // The three reads have targets of different types: a qint64, an enum and a bool.
    Read::field(object, "delayTime", m_delayTime, true);
    Read::field(object, "errorCheck", m_errorCheck, true);
    Read::field(object, "singleRegisterPoll", m_singleRegisterPoll, true);
}

} // namespace Vesk::Orvel::Zir
