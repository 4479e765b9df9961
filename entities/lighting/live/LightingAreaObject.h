#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/lighting/JIOVLLightingArea.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"

#include <QMap>
#include <QSet>

namespace Vesk::Orvel::Logic::Entities {

// A group of lights with the sensors that serve them, whose automatic control by occupancy and
// light level runs in the building: the client shows its settings and commands them, nothing
// more. It always talks in items, whatever the protocol of the lights, and its channels keep
// the short change window. Its members are the engineries that share one of its bus channel
// providers of a lighting type; no lighting area is ever a member of another.
class LightingAreaObject : public EngineryObjTemplate<Zir::Attributes, void>,
                           public Rozodu::JIOVLOn,
                           public Rozodu::JIOVLLightingArea
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn Vesk::Orvel::Rozodu::JIOVLDiscovery Vesk::Orvel::Rozodu::JIOVLLightingArea)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* discovery READ discovery CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* pause READ pause CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* tuningType READ tuningType CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* occupancyAction READ occupancyAction CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* occupancyLevel READ occupancyLevel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* occupancyScene READ occupancyScene CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* vacancyAction READ vacancyAction CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* vacancyLevel READ vacancyLevel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* vacancyScene READ vacancyScene CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* tarLuminosity READ tarLuminosity CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* hysteresis READ hysteresis CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* tuningSpeed READ tuningSpeed CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* presence READ presence CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* luminosity READ luminosity CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* holdTime READ holdTime CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* currentProfile READ currentProfile CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* profiles READ profiles CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* buttons READ buttons CONSTANT FINAL)

public:
    // areaIds: every lighting area of the project; usage: for each provider id, the engineries
    // whose recipes name it.
    LightingAreaObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager,
                       const QSet<int>& areaIds, const QMap<int, QSet<int>>& usage);
    ~LightingAreaObject() override;

    int addRef() override;
    int release() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<bool, 1>* discovery() override { return &m_discovery; }
    Rozodu::OVLFUnit<bool, 1>* pause() override { return &m_pause; }
    Rozodu::OVLEnumFUnit<Rozodu::TuningType::Enum, 1>* tuningType() override { return &m_tuningType; }
    Rozodu::OVLEnumFUnit<Rozodu::OccupancyAction::Enum, 1>* occupancyAction() override { return &m_occupancyAction; }
    Rozodu::OVLFUnit<double, 1>* occupancyLevel() override { return &m_occupancyLevel; }
    Rozodu::OVLFUnit<unsigned char, 1>* occupancyScene() override { return &m_occupancyScene; }
    Rozodu::OVLEnumFUnit<Rozodu::VacancyAction::Enum, 1>* vacancyAction() override { return &m_vacancyAction; }
    Rozodu::OVLFUnit<double, 1>* vacancyLevel() override { return &m_vacancyLevel; }
    Rozodu::OVLFUnit<unsigned char, 1>* vacancyScene() override { return &m_vacancyScene; }
    Rozodu::OVLFUnit<unsigned short, 1>* tarLuminosity() override { return &m_tarLuminosity; }
    Rozodu::OVLFUnit<unsigned short, 1>* hysteresis() override { return &m_hysteresis; }
    Rozodu::OVLFUnit<double, 1>* tuningSpeed() override { return &m_tuningSpeed; }
    Rozodu::OVLFUnit<bool, 1>* presence() override { return &m_presence; }
    Rozodu::OVLFUnit<unsigned short, 1>* luminosity() override { return &m_luminosity; }
    Rozodu::OVLFUnit<unsigned short, 1>* holdTime() override { return &m_holdTime; }
    Rozodu::OVLEnumFUnit<Rozodu::Profiles::Enum, 1>* currentProfile() override { return &m_currentProfile; }
    Rozodu::OVLFUnit<QJsonObject, 1>* profiles() override { return &m_profiles; }
    Rozodu::OVLFUnit<QJsonArray, 1>* buttons() override { return &m_buttons; }

    Q_INVOKABLE void setDiscovery(bool discovery);
    Q_INVOKABLE void setPause(bool pause);
    // Recalls (load) or stores the scene the area goes to when it becomes occupied.
    Q_INVOKABLE void occupancySceneLoadSave(bool load);
    // Likewise for the scene of a vacant area.
    Q_INVOKABLE void vacancySceneLoadSave(bool load);
    // The light level the area shows becomes its target level.
    Q_INVOKABLE void saveCurrentLuminocity();

    const QSet<int>& lightIds() const { return m_lightIds; }
    const QSet<int>& lightSensorIds() const { return m_lightSensorIds; }
    const QSet<int>& presenceSensorIds() const { return m_presenceSensorIds; }

private:
    void sceneCommand(Rozodu::ClassId::Enum cls);
    void findMembers(const QSet<int>& areaIds, const QMap<int, QSet<int>>& usage);
    // The state channels in the order they are listened to and shut down.
    QVector<QPair<Rozodu::ClassId::Enum, IStoredChannelProp*>> channels();

    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<bool, 1> m_discovery;
    Rozodu::OVLFUnit<bool, 1> m_pause;
    Rozodu::OVLEnumFUnit<Rozodu::TuningType::Enum, 1> m_tuningType;
    Rozodu::OVLEnumFUnit<Rozodu::OccupancyAction::Enum, 1> m_occupancyAction;
    Rozodu::OVLFUnit<double, 1> m_occupancyLevel;
    Rozodu::OVLFUnit<unsigned char, 1> m_occupancyScene;
    Rozodu::OVLEnumFUnit<Rozodu::VacancyAction::Enum, 1> m_vacancyAction;
    Rozodu::OVLFUnit<double, 1> m_vacancyLevel;
    Rozodu::OVLFUnit<unsigned char, 1> m_vacancyScene;
    Rozodu::OVLFUnit<unsigned short, 1> m_tarLuminosity;
    Rozodu::OVLFUnit<unsigned short, 1> m_hysteresis;
    Rozodu::OVLFUnit<double, 1> m_tuningSpeed;
    Rozodu::OVLFUnit<bool, 1> m_presence;
    Rozodu::OVLFUnit<unsigned short, 1> m_luminosity;
    Rozodu::OVLFUnit<unsigned short, 1> m_holdTime;
    Rozodu::OVLEnumFUnit<Rozodu::Profiles::Enum, 1> m_currentProfile;
    Rozodu::OVLFUnit<QJsonObject, 1> m_profiles;
    Rozodu::OVLFUnit<QJsonArray, 1> m_buttons;

    QSet<int> m_lightIds;
    QSet<int> m_lightSensorIds;
    QSet<int> m_presenceSensorIds;
};

} // namespace Vesk::Orvel::Logic::Entities
