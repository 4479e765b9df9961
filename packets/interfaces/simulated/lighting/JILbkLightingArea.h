/*
 * Read-only view of a lighting area's settings and readings on top of JILbkDiscovery: an action, a
 * level and a scene for occupancy and again for vacancy, the luminosity target with its hysteresis
 * and tuning speed, the present presence and luminosity, and the profile in use. Profiles and
 * buttons are returned as JSON by value, so editing a returned object does not change the area.
 */
#pragma once

#include "packets/interfaces/simulated/hardware/JILbkDiscovery.h"
#include "packets/enums/OccupancyAction.h"
#include "packets/enums/Profiles.h"
#include "packets/enums/TuningType.h"
#include "packets/enums/VacancyAction.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkLightingArea : public JILbkDiscovery
{
public:
    virtual bool pause() const = 0;
    virtual TuningType::Enum tuningType() const = 0;
    virtual OccupancyAction::Enum occupancyAction() const = 0;
    virtual double occupancyLevel() const = 0;
    virtual unsigned char occupancyScene() const = 0;
    virtual VacancyAction::Enum vacancyAction() const = 0;
    virtual double vacancyLevel() const = 0;
    virtual unsigned char vacancyScene() const = 0;
    virtual unsigned short tarLuminosity() const = 0;
    virtual unsigned short hysteresis() const = 0;
    virtual double tuningSpeed() const = 0;
    virtual bool presence() const = 0;
    virtual unsigned short luminosity() const = 0;
    virtual unsigned short holdTime() const = 0;
    virtual Profiles::Enum currentProfile() const = 0;
    virtual QJsonObject profiles() const = 0;
    virtual QJsonArray buttons() const = 0;
    virtual ~JILbkLightingArea() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkLightingArea, "Rozodu::JILbkLightingArea")
