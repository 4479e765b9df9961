#pragma once

#include "entities/shading/live/VeilObject_.h"

namespace Vesk::Orvel::Logic::Entities {

// A shutter of the item protocol: the veil drive on the shutter's function classes.
class ShutterObject_ : public VeilObject_
{
    Q_OBJECT

public:
    ShutterObject_(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~ShutterObject_() override;
};

} // namespace Vesk::Orvel::Logic::Entities
