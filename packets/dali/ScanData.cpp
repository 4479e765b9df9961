/*
 * Reading a scan first has the base keep the whole object, then appends the listed devices.
 * Writing builds a new object from the devices alone, so other keys of the kept object are not
 * written.
 */
#include "packets/dali/ScanData.h"

namespace Vesk::Orvel::Rozodu {

namespace {

template<typename T>
void readDevices(const QJsonObject& object, const char* key, QVector<QSharedDataPointer<T>>& list)
{
    if (DaliFields::listPresent(object, key))
        fillJsonObjects(&list, object, key);
}

} // namespace

void VintraScanData::fill(const QJsonObject& object)
{
    // Replaces the kept object while the list below grows: after a second fill the devices of both
    // remain, but only the last raw object.
    ScanDataBase::fill(object);
    readDevices(object, "devices", devices);
}

QJsonObject VintraScanData::save() const
{
    QJsonObject o;
    saveJsonObjects(devices, o, "devices", devices.size());
    return o;
}

void DefaultDaliScanData::fill(const QJsonObject& object)
{
    ScanDataBase::fill(object);
    readDevices(object, "devices", devices);
    readDevices(object, "devices2", devices2);
}

QJsonObject DefaultDaliScanData::save() const
{
    QJsonObject o;
    saveJsonObjects(devices, o, "devices", devices.size());
    saveJsonObjects(devices2, o, "devices2", devices2.size());
    return o;
}

} // namespace Vesk::Orvel::Rozodu
