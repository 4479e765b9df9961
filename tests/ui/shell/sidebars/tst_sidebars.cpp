// The side bars of the main frame in the program's own engine host: a test-built project file
// loaded by the real UI session through the in-process gateway, the real bars container with
// the enginery groups manager in its slot, and test bars registered for lighting and climate.
#include "../../../entities/registry/GenericEntities.h"
#include "../../../entities/registry/RegistryProject.h"
#include "../../../entities/session/SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "model/Linker.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/Shots.h"
#include "support/TestHome.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/EngineryGroupMA.h"
#include "ui/shell/groups/SideBarSources.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/CameraMove.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/VeskRun.h"

#include <QAbstractAnimation>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using E::DuvovodazState;
using E::EngineryGroup;
using L::Entities::DuvovodazShell;
using Type = Vesk::Orvel::Zir::DuvovodazType;

namespace {

constexpr int kProject = 3401;
// The site (1) over the hall (2) and the yard (3). The site has lighting, climate and handling,
// the hall lighting of its own, the yard nothing.
constexpr int kSite = 1;
constexpr int kHall = 2;
constexpr int kYard = 3;

const QUrl kMain(QStringLiteral("qrc:/Classic/main.qml"));
const QUrl kTestBar(QStringLiteral("qrc:/sidebarstest/TestSideBar.qml"));
const QUrl kThermoLegend(QStringLiteral("qrc:/Classic/Duvovodaz/Climate/ThermoLegend.qml"));

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

L::LNavoUISession* session()
{
    return host()->logic();
}

E::RootUIControl* root()
{
    return E::getRootUI();
}

QObject* scene()
{
    return host()->rootContext()->contextProperty(QStringLiteral("dadod")).value<QObject*>();
}

DuvovodazState* state(int type)
{
    return root()->subgStates()[static_cast<size_t>(type)];
}

QJsonObject subsystem(int id, const char* type, int locationId)
{
    return QJsonObject{{"id", id},
                       {"key", QStringLiteral("{00000034-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("%1 %2").arg(QLatin1String(type)).arg(id)},
                       {"type", QLatin1String(type)},
                       {"locationID", locationId},
                       {"engineries", QJsonArray()}};
}

QJsonObject location(int id, const char* name, const QJsonArray& below)
{
    return QJsonObject{{"id", id}, {"name", QLatin1String(name)},
                       {"models", QJsonArray{QJsonObject{{"id", id * 10}, {"transitions", below}, {"controls", QJsonArray()}}}}};
}

QJsonObject down(int id)
{
    return QJsonObject{{"locationID", id}, {"sameLevel", false}};
}

QByteArray archive()
{
    const QJsonArray locations{location(kSite, "Site", {down(kHall), down(kYard)}), location(kHall, "Hall", {}),
                               location(kYard, "Yard", {})};
    const QJsonArray groups{subsystem(101, "Lighting", kSite), subsystem(102, "Climate", kSite),
                            subsystem(103, "Handling", kSite), subsystem(104, "Lighting", kHall)};
    return UiSessionTest::projectArchive(QJsonObject{{"id", kProject}, {"name", "sidebars"}, {"title", "Side bars"}},
                                         locations, {}, {{QStringLiteral("subgineries"), groups}});
}

// The manager's bars by type, read from its two columns.
QList<EngineryGroup*> columnBars(QQuickItem* manager, const char* column)
{
    QList<EngineryGroup*> bars;
    QQuickItem* item = BelvoShellTest::findItem(manager, QLatin1String(column));
    for (QQuickItem* child : item ? item->childItems() : QList<QQuickItem*>()) {
        if (auto* bar = qobject_cast<EngineryGroup*>(child))
            bars << bar;
    }
    return bars;
}

QList<int> types(const QList<EngineryGroup*>& bars)
{
    QList<int> list;
    for (EngineryGroup* bar : bars)
        list << static_cast<int>(bar->duvovodaz());
    return list;
}

QString langText(const char* key)
{
    QObject* pack = host()->rootContext()->contextProperty(QStringLiteral("Langpack")).value<QObject*>();
    return pack ? QQmlProperty::read(pack, QLatin1String(key)).toString() : QString();
}

// Everything about the 16 states at once.
QString statesText()
{
    QStringList parts;
    for (const DuvovodazState* s : root()->subgStates())
        parts << QStringLiteral("%1:%2").arg(int(s->state())).arg(int(s->visible()));
    return parts.join(QLatin1Char(' '));
}

QPoint scenePoint(QQuickItem* item, const QPointF& cells)
{
    const qreal c = E::gridCell(item);
    return item->mapToScene(QPointF(cells.x() * c, cells.y() * c)).toPoint();
}

} // namespace

class tst_SideBars : public QObject
{
    Q_OBJECT

public:
    tst_SideBars()
    {
        // The subsystem classes belong to the device families; until a family brings its own,
        // the registry builds the generic ones of the registry tests, before the project loads.
        RegistryTest::addGenericClasses(L::Entities::EntityFactory::live());
        RegistryTest::addGenericClasses(L::Entities::EntityFactory::simulated());
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void manager();
    void subgShellFollows_data();
    void subgShellFollows();
    void swipes_data();
    void swipes();
    void geometry_data();
    void geometry();
    void animation();
    void clicks_data();
    void clicks();
    void accessRights_data();
    void accessRights();
    void legends();
    void subsystemLetGoBeforeItGoes();
    void madeWhenFirstNeeded();

private:
    EngineryGroup* bar(int type) const;
    // Every state expanded and visible, told to the bars, and their animations over.
    void settle();
    bool settled() const;
    // The bar of the type in that state, grown or shrunk and placed, where the mouse can find it.
    void arrange(int type, int barState);
    void layOut();
    void shoot(const QString& name);

    QPointer<QQuickItem> m_manager;
};

void tst_SideBars::initTestCase()
{
    QVERIFY(host());
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QTRY_VERIFY_WITH_TIMEOUT(session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching()
                                 && root() && root()->project() && root()->project()->id() == kProject,
                             30000);
    QTRY_VERIFY_WITH_TIMEOUT(host()->rootContext()->contextProperty(QStringLiteral("navoConnected")).toBool(), 10000);
    QQuickItem* slot = BelvoShellTest::findItem(window()->contentItem(), QStringLiteral("engGroupsSlot"));
    QVERIFY(slot);
    m_manager = BelvoShellTest::findItem(slot, QStringLiteral("EngGroupManager"));
    QVERIFY(m_manager);
    QTRY_COMPARE(slot->opacity(), 1.0);
    // The loading bar has faded out and left the frame sharp.
    QQuickItem* blur = BelvoShellTest::findItem(window()->contentItem(), QStringLiteral("blur"));
    QVERIFY(blur);
    QTRY_VERIFY_WITH_TIMEOUT(!blur->isVisible(), 10000);
}

void tst_SideBars::init()
{
    // A new location flies the camera there, and the bars make way until it has arrived.
    root()->setCurrentLocId(kSite);
    QVERIFY(BelvoShellTest::waitCameraStill(scene()));
    settle();
}

void tst_SideBars::cleanup()
{
    for (int type = 0; type < E::RootUIControl::kStateCount; ++type) {
        if (auto* group = qobject_cast<E::EngineryGroupMA*>(bar(type)))
            group->setIgnoreSwap(false);
    }
}

EngineryGroup* tst_SideBars::bar(int type) const
{
    for (const char* column : {"leftColumn", "rightColumn"}) {
        for (EngineryGroup* group : columnBars(m_manager, column)) {
            if (static_cast<int>(group->duvovodaz()) == type)
                return group;
        }
    }
    return nullptr;
}

bool tst_SideBars::settled() const
{
    for (int type = 0; type < E::RootUIControl::kStateCount; ++type) {
        EngineryGroup* group = bar(type);
        if (group && group->property("animating").toBool())
            return false;
    }
    return true;
}

void tst_SideBars::settle()
{
    for (DuvovodazState* s : root()->subgStates())
        s->set(DuvovodazState::EXPANDED, true);
    QTRY_VERIFY(settled());
    layOut();
}

void tst_SideBars::layOut()
{
    // The columns place bars that came, went or changed height at the next frame; the mouse
    // needs them in place now.
    for (const char* column : {"leftColumn", "rightColumn"})
        QVERIFY(QMetaObject::invokeMethod(BelvoShellTest::findItem(m_manager, QLatin1String(column)), "forceLayout"));
}

void tst_SideBars::arrange(int type, int barState)
{
    EngineryGroup* group = bar(type);
    state(type)->changeState(DuvovodazState::Enum(barState));
    QTRY_VERIFY(settled());
    // An exclusive bar grows tall once it is wide.
    const bool tall = barState == DuvovodazState::MONOPOLY;
    QTRY_COMPARE(group->height(), group->property(tall ? "monopolyHeight" : "expandedHeight").toReal());
    layOut();
}

void tst_SideBars::shoot(const QString& name)
{
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("sidebars_%1.png").arg(name)));
}

void tst_SideBars::manager()
{
    QQuickItem* slot = m_manager->parentItem();
    const qreal c = E::gridCell(m_manager);
    const qreal i = host()->rootContext()->contextProperty(QStringLiteral("ui")).value<QObject*>()->property("i").toReal();
    QCOMPARE(m_manager->property("lbw").toReal(), 3 * c + 2 * i);
    QCOMPARE(m_manager->property("rbw").toReal(), 3 * c + 2 * i);
    // The scene keeps what the manager reserves free.
    QCOMPARE(slot->property("lbw").toReal(), 3 * c + 2 * i);
    QCOMPARE(slot->property("rbw").toReal(), 3 * c + 2 * i);
    QCOMPARE(BelvoShellTest::sceneRect(m_manager), BelvoShellTest::sceneRect(slot));

    const QList<int> left{Type::Lighting, Type::Access, Type::Mechanics, Type::Shading,
                          Type::Handling, Type::Alarm,  Type::Electricity, Type::Gas};
    const QList<int> right{Type::Climate, Type::Air, Type::Water, Type::Multiroom,
                           Type::Coworking, Type::Generics, Type::Cooling, Type::Heating};
    QCOMPARE(types(columnBars(m_manager, "leftColumn")), left);
    QCOMPARE(types(columnBars(m_manager, "rightColumn")), right);

    // The test's files for lighting and climate, the file a family of the composition registered
    // for its type, the shell's empty bar for the rest; the bars of the site's three subsystems
    // show, each at its column's outer edge.
    const QRectF area = BelvoShellTest::sceneRect(m_manager);
    for (int type = 0; type < E::RootUIControl::kStateCount; ++type) {
        EngineryGroup* group = bar(type);
        QVERIFY2(group, qPrintable(QString::number(type)));
        QCOMPARE(group->side(), left.contains(type) ? EngineryGroup::Left : EngineryGroup::Right);
        const bool registered = type == Type::Lighting || type == Type::Climate;
        // The test's bar by its button: served for lighting's own file, it takes that file's name.
        const QUrl source = E::sideBarSource(type);
        if (registered)
            QVERIFY2(BelvoShellTest::findItem(group, QStringLiteral("testButton")), group->metaObject()->className());
        else if (source != E::emptySideBarSource())
            QVERIFY2(QString::fromLatin1(group->metaObject()->className()).startsWith(source.fileName().section(QLatin1Char('.'), 0, 0)),
                     group->metaObject()->className());
        else
            QVERIFY2(QByteArray(group->metaObject()->className()).startsWith("EmptySideBar"), group->metaObject()->className());
        const bool shown = type == Type::Lighting || type == Type::Climate || type == Type::Handling;
        QCOMPARE(group->isVisible(), shown);
        if (!shown)
            continue;
        const QRectF rect = BelvoShellTest::sceneRect(group);
        if (group->side() == EngineryGroup::Left)
            QCOMPARE(rect.left(), area.left());
        else
            QCOMPARE(rect.right(), area.right());
        QVERIFY(area.contains(rect));
    }
    shoot(QStringLiteral("expanded"));

    // A bar raised by its family sits above its neighbours, and back.
    EngineryGroup* lighting = bar(Type::Lighting);
    QVERIFY(QMetaObject::invokeMethod(lighting, "focus", Q_ARG(QVariant, true)));
    QCOMPARE(lighting->z(), 1.0);
    QVERIFY(QMetaObject::invokeMethod(lighting, "focus", Q_ARG(QVariant, false)));
    QCOMPARE(lighting->z(), 0.0);
}

void tst_SideBars::subgShellFollows_data()
{
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<int>("locationId");
    QTest::addColumn<QList<int>>("present");   // the types with a subsystem afterwards
    QTest::addColumn<QList<int>>("notified");  // the types whose bar told of a change
    QTest::newRow("the same location") << true << kSite << QList<int>{Type::Lighting, Type::Climate, Type::Handling}
                                       << QList<int>{};
    QTest::newRow("the hall: its own lighting") << true << kHall << QList<int>{Type::Lighting}
                                                << QList<int>{Type::Lighting, Type::Climate, Type::Handling};
    QTest::newRow("the yard: nothing") << true << kYard << QList<int>{}
                                       << QList<int>{Type::Lighting, Type::Climate, Type::Handling};
    QTest::newRow("no location of the user's") << true << 77
                                               << QList<int>{Type::Lighting, Type::Climate, Type::Handling}
                                               << QList<int>{};
    QTest::newRow("no project") << false << -1 << QList<int>{}
                                << QList<int>{Type::Lighting, Type::Climate, Type::Handling};
}

void tst_SideBars::subgShellFollows()
{
    QFETCH(bool, withProject);
    QFETCH(int, locationId);
    QFETCH(QList<int>, present);
    QFETCH(QList<int>, notified);

    L::Entities::Project* project = root()->project();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int type = 0; type < E::RootUIControl::kStateCount; ++type)
        spies.push_back(std::make_unique<QSignalSpy>(bar(type), &EngineryGroup::subgShellChanged));

    if (withProject)
        root()->setCurrentLocId(locationId);
    else
        root()->setProject(nullptr);
    // The bars are hidden while the camera flies: what they show is judged once it has arrived.
    QVERIFY(BelvoShellTest::waitCameraStill(scene()));

    L::Entities::ILocation* shown = withProject ? project->location(root()->currentLocId()) : nullptr;
    for (int type = 0; type < E::RootUIControl::kStateCount; ++type) {
        EngineryGroup* group = bar(type);
        const QString what = QStringLiteral("type %1").arg(type);
        QCOMPARE(group->subgShell() != nullptr, present.contains(type));
        if (shown)
            QCOMPARE(group->subgShell(), shown->duvovodazByType(type));
        QVERIFY2(spies[static_cast<size_t>(type)]->count() == (notified.contains(type) ? 1 : 0), qPrintable(what));
        QCOMPARE(group->property("subgShell").value<QObject*>(), static_cast<QObject*>(group->subgShell()));
        QTRY_COMPARE(group->isVisible(), present.contains(type));
    }
    if (QTest::currentDataTag() == QLatin1String("the hall: its own lighting"))
        shoot(QStringLiteral("hall"));
    if (!withProject) {
        root()->setProject(project, kSite);
        QVERIFY(bar(Type::Lighting)->subgShell());
    }
}

void tst_SideBars::swipes_data()
{
    QTest::addColumn<int>("type");         // the bar swiped; Unknown: a group of no type
    QTest::addColumn<int>("startState");
    QTest::addColumn<bool>("ignoreSwap");
    QTest::addColumn<QPointF>("from");     // in cells from the bar's top left
    QTest::addColumn<QList<QPointF>>("via");
    QTest::addColumn<int>("endState");
    QTest::addColumn<QString>("message");  // the key of the text shown, empty: none
    QTest::addColumn<int>("afterClick");   // the state after a click on the bar; -1: no click

    const int C = DuvovodazState::COLLAPSED;
    const int X = DuvovodazState::EXPANDED;
    const int M = DuvovodazState::MONOPOLY;
    using P = QList<QPointF>;
    QTest::newRow("left: across its right edge into the scene") << int(Type::Lighting) << X << false << QPointF(1, 1)
        << P{{1.8, 1}, {2.6, 1}, {3.2, 1}} << M << "barLightingEventExclusive" << -1;
    QTest::newRow("left exclusive: back across x 0") << int(Type::Lighting) << M << false << QPointF(1.5, 1)
        << P{{0.5, 1}, {-0.5, 1}} << X << "barLightingEventExpanded" << -1;
    QTest::newRow("left collapsed: grows") << int(Type::Lighting) << C << false << QPointF(0.5, 1)
        << P{{1.2, 1}, {2, 1}} << X << "barLightingEventExpanded" << -1;
    QTest::newRow("left, from its button") << int(Type::Lighting) << X << false << QPointF(0.25, 0.25)
        << P{{1.5, 0.25}, {3, 0.25}} << M << "barLightingEventExclusive" << -1;
    QTest::newRow("right: across its left edge into the scene") << int(Type::Climate) << X << false << QPointF(0.5, 1)
        << P{{0, 1}, {-0.6, 1}, {-1.2, 1}} << M << "barClimateEventExclusive" << -1;
    QTest::newRow("right exclusive: across its right edge") << int(Type::Climate) << M << false << QPointF(1.5, 1)
        << P{{2.5, 1}, {3.3, 1}, {3.6, 1}} << X << "barClimateEventExpanded" << -1;
    QTest::newRow("45 degrees") << int(Type::Lighting) << X << false << QPointF(1, 1)
        << P{{1.5, 1.5}, {2, 2}, {2.5, 2.5}, {3, 3}} << X << "" << -1;
    QTest::newRow("a second crossing in one gesture") << int(Type::Lighting) << X << false << QPointF(1, 1)
        << P{{1.8, 2.5}, {2.6, 3.5}, {6, 3.5}, {7, 3.5}} << X << "" << -1;
    QTest::newRow("no crossing") << int(Type::Lighting) << X << false << QPointF(0.5, 1)
        << P{{1, 1}, {1.6, 1}, {1.9, 1.1}} << X << "" << -1;
    QTest::newRow("beyond exclusive") << int(Type::Lighting) << M << false << QPointF(1.5, 1)
        << P{{2.8, 1}, {3.6, 1}, {4.5, 1}} << M << "" << -1;
    QTest::newRow("below collapsed") << int(Type::Lighting) << C << false << QPointF(0.5, 1)
        << P{{0, 1}, {-0.7, 1}} << C << "" << -1;
    QTest::newRow("ignoreSwap: a click still works") << int(Type::Lighting) << X << true << QPointF(1, 1)
        << P{{1.8, 1}, {2.6, 1}, {3.2, 1}, {3.2, 4}} << X << "" << M;
    QTest::newRow("a group of no type") << int(Type::Unknown) << X << false << QPointF(0.5, 0.5)
        << P{{1.5, 0.5}, {3, 0.5}, {-2, 0.5}} << X << "" << -1;
}

void tst_SideBars::swipes()
{
    QFETCH(int, type);
    QFETCH(int, startState);
    QFETCH(bool, ignoreSwap);
    QFETCH(QPointF, from);
    QFETCH(QList<QPointF>, via);
    QFETCH(int, endState);
    QFETCH(QString, message);
    QFETCH(int, afterClick);

    std::unique_ptr<QQuickItem> probe;
    QQuickItem* target = nullptr;
    if (type == Type::Unknown) {
        QQmlComponent component(host());
        component.setData("import QtQuick 2.15\nimport Orvel 1.0\n"
                          "EngineryGroup { x: 400; y: 200; width: 100; height: 100\n"
                          "    MouseArea { anchors.fill: parent } }\n",
                          QUrl(QStringLiteral("qrc:/sidebarstest/Probe.qml")));
        probe.reset(qobject_cast<QQuickItem*>(component.create(host()->rootContext())));
        QVERIFY2(probe, qPrintable(component.errorString()));
        probe->setParentItem(window()->contentItem());
        target = probe.get();
    } else {
        arrange(type, startState);
        target = bar(type);
        QVERIFY(target->isVisible());
        if (ignoreSwap)
            QVERIFY(target->setProperty("ignoreSwap", true));
    }
    const QString before = statesText();
    QSignalSpy messages(root(), &E::RootUIControl::showMessage);
    const int pressesBefore = target->property("presses").toInt();

    QList<QPoint> path;
    for (const QPointF& point : via)
        path << scenePoint(target, point);
    // The gesture is judged before the button comes up: one that ends on the bar is a click too.
    QTest::mousePress(window(), Qt::LeftButton, {}, scenePoint(target, from));
    for (const QPoint& point : path)
        QTest::mouseMove(window(), point);
    auto release = qScopeGuard([&] { QTest::mouseRelease(window(), Qt::LeftButton, {}, path.last()); });

    if (type == Type::Unknown) {
        QCOMPARE(statesText(), before);
        QCOMPARE(messages.count(), 0);
        return;
    }
    QCOMPARE(int(state(type)->state()), endState);
    // Only an exclusive bar hides the others.
    for (int other = 0; other < E::RootUIControl::kStateCount; ++other) {
        if (other != type)
            QCOMPARE(state(other)->visible(), endState != DuvovodazState::MONOPOLY);
    }
    if (message.isEmpty()) {
        QCOMPARE(messages.count(), 0);
        QCOMPARE(statesText(), before);
    } else {
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().toString(), langText(message.toLatin1().constData()));
    }
    release.dismiss();
    QTest::mouseRelease(window(), Qt::LeftButton, {}, path.last());
    // A swipe that starts on a button of the bar goes through it without pressing it.
    QCOMPARE(target->property("presses").toInt(), pressesBefore);
    QTRY_VERIFY(settled());
    if (QTest::currentDataTag() == QLatin1String("left: across its right edge into the scene"))
        shoot(QStringLiteral("lighting_exclusive"));
    if (afterClick >= 0) {
        QTest::mouseClick(window(), Qt::LeftButton, {}, scenePoint(target, from));
        QCOMPARE(int(state(type)->state()), afterClick);
    }
}

void tst_SideBars::geometry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("barState");
    QTest::addColumn<QString>("how");       // "", "hidden" (another bar exclusive), "scene" (the camera moves)
    QTest::addColumn<qreal>("widthCells");   // in cells and gaps: n means n·c + (n − 1)·i, 0 none
    QTest::addColumn<qreal>("heightCells");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<bool>("content");

    QTest::newRow("left collapsed") << int(Type::Lighting) << int(DuvovodazState::COLLAPSED) << "" << 1.0 << 2.0 << "arrow_right" << false;
    QTest::newRow("left expanded") << int(Type::Lighting) << int(DuvovodazState::EXPANDED) << "" << 2.0 << 2.0 << "arrow_right" << true;
    QTest::newRow("left exclusive") << int(Type::Lighting) << int(DuvovodazState::MONOPOLY) << "" << 3.0 << 14.0 << "arrow_left" << true;
    QTest::newRow("right collapsed") << int(Type::Climate) << int(DuvovodazState::COLLAPSED) << "" << 1.0 << 2.0 << "arrow_left" << false;
    QTest::newRow("right expanded") << int(Type::Climate) << int(DuvovodazState::EXPANDED) << "" << 2.0 << 2.0 << "arrow_left" << true;
    QTest::newRow("right exclusive") << int(Type::Climate) << int(DuvovodazState::MONOPOLY) << "" << 3.0 << 14.0 << "arrow_right" << true;
    QTest::newRow("hidden by another") << int(Type::Handling) << int(DuvovodazState::EXPANDED) << "hidden" << 0.0 << 2.0 << "arrow_right" << true;
    QTest::newRow("while the camera moves") << int(Type::Lighting) << int(DuvovodazState::EXPANDED) << "scene" << 0.0 << 2.0 << "arrow_right" << true;
}

void tst_SideBars::geometry()
{
    QFETCH(int, type);
    QFETCH(int, barState);
    QFETCH(QString, how);
    QFETCH(qreal, widthCells);
    QFETCH(qreal, heightCells);
    QFETCH(QString, arrow);
    QFETCH(bool, content);

    QObject* grid = host()->rootContext()->contextProperty(QStringLiteral("ui")).value<QObject*>();
    const qreal c = grid->property("c").toReal();
    const qreal i = grid->property("i").toReal();
    auto span = [&](qreal n) { return n > 0 ? n * c + (n - 1) * i : 0; };
    QObject* scene = ::scene();
    QVERIFY(scene);

    EngineryGroup* group = bar(type);
    state(type)->changeState(DuvovodazState::Enum(barState));
    if (how == QLatin1String("hidden"))
        state(Type::Lighting)->changeState(DuvovodazState::MONOPOLY);
    QQuickItem* contentItem = BelvoShellTest::findItem(group, QStringLiteral("content"));
    QVERIFY(contentItem);
    QTRY_VERIFY(settled());
    if (how == QLatin1String("scene")) {
        // The bar gives way for the whole move: the camera flies twice as long as the bar takes
        // to shrink, on the same animation clock, so at the move's end the bar is still gone.
        auto* animator = qobject_cast<QAbstractAnimation*>(scene->property("animator").value<QObject*>());
        QVERIFY(animator);
        qreal width = -1;
        bool visible = true;
        bool contentVisible = true;
        const QMetaObject::Connection atEnd = connect(animator, &QAbstractAnimation::finished, this, [&] {
            width = group->width();
            visible = group->isVisible();
            contentVisible = contentItem->isVisible();
        });
        auto back = qScopeGuard([&] {
            disconnect(atEnd);
            QMetaObject::invokeMethod(scene, "resetArrangement");
            BelvoShellTest::waitCameraStill(scene);
        });
        QVERIFY(BelvoShellTest::startCameraMove(scene));
        QVERIFY(BelvoShellTest::waitCameraStill(scene));
        QCOMPARE(width, span(widthCells));
        QCOMPARE(visible, widthCells > 0);
        QCOMPARE(contentVisible, content && widthCells > 0);
        // Then it widens to its state's width again.
        widthCells = 2.0;
    }
    QTRY_COMPARE(group->width(), span(widthCells));
    QCOMPARE(group->height(), span(heightCells));
    QCOMPARE(group->isVisible(), widthCells > 0);
    QQuickItem* arrowItem = BelvoShellTest::findItem(group, QStringLiteral("arrow"));
    QVERIFY(arrowItem);
    const QString source = arrowItem->property("source").toUrl().toString();
    const QString colour = host()->skin()->getColorByDuvovodaz(type).name();
    QCOMPARE(source, QStringLiteral("image://orvel/Classic/Images/SwipeHelper/%1.svg?application.common=%2").arg(arrow, colour));
    QCOMPARE(contentItem->isVisible(), content && widthCells > 0);

    if (widthCells > 0 && how.isEmpty() && barState == DuvovodazState::EXPANDED) {
        // The stripe faces the scene, in the subsystem's colour.
        QQuickItem* stripe = BelvoShellTest::findItem(group, QStringLiteral("stripe"));
        const QRectF rect = BelvoShellTest::sceneRect(stripe);
        const QRectF barRect = BelvoShellTest::sceneRect(group);
        QCOMPARE(rect.width(), i);
        if (group->side() == EngineryGroup::Left)
            QCOMPARE(rect.right(), barRect.right());
        else
            QCOMPARE(rect.left(), barRect.left());
        const QImage shot = window()->grabWindow();
        const QColor expected = host()->skin()->getColorByDuvovodaz(type);
        const QColor actual = shot.pixelColor(rect.center().toPoint());
        QVERIFY2(BelvoShellTest::near(actual, expected, 3), qPrintable(BelvoShellTest::describe(actual, expected)));
    }
    if (QTest::currentDataTag() == QLatin1String("right collapsed"))
        shoot(QStringLiteral("climate_collapsed"));
}

void tst_SideBars::animation()
{
    QObject* grid = host()->rootContext()->contextProperty(QStringLiteral("ui")).value<QObject*>();
    const qreal c = grid->property("c").toReal();
    const qreal i = grid->property("i").toReal();
    EngineryGroup* group = bar(Type::Lighting);

    // Towards exclusive: disabled while it widens, tall only once it is wide.
    state(Type::Lighting)->changeState(DuvovodazState::MONOPOLY);
    QTRY_VERIFY(group->property("animating").toBool());
    QVERIFY(!group->isEnabled());
    QCOMPARE(group->height(), 2 * c + i);
    QTRY_VERIFY(!group->property("animating").toBool());
    QVERIFY(group->isEnabled());
    QCOMPARE(group->width(), 3 * c + 2 * i);
    QTRY_COMPARE(group->height(), 14 * c + 13 * i);

    // Back to expanded: short as soon as it starts to narrow.
    state(Type::Lighting)->changeState(DuvovodazState::EXPANDED);
    QCOMPARE(group->height(), 2 * c + i);
    QVERIFY(group->property("animating").toBool());
    QTRY_COMPARE(group->width(), 2 * c + i);
}

void tst_SideBars::clicks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("startState");
    QTest::addColumn<QPointF>("at");        // in cells from the bar's top left
    QTest::addColumn<bool>("whileAnimating");
    QTest::addColumn<int>("endState");
    QTest::addColumn<int>("presses");       // clicks the test button took

    const int C = DuvovodazState::COLLAPSED;
    const int X = DuvovodazState::EXPANDED;
    const int M = DuvovodazState::MONOPOLY;
    QTest::newRow("expanded becomes exclusive") << int(Type::Lighting) << X << QPointF(1, 1.5) << false << M << 0;
    QTest::newRow("exclusive becomes expanded") << int(Type::Lighting) << M << QPointF(1, 1.5) << false << X << 0;
    QTest::newRow("collapsed becomes expanded") << int(Type::Climate) << C << QPointF(0.5, 1) << false << X << 0;
    QTest::newRow("beside the bar, over the scene") << int(Type::Lighting) << X << QPointF(3.5, 1) << false << M << 0;
    QTest::newRow("right bar, beside it") << int(Type::Climate) << X << QPointF(-1.5, 1) << false << M << 0;
    QTest::newRow("ignored while it animates") << int(Type::Lighting) << X << QPointF(1, 1.5) << true << M << 0;
    QTest::newRow("the content's button") << int(Type::Lighting) << X << QPointF(0.25, 0.25) << false << X << 1;
}

void tst_SideBars::clicks()
{
    QFETCH(int, type);
    QFETCH(int, startState);
    QFETCH(QPointF, at);
    QFETCH(bool, whileAnimating);
    QFETCH(int, endState);
    QFETCH(int, presses);

    EngineryGroup* group = bar(type);
    arrange(type, startState);
    const QPoint point = scenePoint(group, at);
    const int pressesBefore = group->property("presses").toInt();
    if (whileAnimating) {
        // A first click starts the widening; the second comes while it runs.
        QTest::mouseClick(window(), Qt::LeftButton, {}, point);
        QVERIFY(group->property("animating").toBool());
        QTest::mouseClick(window(), Qt::LeftButton, {}, point);
    } else {
        QTest::mouseClick(window(), Qt::LeftButton, {}, point);
    }
    QCOMPARE(int(state(type)->state()), endState);
    QCOMPARE(group->property("presses").toInt() - pressesBefore, presses);
    QTRY_VERIFY(settled());
}

void tst_SideBars::accessRights_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("editor") << int(Vesk::Orvel::Auth::AccessRights::Editor) << true << true;
    QTest::newRow("reviewer") << int(Vesk::Orvel::Auth::AccessRights::Reviewer) << true << false;
    QTest::newRow("limited details") << int(Vesk::Orvel::Auth::AccessRights::LimitedDetails) << true << false;
    QTest::newRow("none") << int(Vesk::Orvel::Auth::AccessRights::None) << false << false;
}

void tst_SideBars::accessRights()
{
    QFETCH(int, rights);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);

    EngineryGroup* group = bar(Type::Lighting);
    DuvovodazShell* shell = group->subgShell();
    QVERIFY(shell);
    Vesk::Orvel::Synchronizer::INavoManager* manager = root()->project()->entities()->navoManager();
    QVERIFY(manager);
    // The rights the session installs for a signed-in user, by location and subsystem.
    Vesk::Orvel::Synchronizer::INavoManager::PairRights map{
        {qMakePair(kSite, shell->devId()), Vesk::Orvel::Auth::AccessRights::Enum(rights)}};
    manager->initAR(std::move(map));
    shell->invalidateAccessRights(true);
    QQuickItem* content = BelvoShellTest::findItem(group, QStringLiteral("content"));
    QCOMPARE(group->property("ac").toInt(), rights);
    QCOMPARE(content->isVisible(), visible);
    QCOMPARE(content->isEnabled(), enabled);
    // The bar itself still takes clicks and swipes; the state is no command.
    QVERIFY(group->isEnabled());

    manager->releaseAR();
    shell->invalidateAccessRights(true);
    QCOMPARE(group->property("ac").toInt(), int(Vesk::Orvel::Auth::AccessRights::Editor));
    QVERIFY(content->isEnabled());
}

void tst_SideBars::legends()
{
    QQuickItem* layer = BelvoShellTest::findItem(m_manager, QStringLiteral("legendLayer"));
    QVERIFY(layer);
    QCOMPARE(layer->childItems().size(), 0);

    // The climate legend (a test legend served in its place) lives while climate is exclusive.
    state(Type::Climate)->changeState(DuvovodazState::MONOPOLY);
    QCOMPARE(layer->childItems().size(), 1);
    QQuickItem* legend = layer->childItems().first();
    QCOMPARE(legend->objectName(), QStringLiteral("testLegend"));
    QCOMPARE(legend->property("engGroup").value<QObject*>(), static_cast<QObject*>(bar(Type::Climate)));
    QPointer<QQuickItem> guard(legend);
    state(Type::Climate)->changeState(DuvovodazState::COLLAPSED);
    QTRY_VERIFY(!guard);
    QCOMPARE(layer->childItems().size(), 0);

    // The handling legend is the one its family registered in the composition: the camera ribbon.
    state(Type::Handling)->changeState(DuvovodazState::MONOPOLY);
    QCOMPARE(layer->childItems().size(), 1);
    QPointer<QQuickItem> ribbon(layer->childItems().first());
    QCOMPARE(ribbon->objectName(), QStringLiteral("cameraRibbonLegend"));
    QCOMPARE(ribbon->property("engGroup").value<QObject*>(), static_cast<QObject*>(bar(Type::Handling)));
    state(Type::Handling)->changeState(DuvovodazState::EXPANDED);
    QTRY_VERIFY(!ribbon);
    QTRY_VERIFY(settled());
}

void tst_SideBars::subsystemLetGoBeforeItGoes()
{
    // A project of the test's own, let go the way the session lets a shown project go: the root
    // hears of it while the registry and its subsystem still exist, then the registry goes.
    auto records = RegistryTest::ProjectJson()
                       .subsystem(201, "Lighting", 5, {})
                       .location(location(5, "Annex", {}))
                       .root();
    BelvoTest::RecordingNavoManager navo;
    UiSessionTest::TestAlerts events;
    UiSessionTest::TestAlerts alarms;
    auto registry = QSharedPointer<L::Entities::OVLEntities>::create(&navo, &events, &alarms, 17);
    RegistryTest::build(*registry, records);
    L::Entities::Project project(nullptr, true, records);
    project.assignEntities(registry);
    project.updateUserLocations(5, records, QSharedPointer<Vesk::Orvel::Zir::Linker>::create(records));
    L::Entities::Project* shown = root()->project();

    root()->setProject(&project, 5);
    EngineryGroup* group = bar(Type::Lighting);
    const QPointer<DuvovodazShell> subsystem = group->subgShell();
    QVERIFY(subsystem);
    QTRY_VERIFY(group->isVisible());
    QSignalSpy changes(group, &EngineryGroup::subgShellChanged);
    bool livedWhenLetGo = false;
    QObject context;
    connect(group, &EngineryGroup::subgShellChanged, &context,
            [&] { livedWhenLetGo = !group->subgShell() && subsystem; });

    root()->setProject(nullptr, -1);
    QCOMPARE(changes.count(), 1);
    QVERIFY(livedWhenLetGo);
    QCOMPARE(group->subgShell(), nullptr);
    QCOMPARE(QQmlProperty::read(group, QStringLiteral("subgShell")).value<QObject*>(), nullptr);
    QCOMPARE(group->property("ac").toInt(), int(Vesk::Orvel::Auth::AccessRights::None));
    QTRY_VERIFY(!group->isVisible());
    // The release that follows has nothing more to tell the bar.
    project.relieveEntities();
    registry.reset();
    QVERIFY(!subsystem);
    QCOMPARE(changes.count(), 1);

    root()->setProject(shown, kSite);
    QVERIFY(group->subgShell());
}

// A manager made while no project shows makes no bar; the session starting to read a project's
// archive, or else the first project shown, makes all sixteen in their order. A family's file that
// cannot load leaves the shell's empty bar in its place and is named in the log at once, and in a
// message on screen once the project shows, not over the loading bar.
void tst_SideBars::madeWhenFirstNeeded()
{
    const QUrl missingFile(QStringLiteral("qrc:/sidebarstest/NoSuchSideBar.qml"));
    const QUrl gasFile = E::sideBarSource(Type::Gas);
    E::setSideBarSource(Type::Gas, missingFile);
    const auto restore = qScopeGuard([&] { E::setSideBarSource(Type::Gas, gasFile); });
    L::Entities::Project* shown = root()->project();
    root()->setProject(nullptr, -1);
    const auto reshow = qScopeGuard([&] {
        if (!root()->project())
            root()->setProject(shown, kSite);
    });

    QQmlComponent component(host(), QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/EngineryGroupsManager.qml")));
    std::unique_ptr<QObject> made(component.create(qmlContext(m_manager)));
    QVERIFY2(made, qPrintable(component.errorString()));
    auto* manager = qobject_cast<QQuickItem*>(made.get());
    manager->setParentItem(m_manager->parentItem());
    QVERIFY(columnBars(manager, "leftColumn").isEmpty());
    QVERIFY(columnBars(manager, "rightColumn").isEmpty());

    const auto shownItem = [](const char* name) -> QQuickItem* {
        for (QQuickItem* item : BelvoShellTest::allItems(window()->contentItem()))
            if (item->objectName() == QLatin1String(name) && item->isVisible() && item->opacity() > 0)
                return item;
        return nullptr;
    };
    BelvoTest::MessageCapture log;
    const L::ProjectStatus::Enum status = session()->projectStatus();
    {
        const auto restoreStatus = qScopeGuard([&] { session()->setProjectStatus(status); });
        session()->setProjectStatus(L::ProjectStatus::Loading);
        QTRY_COMPARE(types(columnBars(manager, "leftColumn")), types(columnBars(m_manager, "leftColumn")));
        QCOMPARE(types(columnBars(manager, "rightColumn")), types(columnBars(m_manager, "rightColumn")));
        QCOMPARE(root()->project(), nullptr);
        for (EngineryGroup* group : columnBars(manager, "leftColumn") + columnBars(manager, "rightColumn"))
            QVERIFY(!group->isVisible());
        // Long enough for a message opened with the bars to have started fading in.
        QTest::qWait(200);
        QVERIFY(!shownItem("message"));
    }
    root()->setProject(shown, kSite);
    QCOMPARE(types(columnBars(manager, "leftColumn")), types(columnBars(m_manager, "leftColumn")));
    QCOMPARE(types(columnBars(manager, "rightColumn")), types(columnBars(m_manager, "rightColumn")));
    EngineryGroup* gas = nullptr;
    for (EngineryGroup* group : columnBars(manager, "leftColumn"))
        if (group->duvovodaz() == Type::Gas)
            gas = group;
    QVERIFY(gas);
    QVERIFY2(QByteArray(gas->metaObject()->className()).startsWith("EmptySideBar"), gas->metaObject()->className());
    QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("the side bar of subsystem type %1 cannot be made: ").arg(int(Type::Gas)))
                 .filter(missingFile.toString()).size(), 1);

    QPointer<QQuickItem> text;
    QTRY_VERIFY((text = shownItem("message")));
    const QString told = text->property("text").toString();
    QVERIFY2(told.startsWith(QStringLiteral("A side bar cannot be shown: ")) && told.contains(missingFile.toString()), qPrintable(told));
    QQuickItem* ok = shownItem("okButton");
    QVERIFY(ok);
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2)).toPoint());
    QTRY_VERIFY(!shownItem("message"));

    // Made once: the project going and coming back keeps the same bars.
    const QList<EngineryGroup*> before = columnBars(manager, "rightColumn");
    root()->setProject(nullptr, -1);
    root()->setProject(shown, kSite);
    QCOMPARE(columnBars(manager, "rightColumn"), before);
}

int main(int argc, char** argv)
{
    // Lighting on the left and climate on the right show the test's bar; every other type keeps
    // the bar its family registers in the composition, or the shell's empty one.
    E::setSideBarSource(Type::Lighting, kTestBar);
    E::setSideBarSource(Type::Climate, kTestBar);
    BelvoShellTest::VeskRunSetup setup;
    // The lighting and climate families register their own bars when the run is prepared: the
    // test's is served in their place.
    setup.documents = {{kMain, QUrl(QStringLiteral("qrc:/sidebarstest/SidebarsMain.qml"))},
                       {kThermoLegend, QUrl(QStringLiteral("qrc:/sidebarstest/TestLegend.qml"))},
                       {QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Lighting/LightSideBar.qml")), kTestBar},
                       {QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Climate/ClimateSideBar.qml")), kTestBar}};
    setup.beforeApplication = [] {
        const QString path = BelvoTest::testHome().path() + QStringLiteral("/sidebars.cvp");
        QFile file(path);
        const QByteArray bytes = archive();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qUtf8Printable(path));
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("file"));
        settings.setValue(QStringLiteral("ProjectFile"), path);
        settings.setValue(QStringLiteral("ShowIntro"), false);
    };
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_SideBars>(); }, setup);
}

#include "tst_sidebars.moc"
