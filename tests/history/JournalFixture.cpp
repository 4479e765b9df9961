/*
 * Gives the journal tests their server texts, a model that logs what its writer reports, and a
 * history entity to query. A test attaches the model to a journal assistant, which starts a query;
 * the test then reads the outgoing request from the recording manager and feeds an answer or a
 * live record back as a state item. The writer's signals end up as short strings in the model, and
 * describe() turns the held records into strings too, so tests can compare plain lists.
 */
#include "JournalFixture.h"

#include "history/HistoryRegistration.h"
#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalDSrcReader.h"

#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace JournalTest {

namespace Rozodu = Vesk::Orvel::Rozodu;
namespace Zir = Vesk::Orvel::Zir;

void idle(int msecs)
{
    QElapsedTimer clock;
    clock.start();
    // Keeps handling events until the time is up, so timers and queued signals get their turn. A
    // slow handler in the last round can make the wait longer than asked.
    while (clock.elapsed() < msecs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QDateTime at(int seconds)
{
    // Tests count in seconds from 08:00 UTC, so at(90) is 08:01:30 whatever the local time zone.
    return QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC).addSecs(seconds);
}

QJsonObject record(qint64 id, int seconds, const QString& unit, bool withIdentity)
{
    QJsonObject o{{"time", at(seconds).toString(Qt::ISODateWithMs)}, {"type", "Equipment"}};
    // Without identity the "data" key is left out altogether; time and type are still written.
    if (withIdentity)
        o.insert("data", QJsonObject{{"id", id}, {"type", -1}, {"unit", unit}, {"data", QJsonObject{{"value", true}}},
                                     {"invalid", false}});
    return o;
}

QJsonArray records(int count, qint64 first, int from)
{
    QJsonArray array;
    // Id and second advance together: records(3, 10, 5) gives ids 10, 11 and 12 at seconds 5, 6
    // and 7.
    for (int i = 0; i < count; ++i)
        array.append(record(first + i, from + i));
    return array;
}

QJsonObject answer(const QJsonArray& records, const QUuid& key)
{
    QJsonObject o{{"journalRecords", records}};
    // A null key leaves the field out instead of writing a null UUID.
    if (!key.isNull())
        o.insert("key", key.toString(QUuid::WithBraces));
    return o;
}

QStringList describe(const JournalDSrcWriter::Records* records)
{
    QStringList out;
    // A null list and an empty one both come out as an empty result.
    if (!records)
        return out;
    const QDateTime origin = at(0);
    for (const JournalDSrcWriter::Record& r : *records) {
        const auto* data = dynamic_cast<const Zir::JournalEquipmentRecordData*>(r->get_data());
        // A record with id 7, three seconds after the origin and with unit "C", becomes "7@3:C";
        // one without equipment data becomes "-@3".
        QString text = data ? QString::number(data->id) : QStringLiteral("-");
        text += QStringLiteral("@%1").arg(origin.secsTo(r->time));
        if (data && !data->unit.isEmpty())
            text += QLatin1Char(':') + data->unit;
        out.append(text);
    }
    return out;
}

void Model::showPeriod(const QDateTime& from, const QDateTime& to)
{
    m_from = from;
    m_to = to;
    m_active = true;
    emit intervalChanged();
}

void Model::showLatest()
{
    m_active = false;
    emit intervalChanged();
}

JournalDSrcWriter* Model::attach(JournalAssistant* assistant, bool active, const QDateTime& from, const QDateTime& to)
{
    m_assistant = assistant;
    // The period is stored before setJournalModel(), so the reader finds it in place as soon as it
    // holds the model.
    m_active = active;
    m_from = from;
    m_to = to;
    Vesk::Orvel::Logic::Entities::JournalDSrcReader* reader = assistant->journalDS();
    m_writer = reader->setJournalModel(this);
    if (!m_writer)
        return nullptr;
    // Connected before initJournal(), so reports made during the first query are logged as well.
    connect(m_writer, &JournalDSrcWriter::recordsChanged, this, &Model::dataChanged);
    connect(m_writer, &JournalDSrcWriter::countDownChanged, this, &Model::onProgress);
    reader->initJournal(m_writer);
    emit intervalChanged();
    return m_writer;
}

void Model::detach()
{
    if (!m_writer)
        return;
    // Disconnected first, so nothing reported while the journal is being closed gets into the
    // logs.
    disconnect(m_writer, nullptr, this, nullptr);
    // The assistant may be gone already, its reader with it.
    if (m_assistant) {
        m_assistant->journalDS()->exitJournal(m_writer);
        m_assistant->journalDS()->unsetJournalModel(this);
    }
    m_writer = nullptr;
}

QStringList Model::describeRecords() const
{
    return describe(m_writer ? m_writer->getRecords().data() : nullptr);
}

void Model::dataChanged(bool inserted, int first, int count)
{
    // Once one report has come on another thread the flag stays false, however many correct ones
    // follow.
    onOwnThread = onOwnThread && QThread::currentThread() == thread();
    // Removal at -1 with count 0 stands for a clear. Otherwise three records inserted at 0 read
    // "+0 3" and one removed at 2 reads "-2 1".
    if (!inserted && first == -1 && count == 0)
        changes.append(QStringLiteral("clear"));
    else
        changes.append(QStringLiteral("%1%2 %3").arg(inserted ? '+' : '-').arg(first).arg(count));
    if (onReport)
        onReport();
}

void Model::onProgress(int value)
{
    onOwnThread = onOwnThread && QThread::currentThread() == thread();
    countDowns.append(value);
    if (onReport)
        onReport();
}

History::History()
{
    Vesk::Orvel::Logic::Entities::registerHistoryMakers();
    entity = std::make_unique<Vesk::Orvel::Logic::Entities::HistoryObject>(kHistoryId, QStringLiteral("History"),
                                                                            &manager);
    // This reference is given back in the destructor, which must come before the unique_ptr
    // deletes the entity. The manager is declared ahead of the entity, so it is destroyed after
    // it.
    entity->addRef();
}

History::~History()
{
    if (entity)
        entity->release();
}

namespace {

// Both kinds of incoming data take this route and differ only in the class of the address. The
// item goes through the manager's own processItem(), so the entity is reached by id, class and tag
// and not by a direct call.
void deliver(BelvoTest::RecordingNavoManager& manager, Rozodu::ClassId::Enum cls, const QJsonObject& value,
             const QString& tag)
{
    const QUuid key = QUuid::createUuid();
    Rozodu::SynItem item(&key, QDateTime::currentDateTime());
    item.setAction(Rozodu::Action::state);
    auto* address = new Rozodu::Address;
    address->setId(kHistoryId);
    address->setCls(int(cls));
    address->setTag(tag);
    item.set_address(address);
    item.set_data(Rozodu::createAtom(value));
    manager.variableManager().processItem(&item);
}

} // namespace

void History::answerWith(const QJsonObject& value, const QString& tag)
{
    deliver(manager, Rozodu::ClassId::History_Journal, value, tag);
}

void History::liveRecord(const QJsonObject& value)
{
    deliver(manager, Rozodu::ClassId::History_Current, value, QString());
}

QVector<QJsonObject> History::requests() const
{
    QVector<QJsonObject> out;
    // Items with another action, or whose payload is not a JSON object, are skipped, so an index
    // here need not match one in synItems().
    for (const Rozodu::SynItem* item : manager.synItems()) {
        if (item->action() != Rozodu::Action::run)
            continue;
        if (const auto* holder = dynamic_cast<const Rozodu::AtomData<QJsonObject>*>(item->get_data()))
            out.append(holder->value());
    }
    return out;
}

} // namespace JournalTest
