#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "history/demo/LoopbackEngine.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/ventilation/JILbkFlap.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QJsonObject>
#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {

class AirValveLbkResource;
class ProviderShell;

// The inflow or outflow air damper of demo mode. Open and Close drive its motor to 0 (fully
// open) or to 10000 (fully closed) in steps of 100 every 216 ms; the motor's starts, turns and
// stops are reported on the motion function and every step on the position level, each 15 ms
// ahead. The motion function holds the last command, not what the damper is doing; only the
// motor moves the position. Its position charts are answered from the demo series.
class AirValveCouple : public VentilationCplTemplate<Zir::Attributes>, public Rozodu::JILbkFlap, public EngineFacility
{
    Q_OBJECT
public:
    AirValveCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                   Synchronizer::INavoManager* manager);
    // The motor goes first, so no step lands on a half-destroyed twin; then the resource, which
    // closes its reply gate; then the units.
    ~AirValveCouple() override;

    Rozodu::MotionFlapCommand::Enum motion() const override { return m_motionUnit.value; }
    unsigned short positionLevel() const override { return m_position.value; }
    // 0 inflow, 1 outflow, -1 any other type.
    int direction() const;

    // A new session is told Stopped whatever the motor does, then the position reached.
    QVector<Rozodu::SynItem*> initialRozodu() override;

    const LoopbackEngine* motor() const { return m_motion; }
    AirValveLbkResource* resource() const { return m_resource; }

private Q_SLOTS:
    void onMotionStateChanged(const QUuid& key, Vesk::Orvel::Logic::Entities::LoopbackEngine::State from,
                              Vesk::Orvel::Logic::Entities::LoopbackEngine::State to, int value);
    void onMotionValueChanged(const QUuid& key, int from, int to);

private:
    void __motion(const QUuid& key);
    void __chart(const QUuid& key, const QJsonObject& request);

    Rozodu::LbkEnumFUnit<Rozodu::MotionFlapCommand::Enum> m_motionUnit;
    Rozodu::LbkFUnit<unsigned short> m_position;
    Rozodu::LbkDataSetFUnit m_chart;
    AirValveLbkResource* m_resource = nullptr;
    VentilationFrame m_frame;
};

} // namespace Vesk::Orvel::Logic::Entities
