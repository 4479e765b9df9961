/*
 * Returns a simulated device's title and surfaces by value, so the caller owns the objects it
 * receives.
 */
#pragma once

#include "app/values/QGenericSurface.h"

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

class JILbkGeneric
{
public:
    virtual QString title() const = 0;
    virtual QGenericSurface surfaces() const = 0;
    virtual ~JILbkGeneric() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkGeneric, "Rozodu::JILbkGeneric")
