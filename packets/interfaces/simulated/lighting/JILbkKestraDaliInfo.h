/*
 * Read-only identity of a device: two GTINs, two serials, the firmware and hardware versions as
 * text, and an address that has to fit in one byte.
 */
#pragma once

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

class JILbkKestraDaliInfo
{
public:
    virtual QString gtin() const = 0;
    virtual QString gtinOem() const = 0;
    virtual QString serial() const = 0;
    virtual QString serialOem() const = 0;
    virtual QString firmwareVersion() const = 0;
    virtual QString hardwareVersion() const = 0;
    virtual unsigned char address() const = 0;
    virtual ~JILbkKestraDaliInfo() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkKestraDaliInfo, "Rozodu::JILbkKestraDaliInfo")
