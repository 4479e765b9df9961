#pragma once

#include "entities/climate/live/ClimateSwitchObject.h"

namespace Vesk::Orvel::Logic::Entities {

// A room fan: QML switches it by writing the value of its on channel.
class FanObject : public ClimateSwitchObject
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)

public:
    FanObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~FanObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
