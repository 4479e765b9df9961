#pragma once

#include "entities/core/history/IHistoryLbkResource.h"
#include "history/demo/LoopbackResource.h"
#include "model/journal/JournalRecord.h"
#include "model/journal/JournalRequest.h"

#include <QDateTime>
#include <QJsonObject>
#include <QRunnable>
#include <QSharedDataPointer>
#include <QUuid>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class HistoryCouple;

using JournalRecordPtr = QSharedDataPointer<Zir::JournalRecord>;
// In the order of recording, which is ascending time as long as the wall clock keeps going on.
using JournalRecords = QVector<JournalRecordPtr>;

// The event journal of demo mode: every command a simulated device accepts is recorded and sent
// at once as the history entity's current record; journal requests are answered from the
// records on the global thread pool.
class HistoryLbkResource : public LoopbackResource, public IHistoryLbkResource
{
    Q_OBJECT
public:
    HistoryLbkResource(HistoryCouple* entity, const LoopbackEntries& entries);
    ~HistoryLbkResource() override;

    // The journal does not drive itself: logs that and does nothing.
    void startAutofilling(int ms) override;
    // Starts one answer on the global pool; nothing without a chart entry.
    void sendWrite(const QUuid& key, const QJsonObject& request) override;
    void insertCommand(int equipmentId, Rozodu::ClassId::Enum function, const QJsonObject& command) override;

    void append(const JournalRecordPtr& record);
    // Sends the record's live form, whose id is the complement of the stored one.
    void setCurrentRecord(const JournalRecordPtr& record);
    void fillCurrentRecord(const JournalRecordPtr& record);

    // The records with from <= time <= to; an invalid end leaves that side open.
    JournalRecords selectRange(const QDateTime& from, const QDateTime& to) const;
    static JournalRecords selectRange(const JournalRecords& records, const QDateTime& from, const QDateTime& to);
    // A copy under the lock: shared, so it costs one reference.
    JournalRecords records() const;

    // The live form of the latest record; null before the first command.
    const JournalRecordPtr& currentRecord() const { return m_current; }
    qint64 nextId() const { return m_nextId; }
    HistoryCouple* entity() const;

private:
    qint64 m_nextId = 0;
    JournalRecordPtr m_current;
    JournalRecords m_records;
};

// One journal answer, built on a pool thread from the records as they were when the request
// came, and replied on the entity's thread; the reply takes the job over and frees it.
class JournalDataSet : public QRunnable
{
public:
    JournalDataSet(HistoryCouple* entity, const HistoryLbkResource* resource, int classId, const QUuid& key,
                   const QJsonObject& request);
    ~JournalDataSet() override;

    void run() override;
    // The records of the range, oldest first; offset records skipped, at most limit returned
    // (with last, the newest limit).
    QJsonObject buildJsonAnswer() const;

private:
    void reply(const QJsonObject& answer);

    HistoryCouple* m_entity;
    std::shared_ptr<ReplyGate> m_gate;
    JournalRecords m_records;
    int m_classId;
    QUuid m_key;
    Zir::JournalRequest m_request;
};

} // namespace Vesk::Orvel::Logic::Entities
