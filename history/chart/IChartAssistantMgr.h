#pragma once

#include <QObject>

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;

// Through this a chart storage gets the assistants it keeps: every entity with a chart, and the
// metrics of a generic device, make them.
class IChartAssistantMgr
{
public:
    virtual ~IChartAssistantMgr();
    // The assistant kept for the owner, made when needed.
    virtual ChartAssistant* assistant(QObject* owner) = 0;
    // A new assistant whose QObject parent is the owner.
    virtual ChartAssistant* createAssistant(QObject* owner) = 0;
};

} // namespace Vesk::Orvel::Logic::Entities

// Entities reach this aspect by its name through qobject_cast, whatever their class.
Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::IChartAssistantMgr, "IChartAssistantMgr")
