#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/WindowTypes.h"
#include "ModalFixture.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/skin/Skin.h"
#include "support/Shots.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Vesk::Orvel::Engine::ModalBar;
using namespace ModalTest;

using BelvoShellTest::near;
using BelvoShellTest::describe;

namespace {

// The scene has no project here, and such a scene is drawn opaque black.
const QColor kSceneColour(Qt::black);
const QColor kMarkerColour(0x00, 0xff, 0x00);
// A quarter of a full-HD screen: the software rasteriser draws the blur by the pixel, and what is
// checked here (a ramp, a tint, a sharp edge) does not depend on the size.
const QSize kWindow(960, 540);
// The first stripe's left edge and a spot of plain scene, in window pixels.
constexpr int kEdgeX = 300;
constexpr int kEdgeY = 300;
const QPoint kPlainScene(850, 475);

// The grey levels across the stripe's edge, from 6 px left of it to 5 px right.
QList<int> edgeProfile(const QImage& shot)
{
    QList<int> levels;
    for (int x = kEdgeX - 6; x < kEdgeX + 6; ++x)
        levels << shot.pixelColor(x, kEdgeY).red();
    return levels;
}

} // namespace

// A bar over the scene in a real window: what lies behind it is blurred and tinted, the bar
// itself stays sharp. The pictures are saved in the test's build folder.
class tst_BarsGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void barOverBlurredScene();

private:
    std::unique_ptr<QQuickItem> m_stripes;
};

void tst_BarsGl::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    QQuickWindow* window = host()->window();
    QVERIFY(window);
    window->resize(kWindow);
    host()->grid()->settingsChanged();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    auto* scene = host()->dynBarsContainer()->property("dadod3D").value<QQuickItem*>();
    QVERIFY(scene);
    QQmlComponent stripes(host(), QUrl(QStringLiteral("qrc:/modaltest/Stripes.qml")));
    m_stripes.reset(qobject_cast<QQuickItem*>(stripes.create()));
    QVERIFY2(m_stripes, qPrintable(stripes.errorString()));
    m_stripes->setParentItem(scene);
    QTRY_COMPARE(window->grabWindow().pixelColor(kPlainScene), kSceneColour);
}

void tst_BarsGl::barOverBlurredScene()
{
    QQuickWindow* window = host()->window();
    const QImage before = window->grabWindow();
    QVERIFY(BelvoTest::saveShot(before, QStringLiteral("modal_scene.png")));
    // Unblurred, the edge is one step from the scene's black to white.
    QCOMPARE(before.pixelColor(kEdgeX - 1, kEdgeY), kSceneColour);
    QCOMPARE(before.pixelColor(kEdgeX, kEdgeY), QColor(Qt::white));

    QPointer<ModalBar> bar = createBar(kRecordingBar);
    QVERIFY(bar);
    QSignalSpy opened(bar.data(), &ModalBar::opened);
    bar->open();
    QVERIFY(opened.wait(5000));
    QQuickItem* blur = containerItem(QStringLiteral("blur"));
    QTRY_COMPARE(blur->property("radius").toReal(), 32.0);
    const QImage shot = window->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("modal_bar.png")));

    // Blurred: the edge has become a ramp of many grey levels.
    const QList<int> levels = edgeProfile(shot);
    QSet<int> distinct(levels.begin(), levels.end());
    QVERIFY2(distinct.size() >= 6, qPrintable(QStringLiteral("%1 levels").arg(distinct.size())));

    // Tinted: plain scene shows the tint at 0.8 over the scene's black.
    const QColor tint = host()->skin()->commonBar().centerModalBarBackground;
    const QColor tinted = QColor::fromRgbF(0.8 * tint.redF() + 0.2 * kSceneColour.redF(),
                                           0.8 * tint.greenF() + 0.2 * kSceneColour.greenF(),
                                           0.8 * tint.blueF() + 0.2 * kSceneColour.blueF());
    const QColor plain = shot.pixelColor(kPlainScene);
    QVERIFY2(near(plain, tinted, 3), qPrintable(describe(plain, tinted)));

    // Sharp: the bar's square is its own colour right up to its edge, and tinted scene just
    // outside it.
    const QRectF marker = sceneRect(findItem(bar, QStringLiteral("marker")));
    const QPoint inside(int(std::ceil(marker.left())) + 1, int(marker.center().y()));
    const QPoint outside(int(std::floor(marker.left())) - 2, int(marker.center().y()));
    QCOMPARE(shot.pixelColor(inside), kMarkerColour);
    QVERIFY2(near(shot.pixelColor(outside), tinted, 3), qPrintable(describe(shot.pixelColor(outside), tinted)));

    bar->destroyBar();
    QTRY_VERIFY(bar.isNull());
    QTRY_COMPARE(window->grabWindow().pixelColor(kEdgeX, kEdgeY), QColor(Qt::white));
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_BarsGl, ModalTest::document())
#include "tst_barsgl.moc"
