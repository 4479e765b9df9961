/*
 * Keeps a journal in memory for a demo client, reports new records live and answers requests for a
 * time range. A command enters through insertCommand(), which builds a record, appends it and
 * sends its live form. A request enters through sendWrite(), which starts a JournalDataSet holding
 * its own copy of the records; the job selects and pages them on a pool thread and replies through
 * the gate. Only the record list is under the mutex; the caches and the latest and current record
 * are not, so the methods using them belong on one thread.
 */
#include "history/demo/HistoryLbkResource.h"

#include "app/ErrorBoundary.h"
#include "entities/core/history/HistoryCouple.h"
#include "history/HistoryLog.h"
#include "model/RecordWriting.h"
#include "model/ZirEnums.h"
#include "model/journal/JournalData.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"

#include <QMetaEnum>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace Vesk::Orvel::Logic::Entities {

using Rozodu::ClassId;

namespace {

// The live record reaches the client this long after the command.
constexpr qint64 kLiveDelayMs = 120;

// Compares time alone, so records with the same time stamp count as equal and the range searches
// keep them together.
bool recordBefore(const JournalRecordPtr& a, const JournalRecordPtr& b)
{
    return a->time < b->time;
}

JournalRecordPtr stampOnly(const QDateTime& time)
{
    JournalRecordPtr probe(new Zir::JournalRecord);
    probe->time = time;
    return probe;
}

} // namespace

HistoryLbkResource::HistoryLbkResource(HistoryCouple* entity, const LoopbackEntries& entries)
    : LoopbackResource(entity, entries)
{
}

HistoryLbkResource::~HistoryLbkResource() = default;

HistoryCouple* HistoryLbkResource::entity() const
{
    return qobject_cast<HistoryCouple*>(parent());
}

void HistoryLbkResource::startAutofilling(int)
{
    qCCritical(lcHistory, "autofilling disabled");
}

void HistoryLbkResource::sendWrite(const QUuid& key, const QJsonObject& request)
{
    if (!hasEntry(ChartEntry))
        return;
    HistoryCouple* couple = entity();
    if (!couple) {
        qCWarning(lcHistory, "journal request %s dropped: the journal has no history entity", qPrintable(key.toString()));
        return;
    }
    QThreadPool::globalInstance()->start(new JournalDataSet(couple, this, entry(ChartEntry).second, key, request), 0);
}

HistoryLbkResource::FunctionParts& HistoryLbkResource::functionParts(ClassId::Enum function)
{
    const auto found = m_functions.find(int(function));
    if (found != m_functions.end())
        return found.value();
    // The enum key carries both parts: History_Current would split into the type name History and
    // the unit Current. A value without a key gives an empty name, hence no type and the unit
    // Unknown.
    const QString name = QString::fromLatin1(QMetaEnum::fromType<ClassId::Enum>().valueToKey(function));
    const QStringList parts = name.split(QLatin1Char('_'));
    FunctionParts made;
    bool known = false;
    const int type = QMetaEnum::fromType<Zir::EngineryType::Enum>().keyToValue(parts.first().toLatin1().constData(),
                                                                              &known);
    if (known)
        made.type = new QValueShell<Zir::EngineryType::Enum>(Zir::EngineryType::Enum(type));
    made.hasUnit = function != ClassId::Indicator_Metrics;
    if (made.hasUnit)
        made.unit = parts.size() == 2 ? parts.at(1) : QStringLiteral("Unknown");
    return m_functions.insert(int(function), made).value();
}

QSharedDataPointer<QValueShell<int>> HistoryLbkResource::equipmentBox(int equipmentId)
{
    // The lookup adds an empty entry for a new id; it is filled once, and later records of that
    // device share the same box.
    QSharedDataPointer<QValueShell<int>>& box = m_equipment[equipmentId];
    if (!box)
        box = new QValueShell<int>(equipmentId);
    return box;
}

QJsonObject HistoryLbkResource::commandData(const QJsonObject& command)
{
    const auto value = command.constFind(QLatin1String("value"));
    // A missing value gives an empty object, while an explicit null is kept as a value.
    if (value == command.constEnd())
        return QJsonObject();
    const auto made = [&value] { return QJsonObject{{QStringLiteral("value"), value.value()}}; };
    // A plain value is keyed by its type and exact content (a number by its bits); objects and
    // arrays are not shared. At most this many of each are kept.
    constexpr int kMaxShared = 4096;
    const auto shared = [&made](auto& table, const auto& key) {
        const auto found = table.constFind(key);
        if (found != table.constEnd())
            return found.value();
        const QJsonObject object = made();
        // A full table stops growing but still serves what it holds; other values are then built
        // each time.
        if (table.size() < kMaxShared)
            table.insert(key, object);
        return object;
    };
    switch (value->type()) {
    case QJsonValue::Null:
        return shared(m_plainData, qMakePair(int(QJsonValue::Null), quint64(0)));
    case QJsonValue::Bool:
        return shared(m_plainData, qMakePair(int(QJsonValue::Bool), quint64(value->toBool())));
    case QJsonValue::Double: {
        // Keyed by bits and not by ==, so 0.0 and -0.0 stay apart. The type in the key separates
        // 0.0, false and null, which all have the bits 0.
        const double number = value->toDouble();
        quint64 bits = 0;
        static_assert(sizeof(bits) == sizeof(number), "a double is 64 bits");
        std::memcpy(&bits, &number, sizeof(bits));
        return shared(m_plainData, qMakePair(int(QJsonValue::Double), bits));
    }
    case QJsonValue::String:
        return shared(m_textData, value->toString());
    default:
        return made();
    }
}

void HistoryLbkResource::insertCommand(int equipmentId, ClassId::Enum function, const QJsonObject& command)
{
    FunctionParts& parts = functionParts(function);
    auto* data = new Zir::JournalEquipmentRecordData;
    data->id = m_nextId++;
    data->type = -1;
    data->set_engineryID(equipmentBox(equipmentId));
    if (parts.type)
        data->set_engineryType(parts.type);
    if (parts.hasUnit)
        data->unit = parts.unit;
    data->data = commandData(command);

    // One reading of the clock for the record and its live item: a local time stamp costs a
    // time zone conversion each way, and a command is recorded as often as it is answered.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    JournalRecordPtr record(new Zir::JournalRecord);
    record->time = QDateTime::fromMSecsSinceEpoch(now);
    record->type = Zir::JournalRecordType::Equipment;
    record->set_data(data);
    // Appended before anything is sent, so a request prompted by the live item finds the record.
    append(record);
    m_latest = record;
    // Cleared, not rebuilt: currentRecord() makes the live form from m_latest when someone asks,
    // which spares a copy per command.
    m_current = JournalRecordPtr();

    const QDateTime due = QDateTime::fromMSecsSinceEpoch(now + kLiveDelayMs);
    if (parts.live.isEmpty()) {
        parts.live = liveForm(record)->save();
        sendCurrent(parts.live, due);
        return;
    }
    // Written as save() writes the live form, into a copy of the first record's.
    QJsonObject text = parts.live;
    // toObject() returns a copy, so the changed data has to be put back below. Type and unit are
    // the same for every command of a function and stay; a new field that varies per command must
    // be overwritten here too, or it would repeat the first command's value.
    QJsonObject dataText = text.value(QLatin1String("data")).toObject();
    // The same flip as in liveForm(): id 5 goes out as -6, so it cannot equal a stored id that is
    // not negative.
    dataText.insert(QLatin1String("id"), ~data->id);
    dataText.insert(QLatin1String("engineryID"), equipmentId);
    dataText.insert(QLatin1String("data"), data->data);
    text.insert(QLatin1String("time"), RecordWriting::dateText(record->time));
    text.insert(QLatin1String("data"), dataText);
    sendCurrent(text, due);
}

void HistoryLbkResource::append(const JournalRecordPtr& record)
{
    QMutexLocker lock(&m_mutex);
    // Nothing is sorted here, so records must come in ascending time; selectRange() relies on that
    // order for its binary search.
    m_records.append(record);
}

JournalRecordPtr HistoryLbkResource::liveForm(const JournalRecordPtr& record)
{
    JournalRecordPtr live(new Zir::JournalRecord(*record));
    if (auto* data = dynamic_cast<Zir::JournalEquipmentRecordData*>(live->get_data()))
        data->id = ~data->id;
    return live;
}

void HistoryLbkResource::setCurrentRecord(const JournalRecordPtr& record)
{
    m_latest = record;
    m_current = liveForm(record);
    sendCurrent(m_current->save(), QDateTime::currentDateTime().addMSecs(kLiveDelayMs));
}

const JournalRecordPtr& HistoryLbkResource::currentRecord() const
{
    if (!m_current && m_latest)
        m_current = liveForm(m_latest);
    return m_current;
}

void HistoryLbkResource::sendCurrent(const QJsonObject& text, const QDateTime& due)
{
    HistoryCouple* couple = entity();
    if (!couple)
        return;
    // As replySyn builds it, with the stamp given.
    const QUuid none;
    // The id is null because no request is being answered; due is only the item's stamp, and
    // nothing waits here.
    auto* item = new Rozodu::SynItem(&none, due);
    item->setAction(Rozodu::Action::state);
    item->set_address(couple->makeAddress(ClassId::History_Current, false));
    item->set_data(Rozodu::createAtom<QJsonObject>(text));
    couple->sendBundle({item});
}

void HistoryLbkResource::fillCurrentRecord(const JournalRecordPtr& record)
{
    append(record);
    setCurrentRecord(record);
}

JournalRecords HistoryLbkResource::records() const
{
    // The copy holds pointers to the same records, so a record must not be changed once appended:
    // a pool thread may be reading it.
    QMutexLocker lock(&m_mutex);
    return m_records;
}

JournalRecords HistoryLbkResource::selectRange(const QDateTime& from, const QDateTime& to) const
{
    QMutexLocker lock(&m_mutex);
    return selectRange(m_records, from, to);
}

JournalRecords HistoryLbkResource::selectRange(const JournalRecords& records, const QDateTime& from,
                                               const QDateTime& to)
{
    // An invalid bound leaves that side open, and both ends are inclusive: for the times 10, 20,
    // 20, 30 the range 20 to 20 gives positions 1 and 3, thus both records of 20.
    const auto lo = from.isValid() ? std::lower_bound(records.cbegin(), records.cend(), stampOnly(from), recordBefore)
                                   : records.cbegin();
    auto hi = to.isValid() ? std::upper_bound(records.cbegin(), records.cend(), stampOnly(to), recordBefore)
                           : records.cend();
    // With from after to, hi can lie before lo, and a negative length makes mid() run to the end;
    // raised to lo, the result is empty.
    hi = std::max(lo, hi);
    return records.mid(int(lo - records.cbegin()), int(hi - lo));
}

JournalDataSet::JournalDataSet(HistoryCouple* entity, const HistoryLbkResource* resource, int classId,
                               const QUuid& key, const QJsonObject& request)
    : m_entity(entity)
    , m_gate(resource->replyGate())
    , m_records(resource->records())
    , m_classId(classId)
    , m_key(key)
{
    // The pool would otherwise delete the job after run(), while the posted reply still needs it.
    setAutoDelete(false);
    m_request.fill(request);
}

JournalDataSet::~JournalDataSet() = default;

void JournalDataSet::run()
{
    QJsonObject answer;
    runGuarded(QStringLiteral("journal answer"), [&] { answer = buildJsonAnswer(); });
    // The reply owns the job from here; without an entity the job ends here.
    std::shared_ptr<JournalDataSet> self(this);
    // m_entity is used only inside the posted reply, not on the pool thread.
    m_gate->postReply([self, answer] { runGuarded(QStringLiteral("journal reply"), [&] { self->reply(answer); }); });
}

void JournalDataSet::reply(const QJsonObject& answer)
{
    const auto cls = ClassId::Enum(m_classId);
    m_entity->replyAck(cls, m_key, 10);
    m_entity->replySyn(cls, m_key, 40, Rozodu::createAtom<QJsonObject>(answer), false);
}

QJsonObject JournalDataSet::buildJsonAnswer() const
{
    const QDateTime from = m_request.get_startTime() ? m_request.get_startTime()->value() : QDateTime();
    const QDateTime to = m_request.get_endTime() ? m_request.get_endTime()->value() : QDateTime();
    JournalRecords range = HistoryLbkResource::selectRange(m_records, from, to);

    // Paging as a server does it, or a period with a full page would be asked for again and
    // again: offset records skipped, at most limit kept; with last the newest ones, counted
    // from the newest end. Oldest first either way.
    const int offset = m_request.get_offset() ? int(qMin<unsigned>(m_request.get_offset()->value(), INT_MAX)) : 0;
    // Without a limit all records pass. The clamp keeps values above INT_MAX from turning negative
    // as int.
    const int limit = m_request.get_limit() ? int(qMin<unsigned>(m_request.get_limit()->value(), INT_MAX)) : INT_MAX;
    const bool last = m_request.get_last() && m_request.get_last()->value();
    const int size = range.size();
    // An offset beyond the range gives skipped = size and kept = 0, an empty page.
    const int skipped = qMin(offset, size);
    const int kept = qMin(limit, size - skipped);
    // With 10 records, offset 2 and limit 3, last takes positions 5 to 7, otherwise 2 to 4.
    range = last ? range.mid(size - skipped - kept, kept) : range.mid(skipped, kept);

    Zir::JournalData data;
    data.journalRecords = range;
    if (const QValueShell<QUuid>* key = m_request.get_key())
        data.set_key(new QValueShell<QUuid>(key->value()));
    return data.save();
}

} // namespace Vesk::Orvel::Logic::Entities
