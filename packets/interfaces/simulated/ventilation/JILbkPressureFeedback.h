/*
 * Exposes one flag in negative form: true means there is no pressure drop, false that there is
 * one.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkPressureFeedback
{
public:
    virtual bool noPressureDrop() const = 0;
    virtual ~JILbkPressureFeedback() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkPressureFeedback, "Rozodu::JILbkPressureFeedback")
