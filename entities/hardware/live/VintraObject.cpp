/*
 * Passes the gateway layout with the record, providers and session manager to the DALI manager
 * base, which does the work.
 */
#include "entities/hardware/live/VintraObject.h"

namespace Vesk::Orvel::Logic::Entities {

VintraObject::VintraObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
    : DaliMgrObject(HardwareLayout::vintraManager, record, providers, manager)
{
}

VintraObject::~VintraObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
