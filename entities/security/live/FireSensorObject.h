#pragma once

#include "entities/security/live/AlarmSensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

// A fire sensor of the security subsystem; its event shows while it reports triggered.
class FireSensorObject : public AlarmSensorObject
{
    Q_OBJECT

public:
    FireSensorObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~FireSensorObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
