#pragma once

#include "entities/shading/live/VeilObject.h"

namespace Vesk::Orvel::Logic::Entities {

// A first-generation shutter: a veil drive of its own C++ type, so that the registry and the
// scene controls can tell the kinds apart. It adds nothing to the meta-object system: QML sees
// it as a VeilObject.
class ShutterObject : public VeilObject
{
public:
    ShutterObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~ShutterObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
