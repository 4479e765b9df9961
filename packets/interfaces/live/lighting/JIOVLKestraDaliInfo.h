/*
 * Presents a device's product codes, serials and versions as live text units, with a setter for
 * each. Implementers override the accessors; the setters already find the units through them.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLKestraDaliInfo
{
public:
    // Kept as text, so leading zeros are not lost as they would be in a number.
    virtual OVLFUnit<QString, 0>* gtin() = 0;
    virtual void set_gtin(const QString& value);
    virtual OVLFUnit<QString, 0>* gtinOem() = 0;
    virtual void set_gtinOem(const QString& value);
    virtual OVLFUnit<QString, 0>* serial() = 0;
    virtual void set_serial(const QString& value);
    virtual OVLFUnit<QString, 0>* serialOem() = 0;
    virtual void set_serialOem(const QString& value);
    virtual OVLFUnit<QString, 0>* firmwareVersion() = 0;
    virtual void set_firmwareVersion(const QString& value);
    virtual OVLFUnit<QString, 0>* hardwareVersion() = 0;
    virtual void set_hardwareVersion(const QString& value);
    virtual ~JIOVLKestraDaliInfo();
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLKestraDaliInfo, "Rozodu::JIOVLKestraDaliInfo")
