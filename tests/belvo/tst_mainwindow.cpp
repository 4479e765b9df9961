#include "ComposedRun.h"
#include "ScenePoints.h"
#include "ui/shell/support/Pixels.h"

#include "app/OrvelApp.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/Root.h"
#include "app/settings/SessionSettings.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "support/MessageCapture.h"
#include "support/Shots.h"
#include "ui/shell/support/ItemTree.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;

using BelvoShellTest::near;
using BelvoShellTest::describe;

namespace {

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

const E::DadodModel* modelOf(const E::Dadod& scene, int id)
{
    for (const auto& m : scene.models()) {
        if (m->id() == id)
            return m.get();
    }
    return nullptr;
}

// Where the model's navigation surface towards that location shows in the window.
QPoint surfacePoint(const E::Dadod& scene, int modelId, int locId)
{
    const E::DadodModel* model = modelOf(scene, modelId);
    const E::NavigationSurface* surface = model ? BelvoTest::navigationTo(*model, locId) : nullptr;
    return surface ? BelvoTest::toWindow(scene, *model, BelvoTest::onSurface(*surface)) : QPoint(-1, -1);
}

QPoint modelPoint(const E::Dadod& scene, int modelId, const QVector3D& point)
{
    const E::DadodModel* model = modelOf(scene, modelId);
    return model ? BelvoTest::toWindow(scene, *model, point) : QPoint(-1, -1);
}

// Points of the demo office seen clear of its translucent front and its ceiling lamps: on the
// plan's surface into office 101, and on that office's floor.
const QVector3D kOnSurfaceInto101(300, 400, 6);
const QVector3D kOnFloorOf101(300, 400, 5);

// The first item of that name the window shows, null when it shows none.
QQuickItem* shownItem(QQuickWindow* window, const char* name)
{
    for (QQuickItem* item : BelvoShellTest::allItems(window->contentItem())) {
        if (item->objectName() == QLatin1String(name) && item->isVisible() && item->opacity() > 0)
            return item;
    }
    return nullptr;
}

} // namespace

// The program as its executable composes it, in this process: the engine host loads the main
// window, the UI session loads the built-in demo project through the in-process gateway, and
// the window shows the scene under the skin, then a bar over it. The pictures are saved in the
// test's build folder.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsTheDemoProject();
    void barOverTheScene();
    void walksTheDemoBuilding();
    void webPagesTellWhatIsMissing_data();
    void webPagesTellWhatIsMissing();

private:
    // Waits for the camera to stand still at the location, the input area enabled again.
    bool arrived(int locId);
    void save(const char* name);

    QPointer<E::Dadod> m_scene;
};

void tst_MainWindow::showsTheDemoProject()
{
    E::VeskView* view = host();
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    auto* window = qobject_cast<QQuickWindow*>(view->mainWindow());
    QVERIFY(window);
    QVERIFY(view->logic()->root());
    QCOMPARE(window->title(), view->logic()->root()->caption() + QStringLiteral(" - BELVO"));
    QCOMPARE(window->visibility(), QWindow::FullScreen);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // The session's start location is the one the root UI shows.
    L::Entities::Project* project = view->logic()->project().data();
    QVERIFY(project);
    QCOMPARE(view->rootUI()->project(), project);
    QCOMPARE(view->rootUI()->currentLocId(), project->homeLocId());

    const QColor background = view->skin()->application().background;
    QCOMPARE(background, QColor(QStringLiteral("#9b9b9b")));
    // The building stands in the middle of the skin's background, which shows plain where the
    // vignette has not begun.
    const QPoint open(window->width() * 3 / 10, window->height() / 2);
    const QPoint middle(window->width() / 2, window->height() / 2);
    QTRY_COMPARE(window->grabWindow().pixelColor(open), background);
    const QImage shot = window->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("mainwindow_scene.png")));
    QVERIFY2(!near(shot.pixelColor(middle), background, 8), qPrintable(describe(shot.pixelColor(middle), background)));
}

void tst_MainWindow::barOverTheScene()
{
    E::VeskView* view = host();
    auto* window = qobject_cast<QQuickWindow*>(view->mainWindow());
    // Towards the corner the vignette covers the scene in its own colour.
    const QPoint corner(window->width() - 20, window->height() - 20);
    const QColor scene = window->grabWindow().pixelColor(corner);
    QPointer<E::ModalBar> bar =
        view->rootUI()->createBar(QStringLiteral("Classic/Common/Bars/ModalBars/Centered/SelfDestructiveModalBar"));
    QVERIFY(bar);
    QSignalSpy opened(bar.data(), &E::ModalBar::opened);
    bar->open();
    QVERIFY(opened.wait(5000));

    // Away from the bar's workspace the scene shows through the tint, at 0.8 over the scene.
    const QColor tint = view->skin()->commonBar().centerModalBarBackground;
    const QColor tinted = QColor::fromRgbF(0.8 * tint.redF() + 0.2 * scene.redF(), 0.8 * tint.greenF() + 0.2 * scene.greenF(),
                                           0.8 * tint.blueF() + 0.2 * scene.blueF());
    QTRY_VERIFY2(near(window->grabWindow().pixelColor(corner), tinted, 3),
                 qPrintable(describe(window->grabWindow().pixelColor(corner), tinted)));
    QVERIFY(BelvoTest::saveShot(window->grabWindow(), QStringLiteral("mainwindow_bar.png")));

    bar->close();
    QTRY_VERIFY(bar.isNull());
}

bool tst_MainWindow::arrived(int locId)
{
    return BelvoTest::settledAt(*m_scene, locId, 20000);
}

void tst_MainWindow::save(const char* name)
{
    auto* window = qobject_cast<QQuickWindow*>(host()->mainWindow());
    QVERIFY(BelvoTest::saveShot(window->grabWindow(), QLatin1String(name)));
}

// Through the building as an operator goes, with the mouse and the fingers: the roof into the
// floor plan, an office's surface into it, its door to the next office, Back, a stretch into
// the first office again, then the wheel, a middle drag and a space pan move the camera and a
// click on empty space brings it back.
void tst_MainWindow::walksTheDemoBuilding()
{
    E::VeskView* view = host();
    auto* window = qobject_cast<QQuickWindow*>(view->mainWindow());
    m_scene = BelvoTest::findScene(window->contentItem());
    QVERIFY(m_scene);
    E::RootUIControl* root = view->rootUI();
    QVERIFY(arrived(1));
    const QColor nav = view->skin()->navSurface();
    const QVector3D up(0, 0, 1);
    const auto colourAt = [window](const QPoint& p) { return window->grabWindow().pixelColor(p); };

    // The roof leads into the ground floor's plan, where both offices show in the navigation
    // colour.
    const QPoint roof = surfacePoint(*m_scene, 1, 2);
    QTRY_VERIFY2(BelvoShellTest::near(colourAt(roof), BelvoTest::lit(nav, up), 3),
                 qPrintable(describe(colourAt(roof), BelvoTest::lit(nav, up))));
    save("walk_1_building.png");
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, roof);
    QVERIFY(arrived(2));
    QCOMPARE(root->currentLocId(), 2);
    const QPoint office101 = modelPoint(*m_scene, 2, kOnSurfaceInto101);
    QTRY_VERIFY2(BelvoShellTest::near(colourAt(office101), BelvoTest::lit(nav, up), 3),
                 qPrintable(describe(colourAt(office101), BelvoTest::lit(nav, up))));
    save("walk_2_floor.png");

    // Office 101, whose floor shows in its record's colour around the point its door lies at.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, office101);
    QVERIFY(arrived(3));
    const QPoint floor = modelPoint(*m_scene, 3, kOnFloorOf101);
    const E::DadodSurface* floorRecord = BelvoTest::lowestConstruction(*modelOf(*m_scene, 3));
    QVERIFY(floorRecord);
    const QColor floorColour = BelvoTest::lit(floorRecord->fillColor, up);
    QTRY_VERIFY2(BelvoShellTest::near(colourAt(floor), floorColour, 3), qPrintable(describe(colourAt(floor), floorColour)));
    save("walk_3_office101.png");
    // Its door towards 102 is a neighbour's surface: hidden, but it takes the click.
    const QPoint door = surfacePoint(*m_scene, 3, 4);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, door);
    QVERIFY(arrived(4));
    save("walk_4_office102.png");

    // Back to the plan, then a stretch over office 101's surface enters it with the touch sound.
    root->navigationBack();
    QVERIFY(arrived(2));
    QSignalSpy touched(m_scene.data(), &E::Dadod::playTouch);
    QTouchDevice* fingers = QTest::createTouchDevice();
    const QPoint at = modelPoint(*m_scene, 2, kOnSurfaceInto101);
    // One sequence throughout: a step of a new sequence would not know where a finger
    // standing still is.
    QTest::QTouchEventSequence touch = QTest::touchEvent(window, fingers, false);
    touch.press(0, at - QPoint(10, 0), window).commit();
    touch.stationary(0).press(1, at + QPoint(10, 0), window).commit();
    touch.move(0, at - QPoint(20, 0), window).move(1, at + QPoint(20, 0), window).commit();
    touch.release(0, at - QPoint(20, 0), window).release(1, at + QPoint(20, 0), window).commit();
    QVERIFY(arrived(3));
    QCOMPARE(touched.count(), 1);
    save("walk_5_stretched.png");

    // The mouse camera: each move stays where it was put.
    const auto stored = m_scene->arrangement().aspect;
    const QPoint middle(window->width() / 2, window->height() / 2);
    QWheelEvent wheel(QPointF(middle), QPointF(window->mapToGlobal(middle)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
    QTRY_VERIFY(m_scene->arrangement().aspect != stored);
    const auto wheeled = m_scene->arrangement().aspect;
    QTest::mousePress(window, Qt::MiddleButton, Qt::NoModifier, middle);
    QTest::mouseMove(window, middle + QPoint(40, 0));
    QTest::mouseRelease(window, Qt::MiddleButton, Qt::NoModifier, middle + QPoint(40, 0));
    QVERIFY(m_scene->arrangement().aspect != wheeled);
    const auto turned = m_scene->arrangement().aspect;
    Vesk::Orvel::GetSessionSettings()->setSpacePressed(true);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseMove(window, middle + QPoint(0, 30));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, middle + QPoint(0, 30));
    Vesk::Orvel::GetSessionSettings()->setSpacePressed(false);
    QVERIFY(m_scene->arrangement().aspect != turned);
    QCOMPARE(m_scene->curLocId(), 3);
    save("walk_6_camera.png");

    // A click on empty space: the camera goes back to the stored view.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(20, window->height() / 2));
    QTRY_VERIFY(!m_scene->animated() && m_scene->arrangement().aspect == stored);
    QCOMPARE(m_scene->curLocId(), 3);
    save("walk_7_back.png");
}

// The web engine loads with the web bar, the first time a page is opened. A module that cannot
// load then (here one whose plugin is missing, found before the real one) is named in the log
// and in a message on screen, and the click does not just do nothing. Run as root without the
// sandbox turned off, the engine would end the program as it starts: the bar is not tried and
// the message says why.
void tst_MainWindow::webPagesTellWhatIsMissing_data()
{
    QTest::addColumn<bool>("asRoot");
    QTest::addColumn<QString>("missing");
    QTest::newRow("module without its plugin")
        << false << QStringLiteral("module \"QtWebEngine\" plugin \"qtwebenginegone\" not found");
    QTest::newRow("run as root") << true
                                 << QStringLiteral("the web engine does not start for root; run the program as another user");
}

void tst_MainWindow::webPagesTellWhatIsMissing()
{
    QFETCH(bool, asRoot);
    QFETCH(QString, missing);
    if (asRoot && ::geteuid() != 0)
        QSKIP("the refusal for root needs the test run as root");
    const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const auto restore = qScopeGuard([sandbox] {
        if (sandbox.isNull())
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        else
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
    });
    if (asRoot)
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    else
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    E::VeskView* view = host();
    auto* window = qobject_cast<QQuickWindow*>(view->mainWindow());
    QTemporaryDir imports;
    QVERIFY(QDir(imports.path()).mkpath(QStringLiteral("QtWebEngine")));
    QFile qmldir(imports.path() + QStringLiteral("/QtWebEngine/qmldir"));
    QVERIFY(qmldir.open(QIODevice::WriteOnly));
    qmldir.write("module QtWebEngine\nplugin qtwebenginegone\n");
    qmldir.close();
    view->addImportPath(imports.path());

    QQuickItem* slot = BelvoShellTest::findItem(window->contentItem(), QStringLiteral("statusBarSlot"));
    QVERIFY(slot);
    QQuickItem* statusBar = slot->childItems().value(0);
    QVERIFY(statusBar);
    BelvoTest::MessageCapture log;
    QVERIFY(QMetaObject::invokeMethod(statusBar, "openWebPage", Q_ARG(QVariant, QStringLiteral("lightings")),
                                      Q_ARG(QVariant, QStringLiteral("statusBarWebLightings"))));

    QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("the server's web pages cannot be shown: ") + missing).size(), 1);
    QQuickItem* text = nullptr;
    QTRY_VERIFY((text = shownItem(window, "message")));
    QCOMPARE(text->property("text").toString(), QStringLiteral("The web pages cannot be shown: ") + missing);
    QVERIFY(!shownItem(window, "webUIBar"));
    save(asRoot ? "mainwindow_webpages_root.png" : "mainwindow_webpages_missing.png");

    QQuickItem* ok = shownItem(window, "okButton");
    QVERIFY(ok);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2)).toPoint());
    QTRY_VERIFY(!shownItem(window, "message"));
}

int main(int argc, char** argv)
{
    // The pictures are of the scene, not of the introduction over it.
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_MainWindow>(); },
                                  [](QSettings& settings) { settings.setValue(QStringLiteral("ShowIntro"), false); });
}

#include "tst_mainwindow.moc"
