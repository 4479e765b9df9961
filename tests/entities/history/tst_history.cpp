/*
 * Checks how the history object and the history couple register readers, subscribe and pass on
 * journal traffic, with recording doubles for the journal storage and the loopback resource.
 * registerMakers installs factory functions that note their arguments in a Made, so a test can
 * build an entity and then compare what it asked for. Packets enter through deliver, which hands a
 * SynItem to the manager's VariableManager; readerOf looks up the reader registered there for
 * project 17 and a class. The makers are shared by the whole program: they have to be set before
 * an entity is built, and cleanup clears them again.
 */
#include "entities/core/history/HistoryCouple.h"
#include "entities/core/history/HistoryMakers.h"
#include "entities/core/history/HistoryObject.h"
#include "entities/core/history/IHistoryLbkResource.h"
#include "entities/core/history/IJournalAssistantStorage.h"

#include "app/settings/CoreOptions.h"
#include "packets/items/Address.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"

#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::RecordingNavoManager;
using Rozodu::ClassId;

namespace {

constexpr int kProject = 17;

// The journal storage of the journal views, as far as the history entity reaches it.
class RecordingStorage : public QObject, public IJournalAssistantStorage
{
public:
    explicit RecordingStorage(QObject* parent) : QObject(parent) {}

    // The storage has to be an item reader to be registered for History_Journal, but what it does
    // with an item is not checked here.
    void ProcessSynItem(const Rozodu::SynItem*) override {}
    void ProcessAckItem(const Rozodu::AckItem*) override {}
    JournalAssistant* update(QObject* view, IJournalAssistantMgr* manager, const QString& key) override
    {
        // Notes the call, then goes back to the manager for the assistant, so
        // HistoryObject::assistant ends in createAssistant and from there in the assistant maker.
        // A test can check view and key here and the maker's arguments in Made.
        updates.append(qMakePair(view, key));
        return manager->createAssistant(view);
    }
    void updateCurrent(const IStoredValueBase& value, const QDateTime& t, const QString& key) override
    {
        // One string per record: compact JSON, ISO time and key, separated by blanks. An empty key
        // is spelled out as a word so that it stays visible in the comparison.
        currents.append(QStringLiteral("%1 %2 %3")
                            .arg(QString::fromUtf8(QJsonDocument(value.variant().toJsonObject()).toJson(
                                     QJsonDocument::Compact)),
                                 t.toString(Qt::ISODate), key.isEmpty() ? QStringLiteral("empty") : key));
    }

    QVector<QPair<QObject*, QString>> updates;
    QStringList currents;
};

class RecordingResource : public IHistoryLbkResource
{
public:
    void sendWrite(const QUuid& key, const QJsonObject& request) override
    {
        writes.append(qMakePair(key, request));
    }
    void insertCommand(int, ClassId::Enum, const QJsonObject&) override {}
    QVector<QPair<QUuid, QJsonObject>> writes;
};

// What the makers were asked for.
struct Made
{
    // The pointers start as null, so a check that one is set also proves that its maker ran.
    RecordingStorage* storage = nullptr;
    RecordingResource* resource = nullptr;
    HistoryCouple* couple = nullptr;
    QMap<int, QPair<int, int>> entries;
    QObject* view = nullptr;
    IEntity* entity = nullptr;
    Synchronizer::PendingSession* session = nullptr;
    int journal = 0;
};

// The lambdas hold made by reference. It therefore has to be declared before the entities that
// call them, and the makers must not be used once the test function has returned.
void registerMakers(Made& made)
{
    HistoryMakers makers;
    makers.storage = [&made](QObject* parent) { return made.storage = new RecordingStorage(parent); };
    makers.assistant = [&made](QObject* view, IEntity* entity, Synchronizer::PendingSession* session,
                               ClassId::Enum journal) -> JournalAssistant* {
        made.view = view;
        made.entity = entity;
        made.session = session;
        made.journal = journal;
        return nullptr;
    };
    makers.resource = [&made](HistoryCouple* couple, const QMap<int, QPair<int, int>>& entries) {
        made.couple = couple;
        made.entries = entries;
        return made.resource = new RecordingResource;
    };
    setHistoryMakers(makers);
}

// Runs on the calling thread, so a test can check the effect right after the call. A call without
// a key draws a new one; a test passes its own when it has to recognise the request later.
void deliver(RecordingNavoManager& manager, ClassId::Enum cls, Rozodu::Action::Enum action,
             const QJsonObject& data, const QDateTime& t, const QUuid& key = QUuid::createUuid())
{
    Rozodu::SynItem item(&key, t);
    item.setAction(action);
    auto* address = new Rozodu::Address;
    address->setId(kProject);
    address->setCls(int(cls));
    item.set_address(address);
    item.set_data(Rozodu::createAtom(data));
    manager.variableManager().processItem(&item);
}

// Null when nothing is registered for the class, which is how the tests see that an entity has
// withdrawn its reader.
Rozodu::JIItemReader* readerOf(RecordingNavoManager& manager, ClassId::Enum cls)
{
    return manager.variableManager().classIdReader(qMakePair(kProject, int(cls)));
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and data row. It drops the lambdas that still
    // refer to the finished function's Made before the next entity is built.
    void cleanup() { setHistoryMakers({}); }

    void topics_data();
    void topics();
    void liveSubscription();
    void currentRecordReachesTheStorage();
    void assistantsComeFromTheMakers();
    void withoutJournalLayer();
    void coupleAnswersRunRequests();
    void coupleWithoutSimulatedJournal();
};

void TestHistory::topics_data()
{
    QTest::addColumn<bool>("useFerroProto");
    QTest::addColumn<QStringList>("tails");
    QTest::addColumn<QStringList>("topics");

    // Three tail lists under both protocol settings make six rows. The expected topics do not
    // depend on the setting: the tail History gives Ferro/State/17/History/# either way, and an
    // empty list gives no topic.
    for (bool ferro : {false, true}) {
        const char* proto = ferro ? "ferro" : "plain";
        QTest::addRow("one tail, %s", proto) << ferro << QStringList{"History"}
                                             << QStringList{"Ferro/State/17/History/#"};
        QTest::addRow("no tails, %s", proto) << ferro << QStringList() << QStringList();
        QTest::addRow("two tails, %s", proto) << ferro << QStringList{"History", "Other"}
                                              << QStringList{"Ferro/State/17/History/#", "Ferro/State/17/Other/#"};
    }
}

void TestHistory::topics()
{
    QFETCH(bool, useFerroProto);
    QFETCH(QStringList, tails);
    QFETCH(QStringList, topics);

    System::CoreOptions options;
    options.setUseFerroProto(useFerroProto);
    // buildTopics has to work without a manager.
    HistoryObject history(kProject, "History", nullptr);
    QCOMPARE(history.buildTopics(kProject, tails), topics);
}

void TestHistory::liveSubscription()
{
    Made made;
    registerMakers(made);
    RecordingNavoManager manager(true);
    manager.topics()->setProjectID(kProject);
    HistoryObject history(kProject, "History", &manager);
    QCOMPARE(history.entityType(), 8192);
    QCOMPARE(history.refCount(), 0);
    // The storage maker has already run in the constructor, before the first reference is taken.
    QVERIFY(made.storage);
    Rozodu::JIItemReader* current = history.current();
    Rozodu::JIItemReader* journal = made.storage;

    // The readers are in place before the broker is asked, and still there when it is told to stop.
    QVector<QPair<Rozodu::JIItemReader*, Rozodu::JIItemReader*>> readersAtRequest;
    // Called during the subscribe and the unsubscribe request, so it catches the readers as they
    // stand at that moment. Looking after addRef or release has returned would not reveal the
    // order.
    manager.topics()->observer = [&](const QStringList&, bool) {
        readersAtRequest.append(
            qMakePair(readerOf(manager, ClassId::History_Current), readerOf(manager, ClassId::History_Journal)));
    };

    // The step from 0 to 1 subscribes; the second reference just counts, so subscribed holds a
    // single request.
    QCOMPARE(history.addRef(), 1);
    QCOMPARE(history.addRef(), 2);
    QCOMPARE(manager.topics()->subscribed, QVector<QStringList>{QStringList{"Ferro/State/17/History/#"}});
    QCOMPARE(readerOf(manager, ClassId::History_Current), current);
    QCOMPARE(readerOf(manager, ClassId::History_Journal), journal);

    // Going from 2 to 1 keeps the subscription. The step to 0 gives up the same topic and removes
    // both readers.
    QCOMPARE(history.release(), 1);
    QVERIFY(manager.topics()->unsubscribed.isEmpty());
    QCOMPARE(history.release(), 0);
    QCOMPARE(manager.topics()->unsubscribed, QVector<QStringList>{QStringList{"Ferro/State/17/History/#"}});
    QCOMPARE(readerOf(manager, ClassId::History_Current), nullptr);
    QCOMPARE(readerOf(manager, ClassId::History_Journal), nullptr);
    // One pair for the subscribe and one for the unsubscribe request. Registering too late would
    // put nulls in the first pair, and removing too early would put them in the second.
    QCOMPARE(readersAtRequest, (QVector<QPair<Rozodu::JIItemReader*, Rozodu::JIItemReader*>>{
                                   {current, journal}, {current, journal}}));
}

void TestHistory::currentRecordReachesTheStorage()
{
    Made made;
    registerMakers(made);
    RecordingNavoManager manager;
    HistoryObject history(kProject, "History", &manager);
    history.addRef();
    // A fixed UTC time makes the ISO text end in Z whatever the time zone of the machine, as the
    // expected string needs.
    const QDateTime t(QDate(2026, 5, 4), QTime(10, 30), Qt::UTC);
    deliver(manager, ClassId::History_Current, Rozodu::Action::state, {{"user", "ops"}}, t);
    // The record goes two ways: it becomes the value of the current channel, and it reaches the
    // storage through updateCurrent with an empty key.
    QCOMPARE(history.current()->value().toJsonObject(), (QJsonObject{{"user", "ops"}}));
    QCOMPARE(made.storage->currents, QStringList{R"({"user":"ops"} 2026-05-04T10:30:00Z empty)"});
    history.release();
}

void TestHistory::assistantsComeFromTheMakers()
{
    Made made;
    registerMakers(made);
    RecordingNavoManager manager;
    HistoryObject history(kProject, "History", &manager);
    QObject view;
    QVERIFY(!history.assistant(&view));   // the maker of this test makes none
    // The null result alone would not tell how the request travelled; one update with this view
    // shows that it went through the storage.
    QCOMPARE(made.storage->updates.size(), 1);
    QCOMPARE(made.storage->updates.first().first, &view);
    QVERIFY(made.storage->updates.first().second.isEmpty());
    QCOMPARE(made.view, &view);
    QCOMPARE(made.entity, &history);
    QCOMPARE(made.session, static_cast<Synchronizer::PendingSession*>(&manager));
    QCOMPARE(made.journal, int(ClassId::History_Journal));
}

void TestHistory::withoutJournalLayer()
{
    RecordingNavoManager manager(true);
    manager.topics()->setProjectID(kProject);
    // With no makers set, the constructor gets no storage and the assistant calls return null. The
    // current channel has to work without them.
    HistoryObject history(kProject, "History", &manager);
    QObject view;
    QVERIFY(!history.storage());
    QVERIFY(!history.assistant(&view));
    QVERIFY(!history.createAssistant(&view));
    history.addRef();
    QCOMPARE(readerOf(manager, ClassId::History_Current), history.current());
    // Without a storage there is no reader for the journal class, yet the topic stays the same
    // because it covers the whole History tail.
    QCOMPARE(readerOf(manager, ClassId::History_Journal), nullptr);
    QCOMPARE(manager.topics()->subscribed, QVector<QStringList>{QStringList{"Ferro/State/17/History/#"}});
    // A record still lands in the channel.
    deliver(manager, ClassId::History_Current, Rozodu::Action::state, {{"n", 1}}, QDateTime::currentDateTime());
    QCOMPARE(history.current()->value().toJsonObject(), (QJsonObject{{"n", 1}}));
    history.release();
}

void TestHistory::coupleAnswersRunRequests()
{
    Made made;
    registerMakers(made);
    RecordingNavoManager manager;
    HistoryCouple couple(kProject, "History", &manager);
    QCOMPARE(couple.entityType(), 8192);
    // Subscribed from birth.
    QCOMPARE(couple.refCount(), 1);
    QVERIFY(readerOf(manager, ClassId::History_Journal));
    QCOMPARE(made.couple, &couple);
    const int journal = ClassId::History_Journal;
    // The resource maker is told of one entry: key 0, with the journal class in both halves of the
    // pair.
    QCOMPARE(made.entries, (QMap<int, QPair<int, int>>{{0, {journal, journal}}}));
    QCOMPARE(couple.getLoopbackResource(), made.resource);

    const QUuid key = QUuid::createUuid();
    const QJsonObject request{{"page", 2}, {"size", 50}};
    // A run request ends in sendWrite with the item's own key and its data unchanged, hence the
    // explicit key.
    deliver(manager, ClassId::History_Journal, Rozodu::Action::run, request, QDateTime::currentDateTime(), key);
    QCOMPARE(made.resource->writes.size(), 1);
    QCOMPARE(made.resource->writes.first().first, key);
    QCOMPARE(made.resource->writes.first().second, request);

    // Capturing starts after the run request, so the critical text can come from the get alone.
    BelvoTest::MessageCapture cap(false);
    deliver(manager, ClassId::History_Journal, Rozodu::Action::get, request, QDateTime::currentDateTime());
    // The unit's refusal, in its debug-stream form.
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList{R"(invalid Action:  "get")"});
    // Still the one write of the run request: the refused get did not reach the resource, and
    // nothing was sent in reply.
    QCOMPARE(made.resource->writes.size(), 1);
    QVERIFY(manager.synItems().isEmpty());

    // Gives back the reference the couple was born with, which takes the journal reader away.
    QCOMPARE(couple.release(), 0);
    QCOMPARE(readerOf(manager, ClassId::History_Journal), nullptr);
}

void TestHistory::coupleWithoutSimulatedJournal()
{
    // Without makers the couple has no resource to pass a run request to. It names the request's
    // key in a debug message and sends nothing.
    RecordingNavoManager manager;
    HistoryCouple couple(kProject, "History", &manager);
    QCOMPARE(couple.getLoopbackResource(), nullptr);
    BelvoTest::MessageCapture cap(false);
    const QUuid key = QUuid::createUuid();
    deliver(manager, ClassId::History_Journal, Rozodu::Action::run, {{"page", 1}}, QDateTime::currentDateTime(), key);
    QCOMPARE(cap.texts(QtDebugMsg),
             QStringList{"journal request " + key.toString(QUuid::WithoutBraces) + " unanswered: no simulated journal"});
    QVERIFY(manager.synItems().isEmpty());
}

BELVO_TEST_MAIN(TestHistory)
#include "tst_history.moc"
