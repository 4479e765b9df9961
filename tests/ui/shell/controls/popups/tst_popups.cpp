/*
 * Opens shutter levers, a slider and a preset column in the application's test scene and compares
 * their geometry, state and commands with tables of expected values. createPopup() hands a popup
 * to the scene control; a press on the window then opens it, moves change its selection and the
 * release ends the gesture. The slider is instead placed and shown by makeSlider(). Commands end
 * in a RecordingShade or a PresetChannel, where the test reads them back. m_popup and m_delegate
 * carry the current objects to cleanup().
 */
#include "PopupFixture.h"
#include "app/channels/IStoredChannelPropInc.h"
#include "app/channels/StoredValue.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/skin/Skin.h"

#include <QElapsedTimer>
#include <QQmlPropertyMap>
#include <QtTest>

#include <memory>

using namespace PopupTest;
namespace O = Vesk::Orvel;

namespace {

using Moves = QList<QPoint>;

// A group's preset channel whose writes, which would become commands, are recorded instead.
class PresetChannel : public O::IStoredChannelPropInc
{
public:
    // The base is constructed before stored and is given its address, so init() waits for the
    // body, where both members exist. The setter only appends to writes, so a popup's write leaves
    // the reported value as it was.
    PresetChannel() : O::IStoredChannelPropInc(&stored)
    {
        init();
        assignSetter([this](const QVariant& value) { writes << value; });
    }
    // Stores the value with its agreement flag first, then runs internalUpdate(). None of this may
    // show up in writes, as some rows expect an empty list.
    void report(int value, bool inconsistent)
    {
        setData<int>(QUuid(), QDateTime::currentDateTime(), value, inconsistent, false, false);
        internalUpdate();
    }
    O::StoredValue<int> stored;
    QVariantList writes;
};

const QPoint kFinger(900, 500);

// Gives the thumb's place as a share of its free travel, so one expectation fits both lever sizes.
// In the 87 x 234 lever the 69.3 px thumb can travel 164.7 px down, so y 82.35 gives 0.5. The
// thumb must be smaller than the popup on both axes, since the travel is the divisor.
QPointF thumbFraction(QQuickItem* popup)
{
    QQuickItem* thumb = findItem(popup, QStringLiteral("thumb"));
    const qreal freeX = popup->width() - thumb->width();
    const qreal freeY = popup->height() - thumb->height();
    return {thumb->x() / freeX, thumb->y() / freeY};
}

} // namespace

// The popups inside the real application, driven by real mouse events through a scene control
// that calls them as the device controls do.
class tst_Popups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void shutterActions_data();
    void shutterActions();

    void sliderValueFromHeight_data();
    void sliderValueFromHeight();
    void sliderThumb_data();
    void sliderThumb();
    void sliderDragStopsAtUpperLimit();

    void flagsSelection_data();
    void flagsSelection();
    void flagsThumbFollows();

private:
    QQuickItem* makeSlider(const QVariantMap& options = {});
    QQuickItem* openFlags(PresetChannel& channel, const QVariantList& presets);

    QQuickItem* m_popup = nullptr;
    // The popup side gets a bare pointer to this map, so it has to stay alive until the popup is
    // gone.
    std::unique_ptr<QQmlPropertyMap> m_delegate;
};

void tst_Popups::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    QQuickWindow* window = host()->window();
    QVERIFY(window);
    // Without OpenGL the window is not shown; its content takes the size a shown one would.
    window->contentItem()->setSize(window->size());
    // The pixel figures in the data tables belong to this grid; a different one stops the run here
    // instead of failing row after row.
    QCOMPARE(host()->grid()->c(), 54.0f);
    QCOMPARE(host()->grid()->i(), 6.0f);
    publishScene();
}

// Qt Test calls this after each data row, also when a failed check returned early. The popup goes
// first, its deferred deletion carried out inside releasePopup(), and the delegate map it was
// given follows.
void tst_Popups::cleanup()
{
    if (m_popup)
        releasePopup(m_popup);
    m_delegate.reset();
}

// Moves are offsets from the press point, the middle of the popup. On the one-axis lever that is y
// 117: offset -100 gives 17, inside the up zone, while -40 gives 77, outside that zone but more
// than 34.65 from the middle, so the earlier command stands.
void tst_Popups::shutterActions_data()
{
    QTest::addColumn<QString>("lever");
    QTest::addColumn<Moves>("moves");
    QTest::addColumn<QStringList>("calls");
    // 1 goes with open, 2 with close, 3 with rotateMinus, and 0 with stop or no command yet.
    QTest::addColumn<int>("action");
    // The thumb's place in its free travel, 0 at the top or left edge, 1 at the other.
    QTest::addColumn<QPointF>("thumb");
    // The one-axis lever disappears on release; the cross stays on screen.
    QTest::addColumn<bool>("hiddenOnRelease");

    const QStringList none;
    // One axis, 87 x 234 with a thumb of 69.3: up above y 69.3, down below 164.7, stop within
    // 34.65 of the middle, the centre line 34.65 either side.
    QTest::newRow("1dim middle to top") << kShutter1Dim << Moves{{0, -100}, {0, -110}}
                                        << QStringList{"open"} << 1 << QPointF(0.5, 0) << true;
    QTest::newRow("1dim top and back") << kShutter1Dim << Moves{{0, -100}, {0, 0}}
                                       << QStringList{"open", "stop"} << 0 << QPointF(0.5, 0.5) << true;
    QTest::newRow("1dim bottom") << kShutter1Dim << Moves{{0, 100}} << QStringList{"close"} << 2
                                 << QPointF(0.5, 1) << true;
    QTest::newRow("1dim between top and middle keeps up")
        << kShutter1Dim << Moves{{0, -100}, {0, -40}} << QStringList{"open"} << 1 << QPointF(0.5, 0) << true;
    QTest::newRow("1dim off the centre line") << kShutter1Dim << Moves{{40, -100}, {-40, 100}} << none << 0
                                              << QPointF(0.5, 0.5) << true;
    // The cross, 189 square with a thumb of 67.5: arms end 67.5 from the edges, 33.75 either
    // side of the centre lines.
    QTest::newRow("2dim left") << kShutter2Dim << Moves{{-80, 0}} << QStringList{"rotateMinus"} << 3
                               << QPointF(0, 0.5) << false;
    QTest::newRow("2dim right and centre") << kShutter2Dim << Moves{{80, 0}, {0, 0}}
                                           << QStringList{"rotatePlus", "stop"} << 0 << QPointF(0.5, 0.5) << false;
    QTest::newRow("2dim up then down") << kShutter2Dim << Moves{{0, -80}, {0, 80}}
                                       << QStringList{"open", "close"} << 2 << QPointF(0.5, 1) << false;
    // The first move puts the finger at 14.5 on both axes: far enough out for an arm, but 80 px
    // off either centre line where 33.75 is allowed.
    QTest::newRow("2dim corner between arms") << kShutter2Dim << Moves{{-80, -80}, {80, 80}} << none << 0
                                              << QPointF(0.5, 0.5) << false;
}

// Each path once with a shade and once without: without one, only the thumb moves.
void tst_Popups::shutterActions()
{
    QFETCH(QString, lever);
    QFETCH(Moves, moves);
    QFETCH(QStringList, calls);
    QFETCH(int, action);
    QFETCH(QPointF, thumb);
    QFETCH(bool, hiddenOnRelease);

    for (const bool withShade : {true, false}) {
        RecordingShade shade;
        QVariantMap options;
        if (withShade)
            options.insert(QStringLiteral("object"), QVariant::fromValue<QObject*>(&shade));
        m_popup = createPopup(lever, options);
        QVERIFY(m_popup);
        QCOMPARE(m_popup->parentItem(), sceneItem(QStringLiteral("scene")));
        QVERIFY(!m_popup->isVisible());

        QTest::mousePress(host()->window(), Qt::LeftButton, {}, kFinger);
        QVERIFY(m_popup->isVisible());
        QCOMPARE(sceneRect(m_popup).center(), QPointF(kFinger));
        QCOMPARE(thumbFraction(m_popup), QPointF(0.5, 0.5));
        QPoint at = kFinger;
        for (const QPoint& offset : moves) {
            at = kFinger + offset;
            QTest::mouseMove(host()->window(), at);
        }
        // Checked while the button is still down, and alike in both passes: the action follows the
        // finger even with no shade to command.
        QCOMPARE(m_popup->property("action").toInt(), action);
        QCOMPARE(thumbFraction(m_popup), thumb);
        QTest::mouseRelease(host()->window(), Qt::LeftButton, {}, at);
        QCOMPARE(m_popup->isVisible(), !hiddenOnRelease);

        QCOMPARE(shade.calls, withShade ? calls : QStringList());
        // changed needs a shade that was actually commanded; a new action alone does not set it.
        QCOMPARE(m_popup->property("changed").toBool(), withShade && !calls.isEmpty());
        releasePopup(m_popup);
    }
}

// Shows the slider without a press, its top at y 200 and its middle at kFinger's x. On failure it
// returns null for the caller to check, because QVERIFY returns without a value and does not fit a
// function with a result.
QQuickItem* tst_Popups::makeSlider(const QVariantMap& options)
{
    m_popup = createPopup(kSlider, options);
    if (!m_popup)
        return nullptr;
    // A track of 606 px: with 101 positions the thumb is a sixth of it, 101 px.
    m_popup->setHeight(606);
    m_popup->setPosition(QPointF(kFinger.x() - m_popup->width() / 2, 200));
    m_popup->setVisible(true);
    return m_popup;
}

// The value is the finger's height above the lowest thumb centre as a share of the travel, taken
// up to the next step. With 101 positions, y 306 gives 249.5 / 505 = 49.4 %, hence 50. With 5
// positions the centre travels from 60.6 to 545.4, and y 400 gives 145.4 / 484.8 = 29.99 %, hence
// 50 although 25 is nearer.
void tst_Popups::sliderValueFromHeight_data()
{
    QTest::addColumn<int>("positionCount");
    QTest::addColumn<double>("upperLimit");
    // The starting value differs from the expected one in each row, so a call that changes nothing
    // cannot pass.
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("value");

    // 101 positions: the thumb's centre travels from 50.5 (100) to 555.5 (0).
    QTest::newRow("top of travel") << 101 << 100.0 << 0.0 << 50.5 << 100.0;
    QTest::newRow("bottom of travel") << 101 << 100.0 << 50.0 << 555.5 << 0.0;
    QTest::newRow("middle") << 101 << 100.0 << 0.0 << 303.0 << 50.0;
    QTest::newRow("just below the middle rounds up") << 101 << 100.0 << 0.0 << 306.0 << 50.0;
    QTest::newRow("above the track") << 101 << 100.0 << 0.0 << 0.0 << 100.0;
    QTest::newRow("below the track") << 101 << 100.0 << 50.0 << 606.0 << 0.0;
    QTest::newRow("upper limit reached from below") << 101 << 80.0 << 70.0 << 50.5 << 80.0;
    // 5 positions, a thumb of 121.2: quarters.
    QTest::newRow("five positions, second") << 5 << 100.0 << 0.0 << 430.0 << 25.0;
    QTest::newRow("five positions, middle") << 5 << 100.0 << 0.0 << 400.0 << 50.0;
}

void tst_Popups::sliderValueFromHeight()
{
    QFETCH(int, positionCount);
    QFETCH(double, upperLimit);
    QFETCH(double, from);
    QFETCH(double, y);
    QFETCH(double, value);

    QQuickItem* slider = makeSlider({{QStringLiteral("positionCount"), positionCount},
                                     {QStringLiteral("upperLimit"), upperLimit}});
    QVERIFY(slider);
    QCOMPARE(slider->property("maxVal").toDouble(), upperLimit);
    slider->setProperty("curVal", from);
    QVariant returned;
    // Untyped QML functions take and return QVariant, so the call has to be made with that type to
    // find the function. It must store the value in curVal as well as return it.
    QVERIFY(QMetaObject::invokeMethod(slider, "valFromY", Q_RETURN_ARG(QVariant, returned), Q_ARG(QVariant, y)));
    QCOMPARE(returned.toDouble(), value);
    QCOMPARE(slider->property("curVal").toDouble(), value);
}

void tst_Popups::sliderThumb_data()
{
    QTest::addColumn<double>("minVal");
    QTest::addColumn<double>("upperLimit");
    QTest::addColumn<int>("positionCount");
    QTest::addColumn<double>("curVal");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("thumbY");
    QTest::addColumn<double>("thumbHeight");

    QTest::newRow("minimum at the bottom") << 0.0 << 100.0 << 101 << 0.0 << 0.0 << 505.0 << 101.0;
    QTest::newRow("maximum at the top") << 0.0 << 100.0 << 101 << 100.0 << 100.0 << 0.0 << 101.0;
    QTest::newRow("half way rounds to whole pixels") << 0.0 << 100.0 << 101 << 50.0 << 50.0 << 253.0 << 101.0;
    QTest::newRow("a third") << 0.0 << 100.0 << 101 << 33.0 << 33.0 << 338.0 << 101.0;
    QTest::newRow("above the range clamped") << 0.0 << 100.0 << 101 << 150.0 << 100.0 << 0.0 << 101.0;
    QTest::newRow("below the range clamped") << 20.0 << 100.0 << 101 << 5.0 << 20.0 << 505.0 << 101.0;
    QTest::newRow("clamped to the upper limit") << 0.0 << 80.0 << 101 << 90.0 << 80.0 << 0.0 << 101.0;
    QTest::newRow("few positions, tall thumb") << 0.0 << 100.0 << 3 << 50.0 << 50.0 << 202.0 << 202.0;
    // An empty range has no fraction: the thumb rests at the bottom.
    QTest::newRow("empty range") << 40.0 << 40.0 << 101 << 70.0 << 40.0 << 505.0 << 101.0;
}

void tst_Popups::sliderThumb()
{
    QFETCH(double, minVal);
    QFETCH(double, upperLimit);
    QFETCH(int, positionCount);
    QFETCH(double, curVal);
    QFETCH(double, shown);
    QFETCH(double, thumbY);
    QFETCH(double, thumbHeight);

    QQuickItem* slider = makeSlider({{QStringLiteral("positionCount"), positionCount}});
    QVERIFY(slider);
    // The range comes before curVal, so that the value meets the row's limits and not those the
    // slider was created with.
    slider->setProperty("minVal", minVal);
    slider->setProperty("upperLimit", upperLimit);
    slider->setProperty("curVal", curVal);
    QCOMPARE(slider->property("curVal").toDouble(), shown);
    QQuickItem* thumb = findItem(slider, QStringLiteral("thumb"));
    QVERIFY(thumb);
    QCOMPARE(findItem(slider, QStringLiteral("track"))->height(), 606.0);
    QCOMPARE(thumb->y(), thumbY);
    QCOMPARE(thumb->height(), thumbHeight);
}

// The finger goes up from the thumb at 70 to above the track in 10 px steps.
void tst_Popups::sliderDragStopsAtUpperLimit()
{
    QQuickItem* slider = makeSlider({{QStringLiteral("upperLimit"), 80.0}});
    QVERIFY(slider);
    QCOMPARE(slider->property("maxVal").toDouble(), 80.0);
    slider->setProperty("curVal", 70.0);
    const QRectF thumb = sceneRect(findItem(slider, QStringLiteral("thumb")));
    QWindow* window = host()->window();
    QPoint at = thumb.center().toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    double last = slider->property("curVal").toDouble();
    // The press point is the thumb's centre rounded to whole pixels, so the value may shift a
    // little; 0.8 is a hundredth of the 80 limit.
    QVERIFY(qAbs(last - 70.0) <= 0.8);
    while (at.y() > sceneRect(slider).top() - 60) {
        at.ry() -= 10;
        QTest::mouseMove(window, at);
        const double now = slider->property("curVal").toDouble();
        QVERIFY2(now >= last && now <= 80.0, qPrintable(QString::number(now)));
        last = now;
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    QCOMPARE(last, 80.0);
    QCOMPARE(slider->property("maxVal").toDouble(), 80.0);
}

// Fills the delegate map before handing it over. Icons are keyed by the preset's value as text,
// such as "4", and the four files repeat if there are more presets. The channel is passed as a
// bare pointer, so the caller keeps it alive during the gesture.
QQuickItem* tst_Popups::openFlags(PresetChannel& channel, const QVariantList& presets)
{
    m_delegate = std::make_unique<QQmlPropertyMap>();
    QVariantMap icons;
    const QStringList files{"PresetAuto", "PresetComfort", "PresetDay", "PresetManual"};
    for (int i = 0; i < presets.size(); ++i)
        icons.insert(presets[i].toString(), "Classic/Images/Duvovodaz/Climate/" + files[i % files.size()] + ".svg");
    m_delegate->insert(QStringLiteral("iconsMap"), icons);
    m_delegate->insert(QStringLiteral("presets"), presets);
    m_delegate->insert(QStringLiteral("channel"), QVariant::fromValue<QObject*>(&channel));
    m_popup = createPopup(kFlags);
    if (m_popup)
        sceneItem(QStringLiteral("sceneControl"))->setProperty("presetDelegate", QVariant::fromValue<QObject*>(m_delegate.get()));
    return m_popup;
}

// The press point lies 20.25 px into the opened icon. From icon 0, moving 47 px gives 67.25,
// inside icon 1 at 46.5 to 87; moving 100 px gives 120.25, inside icon 2 at 93 to 133.5.
void tst_Popups::flagsSelection_data()
{
    QTest::addColumn<QVariantList>("presets");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("inconsistent");
    QTest::addColumn<Moves>("moves");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QVariantList>("writes");

    const QVariantList bits{1, 2, 4, 8};
    // Icons of 40.5 px every 46.5 px; the finger starts on the middle of the selected one.
    QTest::newRow("the value's icon") << bits << 4 << false << Moves{} << 2 << 2 << QVariantList{4};
    // The reported 4 is ignored when members disagree, and releasing without a move writes the
    // first preset.
    QTest::newRow("members disagree: the first") << bits << 4 << true << Moves{} << 0 << 0 << QVariantList{1};
    QTest::newRow("down one icon") << bits << 1 << false << Moves{{0, 47}} << 0 << 1 << QVariantList{2};
    QTest::newRow("down two, gap counts above") << bits << 1 << false << Moves{{0, 100}} << 0 << 2 << QVariantList{4};
    QTest::newRow("below the column: the last") << bits << 1 << false << Moves{{0, 500}} << 0 << 3 << QVariantList{8};
    QTest::newRow("above the column: the first") << bits << 8 << false << Moves{{0, -400}} << 3 << 0 << QVariantList{1};
    // 3 is 1 + 2, but a preset has to equal the whole value to be selected.
    QTest::newRow("no preset matches: nothing written") << bits << 3 << false << Moves{} << -1 << -1 << QVariantList{};
    QTest::newRow("no presets: nothing written") << QVariantList{} << 1 << false << Moves{{0, 50}} << -1 << -1
                                                 << QVariantList{};
}

void tst_Popups::flagsSelection()
{
    QFETCH(QVariantList, presets);
    QFETCH(int, value);
    QFETCH(bool, inconsistent);
    QFETCH(Moves, moves);
    QFETCH(int, opened);
    QFETCH(int, selected);
    QFETCH(QVariantList, writes);

    PresetChannel channel;
    channel.report(value, inconsistent);
    QVERIFY(openFlags(channel, presets));
    QWindow* window = host()->window();

    QTest::mousePress(window, Qt::LeftButton, {}, kFinger);
    QVERIFY(m_popup->isVisible());
    QCOMPARE(m_popup->property("selectedIndex").toInt(), opened);
    // With nothing selected, the column still opens with its first icon under the finger.
    const int under = qMax(opened, 0);
    if (!presets.isEmpty())
        QVERIFY(sceneRect(findItem(m_popup, QStringLiteral("preset%1").arg(under))).contains(kFinger));

    QPoint at = kFinger;
    for (const QPoint& offset : moves) {
        at = kFinger + offset;
        QTest::mouseMove(window, at);
    }
    QCOMPARE(m_popup->property("selectedIndex").toInt(), selected);
    // The tint is the query at the end of the icon's source, so the source shows which colour was
    // asked for. With selected at -1, each icon has to carry the disabled one.
    const QString shownTint = host()->skin()->climate().main.name();
    const QString otherTint = host()->skin()->window().controlsDisabled.name();
    for (int i = 0; i < presets.size(); ++i) {
        const QString source = findItem(m_popup, QStringLiteral("preset%1").arg(i))->property("source").toString();
        QVERIFY2(source.endsWith("?climate.main=" + (i == selected ? shownTint : otherTint)), qPrintable(source));
    }

    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    QVERIFY(!m_popup->isVisible());
    QCOMPARE(channel.writes, writes);
}

// The thumb glides to the selected icon within a tenth of a second.
void tst_Popups::flagsThumbFollows()
{
    PresetChannel channel;
    channel.report(1, false);
    QVERIFY(openFlags(channel, {1, 2, 4, 8}));
    QWindow* window = host()->window();
    QTest::mousePress(window, Qt::LeftButton, {}, kFinger);
    QQuickItem* thumb = findItem(m_popup, QStringLiteral("thumb"));
    QVERIFY(thumb);
    QCOMPARE(thumb->y(), 0.0);

    QElapsedTimer clock;
    clock.start();
    QTest::mouseMove(window, kFinger + QPoint(0, 100));
    const qreal target = findItem(m_popup, QStringLiteral("preset2"))->y();
    QCOMPARE(target, 93.0);
    QVERIFY(thumb->y() < target);
    // The wait runs the event loop, which the animation needs to advance. Its 1000 ms only leave
    // room for a slow machine; the lower bound of 80 ms below shows that the thumb glides and does
    // not jump.
    QTRY_COMPARE_WITH_TIMEOUT(thumb->y(), target, 1000);
    QVERIFY2(clock.elapsed() >= 80, qPrintable(QString::number(clock.elapsed())));
    QTest::mouseRelease(window, Qt::LeftButton, {}, kFinger + QPoint(0, 100));
    QCOMPARE(channel.writes, QVariantList{4});
}

BELVO_SHELL_TEST_MAIN_WITH(tst_Popups, PopupTest::document())

#include "tst_popups.moc"
