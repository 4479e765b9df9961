#pragma once

#include "entities/generic/simulated/GGenericCouple.h"
#include "model/attributes/IndicatorAttributes.h"
#include "packets/interfaces/simulated/generic/JILbkGenericIndicator.h"

namespace Vesk::Orvel::Logic::Entities {

// The generic indicator of demo mode: it changes nothing for anybody and answers no request of
// its metrics or alarms (so no chart answer and no alarm in demo mode). A new session is told one
// value per metric under the metric's name: the project's template as a text, else 42, 3.14 or
// "String", drawn anew for every session.
class IndicatorCouple : public GGenericCouple<Zir::IndicatorAttributes>, public Rozodu::JILbkGenericIndicator
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkGenericIndicator)

public:
    IndicatorCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~IndicatorCouple() override;

    QVector<Rozodu::SynItem*> initialRozodu() override;

    QJsonValue metrics() const override { return m_metrics->value; }
    QJsonValue alarms() const override { return m_alarms->value; }

private:
    Rozodu::LbkFUnit<QJsonValue>* m_metrics = nullptr;
    Rozodu::LbkFUnit<QJsonValue>* m_alarms = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
