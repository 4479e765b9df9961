#pragma once

#include "entities/core/history/IHistoryLbkResource.h"
#include "history/demo/LoopbackResource.h"
#include "model/journal/JournalRecord.h"
#include "model/journal/JournalRequest.h"

#include <QDateTime>
#include <QHash>
#include <QPair>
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
    const JournalRecordPtr& currentRecord() const;
    qint64 nextId() const { return m_nextId; }
    HistoryCouple* entity() const;

private:
    // What every record of one function shares, read once from the function's name.
    struct FunctionParts
    {
        // Null when the name starts with no enginery type.
        QSharedDataPointer<QValueShell<Zir::EngineryType::Enum>> type;
        bool hasUnit = false;
        QString unit;
        // The live form of the function's first record: every later one differs from it only
        // in its time, id, device and value.
        QJsonObject live;
    };
    FunctionParts& functionParts(Rozodu::ClassId::Enum function);
    // The stored record with the live form's id.
    static JournalRecordPtr liveForm(const JournalRecordPtr& record);
    // Sends the live form's text as the entity's current record, due at `due`.
    void sendCurrent(const QJsonObject& text, const QDateTime& due);
    QSharedDataPointer<QValueShell<int>> equipmentBox(int equipmentId);
    // The record's "data" object; equal commands of plain values share one.
    QJsonObject commandData(const QJsonObject& command);

    qint64 m_nextId = 0;
    // The latest record; its live form is made when first asked for, as commands go by far
    // more often than anyone reads it.
    JournalRecordPtr m_latest;
    mutable JournalRecordPtr m_current;
    JournalRecords m_records;
    // Filled and read by insertCommand only, on the gateway's thread. The journal is never
    // trimmed, so what its records can share is kept once: the name parts of each function,
    // the id box of each device and the data objects of plain values.
    QHash<int, FunctionParts> m_functions;
    QHash<int, QSharedDataPointer<QValueShell<int>>> m_equipment;
    QHash<QPair<int, quint64>, QJsonObject> m_plainData;
    QHash<QString, QJsonObject> m_textData;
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
