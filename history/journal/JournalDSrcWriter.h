#pragma once

#include "model/journal/JournalRecord.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QUuid>
#include <QVector>

namespace Vesk::Orvel::Zir {
class JournalRequest;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic::Entities {

class IJournalModel;
class JournalDSrcReader;

// The query and the record list of one journal model (its parent). A period is asked for page by
// page; the latest records once, then every live record is merged in. The list is ascending by
// time and shared with the model's view, which reads it after each recordsChanged.
//
//   idle --intervalChanged--> waiting --last page / latest records--> complete
//                               |  ^--full page: next page--'
//                               '--pending time-out--> timed out (a late answer is still taken)
// Every intervalChanged starts over from waiting with a new, empty list.
class JournalDSrcWriter : public QObject
{
    Q_OBJECT
public:
    using Record = QSharedDataPointer<Zir::JournalRecord>;
    using Records = QVector<Record>;

    // The countdown's ends: a first request sent, and no answer in time.
    static constexpr int kQuerySent = 2147483647;
    static constexpr int kTimedOut = -2147483647 - 1;

    // The reader is held weakly: its assistant may go while the model still holds this writer.
    JournalDSrcWriter(QObject* model, JournalDSrcReader* reader, const QUuid& key);
    ~JournalDSrcWriter() override;

    IJournalModel* journalIModel() const;
    // The list itself, not a copy: null before the first query.
    QSharedPointer<Records> getRecords() const { return m_records; }
    const QUuid& key() const { return m_key; }

    void initJournal() {}
    void exitJournal() {}
    void resetJournal() {}

    // Through the reader's requester; nothing once the reader is gone.
    void send(const Zir::JournalRequest& request);
    // Invalid times, a null limit or offset and a false last are left out of the request.
    Zir::JournalRequest prepare(const QDateTime& start, const QDateTime& end, const unsigned* limit,
                                const unsigned* offset, bool last) const;
    // One answer page, in the order of the array.
    void updateData(const QJsonArray& records, const QDateTime& time);
    // One live record; ignored while a period is shown.
    void append(const QJsonObject& record);
    // Puts the page (ascending by time) in place of the held records of its time range; the held
    // ones the page does not carry join it. Reports the removal and the insertion.
    void mergeNewRecords(Records& page);

    // The limits as the settings give them, a value below 1 as its default.
    static unsigned pageLimit();
    static unsigned rawLimit();

Q_SIGNALS:
    // (true, first, count): inserted; (false, first, count): removed; (false, -1, 0): emptied.
    void recordsChanged(bool inserted, int first, int count);
    void countDownChanged(int value);

public Q_SLOTS:
    void intervalChanged();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void startPending(int countDown);
    void stopPending();

    int m_pendingTimer = -1;
    bool m_paging = false;
    const QUuid m_key;
    QPointer<JournalDSrcReader> m_reader;
    QSharedPointer<Records> m_records;
    QMetaObject::Connection m_intervalConnection;
};

} // namespace Vesk::Orvel::Logic::Entities
