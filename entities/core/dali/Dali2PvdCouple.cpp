#include "entities/core/dali/Dali2PvdCouple.h"

namespace Vesk::Orvel::Logic::Entities {

Dali2PvdCouple::~Dali2PvdCouple() = default;

void Dali2PvdCouple::setHeader(JointDali2Header* header)
{
    m_header = header;
}

void Dali2PvdCouple::unsetHeader()
{
    m_header = nullptr;
}

} // namespace Vesk::Orvel::Logic::Entities
