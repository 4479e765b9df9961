/*
 * Tests levers in two ways of use: as popups made by createLever, placed by open and fed finger
 * positions through moved, and as an ordinary item dragged with mouse events. In both, state names
 * the end where the handle sits, while value holds the choice. The popup reports a switch at once
 * through setIsOn; the dragged lever changes state during the drag but signals setOn or setOff
 * only on release. initTestCase has to run first, because it supplies the scene item that the
 * popups take as their parent.
 */
#include "FadingFixture.h"
#include "ui/shell/controls/LeverCtrlBase.h"
#include "ui/shell/grid/OrvelUI.h"

#include <QSignalSpy>
#include <QtTest>

using Vesk::Orvel::Engine::LeverCtrlBase;
using Vesk::Orvel::Engine::createLever;
using namespace FadingTest;

// Lets the enum travel in a QVariant, which addColumn and QFETCH need for the value columns.
Q_DECLARE_METATYPE(LeverCtrlBase::Value)

namespace {

const char kTumbler[] = "Classic/Common/Controls/AirOnOffTumbler";
const QString kLever = QStringLiteral("Classic/Common/Controls/LeverCtrl");

QQuickItem* handleOf(QQuickItem* lever)
{
    return findItem(lever, QStringLiteral("handle"));
}

// The handle's centre in scene coordinates once its animation has settled.
QPointF settledHandleCentre(QQuickItem* lever)
{
    QQuickItem* handle = handleOf(lever);
    QPointF last;
    QPointF now = sceneRect(handle).center();
    // Compares two positions 350 ms apart and stops when they are equal. It waits at least once,
    // so a handle that has not begun to move at the first reading is not taken as settled.
    do {
        last = now;
        QTest::qWait(350);
        now = sceneRect(handle).center();
    } while (now != last);
    return now;
}

} // namespace

// The levers as the scene's air controls make and drive them, and the general lever dragged by
// a real finger on the application's window.
class tst_Levers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void create_data();
    void create();
    void open_data();
    void open();
    void moved_data();
    void moved();
    void drag_data();
    void drag();

private:
    // Shared by every test and published to QML as a raw pointer, so it has to outlive the levers
    // that open on it. Being their visual parent does not make it their owner: each test holds its
    // lever in a unique_ptr.
    std::unique_ptr<QQuickItem> m_scene;
};

void tst_Levers::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    prepareWindow();
    // The scene item the popups open on.
    m_scene = std::make_unique<QQuickItem>();
    m_scene->setParentItem(host()->window()->contentItem());
    m_scene->setSize(host()->window()->size());
    host()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(m_scene.get()));
}

void tst_Levers::create_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<LeverCtrlBase::Value>("value");
    QTest::addColumn<QString>("state");   // empty: no lever

    QTest::newRow("undefined") << QByteArray(kTumbler) << LeverCtrlBase::Undef << "middle";
    QTest::newRow("on") << QByteArray(kTumbler) << LeverCtrlBase::On << "on";
    QTest::newRow("off") << QByteArray(kTumbler) << LeverCtrlBase::Off << "off";
    QTest::newRow("general lever") << kLever.toUtf8() << LeverCtrlBase::Off << "off";
    // This row and the two after it expect null from createLever: an item of another kind, an item
    // that merely has a value, and a path with nothing to load.
    QTest::newRow("no lever") << QByteArray("Classic/Common/Controls/RoundButtons/RoundButton")
                              << LeverCtrlBase::On << "";
    QTest::newRow("item with a value, no lever") << QByteArray("qrc:/fadingtest/NotALever.qml") << LeverCtrlBase::On << "";
    QTest::newRow("no file") << QByteArray("Classic/Common/Controls/NoSuchLever") << LeverCtrlBase::On << "";
}

void tst_Levers::create()
{
    QFETCH(QByteArray, path);
    QFETCH(LeverCtrlBase::Value, value);
    QFETCH(QString, state);

    std::unique_ptr<LeverCtrlBase> lever(createLever(path.constData(), value));
    QCOMPARE(bool(lever), !state.isEmpty());
    if (!lever)
        return;
    QCOMPARE(lever->value(), value);
    QCOMPARE(lever->state(), state);
    QVERIFY(lever->manualFading());
    const float c = host()->grid()->c();
    const float i = host()->grid()->i();
    // With c at 50 and i at 10 the lever is 110 wide and 190 high.
    QCOMPARE(lever->width(), qreal(2 * c + i));
    QCOMPARE(lever->height(), 3.2 * qreal(c) + 3 * qreal(i));
    // The tumbler comes with the scene as its parent and stays hidden until opened. The general
    // lever is not held to this, so both are given the parent and shown below.
    if (path == kTumbler) {
        QCOMPARE(lever->parentItem(), m_scene.get());
        QVERIFY(!lever->isVisible());
    }
    lever->setParentItem(m_scene.get());
    lever->setVisible(true);
    const QPointF centre = settledHandleCentre(lever.get());
    const QRectF box = sceneRect(lever.get());
    const qreal half = handleOf(lever.get())->height() / 2;
    // At either end the handle lies flush with the lever's edge, so its centre is half its height
    // further in. In a box from 0 to 190 with a handle 100 high, on is at 50, off at 140 and
    // undefined at 95.
    const qreal expectedY = state == "on" ? box.top() + half : state == "off" ? box.bottom() - half : box.center().y();
    QCOMPARE(centre, QPointF(box.center().x(), expectedY));
}

void tst_Levers::open_data()
{
    QTest::addColumn<LeverCtrlBase::Value>("value");

    QTest::newRow("undefined") << LeverCtrlBase::Undef;
    QTest::newRow("on") << LeverCtrlBase::On;
    QTest::newRow("off") << LeverCtrlBase::Off;
}

void tst_Levers::open()
{
    QFETCH(LeverCtrlBase::Value, value);

    std::unique_ptr<LeverCtrlBase> lever(createLever(kTumbler, value));
    QVERIFY(lever);
    const QPoint finger(700, 500);
    lever->open(finger);
    QVERIFY(lever->isVisible());
    // The handle, not the lever, ends up under the finger. As its place in the lever depends on
    // the value, the lever itself has to open at a different height for each row.
    QCOMPARE(settledHandleCentre(lever.get()), QPointF(finger));
}

void tst_Levers::moved_data()
{
    QTest::addColumn<LeverCtrlBase::Value>("value");
    QTest::addColumn<QList<qreal>>("heights");   // finger heights, as parts of the lever's height
    // What moved returns for each height: 1 when the lever switches to on, -1 when it switches to
    // off, 0 when nothing changes. Only a nonzero result comes with a signal.
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QList<bool>>("emitted");    // setIsOn arguments, in order

    QTest::newRow("undefined, up, up again") << LeverCtrlBase::Undef << QList<qreal>{0.1, 0.05}
                                             << QList<int>{1, 0} << QList<bool>{true};
    QTest::newRow("undefined, down") << LeverCtrlBase::Undef << QList<qreal>{0.9} << QList<int>{-1} << QList<bool>{false};
    // The handle is taller than half the lever: at the centre the upper zone wins.
    QTest::newRow("undefined, centre") << LeverCtrlBase::Undef << QList<qreal>{0.5} << QList<int>{1} << QList<bool>{true};
    QTest::newRow("on, up") << LeverCtrlBase::On << QList<qreal>{0.1} << QList<int>{0} << QList<bool>{};
    // The step to 0.95 switches off; at 0.55 the lever is off already, so it returns 0 and emits
    // nothing; 0.02 switches it on again. Three moves give two signals.
    QTest::newRow("on, down, up") << LeverCtrlBase::On << QList<qreal>{0.95, 0.55, 0.02}
                                  << QList<int>{-1, 0, 1} << QList<bool>{false, true};
    // The finger may leave the lever: a height above 1 counts as the lower end, one below 0 as the
    // upper.
    QTest::newRow("off, below the lever") << LeverCtrlBase::Off << QList<qreal>{1.5} << QList<int>{0} << QList<bool>{};
    QTest::newRow("off, above the lever") << LeverCtrlBase::Off << QList<qreal>{-0.5} << QList<int>{1} << QList<bool>{true};
}

void tst_Levers::moved()
{
    QFETCH(LeverCtrlBase::Value, value);
    QFETCH(QList<qreal>, heights);
    QFETCH(QList<int>, results);
    QFETCH(QList<bool>, emitted);

    std::unique_ptr<LeverCtrlBase> lever(createLever(kTumbler, value));
    QVERIFY(lever);
    lever->open(QPoint(600, 500));
    QSignalSpy setIsOn(lever.get(), &LeverCtrlBase::setIsOn);
    const QRectF box = sceneRect(lever.get());
    for (int k = 0; k < heights.size(); ++k) {
        // Turns a part of the height into a scene position: in a box 190 high, 0.1 lies 19 below
        // the top.
        const QPointF finger(box.center().x(), box.top() + heights[k] * box.height());
        QVariant result;
        // Called by name with QVariant both ways, the form in which an untyped QML function
        // appears to C++.
        QVERIFY(QMetaObject::invokeMethod(lever.get(), "moved", Q_RETURN_ARG(QVariant, result),
                                          Q_ARG(QVariant, finger)));
        QCOMPARE(result.toInt(), results[k]);
    }
    QList<bool> got;
    for (const auto& args : setIsOn)
        got << args.at(0).toBool();
    QCOMPARE(got, emitted);
}

void tst_Levers::drag_data()
{
    QTest::addColumn<LeverCtrlBase::Value>("value");
    QTest::addColumn<QList<QPointF>>("steps");   // finger moves, in cells from the press point
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("setOn");
    QTest::addColumn<int>("setOff");

    // The second move is only 0.6 beyond the first, yet it switches: travel adds up from the press
    // point, not from the previous move.
    QTest::newRow("up") << LeverCtrlBase::Undef << QList<QPointF>{{0, -0.6}, {0, -1.2}} << "on" << 1 << 0;
    QTest::newRow("down") << LeverCtrlBase::Undef << QList<QPointF>{{0, 1.2}} << "off" << 0 << 1;
    QTest::newRow("less than a cell") << LeverCtrlBase::Undef << QList<QPointF>{{0, -0.9}} << "middle" << 0 << 0;
    QTest::newRow("sideways") << LeverCtrlBase::Undef << QList<QPointF>{{1.5, -1.2}} << "middle" << 0 << 0;
    // After a switch, travel counts from where the finger then was: from -1.1 to 0.2 is 1.3 down,
    // enough for off. In the next row, -1.1 to -0.3 is only 0.8 back, so the lever stays on.
    QTest::newRow("up, then down from there") << LeverCtrlBase::Undef << QList<QPointF>{{0, -1.1}, {0, 0.2}}
                                              << "off" << 0 << 1;
    QTest::newRow("up, back a little") << LeverCtrlBase::Undef << QList<QPointF>{{0, -1.1}, {0, -0.3}}
                                       << "on" << 1 << 0;
    QTest::newRow("up when on") << LeverCtrlBase::On << QList<QPointF>{{0, -1.2}} << "on" << 0 << 0;
    QTest::newRow("down when on") << LeverCtrlBase::On << QList<QPointF>{{0, 1.2}} << "off" << 0 << 1;
}

void tst_Levers::drag()
{
    QFETCH(LeverCtrlBase::Value, value);
    QFETCH(QList<QPointF>, steps);
    QFETCH(QString, state);
    QFETCH(int, setOn);
    QFETCH(int, setOff);

    auto item = makeItem(kLever, 600, 300, {{"value", int(value)}});
    auto* lever = qobject_cast<LeverCtrlBase*>(item.get());
    QVERIFY(lever);
    // The signals are named by string and looked up at run time, which also works for signals
    // declared in QML.
    QSignalSpy ons(lever, SIGNAL(setOn()));
    QSignalSpy offs(lever, SIGNAL(setOff()));
    const qreal c = host()->grid()->c();
    const QPointF press = sceneRect(lever).center();
    QQuickWindow* window = host()->window();
    QTest::mousePress(window, Qt::LeftButton, {}, press.toPoint());
    for (const QPointF& step : steps)
        QTest::mouseMove(window, (press + step * c).toPoint());
    QCOMPARE(lever->state(), state);
    // The state has followed the finger by now, but nothing may be signalled while the button is
    // down.
    QCOMPARE(ons.count() + offs.count(), 0);
    QTest::mouseRelease(window, Qt::LeftButton, {}, (press + steps.last() * c).toPoint());
    QCOMPARE(ons.count(), setOn);
    QCOMPARE(offs.count(), setOff);
    // A row expects at most one of the two signals, so a nonzero sum means that the drag made a
    // choice.
    const bool chose = setOn + setOff;
    if (chose) {
        QCOMPARE(lever->value(), setOn ? LeverCtrlBase::On : LeverCtrlBase::Off);
        // A choice also starts the lever's fade. Its decay leaves 0 only on a later timer event,
        // hence the polling.
        QTRY_VERIFY_WITH_TIMEOUT(lever->decay() > 0.0f, 1000);
    } else {
        QCOMPARE(lever->value(), value);
    }
}

BELVO_SHELL_TEST_MAIN(tst_Levers)
#include "tst_levers.moc"
