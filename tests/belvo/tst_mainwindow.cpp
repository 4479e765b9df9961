#include "ComposedRun.h"
#include "ui/shell/support/Pixels.h"

#include "app/OrvelApp.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/Root.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"

#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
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
    QVERIFY(shot.save(QStringLiteral("mainwindow_scene.png")));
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
    QVERIFY(window->grabWindow().save(QStringLiteral("mainwindow_bar.png")));

    bar->close();
    QTRY_VERIFY(bar.isNull());
}

int main(int argc, char** argv)
{
    // The pictures are of the scene, not of the introduction over it.
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_MainWindow>(); },
                                  [](QSettings& settings) { settings.setValue(QStringLiteral("ShowIntro"), false); });
}

#include "tst_mainwindow.moc"
