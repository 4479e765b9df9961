#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "history/demo/LoopbackEngine.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/interfaces/simulated/ventilation/JILbkDuctFan.h"
#include "packets/interfaces/simulated/ventilation/JILbkPressureFeedback.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QJsonObject>
#include <QUuid>

namespace Vesk::Orvel::Logic::Entities {

class OnOffLbkResource;
class ProviderShell;

// The inflow or outflow duct fan of demo mode. Switching it ramps its velocity level under a
// motor, 1000 every 360 ms, to full speed or to standstill, and the no-pressure-drop alert
// follows the level across 7000. Born on at full speed. The converter's frequency and current,
// the running time and the overheat alert are fixed values it only shows. Its chart is the
// on/off demo series.
class DuctFanCouple : public VentilationCplTemplate<Zir::Attributes>,
                      public Rozodu::JILbkOn,
                      public Rozodu::JILbkDuctFan,
                      public Rozodu::JILbkPressureFeedback,
                      public EngineFacility
{
    Q_OBJECT
public:
    DuctFanCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                  Synchronizer::INavoManager* manager);
    // The motor goes first, so no step reports afterwards, then the resource (its reply gate
    // closes on any chart answer still being built), then the units.
    ~DuctFanCouple() override;

    bool on() const override { return m_on.value; }
    unsigned int runningTime() const override { return m_runningTime.value; }
    unsigned int converterFrequency() const override { return m_frequency.value; }
    unsigned int converterAmperage() const override { return m_amperage.value; }
    unsigned short velocityLevel() const override { return m_velocity.value; }
    bool overheat() const override { return m_overheat.value; }
    bool noPressureDrop() const override { return m_noPressureDrop.value; }

    // 0 inflow, 1 outflow, -1 any other type.
    int direction() const;

    // Hands a chart request to the on/off demo resource.
    void __chart(const QUuid& key, const QJsonObject& request);

    const LoopbackEngine* motor() const { return m_motion; }
    const OnOffLbkResource* resource() const { return m_resource; }

private Q_SLOTS:
    void onVelocityLevelChanged(QUuid key, int previous, int level);

private:
    void buildMotor(int level);
    // Any answered command on the on function: run to the end the on value asks for and
    // confirm the on value under the command's key.
    void onSwitched(const QUuid& key);

    Rozodu::LbkFUnit<bool> m_on;
    Rozodu::LbkFUnit<unsigned int> m_runningTime;
    Rozodu::LbkFUnit<unsigned int> m_frequency;
    Rozodu::LbkFUnit<unsigned int> m_amperage;
    Rozodu::LbkFUnit<unsigned short> m_velocity;
    Rozodu::LbkFUnit<bool> m_overheat;
    Rozodu::LbkFUnit<bool> m_noPressureDrop;
    Rozodu::LbkDataSetFUnit m_chart;
    OnOffLbkResource* m_resource = nullptr;
    VentilationFrame m_frame;
};

} // namespace Vesk::Orvel::Logic::Entities
