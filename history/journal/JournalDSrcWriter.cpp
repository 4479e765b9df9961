/*
 * Queries the journal for one model and merges the answers into a record list shared with its
 * view. A change of interval empties the list and sends the first request; each full page of a
 * period triggers the next, while latest-records mode asks once and then accepts live records.
 * Answers and live records both pass through mergeNewRecords, which keeps the list ordered by time
 * and replaces entries already held. One timer covers the wait for an answer and is restarted with
 * each request sent from here.
 */
#include "history/journal/JournalDSrcWriter.h"

#include "app/ErrorBoundary.h"
#include "app/settings/CoreOptions.h"
#include "history/HistoryLog.h"
#include "history/chart/ChartOptions.h"
#include "history/journal/IJournalModel.h"
#include "history/journal/JournalDSrcReader.h"
#include "model/journal/IJournalRequester.h"
#include "model/journal/JournalRequest.h"

#include <QTimerEvent>

#include <algorithm>
#include <optional>

namespace Vesk::Orvel::Logic::Entities {

IJournalModel::~IJournalModel() = default;

namespace {

using Record = JournalDSrcWriter::Record;
using Records = JournalDSrcWriter::Records;

// Compares time alone, so records of one moment count as equal here and are told apart by
// identity.
bool before(const Record& a, const Record& b)
{
    return a->time < b->time;
}

const Zir::JournalEquipmentRecordData* equipmentOf(const Record& record)
{
    return dynamic_cast<const Zir::JournalEquipmentRecordData*>(record->get_data());
}

// A live record carries the complement of its stored form's id; both name one entry. A record
// without equipment data (another kind, or data that did not read) names none and matches nothing.
std::optional<qint64> identity(const Record& record)
{
    const Zir::JournalEquipmentRecordData* data = equipmentOf(record);
    if (!data)
        return std::nullopt;
    // For example, stored id 7 arrives live as ~7 = -8, and ~(-8) is 7 again, so both forms
    // compare equal.
    return data->id < 0 ? ~data->id : data->id;
}

// A limit from the settings file, which takes any number: below 1 a period would page for ever
// (no page is shorter than 0) or ask for 4294967295 records.
unsigned checkedLimit(int value, int fallback, const char* name)
{
    if (value >= 1)
        return unsigned(value);
    qCWarning(lcHistory, "journal %s limit %d is below 1; %d is used", name, value, fallback);
    return unsigned(fallback);
}

template<typename T>
QValueShell<T>* box(const T& value)
{
    return new QValueShell<T>(value);
}

} // namespace

JournalDSrcWriter::JournalDSrcWriter(QObject* model, JournalDSrcReader* reader, const QUuid& key)
    : QObject(model)
    , m_key(key)
    , m_reader(reader)
{
    // Connected by name because the signal belongs to the implementing object and IJournalModel is
    // not a QObject.
    if (model)
        m_intervalConnection = connect(model, SIGNAL(intervalChanged()), this, SLOT(intervalChanged()));
}

JournalDSrcWriter::~JournalDSrcWriter()
{
    disconnect(m_intervalConnection);
    if (m_reader)
        m_reader->forget(m_key);
}

IJournalModel* JournalDSrcWriter::journalIModel() const
{
    return dynamic_cast<IJournalModel*>(parent());
}

unsigned JournalDSrcWriter::pageLimit()
{
    const System::CoreOptions* options = GetCoreOptions();
    return checkedLimit(options ? options->pageQueryLimit() : 100, 100, "page");
}

unsigned JournalDSrcWriter::rawLimit()
{
    const System::CoreOptions* options = GetCoreOptions();
    return checkedLimit(options ? options->rawQueryLimit() : 1000, 1000, "raw");
}

void JournalDSrcWriter::send(const Zir::JournalRequest& request)
{
    if (!m_reader)
        return;
    if (Zir::IJournalRequester* requester = m_reader->sender())
        requester->send(request);
}

Zir::JournalRequest JournalDSrcWriter::prepare(const QDateTime& start, const QDateTime& end, const unsigned* limit,
                                               const unsigned* offset, bool last) const
{
    Zir::JournalRequest request;
    if (start.isValid())
        request.set_startTime(box(start));
    if (end.isValid())
        request.set_endTime(box(end));
    request.set_timeDirection(box(Zir::OrderedFieldDirection::ASC));
    if (limit)
        request.set_limit(box(*limit));
    if (offset)
        request.set_offset(box(*offset));
    if (last)
        request.set_last(box(true));
    if (ChartOptions::useInternalChartKey())
        request.set_key(box(m_key));
    return request;
}

void JournalDSrcWriter::intervalChanged()
{
    runGuarded(QStringLiteral("journal query"), [this] {
        // A new list is made instead of clearing the old one, so a view still holding the old
        // pointer keeps its records intact and must call getRecords again. The signal follows the
        // swap so that this call already returns the new list.
        m_records.reset(new Records);
        emit recordsChanged(false, -1, 0);
        const IJournalModel* model = journalIModel();
        m_paging = model && model->isActive();
        if (m_paging) {
            const unsigned limit = pageLimit();
            send(prepare(model->from(), model->to(), &limit, nullptr, false));
        } else {
            const unsigned limit = rawLimit();
            send(prepare(QDateTime(), QDateTime(), &limit, nullptr, true));
        }
        startPending(kQuerySent);
    });
}

void JournalDSrcWriter::updateData(const QJsonArray& records, const QDateTime&)
{
    Records page;
    page.reserve(records.size());
    for (const QJsonValue& value : records) {
        auto* record = new Zir::JournalRecord;
        record->fill(value.toObject());
        page.append(Record(record));
    }
    // Counted before the merge, which may add held records to the page. With 100 received and 2
    // added, the test against the limit must still see 100.
    const int received = page.size();
    if (!page.isEmpty())
        mergeNewRecords(page);
    stopPending();
    const unsigned limit = pageLimit();
    // A full page means there may be more. With a limit of 100, a period of 250 records comes as
    // 100, 100 and 50; one of 200 needs a third, empty answer to end.
    if (!m_paging || unsigned(received) < limit) {
        emit countDownChanged(0);
        return;
    }
    // The number of records held is the offset of the next page, so 100 held asks for those after
    // the first 100.
    const unsigned held = unsigned(m_records ? m_records->size() : 0);
    const IJournalModel* model = journalIModel();
    send(prepare(model ? model->from() : QDateTime(), model ? model->to() : QDateTime(), &limit, &held, false));
    // The countdown falls as records come in: with 100 held it is 2147483647 - 100 = 2147483547.
    startPending(kQuerySent - int(held));
}

void JournalDSrcWriter::append(const QJsonObject& object)
{
    if (m_paging)
        return;
    auto* record = new Zir::JournalRecord;
    record->fill(object);
    Records page{Record(record)};
    mergeNewRecords(page);
}

void JournalDSrcWriter::mergeNewRecords(Records& page)
{
    if (page.isEmpty())
        return;
    // A live record before any query still has a list to go to.
    if (!m_records)
        m_records.reset(new Records);
    Records& list = *m_records;
    // The first held record not earlier than the page. If there is none, the page goes to the end,
    // which is the usual way for further pages.
    const int first = int(std::lower_bound(list.begin(), list.end(), page.first(), before) - list.begin());
    if (first == list.size()) {
        list.append(page);
        emit recordsChanged(true, first, page.size());
        return;
    }
    // From first up to last lie the held records within the page's time range. With held times 1,
    // 3, 5, 7 and a page of 3, 4, 5, first is 1 and last is 3, so 1 and 7 stay untouched.
    const int last = int(std::upper_bound(list.begin(), list.end(), page.last(), before) - list.begin());
    for (int i = first; i < last; ++i) {
        const Record& held = list.at(i);
        // Looked up anew for each held record, because an insertion into the page invalidates its
        // iterators and shifts its positions.
        const auto run = std::equal_range(page.begin(), page.end(), held, before);
        const std::optional<qint64> id = identity(held);
        auto match = run.second;
        // Only records of the same time are compared. Without an identity the match stays at the
        // end of the run, so the held record is kept.
        if (id)
            match = std::find_if(run.first, run.second, [&](const Record& r) { return identity(r) == id; });
        if (match == run.second) {
            // Kept, after the page's records of its time.
            page.insert(int(run.second - page.begin()), held);
            continue;
        }
        // One entry keeps the stored id, with the content of whichever came last.
        const qint64 heldId = equipmentOf(held)->id;
        // A held 7 replaced by a live -8 leaves the new content under id 7. A match proves that
        // both records have equipment data, so these casts do not give null.
        if (equipmentOf(*match)->id < 0 && heldId >= 0)
            dynamic_cast<Zir::JournalEquipmentRecordData*>((*match)->get_data())->id = heldId;
    }
    // A page that falls into a gap between held records removes nothing, and no removal is
    // reported. Otherwise the removal is reported before the insertion, so the shared list agrees
    // with each signal as it is sent.
    if (first < last) {
        list.erase(list.begin() + first, list.begin() + last);
        emit recordsChanged(false, first, last - first);
    }
    // Makes room with null records, which are overwritten before the signal lets a view read them.
    list.insert(first, page.size(), Record());
    std::copy(page.cbegin(), page.cend(), list.begin() + first);
    emit recordsChanged(true, first, page.size());
}

void JournalDSrcWriter::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_pendingTimer || m_pendingTimer < 0) {
        QObject::timerEvent(event);
        return;
    }
    runGuarded(QStringLiteral("journal time-out"), [this] {
        // A QObject timer repeats, so it must be stopped or the time-out would be reported again
        // and again. The list is left alone, ready for a late answer.
        stopPending();
        emit countDownChanged(kTimedOut);
    });
}

void JournalDSrcWriter::startPending(int countDown)
{
    stopPending();
    const System::CoreOptions* options = GetCoreOptions();
    const int timer = startTimer(options ? options->pendingQueryTimeout() : 30000, Qt::CoarseTimer);
    // startTimer returns 0 when it fails; the writer then stays without a pending timer and
    // reports no countdown.
    if (timer <= 0)
        return;
    m_pendingTimer = timer;
    emit countDownChanged(countDown);
}

void JournalDSrcWriter::stopPending()
{
    if (m_pendingTimer < 0)
        return;
    killTimer(m_pendingTimer);
    m_pendingTimer = -1;
}

} // namespace Vesk::Orvel::Logic::Entities
