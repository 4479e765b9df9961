#pragma once

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

// Texts from the provider's project attributes; a KNX provider has no units for them.
class JIOVLKnxBase
{
public:
    virtual QString state() const = 0;
    virtual ~JIOVLKnxBase() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLKnxBase, "Rozodu::JIOVLKnxBase")
