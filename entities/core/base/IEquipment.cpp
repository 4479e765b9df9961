#include "entities/core/base/IEquipment.h"

namespace Vesk::Orvel::Logic::Entities {

IEquipment::IEquipment(int id, const QUuid& key, const QString& name, Synchronizer::INavoManager* manager)
    : IEntity(id, key, name, manager)
{
}

IEquipment::~IEquipment() = default;

bool IEquipment::valid() const
{
    if (m_validity.isEmpty())
        return false;
    for (bool entry : m_validity)
        if (!entry)
            return false;
    return true;
}

void IEquipment::setValid(int index, bool valid)
{
    const auto it = m_validity.find(index);
    if (it == m_validity.end() || it.value() == valid)
        return;
    const bool before = this->valid();
    it.value() = valid;
    if (this->valid() != before)
        emit validChanged(this);
}

} // namespace Vesk::Orvel::Logic::Entities
