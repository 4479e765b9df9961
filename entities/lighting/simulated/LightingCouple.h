#pragma once

#include "entities/core/tiers/DuvovodazCouple.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/lighting/JILbkLightSensorsManager.h"
#include "packets/interfaces/simulated/lighting/JILbkOff.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/interfaces/simulated/lighting/JILbkPresenceSensorsManager.h"
#include "packets/interfaces/simulated/lighting/JILbkScenesManager.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QHash>
#include <QVariant>

#include <memory>

namespace Vesk::Orvel::Logic::Entities {

class ILightingCouple;
class SubgLbkResource;

// The lighting subsystem of demo mode. It carries the subsystem commands out on its member
// twins (all on or off, level, two scenes, the sensor groups), answers power charts from its
// demo resource and reports the group states, which it derives from the members whenever one
// of them changes: it decides itself when to acknowledge and what to report. Emergency units,
// areas and other members take no part.
class LightingCouple : public DuvovodazCplTemplate<Zir::Attributes>,
                       public Rozodu::JILbkOn,
                       public Rozodu::JILbkOff,
                       public Rozodu::JILbkScenesManager,
                       public Rozodu::JILbkLightSensorsManager,
                       public Rozodu::JILbkPresenceSensorsManager
{
    Q_OBJECT
public:
    LightingCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                   Synchronizer::INavoManager* manager);
    // The resource leaves its members first; nothing is reported afterwards.
    ~LightingCouple() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Lighting; }

    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;
    // Reports the stock series' last value as the measured power and ticks like the sensors.
    void startAutofilling() override;

    bool on() const override { return m_onUnit.value; }
    bool off() const override { return m_offUnit.value; }
    unsigned char level() const override { return m_levelUnit.value; }
    unsigned char saveScene() const override { return m_saveUnit.value; }
    unsigned char sceneOn() const override { return m_sceneUnit.value; }
    bool lssOn() const override { return m_lssOnUnit.value; }
    bool lssOff() const override { return m_lssOffUnit.value; }
    bool pssOn() const override { return m_pssOnUnit.value; }
    bool pssOff() const override { return m_pssOffUnit.value; }

    // The group states as derived from the members.
    bool allLightsOn() const { return m_allOn; }
    bool allLightsOff() const { return m_allOff; }
    bool sceneMatched(int scene) const { return scene == 1 ? m_scene[0].matched : m_scene[1].matched; }
    bool sceneSaved(int scene) const { return scene == 1 ? m_scene[0].saved : m_scene[1].saved; }
    unsigned int groupLevel() const { return m_level; }
    int nominalPower() const { return int(m_nominalPower); }
    const Couples& lights() const { return m_lights; }
    const Couples& lightSensors() const { return m_lightSensors; }
    const Couples& presenceSensors() const { return m_presenceSensors; }
    SubgLbkResource* resource() const { return m_resource.get(); }

protected Q_SLOTS:
    void onItemStateChanged(const QObject* member, const QByteArray& detail) override;

private:
    struct Scene
    {
        QHash<int, QVariant> items;
        bool matched = false;
        bool saved = false;
    };
    // One group of members switched together, with its two states and where they go.
    struct Group
    {
        Couples* members;
        bool* allOn;
        bool* allOff;
        Rozodu::ClassId::Enum onClass, offClass;
        int onIndex, offIndex;
    };

    void sortMembers();
    QVector<Rozodu::LbkFUnitBase*> commandUnits();
    void subscribe(bool on);
    // Acknowledges (items only) and switches the group unless its target state holds already;
    // false when it did.
    bool switchGroup(const Group& group, bool on, Rozodu::ClassId::Enum ackClass, const QUuid& key);
    void changeLevel(unsigned int level, const QUuid& key);
    void storeScene(int scene, const QUuid& key);
    // false when the scene was matched already, so that nothing happened.
    bool recallScene(int scene, const QUuid& key);
    void reportScene(int scene, const QUuid& key);

    void lightsLayer(bool notify, const QUuid& key);
    void sensorLayer(const Group& group, bool notify, const QUuid& key);
    // Brings light i's entry and the counts up to date with what it shows.
    void refreshLight(int i);

    Group lightGroup();
    Group lightSensorGroup();
    Group presenceSensorGroup();

    Rozodu::LbkFUnit<bool> m_onUnit;
    Rozodu::LbkFUnit<bool> m_offUnit;
    Rozodu::LbkFUnit<unsigned char> m_levelUnit;
    Rozodu::LbkFUnit<unsigned char> m_saveUnit;
    Rozodu::LbkFUnit<unsigned char> m_sceneUnit;
    Rozodu::LbkFUnit<bool> m_lssOnUnit;
    Rozodu::LbkFUnit<bool> m_lssOffUnit;
    Rozodu::LbkFUnit<bool> m_pssOnUnit;
    Rozodu::LbkFUnit<bool> m_pssOffUnit;
    Rozodu::LbkDataSetFUnit m_chartUnit;

    bool m_allOn = false;
    bool m_allOff = true;
    unsigned int m_level = 0;
    Scene m_scene[2];
    bool m_lssAllOn = false;
    bool m_lssAllOff = true;
    bool m_pssAllOn = false;
    bool m_pssAllOff = true;
    // Written by the resource as unsigned; reported as an integer.
    unsigned int m_nominalPower = 0;

    Couples m_lights;
    // Parallel to m_lights.
    QVector<ILightingCouple*> m_lightFaces;
    // Parallel to m_lights: whether each light is on and shows each scene's item, with the
    // counts the lights layer reads, so that one member's change costs no pass over all of
    // them (an all-on over n lights would otherwise cost about n squared comparisons).
    struct LightState
    {
        bool on = false;
        bool shows[2] = {true, true};
    };
    QVector<LightState> m_lightStates;
    int m_lightsOn = 0;
    int m_mismatches[2] = {0, 0};
    // Where each member stands in m_lights (a member listed twice stands twice).
    QMultiHash<const QObject*, int> m_lightIndex;
    Couples m_lightSensors;
    Couples m_presenceSensors;
    std::unique_ptr<SubgLbkResource> m_resource;
};

} // namespace Vesk::Orvel::Logic::Entities
