/*
 * Pairs a QDateTime clock reading, which carries its own time zone rule, with an unsigned
 * operating time.
 */
#pragma once

#include <QDateTime>
#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkUbroTiming
{
public:
    virtual QDateTime time() const = 0;
    virtual unsigned int operTime() const = 0;
    virtual ~JILbkUbroTiming() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkUbroTiming, "Rozodu::JILbkUbroTiming")
