/*
 * Keeps one validity flag per data point index and a running count of the false ones, so valid()
 * answers without walking the map.
 */
#include "entities/core/base/IEquipment.h"

namespace Vesk::Orvel::Logic::Entities {

IEquipment::IEquipment(int id, const QUuid& key, const QString& name, Synchronizer::INavoManager* manager)
    : IEntity(id, key, name, manager)
{
}

IEquipment::~IEquipment() = default;

bool IEquipment::valid() const
{
    return !m_validity.isEmpty() && m_invalid == 0;
}

void IEquipment::addValidity(int index, bool valid)
{
    const auto it = m_validity.find(index);
    if (it != m_validity.end()) {
        // Takes the old entry's share out first: re-adding a false index as false counts 1 -> 0 ->
        // 1, not 2.
        m_invalid -= it.value() ? 0 : 1;
        it.value() = valid;
    } else {
        m_validity.insert(index, valid);
    }
    m_invalid += valid ? 0 : 1;
}

void IEquipment::setValid(int index, bool valid)
{
    const auto it = m_validity.find(index);
    if (it == m_validity.end() || it.value() == valid)
        return;
    // With two invalid points, repairing the first goes 2 -> 1 and stays silent.
    const bool before = this->valid();
    it.value() = valid;
    m_invalid += valid ? -1 : 1;
    if (this->valid() != before)
        emit validChanged(this);
}

} // namespace Vesk::Orvel::Logic::Entities
