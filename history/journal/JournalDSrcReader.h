#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUuid>

namespace Vesk::Orvel::System {
class JsonJournalProxy;
} // namespace Vesk::Orvel::System

namespace Vesk::Orvel::Zir {
class IJournalRequester;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic::Entities {

class IJournalModel;
class JournalDSrcWriter;

// The journal data source of one assistant (its parent): one writer per attached model, each
// under a query key of its own. An answer goes to the writer of its key (to all for none), a
// live record to every writer. The writers belong to their models.
class JournalDSrcReader : public QObject
{
    Q_OBJECT
public:
    explicit JournalDSrcReader(QObject* parent);
    ~JournalDSrcReader() override;

    // Where answers and live records come in.
    System::JsonJournalProxy* proxy() const { return m_proxy; }

    // A new writer, a QObject child of the model; null for an object that is no journal model
    // or one that has a writer already.
    JournalDSrcWriter* setJournalModel(QObject* model);
    // False when the model has no writer; else the writer is let go and deleted later.
    bool unsetJournalModel(QObject* model);
    void initJournal(JournalDSrcWriter*) {}
    void exitJournal(JournalDSrcWriter*) {}

    // The parent as the one that sends the writers' requests; null when it is none. Hides
    // QObject::sender(), which nothing here needs.
    Zir::IJournalRequester* sender() const;

private Q_SLOTS:
    void updateHistory(const QJsonArray& records, const QDateTime& time, const QUuid& key);
    void updateCurrent(const QJsonObject& record, const QDateTime& time, bool empty);

private:
    friend class JournalDSrcWriter;
    // A writer that goes with its model leaves no key behind.
    void forget(const QUuid& key);

    System::JsonJournalProxy* m_proxy;
    QMap<IJournalModel*, QUuid> m_keys;
    QMap<QUuid, QPointer<JournalDSrcWriter>> m_writers;
};

} // namespace Vesk::Orvel::Logic::Entities
