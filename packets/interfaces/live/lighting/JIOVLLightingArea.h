/*
 * Describes a lighting area as live units on top of JIOVLDiscovery: its reactions to occupancy and
 * vacancy, its luminosity tuning, its present readings, its profiles and its buttons. It has
 * accessors only, and they are pure, so a class must override all of them before it can be
 * instantiated.
 */
#pragma once

#include "packets/interfaces/live/hardware/JIOVLDiscovery.h"
#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLLightingArea : public JIOVLDiscovery
{
public:
    virtual OVLFUnit<bool, 1>* pause() = 0;
    virtual OVLEnumFUnit<TuningType::Enum, 1>* tuningType() = 0;
    virtual OVLEnumFUnit<OccupancyAction::Enum, 1>* occupancyAction() = 0;
    virtual OVLFUnit<double, 1>* occupancyLevel() = 0;
    virtual OVLFUnit<unsigned char, 1>* occupancyScene() = 0;
    virtual OVLEnumFUnit<VacancyAction::Enum, 1>* vacancyAction() = 0;
    virtual OVLFUnit<double, 1>* vacancyLevel() = 0;
    virtual OVLFUnit<unsigned char, 1>* vacancyScene() = 0;
    virtual OVLFUnit<unsigned short, 1>* tarLuminosity() = 0;
    virtual OVLFUnit<unsigned short, 1>* hysteresis() = 0;
    // A double here, while JIOVLDaliCombiLight::tuningSpeed() is an enum unit.
    virtual OVLFUnit<double, 1>* tuningSpeed() = 0;
    virtual OVLFUnit<bool, 1>* presence() = 0;
    virtual OVLFUnit<unsigned short, 1>* luminosity() = 0;
    // An unsigned short, against the unsigned char of JIOVLDali2PresenceSensor::holdTime().
    virtual OVLFUnit<unsigned short, 1>* holdTime() = 0;
    virtual OVLEnumFUnit<Profiles::Enum, 1>* currentProfile() = 0;
    virtual OVLFUnit<QJsonObject, 1>* profiles() = 0;
    virtual OVLFUnit<QJsonArray, 1>* buttons() = 0;
    virtual ~JIOVLLightingArea() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLLightingArea, "Rozodu::JIOVLLightingArea")
