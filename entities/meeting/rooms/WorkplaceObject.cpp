/*
 * Builds a workplace wholly on the shared resource base and takes its first reference once that
 * base is constructed.
 */
#include "entities/meeting/rooms/WorkplaceObject.h"

namespace Vesk::Orvel::Logic::Entities {

WorkplaceObject::WorkplaceObject(const Zir::Enginery* record, const Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : CoworkingResObject(record, providers, manager)
{
    referenceFromBirth();
}

WorkplaceObject::~WorkplaceObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
