#pragma once

#include "entities/core/shells/EquipmentShell.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartAssistantStorage.h"
#include "history/chart/IChartAssistantMgr.h"
#include "packets/units/live/OVLFUnit.h"

#include <QPointer>
#include <QString>

namespace BelvoTest {

// A temperature sensor with a chart, built the way the device families build theirs: a storage
// at TemperatureSensor_Chart registered with the session, a TemprDS per assistant, and a live
// TemperatureSensor_Temperature unit whose final values feed the chart.
class ChartTestEntity : public Vesk::Orvel::Logic::Entities::EquipmentShell,
                        public Vesk::Orvel::Logic::Entities::IChartAssistantMgr
{
public:
    using ChartAssistant = Vesk::Orvel::Logic::Entities::ChartAssistant;

    // commandVariable: the legacy variable for chart requests, -1 for none.
    ChartTestEntity(int id, Vesk::Orvel::Synchronizer::INavoManager* manager, int commandVariable = -1);
    ~ChartTestEntity() override;

    int entityType() const override { return 0; }
    int group() const override { return 0; }

    ChartAssistant* assistant(QObject* owner) override;
    ChartAssistant* createAssistant(QObject* owner) override;
    // The assistant of a metric under its tag, as a generic device's metrics make them; the
    // metric "power" charts a power against the entity's installed power.
    ChartAssistant* metric(QObject* owner, const QString& tag);

    Vesk::Orvel::Logic::Entities::ChartAssistantStorage& storage() { return *m_storage; }
    // The storage goes before the entity, as when a family's member dies first.
    void dropStorage();
    Vesk::Orvel::Rozodu::OVLFUnit<unsigned short, 1>& temperature() { return m_temperature; }
    double installedPower() const { return m_installedPower; }
    // Assistants made so far.
    int made() const { return m_made; }

private:
    class MetricManager;
    ChartAssistant* build(QObject* owner, const QString& path);

    int m_commandVariable;
    int m_made = 0;
    double m_installedPower = 1200;
    Vesk::Orvel::Rozodu::OVLFUnit<unsigned short, 1> m_temperature;
    QPointer<Vesk::Orvel::Logic::Entities::ChartAssistantStorage> m_storage;
};

} // namespace BelvoTest
