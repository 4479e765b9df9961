/*
 * Joins a device's identity and its description in one flat JSON object. Reading gives the same
 * object to both bases, which pick out their own keys, and writing merges what the two produce.
 */
#include "packets/dali/ScanDevices.h"

namespace Vesk::Orvel::Rozodu {

QJsonObject joinDeviceParts(const QJsonObject& identity, const QJsonObject& description)
{
    QJsonObject o = identity;
    // For a key present in both, the description wins: {"k":1} joined with {"k":2} gives {"k":2}.
    for (auto it = description.constBegin(); it != description.constEnd(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

void VintraDevice::fill(const QJsonObject& object)
{
    VintraInfo::fill(object);
    DaliDesc::fill(object);
}

QJsonObject VintraDevice::save() const
{
    return joinDeviceParts(VintraInfo::save(), DaliDesc::save());
}

void DefaultDaliDevice::fill(const QJsonObject& object)
{
    KestraDaliInfo::fill(object);
    DaliDesc::fill(object);
}

QJsonObject DefaultDaliDevice::save() const
{
    return joinDeviceParts(KestraDaliInfo::save(), DaliDesc::save());
}

void DefaultDali2Device::fill(const QJsonObject& object)
{
    KestraDaliInfo::fill(object);
    Dali2Desc::fill(object);
    DaliFields::readOpt(object, "instancesNumber", m_ownInstancesNumber);
    if (DaliFields::listPresent(object, "instances"))
        fillJsonObjects(&m_instances, object, "instances");
}

QJsonObject DefaultDali2Device::save() const
{
    QJsonObject o = joinDeviceParts(KestraDaliInfo::save(), Dali2Desc::save());
    // Written after the join, so a set count replaces one the description may have put under the
    // same key; an unset count leaves that one alone.
    DaliFields::saveOpt(o, "instancesNumber", m_ownInstancesNumber);
    if (!m_instances.isEmpty())
        saveJsonObjects(m_instances, o, "instances", m_instances.size());
    return o;
}

} // namespace Vesk::Orvel::Rozodu
