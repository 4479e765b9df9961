// The generic twins of demo mode on the recording session manager: what every kind shares (its
// units and their settings, its registrations, its fixed title and surface), what each request
// to each function answers and when, and what a new session is told.
#include "GenericFixture.h"

#include "app/settings/CoreOptions.h"
#include "entities/generic/simulated/ButtonCouple.h"
#include "entities/generic/simulated/DashboardCouple.h"
#include "entities/generic/simulated/EditorCouple.h"
#include "entities/generic/simulated/GenericsCouple.h"
#include "entities/generic/simulated/IndicatorCouple.h"
#include "entities/generic/simulated/PortalCouple.h"
#include "entities/generic/simulated/RegulatorCouple.h"
#include "entities/generic/simulated/SelectorCouple.h"
#include "packets/interfaces/simulated/generic/JILbkGenericEditor.h"
#include "packets/interfaces/simulated/generic/JILbkGenericIndicator.h"
#include "packets/interfaces/simulated/generic/JILbkGenericRegulator.h"
#include "packets/interfaces/simulated/generic/JILbkGenericSelector.h"
#include "packets/interfaces/simulated/hardware/JILbkNavigator.h"
#include "packets/interfaces/simulated/hardware/JILbkNetworkLocator.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "model/Duvovodaz.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QThread>
#include <QtTest>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
using C = R::ClassId;
using BelvoTest::RecordingNavoManager;

namespace {

// The id that a Bench gives its record, and the address id that requests and answers are checked
// against. Benches can share it because each one has a manager of its own.
constexpr int kDevice = 93;

// The functions by the short names the rows use.
int functionClass(const QString& type, const QString& name)
{
    // The title and surfaces classes differ from kind to kind, so they come from the fixture's
    // table. The location and the alarms have one fixed class each.
    const GenericTest::Kind kind = GenericTest::kind(type);
    if (name == "Title")
        return kind.base.title;
    if (name == "Surfaces")
        return kind.base.surfaces;
    if (name == "LocationID")
        return C::Portal_LocationID;
    if (name == "Alarms")
        return C::Indicator_Alarms;
    // Any name not matched above falls through to the kind's first own function. That covers "On",
    // "Url", "Forms", "Level", "Mode" and "Metrics", and also the "own" that startItems() passes.
    // A misspelt name in a row therefore lands here too and raises no error.
    return kind.own.first();
}

// What the twin holds of a function, as its aspect tells.
QJsonValue held(QObject* twin, const QString& function)
{
    // The twin's interface decides what is read. The function name matters only for a portal and
    // an indicator, which hold two values each.
    if (auto* button = dynamic_cast<R::JILbkOn*>(twin))
        return button->on();
    // This has to come before the locator test. A portal also casts to the locator, so with the
    // order reversed a LocationID row would be compared with the URL. The cast result is used
    // unchecked, so only portal rows may name this function.
    if (function == "LocationID")
        return dynamic_cast<R::JILbkNavigator*>(twin)->locationID();
    if (auto* locator = dynamic_cast<R::JILbkNetworkLocator*>(twin))
        return locator->url().toString();
    if (auto* editor = dynamic_cast<R::JILbkGenericEditor*>(twin))
        return editor->forms();
    if (auto* regulator = dynamic_cast<R::JILbkGenericRegulator*>(twin))
        return regulator->level();
    if (auto* selector = dynamic_cast<R::JILbkGenericSelector*>(twin))
        return selector->mode();
    // Both sides are the indicator's own values. The rows expect null for either, whatever metrics
    // and alarms the project lists.
    if (auto* indicator = dynamic_cast<R::JILbkGenericIndicator*>(twin))
        return function == "Alarms" ? indicator->alarms() : indicator->metrics();
    // Reached when no aspect fits. answers() returns before comparing when a row expects
    // undefined, so a twin that ends up here fails its row instead of passing unnoticed.
    return QJsonValue(QJsonValue::Undefined);
}

// Names the refused ones of set and reset, in that fixed order whatever order the unit keeps them
// in, so the result can be compared as text. A unit refusing both gives "set,reset" and one
// refusing neither gives an empty string, which is why protocol_data() has entries like "/0".
QString refusals(const R::LbkFUnitBase* unit)
{
    QStringList names;
    for (R::Action::Enum action : {R::Action::set, R::Action::reset})
        if (unit->refusedActions().contains(action))
            names << (action == R::Action::set ? "set" : "reset");
    return names.join(',');
}

// A twin of the kind with the given attributes on a manager.
struct Bench
{
    // The record and the twin are made in the body, when the manager member already exists. The
    // twin's units keep the manager's address as their writer.
    explicit Bench(const QString& type, const QJsonObject& attributes = QJsonObject())
        : type(type)
    {
        rec = LightTest::record(type, kDevice, attributes);
        twin = GenericTest::buildTwin(*rec, &manager);
    }

    // The twin's view as a generic device, still owned by the bench. protocol() checks it for null
    // before using it.
    E::IJenericCouple* generic() const { return GenericTest::genericTwin(twin.get()); }

    QString type;
    // The order of these members matters. They are destroyed from the last to the first, so the
    // twin goes while its record and the manager it is registered with are still alive.
    RecordingNavoManager manager;
    std::unique_ptr<LightTest::Record> rec;
    std::unique_ptr<E::EngineryCouple> twin;
};

} // namespace

// The options are the one thing the tests share. Each test builds its own manager, directly or in
// a Bench, so recorded packets and registrations do not carry over from one test or row to the
// next.
class TestGenericTwins : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

private Q_SLOTS:
    // Qt Test runs this once before the first test. The options sit behind a pointer so that
    // portalLinkFromTheSetting() can destroy them and build them again from a changed settings
    // file.
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        m_options->setProjectSrc(ProjectSrc::Demo);
    }

    // Qt Test runs this after each test function and each data row, including one that failed. The
    // legacy rows of protocol() switch the flag off, and a failed check returns from the test at
    // once, so restoring it at the end of protocol() would not be reliable.
    void cleanup() { m_options->setUseJSONPacketsInDemo(true); }

    // Every kind in both protocols of demo mode: its units in order, each with its class id, its
    // refusals and feedback mode, the default delays, answering through the session manager and a
    // child of the twin; registered from birth and taken back by the last release; a title and a
    // surface that never change, never active, and what a new session is told.
    void protocol_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("items");
        // One entry per unit in the twin's order: title, surfaces, then the kind's own functions.
        // "set,reset/2" is a unit that refuses both actions and has feedback mode 2. In the rows
        // of answers_data() the functions with mode 2 stay silent on a get, while those with mode
        // 0 acknowledge it.
        QTest::addColumn<QStringList>("units"); // refusals/feedback mode per unit
        // The count for a record without metrics or modes. The button and the regulator always
        // have a value to tell. The indicator and the selector have none here, and
        // startItems_data() covers them with their lists filled.
        QTest::addColumn<int>("initialItems");
        // Seven kinds in two protocols make 14 rows, and the expected units are the same in both.
        for (bool items : {true, false}) {
            const char* mode = items ? "items" : "legacy";
            QTest::newRow(qPrintable(QStringLiteral("Button, %1").arg(mode)))
                << "Button" << items << QStringList{"set,reset/0", "set,reset/2", "/0"} << 1;
            QTest::newRow(qPrintable(QStringLiteral("Dashboard, %1").arg(mode)))
                << "Dashboard" << items << QStringList{"set,reset/0", "set,reset/2", "set,reset/0"} << 0;
            QTest::newRow(qPrintable(QStringLiteral("Portal, %1").arg(mode)))
                << "Portal" << items << QStringList{"set,reset/0", "set,reset/2", "set,reset/0", "set,reset/0"} << 0;
            QTest::newRow(qPrintable(QStringLiteral("Selector, %1").arg(mode)))
                << "Selector" << items << QStringList{"set,reset/0", "set,reset/2", "/0"} << 0;
            // No unit for the charts: a chart request is never answered in demo mode.
            QTest::newRow(qPrintable(QStringLiteral("Indicator, %1").arg(mode)))
                << "Indicator" << items << QStringList{"set,reset/0", "set,reset/2", "set,reset/2", "set,reset/2"}
                << 0;
            QTest::newRow(qPrintable(QStringLiteral("Regulator, %1").arg(mode)))
                << "Regulator" << items << QStringList{"set,reset/0", "set,reset/2", "/0"} << 1;
            QTest::newRow(qPrintable(QStringLiteral("Editor, %1").arg(mode)))
                << "Editor" << items << QStringList{"set,reset/0", "set,reset/2", "/0"} << 0;
        }
    }

    void protocol()
    {
        QFETCH(QString, type);
        QFETCH(bool, items);
        QFETCH(QStringList, units);
        QFETCH(int, initialItems);
        // Set before the bench is built, so that the twin is created and used under the row's
        // protocol.
        m_options->setUseJSONPacketsInDemo(items);
        const GenericTest::Kind kind = GenericTest::kind(type);
        // The title and the surface are given on purpose. The checks further down expect both to
        // be empty in the twin, which proves something only if the record has them. The hidden
        // label is the one attribute here that the twin takes over.
        Bench b(type, QJsonObject{{"title", "Shown"}, {"hideLabel", true},
                                  {"surfaces", QJsonArray{QJsonObject{{"signature", "S"}, {"fillColor", "#ff0000"}}}}});
        QVERIFY(b.generic());

        QVector<int> classes;
        QStringList settings;
        // Collects the class ids and settings in the twin's own order, so the comparisons after
        // the loop catch a missing, extra or misplaced unit as well as a wrong setting.
        for (const R::LbkFUnitBase* unit : b.generic()->functions()) {
            classes << unit->clsId();
            settings << refusals(unit) + '/' + QString::number(int(unit->feedbackMode()));
            QCOMPARE(unit->parent(), b.twin.get());
            QCOMPARE(unit->writer(), static_cast<R::JIPacketWriter*>(&b.manager));
            // Milliseconds. answers() finds the same two delays again in the time stamps of what
            // is sent.
            QCOMPARE(unit->ackDelay(), 300);
            QCOMPARE(unit->synDelay(), 1200);
            QVERIFY(unit->multicast().isEmpty());
        }
        QCOMPARE(classes, kind.twinFunctions());
        QCOMPARE(settings, units);
        QVector<int> children;
        // QObject lists children in the order they were added, so this also checks the order of
        // creation. Being children, the units are deleted with the twin and follow it when it
        // moves to another thread, which builtOnALoaderThreadAndDestroyed() relies on.
        for (QObject* child : b.twin->children())
            if (auto* unit = qobject_cast<R::LbkFUnitBase*>(child))
                children << unit->clsId();
        QCOMPARE(children, kind.twinFunctions());

        // The descriptor's title and surfaces are the live side's business.
        QCOMPARE(b.generic()->title(), QString());
        QCOMPARE(b.generic()->surfaces(), QGenericSurface());
        QVERIFY(b.generic()->hideLabel());
        QVERIFY(!b.twin->isActive());
        // An explicit activation under a fresh key must leave the twin inactive.
        b.twin->setActive(true, true, QUuid::createUuid());
        QVERIFY(!b.twin->isActive());
        QVERIFY(b.twin->initialVariables().isEmpty());
        // The items are handed over as raw pointers that belong to the caller, so each test that
        // asks for them deletes them.
        const QVector<R::SynItem*> initial = b.twin->initialRozodu();
        QCOMPARE(initial.size(), initialItems);
        qDeleteAll(initial);

        const LightTest::Registrations expected{{}, kind.twinFunctions()};
        // The integer division drops the last two digits of the title's class id: 1234567 / 100 *
        // 100 gives 1234500. The helper returns an empty text when the registrations are as
        // expected, and otherwise a description, which the next check prints.
        const QString fault =
            LightTest::subscriptionFault(*b.twin, b.manager, int(kind.base.title) / 100 * 100, expected);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Building, activating and registering must not send anything by themselves.
        QVERIFY(b.manager.synItems().isEmpty() && b.manager.ackItems().isEmpty());
    }

    // The button's one start item: its value at its on function, without the path, under a key
    // of its own, stamped now.
    void buttonStartItem()
    {
        Bench b("Button");
        // The first pass sees the value the twin is born with. The second switches the button on
        // by a request and asks the same twin again, so the start item has to follow the current
        // value and not a stored one.
        for (bool on : {false, true}) {
            if (on)
                GenericTest::request(b.manager, kDevice, C::Button_On, R::Action::set, true);
            // Taken just before the call, so the item's stamp must lie between this moment and the
            // check below.
            const QDateTime from = QDateTime::currentDateTime();
            const QVector<R::SynItem*> items = b.twin->initialRozodu();
            QCOMPARE(items.size(), 1);
            const R::SynItem* item = items.first();
            QCOMPARE(item->action(), R::Action::state);
            QVERIFY(!item->keyValue().isNull());
            QVERIFY(item->timestamp() >= from && item->timestamp() <= QDateTime::currentDateTime());
            // The whole address object is compared, so a path, a tag or any other extra key would
            // fail as well as a wrong id or class.
            QCOMPARE(item->save().value("address").toObject(),
                     (QJsonObject{{"id", kDevice}, {"class", int(C::Button_On)}}));
            QCOMPARE(item->getRawData(), (QJsonObject{{"value", on}}));
            QCOMPARE(qobject_cast<E::ButtonCouple*>(b.twin.get())->on(), on);
            qDeleteAll(items);
        }
    }

    // What each request to each function answers: an acknowledgement 300 ms and a state item
    // 1200 ms ahead under the request's key at its address, nothing for the surfaces, a critical
    // line and nothing for a refused action; and the value held afterwards.
    void answers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("action");
        QTest::addColumn<QJsonValue>("value");
        // The acknowledgement comes first, then the state's value as compact JSON: "ack 37.5" or
        // "ack \"eco\"". "ack nodata" stands for a state item that carries no data at all, and an
        // empty text for nothing sent.
        QTest::addColumn<QString>("answer"); // "ack" and the state's value, "ack nodata", or ""
        // The name of the refused action, which must appear in the one critical line. Empty means
        // that no critical line may be logged.
        QTest::addColumn<QString>("critical");
        QTest::addColumn<QJsonValue>("expected"); // held afterwards; undefined: not looked at

        // Undefined serves two columns: as a value it means the request carries none, and as an
        // expectation it means the held value is not compared. It must not be mixed up with the
        // null QJsonValue() further down, which is a real value that is sent, held and compared.
        const QJsonValue none(QJsonValue::Undefined);
        const QJsonObject empty;
        // A URL keeps its host in lower case: the deep-link handler reads it so.
        const QString link = "belvo://loadproject?cloudCode=612093706151";
        const QJsonObject portal{{"url", "http://127.0.0.1/p"}, {"locationID", 4}};
        using A = R::Action;
        // Six rows for each of the seven kinds, since the title and the surfaces behave alike in
        // all of them.
        for (const char* type : {"Button", "Dashboard", "Portal", "Selector", "Indicator", "Regulator", "Editor"}) {
            const QString t = QString::fromLatin1(type);
            QTest::newRow(qPrintable(t + " title get")) << t << empty << "Title" << int(A::get) << none << "ack \"\""
                                                        << "" << none;
            QTest::newRow(qPrintable(t + " title set")) << t << empty << "Title" << int(A::set) << QJsonValue("x")
                                                        << "" << "set" << none;
            QTest::newRow(qPrintable(t + " title reset")) << t << empty << "Title" << int(A::reset) << none << ""
                                                          << "reset" << none;
            // Silence without a critical line: a get is allowed on the surfaces, it just has no
            // answer. The set below is silent too, but it is refused and logged.
            QTest::newRow(qPrintable(t + " surfaces get")) << t << empty << "Surfaces" << int(A::get) << none << ""
                                                           << "" << none;
            QTest::newRow(qPrintable(t + " surfaces set"))
                << t << empty << "Surfaces" << int(A::set) << QJsonValue(QJsonObject{{"fillColor", "#ff0000"}}) << ""
                << "set" << none;
            // A list is turned away with a critical line although protocol() looks only for set
            // and reset among the refused actions.
            QTest::newRow(qPrintable(t + " title list")) << t << empty << "Title" << int(A::list) << none << ""
                                                         << "list" << none;
        }
        QTest::newRow("on set true") << "Button" << empty << "On" << int(A::set) << QJsonValue(true) << "ack true"
                                     << "" << QJsonValue(true);
        QTest::newRow("on set false") << "Button" << empty << "On" << int(A::set) << QJsonValue(false) << "ack false"
                                      << "" << QJsonValue(false);
        QTest::newRow("on get") << "Button" << empty << "On" << int(A::get) << none << "ack false" << ""
                                << QJsonValue(false);
        QTest::newRow("on reset") << "Button" << empty << "On" << int(A::reset) << none << "ack false" << ""
                                  << QJsonValue(false);
        // A run is acknowledged and followed by a state item without data, and the value stays as
        // it was. The url, forms, level and mode rows for run expect the same.
        QTest::newRow("on run") << "Button" << empty << "On" << int(A::run) << none << "ack nodata" << ""
                                << QJsonValue(false);
        // A set that carries no value ends in the function's empty value: false here, null for the
        // editor's forms.
        QTest::newRow("on set without value") << "Button" << empty << "On" << int(A::set) << none << "ack false"
                                              << "" << QJsonValue(false);
        // A state is what a twin sends, not what it accepts. The true it carries must not be taken
        // over.
        QTest::newRow("on state") << "Button" << empty << "On" << int(A::state) << QJsonValue(true) << "" << "state"
                                  << QJsonValue(false);
        QTest::newRow("dashboard url get")
            << "Dashboard" << QJsonObject{{"url", "http://127.0.0.1/d"}} << "Url" << int(A::get) << none
            << "ack \"http://127.0.0.1/d\"" << "" << QJsonValue("http://127.0.0.1/d");
        QTest::newRow("dashboard default page") << "Dashboard" << empty << "Url" << int(A::get) << none
                                                << "ack \"http://127.0.0.1:58080/fmtLog\"" << ""
                                                << QJsonValue("http://127.0.0.1:58080/fmtLog");
        // The bracket of the IPv6 host is never closed, so QUrl finds the address invalid and the
        // twin falls back to its default page, just as it does without any url.
        QTest::newRow("dashboard invalid url") << "Dashboard" << QJsonObject{{"url", "http://[::1"}} << "Url"
                                               << int(A::get) << none << "ack \"http://127.0.0.1:58080/fmtLog\"" << ""
                                               << QJsonValue("http://127.0.0.1:58080/fmtLog");
        QTest::newRow("dashboard url set") << "Dashboard" << empty << "Url" << int(A::set)
                                           << QJsonValue("http://127.0.0.1/x") << "" << "set"
                                           << QJsonValue("http://127.0.0.1:58080/fmtLog");
        QTest::newRow("dashboard url run") << "Dashboard" << empty << "Url" << int(A::run) << none << "ack nodata"
                                           << "" << QJsonValue("http://127.0.0.1:58080/fmtLog");
        QTest::newRow("portal url get") << "Portal" << portal << "Url" << int(A::get) << none
                                        << "ack \"http://127.0.0.1/p\"" << "" << QJsonValue("http://127.0.0.1/p");
        QTest::newRow("portal default link") << "Portal" << empty << "Url" << int(A::get) << none
                                             << "ack \"" + link + "\"" << "" << QJsonValue(link);
        // An empty url counts as none and gives the default link.
        QTest::newRow("portal empty url") << "Portal" << QJsonObject{{"url", ""}} << "Url" << int(A::get) << none
                                          << "ack \"" + link + "\"" << "" << QJsonValue(link);
        QTest::newRow("portal url set") << "Portal" << portal << "Url" << int(A::set) << QJsonValue("http://x")
                                        << "" << "set" << QJsonValue("http://127.0.0.1/p");
        QTest::newRow("portal location get") << "Portal" << portal << "LocationID" << int(A::get) << none << "ack 4"
                                             << "" << QJsonValue(4);
        // Location 0 has to be kept apart from a missing one, which the next row expects as -1. A
        // test for zero in place of a test for presence would break this row.
        QTest::newRow("portal location 0") << "Portal" << QJsonObject{{"locationID", 0}} << "LocationID"
                                           << int(A::get) << none << "ack 0" << "" << QJsonValue(0);
        QTest::newRow("portal no location") << "Portal" << empty << "LocationID" << int(A::get) << none << "ack -1"
                                            << "" << QJsonValue(-1);
        QTest::newRow("portal location reset") << "Portal" << portal << "LocationID" << int(A::reset) << none << ""
                                               << "reset" << QJsonValue(4);

        // The editor's one value for every form: whatever a set carries, a null before.
        const QJsonValue note(QJsonObject{{"text", "hi"}});
        QTest::newRow("forms set object") << "Editor" << empty << "Forms" << int(A::set) << note
                                          << "ack {\"text\":\"hi\"}" << "" << note;
        QTest::newRow("forms set number") << "Editor" << empty << "Forms" << int(A::set) << QJsonValue(2) << "ack 2"
                                          << "" << QJsonValue(2);
        // A null that is sent and a set without any value, two rows below, both leave the twin
        // holding null and are both answered with it.
        QTest::newRow("forms set null") << "Editor" << empty << "Forms" << int(A::set) << QJsonValue() << "ack null"
                                        << "" << QJsonValue();
        QTest::newRow("forms get") << "Editor" << empty << "Forms" << int(A::get) << none << "ack null" << ""
                                   << QJsonValue();
        QTest::newRow("forms reset") << "Editor" << empty << "Forms" << int(A::reset) << none << "ack null" << ""
                                     << QJsonValue();
        QTest::newRow("forms set without value") << "Editor" << empty << "Forms" << int(A::set) << none
                                                 << "ack null" << "" << QJsonValue();
        QTest::newRow("forms run") << "Editor" << empty << "Forms" << int(A::run) << none << "ack nodata" << ""
                                   << QJsonValue();

        // The indicator answers nothing of its metrics and alarms and changes neither.
        const QJsonObject metrics{{"metrics", QJsonArray{QJsonObject{{"name", "power"}, {"trendable", true}}}},
                                  {"alarms", QJsonArray{QJsonObject{{"name", "overload"}}}}};
        // The empty critical column matters here: a get or a run is passed over quietly, while a
        // set or a reset is refused with a critical line. In no case does the held null change.
        QTest::newRow("metrics get") << "Indicator" << metrics << "Metrics" << int(A::get) << none << "" << ""
                                     << QJsonValue();
        QTest::newRow("metrics run") << "Indicator" << metrics << "Metrics" << int(A::run) << none << "" << ""
                                     << QJsonValue();
        QTest::newRow("metrics set") << "Indicator" << metrics << "Metrics" << int(A::set) << QJsonValue(5) << ""
                                     << "set" << QJsonValue();
        QTest::newRow("metrics reset") << "Indicator" << metrics << "Metrics" << int(A::reset) << none << ""
                                       << "reset" << QJsonValue();
        QTest::newRow("alarms get") << "Indicator" << metrics << "Alarms" << int(A::get) << none << "" << ""
                                    << QJsonValue();
        QTest::newRow("alarms set") << "Indicator" << metrics << "Alarms" << int(A::set) << QJsonValue("Accept") << ""
                                    << "set" << QJsonValue();

        // The regulator's level as it is sent, the project's bounds notwithstanding.
        const QJsonObject bounds{{"min", 0}, {"max", 100}, {"step", 5}};
        // 37.5 lies within the bounds but is not a multiple of the step 5, so this row shows that
        // nothing is rounded. The next one, 150 against a maximum of 100, shows that nothing is
        // clamped.
        QTest::newRow("level set") << "Regulator" << bounds << "Level" << int(A::set) << QJsonValue(37.5)
                                   << "ack 37.5" << "" << QJsonValue(37.5);
        QTest::newRow("level above max") << "Regulator" << bounds << "Level" << int(A::set) << QJsonValue(150)
                                         << "ack 150" << "" << QJsonValue(150);
        QTest::newRow("level get") << "Regulator" << bounds << "Level" << int(A::get) << none << "ack 0" << ""
                                   << QJsonValue(0);
        QTest::newRow("level reset") << "Regulator" << bounds << "Level" << int(A::reset) << none << "ack 0" << ""
                                     << QJsonValue(0);
        QTest::newRow("level run") << "Regulator" << bounds << "Level" << int(A::run) << none << "ack nodata" << ""
                                   << QJsonValue(0);

        // The selector starts in the first mode and takes any name.
        const QJsonObject modes{{"modes", QJsonArray{QJsonObject{{"name", "eco"}}, QJsonObject{{"name", "comfort"}},
                                                     QJsonObject{{"name", "boost"}}}}};
        QTest::newRow("mode get") << "Selector" << modes << "Mode" << int(A::get) << none << "ack \"eco\"" << ""
                                  << QJsonValue("eco");
        QTest::newRow("mode set") << "Selector" << modes << "Mode" << int(A::set) << QJsonValue("boost")
                                  << "ack \"boost\"" << "" << QJsonValue("boost");
        // "turbo" is in none of the record's modes and is still taken and answered, so the list
        // gives the starting mode but does not restrict later ones.
        QTest::newRow("mode not listed") << "Selector" << modes << "Mode" << int(A::set) << QJsonValue("turbo")
                                         << "ack \"turbo\"" << "" << QJsonValue("turbo");
        QTest::newRow("mode reset") << "Selector" << modes << "Mode" << int(A::reset) << none << "ack \"eco\"" << ""
                                    << QJsonValue("eco");
        QTest::newRow("mode run") << "Selector" << modes << "Mode" << int(A::run) << none << "ack nodata" << ""
                                  << QJsonValue("eco");
        // Without modes a get is still answered, with an empty name. A new session, in contrast,
        // is told nothing: see the rows without modes in startItems_data().
        QTest::newRow("mode without modes") << "Selector" << empty << "Mode" << int(A::get) << none << "ack \"\""
                                            << "" << QJsonValue("");
        // A null first entry is passed over.
        QTest::newRow("mode after a null entry")
            << "Selector" << QJsonObject{{"modes", QJsonArray{QJsonValue(), QJsonObject{{"name", "comfort"}}}}}
            << "Mode" << int(A::get) << none << "ack \"comfort\"" << "" << QJsonValue("comfort");
    }

    void answers()
    {
        QFETCH(QString, type);
        QFETCH(QJsonObject, attributes);
        QFETCH(QString, function);
        QFETCH(int, action);
        QFETCH(QJsonValue, value);
        QFETCH(QString, answer);
        QFETCH(QString, critical);
        QFETCH(QJsonValue, expected);
        Bench b(type, attributes);
        const int cls = functionClass(type, function);
        // Capturing starts after the twin is built, so the critical lines counted below come from
        // the request alone.
        BelvoTest::MessageCapture cap(false);
        // The request is answered before it returns, with stamps set ahead, so nothing has to be
        // waited for. The two times bracket the call: if it runs from 0 to 5 ms, the
        // acknowledgement must be stamped between 300 and 305 ms and the state between 1200 and
        // 1205 ms.
        const QDateTime from = QDateTime::currentDateTime();
        const QUuid key = GenericTest::request(b.manager, kDevice, cls, R::Action::Enum(action), value);
        const QDateTime to = QDateTime::currentDateTime();

        // Acknowledgements are gathered before states whatever order they were recorded in, so the
        // joined text shows what was sent. That the state is due later is shown by the stamps.
        QStringList sent;
        for (const R::AckItem* ack : b.manager.ackItems()) {
            sent << "ack";
            QCOMPARE(ack->keyValue(), key);
            QCOMPARE(ack->get_address()->cls(), cls);
            QCOMPARE(ack->get_address()->id(), kDevice);
            QVERIFY(ack->timestamp() >= from.addMSecs(300) && ack->timestamp() <= to.addMSecs(300));
        }
        for (const R::SynItem* item : b.manager.synItems()) {
            QCOMPARE(item->action(), R::Action::state);
            QCOMPARE(item->keyValue(), key);
            QCOMPARE(item->get_address()->cls(), cls);
            QCOMPARE(item->get_address()->id(), kDevice);
            QVERIFY(item->timestamp() >= from.addMSecs(1200) && item->timestamp() <= to.addMSecs(1200));
            // A QJsonDocument holds only an array or an object, so the value is wrapped in an
            // array, written compactly and stripped of its two brackets: [37.5] becomes 37.5 and
            // ["eco"] becomes "eco" with its quotes. An item without data is told apart first, as
            // its value could not be written this way.
            sent << (item->get_data() ? QString::fromUtf8(QJsonDocument(QJsonArray{item->getRawData().value("value")})
                                                              .toJson(QJsonDocument::Compact))
                                            .mid(1)
                                            .chopped(1)
                                      : QStringLiteral("nodata"));
        }
        QCOMPARE(sent.join(' '), answer);
        const QStringList criticals = cap.texts(QtCriticalMsg);
        if (critical.isEmpty()) {
            QCOMPARE(criticals, QStringList());
        } else {
            QCOMPARE(criticals.size(), 1);
            QVERIFY2(criticals.first().startsWith("invalid Action:") && criticals.first().contains(critical),
                     qPrintable(criticals.first()));
        }
        // The rows for the title and the surfaces end here.
        if (expected.isUndefined())
            return;
        QCOMPARE(held(b.twin.get(), function), expected);
        // A request to one of the kind's own functions must leave the shared title and surface
        // untouched.
        QCOMPARE(b.generic()->title(), QString());
        QCOMPARE(b.generic()->surfaces(), QGenericSurface());
    }

    // What a new session is told, at each call anew: one state item per listed metric under its
    // name (the template as a text, else a draw of 42, 3.14 or "String"), the regulator's level,
    // the selector's mode while it has modes; each at its function without the path, under a key
    // of its own, stamped now. Empty slots of the project's lists are passed over.
    void startItems_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QStringList>("items"); // "tag=JSON" per item; JSON "draw" for a drawn value

        // Each entry is a case of its own: a template, no template, an empty slot, a template that
        // looks like a number but stays a text, and an empty template, which still counts as one
        // and must not lead to a draw. Five slots therefore give four items.
        const QJsonArray metrics{QJsonObject{{"name", "state"}, {"template", "OK"}},
                                 QJsonObject{{"name", "power"}, {"trendable", true}},
                                 QJsonValue(),
                                 QJsonObject{{"name", "count"}, {"template", "123"}},
                                 QJsonObject{{"name", "blank"}, {"template", ""}}};
        QTest::newRow("indicator") << "Indicator" << QJsonObject{{"metrics", metrics}}
                                   << QStringList{"state=\"OK\"", "power=draw", "count=\"123\"", "blank=\"\""};
        QTest::newRow("indicator without metrics") << "Indicator" << QJsonObject{{"title", "x"}} << QStringList();
        QTest::newRow("indicator without attributes") << "Indicator" << QJsonObject() << QStringList();
        // The text before the equals sign is the address tag. The regulator and the selector send
        // none, so their items begin with the sign.
        QTest::newRow("regulator") << "Regulator" << QJsonObject{{"max", 100}} << QStringList{"=0"};
        QTest::newRow("regulator without attributes") << "Regulator" << QJsonObject() << QStringList{"=0"};
        QTest::newRow("selector") << "Selector"
                                  << QJsonObject{{"modes", QJsonArray{QJsonObject{{"name", "eco"}},
                                                                      QJsonObject{{"name", "boost"}}}}}
                                  << QStringList{"=\"eco\""};
        QTest::newRow("selector without modes") << "Selector" << QJsonObject{{"modes", QJsonArray()}}
                                                << QStringList();
        QTest::newRow("selector of a null mode") << "Selector" << QJsonObject{{"modes", QJsonArray{QJsonValue()}}}
                                                 << QStringList();
        // The listed form makes no difference: the editor tells a new session nothing.
        QTest::newRow("editor") << "Editor" << QJsonObject{{"forms", QJsonArray{QJsonObject{{"name", "note"}}}}}
                                << QStringList();
    }

    void startItems()
    {
        QFETCH(QString, type);
        QFETCH(QJsonObject, attributes);
        QFETCH(QStringList, items);
        Bench b(type, attributes);
        // "own" matches no name in functionClass(), so this is the kind's first own function,
        // which for the indicator is the metrics and not the alarms.
        const int cls = functionClass(type, "own");
        // With three equally likely values, one given value stays out of 60 draws with a chance of
        // (2/3)^60, about 2.7e-11, and any of the three with about 8e-11.
        QSet<QJsonValue> drawn;
        QSet<QUuid> keys;
        // Enough sessions that every draw shows: a draw missing from 60 has a chance under 1e-10.
        for (int session = 0; session < 60; ++session) {
            const QDateTime from = QDateTime::currentDateTime();
            const QVector<R::SynItem*> initial = b.twin->initialRozodu();
            QStringList got;
            for (const R::SynItem* item : initial) {
                QCOMPARE(item->action(), R::Action::state);
                QVERIFY(item->timestamp() >= from && item->timestamp() <= QDateTime::currentDateTime());
                QVERIFY(!item->keyValue().isNull());
                keys.insert(item->keyValue());
                const QJsonObject address = item->save().value("address").toObject();
                QCOMPARE(address.value("id").toInt(), kDevice);
                QCOMPARE(address.value("class").toInt(), cls);
                QVERIFY(!address.contains("path"));
                const QJsonValue value = item->getRawData().value("value");
                const QString text = QString::fromUtf8(
                    QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
                // The current item is appended to the list only below, so its size is the index of
                // the expected entry. value() gives an empty text past the end, so a surplus item
                // does not read out of range and shows up in the comparison after the loop.
                const bool draw = items.value(got.size()).endsWith("=draw");
                if (draw)
                    drawn.insert(value);
                // A drawn value cannot be known beforehand, so the word "draw" stands in for it
                // here and the value itself is judged after the loop.
                got << address.value("tag").toString() + '=' + (draw ? QStringLiteral("draw") : text);
            }
            qDeleteAll(initial);
            QCOMPARE(got, items);
        }
        // The set drops duplicates, so a key used twice, within a session or across sessions,
        // makes it too small. Four indicator items over 60 sessions need 240 different keys; rows
        // without items need 0.
        QCOMPARE(keys.size(), 60 * items.size());
        // Equality demands that each of the three values was drawn and that nothing else was, with
        // 42 and 3.14 as numbers and not as texts.
        if (items.join(' ').contains("draw"))
            QCOMPARE(drawn, (QSet<QJsonValue>{QJsonValue(42), QJsonValue(3.14), QJsonValue("String")}));
    }

    // A new session is told the levels and modes the twins hold then.
    void startItemsFollowSets()
    {
        // Two benches, because both devices have the same id. Each registers with its own manager,
        // so neither request can reach the other twin.
        Bench regulator("Regulator");
        Bench selector("Selector", QJsonObject{{"modes", QJsonArray{QJsonObject{{"name", "eco"}}}}});
        // The sets come before the start items are asked for, and neither value is the one its
        // twin starts with, so a start item built from the initial value would fail.
        GenericTest::request(regulator.manager, kDevice, C::Regulator_Level, R::Action::set, 37.5);
        GenericTest::request(selector.manager, kDevice, C::Selector_Mode, R::Action::set, "boost");
        for (Bench* b : {&regulator, &selector}) {
            const QVector<R::SynItem*> initial = b->twin->initialRozodu();
            QCOMPARE(initial.size(), 1);
            QCOMPARE(initial.first()->getRawData().value("value"),
                     b == &regulator ? QJsonValue(37.5) : QJsonValue("boost"));
            qDeleteAll(initial);
        }
    }

    // The editor answers a form's write at the form: acknowledgement and state carry the tag.
    void editorAnswersUnderTheTag()
    {
        // Only "note" is listed in the project. The write to "comfort" below is answered all the
        // same, so the twin does not check a tag against its forms.
        Bench b("Editor", QJsonObject{{"forms", QJsonArray{QJsonObject{{"name", "note"}}}}});
        const QJsonValue note(QJsonObject{{"text", "hi"}});
        const QUuid key = GenericTest::request(b.manager, kDevice, C::Editor_Forms, R::Action::set, note, "note");
        // Another form's write replaces the one value the twin holds.
        GenericTest::request(b.manager, kDevice, C::Editor_Forms, R::Action::set, 2, "comfort");
        QCOMPARE(b.manager.ackItems().size(), 2);
        QCOMPARE(b.manager.synItems().size(), 2);
        QCOMPARE(b.manager.ackItems().first()->keyValue(), key);
        QCOMPARE(b.manager.ackItems().first()->get_address()->tag(), QStringLiteral("note"));
        const QJsonObject first = b.manager.synItems().first()->save();
        QCOMPARE(first.value("address").toObject().value("tag").toString(), QStringLiteral("note"));
        QCOMPARE(first.value("data").toObject().value("value"), note);
        QCOMPARE(b.manager.synItems().last()->get_address()->tag(), QStringLiteral("comfort"));
        // One value is left for all forms: the 2 written to "comfort" has replaced the object
        // written to "note".
        QCOMPARE(dynamic_cast<R::JILbkGenericEditor*>(b.twin.get())->forms(), QJsonValue(2));
    }

    // The generics subsystem's twin: its class id, referenced from birth under the session's lock,
    // references that only count, nothing registered and nothing told to a new session.
    void genericsSubsystem()
    {
        // Declared before the twin so that it outlives it, as do the record and the members that
        // the twin is built from.
        RecordingNavoManager manager;
        Zir::Duvovodaz record;
        record.fill(QJsonObject{{"id", 110}, {"type", "Generics"}, {"locationID", 3}, {"engineries", QJsonArray()}});
        QVector<QSharedPointer<E::EngineryShell>> members;
        std::unique_ptr<E::GenericsCouple> twin;
        const auto build = [&] { twin = std::make_unique<E::GenericsCouple>(&record, members, &manager); };
        // The build must not finish while another holder has the session's mutex, which shows that
        // the constructor takes that lock. The twin is used right afterwards, so the helper has to
        // see the build through once the lock is free.
        QVERIFY(!LightTest::finishesWhileLocked(manager.mutex(), build));
        QCOMPARE(int(twin->self()), 1120000);
        // The count is 1 from construction. addRef() and release() return the new count, and it
        // goes no lower than 1 here.
        QCOMPARE(twin->refCount(), 1);
        QCOMPARE(twin->addRef(), 2);
        QCOMPARE(twin->release(), 1);
        QVERIFY(twin->initialRozodu().isEmpty());
        QVERIFY(twin->initialVariables().isEmpty());
        // Readers are looked up by id and class id together. Both ids that could stand for the
        // subsystem are tried, its location 3 and its own record 110.
        QVERIFY(!manager.variableManager().classIdReader({3, 1120000}));
        QVERIFY(!manager.variableManager().classIdReader({110, 1120000}));
    }

    // The portal's default link carries the demo cloud code of the settings file.
    void portalLinkFromTheSetting()
    {
        // The options are destroyed before the file is touched and built again afterwards, so that
        // the new object reads the changed setting.
        m_options.reset();
        {
            // The inner scope ends the QSettings object, which writes its pending values to the
            // file when it is destroyed. Without it the options built next could miss the cloud
            // code.
            QSettings file(System::CoreOptions::settingsPath(), QSettings::IniFormat);
            file.setValue(QStringLiteral("Demo/CloudCode"), QStringLiteral("123456789012"));
        }
        m_options = std::make_unique<System::CoreOptions>();
        // A newly built options object does not carry over the choice made in initTestCase(), so
        // demo mode is set again, here and at the end.
        m_options->setProjectSrc(ProjectSrc::Demo);
        {
            Bench b("Portal");
            // QUrl puts the host in lower case when it parses, so the capital P here makes no
            // difference. The rows of answers_data() compare texts and need the lower-case form.
            QCOMPARE(qobject_cast<E::PortalCouple*>(b.twin.get())->url(),
                     QUrl("belvo://loadProject?cloudCode=123456789012"));
        }
        // Puts back what the other tests expect: the old options go, the file with the changed
        // code is removed, and fresh options start from the defaults.
        m_options.reset();
        QFile::remove(System::CoreOptions::settingsPath());
        m_options = std::make_unique<System::CoreOptions>();
        m_options->setProjectSrc(ProjectSrc::Demo);
    }

    // Twins built on a loader thread and moved, as the gateway builds its registry, answer on
    // this thread; one destroyed while registered leaves no reader behind.
    void builtOnALoaderThreadAndDestroyed()
    {
        RecordingNavoManager manager;
        auto rec = LightTest::record("Button", kDevice);
        std::unique_ptr<E::EngineryCouple> twin =
            LightTest::onLoaderThread([&] { return GenericTest::buildTwin(*rec, &manager); });
        // A QObject handles its events on the thread it belongs to. If the twin or one of its
        // units had stayed with the loader thread, it would be bound to a thread that no longer
        // serves it.
        QCOMPARE(twin->thread(), QThread::currentThread());
        for (const R::LbkFUnitBase* unit : GenericTest::genericTwin(twin.get())->functions())
            QCOMPARE(unit->thread(), QThread::currentThread());
        GenericTest::request(manager, kDevice, C::Button_On, R::Action::set, true);
        QCOMPARE(manager.synItems().size(), 1);
        // The extra reference is never released, so the twin is destroyed while still registered.
        // Its destruction alone has to take the readers back.
        twin->addRef();
        twin.reset();
        for (int cls : GenericTest::kind("Button").functions()) {
            QVERIFY(!manager.variableManager().classIdReader({kDevice, cls}));
            // Sent to each function of the twin that is gone. A reader left behind would be called
            // on a destroyed object, or would add to the items counted below.
            GenericTest::request(manager, kDevice, cls, R::Action::get);
        }
        // Still the one state item from the set before the twin was destroyed.
        QCOMPARE(manager.synItems().size(), 1);
    }
};

// Supplies the program's main function for this class. The class has Q_OBJECT in a source file, so
// the moc output is included after it, where the full definition is known.
BELVO_TEST_MAIN(TestGenericTwins)
#include "tst_generictwins.moc"
