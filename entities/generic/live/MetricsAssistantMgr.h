#pragma once

#include "history/chart/ChartAssistant.h"
#include "history/chart/IChartAssistantMgr.h"

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
}

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistantStorage;
class EquipmentShell;

// The charts of one trendable metric of a generic indicator: what a chart view asks for the
// metric's history and live values. It owns nothing it is given; the indicator is its parent.
class MetricsAssistantMgr : public QObject, public IChartAssistantMgr
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IChartAssistantMgr)

public:
    MetricsAssistantMgr(QObject* parent, EquipmentShell* equipment, Synchronizer::INavoManager* manager,
                        ChartAssistantStorage* storage, const QString& tag);
    ~MetricsAssistantMgr() override;

    // The assistant the indicator's storage keeps for the owner under the metric's name, made
    // when needed and gone with its owner.
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ChartAssistant* assistant(QObject* owner) override;
    // A new assistant of plain numbers whose chart requests go to the indicator's charts
    // function, addressed by the metric's name.
    ChartAssistant* createAssistant(QObject* owner) override;
    // The metric's name.
    Q_INVOKABLE QString getTag() const { return m_tag; }

private:
    EquipmentShell* m_equipment;
    Synchronizer::INavoManager* m_manager;
    ChartAssistantStorage* m_storage;
    QString m_tag;
};

} // namespace Vesk::Orvel::Logic::Entities
