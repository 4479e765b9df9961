/*
 * Adds no behaviour to IEntity: the constructor hands its four arguments on unchanged.
 */
#include "entities/core/base/IHardware.h"

namespace Vesk::Orvel::Logic::Entities {

IHardware::IHardware(int id, const QUuid& key, const QString& name, Synchronizer::INavoManager* manager)
    : IEntity(id, key, name, manager)
{
}

IHardware::~IHardware() = default;

} // namespace Vesk::Orvel::Logic::Entities
