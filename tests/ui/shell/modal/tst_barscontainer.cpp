/*
 * Checks the QML container that stacks modal bars, and the 3D scene, static layer and interface
 * loader beneath it, in a test main window. Cases drive it through context properties, core
 * options and bars from the fixture's factory, then read back QML properties, parents and geometry
 * of items found by object name. The host, its window and the options are shared by the whole run,
 * so cleanup must return them to one resting state: no bars, no blur, no project and a session
 * that is not connected. Animated values are polled; the rest is compared at once.
 */
#include "ModalFixture.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "model/Root.h"
#include "support/MessageCapture.h"
#include "ui/shell/support/CameraMove.h"
#include "ui/shell/support/WindowTypes.h"

#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QVector4D>
#include <QtTest>

#include <memory>

using Vesk::Orvel::Engine::ModalBar;
using Vesk::Orvel::Logic::Entities::Project;
using namespace ModalTest;
using Vesk::Orvel::GetCoreOptions;

namespace {

const QString kNonBarMessage = QStringLiteral("CenterBarContainer work only with children of CenterModalBar");

// Looks the item up afresh on each call and does not check the result, so the blur item must exist
// in the container even while it is invisible.
qreal blurRadius()
{
    return containerItem(QStringLiteral("blur"))->property("radius").toReal();
}

// How long a value animated by a behaviour takes to reach its end, or -1 when it never does.
template <typename Read, typename Value>
qint64 settleTime(Read read, const Value& end)
{
    // The clock starts with the call and not with the animation, so the result can only fall short
    // of the full duration, and callers compare it with a lower bound. A value that is already at
    // its end returns about 0.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        // The match is exact, with no tolerance: the animation has to land on the end value
        // itself. A read that stays a fraction away runs into the five second limit.
        if (read() == end)
            return clock.elapsed();
        // Waiting here runs the event loop, which the animations need to advance; a plain sleep
        // would leave the value where it is.
        QTest::qWait(10);
    }
    // The -1 fails both kinds of check made on the result, "at least 0" and "at least so many
    // milliseconds", so callers need no separate test for a timeout.
    return -1;
}

} // namespace

// The stack of bars and the frame of the main window in the test main window at 1920 x 1080
// (c = 54, i = 6, the grid 3 px in from each edge).
class tst_BarsContainer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the cases and cleanup after each of them, once per
    // data row too. A slot ending in _data fills the table for the case of the same name, so the
    // two must be renamed together.
    void initTestCase();
    void cleanup();
    void nonBarChildIsDestroyed();
    void secondBarPushesTheFirst();
    void closeActiveBar_data();
    void closeActiveBar();
    void closeAllBarsDestroysTheHolder();
    void sceneFollowsProjectAndConnection();
    void animatedSceneValues_data();
    void animatedSceneValues();
    void touchPlaysSound();
    void showStatic();
    void inputArea_data();
    void inputArea();
    void labels_data();
    void labels();
    void staticSlots_data();
    void staticSlots();
    void innerBoundsAndWidgets();
    void interfaceLoader_data();
    void interfaceLoader();

private:
    ModalBar* make(const QString& name, const QVariantMap& options = {});
    QQuickItem* scene() const;
    void setProject(QObject* project);

    // Guarded pointers, because several cases destroy bars themselves: such an entry turns null
    // and is skipped when the list is released.
    QList<QPointer<ModalBar>> m_bars;
    // A project without records: the scene and the interface loader only need one to be shown.
    Project m_project{nullptr, true, QSharedDataPointer<Vesk::Orvel::Zir::Root>(new Vesk::Orvel::Zir::Root)};
};

// The checks run from the host outwards, since each later line dereferences what an earlier one
// proved to be there. Load errors are compared before the lookups so that a broken document is
// reported by its own messages and not as a missing item.
void tst_BarsContainer::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    QVERIFY(host()->dynBarsContainer());
    QCOMPARE(host()->dynBarsContainer()->objectName(), QStringLiteral("CenterBarContainer"));
    QQuickWindow* window = host()->window();
    QVERIFY(window);
    // Has to come before the geometry cases: their expected rectangles hold only once the content
    // item has the window's size.
    fitUnshownWindow(window);
    // Every case starts from a session that is not connected, as each cleanup leaves it.
    host()->setNavoConnected(false);
    QVERIFY(scene());
}

// Runs after failed cases as well, so it relies on nothing that a case was meant to finish.
void tst_BarsContainer::cleanup()
{
    // Bars go first, because the wait for a zero blur radius on the next line can only succeed
    // once no bar holds the blur up. Without that wait the next case could start in the middle of
    // the fade.
    releaseBars(m_bars);
    QTRY_COMPARE(blurRadius(), 0.0);
    setProject(nullptr);
    host()->setNavoConnected(false);
    host()->setContextProperty(QStringLiteral("isDemoSrc"), false);
    auto* options = GetCoreOptions();
    options->setStart3D(true);
    options->setKorvCity(false);
    options->setShowLabels(false);
}

// Cases create their bars through here so that cleanup can hand them back. A failed creation is
// recorded as null, which the release skips, and the caller still has to check the result.
ModalBar* tst_BarsContainer::make(const QString& name, const QVariantMap& options)
{
    ModalBar* bar = createBar(name, options);
    m_bars << bar;
    return bar;
}

// Reads the scene from the container's own property, not by object name. The result is null when
// the property holds no item; initTestCase rules that out for the cases.
QQuickItem* tst_BarsContainer::scene() const
{
    return qobject_cast<QQuickItem*>(host()->dynBarsContainer()->property("dadod3D").value<QObject*>());
}

void tst_BarsContainer::setProject(QObject* project)
{
    // Wrapping the pointer keeps the variant typed as a QObject pointer even when it is null, so
    // QML bindings see null and not undefined.
    host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue(project));
}

void tst_BarsContainer::nonBarChildIsDestroyed()
{
    // Must be in place before the item is created, as the refusal is logged while the expression
    // is being evaluated.
    BelvoTest::MessageCapture messages;
    QQuickItem* container = host()->dynBarsContainer();
    const int children = container->childItems().size();
    // Made the way QML makes items on demand, so the container may destroy it.
    QQmlExpression make(host()->rootContext(), nullptr,
                        QStringLiteral("Qt.createComponent('qrc:/modaltest/NotABar.qml').createObject(null)"));
    // The name make is the local expression here and hides the member function that creates bars.
    QPointer<QObject> item = make.evaluate().value<QObject*>();
    QVERIFY(item);
    // The refusal is immediate but the deletion is not: the child count and the message are
    // compared straight away, while the guarded pointer is given time to clear.
    QCOMPARE(container->childItems().size(), children);
    QCOMPARE(messages.count(QtCriticalMsg, kNonBarMessage), 1);
    QTRY_VERIFY(item.isNull());
}

// Follows the stack through two bars and back: the open bar sits in the holder with the focus, a
// second one moves it into the well, and destroying the second brings it back. Blur and tint have
// to follow whichever bar is active at each step.
void tst_BarsContainer::secondBarPushesTheFirst()
{
    QQuickItem* holder = containerItem(QStringLiteral("barHolder"));
    QQuickItem* well = containerItem(QStringLiteral("barsWell"));
    QQuickItem* tint = containerItem(QStringLiteral("tint"));
    QQuickItem* container = host()->dynBarsContainer();
    QVERIFY(holder && well && tint);
    QCOMPARE(container->property("hasActiveBar").toBool(), false);
    QCOMPARE(container->property("activeBar").value<QObject*>(), nullptr);
    QCOMPARE(blurRadius(), 0.0);
    QVERIFY(!containerItem(QStringLiteral("blur"))->isVisible());

    ModalBar* first = make(kRecordingBar);
    QVERIFY(first);
    QCOMPARE(first->parentItem(), holder);
    first->open();
    QCOMPARE(container->property("hasActiveBar").toBool(), true);
    QCOMPARE(container->property("activeBar").value<QObject*>(), first);
    QVERIFY(first->hasFocus());
    QVERIFY(blurRadius() < 32);   // animated towards the bar's radius
    // Checks the duration as well as the end value: a jump straight to 32 would return about 0 and
    // fail.
    QVERIFY(settleTime(blurRadius, 32.0) >= 400);
    QVERIFY(containerItem(QStringLiteral("blur"))->isVisible());
    QCOMPARE(tint->opacity(), 0.8);

    // A radius other than the first bar's 32 shows that the blur is taken from the active bar. The
    // tint goes with it: 32 gives 0.8 and 16 gives 0.4, both the radius divided by 40.
    ModalBar* second = make(kCenterBar, {{QStringLiteral("blurRadius"), 16}});
    QVERIFY(second);
    second->open();
    QCOMPARE(first->parentItem(), well);
    QVERIFY(!first->hasFocus());
    // Last among its siblings means drawn above the scene and the loader, which share the well, as
    // long as their z values are equal.
    QCOMPARE(well->childItems().last(), first);
    QCOMPARE(second->parentItem(), holder);
    QCOMPARE(container->property("activeBar").value<QObject*>(), second);
    QVERIFY(settleTime(blurRadius, 16.0) >= 0);
    QCOMPARE(tint->opacity(), 0.4);

    // The raw pointer must not be used once the bar is deleted, so the wait watches a guarded
    // copy, which is pointed at the first bar later on.
    QPointer<ModalBar> gone = second;
    second->destroyBar();
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(first->parentItem(), holder);
    QVERIFY(first->hasFocus());
    QCOMPARE(container->property("activeBar").value<QObject*>(), first);
    QVERIFY(settleTime(blurRadius, 32.0) >= 0);

    gone = first;
    first->destroyBar();
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(container->property("hasActiveBar").toBool(), false);
    QVERIFY(settleTime(blurRadius, 0.0) >= 400);
    QVERIFY(!containerItem(QStringLiteral("blur"))->isVisible());
    // The well is back to its permanent children, so the first bar left nothing behind when it
    // returned to the holder.
    QCOMPARE(well->childItems().size(), 2);   // the scene and the loader
}

void tst_BarsContainer::closeActiveBar_data()
{
    QTest::addColumn<bool>("withBar");
    QTest::newRow("no bar") << false;
    QTest::newRow("active bar") << true;
}

// The row without a bar checks that the call is harmless on an empty stack: it must succeed and
// log neither a warning nor a critical message. With a bar, the request has to reach it exactly
// once.
void tst_BarsContainer::closeActiveBar()
{
    QFETCH(bool, withBar);
    BelvoTest::MessageCapture messages;
    ModalBar* bar = withBar ? make(kRecordingBar) : nullptr;
    if (bar)
        bar->open();
    QVERIFY(QMetaObject::invokeMethod(host()->dynBarsContainer(), "closeActiveBar"));
    if (bar)
        QCOMPARE(bar->property("closeRequests").toInt(), 1);
    QCOMPARE(messages.texts(QtWarningMsg), QStringList{});
    QCOMPARE(messages.texts(QtCriticalMsg), QStringList{});
}

void tst_BarsContainer::closeAllBarsDestroysTheHolder()
{
    QPointer<ModalBar> waiting = make(kCenterBar);
    QPointer<ModalBar> active = make(kCenterBar);
    QVERIFY(waiting && active);
    // The order decides the roles: opening the second bar pushes the first into the well, so only
    // the second is in the holder when the call comes.
    waiting->open();
    active->open();
    // Connected before the call, since the signal is counted right after it without any waiting.
    QSignalSpy destroyed(active.data(), &ModalBar::destroyed);
    QVERIFY(QMetaObject::invokeMethod(host()->dynBarsContainer(), "closeAllBars"));
    QCOMPARE(destroyed.count(), 1);
    QTRY_VERIFY(active.isNull());
    // Only the holder is emptied: the bar that waited in the well comes back.
    QVERIFY(waiting);
    QCOMPARE(host()->dynBarsContainer()->property("activeBar").value<QObject*>(), waiting.data());
}

// The changes are compared without waiting, so the scene's project has to follow the context
// property at once, in both directions.
void tst_BarsContainer::sceneFollowsProjectAndConnection()
{
    QCOMPARE(scene()->property("project").value<QObject*>(), nullptr);
    setProject(&m_project);
    QCOMPARE(scene()->property("project").value<QObject*>(), static_cast<QObject*>(&m_project));
    setProject(nullptr);
    QCOMPARE(scene()->property("project").value<QObject*>(), nullptr);
}

void tst_BarsContainer::animatedSceneValues_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("end");
    QTest::addColumn<int>("duration");
    // The controls fade with the session's connection, the scene's colours blend.
    QTest::newRow("controls opacity") << "ctrlsOpacity" << QVariant(1.0) << 250;
    // The two colours are written straight to the scene, while the controls' opacity is reached
    // only by connecting the session.
    QTest::newRow("vignetting colour") << "vigettingColor" << QVariant(QColor(Qt::red)) << 500;
    QTest::newRow("background colour") << "backgroundColor" << QVariant(QColor(Qt::blue)) << 500;
}

void tst_BarsContainer::animatedSceneValues()
{
    QFETCH(QString, property);
    QFETCH(QVariant, end);
    QFETCH(int, duration);
    const QByteArray name = property.toLatin1();
    if (property == QLatin1String("ctrlsOpacity")) {
        // The fade-out begun by an earlier disconnect may still be running, and a start from above
        // 0 would make the measured time too short.
        QTRY_COMPARE(scene()->property(name).toReal(), 0.0);
        host()->setNavoConnected(true);
    } else {
        scene()->setProperty(name, end);
    }
    // Straight after the change the value must not be at its end yet, which tells an animated
    // property from one that jumps.
    QVERIFY(scene()->property(name) != end);
    const qint64 took = settleTime([&] { return scene()->property(name); }, end);
    // A fifth of the duration is allowed for the time lost before the clock starts: 250 ms must
    // take at least 200, 500 ms at least 400.
    QVERIFY2(took >= duration * 8 / 10, qPrintable(QString::number(took)));
}

void tst_BarsContainer::touchPlaysSound()
{
    // The counter runs on through the whole test program, so only the increase by one is checked.
    const int touches = host()->audio()->touches;
    QVERIFY(QMetaObject::invokeMethod(scene(), "playTouch"));
    QCOMPARE(host()->audio()->touches, touches + 1);
}

void tst_BarsContainer::showStatic()
{
    QQuickItem* layer = containerItem(QStringLiteral("staticLayer"));
    QVERIFY(layer);
    // An untyped parameter of a QML function is a QVariant to the meta-object system, so the
    // argument has to be passed as one for the call to be found.
    QVERIFY(QMetaObject::invokeMethod(scene(), "showStatic", Q_ARG(QVariant, false)));
    QTRY_COMPARE(layer->opacity(), 0.0);
    QVERIFY(!layer->isEnabled());
    // Showing the layer again is also the restoration: cleanup does not touch it, and later cases
    // need it visible and enabled.
    QVERIFY(QMetaObject::invokeMethod(scene(), "showStatic", Q_ARG(QVariant, true)));
    QTRY_COMPARE(layer->opacity(), 1.0);
    QVERIFY(layer->isEnabled());
}

void tst_BarsContainer::inputArea_data()
{
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<bool>("start3D");
    QTest::addColumn<int>("bar");   // 0 none, 1 open with its background area, 2 without it
    QTest::addColumn<bool>("animated");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    // Visibility follows the 3D option alone in these rows, while enabling depends on the project,
    // the bar and the camera. The 1D row therefore expects an area that is hidden yet still
    // enabled.
    QTest::newRow("3D scene") << true << true << 0 << false << true << true;
    QTest::newRow("1D interface") << true << false << 0 << false << false << true;
    QTest::newRow("bar swallows input") << true << true << 1 << false << true << false;
    QTest::newRow("bar lets input through") << true << true << 2 << false << true << true;
    QTest::newRow("camera moving") << true << true << 0 << true << true << false;
    // The area serves a scene with a project only.
    QTest::newRow("no project") << false << true << 0 << false << true << false;
}

void tst_BarsContainer::inputArea()
{
    QFETCH(bool, withProject);
    QFETCH(bool, start3D);
    QFETCH(int, bar);
    // The project is set in every row and then taken away where none is wanted, so that row checks
    // the way back to null and not just an untouched start.
    setProject(&m_project);
    if (!withProject)
        setProject(nullptr);
    QFETCH(bool, animated);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    GetCoreOptions()->setStart3D(start3D);
    if (bar) {
        ModalBar* open = make(kCenterBar);
        QVERIFY(open);
        // Set before the bar opens, so the container meets the bar with its background area
        // already in the wanted state.
        open->property("bgMA").value<QObject*>()->setProperty("enabled", bar == 1);
        open->open();
    }
    if (animated)
        QVERIFY(BelvoShellTest::startCameraMove(scene()));
    QQuickItem* area = containerItem(QStringLiteral("inputArea"));
    QVERIFY(area);
    // With the camera moving, these two checks must run before anything that processes events for
    // long, or the move could end and the input would be back.
    QCOMPARE(area->isVisible(), visible);
    QCOMPARE(area->isEnabled(), enabled);
    if (animated) {
        // The input comes back once the camera stands still.
        QVERIFY(BelvoShellTest::waitCameraStill(scene()));
        QVERIFY(area->isEnabled());
    }
}

void tst_BarsContainer::labels_data()
{
    QTest::addColumn<bool>("lock");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("showLabels");
    QTest::addColumn<bool>("visible");
    // The rows amount to: visible when the option is on, the lock area is hidden, and either the
    // session is connected or the source is the demo. Each of the last three rows breaks one of
    // these conditions.
    QTest::newRow("connected") << false << true << false << true << true;
    QTest::newRow("demo source") << false << false << true << true << true;
    QTest::newRow("neither") << false << false << false << true << false;
    QTest::newRow("option off") << false << true << true << false << false;
    QTest::newRow("lock area shown") << true << true << true << true << false;
}

void tst_BarsContainer::labels()
{
    QFETCH(bool, lock);
    QFETCH(bool, connected);
    QFETCH(bool, demo);
    QFETCH(bool, showLabels);
    QFETCH(bool, visible);
    // Searched from the window's content item, as the lock area is looked up outside the container
    // that the other items come from.
    QQuickItem* lockArea = findItem(host()->window()->contentItem(), QStringLiteral("lockArea"));
    QVERIFY(lockArea);
    lockArea->setVisible(lock);
    host()->setNavoConnected(connected);
    host()->setContextProperty(QStringLiteral("isDemoSrc"), demo);
    GetCoreOptions()->setShowLabels(showLabels);
    QQuickItem* labelsArea = containerItem(QStringLiteral("labelsArea"));
    QVERIFY(labelsArea);
    QCOMPARE(labelsArea->isVisible(), visible);
    // Cleanup does not reset the lock area, so the case hides it again itself.
    lockArea->setVisible(false);
}

void tst_BarsContainer::staticSlots_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("rect");
    // The layer is inset by xStart (3) at the sides; the navigation bar (1.5c + i = 87 high) sits
    // c/4 from the top and c/3 (18) from the sides, the status bar (2c + i = 114) at the bottom.
    QTest::newRow("layer") << "staticLayer" << QRectF(3, 0, 1914, 1080);
    // Left is 3 + 18 = 21 and the width 1914 - 2 * 18 = 1878. The groups below start one i under
    // the bar, 13.5 + 87 + 6 = 106.5, and end one i above the status bar, 1080 - 114 - 6 = 960.
    QTest::newRow("navigation bar") << "navigationBarSlot" << QRectF(21, 13.5, 1878, 87);
    QTest::newRow("enginery groups") << "engGroupsSlot" << QRectF(3, 106.5, 1914, 960 - 106.5);
    // The logo is as wide as it is high; the user selector and the status bar end c/3 before it.
    QTest::newRow("logo") << "logoSlot" << QRectF(1899 - 114, 966, 114, 114);
    // The selector is empty here and has no width, yet its gap still counts: the logo starts at
    // 1785, the selector stands at 1767 and the status bar ends at 1749.
    QTest::newRow("user selector") << "userSelectorSlot" << QRectF(1785 - 18, 978, 0, 90);
    QTest::newRow("status bar") << "statusBarSlot" << QRectF(21, 966, 1749 - 21, 114);
}

void tst_BarsContainer::staticSlots()
{
    QFETCH(QString, name);
    QFETCH(QRectF, rect);
    QQuickItem* slot = containerItem(name);
    QVERIFY(slot);
    QCOMPARE(sceneRect(slot), rect);
    // The logo, the user selector (hidden while nobody is signed in) and the enginery groups
    // manager have arrived in their slots so far.
    if (name == QLatin1String("logoSlot") || name == QLatin1String("userSelectorSlot")
        || name == QLatin1String("engGroupsSlot"))
        QCOMPARE(slot->childItems().size(), 1);
    // The navigation and status bars have too.
    else if (name == QLatin1String("navigationBarSlot") || name == QLatin1String("statusBarSlot"))
        QCOMPARE(slot->childItems().size(), 1);
    else if (name.endsWith(QLatin1String("Slot")))
        QVERIFY(slot->childItems().isEmpty());
}

void tst_BarsContainer::innerBoundsAndWidgets()
{
    QQuickItem* groups = containerItem(QStringLiteral("engGroupsSlot"));
    QQuickItem* widgets = containerItem(QStringLiteral("widgetsAreaSlot"));
    QVERIFY(groups && widgets);
    // The groups reserve 3c + 2i on each side; the free area lies between them and between
    // the navigation and status bars.
    groups->setProperty("lbw", 168);
    // Differs from the left width on purpose of the check: swapped sides would give other bounds.
    // Left is 3 + 168 = 171, right 1917 - 160 = 1757, and the top inset 13.5 + 87 = 100.5.
    groups->setProperty("rbw", 160);
    // Left edge, top inset, right edge, bottom inset.
    QCOMPARE(scene()->property("innerBounds").value<QVector4D>(), QVector4D(171, 100.5, 1917 - 160, 114));
    // The scene shrinks into that area: the free height (1080 - 2 * 114) is the narrower ratio.
    const QRectF free(QPointF(171, 100.5), QPointF(1917 - 160, 1080 - 114));
    // The height allows 852 / 1080, about 0.79, and the width 1586 / 1920, about 0.83, so the
    // height limits the view. The small margin in the next check absorbs rounding.
    const QRectF view = scene()->property("virtualView").toRectF();
    QVERIFY2(free.adjusted(-0.01, -0.01, 0.01, 0.01).contains(view), qPrintable(QStringLiteral("%1 %2 %3 %4")
        .arg(view.x()).arg(view.y()).arg(view.width()).arg(view.height())));
    QCOMPARE(view.left(), 171.0);
    QVERIFY(qAbs(view.height() - (1080 - 2 * 114)) < 0.01);
    groups->setProperty("lbw", 0);
    groups->setProperty("rbw", 0);

    // The widgets' area spans the scene's virtual view. From 100 to 1800 the free width is the
    // narrower ratio, so the view is 1700 wide.
    const QVector4D bound = scene()->property("innerBounds").value<QVector4D>();
    // Zero insets at top and bottom leave the full height, so the width limits the view this time:
    // 1700 / 1920 is about 0.89.
    scene()->setProperty("innerBounds", QVector4D(100, 0, 1800, 0));
    QCOMPARE(scene()->property("virtualView").toRectF().left(), 100.0);
    QVERIFY(qAbs(scene()->property("virtualView").toRectF().width() - 1700) < 0.01);
    const QRectF rect = sceneRect(widgets);
    QCOMPARE(rect.left(), 100.0);
    QCOMPARE(rect.width(), scene()->property("virtualView").toRectF().width());
    // Only the horizontal extent follows the view; top and bottom stay those of the enginery
    // groups, 106.5 and 960.
    QCOMPARE(rect.top(), 106.5);
    QCOMPARE(rect.bottom(), 960.0);
    // Puts back the bounds read before the override, since the scene is shared with the cases that
    // follow.
    scene()->setProperty("innerBounds", bound);
    host()->setNavoConnected(true);
    QTRY_COMPARE(widgets->opacity(), 1.0);
    // Compared without a wait of its own, so the groups have to fade in step with the widgets.
    QCOMPARE(groups->opacity(), 1.0);
    host()->setNavoConnected(false);
    QTRY_COMPARE(widgets->opacity(), 0.0);
    QCOMPARE(groups->opacity(), 0.0);
}

void tst_BarsContainer::interfaceLoader_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("korvCity");
    QTest::addColumn<bool>("start3D");
    QTest::addColumn<QString>("source");
    const QString korv = QStringLiteral("qrc:/Classic/Common/KorvCity/main.qml");
    const QString oneD = QStringLiteral("qrc:/Classic/Common/Interface1D/main.qml");
    // Korv city is switched on here, so the empty source can only come from the missing project.
    // The later rows show that Korv city wins over the 3D option, and that the 1D interface is
    // chosen only when both are off.
    QTest::newRow("no project") << false << true << false << QString();
    QTest::newRow("Korv city") << true << true << false << korv;
    QTest::newRow("Korv city over 3D") << true << true << true << korv;
    QTest::newRow("1D interface") << true << false << false << oneD;
    QTest::newRow("3D scene") << true << false << true << QString();
}

void tst_BarsContainer::interfaceLoader()
{
    QFETCH(bool, project);
    QFETCH(bool, korvCity);
    QFETCH(bool, start3D);
    QFETCH(QString, source);
    // The two interfaces arrive with their own features; until then the loader only reports
    // that the file is missing.
    BelvoTest::MessageCapture quiet(false);
    GetCoreOptions()->setKorvCity(korvCity);
    GetCoreOptions()->setStart3D(start3D);
    setProject(project ? &m_project : nullptr);
    QQuickItem* loader = containerItem(QStringLiteral("interfaceLoader"));
    QVERIFY(loader);
    // Only the chosen address is compared, not the loader's status, so the case does not depend on
    // the interface being loadable.
    QCOMPARE(loader->property("source").toUrl(), QUrl(source));
}

// The moc include after this line is needed because the Q_OBJECT class is defined in a source
// file, not in a header.
BELVO_WINDOW_TEST_MAIN_WITH(tst_BarsContainer, ModalTest::document())
#include "tst_barscontainer.moc"
