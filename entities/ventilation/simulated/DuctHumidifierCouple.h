#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/units/simulated/LbkFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The duct humidifier of demo mode: its on function keeps what the live humidifier last
// commanded and acts on nothing else.
class DuctHumidifierCouple : public VentilationCplTemplate<Zir::Attributes>, public Rozodu::JILbkOn
{
    Q_OBJECT
public:
    DuctHumidifierCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                         Synchronizer::INavoManager* manager);
    ~DuctHumidifierCouple() override;

    bool on() const override { return m_on.value; }

private:
    Rozodu::LbkFUnit<bool> m_on;
    VentilationFrame m_frame;
};

} // namespace Vesk::Orvel::Logic::Entities
