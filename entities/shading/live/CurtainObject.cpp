/*
 * Passes its arguments on to VeilObject and adds no state or command of its own.
 */
#include "entities/shading/live/CurtainObject.h"

namespace Vesk::Orvel::Logic::Entities {

CurtainObject::CurtainObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
    : VeilObject(record, providers, manager)
{
}

CurtainObject::~CurtainObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
