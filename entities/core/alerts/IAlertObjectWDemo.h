#pragma once

#include "entities/core/alerts/IAlertObject.h"

namespace Vesk::Orvel::Logic::Entities {

// The alarm sensors' face towards the demo: whether a sensor shows its alarm now, whether it
// may be raised at all (an intruder sensor only while armed), and the request that raises or
// clears it as though the sensor itself had reported it.
class IAlertObjectWDemo : public IAlertObject
{
public:
    ~IAlertObjectWDemo() override;
    virtual bool isTriggered() const = 0;
    virtual bool isActivated() const = 0;
    virtual void setTriggered(bool on) = 0;
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::IAlertObjectWDemo, "IAlertObjectWDemo")
