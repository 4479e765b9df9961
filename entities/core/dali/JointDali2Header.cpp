#include "entities/core/dali/JointDali2Header.h"

namespace Vesk::Orvel::Logic::Entities {

JointDali2Header::JointDali2Header(Rozodu::JIPacketWriter* writer, Headers& headers)
    : m_writer(writer), m_headers(headers)
{
}

JointDali2Header::~JointDali2Header() = default;

} // namespace Vesk::Orvel::Logic::Entities
