#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/security/JILbkAlertSensor.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;

// The capillary thermostat of demo mode: its triggered flag answers get and never rises; it
// has no reading, no chart and nothing to start at a session start.
class CapillaryThermostatCouple : public VentilationCplTemplate<Zir::Attributes>, public Rozodu::JILbkAlertSensor
{
    Q_OBJECT
public:
    CapillaryThermostatCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                              Synchronizer::INavoManager* manager);
    ~CapillaryThermostatCouple() override;

    bool triggeried() const override { return m_triggered.value; }

private:
    Rozodu::LbkFUnit<bool> m_triggered;
    using L = VentilationLayout::CapillaryThermostat;
    VentilationFrame m_frame{*this, {{&m_triggered, L::kind.of(type(), L::triggered), VentilationFrame::ReadOnly}}};
};

} // namespace Vesk::Orvel::Logic::Entities
