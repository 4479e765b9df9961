#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/climate/JILbkWaterAirHeater.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;

// The water air heater of demo mode: its status and freezing threat are only shown by a device,
// so both refuse set and reset; a demo heater stays at status None with no threat for its life.
class WaterAirHeaterCouple : public VentilationCplTemplate<Zir::Attributes>, public Rozodu::JILbkWaterAirHeater
{
    Q_OBJECT
public:
    WaterAirHeaterCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                         Synchronizer::INavoManager* manager);
    ~WaterAirHeaterCouple() override;

    Rozodu::WAHStatus::Enum status() const override { return m_status.value; }
    bool freezingThreat() const override { return m_freezingThreat.value; }

private:
    Rozodu::LbkEnumFUnit<Rozodu::WAHStatus::Enum> m_status;
    Rozodu::LbkFUnit<bool> m_freezingThreat;
    using L = VentilationLayout::WaterAirHeater;
    VentilationFrame m_frame{*this,
                             {
                                 {&m_status, L::kind.of(type(), L::status), VentilationFrame::ReadOnly},
                                 {&m_freezingThreat, L::kind.of(type(), L::freezingThreat), VentilationFrame::ReadOnly},
                             }};
};

} // namespace Vesk::Orvel::Logic::Entities
