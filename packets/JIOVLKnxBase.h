/*
 * Exposes a read-only state text to callers that know just this interface.
 */
#pragma once

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

class JIOVLKnxBase
{
public:
    virtual QString state() const = 0;
    virtual ~JIOVLKnxBase() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLKnxBase, "Rozodu::JIOVLKnxBase")
