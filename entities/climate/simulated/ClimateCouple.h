#pragma once

#include "entities/climate/IThermoControlFacility.h"
#include "entities/climate/ThermoControlData.h"
#include "entities/core/tiers/DuvovodazCouple.h"
#include "model/attributes/ClimateAttributes.h"
#include "packets/interfaces/simulated/climate/JILbkClimaticFansManager.h"
#include "packets/interfaces/simulated/climate/JILbkClimaticThermoControl.h"
#include "packets/interfaces/simulated/climate/JILbkHeatedFloorsManager.h"
#include "packets/interfaces/simulated/climate/JILbkThermoregulatorsManager.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QByteArray>
#include <QMultiHash>
#include <QUuid>
#include <QVariant>

#include <memory>

namespace Vesk::Orvel::Logic::Entities {

class SubgLbkResource;

// The climate subsystem of demo mode. It carries the group commands out on its member twins
// (thermoregulators, heated floors and fans on or off, one dimension on every thermoregulator)
// and derives the group values back from them, reporting while the members disagree; the room
// temperature is the average of its temperature sensors, charted by its demo resource.
class ClimateCouple : public DuvovodazCplTemplate<Zir::ClimateAttributes>,
                      public IThermoControlFacility,
                      public Rozodu::JILbkThermoregulatorsManager,
                      public Rozodu::JILbkHeatedFloorsManager,
                      public Rozodu::JILbkClimaticFansManager,
                      public Rozodu::JILbkClimaticThermoControl
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IThermoControlFacility)

public:
    ClimateCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                  Synchronizer::INavoManager* manager);
    // Leaves the members and their resources before anything else goes: nothing is reported
    // afterwards.
    ~ClimateCouple() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Climate; }

    // The group state as the members show it, encoded as the replies are.
    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;
    void startAutofilling() override;

    // The units' last commanded values.
    bool trsOn() const override { return m_trsOnUnit.value; }
    bool hfsOn() const override { return m_hfsOnUnit.value; }
    bool fansOn() const override { return m_fansOnUnit.value; }
    unsigned short targetTemp() const override { return m_targetUnit.value; }
    Zir::Preset::Enum preset() const override { return m_presetUnit.value; }
    Zir::Mode::Enum mode() const override { return m_modeUnit.value; }
    Zir::FanSpeedMode::Enum fsMode() const override { return m_fsModeUnit.value; }
    Zir::LouverMode::Enum lvMode() const override { return m_lvModeUnit.value; }

    // notify is not used: the group announces itself through its commands.
    void setDim(ThermoDims::Enum dim, const QVariant& value, const QUuid& key, bool reply, bool notify) override;

    // The group flags and values as derived from the members.
    bool trsAllOn() const { return m_trs.allOn; }
    bool trsAllOff() const { return m_trs.allOff; }
    bool hfsAllOn() const { return m_hfs.allOn; }
    bool hfsAllOff() const { return m_hfs.allOff; }
    bool fansAllOn() const { return m_fans.allOn; }
    bool fansAllOff() const { return m_fans.allOff; }
    QVariant groupValue(ThermoDims::Enum dim) const { return m_map.value(dim); }
    const Couples& thermoregulators() const { return m_trs.members; }
    const Couples& heatedFloors() const { return m_hfs.members; }
    const Couples& fans() const { return m_fans.members; }
    SubgLbkResource* resource() const { return m_resource.get(); }

    void __trsOn(const QUuid& key, bool on);
    void __hfsOn(const QUuid& key, bool on);
    void __fansOn(const QUuid& key, bool on);
    void __targetTemp(const QUuid& key, unsigned short value);
    void __preset(const QUuid& key, Zir::Preset::Enum flag);
    void __mode(const QUuid& key, Zir::Mode::Enum flag);
    void __fsMode(const QUuid& key, Zir::FanSpeedMode::Enum flag);
    void __lvMode(const QUuid& key, Zir::LouverMode::Enum flag);
    void __chart(const QUuid& key, const QJsonObject& request);

    // Pushes a valid value to every thermoregulator; a value the description refuses goes to
    // none of them and the group answers its current value instead.
    void updateDim(ThermoDims::Enum dim, const QVariant& value, const QUuid& key);

    void invalidateThermoLayer(bool report, const QByteArray& key);
    void invalidateHFloorLayer(bool report, const QByteArray& key);
    void invalidateFanLayer(bool report, const QByteArray& key);

protected Q_SLOTS:
    void onItemStateChanged(const QObject* member, const QByteArray& key) override;

private Q_SLOTS:
    void onDimChanged(const QObject* member, QByteArray json, QUuid key);

private:
    // One switched group with its flags, its unit and where it reports.
    struct Group
    {
        Couples members;
        bool allOn = false;
        bool allOff = true;
        Rozodu::ClassId::Enum cls;
        int allOnIndex;
        int allOffIndex;
        int switchOn;
        // Parallel to members: whether each was on when it last announced a change, with the
        // count of those on and where each member stands (twice when listed twice), so that
        // one member's change costs no pass over the others.
        QVector<bool> on;
        int onCount = 0;
        QMultiHash<const QObject*, int> index;
    };

    // The group dimension command being pushed, member by member: each member's value before
    // its turn and how many members hold the group's value from before the push, the mark and
    // the pushed value, so that each answer is derived without a pass over the members.
    struct Push
    {
        bool active = false;
        ThermoDims::Enum dim = ThermoDims::Target;
        int at = -1;
        QVariant before;
        QVariant mark;
        QVariant value;
        QVector<QVariant> values;
        int holdBefore = 0;
        int holdMark = 0;
        int holdValue = 0;
    };

    void sortMembers();
    void subscribe(bool on);
    bool allowed(ThermoDims::Enum dim) const;
    void switchGroup(Group& group, const QUuid& key, bool on);
    // member: the one that changed (its entries are brought up to date); null: all of them.
    void invalidateLayer(Group& group, bool report, const QByteArray& key, const QObject* member);
    static void refresh(Group& group, int i);
    // Moves the push's counts as member i now holds now.
    void countPushed(int i, const QVariant& now);
    // The dimension's unit, commanded by a set only.
    void connectDim(Rozodu::LbkFUnitBase& unit, ThermoDims::Enum dim);
    Rozodu::SynDataBase* dimHolder(ThermoDims::Enum dim, const QVariant& value, bool& inconsistent) const;
    Rozodu::LbkFUnitBase* dimUnit(ThermoDims::Enum dim);

    Rozodu::LbkFUnit<bool> m_trsOnUnit;
    Rozodu::LbkFUnit<unsigned short> m_targetUnit;
    Rozodu::LbkEnumFUnit<Zir::Preset::Enum> m_presetUnit;
    Rozodu::LbkEnumFUnit<Zir::Mode::Enum> m_modeUnit;
    Rozodu::LbkEnumFUnit<Zir::FanSpeedMode::Enum> m_fsModeUnit;
    Rozodu::LbkEnumFUnit<Zir::LouverMode::Enum> m_lvModeUnit;
    Rozodu::LbkFUnit<bool> m_hfsOnUnit;
    Rozodu::LbkFUnit<bool> m_fansOnUnit;
    Rozodu::LbkDataSetFUnit m_chartUnit;

    Group m_trs;
    Group m_hfs;
    Group m_fans;
    // Parallel to m_trs.members.
    QVector<IThermoControlFacility*> m_trFaces;
    // False when a thermoregulator is listed twice: the push then reads every member.
    bool m_trsDistinct = true;
    Push m_push;
    ThermoControlData m_map;
    // Set when a unit took the value of the command now being handled.
    bool m_setRead = false;
    // Counts the group's dimension answers, so that a push can tell whether it gave one.
    int m_dimAnswers = 0;
    std::unique_ptr<SubgLbkResource> m_resource;
};

} // namespace Vesk::Orvel::Logic::Entities
