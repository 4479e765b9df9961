#pragma once

#include "entities/climate/live/ClimateSwitchObject.h"

namespace Vesk::Orvel::Logic::Entities {

// A heated floor: QML switches it by writing the value of its on channel.
class HeatedFloorObject : public ClimateSwitchObject
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)

public:
    HeatedFloorObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~HeatedFloorObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
