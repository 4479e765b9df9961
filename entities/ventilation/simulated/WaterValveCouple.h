#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "history/demo/LoopbackEngine.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/climate/JILbkValve.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QJsonObject>
#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;
class WaterValveLbkResource;

// The heater or cooler water valve of demo mode. A position set drives its motor to that target
// (held within 0..10000) in steps of 100 every 216 ms, each step reported 15 ms ahead with the
// null key. The position unit holds the last target until the motor's first step overwrites it
// with the position reached, and that value is what get, the accessor and a new session see.
// Its position charts are answered from the demo series.
class WaterValveCouple : public VentilationCplTemplate<Zir::Attributes>, public Rozodu::JILbkValve, public EngineFacility
{
    Q_OBJECT
public:
    WaterValveCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                     Synchronizer::INavoManager* manager);
    // The motor goes first, then the resource (closing its reply gate), then the units.
    ~WaterValveCouple() override;

    unsigned short positionLevel() const override { return m_position.value; }
    // 0 heater, 1 cooler, -1 any other type.
    int subtype() const;

    const LoopbackEngine* motor() const { return m_motion; }
    WaterValveLbkResource* resource() const { return m_resource; }

private Q_SLOTS:
    void onMotionValueChanged(const QUuid& key, int from, int to);

private:
    void __position(const QUuid& key);
    void __chart(const QUuid& key, const QJsonObject& request);

    Rozodu::LbkFUnit<unsigned short> m_position;
    Rozodu::LbkDataSetFUnit m_chart;
    WaterValveLbkResource* m_resource = nullptr;
    VentilationFrame m_frame;
};

} // namespace Vesk::Orvel::Logic::Entities
