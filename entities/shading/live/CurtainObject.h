#pragma once

#include "entities/shading/live/VeilObject.h"

namespace Vesk::Orvel::Logic::Entities {

// A first-generation curtain: a veil drive of its own C++ type, so that the registry and the
// scene controls can tell the kinds apart. It adds nothing to the meta-object system: QML sees
// it as a VeilObject.
class CurtainObject : public VeilObject
{
public:
    CurtainObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~CurtainObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
