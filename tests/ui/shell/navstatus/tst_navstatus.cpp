// The navigation and status bars of the main window in one run of the real application object
// with the program's engine host, under a real window: first the built-in demo the program starts
// on (a breadcrumb click moves, the side bars follow, a swipe makes lighting exclusive), then a
// fixture project loaded from mosquitto through the real UI session and gateway, the breadcrumb and
// its drop-downs, the navigation buttons, the status bar's buttons, web pages and status icons, the
// labels filter.
#include "entities/session/SessionDoubles.h"
#include "support/Broker.h"
#include "support/MessageCapture.h"
#include "support/Shots.h"
#include "support/TestHome.h"
#include "ui/shell/support/CameraMove.h"
#include "ui/shell/support/FadeWatch.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/RunLookup.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/base/StatusControl.h"
#include "entities/core/base/StatusControlMakers.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QStyleHints>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using Vesk::Orvel::System::CoreOptions;
using namespace BelvoShellTest::Run;

namespace {

const QString kUser = QStringLiteral("site");
const QString kPass = QStringLiteral("nav-pw-5120");
const int kProject = 12;
const int kWebPort = 8181;
// A token the URL must carry intact: "&", "+" and "=" would break an unencoded query.
const QString kToken = QStringLiteral("tk&a+b=c/9");
const QString kHelpBar = QStringLiteral("qrc:/Classic/Common/Bars/ModalBars/Centered/HelpModalBar.qml");
const QString kWebBar = QStringLiteral("qrc:/Classic/Common/Bars/ModalBars/Centered/WebUIModalBar.qml");
const QString kHistoryBar = QStringLiteral("qrc:/Classic/Common/History/HistoryTopBar.qml");
const QString kAlarmsMapBar = QStringLiteral("qrc:/Classic/Common/AlarmsMap/AlarmsMapTopBar.qml");

// Location ids of the fixture.
enum { Site = 1, B = 2, AUmlaut = 3, A = 4, Yard = 5, Hall = 6, Desk = 7, Attic = 8 };

E::RootUIControl* root()
{
    return host()->rootUI();
}

L::LNavoUISession* session()
{
    return host()->logic();
}

// A new location flies the camera there and attaches the location when it arrives; until then
// the navigation bar takes no clicks and the side bars make way.
bool arrived()
{
    return BelvoShellTest::waitCameraStill(item(QStringLiteral("Dadod")));
}

bool goTo(int locId)
{
    root()->setCurrentLocId(locId);
    return arrived();
}

CoreOptions* options()
{
    return Vesk::Orvel::GetCoreOptions();
}

QList<QQuickItem*> byY(QList<QQuickItem*> items)
{
    std::sort(items.begin(), items.end(), [](QQuickItem* a, QQuickItem* b) {
        return BelvoShellTest::sceneRect(a).top() < BelvoShellTest::sceneRect(b).top();
    });
    return items;
}

QList<QQuickItem*> byX(QList<QQuickItem*> items)
{
    std::sort(items.begin(), items.end(), [](QQuickItem* a, QQuickItem* b) {
        return BelvoShellTest::sceneRect(a).left() < BelvoShellTest::sceneRect(b).left();
    });
    return items;
}

// Holds the button down until what the long press does has happened. A press just after a click
// would make a double click, so it waits out the double-click interval first.
void longPress(QQuickItem* target, const std::function<bool()>& done)
{
    QVERIFY2(target && target->isVisible(), "nothing to press");
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    const QPoint at = BelvoShellTest::sceneRect(target).center().toPoint();
    QTest::mousePress(mainWindow(), Qt::LeftButton, {}, at);
    QTRY_VERIFY_WITH_TIMEOUT(done(), 5000);
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, at);
}

void closeEveryBar()
{
    QMetaObject::invokeMethod(container(), "closeAllBars");
}

bool noBarShown()
{
    return !shownBar();
}

// The ids along the breadcrumb, left to right, and the visible top nodes of a drop-down.
QStringList crumbCaptions()
{
    QStringList captions;
    for (QQuickItem* element : byX(shownNamed(item("breadcrumb"), "locTreeButton"))) {
        QQuickItem* tree = child(element, "locationsTree");
        const QList<QQuickItem*> nodes = shownNamed(tree, "locationNode");
        captions << (nodes.isEmpty() ? QString() : nodes.first()->property("caption").toString());
    }
    return captions;
}

QQuickItem* crumbFor(int locId)
{
    for (QQuickItem* element : shownNamed(item("breadcrumb"), "locTreeButton")) {
        if (element->property("locId").toInt() == locId)
            return element;
    }
    return nullptr;
}

QStringList topNodeCaptions(QQuickItem* element)
{
    QQuickItem* column = child(child(element, "locationsTree"), "nodes");
    QStringList captions;
    for (QQuickItem* node : column->childItems()) {
        if (node->isVisible())
            captions << node->property("caption").toString();
    }
    return captions;
}

QQuickItem* nodeFor(QQuickItem* element, int locId)
{
    for (QQuickItem* node : shownNamed(element, "locationNode")) {
        if (node->property("value").toInt() == locId)
            return node;
    }
    return nullptr;
}

QVariant qmlValue(const QString& expression)
{
    QQmlExpression read(host()->rootContext(), nullptr, expression);
    return read.evaluate();
}

QColor skinColour(const QString& expression)
{
    return qmlValue(expression).value<QColor>();
}

QJsonObject down(int id)
{
    return QJsonObject{{"locationID", id}, {"sameLevel", false}};
}

QJsonObject location(int id, const QString& name, const QJsonArray& below, int arrangements = 1,
                     const QJsonArray& statusBar = {})
{
    QJsonArray views;
    for (int n = 0; n < arrangements; ++n)
        views.append(QJsonObject{{"title", QStringLiteral("v%1").arg(n)}});
    QJsonObject o{{"id", id},
                  {"name", name},
                  {"arrangements", views},
                  {"models", QJsonArray{QJsonObject{{"id", id * 10}, {"transitions", below}}}}};
    if (!statusBar.isEmpty())
        o.insert("statusBar", statusBar);
    return o;
}

QJsonObject enginery(int id)
{
    return QJsonObject{{"id", id},
                       {"key", QStringLiteral("00000000-0000-0000-0000-0000000000%1").arg(id)},
                       {"name", QStringLiteral("Scene %1").arg(id)},
                       {"type", "DimmingLight"},
                       {"attributes", QJsonObject{{"power", 40}, {"lowerLimit", 10}, {"upperLimit", 90}, {"positionCount", 5}}}};
}

// More status icons than the row has room for.
QJsonArray crowd()
{
    QJsonArray ids;
    for (int id = 40; id < 54; ++id)
        ids.append(id);
    return ids;
}

// Site holds B, ä and a (in that order) and Yard, whose name marks a schedule; Yard holds Hall
// (three views and three status icons), Hall holds Desk, a holds Attic. The project has meters.
QByteArray fixture()
{
    const QJsonArray locations{location(Site, "Site", {down(B), down(AUmlaut), down(A), down(Yard)}),
                               location(B, "B", {}),
                               location(AUmlaut, QStringLiteral("\u00e4"), {}),
                               location(A, "a", {down(Attic)}),
                               location(Yard, "Yard*", {down(Hall)}),
                               location(Hall, "Hall", {down(Desk)}, 3, {30, 31, 32}),
                               location(Desk, "Desk", {}),
                               location(Attic, "Attic", {}, 1, crowd())};
    QJsonArray engineries{enginery(30), enginery(31), enginery(32)};
    for (const QJsonValue id : crowd())
        engineries.append(enginery(id.toInt()));
    // Electricity meters read through the application server.
    const QJsonArray managers{QJsonObject{{"id", 90},
                                          {"key", "00000000-0000-0000-0000-000000000090"},
                                          {"name", "Meters"},
                                          {"type", "Mercury"},
                                          {"attributes", QJsonObject{{"bus", "mercury/1"}, {"pollRate", 1000}}}}};
    return UiSessionTest::projectArchive(QJsonObject{{"id", kProject}, {"name", "nav"}, {"title", "Nav site"}},
                                         locations, {}, {{"engineries", engineries}, {"managers", managers}});
}

bool isActive()
{
    return session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching();
}

// The side bar the frame's groups slot shows for that subsystem type.
E::EngineryGroup* sideBar(Vesk::Orvel::Zir::DuvovodazType::Enum type)
{
    for (QQuickItem* candidate : BelvoShellTest::allItems(item("EngGroupManager"))) {
        auto* group = qobject_cast<E::EngineryGroup*>(candidate);
        if (group && group->duvovodaz() == type && candidate->parentItem() && candidate->parentItem()->objectName().endsWith(QLatin1String("Column")))
            return group;
    }
    return nullptr;
}

// The location of the subsystem the bar shows; -1 for none.
int shownSubsystem(const E::EngineryGroup* bar)
{
    return bar && bar->subgShell() ? bar->subgShell()->getLocationId() : -1;
}

// An item of the program's QML made over the main window, on top of everything in it; the caller
// deletes it.
QQuickItem* makeOnTop(const QByteArray& qml)
{
    QQmlComponent component(host());
    component.setData(qml, QUrl(QStringLiteral("qrc:/navstatustest/Made.qml")));
    auto* made = qobject_cast<QQuickItem*>(component.create());
    if (!made) {
        qWarning("%s", qPrintable(component.errorString()));
        return nullptr;
    }
    made->setParentItem(mainWindow()->contentItem());
    made->setZ(1000);
    return made;
}

// What the external browser was given.
class BrowserCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class tst_NavStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void demoRoad();
    void breadcrumbAndDropDown();
    void homeAndBack();
    void rotate_data();
    void rotate();
    void statusButtons_data();
    void statusButtons();
    void webPages_data();
    void webPages();
    void barsByAddress();
    void statusIcons();
    void scrollingIcons();
    void to1D();
    void filterModes_data();
    void filterModes();
    void filterOptionRestored_data();
    void filterOptionRestored();
    void smallNavigationBar();
    void statusRowDelegate_data();
    void statusRowDelegate();
    void portalBack();

private:
    // The fixture from the broker, loaded unless it is shown.
    void showFixture();

    std::unique_ptr<BelvoTest::MessageCapture> m_log;
    BelvoTest::Broker m_broker;
    BrowserCatcher m_browser;
    bool m_fixtureListed = false;
};

void tst_NavStatus::initTestCase()
{
    m_log = std::make_unique<BelvoTest::MessageCapture>();
    QVERIFY(host());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QTRY_VERIFY_WITH_TIMEOUT(isActive(), 30000);

    // Every enginery of a status-bar list becomes an icon named after it.
    L::Entities::setStatusControlMaker(L::Entities::StatusControlKind::Scenario, [](QObject* entity) {
        auto* control = new E::StatusControl;
        control->setLogo(QStringLiteral("StatusBarIco03.svg"));
        control->setLabel(entity->objectName().isEmpty() ? QStringLiteral("<i>icon</i>") : entity->objectName());
        return control;
    });

    BelvoTest::BrokerOptions brokerOptions;
    brokerOptions.users = {{kUser, kPass}};
    QVERIFY2(m_broker.start(brokerOptions), qPrintable(m_broker.errorString()));
    QVERIFY(m_broker.publish({"-u", kUser, "-P", kPass, "-r", "-t", QStringLiteral("Project/%1/Cvp").arg(kProject)},
                             fixture()));
    QVERIFY(m_broker.publish({"-u", kUser, "-P", kPass, "-r", "-t", "Application/Dashboard/WebToken", "-m", kToken}));
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
}

void tst_NavStatus::showFixture()
{
    if (isActive() && session()->getProjectId() == kProject && root()->project())
        return;
    E::QmlGlobal* global = E::QmlGlobal::instance();
    if (!m_fixtureListed)
        global->addIotProject(m_broker.host(), m_broker.port(), kWebPort, kUser, kPass, false);
    m_fixtureListed = true;
    global->setProjectBroker(0);
    QTRY_VERIFY_WITH_TIMEOUT(isActive() && session()->getProjectId() == kProject && root()->project(), 30000);
    QTRY_COMPARE(Vesk::Orvel::GetSessionSettings()->webToken(), kToken);
}

void tst_NavStatus::init()
{
    // Everything after the demo's road runs on the fixture.
    if (QLatin1String(QTest::currentTestFunction()) != QLatin1String("demoRoad"))
        showFixture();
}

void tst_NavStatus::cleanup()
{
    closeEveryBar();
    QTRY_VERIFY(noBarShown());
}

void tst_NavStatus::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    // The token and the broker password never reach the log.
    for (const QString& secret : {kToken, kPass, QString::fromLatin1(QUrl::toPercentEncoding(kToken))})
        QVERIFY2(!m_log->contains(secret), "a secret was logged");
    m_log.reset();
}

void tst_NavStatus::demoRoad()
{
    using Vesk::Orvel::Zir::DuvovodazType;
    // The demo the program starts on, at the top of its building.
    QVERIFY(isActive());
    QCOMPARE(session()->getProjectId(), 1001);
    QTRY_VERIFY_WITH_TIMEOUT(!item("progressBar") && item("navigationBar")->isEnabled(), 30000);
    QTRY_COMPARE(crumbCaptions(), QStringList({"Demo building"}));
    E::EngineryGroup* lighting = sideBar(DuvovodazType::Lighting);
    E::EngineryGroup* climate = sideBar(DuvovodazType::Climate);
    QVERIFY(lighting && climate);
    // No subsystem up here: no side bar.
    QCOMPARE(shownSubsystem(lighting), -1);
    QVERIFY(!lighting->isVisible());

    // The top element has no neighbours, so its drop-down is open: unfold to the offices and
    // click the first.
    QQuickItem* top = crumbFor(1);
    QVERIFY(top);
    const auto unfold = [top](int locId) {
        QQuickItem* node = nullptr;
        QTRY_VERIFY((node = nodeFor(top, locId)) != nullptr);
        auto* expand = node->property("expandButton").value<QQuickItem*>();
        QTRY_VERIFY(expand->isEnabled());
        click(expand);
    };
    unfold(1);
    if (QTest::currentTestFailed())
        return;
    unfold(2);
    if (QTest::currentTestFailed())
        return;
    QQuickItem* office = nullptr;
    QTRY_VERIFY((office = nodeFor(top, 3)) != nullptr);
    click(child(office, "captionArea"));
    QTRY_COMPARE(root()->currentLocId(), 3);
    QVERIFY(arrived());
    QTRY_COMPARE(crumbCaptions(), QStringList({"Demo building", "Ground floor", "Office 101"}));
    // The lighting and the climate bar show that office's subsystems.
    QTRY_COMPARE(shownSubsystem(lighting), 3);
    QTRY_VERIFY(lighting->isVisible());
    QTRY_COMPARE(shownSubsystem(climate), 3);
    QCOMPARE(climate->subgShell()->record()->get_id(), 103);
    QTRY_VERIFY(climate->isVisible());

    // The office's neighbour, from its element's drop-down: the bar follows.
    QQuickItem* element = crumbFor(3);
    QVERIFY(element && child(element, "dropDownArrow")->isVisible());
    click(child(element, "dropDownArrow"));
    QTRY_VERIFY(element->property("open").toBool());
    QQuickItem* neighbour = nullptr;
    QTRY_VERIFY((neighbour = nodeFor(element, 4)) != nullptr && neighbour->isVisible());
    click(child(neighbour, "captionArea"));
    QTRY_COMPARE(root()->currentLocId(), 4);
    QVERIFY(arrived());
    QTRY_COMPARE(shownSubsystem(lighting), 4);
    // That office has no climate subsystem.
    QTRY_COMPARE(shownSubsystem(climate), -1);
    QTRY_VERIFY(!climate->isVisible());
    // Its meeting rooms and desk: the Coworking bar shows their group.
    E::EngineryGroup* coworking = sideBar(DuvovodazType::Coworking);
    QVERIFY(coworking);
    QTRY_COMPARE(shownSubsystem(coworking), 4);
    QCOMPARE(coworking->subgShell()->record()->get_id(), 112);
    QTRY_VERIFY(coworking->isVisible());

    // A swipe from inside the lighting bar across its right edge into the scene makes it
    // exclusive, hides every other bar and says so.
    // The bars make way while the camera flies there, and widen again when it has arrived. The
    // swipe is aimed at where the bar stands: its column centres the bars it shows, so a bar
    // shown or hidden late moves it, and the gesture would run through it at a slant. (The
    // scene above the column asks for a polish every frame, so only the column's is waited on.)
    const QQuickItem* column = lighting->parentItem();
    QVERIFY(column && column->objectName() == QLatin1String("leftColumn"));
    QRectF barWas;
    int barStill = 0;
    const auto barSettled = [&] {
        const QRectF now = BelvoShellTest::sceneRect(lighting);
        barStill = !QQuickTest::qIsPolishScheduled(column) && now == barWas ? barStill + 1 : 0;
        barWas = now;
        return barStill >= 3;
    };
    QTRY_VERIFY_WITH_TIMEOUT(lighting->isVisible() && lighting->isEnabled() && item("navigationBar")->isEnabled()
                                 && lighting->width() == qmlValue(QStringLiteral("ui.c * 2 + ui.i")).toReal()
                                 && barSettled(),
                             10000);
    QSignalSpy messages(root(), &E::RootUIControl::showMessage);
    const E::SubgStatesVec& states = root()->subgStates();
    E::DuvovodazState* lightingState = states.at(size_t(DuvovodazType::Lighting));
    QCOMPARE(int(lightingState->state()), int(E::DuvovodazState::EXPANDED));
    const qreal c = qmlValue(QStringLiteral("ui.c")).toReal();
    const QRectF bar = BelvoShellTest::sceneRect(lighting);
    const QPoint from = (bar.topLeft() + QPointF(bar.width() / 2, c)).toPoint();
    QQuickItem* notice = item("demoText");
    QVERIFY(notice);
    // The notice shows for less than two seconds: what it reached is kept from the swipe on, so
    // that a loaded machine cannot let it come and go between two looks.
    qreal noticePeak = 0;
    const auto peak = connect(notice, &QQuickItem::opacityChanged, this,
                              [&] { noticePeak = std::max(noticePeak, notice->opacity()); });
    QTest::mousePress(mainWindow(), Qt::LeftButton, {}, from);
    for (qreal dx : {0.8, 1.6, 2.4, 3.2})
        QTest::mouseMove(mainWindow(), (QPointF(from) + QPointF(dx * c, 0)).toPoint());
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, (QPointF(from) + QPointF(3.2 * c, 0)).toPoint());
    QTRY_COMPARE(int(lightingState->state()), int(E::DuvovodazState::MONOPOLY));
    for (int type = 0; type < E::RootUIControl::kStateCount; ++type) {
        if (type != int(DuvovodazType::Lighting))
            QVERIFY2(!states.at(size_t(type))->visible(), qPrintable(QString::number(type)));
    }
    const QString exclusive = host()->rootContext()->contextProperty("Langpack").value<QObject*>()
                                  ->property("barLightingEventExclusive").toString();
    QVERIFY(!exclusive.isEmpty() && exclusive != QLatin1String("barLightingEventExclusive"));
    QStringList said;
    for (const QList<QVariant>& message : messages)
        said << message.first().toString();
    QCOMPARE(said.count(exclusive), 1);
    QCOMPARE(notice->property("text").toString(), exclusive);
    QTRY_VERIFY(noticePeak > 0.9);
    disconnect(peak);
    // As wide as the family's bar is when exclusive.
    QTRY_COMPARE(lighting->width(), lighting->property("monopolyWidth").toReal());
    QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("navstatus-demo-exclusive.png")));
    lightingState->changeState(E::DuvovodazState::EXPANDED);
}

void tst_NavStatus::breadcrumbAndDropDown()
{
    QVERIFY(goTo(Hall));
    QTRY_COMPARE(crumbCaptions(), QStringList({"Site", "Yard", "Hall"}));
    QQuickItem* yard = crumbFor(Yard);
    QVERIFY(yard);
    // Only an element with neighbours has the arrow; the others are never closed.
    QVERIFY(child(yard, "dropDownArrow")->isVisible());
    QVERIFY(!child(crumbFor(Site), "dropDownArrow")->isVisible());
    QVERIFY(!child(crumbFor(Hall), "dropDownArrow")->isVisible());
    QCOMPARE(topNodeCaptions(yard), QStringList({"Yard"}));
    // Closed, the own node does not unfold.
    QVERIFY(!nodeFor(yard, Yard)->property("expandButton").value<QQuickItem*>()->isEnabled());

    // The window takes clicks again once the new location's loading bar has gone and the camera
    // has flown there.
    QTRY_VERIFY(!item("progressBar") && item("navigationBar")->isEnabled());
    click(child(yard, "dropDownArrow"));
    QTRY_VERIFY(yard->property("open").toBool());
    // The location, then its neighbours in the locale's order, each with what lies below, once.
    QCOMPARE(topNodeCaptions(yard), QStringList({"Yard", "a", QStringLiteral("\u00e4"), "B"}));
    const QVariantList shownIds = child(yard, "locationsTree")->property("shown").toList();
    QCOMPARE(shownIds, (QVariantList{Yard, Hall, Desk, A, Attic, AUmlaut, B}));
    QQuickItem* aNode = nodeFor(yard, A);
    auto* aExpand = aNode->property("expandButton").value<QQuickItem*>();
    QVERIFY(aExpand->isEnabled());
    QVERIFY(!nodeFor(yard, B)->property("expandButton").value<QQuickItem*>()->isEnabled());
    click(aExpand);
    QTRY_VERIFY(nodeFor(yard, Attic));
    QVERIFY(child(yard, "background")->height() > crumbFor(Site)->height());

    QImage picture = mainWindow()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("navstatus-dropdown.png")));
    const QRectF arrowRect = BelvoShellTest::sceneRect(child(yard, "dropDownArrow"));
    QVERIFY(arrowRect.right() <= BelvoShellTest::sceneRect(item("breadcrumb")).right() + 1);

    // A click on a neighbour makes it current; the new path closes every drop-down.
    click(child(nodeFor(yard, AUmlaut), "captionArea"));
    QTRY_COMPARE(root()->currentLocId(), int(AUmlaut));
    QVERIFY(arrived());
    QTRY_COMPARE(crumbCaptions(), QStringList({"Site", QStringLiteral("\u00e4")}));
    QCOMPARE(item("navigationBar")->property("openIndex").toInt(), -1);
    QVERIFY(!crumbFor(AUmlaut)->property("open").toBool());
}

void tst_NavStatus::homeAndBack()
{
    QQuickItem* home = item("homeButton");
    QQuickItem* back = item("backButton");
    QVERIFY(goTo(Site));
    QTRY_COMPARE(home->property("goesHome").toBool(), false);
    // At the top there is nothing to go back to.
    QCOMPARE(back->isEnabled(), false);
    click(home);
    QCOMPARE(root()->currentLocId(), int(Site));

    QVERIFY(goTo(Desk));
    QTRY_COMPARE(back->property("target").toInt(), int(Hall));
    click(back);
    QTRY_COMPARE(root()->currentLocId(), int(Hall));
    QVERIFY(arrived());
    QTRY_COMPARE(back->property("target").toInt(), int(Yard));
    click(home);
    QTRY_COMPARE(root()->currentLocId(), int(Site));
    QVERIFY(arrived());

    // A long press, at home as elsewhere, offers to keep the current location as home.
    for (int target : {int(Site), int(Desk)}) {
        QVERIFY(goTo(target));
        longPress(home, [] { return shown("ConfirmModalBar") != nullptr; });
        QQuickItem* confirm = shown("ConfirmModalBar");
        QVERIFY(confirm);
        QCOMPARE(confirm->property("message").toString(),
                 host()->rootContext()->contextProperty("Langpack").value<QObject*>()->property("barNavigationConfirmSaveTitle").toString());
        QTest::qWait(600);
        click(child(confirm, "okButton"));
        QTRY_COMPARE(root()->project()->homeLocId(), target);
        QTRY_VERIFY(!shown("ConfirmModalBar"));
    }
    QCOMPARE(options()->projectUserLocationId(kProject, session()->getUserId()), int(Desk));
    QTRY_COMPARE(home->property("goesHome").toBool(), false);
    QVERIFY(goTo(Hall));
    click(home);
    QTRY_COMPARE(root()->currentLocId(), int(Desk));
    QVERIFY(arrived());
}

void tst_NavStatus::rotate_data()
{
    QTest::addColumn<int>("locId");
    QTest::addColumn<bool>("shown");
    QTest::newRow("three views") << int(Hall) << true;
    QTest::newRow("one view") << int(Desk) << false;
}

void tst_NavStatus::rotate()
{
    QFETCH(int, locId);
    QFETCH(bool, shown);
    QVERIFY(goTo(locId));
    QQuickItem* button = item("rotateButton");
    QTRY_COMPARE(button->isVisible(), shown);
    if (!shown)
        return;
    const int before = root()->currentArr();
    QTRY_COMPARE(shownNamed(item("statusIcons"), "statusButton").size(), 3);
    click(button);
    QTRY_COMPARE(root()->currentArr(), (before + 1) % 3);
    // The status icons are the location's, whichever of its views is shown.
    QCOMPARE(shownNamed(item("statusIcons"), "statusButton").size(), 3);
}

void tst_NavStatus::statusButtons_data()
{
    QTest::addColumn<bool>("logged");
    QTest::addColumn<bool>("broker");
    QTest::addColumn<bool>("schedule");
    QTest::addColumn<bool>("meters");
    QTest::addColumn<bool>("icons");
    // The fixture has a scheduled location and meters, and comes from a broker.
    QTest::newRow("operator") << false << true << true << true << true;
    QTest::newRow("configurator signed in") << true << true << false << false << false;
    QTest::newRow("not from a broker") << false << false << false << false << true;
}

void tst_NavStatus::statusButtons()
{
    QFETCH(bool, logged);
    QFETCH(bool, broker);
    QVERIFY(goTo(Hall));
    QVERIFY(session()->entities() && session()->entities()->hasMercury());
    host()->rootContext()->setContextProperty(QStringLiteral("isMQTTSrc"), broker);
    auto* cfg = qvariant_cast<L::ZirConfigurator*>(host()->rootContext()->contextProperty("zirCfgManager"));
    QVERIFY(cfg);
    cfg->setLogged(logged);
    QTRY_COMPARE(item("cfgOffButton")->isVisible(), logged);
    QTEST(item("scheduleButton")->isVisible(), "schedule");
    QTEST(item("metersButton")->isVisible(), "meters");
    QTEST(item("statusIconsArea")->isVisible(), "icons");
    host()->rootContext()->setContextProperty(QStringLiteral("isMQTTSrc"), true);
    QCOMPARE(item("demoButton")->isVisible(), false);
    QCOMPARE(item("historyButton")->isVisible(), true);
    QCOMPARE(item("alarmsMapButton")->isVisible(), true);
    QCOMPARE(item("helpButton")->isVisible(), true);
    if (logged) {
        // It blinks, and a click signs the configurator out.
        QTRY_VERIFY(item("cfgOffButton")->opacity() < 0.5);
        QImage picture = mainWindow()->grabWindow();
        QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("navstatus-configurator.png")));
        click(item("cfgOffButton"));
        QTRY_VERIFY(!cfg->logged());
        QTRY_VERIFY(item("statusIconsArea")->isVisible());
    }
}

void tst_NavStatus::webPages_data()
{
    QTest::addColumn<bool>("external");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("labelKey");
    QTest::newRow("schedule in a bar") << false << "scheduleButton" << "/ferro/scheduler/?location_id=5"
                                       << "barStatusScheduleTitle";
    QTest::newRow("schedule in the browser") << true << "scheduleButton" << "/ferro/scheduler/?location_id=5"
                                             << "barStatusScheduleTitle";
    QTest::newRow("meters without a location") << false << "" << "/ferro/mercury/" << "";
}

void tst_NavStatus::webPages()
{
    QFETCH(bool, external);
    QFETCH(QString, button);
    QFETCH(QString, next);
    QFETCH(QString, labelKey);
    options()->setUseExternalBrowser(external);
    QVERIFY(goTo(Yard));
    m_browser.urls.clear();
    QUrl url;
    if (button.isEmpty()) {
        QVariant made;
        QVERIFY(QMetaObject::invokeMethod(item("statusBar"), "webUrl", Q_RETURN_ARG(QVariant, made),
                                          Q_ARG(QVariant, QStringLiteral("/ferro/mercury/")), Q_ARG(QVariant, -1)));
        url = QUrl(made.toString());
    } else {
        QTRY_VERIFY(item(button.toLatin1())->isVisible());
        click(item(button.toLatin1()));
        if (external) {
            QTRY_COMPARE(m_browser.urls.size(), 1);
            url = m_browser.urls.first();
            QVERIFY(!shownBar("webTestBar"));
        } else {
            QQuickItem* bar = nullptr;
            QTRY_VERIFY((bar = shownBar("webTestBar")));
            url = QUrl(bar->property("url").toString());
            const QObject* lang = host()->rootContext()->contextProperty("Langpack").value<QObject*>();
            QCOMPARE(bar->property("label").toString(), lang->property(labelKey.toLatin1()).toString());
        }
    }
    options()->setUseExternalBrowser(false);
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QCOMPARE(url.host(), m_broker.host());
    QCOMPARE(url.port(), kWebPort);
    QCOMPARE(url.path(), QStringLiteral("/ferro/auth2/login/"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 4);
    QCOMPARE(query.queryItemValue("token", QUrl::FullyDecoded), kToken);
    QCOMPARE(query.queryItemValue("next", QUrl::FullyDecoded), next);
    QCOMPARE(query.queryItemValue("lang", QUrl::FullyDecoded), options()->language());
    QCOMPARE(query.queryItemValue("skin", QUrl::FullyDecoded), options()->skin());
}

void tst_NavStatus::barsByAddress()
{
    // A served bar opens; a bar without its file is named in the log and nothing opens.
    click(item("helpButton"));
    QTRY_VERIFY(shownBar("helpTestBar"));
    closeEveryBar();
    QTRY_VERIFY(noBarShown());
    click(item("historyButton"));
    QTRY_VERIFY(shownBar("historyTestBar"));
    closeEveryBar();
    QTRY_VERIFY(noBarShown());
    m_log->clear();
    click(item("alarmsMapButton"));
    QTRY_VERIFY(m_log->contains(QStringLiteral("could not open Classic/Common/AlarmsMap/AlarmsMapTopBar")));
    QTest::qWait(100);
    QVERIFY(noBarShown());
}

void tst_NavStatus::statusIcons()
{
    QVERIFY(goTo(Hall));
    QQuickItem* row = item("statusIcons");
    QTRY_COMPARE(shownNamed(row, "statusButton").size(), 3);
    // Separators between icons only.
    const QList<QQuickItem*> separators = shownNamed(row, "statusSeparator");
    QCOMPARE(separators.size(), 2);
    QCOMPARE(separators.first()->width(), 1.0);
    // Three icons fit: no scrolling.
    QCOMPARE(item("scrollLeft")->isVisible(), false);
    QCOMPARE(item("scrollRight")->isVisible(), false);

    QList<QQuickItem*> icons = byX(shownNamed(row, "statusButton"));
    auto* control = icons.first()->property("scenario").value<E::StatusControl*>();
    QVERIFY(control);
    // Captions from the project are plain text.
    QCOMPARE(child(icons.first(), "caption")->property("textFormat").toInt(), int(Qt::PlainText));
    const QColor normal = skinColour(QStringLiteral("Skin.window.main"));
    const QColor lit = skinColour(QStringLiteral("Skin.buttonBlackBorderHighLight"));
    QVERIFY(normal.isValid() && lit.isValid() && normal != lit);
    QCOMPARE(icons.first()->property("colour").value<QColor>(), normal);
    auto* fading = qobject_cast<E::FadingControl*>(icons.first());
    QVERIFY(fading);
    BelvoShellTest::FadeWatch fade(fading);
    click(icons.first());
    QTRY_VERIFY(control->active());
    QTRY_COMPARE(icons.first()->property("colour").value<QColor>(), lit);
    QVERIFY(child(icons.first(), "icon")->property("source").toUrl().toString().contains(lit.name(), Qt::CaseInsensitive));

    // The separator's pixel: #B1B1B1 at half opacity over what lies under the bar. The clicked
    // icon's highlight grows over its neighbours while it fades, so the picture waits for its end.
    QVERIFY(fade.ended());
    QImage picture = mainWindow()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("navstatus-statusbar.png")));
    // The last one, further from the clicked icon.
    const QRectF sep = BelvoShellTest::sceneRect(byX(separators).last());
    const qreal ratio = mainWindow()->devicePixelRatio();
    const QColor onSep = picture.pixelColor(QPointF(sep.center().x() * ratio, sep.center().y() * ratio).toPoint());
    const QColor beside = picture.pixelColor(QPointF((sep.center().x() - 3) * ratio, sep.center().y() * ratio).toPoint());
    const QColor expected = BelvoShellTest::over(QColor(0xB1, 0xB1, 0xB1, 128), beside);
    QVERIFY2(BelvoShellTest::near(onSep, expected, 12), qPrintable(BelvoShellTest::describe(onSep, expected)));
    control->closed();

    // Another location, other icons: Desk has none.
    QVERIFY(goTo(Desk));
    QTRY_COMPARE(shownNamed(row, "statusButton").size(), 0);
}

void tst_NavStatus::scrollingIcons()
{
    QVERIFY(goTo(Attic));
    QQuickItem* row = item("statusIcons");
    QQuickItem* left = item("scrollLeft");
    QQuickItem* right = item("scrollRight");
    QTRY_VERIFY(right->isVisible());
    QVERIFY(left->isVisible());
    // The row keeps to its widest; it starts at the first icon.
    QVERIFY(row->width() > 0);
    QVERIFY(row->width() <= qmlValue(QStringLiteral("ui.c * 12 + ui.i * 9")).toReal());
    QCOMPARE(row->property("count").toInt(), 14);
    QVERIFY(!left->isEnabled());
    QVERIFY(right->isEnabled());
    click(right);
    QTRY_VERIFY(row->property("atXEnd").toBool());
    QTRY_VERIFY(!right->isEnabled());
    QVERIFY(left->isEnabled());
    QImage picture = mainWindow()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("navstatus-scrolling.png")));
    click(left);
    QTRY_VERIFY(row->property("atXBeginning").toBool());
    QTRY_VERIFY(!left->isEnabled());
}

void tst_NavStatus::to1D()
{
    QQuickItem* button = item("to1DButton");
    options()->setEnableSwitchTo1D(false);
    QTRY_VERIFY(!button->isVisible());
    options()->setEnableSwitchTo1D(true);
    QTRY_VERIFY(button->isVisible());
    QVERIFY(options()->start3D());
    click(button);
    QTRY_VERIFY(!options()->start3D());
    options()->setStart3D(true);
    options()->setEnableSwitchTo1D(false);
    QTRY_VERIFY(!button->isVisible());
}

void tst_NavStatus::filterModes_data()
{
    using T = Vesk::Orvel::Zir::DuvovodazType;
    QTest::addColumn<int>("type");   // -1: no exclusive side bar
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("entries");
    QTest::newRow("lighting, layer 3") << int(T::Lighting) << 3 << "lightFilter" << 12;
    QTest::newRow("lighting, layer 2") << int(T::Lighting) << 2 << "lightAreaFilter" << 7;
    QTest::newRow("lighting, layer 1") << int(T::Lighting) << 1 << "lightSensFilter" << 5;
    QTest::newRow("coworking") << int(T::Coworking) << 0 << "" << 1;
    QTest::newRow("climate") << int(T::Climate) << 0 << "climateFilter" << 2;
    QTest::newRow("air") << int(T::Air) << 0 << "" << 1;
    QTest::newRow("shading") << int(T::Shading) << 0 << "shadingFilter" << 2;
    QTest::newRow("another exclusive") << int(T::Water) << 0 << "" << 1;
    QTest::newRow("none exclusive") << -1 << 0 << "" << 0;
}

void tst_NavStatus::filterModes()
{
    QFETCH(int, type);
    QFETCH(int, layer);
    QFETCH(QString, option);
    QFETCH(int, entries);
    QVERIFY(goTo(Hall));
    const E::SubgStatesVec& states = root()->subgStates();
    for (E::DuvovodazState* state : states)
        state->changeState(E::DuvovodazState::EXPANDED);
    if (type >= 0) {
        states.at(size_t(type))->setLayer(layer);
        states.at(size_t(type))->changeState(E::DuvovodazState::MONOPOLY);
    }
    QQuickItem* button = item("eventsFilterSelector");
    QTRY_COMPARE(button->property("option").toString(), option);
    QCOMPARE(button->property("entries").toList().size(), entries);
    QCOMPARE(button->isVisible(), entries > 0);
    // The clicks are the same in every mode: tried on the lighting filter, whose list is longest.
    if (option != QLatin1String("lightFilter"))
        return;
    // The row has made room for the button before it is clicked.
    QTRY_VERIFY(item("scheduleButton")->x() >= button->x() + button->width());

    // A click toggles the labels.
    options()->setShowLabels(false);
    click(button);
    QTRY_VERIFY(options()->showLabels());
    click(button);
    QTRY_VERIFY(!options()->showLabels());

    // A long press lists the choices; a choice writes the option and shows the labels.
    longPress(button, [button] { return button->property("expanded").toBool(); });
    QTRY_COMPARE(shownNamed(mainWindow()->contentItem(), "filterEntry").size(), entries);
    QImage picture = mainWindow()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("navstatus-filter.png")));
    const QList<QQuickItem*> listed = byY(shownNamed(mainWindow()->contentItem(), "filterEntry"));
    click(listed.last());
    QTRY_VERIFY(options()->showLabels());
    QTRY_COMPARE(shownNamed(mainWindow()->contentItem(), "filterEntry").size(), 0);
    QCOMPARE(options()->property(option.toLatin1()).toInt(), button->property("entries").toList().at(entries - 1).toList().at(0).toInt());
    options()->setShowLabels(false);
    for (E::DuvovodazState* state : states)
        state->changeState(E::DuvovodazState::EXPANDED);
}

void tst_NavStatus::filterOptionRestored_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("labelsAfter");
    // With an option of its own the button toggles it and shows it in the labels, and the labels'
    // state from before it came is back once it has gone; without, the labels keep its last word.
    QTest::newRow("own option") << "labelsOnAllLevels" << false;
    QTest::newRow("labels alone") << "" << true;
}

void tst_NavStatus::filterOptionRestored()
{
    QFETCH(QString, filter);
    QFETCH(bool, labelsAfter);
    QVERIFY(goTo(Hall));
    E::DuvovodazState* lighting = root()->subgStates().at(size_t(Vesk::Orvel::Zir::DuvovodazType::Lighting));
    lighting->setLayer(3);
    lighting->changeState(E::DuvovodazState::MONOPOLY);
    options()->setShowLabels(false);
    options()->setLabelsOnAllLevels(false);
    QQuickItem* button = makeOnTop(QByteArrayLiteral("import QtQuick 2.15\n"
                                                     "import \"qrc:/Classic/Common/Controls/RoundButtons\"\n"
                                                     "EventFilterButton { objectName: \"madeFilter\"; x: 10; y: 200 }"));
    QVERIFY(button);
    button->setProperty("duvovodazFilter", filter);
    QTRY_VERIFY(button->isVisible());
    click(button);
    QTRY_VERIFY(options()->showLabels());
    QCOMPARE(options()->labelsOnAllLevels(), !filter.isEmpty());
    // A second click takes both back; a third shows them again.
    click(button);
    QTRY_VERIFY(!options()->showLabels());
    QCOMPARE(options()->labelsOnAllLevels(), false);
    click(button);
    QTRY_VERIFY(options()->showLabels());
    delete button;
    QCOMPARE(options()->showLabels(), labelsAfter);
    QCOMPARE(options()->labelsOnAllLevels(), !filter.isEmpty());
    options()->setShowLabels(false);
    options()->setLabelsOnAllLevels(false);
    lighting->changeState(E::DuvovodazState::EXPANDED);
}

void tst_NavStatus::smallNavigationBar()
{
    // The loading bar lies over the frame and takes the clicks until it has gone.
    QTRY_VERIFY_WITH_TIMEOUT(!item("progressBar"), 30000);
    std::unique_ptr<QQuickItem> bar(makeOnTop(QByteArrayLiteral("import QtQuick 2.15\n"
                                                                 "import \"qrc:/Classic/Common/Bars\"\n"
                                                                 "NavigationBar { x: 0; y: 100; width: 900 }")));
    QVERIFY(bar);
    const auto crumbs = [&bar] {
        QStringList captions;
        for (QQuickItem* crumb : byX(shownNamed(bar.get(), "crumb")))
            captions << child(crumb, "caption")->property("text").toString();
        return captions;
    };
    const auto crumbOf = [&bar](int locId) -> QQuickItem* {
        for (QQuickItem* crumb : shownNamed(bar.get(), "crumb")) {
            if (crumb->property("crumbId").toInt() == locId)
                return crumb;
        }
        return nullptr;
    };
    QVERIFY(goTo(Hall));
    QTRY_COMPARE(crumbs(), QStringList({"Site", "Yard", "Hall"}));
    QVERIFY(child(bar.get(), "rotateButton")->isVisible());
    // Only Yard has neighbours; they drop down as a flat list in the locale's order.
    QVERIFY(!child(crumbOf(Site), "dropDownArrow")->isVisible());
    QVERIFY(!child(crumbOf(Hall), "dropDownArrow")->isVisible());
    click(child(crumbOf(Yard), "dropDownArrow"));
    QTRY_VERIFY(crumbOf(Yard)->property("open").toBool());
    const auto siblingNames = [&crumbOf] {
        QStringList names;
        for (QQuickItem* name : byY(shownNamed(crumbOf(Yard), "siblingName")))
            names << name->property("text").toString();
        return names;
    };
    QTRY_COMPARE(siblingNames(), QStringList({"a", QStringLiteral("\u00e4"), "B"}));
    // The list slides open and clips its names until it is fully open: a click before that
    // reaches nothing.
    QQuickItem* list = child(crumbOf(Yard), "siblingList");
    QTRY_COMPARE(list->height(), crumbOf(Yard)->property("listHeight").toReal());
    QImage picture = mainWindow()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("navstatus-smallbar.png")));
    click(byY(shownNamed(crumbOf(Yard), "siblingName")).at(1));
    QTRY_COMPARE(root()->currentLocId(), int(AUmlaut));
    QVERIFY(arrived());
    QTRY_COMPARE(crumbs(), QStringList({"Site", QStringLiteral("\u00e4")}));
    QCOMPARE(bar->property("openIndex").toInt(), -1);

    // Back climbs one location; at the user's top location there is nowhere to climb.
    QQuickItem* back = child(bar.get(), "backButton");
    QVERIFY(back->isEnabled());
    click(back);
    QTRY_COMPARE(root()->currentLocId(), int(Site));
    QVERIFY(arrived());
    QTRY_VERIFY(!back->isEnabled());
    QVERIFY(!child(bar.get(), "rotateButton")->isVisible());
}

void tst_NavStatus::statusRowDelegate_data()
{
    QTest::addColumn<int>("kind");   // 0: a status control, 1: another object, 2: none
    QTest::addColumn<bool>("button");
    QTest::newRow("status control") << 0 << true;
    QTest::newRow("another object") << 1 << false;
    QTest::newRow("nothing") << 2 << false;
}

void tst_NavStatus::statusRowDelegate()
{
    QFETCH(int, kind);
    QFETCH(bool, button);
    E::StatusControl control;
    control.setLogo(QStringLiteral("StatusBarIco03.svg"));
    QObject other;
    std::unique_ptr<QQuickItem> row(makeOnTop(QByteArrayLiteral("import QtQuick 2.15\n"
                                                                 "import \"qrc:/Classic/Common/Bars\"\n"
                                                                 "StatusRowDelegate { x: 10; y: 200 }")));
    QVERIFY(row);
    QObject* scenario = kind == 0 ? &control : kind == 1 ? &other : nullptr;
    row->setProperty("scenario", QVariant::fromValue(scenario));
    QQuickItem* shownButton = child(row.get(), "statusRowButton");
    QQuickItem* placeholder = child(row.get(), "statusRowPlaceholder");
    QTRY_COMPARE(shownButton->isVisible(), button);
    QCOMPARE(placeholder->isVisible(), !button);
    QCOMPARE(row->width(), qmlValue(QStringLiteral("ui.c * 2 + ui.i")).toReal());
    if (!button)
        return;
    // The button is the control's: a click reaches it.
    click(shownButton);
    QTRY_VERIFY(control.active());
    row.reset();
}

void tst_NavStatus::portalBack()
{
    QQuickItem* button = item("portalBackButton");
    QVERIFY(button);
    QVERIFY(!session()->canReturn());
    QVERIFY(!button->isVisible());
    // A portal into another project, here the same site again through its broker, to open at Hall
    // and come back to Desk.
    QVERIFY(goTo(Yard));
    const L::Entities::Project* before = root()->project();
    QUrl portal;
    portal.setScheme(QStringLiteral("mqtt"));
    portal.setHost(m_broker.host());
    portal.setPort(m_broker.port());
    portal.setUserName(kUser);
    portal.setPassword(kPass);
    portal.setQuery(QStringLiteral("webPort=%1").arg(kWebPort));
    emit session()->gotoProject(portal, Hall, Desk);
    QTRY_VERIFY_WITH_TIMEOUT(isActive() && root()->project() && root()->project() != before, 30000);
    QTRY_COMPARE(root()->currentLocId(), int(Hall));
    QVERIFY(arrived());
    QVERIFY(session()->canReturn());
    QTRY_VERIFY(button->isVisible());
    QImage picture = mainWindow()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("navstatus-portal.png")));

    // The loading bar takes the clicks until it has gone, and the bar waits for the scene's camera.
    QTRY_VERIFY_WITH_TIMEOUT(!item("progressBar") && item("navigationBar")->isEnabled() && button->isEnabled(), 30000);
    const L::Entities::Project* portalProject = root()->project();
    click(button);
    QTRY_VERIFY_WITH_TIMEOUT(isActive() && root()->project() && root()->project() != portalProject, 30000);
    QTRY_COMPARE(root()->currentLocId(), int(Desk));
    QVERIFY(arrived());
    QVERIFY(!session()->canReturn());
    QTRY_VERIFY(!button->isVisible());
}

namespace {

BelvoShellTest::VeskRunSetup setup()
{
    BelvoShellTest::VeskRunSetup s;
    const QString served = QStringLiteral("qrc:/navstatustest/%1TestBar.qml");
    s.documents = {{QUrl(kHelpBar), QUrl(served.arg("Help"))},
                   {QUrl(kWebBar), QUrl(served.arg("Web"))},
                   {QUrl(kHistoryBar), QUrl(served.arg("History"))},
                   // The alarms map page stands for a bar whose file is missing.
                   {QUrl(kAlarmsMapBar), QUrl(served.arg("Missing"))}};
    s.beforeApplication = [] {
        // Names sort as people of this locale expect: "a", "ä", "B".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QSettings settings(CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ShowIntro"), false);
    };
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_NavStatus>(); }, setup());
}

#include "tst_navstatus.moc"
