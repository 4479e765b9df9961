/*
 * Gives a location as a signed int, so the type itself does not rule out a negative ID.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkNavigator
{
public:
    virtual int locationID() const = 0;
    virtual ~JILbkNavigator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkNavigator, "Rozodu::JILbkNavigator")
