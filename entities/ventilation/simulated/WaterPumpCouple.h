#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/interfaces/simulated/shading/JILbkEngine.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QJsonObject>
#include <QUuid>

namespace Vesk::Orvel::Logic::Entities {

class OnOffLbkResource;
class ProviderShell;

// The water pump of a heater or cooler circuit in demo mode: its on function keeps what it is
// told and confirms it with the usual latencies; the running time and the overheat alert are
// fixed values it only shows. Its chart is the on/off demo series.
class WaterPumpCouple : public VentilationCplTemplate<Zir::Attributes>,
                        public Rozodu::JILbkOn,
                        public Rozodu::JILbkEngine
{
    Q_OBJECT
public:
    WaterPumpCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                    Synchronizer::INavoManager* manager);
    // The resource goes before the units, closing its reply gate on any chart answer still
    // being built.
    ~WaterPumpCouple() override;

    bool on() const override { return m_on.value; }
    unsigned int runningTime() const override { return m_runningTime.value; }
    bool overheat() const override { return m_overheat.value; }

    // 0 heater, 1 cooler, -1 any other type.
    int subtype() const;

    // Hands a chart request to the on/off demo resource.
    void __chart(const QUuid& key, const QJsonObject& request);

    const OnOffLbkResource* resource() const { return m_resource; }

private:
    Rozodu::LbkFUnit<bool> m_on;
    Rozodu::LbkFUnit<unsigned int> m_runningTime;
    Rozodu::LbkFUnit<bool> m_overheat;
    Rozodu::LbkDataSetFUnit m_chart;
    OnOffLbkResource* m_resource = nullptr;
    VentilationFrame m_frame;
};

} // namespace Vesk::Orvel::Logic::Entities
