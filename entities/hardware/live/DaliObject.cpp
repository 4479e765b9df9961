/*
 * Fixes the DALI manager layout for the shared manager base and passes the remaining arguments on
 * unchanged.
 */
#include "entities/hardware/live/DaliObject.h"

namespace Vesk::Orvel::Logic::Entities {

DaliObject::DaliObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
    : DaliMgrObject(HardwareLayout::daliManager, record, providers, manager)
{
}

DaliObject::~DaliObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
