/*
 * Hands the curtain's layout row to VeilObject_ and, once that base is built, takes the birth
 * reference.
 */
#include "entities/shading/live/CurtainObject_.h"

namespace Vesk::Orvel::Logic::Entities {

CurtainObject_::CurtainObject_(const Zir::Enginery* record, const Providers& providers,
                               Synchronizer::INavoManager* manager)
    : VeilObject_(record, providers, manager, ShadingLayout::Curtain::travel)
{
    referenceFromBirth();
}

CurtainObject_::~CurtainObject_() = default;

} // namespace Vesk::Orvel::Logic::Entities
