#pragma once

#include "entities/core/base/IEntity.h"

namespace Vesk::Orvel::Logic::Entities {

// The common base of servers, managers and providers.
class IHardware : public IEntity
{
    Q_OBJECT
public:
    IHardware(int id, const QUuid& key, const QString& name, Synchronizer::INavoManager* manager);
    ~IHardware() override;
};

} // namespace Vesk::Orvel::Logic::Entities
