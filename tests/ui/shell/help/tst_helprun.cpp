// The help bar as an operator reaches it: the program's own main window on the built-in demo
// project, the status bar's help button, the edition's sections, a second section, and the close
// button, after which the bar is gone from the bars container.
#include "ui/shell/support/CameraMove.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/RunLookup.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/engine/VeskView.h"
#include "support/Shots.h"

#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace L = Vesk::Orvel::Logic;

using namespace BelvoShellTest::Run;

namespace {

QString pageUrl(QQuickItem* bar)
{
    auto* page = bar->property("page").value<QQuickItem*>();
    return page && qmlContext(page) ? qmlContext(page)->baseUrl().toString() : QString();
}

} // namespace

class tst_HelpRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(mainWindow());
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        L::LNavoUISession* session = host()->logic();
        QTRY_VERIFY_WITH_TIMEOUT(session->projectStatus() == L::ProjectStatus::Active && !session->isDispatching(), 60000);
        // The loading bar takes the clicks until it has gone.
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("progressBar")), 30000);
        // The start location flies the camera there; the bars and the picture are judged once
        // it has arrived.
        QVERIFY(BelvoShellTest::waitCameraStill(item(QStringLiteral("Dadod"))));
    }

    void fromTheStatusBar()
    {
        QQuickItem* button = item(QStringLiteral("helpButton"));
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible() && button->isEnabled());
        QVERIFY(button->property("img").value<QObject*>()->property("source").toString().contains(
            QLatin1String("Classic/Images/Status/help.svg")));
        click(button);
        QTRY_VERIFY(shownBar() && shownBar()->objectName() == QLatin1String("HelpModalBar"));
        QPointer<QQuickItem> bar = shownBar();
        // Over the scene: the whole window is the bar's.
        QCOMPARE(BelvoShellTest::sceneRect(bar).size(), QSizeF(mainWindow()->size()));
        QTRY_COMPARE(pageUrl(bar), QStringLiteral("qrc:/help/en/Info_belvo.qml"));
        QStringList sections;
        for (int n = 0; QQuickItem* row = child(bar, QStringLiteral("section_%1").arg(n)); ++n)
            sections << row->property("text").toString();
        QCOMPARE(sections.size(), 4);

        click(child(bar, QStringLiteral("section_1")));
        QTRY_COMPARE(pageUrl(bar), QStringLiteral("qrc:/help/en/Nav.qml"));
        QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("helprun_nav.png")));

        click(child(bar, QStringLiteral("closeButton")));
        QTRY_VERIFY(!shownBar());
        QTRY_VERIFY(bar.isNull());
    }
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::VeskRunSetup setup;
    // An operator who has seen the introduction: its pages would cover the status bar.
    setup.beforeApplication = [] {
        QSettings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat)
            .setValue(QStringLiteral("ShowIntro"), false);
    };
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_HelpRun>(); }, setup);
}

#include "tst_helprun.moc"
