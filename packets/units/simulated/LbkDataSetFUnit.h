#pragma once

#include "packets/items/JIItemReader.h"

#include <QJsonObject>
#include <QObject>
#include <QUuid>

namespace Vesk::Orvel::Rozodu {

// The simulated side of a chart or journal function: hands each run request to its owner,
// which answers it; the unit itself sends nothing.
class LbkDataSetFUnit : public QObject, public JIItemReader
{
    Q_OBJECT
public:
    explicit LbkDataSetFUnit(QObject* parent = nullptr);
    ~LbkDataSetFUnit() override;

    void ProcessSynItem(const SynItem* item) override;
    void ProcessAckItem(const AckItem* item) override;

Q_SIGNALS:
    void feedback(const QUuid& key, const QJsonObject& request);
};

} // namespace Vesk::Orvel::Rozodu
