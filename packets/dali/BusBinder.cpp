/*
 * Builds bus addresses from model descriptors and orders them for use as map keys.
 */
#include "packets/dali/BusBinder.h"

#include "model/attributes/Channel8Desc.h"
#include "model/attributes/DaliBindDesc.h"

namespace Vesk::Orvel::Rozodu {

// Dropping the address for other bindings keeps map keys unique: Broadcast with 5 and Broadcast
// with 9 compare as equivalent.
BusBinder::BusBinder(Zir::BusBinding::Enum binding, unsigned char address)
    : m_address(binding == Zir::BusBinding::Group || binding == Zir::BusBinding::Device ? address : NoAddress)
    , m_binding(binding)
{
}

BusBinder BusBinder::fromZirDaliBindDesc(const Zir::DaliBindDesc* desc)
{
    switch (desc->get_binding()) {
    case Zir::BusBinding::Group: return BusBinder(Zir::BusBinding::Group, desc->get_group());
    case Zir::BusBinding::Device: return BusBinder(Zir::BusBinding::Device, desc->get_device());
    // Any other binding ends up as Broadcast with NoAddress.
    default: return BusBinder();
    }
}

BusBinder BusBinder::fromZirChannel8Desc(const Zir::Channel8Desc* desc)
{
    return BusBinder(Zir::BusBinding::Device, desc->get_channel());
}

bool BusBinder::operator<(const BusBinder& other) const
{
    if (m_binding != other.m_binding)
        return int(m_binding) < int(other.m_binding);
    return m_address < other.m_address;
}

} // namespace Vesk::Orvel::Rozodu
