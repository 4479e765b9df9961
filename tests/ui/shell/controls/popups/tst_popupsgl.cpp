/*
 * Drives both shutter levers with the mouse in an exposed window, then checks them twice: first
 * the items' scene rectangles, then single pixels of a grabbed picture. The levers are operated
 * one after the other, because the scene control holds one popup at a time, and both report to the
 * same RecordingShade.
 */
#include "PopupFixture.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/Pixels.h"
#include "support/Shots.h"

#include <QtTest>

using namespace PopupTest;
using BelvoShellTest::describe;
using BelvoShellTest::near;
using BelvoShellTest::over;

namespace {

// Expected wherever a lever leaves the scene uncovered, and the base under its background colour.
const QColor kSceneColour(0x20, 0x20, 0x20);

} // namespace

// Both shutter levers in a real window, each with its thumb moved by the finger. The picture is
// saved in the test's build folder.
class tst_PopupsGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shutterLevers();
};

void tst_PopupsGl::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    QQuickWindow* window = host()->window();
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    publishScene();
}

void tst_PopupsGl::shutterLevers()
{
    QQuickWindow* window = host()->window();
    RecordingShade shade;
    const QVariantMap options{{QStringLiteral("object"), QVariant::fromValue<QObject*>(&shade)}};

    // One axis at (500, 500), pushed up; the cross at (1000, 500), pushed right.
    QQuickItem* oneAxis = createPopup(kShutter1Dim, options);
    QVERIFY(oneAxis);
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(500, 500));
    QTest::mouseMove(window, QPoint(500, 400));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(500, 400));
    // Releasing the button hides this lever, so it is shown again to be in the picture beside the
    // cross, which stays visible by itself.
    oneAxis->setVisible(true);
    QQuickItem* cross = createPopup(kShutter2Dim, options);
    QVERIFY(cross);
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(1000, 500));
    QTest::mouseMove(window, QPoint(1080, 500));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1080, 500));
    QCOMPARE(shade.calls, (QStringList{"open", "rotatePlus"}));

    // Each popup is centred on its press point: 500 - 87 / 2 = 456.5 and 500 - 234 / 2 = 383.
    QCOMPARE(sceneRect(oneAxis), QRectF(456.5, 383, 87, 234));
    QCOMPARE(sceneRect(cross), QRectF(905.5, 405.5, 189, 189));
    const QRectF upThumb = sceneRect(findItem(oneAxis, QStringLiteral("thumb")));
    QCOMPARE(upThumb.top(), 383.0);
    QCOMPARE(upThumb.center().x(), 500.0);
    const QRectF rightThumb = sceneRect(findItem(cross, QStringLiteral("thumb")));
    QCOMPARE(rightThumb.right(), 1094.5);
    QCOMPARE(rightThumb.center().y(), 500.0);

    const QColor background = over(host()->skin()->shading().shutterCtrlBackground, kSceneColour);
    // Pictures load asynchronously; the frame and the cross are drawn from the first frame on.
    QImage shot;
    // The comma expression grabs a new picture on each try and leaves the last one in shot for the
    // probes below.
    QTRY_VERIFY_WITH_TIMEOUT((shot = window->grabWindow(), near(shot.pixelColor(500, 500), background, 3)), 5000);
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("shutter_popups.png")));

    struct Probe {
        const char* where;
        QPoint at;
        QColor expected;
    };
    // The pushed thumbs leave both centres free: the upper one ends at 383 + 69.3 = 452.3, the
    // right one starts at 1094.5 - 67.5 = 1027. The corner probes lie inside the popups'
    // rectangles but outside their drawn shapes.
    const Probe probes[] = {
        {"lever between thumb and lower arrow", {500, 500}, background},
        {"lever's rounded top corner", {459, 386}, kSceneColour},
        {"beside the lever", {440, 500}, kSceneColour},
        {"cross centre, left of the thumb", {1000, 500}, background},
        {"cross corner between arms", {915, 415}, kSceneColour},
        {"left arm near its end", {912, 500}, background},
    };
    for (const Probe& probe : probes) {
        const QColor actual = shot.pixelColor(probe.at);
        QVERIFY2(near(actual, probe.expected, 3), qPrintable(QString::fromLatin1(probe.where) + ": " + describe(actual, probe.expected)));
    }

    // The thumb is not the frame: its gradient starts light.
    const QColor thumbTop = shot.pixelColor(QPoint(500, int(upThumb.top()) + 5));
    QVERIFY2(thumbTop.lightness() > background.lightness() + 20, qPrintable(thumbTop.name()));

    // Both go before shade leaves scope, as they were given a pointer to it.
    releasePopup(oneAxis);
    releasePopup(cross);
}

BELVO_SHELL_TEST_MAIN_WITH(tst_PopupsGl, PopupTest::document())

#include "tst_popupsgl.moc"
