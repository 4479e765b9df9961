#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/ventilation/JILbkFilter.h"
#include "packets/units/simulated/LbkFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The inflow or outflow air filter of demo mode: its dirty alert answers get and is never
// raised, so no demo filter ever asks for a change.
class AirFilterCouple : public VentilationCplTemplate<Zir::Attributes>, public Rozodu::JILbkFilter
{
    Q_OBJECT
public:
    AirFilterCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                    Synchronizer::INavoManager* manager);
    ~AirFilterCouple() override;

    bool dirty() const override { return m_dirty.value; }
    // 0 inflow, 1 outflow, -1 any other type.
    int direction() const;

private:
    Rozodu::LbkFUnit<bool> m_dirty;
    VentilationFrame m_frame;
};

} // namespace Vesk::Orvel::Logic::Entities
