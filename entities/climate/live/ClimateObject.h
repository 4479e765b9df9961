#pragma once

#include "entities/core/tiers/DuvovodazObject.h"
#include "history/chart/IChartAssistantMgr.h"
#include "model/ClimateEnums.h"
#include "model/attributes/ClimateAttributes.h"
#include "packets/interfaces/live/climate/JIOVLClimaticFansManager.h"
#include "packets/interfaces/live/climate/JIOVLClimaticThermoManager.h"
#include "packets/interfaces/live/climate/JIOVLHeatedFloorsManager.h"
#include "packets/interfaces/live/climate/JIOVLThermoSensor.h"
#include "packets/interfaces/live/climate/JIOVLThermoregulatorsManager.h"

#include <QPointer>
#include <QVector>

#include <vector>

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;
class ChartAssistantStorage;
class EngineryObject;
class FanObject;
class HeatedFloorObject;
class ThermoregulatorObject;
class TmpSensorObject;

// The climate of one location as a whole: group commands for its thermoregulators, heated
// floors and fans, the group values the building reports for them (each with whether the members
// disagree), the room temperature with its chart, and its members by kind. The group values are
// the answering side's: this object neither reads its members' channels nor commands them one by
// one. It listens only while its location attaches it; the members are fixed when it is built.
// Its settings follow the project's "thermoregulator" description; without one it has no target
// and empty sets.
class ClimateObject : public DuvovodazObjTemplate<Zir::ClimateAttributes>,
                      public Rozodu::JIOVLThermoregulatorsManager,
                      public Rozodu::JIOVLHeatedFloorsManager,
                      public Rozodu::JIOVLClimaticFansManager,
                      public Rozodu::JIOVLClimaticThermoManager,
                      public Rozodu::JIOVLThermoSensor,
                      public IChartAssistantMgr
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLThermoregulatorsManager Vesk::Orvel::Rozodu::JIOVLHeatedFloorsManager
                     Vesk::Orvel::Rozodu::JIOVLClimaticFansManager Vesk::Orvel::Rozodu::JIOVLClimaticThermoManager
                         Vesk::Orvel::Rozodu::JIOVLThermoSensor Vesk::Orvel::Logic::Entities::IChartAssistantMgr)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelPropInc* trsOn READ trsOn CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelPropInc* hfsOn READ hfsOn CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelPropInc* fansOn READ fansOn CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelPropInc* targetTemp READ targetTemp CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelPropInc* preset READ preset CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelPropInc* mode READ mode CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelPropInc* fsMode READ fsMode CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelPropInc* lvMode READ lvMode CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* temperature READ temperature CONSTANT FINAL)
    Q_PROPERTY(bool hasTemperatureSensors READ hasTemperatureSensors CONSTANT)
    Q_PROPERTY(bool hasThermoregulators READ hasThermoregulators CONSTANT)
    Q_PROPERTY(bool hasHeatedFloors READ hasHeatedFloors CONSTANT)
    Q_PROPERTY(bool hasFans READ hasFans CONSTANT)
    Q_PROPERTY(bool hasTarget READ hasTarget CONSTANT)
    Q_PROPERTY(double minTmp READ minTmp CONSTANT)
    Q_PROPERTY(double maxTmp READ maxTmp CONSTANT)
    Q_PROPERTY(double step READ step CONSTANT)
    Q_PROPERTY(Vesk::Orvel::Zir::Preset::Flags presets READ presets CONSTANT)
    Q_PROPERTY(Vesk::Orvel::Zir::Mode::Flags modes READ modes CONSTANT)
    Q_PROPERTY(Vesk::Orvel::Zir::FanSpeedMode::Flags fanSpeeds READ fanSpeeds CONSTANT)
    Q_PROPERTY(Vesk::Orvel::Zir::LouverMode::Flags louverModes READ louverModes CONSTANT)
    // Each list is built anew per read, in member order.
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::TmpSensorObject*> sensors READ sensors CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::ThermoregulatorObject*> thermoregulators READ thermoregulators CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::FanObject*> fans READ fans CONSTANT)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::HeatedFloorObject*> heatedFloors READ heatedFloors CONSTANT)

public:
    ClimateObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager);
    ~ClimateObject() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Climate; }

    Rozodu::OVLFUnit<bool, 2>* trsOn() override { return &m_trsOn; }
    Rozodu::OVLFUnit<bool, 2>* hfsOn() override { return &m_hfsOn; }
    Rozodu::OVLFUnit<bool, 2>* fansOn() override { return &m_fansOn; }
    Rozodu::OVLFUnit<unsigned short, 2>* targetTemp() override { return &m_targetTemp; }
    Rozodu::OVLEnumFUnit<Zir::Preset::Enum, 2>* preset() override { return &m_preset; }
    Rozodu::OVLEnumFUnit<Zir::Mode::Enum, 2>* mode() override { return &m_mode; }
    Rozodu::OVLEnumFUnit<Zir::FanSpeedMode::Enum, 2>* fsMode() override { return &m_fsMode; }
    Rozodu::OVLEnumFUnit<Zir::LouverMode::Enum, 2>* lvMode() override { return &m_lvMode; }
    Rozodu::OVLFUnit<unsigned short, 1>* temperature() override { return &m_temperature; }

    // The subsystem temperature chart of the owner, kept under the empty key.
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ChartAssistant* assistant(QObject* owner) override;
    ChartAssistant* createAssistant(QObject* parent) override;

    bool hasTemperatureSensors() const { return !m_sensors.isEmpty(); }
    bool hasThermoregulators() const { return !m_thermoregulators.isEmpty(); }
    bool hasHeatedFloors() const { return !m_heatedFloors.isEmpty(); }
    bool hasFans() const { return !m_fans.isEmpty(); }
    bool hasTarget() const;
    // In kelvin; 0 without a target.
    double minTmp() const;
    double maxTmp() const;
    double step() const;
    Zir::Preset::Flags presets() const;
    Zir::Mode::Flags modes() const;
    Zir::FanSpeedMode::Flags fanSpeeds() const;
    Zir::LouverMode::Flags louverModes() const;

    // A member that is not of the list's class shows as null.
    std::vector<TmpSensorObject*> sensors() const;
    std::vector<ThermoregulatorObject*> thermoregulators() const;
    std::vector<FanObject*> fans() const;
    std::vector<HeatedFloorObject*> heatedFloors() const;

private:
    using Kind = QVector<QSharedPointer<EngineryObject>>;
    // The last all-on and all-off flags the building reported for one kind of member.
    struct GroupFlags
    {
        bool allOn = false;
        bool allOff = false;
    };

    void sortMembers();
    void setUpValidity();
    void installSetters();
    void followChannels();
    // The thermoregulators' description, null without one.
    const Zir::ThermoControlDesc* thermo() const;
    // The legacy state indices of target, preset, mode, fan speed and louver mode, each -1 when
    // the description has nothing for it (then it is not subscribed).
    QVector<int> settingStates() const;

    Rozodu::OVLFUnit<bool, 2> m_trsOn;
    Rozodu::OVLFUnit<bool, 2> m_hfsOn;
    Rozodu::OVLFUnit<bool, 2> m_fansOn;
    Rozodu::OVLFUnit<unsigned short, 2> m_targetTemp;
    Rozodu::OVLEnumFUnit<Zir::Preset::Enum, 2> m_preset;
    Rozodu::OVLEnumFUnit<Zir::Mode::Enum, 2> m_mode;
    Rozodu::OVLEnumFUnit<Zir::FanSpeedMode::Enum, 2> m_fsMode;
    Rozodu::OVLEnumFUnit<Zir::LouverMode::Enum, 2> m_lvMode;
    Rozodu::OVLFUnit<unsigned short, 1> m_temperature;
    QPointer<ChartAssistantStorage> m_storage;

    GroupFlags m_trsFlags;
    GroupFlags m_hfsFlags;
    GroupFlags m_fansFlags;

    Kind m_sensors;
    Kind m_thermoregulators;
    Kind m_fans;
    Kind m_heatedFloors;
};

} // namespace Vesk::Orvel::Logic::Entities
