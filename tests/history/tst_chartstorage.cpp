/*
 * Checks the storage in which an entity keeps its chart assistants, one for each key, with the
 * null key for the device itself. An assistant belongs to the page that asked for it, or to the
 * storage if no page was given, and a request from another owner replaces it. Answers go through
 * the manager's variable manager to the storage, which picks the assistant by tag and the handler
 * by form; live values enter by updateCurrent. The manager records what is sent, so the cases can
 * also prove that nothing leaves once an assistant or the storage is gone.
 */
#include "ChartAnswers.h"
#include "ChartFixture.h"
#include "ChartTestEntity.h"

#include "app/AppTimer.h"
#include "app/ChartProxies.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/RawDBDataSource.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"

#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::ChartTestEntity;
using BelvoTest::RecordingNavoManager;
using BelvoTest::ChartAnswers::answer;
using BelvoTest::ChartAnswers::deliver;

namespace {

constexpr int kEntity = 17;

// Names an owner in the data tables, where the page objects do not exist yet; owners() maps it to
// a pointer, with None as null.
enum class Owner { PageA, PageB, None };

// The smallest valid chart answer, an empty block list; a null key stands for an answer without
// one.
QJsonObject candles(const QUuid& key = QUuid())
{
    return answer("candles", "json", QJsonObject{{"timeBlocks", QJsonArray()}}, key);
}

} // namespace

// Needed for Owner as a test column. It has to follow the enum and stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Owner)

class TestChartStorage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void owners_data();
    void owners();
    void storageAsOwner();
    void ownerDestroyed();
    void replacedWhileViewed();
    void routing_data();
    void routing();
    void answerFormsReachTheirSource();
    void updateCurrent_data();
    void updateCurrent();
    void teardown_data();
    void teardown();
    void onTheGuiThread();
};

void TestChartStorage::owners_data()
{
    QTest::addColumn<Owner>("first");
    QTest::addColumn<Owner>("second");
    QTest::newRow("same page") << Owner::PageA << Owner::PageA;
    QTest::newRow("another page") << Owner::PageA << Owner::PageB;
    QTest::newRow("no owner twice") << Owner::None << Owner::None;
    QTest::newRow("no owner, then a page") << Owner::None << Owner::PageA;
    QTest::newRow("a page, then no owner") << Owner::PageA << Owner::None;
}

// Asks for the device assistant twice and compares. The same owner gets the same object back,
// while a different one, a missing owner included, gets a new object and the old one is deleted.
void TestChartStorage::owners()
{
    QFETCH(Owner, first);
    QFETCH(Owner, second);
    RecordingNavoManager manager;
    ChartTestEntity entity(kEntity, &manager);
    QObject pageA;
    QObject pageB;
    auto objectOf = [&](Owner owner) -> QObject* {
        return owner == Owner::PageA ? &pageA : owner == Owner::PageB ? &pageB : nullptr;
    };
    // The parent to expect: without a page it is the storage itself.
    auto contextOf = [&](Owner owner) -> QObject* {
        return owner == Owner::None ? static_cast<QObject*>(&entity.storage()) : objectOf(owner);
    };

    // Guarded pointers, so the deletion of the first assistant can be seen without touching it.
    QPointer<ChartAssistant> one = entity.assistant(objectOf(first));
    QVERIFY(one);
    QCOMPARE(one->parent(), contextOf(first));
    QPointer<ChartAssistant> two = entity.assistant(objectOf(second));
    QVERIFY(two);
    QCOMPARE(two->parent(), contextOf(second));
    // Whichever way the second call went, the storage holds that result under the null key.
    QCOMPARE(entity.storage().object(QString()), two.data());
    if (first == second) {
        QCOMPARE(two.data(), one.data());
        // made() counts the assistants the entity has created, so 1 proves the reuse.
        QCOMPARE(entity.made(), 1);
    } else {
        // The first owner's assistant is gone at once, not later.
        QVERIFY(one.isNull());
        QCOMPARE(entity.made(), 2);
    }
}

void TestChartStorage::storageAsOwner()
{
    RecordingNavoManager manager;
    ChartTestEntity entity(kEntity, &manager);
    // Naming the storage as owner outright is refused, although it is the parent when no owner is
    // given. Nothing is created on the way.
    QCOMPARE(entity.assistant(&entity.storage()), nullptr);
    QCOMPARE(entity.made(), 0);
    QCOMPARE(entity.storage().update(nullptr, nullptr, QString()), nullptr);

    QPointer<ChartAssistant> kept = entity.assistant(nullptr);
    QVERIFY(kept);
    // An assistant without a page lives exactly as long as the storage.
    entity.dropStorage();
    QVERIFY(kept.isNull());
}

void TestChartStorage::ownerDestroyed()
{
    RecordingNavoManager manager;
    ChartTestEntity entity(kEntity, &manager);
    // On the heap, so the page can be destroyed in the middle of the test.
    auto page = std::make_unique<QObject>();
    ChartAssistant* device = entity.assistant(page.get());
    // A metric's assistant lives beside the device's under its own key, even with the same page as
    // owner.
    ChartAssistant* metric = entity.metric(page.get(), "co2");
    QVERIFY(device && metric && device != metric);
    QCOMPARE(entity.storage().object("co2"), metric);
    // Takes both assistants along, and the storage must drop both entries, or the lookups below
    // would return dangling pointers.
    page.reset();
    QCOMPARE(entity.storage().object(QString()), nullptr);
    QCOMPARE(entity.storage().object("co2"), nullptr);
    // Answers and live values for the keys that went find nobody.
    deliver(manager.variableManager(), kEntity, QString(), candles());
    deliver(manager.variableManager(), kEntity, "co2", candles());
    entity.storage().updateCurrent(QVariant(29815), true, QDateTime::currentDateTime(), false, QString());

    // A new page gets a new assistant under the same key.
    QObject again;
    QVERIFY(entity.assistant(&again));
    // The device and the metric before, and one new assistant now.
    QCOMPARE(entity.made(), 3);
}

// A view may still hold the writer of an assistant that another owner has replaced.
void TestChartStorage::replacedWhileViewed()
{
    AppTimer clock;
    RecordingNavoManager manager;
    // A ready manager lets the request through, which gives the count of 1 that must not grow
    // afterwards.
    manager.setReady(true);
    ChartTestEntity entity(kEntity, &manager);
    QObject pageA;
    QObject pageB;
    BelvoTest::TestChartView view;
    view.setWindow(QDateTime::currentDateTime().addSecs(-14400));
    QPointer<ChartAssistant> first = entity.assistant(&pageA);
    ChartDSrcWriter* writer = first->chartDS()->setChartView(&view);
    QVERIFY(writer);
    first->chartDS()->initChart(writer);
    QCOMPARE(manager.synItems().size(), 1);

    // Deletes the first assistant and with it the source that the writer was attached to.
    ChartAssistant* second = entity.assistant(&pageB);
    QVERIFY(first.isNull());
    // The writer is the view's child, so it survives its source and can still be called.
    QCOMPARE(writer->parent(), &view);
    // Tick, move, interval change and the view's own signal are tried in turn. Without a source
    // none of them may send a request or touch the deleted reader.
    writer->tickChart();
    writer->chartMoved(false, false);
    writer->intervalChanged(false);
    emit view.graphMoved(false, false);
    QCoreApplication::processEvents();
    QCOMPARE(manager.synItems().size(), 1);
    // The new assistant's source knows nothing of the old view.
    QCOMPARE(second->chartDS()->writer(&view), nullptr);
}

// The numbers are the expected signal counts for the device and for the metric. A null tag and an
// empty one both mean the device, and an unknown tag reaches neither.
void TestChartStorage::routing_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("metric");
    QTest::newRow("no tag: the device") << QString() << 1 << 0;
    QTest::newRow("empty tag: the device") << QString("") << 1 << 0;
    QTest::newRow("metric tag") << QStringLiteral("co2") << 0 << 1;
    QTest::newRow("unknown tag") << QStringLiteral("pm10") << 0 << 0;
}

void TestChartStorage::routing()
{
    QFETCH(QString, tag);
    QFETCH(int, device);
    QFETCH(int, metric);
    RecordingNavoManager manager;
    ChartTestEntity entity(kEntity, &manager);
    QObject page;
    // Both assistants exist in each row, so a misrouted answer would be seen at the wrong one.
    QSignalSpy toDevice(entity.assistant(&page)->chartDS()->jsonChartProxy(), &System::JsonChartProxy::updateHistory);
    QSignalSpy toMetric(entity.metric(&page, "co2")->chartDS()->jsonChartProxy(),
                        &System::JsonChartProxy::updateHistory);
    const QUuid key = QUuid::createUuid();
    const QDateTime time(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
    deliver(manager.variableManager(), kEntity, tag, candles(key), time);
    QCOMPARE(toDevice.count(), device);
    QCOMPARE(toMetric.count(), metric);
    // In the row with the unknown tag this is the metric's spy, which is empty, and the test ends
    // there.
    QSignalSpy& hit = device ? toDevice : toMetric;
    if (hit.isEmpty())
        return;
    // The handler gets the inner data alone, without algorithm and encoding; the item's time and
    // the key follow as separate arguments.
    QCOMPARE(hit.at(0).at(0).toJsonObject(), (QJsonObject{{"timeBlocks", QJsonArray()}}));
    QCOMPARE(hit.at(0).at(1).toDateTime(), time);
    QCOMPARE(hit.at(0).at(2).toUuid(), key);
}

// Candles as JSON go to the chart source and raw as "cvs" to the database source. Each is
// delivered once, and whatever comes after must leave both counts at 1.
void TestChartStorage::answerFormsReachTheirSource()
{
    RecordingNavoManager manager;
    ChartTestEntity entity(kEntity, &manager);
    QObject page;
    ChartAssistant* assistant = entity.assistant(&page);
    QSignalSpy blocks(assistant->chartDS()->jsonChartProxy(), &System::JsonChartProxy::updateHistory);
    QSignalSpy text(assistant->rawDBDS(), &RawDBDataSource::historyReady);
    auto& vm = manager.variableManager();

    deliver(vm, kEntity, QString(), candles());
    QCOMPARE(blocks.count(), 1);
    // An answer without a key arrives with a null id.
    QCOMPARE(blocks.at(0).at(2).toUuid(), QUuid());
    deliver(vm, kEntity, QString(), answer("raw", "cvs", QString()));
    QCOMPARE(text.count(), 1);
    // Pairs without a handler, the integral included, reach nobody.
    deliver(vm, kEntity, QString(), answer("integral", "json", QJsonObject()));
    deliver(vm, kEntity, QString(), answer("candles", "cvs", QString()));
    deliver(vm, kEntity, QString(), answer("raw", "json", QJsonObject()));

    // A holder other than a JSON object, or none, is no chart answer.
    const QUuid key = QUuid::createUuid();
    // A text atom and no data at all; the cast gives both entries of the list one type.
    for (Rozodu::SynDataBase* data : {static_cast<Rozodu::SynDataBase*>(Rozodu::createAtom(QStringLiteral("x"))),
                                      static_cast<Rozodu::SynDataBase*>(nullptr)}) {
        Rozodu::SynItem item(&key, 0LL);
        item.setAction(Rozodu::Action::state);
        item.set_address(entity.makeAddress(Rozodu::ClassId::TemperatureSensor_Chart, false));
        item.set_data(data);
        // Handed straight to the storage, past the variable manager, as is the null item after the
        // loop.
        entity.storage().ProcessSynItem(&item);
    }
    entity.storage().ProcessSynItem(nullptr);
    QCOMPARE(blocks.count(), 1);
    QCOMPARE(text.count(), 1);
}

// The first column picks the overload, QVariant or QJsonValue. The two differ in strictness: a
// QVariant passes if its type can convert to a number, while a JSON value must be a number
// already.
void TestChartStorage::updateCurrent_data()
{
    QTest::addColumn<bool>("json");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("reaches");
    QTest::addColumn<double>("number");

    QTest::newRow("double") << false << QVariant(2981.5) << QString() << true << 2981.5;
    QTest::newRow("unsigned short") << false << QVariant::fromValue<ushort>(29815) << QString() << true << 29815.0;
    QTest::newRow("numeric text") << false << QVariant("29815") << QString() << true << 29815.0;
    // A string counts as convertible, so it gets through even when the conversion fails and yields
    // 0. A map is not convertible and is stopped.
    QTest::newRow("text converts to 0") << false << QVariant("warm") << QString() << true << 0.0;
    QTest::newRow("no value") << false << QVariant() << QString() << false << 0.0;
    QTest::newRow("a map") << false << QVariant(QVariantMap{{"a", 1}}) << QString() << false << 0.0;
    QTest::newRow("metric key") << false << QVariant(7.5) << QStringLiteral("co2") << true << 7.5;
    QTest::newRow("unknown key") << false << QVariant(7.5) << QStringLiteral("pm10") << false << 0.0;
    QTest::newRow("JSON number") << true << QVariant(QJsonValue(415.25)) << QStringLiteral("co2") << true << 415.25;
    // Unlike the numeric text in a QVariant above, JSON text is turned away.
    QTest::newRow("JSON text") << true << QVariant(QJsonValue("415")) << QStringLiteral("co2") << false << 0.0;
    QTest::newRow("JSON null") << true << QVariant(QJsonValue()) << QStringLiteral("co2") << false << 0.0;
    QTest::newRow("JSON, unknown key") << true << QVariant(QJsonValue(1.0)) << QStringLiteral("pm10") << false << 0.0;
}

void TestChartStorage::updateCurrent()
{
    QFETCH(bool, json);
    QFETCH(QVariant, value);
    QFETCH(QString, key);
    QFETCH(bool, reaches);
    QFETCH(double, number);
    RecordingNavoManager manager;
    ChartTestEntity entity(kEntity, &manager);
    QObject page;
    // For the unknown key the spy sits on the "co2" assistant, which then must hear nothing.
    ChartAssistant* assistant = key.isNull() ? entity.assistant(&page) : entity.metric(&page, "co2");
    QSignalSpy spy(assistant->chartDS()->jsonChartProxy(), &System::JsonChartProxy::updateCurrent);
    const QDateTime time(QDate(2026, 12, 1), QTime(12, 1), Qt::UTC);
    // Two passes with opposite flags: valid and not empty, then invalid and empty. A swap of the
    // two arguments would show.
    for (bool empty : {false, true}) {
        if (json)
            entity.storage().updateCurrent(value.toJsonValue(), !empty, time, empty, key);
        else
            entity.storage().updateCurrent(value, !empty, time, empty, key);
    }
    QCOMPARE(spy.count(), reaches ? 2 : 0);
    for (int i = 0; i < spy.count(); ++i) {
        // The proxy's signal packs the number and its validity into one pair, with time and the
        // empty flag after it. The number is passed on even in the pass marked invalid.
        const auto pair = spy.at(i).at(0).value<QPair<qreal, bool>>();
        QCOMPARE(pair.first, number);
        QCOMPARE(pair.second, i == 0);
        QCOMPARE(spy.at(i).at(1).toDateTime(), time);
        QCOMPARE(spy.at(i).at(2).toBool(), i == 1);
    }
}

// Rows without a "storage" step leave it to the entity to take its storage along.
void TestChartStorage::teardown_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::newRow("page, storage, entity") << QStringList{"page", "storage", "entity"};
    QTest::newRow("storage, page, entity") << QStringList{"storage", "page", "entity"};
    QTest::newRow("storage, entity, page") << QStringList{"storage", "entity", "page"};
    QTest::newRow("entity, page") << QStringList{"entity", "page"};
    QTest::newRow("page, entity") << QStringList{"page", "entity"};
}

// The storage usually dies with its entity while pages keep their assistants: every order is
// clean, and an assistant that outlives the storage sends nothing and reads no more of the entity.
void TestChartStorage::teardown()
{
    QFETCH(QStringList, order);
    RecordingNavoManager manager;
    // With the manager ready, a request that was wrongly sent would be recorded and not held back
    // by the session state.
    manager.setReady(true);
    auto entity = std::make_unique<ChartTestEntity>(kEntity, &manager);
    auto page = std::make_unique<QObject>();
    // One assistant belongs to the page and one to the storage, so each step of the order has
    // something to delete.
    QPointer<ChartAssistant> power = entity->metric(page.get(), "power");
    QPointer<ChartAssistant> unowned = entity->assistant(nullptr);
    QVERIFY(power && unowned);
    // Baseline type 1 gives the installed power even for a value of 0, which shows that the source
    // reads it from the entity while the storage lives.
    QCOMPARE(power->chartDS()->makeUpper(0, 1), entity->installedPower());

    bool storageGone = false;
    for (const QString& step : order) {
        if (step == "page") {
            page.reset();
            QVERIFY(power.isNull());
        } else if (step == "storage") {
            entity->dropStorage();
            storageGone = true;
            QVERIFY(unowned.isNull());
        } else {
            // Destroys the storage too, unless an earlier step has dropped it.
            entity.reset();
            storageGone = true;
        }
        // True only while the page still holds its assistant after the storage has gone, the state
        // this case is about.
        if (storageGone && power) {
            power->send(Zir::ChartRequest());
            power->requestMailData(QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime());
            // The same call gave the installed power at the start; now it falls back to 0 instead
            // of reading an entity that may be destroyed.
            QCOMPARE(power->chartDS()->makeUpper(0, 1), 0.0);
            // A late answer has no storage to reach it.
            deliver(manager.variableManager(), kEntity, "power", candles());
        }
    }
    // Covers both ways out, items and variable sends, over the whole order.
    QCOMPARE(manager.synItems().size(), 0);
    QVERIFY(manager.variableSends.isEmpty());
}

// Storage, assistant, both sources and their proxies must live in the thread of the application
// object. Direct signal connections between them then run in that thread as well, as long as the
// signals are emitted there.
void TestChartStorage::onTheGuiThread()
{
    RecordingNavoManager manager;
    ChartTestEntity entity(kEntity, &manager);
    QObject page;
    ChartAssistant* assistant = entity.assistant(&page);
    QThread* gui = QCoreApplication::instance()->thread();
    QCOMPARE(QThread::currentThread(), gui);
    for (QObject* object : std::initializer_list<QObject*>{&entity.storage(), assistant, assistant->chartDS(),
                                                            assistant->rawDBDS(), assistant->rawDBDS()->proxy(),
                                                            assistant->chartDS()->jsonChartProxy()})
        QCOMPARE(object->thread(), gui);
}

BELVO_TEST_MAIN(TestChartStorage)
#include "tst_chartstorage.moc"
