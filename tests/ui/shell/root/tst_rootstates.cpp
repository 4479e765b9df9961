/*
 * Checks what the root UI does with a project: which location and arrangement are current, how its
 * 16 duvovodaz states affect each other, and which signals and messages go with each change. The
 * projects are built on one small tree of records, with location 1 at the top and 2 and 4 below
 * it. init() makes two new projects for each test or data row and leaves none selected; cleanup()
 * takes the project away from the host before deleting it. The host, the root UI and its states
 * are shared by all tests, which count on setProject(nullptr) to bring the states back to their
 * starting values.
 */
#include "entities/registry/RegistryProject.h"
#include "ui/shell/support/ShellHost.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSignalSpy>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace Zir = Vesk::Orvel::Zir;
using BelvoShellTest::ShellHost;
using E::DuvovodazState;
using Vesk::Orvel::Logic::Entities::Project;

namespace {

// A transition that leaves the level makes its target a child; records() uses two of them to put 2
// and 4 below 1.
QJsonObject down(int id)
{
    return QJsonObject{{"locationID", id}, {"sameLevel", false}};
}

// The number of arrangements becomes that many titled views: 3 gives "view 0", "view 1" and "view
// 2", and 0 gives an empty list.
QJsonObject location(int id, const char* name, int arrangements, const QJsonArray& models = {})
{
    QJsonArray views;
    for (int i = 0; i < arrangements; ++i)
        views.append(QJsonObject{{"title", QStringLiteral("view %1").arg(i)}});
    return QJsonObject{{"id", id}, {"name", name}, {"arrangements", views}, {"models", models}};
}

// 1 is the project root, without arrangements; its children 2 and 4 have 3 and 1.
QSharedDataPointer<Zir::Root> records()
{
    // The 10 is the id of a model inside location 1, not of a further location.
    return RegistryTest::ProjectJson()
        .location(location(1, "Site", 0, {QJsonObject{{"id", 10}, {"transitions", QJsonArray{down(2), down(4)}}}}))
        .location(location(2, "North", 3))
        .location(location(4, "South", 1))
        .root();
}

// Everything about one state, for comparing all 16 at once.
QString stateText(const DuvovodazState* s)
{
    // The order is type, state, visible, layer. "4:0:0:3" is type 4, collapsed, hidden, on layer
    // 3; the state is 0 for collapsed, 1 for expanded and 2 for exclusive.
    return QStringLiteral("%1:%2:%3:%4").arg(int(s->duvovodaz())).arg(int(s->state())).arg(int(s->visible())).arg(s->layer());
}

// The text of an untouched state: expanded, visible and on layer 3.
QString resetText(int type)
{
    return QStringLiteral("%1:1:1:3").arg(type);
}

} // namespace

// The root UI's project, locations, arrangements, duvovodaz states and messages, inside the
// real application object with the stand-in host.
class tst_RootStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around every test function, and for one with data around
    // every row.
    void init();
    void cleanup();
    void locations_data();
    void locations();
    void newStates();
    void setProjectResets();
    void exclusive();
    void stateMessages_data();
    void stateMessages();
    void equalStateIsQuiet();
    void settersAreQuiet_data();
    void settersAreQuiet();
    void qmlReadsStates();
    void devModeMessages_data();
    void devModeMessages();
    void orientation();

private:
    void step(const QString& action);

    ShellHost* m_host = ShellHost::instance();
    E::RootUIControl* m_root = nullptr;
    // Shared by both projects and the linker, and never replaced after initTestCase().
    QSharedDataPointer<Zir::Root> m_records;
    QSharedPointer<Zir::Linker> m_linker;
    // Owned here; the host is given only a bare pointer, so it has to drop that before these are
    // reset.
    std::unique_ptr<Project> m_first;
    std::unique_ptr<Project> m_second;
};

void tst_RootStates::initTestCase()
{
    QVERIFY(m_host);
    m_root = m_host->rootUI();
    QVERIFY(m_root);
    m_records = records();
    m_linker = QSharedPointer<Zir::Linker>::create(m_records);
}

void tst_RootStates::init()
{
    m_first = std::make_unique<Project>(nullptr, true, m_records);
    m_second = std::make_unique<Project>(nullptr, true, m_records);
    // This user sees location 2 and nothing above or beside it, so 4 is hidden in this project.
    // The first project gets its range in the tests that need one.
    m_second->updateUserLocations(2, m_records, m_linker);
    // Also resets the states, which belong to the root UI and would otherwise carry changes over
    // from the test before.
    m_host->setProject(nullptr);
}

void tst_RootStates::cleanup()
{
    // Must come before the resets, or the root UI would be left with a pointer to a deleted
    // project.
    m_host->setProject(nullptr);
    m_second.reset();
    m_first.reset();
}

void tst_RootStates::step(const QString& action)
{
    // Takes everything after the first colon: "go:99" gives "99", "project:-1" gives "-1" and
    // "next" an empty text.
    const QString arg = action.section(QLatin1Char(':'), 1);
    // Checked before the general prefix, which would match as well and turn "null" into location
    // 0.
    if (action == QLatin1String("project:null"))
        m_host->setProject(nullptr);
    else if (action.startsWith(QLatin1String("project:")))
        m_host->setProject(m_first.get(), arg.toInt());
    else if (action.startsWith(QLatin1String("other:")))
        m_host->setProject(m_second.get(), arg.toInt());
    else if (action.startsWith(QLatin1String("go:")))
        m_root->setCurrentLocId(arg.toInt());
    else if (action == QLatin1String("next"))
        m_root->nextArrangement();
    else if (action == QLatin1String("back"))
        m_root->navigationBack();
    else if (action.startsWith(QLatin1String("user:")))
        m_first->updateUserLocations(arg.toInt(), m_records, m_linker);
    else
        QFAIL(qPrintable("unknown step " + action));
}

void tst_RootStates::locations_data()
{
    QTest::addColumn<int>("userRoot");        // the top location the first project's user sees
    QTest::addColumn<QStringList>("steps");   // recorded after "|"
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<int>("locId");
    QTest::addColumn<int>("arr");
    QTest::addColumn<int>("current");         // id of currentLocation(), -1 for null

    // Each change of project opens with these two signals, in this order, before the location is
    // announced.
    const QStringList reset = {"subgStates", "project"};
    // The user who sees everything has the home location 4.
    QTest::newRow("starts at home") << 1 << QStringList{"|", "project:-1"} << reset + QStringList{"loc:4"} << 4 << 0 << 4;
    QTest::newRow("starts where told") << 1 << QStringList{"|", "project:2"} << reset + QStringList{"loc:2"} << 2 << 0 << 2;
    // The id stays at 4 as told, but currentLocation() is null because this user may not see it.
    QTest::newRow("told a hidden one") << 2 << QStringList{"|", "project:4"} << reset + QStringList{"loc:4"} << 4 << 0 << -1;
    QTest::newRow("no project") << 1 << QStringList{"project:2", "|", "project:null"} << reset + QStringList{"loc:-1"}
                                << -1 << 0 << -1;
    QTest::newRow("nothing moves without a project")
        << 1 << QStringList{"|", "go:2", "next", "back"} << QStringList{} << -1 << 0 << -1;
    QTest::newRow("current id") << 1 << QStringList{"project:-1", "|", "go:4"} << QStringList{} << 4 << 0 << 4;
    // No home is set for this user, so -1 starts at the top location 2, and the request for 4
    // changes nothing.
    QTest::newRow("id outside the user's") << 2 << QStringList{"project:-1", "|", "go:4"} << QStringList{} << 2 << 0 << 2;
    QTest::newRow("unknown id") << 1 << QStringList{"project:-1", "|", "go:99"} << QStringList{} << 4 << 0 << 4;
    // A move announces the location first and then the arrangement, even where that was 0 already.
    // A change of project gives no arrangement signal.
    QTest::newRow("valid id") << 1 << QStringList{"project:-1", "|", "go:2"} << QStringList{"loc:2", "arr:0"} << 2 << 0 << 2;
    QTest::newRow("move resets the arrangement")
        << 1 << QStringList{"project:2", "next", "|", "go:1"} << QStringList{"loc:1", "arr:0"} << 1 << 0 << 1;
    // Location 2 has 3 arrangements, so the index runs 0, 1, 2 and back to 0.
    QTest::newRow("three arrangements cycle") << 1 << QStringList{"project:2", "|", "next", "next", "next"}
                                              << QStringList{"arr:1", "arr:2", "arr:0"} << 2 << 0 << 2;
    // With a single arrangement the next one is the same one, so no signal is due.
    QTest::newRow("one arrangement") << 1 << QStringList{"project:4", "|", "next"} << QStringList{} << 4 << 0 << 4;
    QTest::newRow("no arrangement") << 1 << QStringList{"project:1", "|", "next"} << QStringList{} << 1 << 0 << 1;
    QTest::newRow("back at the root") << 1 << QStringList{"project:1", "|", "back"} << QStringList{} << 1 << 0 << 1;
    QTest::newRow("back to the parent") << 1 << QStringList{"project:2", "next", "|", "back"}
                                        << QStringList{"loc:1", "arr:0"} << 1 << 0 << 1;
    // The parent of 2 is 1, which lies outside this user's range, so going back stays put.
    QTest::newRow("back towards a hidden root") << 2 << QStringList{"project:-1", "|", "back"} << QStringList{} << 2 << 0 << 2;
    // The range can shrink while the project is shown. Location 4 is then no longer visible, and
    // the root UI moves to the user's new top location by itself.
    QTest::newRow("user leaves the location") << 1 << QStringList{"project:4", "|", "user:2"}
                                              << QStringList{"loc:2", "arr:0"} << 2 << 0 << 2;
    QTest::newRow("user keeps the location") << 1 << QStringList{"project:2", "|", "user:2"} << QStringList{} << 2 << 0 << 2;
    // The second project's user sees only 2, so a reaction to the first one's user would move it.
    QTest::newRow("previous project's user") << 1 << QStringList{"project:4", "other:4", "|", "user:2"} << QStringList{}
                                             << 4 << 0 << -1;
}

void tst_RootStates::locations()
{
    QFETCH(int, userRoot);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, emitted);
    QFETCH(int, locId);
    QFETCH(int, arr);
    QFETCH(int, current);

    // Has to precede the steps, as the project picks its starting location from this range.
    m_first->updateUserLocations(userRoot, m_records, m_linker);
    // Location 4 lies outside the range of a user whose top is 2, so the home is set only for the
    // full range.
    if (userRoot == 1)
        m_first->setHomeLocationId(4);

    QStringList seen;
    bool recording = false;
    // Set-up steps before the "|" run with the same connections but leave no trace in the list.
    const auto record = [&](const QString& what) {
        if (recording)
            seen << what;
    };
    // The lambdas refer to local variables while the root UI outlives this function. The
    // connections end with this object, which is destroyed before those variables because it is
    // declared after them.
    QObject guard;
    connect(m_root, &E::RootUIControl::subgStatesChanged, &guard, [&] { record("subgStates"); });
    connect(m_root, &E::RootUIControl::projectChanged, &guard, [&] { record("project"); });
    connect(m_root, &E::RootUIControl::currentLocIdChanged, &guard,
            [&] { record(QStringLiteral("loc:%1").arg(m_root->currentLocId())); });
    connect(m_root, &E::RootUIControl::currentArrChanged, &guard,
            [&] { record(QStringLiteral("arr:%1").arg(m_root->currentArr())); });

    for (const QString& action : steps) {
        if (action == QLatin1String("|"))
            recording = true;
        else
            step(action);
    }
    QCOMPARE(seen, emitted);
    QCOMPARE(m_root->currentLocId(), locId);
    QCOMPARE(m_root->currentArr(), arr);
    Vesk::Orvel::Logic::Entities::ILocation* shown = E::currentLocation();
    // The id and the object are checked separately, because a hidden location keeps its id but
    // yields null here.
    QCOMPARE(shown ? shown->id() : -1, current);
}

void tst_RootStates::newStates()
{
    const E::SubgStatesVec& states = m_root->subgStates();
    QCOMPARE(int(states.size()), 16);
    for (int type = 0; type < 16; ++type) {
        // A state's position in the vector equals its type, which the lookups by DuvovodazType
        // elsewhere depend on.
        QCOMPARE(stateText(states[type]), resetText(type));
        QCOMPARE(states[type]->parent(), m_root);
    }
    // Before its owner gives it a type.
    DuvovodazState alone;
    // 16 is one past the last valid type, so a state without an owner cannot be taken for a real
    // one.
    QCOMPARE(stateText(&alone), QStringLiteral("16:1:1:3"));
}

void tst_RootStates::setProjectResets()
{
    const E::SubgStatesVec& states = m_root->subgStates();
    // Four things are put out of place, each through a different call, so that a reset that skips
    // one of them shows up.
    states[Zir::DuvovodazType::Gas]->set(DuvovodazState::COLLAPSED, false);
    states[Zir::DuvovodazType::Air]->setLayer(7);
    states[Zir::DuvovodazType::Water]->setState(DuvovodazState::MONOPOLY);
    Vesk::Orvel::GetSessionSettings()->setMeetingRoomSelected(5);
    // Created after the changes above, so it counts only what setProject() sends.
    QSignalSpy reset(m_root, &E::RootUIControl::subgStatesChanged);

    m_first->updateUserLocations(1, m_records, m_linker);
    m_host->setProject(m_first.get());
    // One signal for the whole set, not one for each state.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(reset.at(0).at(0).value<E::SubgStatesVec>(), states);
    for (int type = 0; type < 16; ++type)
        QCOMPARE(stateText(states[type]), resetText(type));
    QCOMPARE(Vesk::Orvel::GetSessionSettings()->meetingRoomSelected(), -1);
    QCOMPARE(m_root->project(), m_first.get());
    // QML sees the project through this context property, which has to follow the one in C++.
    QCOMPARE(qvariant_cast<QObject*>(m_host->rootContext()->contextProperty("currentProject")), m_first.get());
}

void tst_RootStates::exclusive()
{
    const E::SubgStatesVec& states = m_root->subgStates();
    DuvovodazState* lighting = states[Zir::DuvovodazType::Lighting];
    DuvovodazState* climate = states[Zir::DuvovodazType::Climate];
    // Gas starts collapsed to show that hiding a state for an exclusive one leaves its own setting
    // alone.
    states[Zir::DuvovodazType::Gas]->setState(DuvovodazState::COLLAPSED);
    QSignalSpy messages(m_root, &E::RootUIControl::showMessage);

    climate->changeState(DuvovodazState::MONOPOLY);
    // Taking over from Climate must end that one's exclusive state, or two would claim it at once.
    // It falls back to expanded and is hidden like the rest.
    lighting->changeState(DuvovodazState::MONOPOLY);
    for (int type = 0; type < 16; ++type) {
        const DuvovodazState* s = states[type];
        QCOMPARE(s->visible(), s == lighting);
        const auto expected = s == lighting ? DuvovodazState::MONOPOLY
            : type == Zir::DuvovodazType::Gas ? DuvovodazState::COLLAPSED
                                              : DuvovodazState::EXPANDED;
        QCOMPARE(s->state(), expected);
    }
    // Climate's forced return to expanded shows no message, so only the two calls count.
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.at(1).at(0).toString(), QStringLiteral("Lighting only"));
    QCOMPARE(messages.at(1).at(1).value<QColor>(), QColor(Qt::white));

    // Leaving the exclusive state makes all the others visible again, with one message for this
    // state alone.
    lighting->changeState(DuvovodazState::EXPANDED);
    for (const DuvovodazState* s : states)
        QVERIFY(s->visible());
    QCOMPARE(messages.count(), 3);
    QCOMPARE(messages.at(2).at(0).toString(), QStringLiteral("Lighting"));
}

void tst_RootStates::stateMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("exclusiveText");   // the English pack's text

    // The position in this list is used as the type number, so the order has to follow
    // DuvovodazType: Lighting is 0, Climate 4 and Gas 15.
    const QList<QPair<QString, QString>> rows = {
        {"Lighting", "Lighting only"},   {"Access", "Access only"},       {"Multiroom", "Multiroom only"},
        {"Water", "Water only"},         {"Climate", "Climate only"},     {"Handling", "Video surveillance only"},
        {"Alarm", "Alarms only"},        {"Mechanics", "Mechanics only"}, {"Coworking", "Coworking only"},
        {"Air", "Air only"},             {"Shading", "Shading only"},     {"Generics", "Generics only"},
        {"Heating", "Heating only"},     {"Cooling", "Cooling only"},     {"Electricity", "Electricity only"},
        {"Gas", "Gas only"}};
    for (int type = 0; type < rows.size(); ++type)
        QTest::newRow(qPrintable(rows[type].first)) << type << rows[type].first << rows[type].second;
}

void tst_RootStates::stateMessages()
{
    QFETCH(int, type);
    QFETCH(QString, word);
    QFETCH(QString, exclusiveText);

    DuvovodazState* state = m_root->subgStates()[type];
    QSignalSpy messages(m_root, &E::RootUIControl::showMessage);
    // Builds the key from the type's word and the state's: "Lighting" with "Collapsed" gives
    // "barLightingEventCollapsed". The word need not match the displayed text, as Handling shows.
    const auto text = [this, &word](const char* stateWord) {
        return m_host->messages()->langString(QByteArray("bar" + word.toLatin1() + "Event" + stateWord).constData());
    };

    // Starts with the exclusive state because the states begin expanded, and setting an equal
    // state shows nothing.
    state->changeState(DuvovodazState::MONOPOLY);
    state->changeState(DuvovodazState::COLLAPSED);
    state->changeState(DuvovodazState::EXPANDED);
    QCOMPARE(messages.count(), 3);
    QCOMPARE(messages.at(0).at(0).toString(), exclusiveText);
    QCOMPARE(messages.at(1).at(0).toString(), text("Collapsed"));
    QCOMPARE(messages.at(2).at(0).toString(), text("Expanded"));
    // Without this, a missing text on both sides would compare equal and pass.
    QVERIFY(!text("Collapsed").isEmpty() && !text("Expanded").isEmpty());
    for (const QList<QVariant>& message : messages)
        QCOMPARE(message.at(1).value<QColor>(), QColor(Qt::white));
}

void tst_RootStates::equalStateIsQuiet()
{
    DuvovodazState* state = m_root->subgStates()[Zir::DuvovodazType::Shading];
    QSignalSpy messages(m_root, &E::RootUIControl::showMessage);
    QSignalSpy changed(state, &DuvovodazState::changed);
    QSignalSpy stateChanged(state, &DuvovodazState::stateChanged);
    // Expanded is already the current state after init(), so the call must end before any signal
    // is sent.
    state->changeState(DuvovodazState::EXPANDED);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(stateChanged.count(), 0);
}

void tst_RootStates::settersAreQuiet_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("after");       // the climate state afterwards
    QTest::addColumn<int>("stateSignals");
    QTest::addColumn<int>("layerSignals");

    // State and visibility change together here, yet only one signal is sent.
    QTest::newRow("set") << "set" << "4:0:0:3" << 1 << 0;
    QTest::newRow("set unchanged") << "set same" << "4:1:1:3" << 0 << 0;
    // Unlike changeState(), this sets the exclusive value without hiding the other states; the
    // loop at the end of settersAreQuiet() checks that.
    QTest::newRow("setState exclusive") << "setState" << "4:2:1:3" << 1 << 0;
    QTest::newRow("setVisible") << "setVisible" << "4:1:0:3" << 1 << 0;
    // The layer has a signal of its own, and stateChanged stays silent.
    QTest::newRow("setLayer") << "setLayer" << "4:1:1:5" << 0 << 1;
}

void tst_RootStates::settersAreQuiet()
{
    QFETCH(QString, call);
    QFETCH(QString, after);
    QFETCH(int, stateSignals);
    QFETCH(int, layerSignals);

    const E::SubgStatesVec& states = m_root->subgStates();
    DuvovodazState* climate = states[Zir::DuvovodazType::Climate];
    QSignalSpy messages(m_root, &E::RootUIControl::showMessage);
    QSignalSpy changed(climate, &DuvovodazState::changed);
    QSignalSpy stateChanged(climate, &DuvovodazState::stateChanged);
    QSignalSpy layerChanged(climate, &DuvovodazState::layerChanged);

    if (call == QLatin1String("set"))
        climate->set(DuvovodazState::COLLAPSED, false);
    else if (call == QLatin1String("set same"))
        climate->set(DuvovodazState::EXPANDED, true);
    else if (call == QLatin1String("setState"))
        climate->setState(DuvovodazState::MONOPOLY);
    else if (call == QLatin1String("setVisible"))
        climate->setVisible(false);
    else
        climate->setLayer(5);

    QCOMPARE(stateText(climate), after);
    QCOMPARE(stateChanged.count(), stateSignals);
    QCOMPARE(layerChanged.count(), layerSignals);
    // However the value was set, none of these setters sends changed or shows a message.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(messages.count(), 0);
    for (int type = 0; type < 16; ++type) {
        if (states[type] != climate)
            QCOMPARE(stateText(states[type]), resetText(type));
    }
}

void tst_RootStates::qmlReadsStates()
{
    QQmlComponent component(m_host);
    // The types text walks the vector with for-in, so any extra key that QML saw beside the 16
    // positions would appear in it. The climate property is a binding and has to follow later
    // changes.
    component.setData(R"(import QtQml 2.15
import Orvel 1.0
QtObject {
    property int climate: rootUI.subgStates[DuvovodazType.Climate].state
    property int count: rootUI.subgStates.length
    property string types: {
        var all = [];
        for (var i in rootUI.subgStates)
            all.push(rootUI.subgStates[i].duvovodaz);
        return all.join(",");
    }
    function makeExclusive(type) { rootUI.subgStates[type].changeState(DuvovodazState.MONOPOLY) }
})",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    // A QML error leaves the object null, and its text then appears in the report.
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("count").toInt(), 16);
    QCOMPARE(object->property("types").toString(), QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"));
    QCOMPARE(object->property("climate").toInt(), int(DuvovodazState::EXPANDED));

    m_root->subgStates()[Zir::DuvovodazType::Climate]->changeState(DuvovodazState::COLLAPSED);
    // Holds without running the event loop: the state's signal updates the binding at once.
    QCOMPARE(object->property("climate").toInt(), int(DuvovodazState::COLLAPSED));
    // Functions written in QML take their arguments as QVariant, so the type is wrapped before the
    // call.
    QMetaObject::invokeMethod(object.get(), "makeExclusive", Q_ARG(QVariant, int(Zir::DuvovodazType::Air)));
    QCOMPARE(m_root->subgStates()[Zir::DuvovodazType::Air]->state(), DuvovodazState::MONOPOLY);
    // The exclusive state takes effect on the others in the same way when it is set from QML.
    QVERIFY(!m_root->subgStates()[Zir::DuvovodazType::Climate]->visible());
}

void tst_RootStates::devModeMessages_data()
{
    QTest::addColumn<QList<bool>>("switches");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("on") << QList<bool>{true} << QStringList{"Configuration Mode"};
    QTest::newRow("on, off") << QList<bool>{true, false} << QStringList{"Configuration Mode", "User Mode"};
    QTest::newRow("unchanged") << QList<bool>{false} << QStringList{};
}

void tst_RootStates::devModeMessages()
{
    QFETCH(QList<bool>, switches);
    QFETCH(QStringList, texts);

    Vesk::Orvel::System::CoreOptions* options = Vesk::Orvel::GetCoreOptions();
    // Comes before the spy, so a message caused by this first switch is not counted.
    options->setDevMode(false);
    QSignalSpy messages(m_root, &E::RootUIControl::showMessage);
    for (bool on : switches)
        options->setDevMode(on);
    // The options are shared with other tests, so the mode is put back. In the row that ends
    // switched on, this adds one more message; otherwise nothing changes.
    options->setDevMode(false);
    QStringList seen;
    for (const QList<QVariant>& message : messages) {
        seen << message.at(0).toString();
        QCOMPARE(message.at(1).value<QColor>(), QColor(Qt::white));
    }
    // Switching back off at the end shows its own message when the mode was on.
    if (!switches.isEmpty() && switches.last())
        texts << QStringLiteral("User Mode");
    QCOMPARE(seen, texts);
}

void tst_RootStates::orientation()
{
    m_first->updateUserLocations(1, m_records, m_linker);
    m_host->setProject(m_first.get(), 2);
    // Moves to arrangement 1, so that an unwanted reset to 0 would be noticed.
    m_root->nextArrangement();
    // The spies start after the set-up and therefore see only what the two orientation calls
    // cause.
    QSignalSpy loc(m_root, &E::RootUIControl::currentLocIdChanged);
    QSignalSpy arr(m_root, &E::RootUIControl::currentArrChanged);
    QSignalSpy states(m_root, &E::RootUIControl::subgStatesChanged);

    QCOMPARE(m_root->setScreenOrientation(Qt::PortraitOrientation), QStringLiteral("OOPS"));
    Vesk::Orvel::GetCoreOptions()->setOrientation(QStringLiteral("Portrait"));
    QCOMPARE(m_root->currentLocId(), 2);
    QCOMPARE(m_root->currentArr(), 1);
    // Counts cannot be negative, so a sum of 0 means that none of the three signals was sent.
    QCOMPARE(loc.count() + arr.count() + states.count(), 0);
}

BELVO_SHELL_TEST_MAIN(tst_RootStates)

#include "tst_rootstates.moc"
