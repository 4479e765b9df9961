#include "history/demo/HistoryLbkResource.h"

#include "app/ErrorBoundary.h"
#include "entities/core/history/HistoryCouple.h"
#include "model/ZirEnums.h"
#include "model/journal/JournalData.h"
#include "packets/holders/AtomData.h"

#include <QMetaEnum>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

namespace Vesk::Orvel::Logic::Entities {

using Rozodu::ClassId;

namespace {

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
    qCritical("autofilling disabled");
}

void HistoryLbkResource::sendWrite(const QUuid& key, const QJsonObject& request)
{
    if (!hasEntry(ChartEntry))
        return;
    HistoryCouple* couple = entity();
    if (!couple) {
        qWarning("journal request %s dropped: the journal has no history entity", qPrintable(key.toString()));
        return;
    }
    QThreadPool::globalInstance()->start(new JournalDataSet(couple, this, entry(ChartEntry).second, key, request), 0);
}

void HistoryLbkResource::insertCommand(int equipmentId, ClassId::Enum function, const QJsonObject& command)
{
    const QString name = QString::fromLatin1(QMetaEnum::fromType<ClassId::Enum>().valueToKey(function));
    const QStringList parts = name.split(QLatin1Char('_'));

    auto* data = new Zir::JournalEquipmentRecordData;
    data->id = m_nextId++;
    data->type = -1;
    data->set_engineryID(new QValueShell<int>(equipmentId));
    bool known = false;
    const int type = QMetaEnum::fromType<Zir::EngineryType::Enum>().keyToValue(parts.first().toLatin1().constData(),
                                                                              &known);
    if (known)
        data->set_engineryType(new QValueShell<Zir::EngineryType::Enum>(Zir::EngineryType::Enum(type)));
    if (function != ClassId::Indicator_Metrics)
        data->unit = parts.size() == 2 ? parts.at(1) : QStringLiteral("Unknown");
    if (command.contains(QLatin1String("value")))
        data->data.insert(QStringLiteral("value"), command.value(QLatin1String("value")));

    JournalRecordPtr record(new Zir::JournalRecord);
    record->time = QDateTime::currentDateTime();
    record->type = Zir::JournalRecordType::Equipment;
    record->set_data(data);
    fillCurrentRecord(record);
}

void HistoryLbkResource::append(const JournalRecordPtr& record)
{
    QMutexLocker lock(&m_mutex);
    m_records.append(record);
}

void HistoryLbkResource::setCurrentRecord(const JournalRecordPtr& record)
{
    JournalRecordPtr live(new Zir::JournalRecord(*record));
    if (auto* data = dynamic_cast<Zir::JournalEquipmentRecordData*>(live->get_data()))
        data->id = ~data->id;
    m_current = live;
    if (HistoryCouple* couple = entity())
        couple->replySyn(ClassId::History_Current, QUuid(), 120, Rozodu::createAtom<QJsonObject>(live->save()), false);
}

void HistoryLbkResource::fillCurrentRecord(const JournalRecordPtr& record)
{
    append(record);
    setCurrentRecord(record);
}

JournalRecords HistoryLbkResource::records() const
{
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
    const auto lo = from.isValid() ? std::lower_bound(records.cbegin(), records.cend(), stampOnly(from), recordBefore)
                                   : records.cbegin();
    auto hi = to.isValid() ? std::upper_bound(records.cbegin(), records.cend(), stampOnly(to), recordBefore)
                           : records.cend();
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
    m_gate->withOwner([&](QObject* owner) {
        QTimer::singleShot(1, Qt::PreciseTimer, owner, [self, answer] {
            runGuarded(QStringLiteral("journal reply"), [&] { self->reply(answer); });
        });
    });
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
    const int limit = m_request.get_limit() ? int(qMin<unsigned>(m_request.get_limit()->value(), INT_MAX)) : INT_MAX;
    const bool last = m_request.get_last() && m_request.get_last()->value();
    const int size = range.size();
    const int skipped = qMin(offset, size);
    const int kept = qMin(limit, size - skipped);
    range = last ? range.mid(size - skipped - kept, kept) : range.mid(skipped, kept);

    Zir::JournalData data;
    data.journalRecords = range;
    if (const QValueShell<QUuid>* key = m_request.get_key())
        data.set_key(new QValueShell<QUuid>(key->value()));
    return data.save();
}

} // namespace Vesk::Orvel::Logic::Entities
