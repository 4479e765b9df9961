/*
 * Answers whether a group is on; the group's level comes from JILbkGroupLevel, a separate
 * interface.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkGroupOn
{
public:
    virtual bool groupOn() const = 0;
    virtual ~JILbkGroupOn() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkGroupOn, "Rozodu::JILbkGroupOn")
