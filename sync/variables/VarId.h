#pragma once

#include <QtGlobal>

namespace Vesk::Orvel::Synchronizer {

// A legacy variable id is the device id times 256 plus the variable's index (0..255).
constexpr uint buildVarId(uint devId, uint idx)
{
    return devId * 256u + idx;
}

constexpr uint getDevId(uint id)
{
    return id >> 8;
}

constexpr uint getVarIdx(uint id)
{
    return id & 0xFFu;
}

} // namespace Vesk::Orvel::Synchronizer
