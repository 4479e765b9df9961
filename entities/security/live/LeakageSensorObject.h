#pragma once

#include "entities/security/live/AlarmSensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

// A leakage sensor of the security subsystem; its event shows while it reports triggered.
class LeakageSensorObject : public AlarmSensorObject
{
    Q_OBJECT

public:
    LeakageSensorObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~LeakageSensorObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
