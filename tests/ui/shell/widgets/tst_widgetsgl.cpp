// The plan widgets with the program's own engine host, UI session and main window, on a fixture
// project loaded through the session: a site with one arrangement (a camera, a chart, a fan
// record no widget is made for and a camera record without its device), a wing with three
// arrangements and a yard with none. Two small widget kinds on the real widget documents stand
// for the controls layer's; they keep a journal of what they and their items go through.
#include "../../../entities/registry/GenericEntities.h"
#include "entities/session/SessionDoubles.h"
#include "support/MessageCapture.h"
#include "support/Shots.h"
#include "support/TestHome.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/base/IEquipment.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/Widget.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/widgets/Widget.h"
#include "ui/shell/widgets/WidgetMakers.h"
#include "ui/shell/widgets/WidgetsArea.h"

#include <QElapsedTimer>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QVector4D>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
namespace Zir = Vesk::Orvel::Zir;
using BelvoShellTest::describe;
using BelvoShellTest::findItem;
using BelvoShellTest::near;
using BelvoShellTest::sceneRect;
using Vesk::Orvel::System::CoreOptions;

namespace {

const QUrl kCamera(QStringLiteral("qrc:/Classic/Widgets/CameraWidget.qml"));
const QUrl kChart(QStringLiteral("qrc:/Classic/Widgets/ChartWidget.qml"));
const QUrl kBroken(QStringLiteral("qrc:/widgetstest/Broken.qml"));
const QUrl kRecorder(QStringLiteral("qrc:/widgetstest/Recorder.qml"));
constexpr int kSite = 1;
constexpr int kWing = 2;
constexpr int kYard = 3;
constexpr int kCameraDevice = 101;
constexpr int kSensorDevice = 102;
constexpr int kFanDevice = 103;

// What the widgets and their items went through, in order: "detach Gate", "delete Gate",
// "attach Gate", "click Gate"; a detach that finds its device gone says so.
QStringList g_journal;
QUrl g_chartUrl = kChart;

class JournalWidget : public E::Widget
{
    Q_OBJECT
public:
    JournalWidget(const Zir::Widget* record, const QUrl& url, int group)
        : Widget(record)
    {
        setUrl(url);
        setGroup(group);
    }

    QQuickItem* attach(QQuickItem* parent) override
    {
        QQuickItem* item = Widget::attach(parent);
        g_journal << QStringLiteral("attach ") + title();
        if (item)
            connect(item, &QObject::destroyed, [name = title()] { g_journal << QStringLiteral("delete ") + name; });
        return item;
    }

    void detach() override
    {
        g_journal << QStringLiteral("detach ") + title() + (engObj() ? QString() : QStringLiteral(" without device"));
        Widget::detach();
    }

    void clicked() override { g_journal << QStringLiteral("click ") + title(); }
};

// Stops its player before it lets the item go, as a camera must.
class TestCamera : public JournalWidget
{
    Q_OBJECT
public:
    explicit TestCamera(const Zir::Widget* record)
        : JournalWidget(record, kCamera, 7)
    {
    }

    void detach() override
    {
        if (QQuickItem* item = qml())
            QMetaObject::invokeMethod(item, "stop");
        JournalWidget::detach();
    }
};

class TestChart : public JournalWidget
{
    Q_OBJECT
public:
    explicit TestChart(const Zir::Widget* record)
        : JournalWidget(record, g_chartUrl, 4)
    {
    }
};

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

L::LNavoUISession* session()
{
    return host()->logic();
}

E::RootUIControl* root()
{
    return E::getRootUI();
}

QQuickWindow* mainWindow()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

QJsonObject widget(const char* type, int device, const QString& title, const char* anchor, int x, int y, int w, int h)
{
    return QJsonObject{{"type", type},       {"enginery_id", device}, {"title", title}, {"anchor", anchor},
                       {"shift_x", x},       {"shift_y", y},          {"width", w},     {"height", h},
                       {"duvovodaz_type", "Climate"}};
}

QJsonObject arrangement(const QJsonArray& widgets)
{
    return QJsonObject{{"title", "view"}, {"models", QJsonArray()}, {"widget", widgets}};
}

QJsonObject location(int id, const QString& name, const QList<int>& below, const QJsonArray& arrangements)
{
    QJsonArray transitions;
    for (int child : below)
        transitions.append(QJsonObject{{"locationID", child}, {"sameLevel", false}});
    return QJsonObject{{"id", id},
                       {"name", name},
                       {"arrangements", arrangements},
                       {"models", QJsonArray{QJsonObject{{"id", id * 10}, {"transitions", transitions}}}}};
}

QJsonObject enginery(int id, const char* type)
{
    return QJsonObject{{"id", id},
                       {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {"name", QStringLiteral("device %1").arg(id)},
                       {"type", QLatin1String(type)}};
}

// The fixture's archive in the temporary home, as the file source that loads it.
QJsonObject fixtureSource()
{
    const QJsonArray site{arrangement({widget("Camera", kCameraDevice, "Gate", "LeftUp", 1, 1, 0, 0),
                                       widget("TemperatureSensor", kSensorDevice, "Hall air", "RightDown", 2, 1, 8, 5),
                                       widget("Fan", kFanDevice, "Fan", "LeftUp", 4, 4, 0, 0),
                                       widget("Camera", 999, "Ghost", "LeftUp", 5, 5, 0, 0)})};
    const QJsonArray wing{arrangement({widget("TemperatureSensor", kSensorDevice, "Wing air", "LeftDown", 1, 2, 0, 0)}),
                          arrangement({}),
                          arrangement({widget("Camera", kCameraDevice, "Wing gate", "RightUp", 2, 1, 5, 6),
                                       widget("TemperatureSensor", kSensorDevice, "Wing chart", "LeftUp", -2, -1, 0, 0)})};
    const QJsonArray locations{location(kSite, "Site", {kWing, kYard}, site), location(kWing, "Wing", {}, wing),
                               location(kYard, "Yard", {}, {})};
    const QJsonArray engineries{enginery(kCameraDevice, "Camera"), enginery(kSensorDevice, "TemperatureSensor"),
                                enginery(kFanDevice, "Fan")};
    const QString path = BelvoTest::testHome().path() + QStringLiteral("/widgets.cvp");
    QFile file(path);
    const QByteArray archive = UiSessionTest::projectArchive(QJsonObject{{"id", 640}, {"name", "widgets"}}, locations, {},
                                                            {{"engineries", engineries}});
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        qFatal("cannot write the archive %s", qUtf8Printable(path));
    return QJsonObject{{"type", "file"}, {"path", path}};
}

// The devices of the fixture stand for their families, which are not in this program yet.
void addFixtureDevices()
{
    using L::Entities::DeviceArgs;
    using L::Entities::EntityFactory;
    for (const char* name : {"CameraObject", "TmpSensorObject", "FanObject"}) {
        if (EntityFactory::live().contains(QLatin1String(name)))
            continue;
        const QByteArray key(name);
        EntityFactory::live().add<DeviceArgs>(name, [key](const DeviceArgs& args) {
            return QSharedPointer<RegistryTest::GDevice>::create(key, L::Entities::ArgKind::Device, args);
        });
    }
}

QStringList titles(const E::WidgetsArea* area)
{
    QStringList all;
    for (const auto& w : area->widgets())
        all << w->title();
    return all;
}

QStringList entries(const QString& prefix)
{
    return g_journal.filter(QRegularExpression(QLatin1Char('^') + prefix + QLatin1Char(' ')));
}

qreal cells(int n)
{
    return qreal(E::ui->size(float(n)));
}

// The grid works in float, the items in double: a hundredth of a pixel apart is the same place.
bool closeTo(const QPointF& a, const QPointF& b)
{
    return qAbs(a.x() - b.x()) < 0.01 && qAbs(a.y() - b.y()) < 0.01;
}

QString text(const QPointF& p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

#define COMPARE_NEAR(actual, expected)                                                              \
    QVERIFY2(closeTo(actual, expected), qPrintable(text(actual) + QStringLiteral(" instead of ") + text(expected)))

// Splits the journal into its rebuilds and checks each: the widgets shown before let their items
// go, then their items are deleted, then the new ones attach. The titles of the last rebuild.
QStringList checkRebuilds(const QStringList& journal, QStringList shown)
{
    int at = 0;
    while (at < journal.size()) {
        QStringList detached, deleted, attached;
        while (at < journal.size() && journal.at(at).startsWith(QLatin1String("detach ")))
            detached << journal.at(at++).mid(7);
        while (at < journal.size() && journal.at(at).startsWith(QLatin1String("delete ")))
            deleted << journal.at(at++).mid(7);
        while (at < journal.size() && journal.at(at).startsWith(QLatin1String("attach ")))
            attached << journal.at(at++).mid(7);
        if (detached != shown || deleted != shown) {
            QTest::qFail(qPrintable(QStringLiteral("a rebuild out of order: ") + journal.join(QLatin1String(", "))), __FILE__, __LINE__);
            return {};
        }
        shown = attached;
    }
    return shown;
}

} // namespace

class tst_WidgetsGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void rebuild_data();
    void rebuild();
    void placement_data();
    void placement();
    void attachOrder();
    void viewport_data();
    void viewport();
    void pictureAndClicks();
    void followStates();
    void failedItem();
    void areaGoes();
    void projectGoes();

private:
    // Moves the root to a location and arrangement of the fixture project.
    void show(int locId, int arrangement);
    QQuickItem* itemOf(const QString& title) const;

    QPointer<E::WidgetsArea> m_area;
};

void tst_WidgetsGl::initTestCase()
{
    QVERIFY(host());
    QVERIFY(mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    addFixtureDevices();
    E::setWidgetMaker(Zir::EngineryType::Camera, [](const Zir::Widget* record) {
        return QSharedPointer<TestCamera>::create(record);
    });
    E::setWidgetMaker(Zir::EngineryType::TemperatureSensor, [](const Zir::Widget* record) {
        return QSharedPointer<TestChart>::create(record);
    });
    QCOMPARE(session()->restartInternal(fixtureSource(), false), 1);
    QTRY_VERIFY_WITH_TIMEOUT(session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching(), 30000);
    QVERIFY(root()->project());
    m_area = qobject_cast<E::WidgetsArea*>(findItem(mainWindow()->contentItem(), QStringLiteral("widgetsArea")));
    QVERIFY(m_area);
    QVERIFY(root()->project()->entities()->getEnginery(kFanDevice));
}

void tst_WidgetsGl::cleanup()
{
    g_chartUrl = kChart;
}

void tst_WidgetsGl::show(int locId, int arrangement)
{
    root()->setCurrentLocId(locId);
    while (root()->currentArr() != arrangement) {
        const int before = root()->currentArr();
        root()->nextArrangement();
        QVERIFY(root()->currentArr() != before);
    }
}

QQuickItem* tst_WidgetsGl::itemOf(const QString& title) const
{
    const QStringList shown = titles(m_area);
    const int index = shown.indexOf(title);
    return index < 0 ? nullptr : m_area->items().at(index);
}

void tst_WidgetsGl::rebuild_data()
{
    QTest::addColumn<QString>("how");       // "go": location and arrangement; else a root change
    QTest::addColumn<int>("locId");
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<QStringList>("shown");
    // Each row starts from the site's one arrangement with its camera and chart.
    QTest::newRow("wing, first view") << "go" << kWing << 0 << QStringList{"Wing air"};
    QTest::newRow("wing, empty view") << "go" << kWing << 1 << QStringList{};
    QTest::newRow("wing, third view") << "go" << kWing << 2 << QStringList{"Wing gate", "Wing chart"};
    QTest::newRow("a location without views") << "go" << kYard << 0 << QStringList{};
    QTest::newRow("no project") << "none" << -1 << 0 << QStringList{};
    QTest::newRow("a location that is none") << "unknown" << 77 << 0 << QStringList{};
    QTest::newRow("no location") << "home" << -1 << 0 << QStringList{};
}

void tst_WidgetsGl::rebuild()
{
    QFETCH(QString, how);
    QFETCH(int, locId);
    QFETCH(int, arrangement);
    QFETCH(QStringList, shown);
    L::Entities::Project* project = root()->project();
    root()->setProject(project, kSite);
    // The fan's record has no maker and the second camera's device is not in the project.
    QCOMPARE(titles(m_area), (QStringList{"Gate", "Hall air"}));
    const QVector<QQuickItem*> before = m_area->items();
    QVERIFY(before.at(0) && before.at(1));
    QCOMPARE(before.at(0)->parentItem(), m_area.data());

    g_journal.clear();
    const int home = project->homeLocId();
    if (how == QLatin1String("go")) {
        show(locId, arrangement);
    } else if (how == QLatin1String("none")) {
        root()->setProject(nullptr);
    } else if (how == QLatin1String("unknown")) {
        root()->setProject(project, locId);
    } else {
        project->setHomeLocationId(-1);
        root()->setProject(project, -1);
        project->setHomeLocationId(home);
    }
    QCOMPARE(titles(m_area), shown);
    QCOMPARE(m_area->items().size(), shown.size());
    for (QQuickItem* item : m_area->items())
        QVERIFY(item && item->parentItem() == m_area.data());

    // Everything of the previous view goes before anything of the new one is made, and every
    // widget lets its item go before any item is deleted; moving to a later view of the wing
    // passes its earlier ones.
    QVERIFY(!g_journal.isEmpty());
    QCOMPARE(checkRebuilds(g_journal, {"Gate", "Hall air"}), shown);
    root()->setProject(project, kSite);
}

void tst_WidgetsGl::placement_data()
{
    QTest::addColumn<int>("locId");
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("corner");
    QTest::addColumn<QSizeF>("cellSize");   // 0: the document's own
    QTest::addColumn<QSizeF>("declared");   // the document's size in cells
    QTest::addColumn<QPoint>("shift");
    QTest::newRow("left up, own size") << kSite << 0 << "Gate" << 0 << QSizeF() << QSizeF(6, 7) << QPoint(1, 1);
    QTest::newRow("right down, sized") << kSite << 0 << "Hall air" << 3 << QSizeF(8, 5) << QSizeF(7, 4) << QPoint(2, 1);
    QTest::newRow("left down, own size") << kWing << 0 << "Wing air" << 1 << QSizeF() << QSizeF(7, 4) << QPoint(1, 2);
    QTest::newRow("right up, sized") << kWing << 2 << "Wing gate" << 2 << QSizeF(5, 6) << QSizeF(6, 7) << QPoint(2, 1);
    // Negative offsets in a record place like none.
    QTest::newRow("left up, negative offsets") << kWing << 2 << "Wing chart" << 0 << QSizeF() << QSizeF(7, 4) << QPoint(0, 0);
}

void tst_WidgetsGl::placement()
{
    QFETCH(int, locId);
    QFETCH(int, arrangement);
    QFETCH(QString, title);
    QFETCH(int, corner);
    QFETCH(QSizeF, cellSize);
    QFETCH(QSizeF, declared);
    QFETCH(QPoint, shift);
    show(locId, arrangement);
    QQuickItem* item = itemOf(title);
    QVERIFY(item);
    QCOMPARE(item->property("corner").toInt(), corner);
    QCOMPARE(item->property("xOffset").toInt(), shift.x());
    QCOMPARE(item->property("yOffset").toInt(), shift.y());
    QCOMPARE(item->property("group").toInt(), title.contains(QLatin1String("air")) || title.contains("chart") ? 4 : 7);

    const QSizeF cellsNow = cellSize.isEmpty() ? declared : cellSize;
    const QSizeF size(cells(int(cellsNow.width())), cells(int(cellsNow.height())));
    COMPARE_NEAR(QPointF(item->width(), item->height()), QPointF(size.width(), size.height()));
    // Both placements, the C++ one on attach and the document's own anchoring, agree: the
    // picture of the area shows each widget at its corner whichever ran last.
    auto expectedAt = [&](const QSizeF& area) {
        const bool left = corner == 0 || corner == 1;
        const bool top = corner == 0 || corner == 2;
        return QPointF(left ? cells(shift.x()) : area.width() - cells(shift.x()) - size.width(),
                       top ? cells(shift.y()) : area.height() - cells(shift.y()) - size.height());
    };
    COMPARE_NEAR(item->position(), expectedAt(m_area->size()));

    // The document anchors itself for every corner but the first, whose default value it keeps:
    // a narrower area moves only widgets anchored to the right, and a new offset moves only
    // anchored ones.
    QObject* scene = findItem(mainWindow()->contentItem(), QStringLiteral("Dadod"));
    QVERIFY(scene);
    const QRectF view = scene->property("virtualView").toRectF();
    const QVector4D bounds = scene->property("innerBounds").value<QVector4D>();
    // A free area whose right edge ends 200 short of the view makes its width the narrower ratio.
    scene->setProperty("innerBounds", QVector4D(bounds.x(), bounds.y(), float(view.right() - 200), bounds.w()));
    const qreal narrower = scene->property("virtualView").toRectF().width();
    QVERIFY2(qAbs(narrower - (view.width() - 200)) < 0.01, qPrintable(QString::number(narrower)));
    QTRY_COMPARE(m_area->width(), narrower);
    COMPARE_NEAR(item->position(), expectedAt(m_area->size()));
    const QPointF narrow = item->position();
    item->setProperty("xOffset", shift.x() + 1);
    if (corner == 0)
        COMPARE_NEAR(item->position(), narrow);
    else
        COMPARE_NEAR(QPointF(qAbs(item->position().x() - narrow.x()), item->position().y()),
                     QPointF(cells(shift.x() + 1) - cells(shift.x()), narrow.y()));
    scene->setProperty("innerBounds", bounds);
    QTRY_COMPARE(m_area->width(), view.width());
}

void tst_WidgetsGl::attachOrder()
{
    g_chartUrl = kRecorder;
    show(kYard, 0);
    show(kSite, 0);
    QQuickItem* chart = m_area->items().at(1);
    QVERIFY(chart);
    QVariant given = chart->property("given");
    if (given.userType() == qMetaTypeId<QJSValue>())
        given = given.value<QJSValue>().toVariant();
    // Created with its parent, then told its offsets, its corner and its group, in that order.
    QCOMPARE(given.toStringList(), (QStringList{"parent", "xOffset", "yOffset", "corner", "group"}));
    COMPARE_NEAR(QPointF(chart->width(), chart->height()), QPointF(cells(8), cells(5)));
    g_chartUrl = kChart;
    show(kYard, 0);
    show(kSite, 0);
}

void tst_WidgetsGl::viewport_data()
{
    // What the area is given next, as a change of x, y, width and height from the scene's view.
    QTest::addColumn<QRectF>("change");
    QTest::addColumn<bool>("notified");
    QTest::newRow("the same") << QRectF() << false;
    QTest::newRow("within rounding") << QRectF(1e-13, 0, 0, -1e-12) << false;
    QTest::newRow("half a pixel wider") << QRectF(0, 0, 0.5, 0) << true;
    QTest::newRow("moved") << QRectF(-100, 0, 0, 0) << true;
}

void tst_WidgetsGl::viewport()
{
    QFETCH(QRectF, change);
    QFETCH(bool, notified);
    QObject* scene = findItem(mainWindow()->contentItem(), QStringLiteral("Dadod"));
    const QRectF view = scene->property("virtualView").toRectF();
    const QVector4D bounds = scene->property("innerBounds").value<QVector4D>();
    // The frame binds the area to the scene's visible rectangle, which follows the free area.
    QCOMPARE(m_area->viewport(), view);
    scene->setProperty("innerBounds", QVector4D(100, 0, 1800, 0));
    const QRectF start = scene->property("virtualView").toRectF();
    QCOMPARE(start.x(), 100.0);
    QVERIFY(start != view);
    QCOMPARE(m_area->viewport(), start);
    QSignalSpy changes(m_area.data(), &E::WidgetsArea::viewportChanged);
    m_area->setViewport(QRectF(start.x() + change.x(), start.y() + change.y(), start.width() + change.width(),
                               start.height() + change.height()));
    QCOMPARE(changes.count(), notified ? 1 : 0);
    scene->setProperty("innerBounds", bounds);
    QCOMPARE(m_area->viewport(), view);
}

void tst_WidgetsGl::pictureAndClicks()
{
    show(kSite, 0);
    QQuickItem* camera = itemOf(QStringLiteral("Gate"));
    QQuickItem* chart = itemOf(QStringLiteral("Hall air"));
    QVERIFY(camera && chart);
    QCOMPARE(findItem(camera, QStringLiteral("caption"))->property("text").toString(), QStringLiteral("Camera"));
    QCOMPARE(findItem(chart, QStringLiteral("title"))->property("text").toString(), QStringLiteral("Temperature"));
    // The player and the chart are loaded by their documents; the frames stand without them.
    QVERIFY(findItem(camera, QStringLiteral("player")));
    QVERIFY(findItem(chart, QStringLiteral("chart")));
    QTRY_COMPARE(camera->opacity(), 1.0);
    QTRY_COMPARE(chart->opacity(), 1.0);
    QTRY_COMPARE(m_area->parentItem()->opacity(), 1.0);

    L::Skin* skin = host()->skin();
    const QColor handling = skin->getColorByDuvovodaz(Zir::DuvovodazType::Handling);
    const QColor climate = skin->getColorByDuvovodaz(Zir::DuvovodazType::Climate);
    const QColor workspace = skin->commonBar().centerModalBarWorkspace;
    const struct
    {
        QQuickItem* widget;
        qreal fy;   // a fraction of the height; the strips are i high at top and bottom
        QColor expected;
    } spots[] = {{camera, 0, handling}, {camera, 1, handling}, {camera, 0.8, workspace}, {chart, 0, climate}, {chart, 1, climate}};
    QImage shot;
    QTRY_VERIFY([&] {
        shot = mainWindow()->grabWindow();
        for (const auto& spot : spots) {
            const QRectF rect = sceneRect(spot.widget);
            const qreal y = spot.fy == 0 ? rect.top() + 2 : spot.fy == 1 ? rect.bottom() - 3 : rect.top() + rect.height() * spot.fy;
            if (!near(shot.pixelColor(QPointF(rect.center().x(), y).toPoint()), spot.expected, 3))
                return false;
        }
        return true;
    }());
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("widgets_site.png")));

    g_journal.clear();
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, sceneRect(camera).center().toPoint());
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, sceneRect(chart).center().toPoint());
    QCOMPARE(g_journal, (QStringList{"click Gate", "click Hall air"}));
}

void tst_WidgetsGl::followStates()
{
    show(kSite, 0);
    QQuickItem* camera = itemOf(QStringLiteral("Gate"));
    QQuickItem* chart = itemOf(QStringLiteral("Hall air"));
    QVERIFY(camera && chart);
    QTRY_COMPARE(chart->opacity(), 1.0);
    const E::SubgStatesVec& states = root()->subgStates();
    // Lighting taken exclusive hides every other duvovodaz: both widgets fade out, and the
    // chart also stops being visible; back to expanded, both return.
    QElapsedTimer fade;
    fade.start();
    states.at(Zir::DuvovodazType::Lighting)->changeState(E::DuvovodazState::MONOPOLY);
    QTRY_COMPARE(camera->opacity(), 0.0);
    // The fade takes its half second.
    QVERIFY2(fade.elapsed() >= 450, qPrintable(QString::number(fade.elapsed())));
    QTRY_COMPARE(chart->opacity(), 0.0);
    QVERIFY(!chart->isVisible());
    QVERIFY(camera->isVisible());
    states.at(Zir::DuvovodazType::Lighting)->changeState(E::DuvovodazState::EXPANDED);
    QTRY_COMPARE(camera->opacity(), 1.0);
    QVERIFY(chart->isVisible());

    // Outside the root UI the document finds no root and stays transparent.
    QQmlComponent component(host(), kCamera);
    std::unique_ptr<QObject> outside(component.create(qmlContext(root())));
    auto* lone = qobject_cast<QQuickItem*>(outside.get());
    QVERIFY2(lone, qPrintable(component.errorString()));
    lone->setParentItem(mainWindow()->contentItem());
    QCOMPARE(lone->property("root").value<QObject*>(), nullptr);
    QCOMPARE(lone->opacity(), 0.0);
    QCOMPARE(camera->property("root").value<QObject*>(), root());
}

void tst_WidgetsGl::failedItem()
{
    BelvoTest::MessageCapture capture;
    g_chartUrl = kBroken;
    show(kYard, 0);
    show(kSite, 0);
    // The chart's document fails: its widget stays with no item until the next rebuild.
    QCOMPARE(titles(m_area), (QStringList{"Gate", "Hall air"}));
    QVERIFY(m_area->items().at(0));
    QVERIFY(!m_area->items().at(1));
    QVERIFY(!m_area->widgets().at(1)->qml());
    QVERIFY(capture.contains(QStringLiteral("Broken.qml")));
    g_journal.clear();
    const QSizeF chart(cells(8), cells(5));
    const QPointF where(m_area->width() - cells(2) - chart.width() / 2, m_area->height() - cells(1) - chart.height() / 2);
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, m_area->mapToScene(where).toPoint());
    QVERIFY(entries(QStringLiteral("click")).isEmpty());
    g_chartUrl = kChart;
    show(kYard, 0);
    QCOMPARE(g_journal, (QStringList{"detach Gate", "detach Hall air", "delete Gate"}));
    show(kSite, 0);
}

void tst_WidgetsGl::areaGoes()
{
    show(kSite, 0);
    // A second area in the frame builds the same widgets; when it goes, so do they and their items.
    QQmlComponent component(host());
    component.setData("import Orvel 1.0\nWidgetsArea { width: 800; height: 600 }\n", QUrl(QStringLiteral("qrc:/widgetstest/Area.qml")));
    auto* second = qobject_cast<E::WidgetsArea*>(component.create(qmlContext(root())));
    QVERIFY2(second, qPrintable(component.errorString()));
    second->setParentItem(m_area->parentItem());
    g_journal.clear();
    root()->nextArrangement();   // one arrangement only: nothing moves, nothing rebuilds
    QVERIFY(g_journal.isEmpty());
    show(kYard, 0);
    show(kSite, 0);
    QCOMPARE(titles(second), (QStringList{"Gate", "Hall air"}));
    const QVector<QQuickItem*> items = second->items();
    QCOMPARE(items.at(0)->parentItem(), second);
    g_journal.clear();
    delete second;
    QCOMPARE(g_journal, (QStringList{"detach Gate", "detach Hall air", "delete Gate", "delete Hall air"}));
    QCOMPARE(titles(m_area), (QStringList{"Gate", "Hall air"}));
}

void tst_WidgetsGl::projectGoes()
{
    show(kSite, 0);
    QCOMPARE(titles(m_area), (QStringList{"Gate", "Hall air"}));
    QPointer<L::Entities::IEquipment> camera = m_area->widgets().at(0)->engObj();
    QVERIFY(camera);
    g_journal.clear();
    // With both widgets shown the project is unloaded: they let go while their devices still live.
    session()->restartInternal(QJsonObject{{"type", "empty"}}, false);
    QVERIFY(!root()->project());
    QVERIFY(camera.isNull());
    QCOMPARE(g_journal.mid(0, 4), (QStringList{"detach Gate", "detach Hall air", "delete Gate", "delete Hall air"}));
    QVERIFY(m_area->widgets().isEmpty());
}

int main(int argc, char** argv)
{
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = BelvoShellTest::quietStart;
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_WidgetsGl>(); }, setup);
}

#include "tst_widgetsgl.moc"
