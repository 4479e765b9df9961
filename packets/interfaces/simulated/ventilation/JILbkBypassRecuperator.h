/*
 * Exposes one bypass level, where JILbkActiveRecuperator reports an on flag and a recuperation
 * level instead.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkBypassRecuperator
{
public:
    virtual unsigned short bypassLevel() const = 0;
    virtual ~JILbkBypassRecuperator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkBypassRecuperator, "Rozodu::JILbkBypassRecuperator")
