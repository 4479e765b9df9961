/*
 * Gives a simulated DALI-2 device header its starting values and ties its units to one packet
 * writer. The constructor fills the values first and then links and adopts the units by walking
 * units(), so a unit missing from that array would get neither a writer nor a parent.
 */
#include "entities/core/dali/JointDali2Header.h"

namespace Vesk::Orvel::Logic::Entities {

QVector<Rozodu::IdxVal<bool>> JointDali2Header::freshGroups()
{
    QVector<Rozodu::IdxVal<bool>> groups;
    groups.reserve(groupCount);
    // Each index from 0 to 31 gets an explicit false pair, so a lookup by group finds an entry
    // even before any group was set.
    for (int i = 0; i < groupCount; ++i)
        groups.append({static_cast<unsigned char>(i), false});
    return groups;
}

JointDali2Header::JointDali2Header(Rozodu::JIPacketWriter* writer, Headers& headers)
    : m_writer(writer), m_headers(headers)
{
    m_gtin.value = m_gtinOem.value = freshGtin();
    m_serial.value = m_serialOem.value = freshSerial();
    m_firmwareVersion.value = m_hardwareVersion.value = freshVersion();
    m_operationMode.value = 0;
    m_groups.value = freshGroups();
    m_instancesNumber.value = 0;
    // Children, so that they move with the header to the registry's thread.
    for (Rozodu::LbkFUnitBase* unit : units()) {
        unit->link(writer);
        unit->setParent(this);
    }
}

JointDali2Header::~JointDali2Header() = default;

void JointDali2Header::resetInstancesNumber(unsigned short number)
{
    if (m_instancesNumber.value != number)
        m_instancesNumber.value = number;
}

std::array<Rozodu::LbkFUnitBase*, 10> JointDali2Header::units()
{
    return {&m_gtin,     &m_gtinOem, &m_serial,        &m_serialOem, &m_hardwareVersion, &m_firmwareVersion,
            &m_address, &m_operationMode, &m_groups, &m_instancesNumber};
}

} // namespace Vesk::Orvel::Logic::Entities
