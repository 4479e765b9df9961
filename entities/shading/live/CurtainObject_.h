#pragma once

#include "entities/shading/live/VeilObject_.h"

namespace Vesk::Orvel::Logic::Entities {

// A curtain of the item protocol: the veil drive on the curtain's function classes.
class CurtainObject_ : public VeilObject_
{
    Q_OBJECT

public:
    CurtainObject_(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~CurtainObject_() override;
};

} // namespace Vesk::Orvel::Logic::Entities
