#pragma once

#include "entities/ventilation/live/GAirDevice.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Logic::Entities {

// An air duct of the scene, on the inflow or the outflow side. It has no functions: it neither
// subscribes nor sends, and it is valid from the start. QML sees it as its entity base.
class AirPipeObject : public GAirDevice<Zir::Attributes>
{
public:
    AirPipeObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~AirPipeObject() override;

    // 0 on the inflow side, 1 on the outflow side, -1 for any other type.
    int direction() const;
};

} // namespace Vesk::Orvel::Logic::Entities
