#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/climate/JILbkElectricHeater.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;

// The electric air heater of demo mode: on/off and the power level are stored as they come
// (the level unclamped) and echoed; neither acts on the other. Overheating is only shown by a
// device, and a demo heater never overheats.
class ElectricAirHeaterCouple : public VentilationCplTemplate<Zir::Attributes>,
                                public Rozodu::JILbkOn,
                                public Rozodu::JILbkElectricHeater
{
    Q_OBJECT
public:
    ElectricAirHeaterCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                            Synchronizer::INavoManager* manager);
    ~ElectricAirHeaterCouple() override;

    bool on() const override { return m_on.value; }
    unsigned short powerLevel() const override { return m_powerLevel.value; }
    bool overheat() const override { return m_overheat.value; }

private:
    Rozodu::LbkFUnit<bool> m_on;
    Rozodu::LbkFUnit<unsigned short> m_powerLevel;
    Rozodu::LbkFUnit<bool> m_overheat;
    using L = VentilationLayout::ElectricAirHeater;
    VentilationFrame m_frame{*this,
                             {
                                 {&m_on, L::kind.of(type(), L::on)},
                                 {&m_powerLevel, L::kind.of(type(), L::powerLevel)},
                                 {&m_overheat, L::kind.of(type(), L::overheat), VentilationFrame::ReadOnly},
                             }};
};

} // namespace Vesk::Orvel::Logic::Entities
