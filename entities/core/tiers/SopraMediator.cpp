#include "entities/core/tiers/SopraMediator.h"

#include "entities/core/tiers/ServerObject.h"

namespace Vesk::Orvel::Logic::Entities {

SopraMediator::SopraMediator(const QSharedPointer<ServerObject>& server, bool requestNow) : m_server(server)
{
    Q_UNUSED(requestNow)
}

SopraMediator::~SopraMediator() = default;

} // namespace Vesk::Orvel::Logic::Entities
