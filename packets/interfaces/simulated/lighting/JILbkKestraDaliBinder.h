/*
 * Read-only view of a bus binding with its group and device bytes, which qobject_cast can find on
 * a QObject that lists it in Q_INTERFACES.
 */
#pragma once

#include "model/ClimateEnums.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkKestraDaliBinder
{
public:
    virtual Zir::BusBinding::Enum binding() const = 0;
    virtual unsigned char bindingGroup() const = 0;
    virtual unsigned char bindingDevice() const = 0;
    virtual ~JILbkKestraDaliBinder() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkKestraDaliBinder, "Rozodu::JILbkKestraDaliBinder")
