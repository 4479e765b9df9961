#pragma once
// What the journal tests share: a journal view model that attaches the way the history view's
// model does, the real history entity with its journal on a recording session manager, and the
// record and answer texts of the server.
#include "history/journal/IJournalModel.h"
#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalDSrcWriter.h"

#include "entities/core/history/HistoryObject.h"

#include "support/RecordingNavoManager.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QUuid>
#include <QVector>

#include <functional>
#include <memory>

namespace JournalTest {

using Vesk::Orvel::Logic::Entities::JournalAssistant;
using Vesk::Orvel::Logic::Entities::JournalDSrcWriter;

constexpr int kHistoryId = 17;

// Runs the event loop for that long, real timers included.
void idle(int msecs);

// The time of test record n: seconds after a fixed morning, UTC.
QDateTime at(int seconds);

// A record as the server writes it: equipment data with the id and unit given, or, for
// withIdentity false, no data at all (a record this client reads no identity from).
QJsonObject record(qint64 id, int seconds, const QString& unit = QString(), bool withIdentity = true);
// count records with ids first, first + 1, ..., one second apart from second `from`.
QJsonArray records(int count, qint64 first = 1, int from = 0);
// The "value" of a journal answer.
QJsonObject answer(const QJsonArray& records, const QUuid& key = QUuid());

// "id@seconds:unit" of each held record ("-@..." for one without identity).
QStringList describe(const JournalDSrcWriter::Records* records);

// The model of a journal view: a period, or the latest records while none is shown. It attaches
// to an assistant as the history view's model does and writes down what its writer tells it.
class Model : public QObject, public Vesk::Orvel::Logic::Entities::IJournalModel
{
    Q_OBJECT
public:
    QDateTime from() const override { return m_from; }
    QDateTime to() const override { return m_to; }
    bool isActive() const override { return m_active; }
    void clear() override {}

    void showPeriod(const QDateTime& from, const QDateTime& to);
    void showLatest();
    // Sets the writer up and starts its first query.
    JournalDSrcWriter* attach(JournalAssistant* assistant, bool active, const QDateTime& from = QDateTime(),
                              const QDateTime& to = QDateTime());
    void detach();

    JournalDSrcWriter* writer() const { return m_writer; }
    QStringList describeRecords() const;

    // "+first count", "-first count" or "clear", as reported.
    QStringList changes;
    QVector<int> countDowns;
    // Each report came on the thread the model lives on.
    bool onOwnThread = true;
    // Called after each report is written down.
    std::function<void()> onReport;

Q_SIGNALS:
    void intervalChanged();

private Q_SLOTS:
    void dataChanged(bool inserted, int first, int count);
    void onProgress(int value);

private:
    QDateTime m_from;
    QDateTime m_to;
    bool m_active = false;
    QPointer<JournalAssistant> m_assistant;
    JournalDSrcWriter* m_writer = nullptr;
};

// The live history entity on a recording session manager, its makers those of the journal layer,
// referenced as the UI session does.
struct History
{
    History();
    ~History();

    // A journal answer as a state item of the journal function, with the tag given (none for a
    // null text), through the real dispatch.
    void answerWith(const QJsonObject& value, const QString& tag = QString());
    // A live record as a state item of the current-record function.
    void liveRecord(const QJsonObject& value);
    // The request of each "run" item sent so far.
    QVector<QJsonObject> requests() const;

    BelvoTest::RecordingNavoManager manager;
    std::unique_ptr<Vesk::Orvel::Logic::Entities::HistoryObject> entity;
};

} // namespace JournalTest
