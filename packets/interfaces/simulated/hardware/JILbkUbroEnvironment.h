/*
 * Gives illumination from 0 to 65535 and temperatures from -128 to 127; standard streams print a
 * signed char as a character, so convert it to int before output.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkUbroEnvironment
{
public:
    virtual unsigned short illumination() const = 0;
    virtual signed char temp() const = 0;
    virtual signed char tempMin() const = 0;
    virtual signed char tempMax() const = 0;
    virtual ~JILbkUbroEnvironment() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkUbroEnvironment, "Rozodu::JILbkUbroEnvironment")
