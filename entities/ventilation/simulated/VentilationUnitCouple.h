#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "model/attributes/VentilationUnitAttributes.h"
#include "packets/interfaces/simulated/climate/JILbkElectricThermoControl.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {

class EngineryShell;
class ProviderShell;

// The air handling unit of demo mode: it stores and echoes what it is told, and none of its
// functions acts on another. Thermal mode, status and the voltage alert are only shown by the
// device, so they refuse set and reset and keep their start values for the twin's life.
class VentilationUnitCouple : public VentilationCplTemplate<Zir::VentilationUnitAttributes>,
                              public Rozodu::JILbkOn,
                              public Rozodu::JILbkElectricThermoControl
{
    Q_OBJECT
public:
    // Built once every other device twin exists, with the twins the record names.
    VentilationUnitCouple(const Zir::Enginery* record, QVector<QSharedPointer<EngineryShell>>& members,
                          QVector<QSharedPointer<ProviderShell>>& providers, Synchronizer::INavoManager* manager);
    ~VentilationUnitCouple() override;

    bool on() const override { return m_on.value; }
    unsigned short targetTemperature() const override { return m_targetTemperature.value; }
    Rozodu::OperationMode::Enum operationMode() const override { return m_operationMode.value; }
    Rozodu::ThermalMode::Enum thermalMode() const override { return m_thermalMode.value; }
    Rozodu::FanSpeed::Enum fanSpeed() const override { return m_fanSpeed.value; }
    bool failure() const override { return m_failure.value; }
    Rozodu::RunStatus::Enum status() const override { return m_status.value; }
    bool scheduled() const override { return m_scheduled.value; }
    bool remote() const override { return m_remote.value; }
    bool noInputVoltage() const override { return m_noInputVoltage.value; }

    // Kept for the unit's plant; the twin does not act on them.
    const QVector<QSharedPointer<EngineryShell>>& unitMembers() const { return m_members; }

private:
    QVector<QSharedPointer<EngineryShell>> m_members;
    Rozodu::LbkFUnit<bool> m_on;
    Rozodu::LbkFUnit<unsigned short> m_targetTemperature;
    Rozodu::LbkEnumFUnit<Rozodu::OperationMode::Enum> m_operationMode;
    Rozodu::LbkEnumFUnit<Rozodu::ThermalMode::Enum> m_thermalMode;
    Rozodu::LbkEnumFUnit<Rozodu::FanSpeed::Enum> m_fanSpeed;
    Rozodu::LbkFUnit<bool> m_failure;
    Rozodu::LbkEnumFUnit<Rozodu::RunStatus::Enum> m_status;
    Rozodu::LbkFUnit<bool> m_scheduled;
    Rozodu::LbkFUnit<bool> m_remote;
    Rozodu::LbkFUnit<bool> m_noInputVoltage;
    using L = VentilationLayout::VentilationUnit;
    VentilationFrame m_frame{*this,
                             {
                                 {&m_on, L::kind.of(type(), L::on)},
                                 {&m_targetTemperature, L::kind.of(type(), L::targetTemperature)},
                                 {&m_operationMode, L::kind.of(type(), L::operationMode)},
                                 {&m_thermalMode, L::kind.of(type(), L::thermalMode), VentilationFrame::ReadOnly},
                                 {&m_fanSpeed, L::kind.of(type(), L::fanSpeed)},
                                 {&m_failure, L::kind.of(type(), L::failure)},
                                 {&m_status, L::kind.of(type(), L::status), VentilationFrame::ReadOnly},
                                 {&m_scheduled, L::kind.of(type(), L::scheduled)},
                                 {&m_remote, L::kind.of(type(), L::remote)},
                                 {&m_noInputVoltage, L::kind.of(type(), L::noInputVoltage), VentilationFrame::ReadOnly},
                             }};
};

} // namespace Vesk::Orvel::Logic::Entities
