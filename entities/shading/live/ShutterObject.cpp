/*
 * Forwards construction to the veil drive, whose constructor already takes the first reference, so
 * none is taken here.
 */
#include "entities/shading/live/ShutterObject.h"

namespace Vesk::Orvel::Logic::Entities {

ShutterObject::ShutterObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
    : VeilObject(record, providers, manager)
{
}

ShutterObject::~ShutterObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
