#pragma once

#include <QUuid>
#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

// What the simulated lighting subsystem drives on any light twin, whatever its kind: the state
// report, the scene value it saves, loads and matches, and the weight of the light.
class ILightingCouple
{
public:
    virtual ~ILightingCouple();

    // Reports the current state under key; mask 0 is the full report, other bits are the
    // twin's own, all bits set after a scene value was loaded.
    virtual void response(unsigned int mask, const QUuid& key) = 0;
    virtual QVariant getSceneItem() const = 0;
    virtual void setSceneItem(const QVariant& item) = 0;
    virtual bool isMatchSceneItem(const QVariant& item) const = 0;
    virtual unsigned int powerValue() const = 0;
    // A random scene value; a random bool unless the twin knows better.
    virtual QVariant rand() const;
};

} // namespace Vesk::Orvel::Logic::Entities
