#pragma once

#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include "packets/items/JIItemReader.h"

class QDateTime;
class QJsonValue;
class QVariant;

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;
class IChartAssistantMgr;

// The chart assistants of one entity, by key (the null string for the device's own function, a
// metric's name for a generic device's metrics). It reads the entity's chart answers, finds the
// assistant by the answer's address tag, and feeds the entity's live values to the assistants.
class ChartAssistantStorage : public QObject, public Rozodu::JIItemReader
{
public:
    explicit ChartAssistantStorage(QObject* parent = nullptr);
    // Keeps no assistant alive and deletes none itself; those still living with their owners
    // are cut off from the entity.
    ~ChartAssistantStorage() override;

    // The assistant of the owner under the key: the kept one when the owner is the same, else a
    // new one from the manager (the previous owner's is deleted). A null owner means the
    // storage; the storage itself as owner gives null.
    ChartAssistant* update(QObject* owner, IChartAssistantMgr* manager, const QString& key);
    ChartAssistant* object(const QString& key) const;

    // A live value for the assistant under the key; a value that is no number is ignored.
    void updateCurrent(const QVariant& value, bool valid, const QDateTime& time, bool empty, const QString& key);
    void updateCurrent(const QJsonValue& value, bool valid, const QDateTime& time, bool empty, const QString& key);

    void ProcessSynItem(const Rozodu::SynItem* item) override;
    void ProcessAckItem(const Rozodu::AckItem* item) override;

private:
    void feed(double value, bool valid, const QDateTime& time, bool empty, const QString& key);

    QMap<QString, ChartAssistant*> m_assistants;
    QMap<QString, QMetaObject::Connection> m_connections;
};

} // namespace Vesk::Orvel::Logic::Entities
