// The program's own engine host and main window in one run of the real application object, under
// a real window: the built-in demo project comes up under the introduction, the window shows once
// the introduction is closed, and a version mismatch warns until the operator silences it. The
// pictures are saved in the test's build folder.
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/engine/AlertController.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "support/Shots.h"

#include <QPointer>
#include <QQuickWindow>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using BelvoShellTest::describe;
using BelvoShellTest::findItem;
using BelvoShellTest::near;
using BelvoShellTest::over;
using BelvoShellTest::sceneRect;
using Vesk::Orvel::System::CoreOptions;

namespace {

// How many points of a grid over the rectangle differ from the colour: something is drawn there.
int drawnPoints(const QImage& shot, const QRect& rect, const QColor& plain, int step)
{
    int drawn = 0;
    for (int y = rect.top(); y < rect.bottom(); y += step)
        for (int x = rect.left(); x < rect.right(); x += step)
            drawn += near(shot.pixelColor(x, y), plain, 4) ? 0 : 1;
    return drawn;
}

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

CoreOptions* options()
{
    return Vesk::Orvel::GetCoreOptions();
}

} // namespace

class tst_MainQmlGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void introOverTheProject();
    void windowAfterTheIntro();
    void versionWarning_data();
    void versionWarning();

private:
    QQuickItem* item(const QString& name) const { return findItem(m_window->contentItem(), name); }
    // The host keeps a confirmed bar, faded out; only a shown one counts.
    QQuickItem* shownVersionBar() const;
    void click(QQuickItem* target);

    QQuickWindow* m_window = nullptr;
};

QQuickItem* tst_MainQmlGl::shownVersionBar() const
{
    for (QQuickItem* candidate : BelvoShellTest::allItems(m_window->contentItem()))
        if (candidate->objectName() == QLatin1String("ErrorVersionBar") && candidate->isVisible())
            return candidate;
    return nullptr;
}

void tst_MainQmlGl::click(QQuickItem* target)
{
    QVERIFY(target);
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, sceneRect(target).center().toPoint());
}

void tst_MainQmlGl::initTestCase()
{
    QVERIFY(host());
    m_window = qobject_cast<QQuickWindow*>(host()->mainWindow());
    QVERIFY(m_window);
    QTRY_COMPARE_WITH_TIMEOUT(host()->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_MainQmlGl::introOverTheProject()
{
    QQuickItem* intro = item(QStringLiteral("IntroBar"));
    QVERIFY(intro);
    QCOMPARE(sceneRect(intro), QRectF(QPointF(0, 0), m_window->size()));
    QQuickItem* pages = findItem(intro, QStringLiteral("pages"));
    QCOMPARE(pages->property("currentIndex").toInt(), 0);
    const QRect view = sceneRect(pages).toRect();
    QCOMPARE(view.height(), m_window->height() / 2);
    QVERIFY(qAbs(view.center().x() - m_window->width() / 2) <= 1);

    // Away from the pages the scene shows blurred under the black veil at 0.8: nothing there is
    // brighter than a fifth of white, and not all of it is black.
    const QPoint aside(m_window->width() / 8, m_window->height() / 2);
    QTRY_VERIFY(m_window->grabWindow().pixelColor(aside).value() > 0);
    QVERIFY(m_window->grabWindow().pixelColor(aside).value() <= 51 + 4);
    // The first page's picture is drawn in the view, once loaded: not all of it is the veil.
    const QColor dimmed = m_window->grabWindow().pixelColor(aside);
    QTRY_VERIFY(drawnPoints(m_window->grabWindow(), view, dimmed, 8) > 20);
    QVERIFY(BelvoTest::saveShot(m_window->grabWindow(), QStringLiteral("mainqml_intro.png")));
}

void tst_MainQmlGl::windowAfterTheIntro()
{
    QPointer<QQuickItem> intro = item(QStringLiteral("IntroBar"));
    click(findItem(intro, QStringLiteral("closeButton")));
    QTRY_VERIFY(intro.isNull());

    // The building stands in the middle of the skin's background, which shows plain where the
    // vignette has not begun.
    const QColor scene = host()->skin()->application().background;
    const QPoint open(m_window->width() * 3 / 10, m_window->height() / 2);
    const QPoint middle(m_window->width() / 2, m_window->height() / 2);
    QTRY_VERIFY2(near(m_window->grabWindow().pixelColor(open), scene, 2),
                 qPrintable(describe(m_window->grabWindow().pixelColor(open), scene)));
    const QImage shown = m_window->grabWindow();
    QVERIFY(BelvoTest::saveShot(shown, QStringLiteral("mainqml_scene.png")));
    QVERIFY2(!near(shown.pixelColor(middle), scene, 8), qPrintable(describe(shown.pixelColor(middle), scene)));

    // The host found the two alert bars of the notification area.
    QCOMPARE(host()->eventController()->bar(), item(QStringLiteral("EventsBar")));
    QCOMPARE(host()->alarmController()->bar(), item(QStringLiteral("AlarmsBar")));
    QVERIFY(host()->eventController()->bar() && host()->alarmController()->bar());

    // The demo needs no network and its session is up: the logo itself, at the bottom right.
    QQuickItem* logo = item(QStringLiteral("logo"));
    QVERIFY(logo);
    QCOMPARE(findItem(logo, QStringLiteral("image"))->property("source").toString(),
             QStringLiteral("image://orvel/Classic/Images/Logos/Logo.svg"));
    QCOMPARE(logo->opacity(), 1.0);
    const QRect mark = sceneRect(logo).toRect();
    QCOMPARE(mark.right() + 1, qRound(m_window->width() - E::ui->xStart() - E::ui->c() / 3));
    const QImage shot = m_window->grabWindow();
    const int drawn = drawnPoints(shot, mark, scene, 2);
    QVERIFY2(drawn > 10, qPrintable(QString::number(drawn)));
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("mainqml_project1.png")));
}

void tst_MainQmlGl::versionWarning_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("warnsAgain");
    QTest::newRow("box left empty") << false << true;
    QTest::newRow("box checked") << true << false;
}

void tst_MainQmlGl::versionWarning()
{
    QFETCH(bool, checked);
    QFETCH(bool, warnsAgain);
    options()->setShowErrorProjectVersion(true);

    host()->errorVersion(QStringLiteral("1.4"), QStringLiteral("2.0"));
    QPointer<QQuickItem> bar;
    QTRY_VERIFY((bar = shownVersionBar()));
    QCOMPARE(findItem(bar, QStringLiteral("message"))->property("text").toString(),
             QStringLiteral("Warning!\nServer version: v1.4\nClient version: v2.0\nServer must be updated to v2.0\n"
                            "Contact our support: support@belvo.example"));
    if (checked)
        click(findItem(bar, QStringLiteral("checkBox")));
    QCOMPARE(bar->property("checkBoxChecked").toBool(), checked);
    click(findItem(bar, QStringLiteral("okButton")));
    QCOMPARE(options()->showErrorProjectVersion(), !checked);
    QTRY_VERIFY(!shownVersionBar());

    host()->errorVersion(QStringLiteral("1.4"), QStringLiteral("2.0"));
    QTest::qWait(300);
    QCOMPARE(shownVersionBar() != nullptr, warnsAgain);
    QMetaObject::invokeMethod(item(QStringLiteral("CenterBarContainer")), "closeActiveBar");
    QTRY_VERIFY(!shownVersionBar());
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoShellTest::runVeskTest(
        argc, argv, [] { return std::unique_ptr<QObject>(new tst_MainQmlGl); }, {});
}

#include "tst_mainqmlgl.moc"
