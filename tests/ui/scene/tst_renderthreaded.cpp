// The scene's render cycle on Qt Quick's threaded loop, where the paint node is updated on the
// render thread: the frame rate reaches its receivers on the GUI thread, the developer grid
// follows the screen grid and the frame's size from what the synchronisation hands over, and a
// window whose scene graph is not kept draws again after it was hidden.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/shell/support/Pixels.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/EngineryShell.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using BelvoShellTest::describe;
using BelvoShellTest::near;
using BelvoShellTest::over;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::GetSessionSettings;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 922;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kTolerance = 3;
const QColor kGridBlue(0, 0, 255, 128);

// A wall facing the front eye and one dimming light before it.
void describe(SceneProject& p)
{
    p.enginery(1, "DimmingLight");
    p.model(model(10,
                  {construction("#c08040", {quadSubsurface({-300, 0, -200}, {300, 0, -200}, {300, 0, 200}, {-300, 0, 200})})},
                  {}, {enginerySurface(1, 'S', {boxSubsurface({-250, -60, 100}, {-200, -10, 150})})}));
    p.location(location(1, "Hall", {view("front", {0, -1000, 0}, {0, 0, 0}, {placed(10)})},
                        {locationModel(10, {}, {device(1)})}));
}

// The screen grid as it stands, at pixel ratio 1.
struct Cells
{
    float c, i, xStart, yStart;
    quint32 xCells, yCells;

    static Cells now()
    {
        const E::OrvelUI* g = E::ui;
        return {g->c(), g->i(), g->xStart(), g->yStart(), g->xCells(), g->yCells()};
    }
    float pitch() const { return c + i; }
    // The middle of the top side of cell (k, j)'s top left mark.
    QPointF mark(quint32 k, quint32 j) const
    {
        return QPointF(qreal(xStart + float(k) * pitch() + c / 8.0f), qreal(yStart + float(j) * pitch()));
    }
    // That mark of the first cell from the middle outwards for which ok holds.
    template<typename Ok>
    QPointF markWhere(Ok ok) const
    {
        for (quint32 d = 0; d < std::max(xCells, yCells); ++d) {
            for (quint32 k = xCells / 2 - std::min(d, xCells / 2); k <= std::min(xCells - 1, xCells / 2 + d); ++k) {
                for (quint32 j = yCells / 2 - std::min(d, yCells / 2); j <= std::min(yCells - 1, yCells / 2 + d); ++j) {
                    if (ok(mark(k, j)))
                        return mark(k, j);
                }
            }
        }
        return QPointF(-1, -1);
    }
    // Whether any of the grid's marks passes within d pixels of p.
    bool marks(const QPointF& p, float d) const
    {
        const float q = c / 4.0f;
        for (quint32 k = 0; k < xCells; ++k) {
            for (quint32 j = 0; j < yCells; ++j) {
                const float x = xStart + float(k) * pitch();
                const float y = yStart + float(j) * pitch();
                const QRectF spans[] = {{x, y, 0, q}, {x, y, q, 0}, {x + 3 * q, y, q, 0}, {x + c, y, 0, q},
                                        {x, y + 3 * q, 0, q}, {x, y + c, q, 0}, {x + 3 * q, y + c, q, 0},
                                        {x + c, y + 3 * q, 0, q}};
                for (const QRectF& s : spans) {
                    if (s.adjusted(-qreal(d), -qreal(d), qreal(d), qreal(d)).contains(p))
                        return true;
                }
            }
        }
        return false;
    }
};

QColor pixel(const QImage& image, const QPointF& p)
{
    return QColor(image.pixel(int(p.x()), int(p.y())));
}

} // namespace

class tst_RenderThreaded : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void renderThread();
    void fpsOnGuiThread();
    void gridFollowsUiHeight();
    void gridFollowsResize();
    void hiddenWindowDrawsAgain();

private:
    E::DadodControl* control() const { return m_scene->findControl(1); }
    bool settle() const;
    // The picture without developer mode.
    QImage plainPicture();
    // A mark of the grid, a horizontal line on a pixel border: one of the pixels above and
    // below carries it, blue at half alpha over the scene.
    void verifyMark(const QImage& plain, const QImage& dev, const QPointF& at);

    SceneProject m_records;
    std::unique_ptr<E::Dadod> m_scene;
    unsigned m_uiHeight = 0;
};

void tst_RenderThreaded::initTestCase()
{
    setRecordingMakers({Vesk::Orvel::Zir::EngineryType::DimmingLight});
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    describe(m_records);
    m_records.build();
    QVERIFY(showInSession(m_records, kProjectId));
    m_scene = createScene();
    QVERIFY(m_scene);
    m_scene->setSize(QSizeF(kW, kH));
    m_scene->setInnerBounds(QVector4D(0, 0, kW, 0));
    m_scene->setProject(session()->project().data());
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 1 && m_scene->curLocId() == 1 && !m_scene->animated(); },
                            10000));
    E::DadodControl* c = control();
    QVERIFY(c && c->presented());
    // The file source's gateway reports the light's state at the start; the light takes it
    // (valid, and announced) when the change window it opened closes, and the scene goes quiet.
    QVERIFY(QTest::qWaitFor([&] { return c->valid(); }, 10000));
    QVERIFY(settle());
    m_uiHeight = GetCoreOptions()->uiHeight();
    QVERIFY(E::ui && E::ui->xCells() > 2 && E::ui->yCells() > 2);
}

void tst_RenderThreaded::cleanupTestCase()
{
    GetCoreOptions()->setDevMode(false);
    if (m_uiHeight)
        GetCoreOptions()->setUiHeight(m_uiHeight);
    m_scene.reset();
    clearMakers(0, 70);
}

// Developer mode, the grid's height, the window's size and the kept scene graph go back, also
// after a failure.
void tst_RenderThreaded::cleanup()
{
    GetCoreOptions()->setDevMode(false);
    GetCoreOptions()->setUiHeight(m_uiHeight);
    mainWindow()->setPersistentSceneGraph(true);
    control()->setAnimated(false);
    if (mainWindow()->size() != QSize(kW, kH)) {
        mainWindow()->resize(kW, kH);
        QTRY_COMPARE(mainWindow()->size(), QSize(kW, kH));
    }
    m_scene->setSize(QSizeF(kW, kH));
    m_scene->setInnerBounds(QVector4D(0, 0, kW, 0));
    QVERIFY(settle());
}

bool tst_RenderThreaded::settle() const
{
    return QTest::qWaitFor([&] { return !m_scene->repaintRequested(); }, 10000);
}

QImage tst_RenderThreaded::plainPicture()
{
    GetCoreOptions()->setDevMode(false);
    const QImage picture = mainWindow()->grabWindow();
    [&] { QVERIFY(settle()); }();
    return picture;
}

void tst_RenderThreaded::verifyMark(const QImage& plain, const QImage& dev, const QPointF& at)
{
    QString seen;
    for (int d = -1; d <= 1; ++d) {
        const QPointF p(at.x(), std::floor(at.y()) + d);
        const QColor expected = over(kGridBlue, pixel(plain, p));
        if (near(pixel(dev, p), expected, kTolerance))
            return;
        seen += describe(pixel(dev, p), expected) + QStringLiteral("; ");
    }
    QFAIL(qPrintable(QStringLiteral("no mark at (%1, %2): %3").arg(at.x()).arg(at.y()).arg(seen)));
}

// The loop the test runs on: the scene graph's context belongs to a thread of its own.
void tst_RenderThreaded::renderThread()
{
    QOpenGLContext* context = mainWindow()->openglContext();
    QVERIFY(context);
    QVERIFY(context->thread() != qApp->thread());
}

// The frame rate is measured on the render thread; its announcement reaches a direct receiver
// on the GUI thread, with the value the property gives there.
void tst_RenderThreaded::fpsOnGuiThread()
{
    struct Delivery
    {
        bool guiThread;
        int announced;
        int read;
    };
    std::vector<Delivery> deliveries;
    const QMetaObject::Connection watch = connect(m_scene.get(), &E::Dadod::fpsChanged, this, [&] {
        deliveries.push_back({QThread::currentThread() == qApp->thread(), m_scene->fps(), m_scene->property("fps").toInt()});
    }, Qt::DirectConnection);
    // An animated control keeps the scene drawing past the measuring window.
    control()->setAnimated(true);
    const bool measured = QTest::qWaitFor([&] { return deliveries.size() >= 2; }, 20000);
    control()->setAnimated(false);
    disconnect(watch);
    QVERIFY(settle());
    QVERIFY(measured);
    // A window of the measurement may count no frame at all on a machine so loaded that one frame
    // takes longer than the window; some window counts frames.
    bool counted = false;
    for (const Delivery& d : deliveries) {
        QVERIFY(d.guiThread);
        QCOMPARE(d.announced, d.read);
        QVERIFY(d.announced >= 0);
        counted = counted || d.announced > 0;
    }
    QVERIFY(counted);
}

// A new uiHeight recalculates the screen grid on the GUI thread; in developer mode the next
// frame draws the grid the synchronisation handed over, at its new cells, and so it does when
// the old height comes back.
void tst_RenderThreaded::gridFollowsUiHeight()
{
    const QImage plain = plainPicture();
    const Cells before = Cells::now();
    const unsigned rows = m_uiHeight == 24 ? 20 : 24;
    GetCoreOptions()->setUiHeight(rows);
    const Cells after = Cells::now();
    GetCoreOptions()->setUiHeight(m_uiHeight);
    QCOMPARE(after.yCells, quint32(rows));
    // Marks where the other grid has none: a stale grid fails.
    const QPointF atBefore = before.markWhere([&](const QPointF& p) { return !after.marks(p, 3.0f); });
    const QPointF atAfter = after.markWhere([&](const QPointF& p) { return !before.marks(p, 3.0f); });
    QVERIFY(atBefore.x() > 10 && atBefore.y() > 10 && atAfter.x() > 10 && atAfter.y() > 10);

    GetCoreOptions()->setDevMode(true);
    verifyMark(plain, mainWindow()->grabWindow(), atBefore);
    GetCoreOptions()->setUiHeight(rows);
    verifyMark(plain, mainWindow()->grabWindow(), atAfter);
    GetCoreOptions()->setUiHeight(m_uiHeight);
    verifyMark(plain, mainWindow()->grabWindow(), atBefore);
    GetCoreOptions()->setDevMode(false);
    QVERIFY(settle());
}

// In developer mode a resized frame buffer gets the grid rebuilt for its size: the marks stand at
// the pixels of the screen grid, which the main window fits to its new size, instead of being the
// old grid's, or stretched by the old size's projection.
void tst_RenderThreaded::gridFollowsResize()
{
    QQuickWindow* window = mainWindow();
    const QSize small(1100, 700);
    const Cells before = Cells::now();

    GetCoreOptions()->setDevMode(true);
    QVERIFY(settle());
    window->resize(small);
    QTRY_COMPARE(window->size(), small);
    m_scene->setSize(small);
    // As the main document's binding does.
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    m_scene->setInnerBounds(QVector4D(0, 0, float(small.width()), 0));
    // A grab renders at the size of the last synchronisation: one frame at the new size first.
    QTRY_VERIFY(swapped.count() >= 1);
    const QImage dev = window->grabWindow();
    QCOMPARE(dev.size(), small);
    const QImage plain = plainPicture();
    QCOMPARE(plain.size(), small);

    E::OrvelUI fitted;
    fitted.calculate(small.width(), small.height());
    const Cells cells = Cells::now();
    QCOMPARE(cells.c, fitted.c());
    QCOMPARE(cells.xStart, fitted.xStart());
    QCOMPARE(cells.yStart, fitted.yStart());
    // A mark of the new grid where neither the old grid nor the old grid stretched to the new
    // size has one near it.
    const qreal sx = qreal(kW) / small.width();
    const qreal sy = qreal(kH) / small.height();
    const QPointF at = cells.markWhere([&](const QPointF& p) {
        return p.x() < small.width() - 10 && p.y() < small.height() - 10 && !before.marks(p, 3.0f)
               && !before.marks(QPointF(p.x() * sx, p.y() * sy), 3.0f * float(sx));
    });
    QVERIFY(at.x() > 10 && at.y() > 10);
    verifyMark(plain, dev, at);
}

// Hiding a window whose scene graph is not kept drops the scene graph with the paint node; shown
// again, the scene makes a new node, reports the driver's sample limit again and draws the
// picture it drew before.
void tst_RenderThreaded::hiddenWindowDrawsAgain()
{
    QQuickWindow* window = mainWindow();
    QVERIFY(settle());
    const QImage before = window->grabWindow();
    const QPoint centre(kW / 2, kH / 2);
    QVERIFY(!near(pixel(before, centre), E::skinSettings()->application().background, kTolerance));
    Vesk::Orvel::System::SessionSettings* settings = GetSessionSettings();
    const int most = settings->antialiasingMaxSamples();
    QVERIFY(most >= 1);
    settings->setAntialiasingMaxSamples(most + 7);

    QSignalSpy invalidated(window, &QQuickWindow::sceneGraphInvalidated);
    // The context stays: Qt 5.15's threaded loop loses its offscreen surface when it makes the
    // context anew, which the leak check would report.
    window->setPersistentSceneGraph(false);
    window->hide();
    QTRY_VERIFY(invalidated.count() >= 1);
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(swapped.count() >= 1);
    const QImage after = window->grabWindow();
    QVERIFY(settle());
    QCOMPARE(settings->antialiasingMaxSamples(), most);
    for (const QPoint& p : {centre, QPoint(0, 0), QPoint(kW / 4, kH / 3)}) {
        QVERIFY2(near(pixel(after, p), pixel(before, p), kTolerance), qPrintable(describe(pixel(after, p), pixel(before, p))));
    }
    window->setPersistentSceneGraph(true);
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_RenderThreaded>(); });
}

#include "tst_renderthreaded.moc"
