#include "entities/core/dali/DaliMediator.h"

#include "entities/core/tiers/ManagerObject.h"

namespace Vesk::Orvel::Logic::Entities {

DaliMediator::DaliMediator(const QSharedPointer<ManagerObject>& manager, bool requestNow, Rozodu::Scan* scan)
    : m_manager(manager), m_scan(scan)
{
    Q_UNUSED(requestNow)
}

DaliMediator::~DaliMediator() = default;

} // namespace Vesk::Orvel::Logic::Entities
