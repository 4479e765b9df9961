#pragma once

#include "model/ClimateEnums.h"

namespace Vesk::Orvel::Zir {
class Channel8Desc;
class DaliBindDesc;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Rozodu {

// How a DALI device is reached on its bus: the whole line, one group or one short address.
// Ordered by binding, then address, so that it can key a map.
class BusBinder
{
public:
    static constexpr unsigned char NoAddress = 255;

    BusBinder() = default;
    // The address counts only for Group and Device; every other binding stores NoAddress.
    BusBinder(Zir::BusBinding::Enum binding, unsigned char address);

    static BusBinder fromZirDaliBindDesc(const Zir::DaliBindDesc* desc);
    static BusBinder fromZirChannel8Desc(const Zir::Channel8Desc* desc);

    unsigned char address() const { return m_address; }
    Zir::BusBinding::Enum binding() const { return m_binding; }

    bool operator<(const BusBinder& other) const;

private:
    unsigned char m_address = NoAddress;
    Zir::BusBinding::Enum m_binding = Zir::BusBinding::Broadcast;
};

} // namespace Vesk::Orvel::Rozodu
