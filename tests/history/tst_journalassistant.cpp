// The journal assistant, its storage and its reader with the real history entity: the items sent,
// the assistants kept per owner, the routing of answers and live records, QML's view of them,
// and their teardown in every order.
#include "JournalFixture.h"

#include "history/HistoryQml.h"
#include "history/HistoryRegistration.h"
#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalAssistantStorage.h"
#include "history/journal/JournalDSrcReader.h"

#include "app/ChartProxies.h"
#include "app/channels/StoredValue.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/history/HistoryMakers.h"
#include "model/HistoryResponses.h"
#include "model/journal/JournalRequest.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"

#include "support/TestMain.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>

using namespace JournalTest;
using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using Rozodu::ClassId;
using System::CoreOptions;

namespace {

// Returns the same content on each call, which lets sending() compare a sent payload with a fresh
// copy.
Zir::JournalRequest someRequest()
{
    Zir::JournalRequest request;
    request.fill({{"limit", 5}, {"timeDirection", "ASC"}, {"last", true}});
    return request;
}

// Gives null when the entity's storage is of another type; storageKeepsOneAssistantPerKey checks
// for that before it uses the result.
JournalAssistantStorage* storageOf(HistoryObject& entity)
{
    return dynamic_cast<JournalAssistantStorage*>(entity.storage());
}

// Feeds data in as a state item addressed to the history entity, through the variable manager and
// not straight into the storage. This way the routing by id, class and tag is tested too. The item
// lives on the stack, and callers look at the outcome as soon as this returns.
void deliverJournal(BelvoTest::RecordingNavoManager& manager, const QString& tag, Rozodu::SynDataBase* data)
{
    const QUuid key = QUuid::createUuid();
    Rozodu::SynItem item(&key, QDateTime::currentDateTime());
    item.setAction(Rozodu::Action::state);
    item.set_address(new Rozodu::Address);
    item.get_address()->setId(kHistoryId);
    item.get_address()->setCls(int(ClassId::History_Journal));
    item.get_address()->setTag(tag);
    item.set_data(data);
    manager.variableManager().processItem(&item);
}

} // namespace

// Each test builds its own entity, assistants and models; what they share is the options object
// and the global history makers. Tests that need a short query time-out set it themselves, after
// init() has put the long one back.
class TestJournalAssistant : public QObject
{
    Q_OBJECT

    CoreOptions* m_options = nullptr;

private Q_SLOTS:
    // One options object serves the whole run. init() resets only the time-out, so the project
    // source and protocol flags from the last sending() row stay set for the tests after it.
    void initTestCase() { m_options = new CoreOptions(this); }
    void init() { m_options->setPendingQueryTimeout(30000); }
    // Makers are global, so they are emptied after each test, also after a failed one, and can't
    // carry over into the next.
    void cleanup() { setHistoryMakers({}); }

    void sending_data();
    void sending();
    void withoutEntityNothingIsSent();
    void readerKeepsOneWriterPerModel();
    void answersReachTheirWriters_data();
    void answersReachTheirWriters();
    void storageKeepsOneAssistantPerKey();
    void ownerDestroyed();
    void answersByTag_data();
    void answersByTag();
    void currentRecords_data();
    void currentRecords();
    void qmlReachesTheReader();
    void replacedAssistantLeavesItsWriterMute();
    void teardown_data();
    void teardown();
    void builtOnALoaderThread();
};

// The rows vary the project source and both protocol flags, while sending() expects the same item
// for all of them: a journal request must not depend on these settings.
void TestJournalAssistant::sending_data()
{
    QTest::addColumn<int>("projectSrc");
    QTest::addColumn<bool>("interfaceV5");
    QTest::addColumn<bool>("useFerroProto");

    QTest::newRow("demo") << int(ProjectSrc::Demo) << false << false;
    QTest::newRow("broker, v5") << int(ProjectSrc::MQTT) << true << false;
    QTest::newRow("broker, ferro") << int(ProjectSrc::MQTT) << false << true;
    QTest::newRow("sopra, v5 and ferro") << int(ProjectSrc::Sopra) << true << true;
}

// Sends the same request twice through an entity with two ancestors and checks each part of the
// recorded items: action, flags, key, time, address and payload.
void TestJournalAssistant::sending()
{
    QFETCH(int, projectSrc);
    QFETCH(bool, interfaceV5);
    QFETCH(bool, useFerroProto);

    m_options->setProjectSrc(ProjectSrc::Enum(projectSrc));
    m_options->setInterfaceV5(interfaceV5);
    m_options->setUseFerroProto(useFerroProto);
    History history;
    // Two ancestors: the address carries their ids, nearest first.
    auto site = QSharedPointer<HistoryObject>::create(4, QStringLiteral("Site"), nullptr);
    auto building = QSharedPointer<HistoryObject>::create(9, QStringLiteral("Building"), nullptr);
    building->setZirParent(site);
    history.entity->setZirParent(building);
    QObject view;
    JournalAssistant* assistant = history.entity->assistant(&view);
    QVERIFY(assistant);
    // Lower bound for the item timestamps; the upper bound is taken afresh in the loop.
    const QDateTime before = QDateTime::currentDateTime();
    assistant->send(someRequest());
    assistant->send(someRequest());

    // Two bundles and two items: the second send isn't merged into the first one's bundle.
    QCOMPARE(history.manager.synBundles.size(), 2);
    const QVector<Rozodu::SynItem*> items = history.manager.synItems();
    QCOMPARE(items.size(), 2);
    for (const Rozodu::SynItem* item : items) {
        QCOMPARE(item->action(), Rozodu::Action::run);
        QCOMPARE(item->flags(), Rozodu::SynItem::Flags());
        QVERIFY(!item->keyValue().isNull());
        QVERIFY(item->timestamp() >= before && item->timestamp() <= QDateTime::currentDateTime());
        // The parent is building 9 and its parent is site 4, so the path must read [9, 4]; the
        // history's own id appears only under "id".
        QCOMPARE(item->get_address()->save(),
                 (QJsonObject{{"id", kHistoryId}, {"class", 3000002}, {"path", QJsonArray{9, 4}}}));
        // isNull is stricter than isEmpty: a tag set to "" would fail here.
        QVERIFY(item->get_address()->tag().isNull());
        QCOMPARE(item->get_data()->save(), (QJsonObject{{"value", someRequest().save()}}));
    }
    // The two requests have equal content, so the key is what tells the items apart.
    QVERIFY(items.at(0)->keyValue() != items.at(1)->keyValue());
}

// Covers both ways to have no entity: none given at construction, and one destroyed later. In both
// cases send() must return without sending or touching a dead pointer.
void TestJournalAssistant::withoutEntityNothingIsSent()
{
    JournalAssistant assistant(nullptr, nullptr, nullptr, ClassId::History_Journal);
    assistant.send(someRequest());
    QVERIFY(!assistant.entity());

    // An entity that goes first leaves the assistant nothing to send through.
    BelvoTest::RecordingNavoManager manager;
    auto entity = std::make_unique<HistoryObject>(kHistoryId, QStringLiteral("History"), &manager);
    // Built by hand without a parent, so it outlives the entity that is reset on the next line.
    JournalAssistant kept(nullptr, entity.get(), &manager, ClassId::History_Journal);
    entity.reset();
    kept.send(someRequest());
    QVERIFY(manager.synItems().isEmpty());
}

// Follows a model through attach, refused second attach, detach and attach again, then destroys
// another model while it is still attached.
void TestJournalAssistant::readerKeepsOneWriterPerModel()
{
    JournalAssistant assistant(nullptr, nullptr, nullptr, ClassId::History_Journal);
    JournalDSrcReader* reader = assistant.journalDS();
    QCOMPARE(reader->parent(), &assistant);
    // The cast brings both sides to the same interface pointer type for the comparison.
    QCOMPARE(reader->sender(), static_cast<Zir::IJournalRequester*>(&assistant));
    Model model;
    QObject notAModel;
    JournalDSrcWriter* writer = reader->setJournalModel(&model);
    QVERIFY(writer);
    QCOMPARE(writer->parent(), &model);
    QCOMPARE(writer->journalIModel(), static_cast<IJournalModel*>(&model));
    // A model that already has a writer gets null, not the existing writer. A plain QObject and a
    // null pointer are refused in the same way.
    QVERIFY(!reader->setJournalModel(&model));
    QVERIFY(!reader->setJournalModel(&notAModel));
    QVERIFY(!reader->setJournalModel(nullptr));

    // The QPointer turns null when the writer is deleted, which shows the moment of deletion
    // without touching freed memory.
    const QPointer<JournalDSrcWriter> released(writer);
    QVERIFY(reader->unsetJournalModel(&model));
    // The first call has already dropped the entry, so a repeated detach reports false, as does an
    // object that was never attached.
    QVERIFY(!reader->unsetJournalModel(&model));
    QVERIFY(!reader->unsetJournalModel(&notAModel));
    QVERIFY(released);   // let go, deleted later
    // No event loop runs at this point, so the pending deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!released);
    // Attached again, under a new key.
    JournalDSrcWriter* again = reader->setJournalModel(&model);
    QVERIFY(again);
    QVERIFY(!again->key().isNull());

    // A model destroyed without detaching takes its writer's key along.
    {
        Model passing;
        QVERIFY(reader->setJournalModel(&passing));
    }
    // A null key addresses every attached writer. The destroyed model's writer must no longer be
    // among them, and the one attached again receives its single record.
    emit reader->proxy()->updateHistory(records(1), QDateTime(), QUuid());
    QCOMPARE(again->getRecords()->size(), 1);
}

// held lists the record counts of the first and the second writer. The answer carries two records,
// so a writer ends with 2 if it was addressed and 0 if not.
void TestJournalAssistant::answersReachTheirWriters_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QVector<int>>("held");

    QTest::newRow("no key: every writer") << "none" << QVector<int>{2, 2};
    QTest::newRow("the first writer's key") << "first" << QVector<int>{2, 0};
    QTest::newRow("the second writer's key") << "second" << QVector<int>{0, 2};
    QTest::newRow("an unknown key") << "unknown" << QVector<int>{0, 0};
}

// Two models share one assistant, and so one reader; the key in the answer alone decides which
// writer takes the records.
void TestJournalAssistant::answersReachTheirWriters()
{
    QFETCH(QString, to);
    QFETCH(QVector<int>, held);

    JournalAssistant assistant(nullptr, nullptr, nullptr, ClassId::History_Journal);
    Model first;
    Model second;
    first.attach(&assistant, false);
    second.attach(&assistant, false);
    const QUuid key = to == "first" ? first.writer()->key()
                      : to == "second" ? second.writer()->key()
                      : to == "unknown" ? QUuid::createUuid()
                                        : QUuid();
    // Through the answer dispatch the storage uses.
    System::prosessJournalResponse(answer(records(2), key), QDateTime::currentDateTime(),
                                   assistant.journalDS()->proxy());
    QCOMPARE((QVector<int>{first.writer()->getRecords()->size(), second.writer()->getRecords()->size()}), held);
}

// The storage keeps one assistant for each string key, and assistant() uses the empty key. The
// same owner gets the same assistant back, while another owner replaces it. The steps build on
// each other: b replaces a, and c replaces b.
void TestJournalAssistant::storageKeepsOneAssistantPerKey()
{
    History history;
    JournalAssistantStorage* storage = storageOf(*history.entity);
    QVERIFY(storage);
    QCOMPARE(storage->clsId(), int(ClassId::History_Journal));
    QCOMPARE(storage->parent(), history.entity.get());
    QObject first;
    QObject second;

    JournalAssistant* a = history.entity->assistant(&first);
    QVERIFY(a);
    QCOMPARE(a->parent(), &first);
    QCOMPARE(a->entity(), history.entity.get());
    QCOMPARE(history.entity->assistant(&first), a);
    QCOMPARE(storage->object(QString()), a);

    const QPointer<JournalAssistant> replaced(a);
    JournalAssistant* b = history.entity->assistant(&second);
    // No events were processed since the call, so the replaced assistant is deleted at once and
    // not by deleteLater. Pointers to it are dead as soon as another owner asks.
    QVERIFY(!replaced);
    QVERIFY(b);
    QCOMPARE(b->parent(), &second);
    QCOMPARE(storage->object(QString()), b);

    // No owner: the storage holds it.
    JournalAssistant* c = history.entity->assistant(nullptr);
    // Without an owner the storage becomes the parent, so the assistant lives as long as the
    // storage or until it is replaced.
    QCOMPARE(c->parent(), storage);
    QCOMPARE(history.entity->assistant(nullptr), c);
    // The storage itself is refused as an explicit owner, and the refusal leaves the kept
    // assistant in place.
    QVERIFY(!storage->update(storage, history.entity.get(), QString()));
    QCOMPARE(storage->object(QString()), c);
    // Another key is another assistant.
    JournalAssistant* other = storage->update(&first, history.entity.get(), QStringLiteral("k"));
    QVERIFY(other && other != c);
    // Adding an assistant under "k" must not replace the one under the empty key.
    QCOMPARE(storage->object(QString()), c);
}

// The assistant is a child of its view, so leaving the inner block deletes it while the model and
// the entity live on.
void TestJournalAssistant::ownerDestroyed()
{
    History history;
    JournalAssistantStorage* storage = storageOf(*history.entity);
    Model model;
    {
        QObject view;
        model.attach(history.entity->assistant(&view), false);
        QCOMPARE(history.requests().size(), 1);
    }
    // The storage must forget a deleted assistant by itself; otherwise this lookup would return a
    // dangling pointer.
    QVERIFY(!storage->object(QString()));
    history.answerWith(answer(records(3)));
    history.liveRecord(record(~qint64(1), 1));
    // The one "clear" was noted while the model was attached. The answer and the live record that
    // came after the view was gone added nothing.
    QCOMPARE(model.changes, QStringList{"clear"});

    QObject later;
    JournalAssistant* fresh = history.entity->assistant(&later);
    QVERIFY(fresh);
    QCOMPARE(fresh->parent(), &later);
    QCOMPARE(storage->object(QString()), fresh);
}

// A null and an empty tag both lead to the assistant under the empty key. The tag "other" names a
// key with no assistant, and the last row has a fitting tag but carries a number, not a journal
// answer.
void TestJournalAssistant::answersByTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("objectHolder");
    QTest::addColumn<int>("held");

    QTest::newRow("no tag") << QString() << true << 2;
    QTest::newRow("an empty tag") << QString("") << true << 2;
    QTest::newRow("another tag") << QString("other") << true << 0;
    QTest::newRow("no tag, a holder of no object") << QString() << false << 0;
}

void TestJournalAssistant::answersByTag()
{
    QFETCH(QString, tag);
    QFETCH(bool, objectHolder);
    QFETCH(int, held);

    History history;
    QObject view;
    Model model;
    model.attach(history.entity->assistant(&view), false);
    // The cast gives both branches of the conditional one common type, since the two atoms hold
    // different value types.
    Rozodu::SynDataBase* data = objectHolder ? static_cast<Rozodu::SynDataBase*>(Rozodu::createAtom(answer(records(2))))
                                             : Rozodu::createAtom(5);
    deliverJournal(history.manager, tag, data);
    QCOMPARE(model.writer()->getRecords()->size(), held);
    // Attaching sends a query and reports kQuerySent. An accepted answer adds a 0, while an
    // ignored one adds nothing, so the query still counts as pending.
    QCOMPARE(model.countDowns, held ? (QVector<int>{JournalDSrcWriter::kQuerySent, 0})
                                    : QVector<int>{JournalDSrcWriter::kQuerySent});
}

// Only a JSON object that isn't flagged empty counts as a live record. The second row holds the
// same object as the first but stays empty, and the text "{}" isn't parsed even though it looks
// like JSON.
void TestJournalAssistant::currentRecords_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("held");

    QTest::newRow("an object") << QVariant(record(~qint64(3), 4)) << false << 1;
    QTest::newRow("an empty object value") << QVariant(record(~qint64(3), 4)) << true << 0;
    QTest::newRow("a number") << QVariant(7) << false << 0;
    QTest::newRow("a text") << QVariant(QString("{}")) << false << 0;
}

void TestJournalAssistant::currentRecords()
{
    QFETCH(QVariant, value);
    QFETCH(bool, empty);
    QFETCH(int, held);

    History history;
    JournalAssistantStorage* storage = storageOf(*history.entity);
    QObject view;
    Model first;
    Model second;
    JournalAssistant* assistant = history.entity->assistant(&view);
    first.attach(assistant, false);
    second.attach(assistant, false);
    const QDateTime t = QDateTime::currentDateTime();
    // A generic lambda, because each value type makes a different StoredValue type. It takes a
    // copy, so the flags can be set here; in the "empty" row they are left as constructed.
    auto hand = [&](auto stored) {
        if (!empty)
            stored.setFlags(t, true, false);
        storage->updateCurrent(stored, t, QString());
        // Under another key nobody is kept.
        storage->updateCurrent(stored, t, QStringLiteral("k"));
    };
    if (value.userType() == QMetaType::QJsonObject)
        hand(StoredValue<QJsonObject>(value.toJsonObject()));
    else if (value.userType() == QMetaType::Int)
        hand(StoredValue<int>(value.toInt()));
    else
        hand(StoredValue<QString>(value.toString()));
    // A live record isn't the answer to one writer's query, so both writers must hold it.
    QCOMPARE(first.writer()->getRecords()->size(), held);
    QCOMPARE(second.writer()->getRecords()->size(), held);
}

// Calls the entity from a QML document with a view declared there as owner, then checks that the
// source is the reader of the very assistant the storage keeps.
void TestJournalAssistant::qmlReachesTheReader()
{
    registerHistoryQmlTypes();
    History history;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("historyObject", history.entity.get());
    QQmlComponent component(&engine);
    // The assistant gets the QML view as its parent. The QML engine leaves objects with a parent
    // to that parent, so the returned source lives as long as root does.
    component.setData("import QtQml 2.15\n"
                      "QtObject {\n"
                      "    property QtObject view: QtObject {}\n"
                      "    property QtObject source: historyObject.assistant(view).journalDS()\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    JournalAssistant* kept = storageOf(*history.entity)->object(QString());
    QVERIFY(kept);
    QCOMPARE(root->property("source").value<QObject*>(), static_cast<QObject*>(kept->journalDS()));

    QQmlComponent creating(&engine);
    creating.setData("import Orvel 1.0\nJournalAssistant {}\n", QUrl());
    // Refusal may show as a compile error or as a null object, and both count. If an object were
    // created after all, the temporary pointer would delete it.
    QVERIFY(creating.isError() || !std::unique_ptr<QObject>(creating.create()));
}

// Two views ask the same entity in turn, so the first model is left with a writer whose assistant
// is gone.
void TestJournalAssistant::replacedAssistantLeavesItsWriterMute()
{
    History history;
    QObject firstView;
    QObject secondView;
    Model first;
    first.attach(history.entity->assistant(&firstView), false);
    QCOMPARE(history.requests().size(), 1);
    // Another view's call deletes the first assistant and its reader; the first writer stays.
    Model second;
    second.attach(history.entity->assistant(&secondView), false);
    QVERIFY(first.writer());
    QCOMPARE(history.requests().size(), 2);
    first.showLatest();
    // The count stays at 2, one query for each attach: a writer without its assistant can't send
    // another.
    QCOMPARE(history.requests().size(), 2);
    // The answer has no key and would reach every attached writer, yet only the second model's
    // writer is still connected to a reader.
    history.answerWith(answer(records(2)));
    QVERIFY(first.writer()->getRecords()->isEmpty());
    QCOMPARE(second.writer()->getRecords()->size(), 2);
    // Detaching must also work when the reader is already gone.
    first.detach();
}

// Lists the orders in which the objects are destroyed: six with an owning view, and two in which
// the storage owns the assistant and no view takes part.
void TestJournalAssistant::teardown_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("viewOwns");

    // next_permutation stops after the last order in sorted sequence, so the list must start
    // sorted for all 3! = 6 orders to appear.
    QStringList order{"entity", "model", "view"};
    do {
        QTest::addRow("%s, view owns", qPrintable(order.join(", "))) << order << true;
    } while (std::next_permutation(order.begin(), order.end()));
    QTest::newRow("entity, model, storage owns") << QStringList{"entity", "model"} << false;
    QTest::newRow("model, entity, storage owns") << QStringList{"model", "entity"} << false;
}

// Destroys the objects one by one in the order of the row. After each step it uses what is left,
// so a pointer to something already gone would show up as a crash or an unexpected item.
void TestJournalAssistant::teardown()
{
    QFETCH(QStringList, order);
    QFETCH(bool, viewOwns);

    // Short enough that a pending time-out is due while the test still runs.
    m_options->setPendingQueryTimeout(30);
    registerHistoryMakers();
    BelvoTest::RecordingNavoManager manager;
    auto entity = std::make_unique<HistoryObject>(kHistoryId, QStringLiteral("History"), &manager);
    entity->addRef();
    auto view = std::make_unique<QObject>();
    auto model = std::make_unique<Model>();
    // Held weakly because the assistant can go during the loop: with the view if that owns it,
    // otherwise with the storage, which is a child of the entity.
    const QPointer<JournalAssistant> assistant = entity->assistant(viewOwns ? view.get() : nullptr);
    model->attach(assistant, false);

    for (const QString& gone : order) {
        if (gone == "entity") {
            // Gives back the reference taken by addRef above, before the entity is destroyed.
            entity->release();
            entity.reset();
        } else if (gone == "model") {
            model.reset();
        } else {
            view.reset();
        }
        // What the survivors may still do.
        const int sent = manager.synItems().size();
        if (model)
            model->showLatest();
        if (entity) {
            // Delivered even when the model or the assistant is already gone; the entity must cope
            // with an answer that nobody waits for.
            deliverJournal(manager, QString(), Rozodu::createAtom(answer(records(1))));
            entity->current()->generalReset();
        } else {
            QCOMPARE(manager.synItems().size(), sent);
            // With an owning view the assistant can outlive the entity and must then report none.
            // With the storage as owner it is already gone and the check is skipped.
            if (assistant)
                QVERIFY(!assistant->entity());
        }
        // Twice the time-out of 30, so a query still pending falls due here, between two steps,
        // with only some of the objects alive.
        idle(60);
    }
    // Delivers deletions still waiting while the manager exists, so they run inside this test and
    // not in a later one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Builds the entity on a worker thread and moves it to the GUI thread, then checks that storage,
// assistant and writer work there, timers included.
void TestJournalAssistant::builtOnALoaderThread()
{
    m_options->setPendingQueryTimeout(100);
    registerHistoryMakers();
    BelvoTest::RecordingNavoManager manager;
    HistoryObject* made = nullptr;
    QThread* gui = QThread::currentThread();
    std::unique_ptr<QThread> loader(QThread::create([&] {
        made = new HistoryObject(kHistoryId, QStringLiteral("History"), &manager);
        // moveToThread has to be called from the thread the object lives in, so the loader itself
        // hands the entity over. Children move along with their parent, which is how the storage
        // gets there too.
        made->moveToThread(gui);
    }));
    loader->start();
    // made is written by the loader, so it may be read only after the thread has finished.
    QVERIFY(loader->wait(5000));
    std::unique_ptr<HistoryObject> entity(made);
    QCOMPARE(entity->thread(), gui);
    QCOMPARE(storageOf(*entity)->thread(), gui);
    entity->addRef();

    QObject view;
    Model model;
    JournalDSrcWriter* writer = model.attach(entity->assistant(&view), false);
    QCOMPARE(writer->thread(), gui);
    QCOMPARE(entity->assistant(&view)->thread(), gui);
    // The pending timer runs on the GUI thread's loop.
    QTRY_COMPARE(model.countDowns, (QVector<int>{JournalDSrcWriter::kQuerySent, JournalDSrcWriter::kTimedOut}));
    // Arrives after the query has timed out, and its records are still accepted.
    deliverJournal(manager, QString(), Rozodu::createAtom(answer(records(2))));
    QCOMPARE(model.writer()->getRecords()->size(), 2);
    QVERIFY(model.onOwnThread);
    // Matches addRef above and must come before the unique_ptr destroys the entity at the end of
    // the scope.
    entity->release();
}

BELVO_TEST_MAIN(TestJournalAssistant)
#include "tst_journalassistant.moc"
