/*
 * Builds the veil drive on the shutter's travel classes and takes the first reference itself,
 * because the base constructor takes none.
 */
#include "entities/shading/live/ShutterObject_.h"

namespace Vesk::Orvel::Logic::Entities {

ShutterObject_::ShutterObject_(const Zir::Enginery* record, const Providers& providers,
                               Synchronizer::INavoManager* manager)
    : VeilObject_(record, providers, manager, ShadingLayout::Shutter::travel)
{
    referenceFromBirth();
}

ShutterObject_::~ShutterObject_() = default;

} // namespace Vesk::Orvel::Logic::Entities
