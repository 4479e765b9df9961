/*
 * Gives a group's level as a bare byte from 0 to 255, with no group number attached.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkGroupLevel
{
public:
    virtual unsigned char groupLevel() const = 0;
    virtual ~JILbkGroupLevel() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkGroupLevel, "Rozodu::JILbkGroupLevel")
