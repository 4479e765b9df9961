/*
 * Binds the shared DALI manager base to the kestraDaliManager layout; record, providers and
 * manager are passed on unchanged.
 */
#include "entities/hardware/live/KestraDaliObject.h"

namespace Vesk::Orvel::Logic::Entities {

KestraDaliObject::KestraDaliObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
    : DaliMgrObject(HardwareLayout::kestraDaliManager, record, providers, manager)
{
}

KestraDaliObject::~KestraDaliObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
