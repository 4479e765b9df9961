#pragma once

#include "app/values/OnOffState.h"
#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "history/chart/IChartAssistantMgr.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/generic/JIOVLPowerMeter.h"
#include "packets/interfaces/live/lighting/JIOVLLightSensorsManager.h"
#include "packets/interfaces/live/lighting/JIOVLOff.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/interfaces/live/lighting/JIOVLPresenceSensorsManager.h"
#include "packets/interfaces/live/lighting/JIOVLScenesManager.h"

#include <QMetaObject>
#include <QPointer>
#include <QVector>

#include <vector>

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;
class ChartAssistantStorage;

// The lighting of one location as a whole: commands for all its lights and sensors at once,
// the building's answers to them, its measured power with a chart, its members by kind and the
// joint on state of its lighting areas. It listens only while the scene shows its location
// (attach() to detach()); the members, their nominal power and the has-flags are fixed when it
// is built. The on, off and sensor commands are triggers (only true sends); a scene write of
// true recalls the scene and only an explicit false stores it.
class LightingObject : public DuvovodazObjTemplate<Zir::Attributes>,
                       public Rozodu::JIOVLOn,
                       public Rozodu::JIOVLOff,
                       public Rozodu::JIOVLScenesManager,
                       public Rozodu::JIOVLLightSensorsManager,
                       public Rozodu::JIOVLPresenceSensorsManager,
                       public Rozodu::JIOVLPowerMeter,
                       public IChartAssistantMgr
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn Vesk::Orvel::Rozodu::JIOVLOff Vesk::Orvel::Rozodu::JIOVLScenesManager
                     Vesk::Orvel::Rozodu::JIOVLLightSensorsManager Vesk::Orvel::Rozodu::JIOVLPresenceSensorsManager
                         Vesk::Orvel::Rozodu::JIOVLPowerMeter)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* off READ off CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* level READ level CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* scene1On READ scene1On CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* scene2On READ scene2On CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* lssOn READ lssOn CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* lssOff READ lssOff CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* pssOn READ pssOn CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* pssOff READ pssOff CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* power READ power CONSTANT FINAL)
    Q_PROPERTY(bool hasLights READ hasLights CONSTANT)
    Q_PROPERTY(bool hasLightSensors READ hasLightSensors CONSTANT)
    Q_PROPERTY(bool hasPresenceSensors READ hasPresenceSensors CONSTANT)
    Q_PROPERTY(bool hasLightingAreas READ hasLightingAreas CONSTANT)
    Q_PROPERTY(bool hasEmergencyUnits READ hasEmergencyUnits CONSTANT)
    Q_PROPERTY(Vesk::Orvel::OnOffState::Enum isLightAreasOn READ isLightAreasOn NOTIFY isLightAreasOnChanged)
    // Each list is built anew per read, in member order.
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::SwitchingLightObject*> switchingLights READ switchingLights CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::DimmingLightObject*> dimmingLights READ dimmingLights CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::TunableWhiteLightObject*> tunableWhiteLights READ tunableWhiteLights CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::RgbLightObject*> rgbLights READ rgbLights CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::RgbwLightObject*> rgbwLights READ rgbwLights CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::DynamicLightObject*> dynamicLights READ dynamicLights CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::EmergencyUnitObject*> emergencyUnits READ emergencyUnits CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::LightingAreaObject*> lightingAreas READ lightingAreas CONSTANT)

public:
    LightingObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager);
    ~LightingObject() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    void onAttach() override;
    void onDetach() override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Lighting; }

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<bool, 1>* off() override { return &m_off; }
    Rozodu::OVLFUnit<unsigned char, 1>* level() override { return &m_level; }
    Rozodu::OVLFUnit<bool, 1>* scene1On() override { return &m_scene1On; }
    Rozodu::OVLFUnit<bool, 1>* scene2On() override { return &m_scene2On; }
    Rozodu::OVLFUnit<bool, 1>* lssOn() override { return &m_lssOn; }
    Rozodu::OVLFUnit<bool, 1>* lssOff() override { return &m_lssOff; }
    Rozodu::OVLFUnit<bool, 1>* pssOn() override { return &m_pssOn; }
    Rozodu::OVLFUnit<bool, 1>* pssOff() override { return &m_pssOff; }
    Rozodu::OVLFUnit<int, 1>* power() override { return &m_power; }

    // The power chart of the owner, kept under the empty key.
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ChartAssistant* assistant(QObject* owner) override;
    ChartAssistant* createAssistant(QObject* owner) override;
    // Writes the wanted state to every member area, each of which checks its own right.
    Q_INVOKABLE void turnLightAreasOn(bool on);

    bool hasLights() const;
    bool hasLightSensors() const { return !m_lightSensors.isEmpty(); }
    bool hasPresenceSensors() const { return !m_presenceSensors.isEmpty(); }
    bool hasLightingAreas() const { return !m_areas.isEmpty(); }
    bool hasEmergencyUnits() const { return !m_emergencyUnits.isEmpty(); }
    OnOffState::Enum isLightAreasOn() const { return m_areasState; }
    // The members' nominal powers, or the total the building last reported, in watts.
    double nominalPower() const { return m_nominalPower; }

    std::vector<SwitchingLightObject*> switchingLights() const;
    std::vector<DimmingLightObject*> dimmingLights() const;
    std::vector<TunableWhiteLightObject*> tunableWhiteLights() const;
    std::vector<RgbLightObject*> rgbLights() const;
    std::vector<RgbwLightObject*> rgbwLights() const;
    std::vector<DynamicLightObject*> dynamicLights() const;
    std::vector<EmergencyUnitObject*> emergencyUnits() const;
    std::vector<LightingAreaObject*> lightingAreas() const;

Q_SIGNALS:
    void isLightAreasOnChanged();

private Q_SLOTS:
    void checkLightAreasState();

private:
    using Kind = QVector<QSharedPointer<EngineryObject>>;
    struct Function;

    void sortMembers();
    // The channels with their class ids and legacy indices, in the order they are listened to.
    QVector<Function> functions();
    void follow(IStoredChannel& channel, int validity);

    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<bool, 1> m_off;
    Rozodu::OVLFUnit<unsigned char, 1> m_level;
    Rozodu::OVLFUnit<bool, 1> m_scene1On;
    Rozodu::OVLFUnit<bool, 1> m_scene2On;
    Rozodu::OVLFUnit<bool, 1> m_lssOn;
    Rozodu::OVLFUnit<bool, 1> m_lssOff;
    Rozodu::OVLFUnit<bool, 1> m_pssOn;
    Rozodu::OVLFUnit<bool, 1> m_pssOff;
    Rozodu::OVLFUnit<int, 1> m_power;

    double m_nominalPower = 0.0;
    OnOffState::Enum m_areasState = OnOffState::Unknown;
    QPointer<ChartAssistantStorage> m_storage;
    QVector<QMetaObject::Connection> m_areaConnections;

    Kind m_switchingLights;
    Kind m_dimmingLights;
    Kind m_tunableWhiteLights;
    Kind m_rgbLights;
    Kind m_rgbwLights;
    Kind m_dynamicLights;
    Kind m_emergencyUnits;
    Kind m_lightSensors;
    Kind m_presenceSensors;
    Kind m_areas;
};

} // namespace Vesk::Orvel::Logic::Entities
