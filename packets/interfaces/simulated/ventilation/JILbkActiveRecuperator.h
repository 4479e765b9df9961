/*
 * Gives an on flag and a recuperation level; on() has the same signature as JILbkOn::on(), so one
 * override can serve both.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkActiveRecuperator
{
public:
    virtual bool on() const = 0;
    virtual unsigned short recuperationLevel() const = 0;
    virtual ~JILbkActiveRecuperator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkActiveRecuperator, "Rozodu::JILbkActiveRecuperator")
