#pragma once

#include "entities/core/alerts/IAlertObject.h"
#include "entities/ventilation/live/GAirDevice.h"
#include "model/attributes/VentilationUnitAttributes.h"
#include "packets/interfaces/live/climate/JIOVLElectricThermoControl.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

#include <QSharedPointer>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class EngineryShell;

// A live air-handling unit: switched on and off, its target temperature, operation mode, fan
// speed, schedule and launch control set by the user; its thermal mode, run status, failure
// (which the user can only reset) and missing input voltage reported, the last two as alerts.
// It keeps the member equipment of its air path, as the link pass found it, for good.
// Valid exactly while its on state holds a valid value.
class VentilationUnitObject : public GAirDevice<Zir::VentilationUnitAttributes>,
                              public IAlertObject,
                              public Rozodu::JIOVLOn,
                              public Rozodu::JIOVLElectricThermoControl
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IAlertObject Vesk::Orvel::Rozodu::JIOVLOn
                     Vesk::Orvel::Rozodu::JIOVLElectricThermoControl)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* targetTemperature READ targetTemperature CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* operationMode READ operationMode CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* thermalMode READ thermalMode CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* fanSpeed READ fanSpeed CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* failure READ failure CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* status READ status CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* scheduled READ scheduled CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* remote READ remote CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* noInputVoltage READ noInputVoltage CONSTANT FINAL)

public:
    using SubUnits = QVector<QSharedPointer<EngineryShell>>;

    VentilationUnitObject(const Zir::Enginery* record, SubUnits& subUnits, Providers& providers,
                          Synchronizer::INavoManager* manager);
    ~VentilationUnitObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<unsigned short, 1>* targetTemperature() override { return &m_targetTemperature; }
    Rozodu::OVLEnumFUnit<Rozodu::OperationMode::Enum, 1>* operationMode() override { return &m_operationMode; }
    Rozodu::OVLEnumFUnit<Rozodu::ThermalMode::Enum, 1>* thermalMode() override { return &m_thermalMode; }
    Rozodu::OVLEnumFUnit<Rozodu::FanSpeed::Enum, 1>* fanSpeed() override { return &m_fanSpeed; }
    Rozodu::OVLFUnit<bool, 1>* failure() override { return &m_failure; }
    Rozodu::OVLEnumFUnit<Rozodu::RunStatus::Enum, 1>* status() override { return &m_status; }
    Rozodu::OVLFUnit<bool, 1>* scheduled() override { return &m_scheduled; }
    Rozodu::OVLFUnit<bool, 1>* remote() override { return &m_remote; }
    Rozodu::OVLFUnit<bool, 1>* noInputVoltage() override { return &m_noInputVoltage; }

    void setController(IAlertController* controller) override;

    // The member equipment in the order of the project's list; never changed.
    const SubUnits& subUnits() const { return m_subUnits; }

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<unsigned short, 1> m_targetTemperature;
    Rozodu::OVLEnumFUnit<Rozodu::OperationMode::Enum, 1> m_operationMode;
    Rozodu::OVLEnumFUnit<Rozodu::ThermalMode::Enum, 1> m_thermalMode;
    Rozodu::OVLEnumFUnit<Rozodu::FanSpeed::Enum, 1> m_fanSpeed;
    Rozodu::OVLFUnit<bool, 1> m_failure;
    Rozodu::OVLEnumFUnit<Rozodu::RunStatus::Enum, 1> m_status;
    Rozodu::OVLFUnit<bool, 1> m_scheduled;
    Rozodu::OVLFUnit<bool, 1> m_remote;
    Rozodu::OVLFUnit<bool, 1> m_noInputVoltage;
    SubUnits m_subUnits;
};

} // namespace Vesk::Orvel::Logic::Entities
