/*
 * Declares a demo area whose whole state is the value field of its units. The getters of both
 * packet interfaces read those fields directly, so a caller sees what a unit holds at that moment.
 * units() lists the same members through their base class, for code that has to treat them alike.
 * The start state is offered through initialRozodu(), while initialVariables() stays empty, so a
 * legacy client gets no variables from here at the start.
 */
#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/lighting/JILbkLightingArea.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QMap>
#include <QSet>

namespace Vesk::Orvel::Logic::Entities {

// The lighting area of demo mode: it stores and echoes each of its nineteen functions, always
// in items, runs no control of its own and records nothing.
class LightingAreaCouple : public EngineryCplTemplate<Zir::Attributes, void>,
                           public Rozodu::JILbkOn,
                           public Rozodu::JILbkLightingArea
{
    Q_OBJECT
public:
    // The area ids and the provider use are what the live area takes; the twin needs neither.
    LightingAreaCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                       Synchronizer::INavoManager* manager, const QSet<int>& areaIds,
                       const QMap<int, QSet<int>>& providerUse);
    ~LightingAreaCouple() override;

    // The start values of the profiles and the buttons.
    static QJsonObject defaultProfiles();
    // Static like defaultProfiles(), so the start values can be had without an area object, for
    // example while one is still being built.
    static QJsonArray defaultButtons();

    int addRef() override;
    int release() override;
    // Only the flag: nothing is sent, no function changes.
    void setActive(bool active, bool force, const QUuid& key) override;
    QVector<Rozodu::SynItem*> initialRozodu() override;
    // Empty on purpose: the state of the area travels as items only, so there is no legacy
    // variable to start from.
    QVector<Synchronizer::Variable> initialVariables() override { return {}; }

    bool on() const override { return m_on.value; }
    bool discovery() const override { return m_discovery.value; }
    bool pause() const override { return m_pause.value; }
    Rozodu::TuningType::Enum tuningType() const override { return m_tuningType.value; }
    Rozodu::OccupancyAction::Enum occupancyAction() const override { return m_occupancyAction.value; }
    double occupancyLevel() const override { return m_occupancyLevel.value; }
    // A byte, so scene numbers run from 0 to 255; the vacancy scene has the same range.
    unsigned char occupancyScene() const override { return m_occupancyScene.value; }
    Rozodu::VacancyAction::Enum vacancyAction() const override { return m_vacancyAction.value; }
    double vacancyLevel() const override { return m_vacancyLevel.value; }
    unsigned char vacancyScene() const override { return m_vacancyScene.value; }
    unsigned short tarLuminosity() const override { return m_targetLuminosity.value; }
    unsigned short hysteresis() const override { return m_hysteresis.value; }
    double tuningSpeed() const override { return m_tuningSpeed.value; }
    bool presence() const override { return m_presence.value; }
    unsigned short luminosity() const override { return m_luminosity.value; }
    unsigned short holdTime() const override { return m_holdTime.value; }
    Rozodu::Profiles::Enum currentProfile() const override { return m_currentProfile.value; }
    // Returned by value: Qt shares the data until one side changes it, so the copy is cheap, and
    // editing it leaves the unit as it was. The same goes for buttons().
    QJsonObject profiles() const override { return m_profiles.value; }
    QJsonArray buttons() const override { return m_buttons.value; }

private:
    // Every unit in the order the area announces them.
    QVector<Rozodu::LbkFUnitBase*> units();

    // The units are members by value, so the pointers that units() hands out are good only as long
    // as this object lives. A new function needs its unit here, its getter above and its place in
    // units().
    Rozodu::LbkFUnit<bool> m_on;
    Rozodu::LbkFUnit<bool> m_discovery;
    Rozodu::LbkFUnit<bool> m_pause;
    Rozodu::LbkEnumFUnit<Rozodu::TuningType::Enum> m_tuningType;
    Rozodu::LbkEnumFUnit<Rozodu::OccupancyAction::Enum> m_occupancyAction;
    Rozodu::LbkFUnit<double> m_occupancyLevel;
    Rozodu::LbkFUnit<unsigned char> m_occupancyScene;
    Rozodu::LbkEnumFUnit<Rozodu::VacancyAction::Enum> m_vacancyAction;
    Rozodu::LbkFUnit<double> m_vacancyLevel;
    Rozodu::LbkFUnit<unsigned char> m_vacancyScene;
    Rozodu::LbkFUnit<unsigned short> m_targetLuminosity;
    Rozodu::LbkFUnit<unsigned short> m_hysteresis;
    Rozodu::LbkFUnit<double> m_tuningSpeed;
    Rozodu::LbkFUnit<bool> m_presence;
    Rozodu::LbkFUnit<unsigned short> m_luminosity;
    Rozodu::LbkFUnit<unsigned short> m_holdTime;
    Rozodu::LbkEnumFUnit<Rozodu::Profiles::Enum> m_currentProfile;
    Rozodu::LbkFUnit<QJsonObject> m_profiles;
    Rozodu::LbkFUnit<QJsonArray> m_buttons;
};

} // namespace Vesk::Orvel::Logic::Entities
