// The DALI provider pages in the inspector bar of the program's own window, on the first demo
// project as the program loads it: the desk lamp's dimmer with its tabs, identity and levels as
// its twin answers, a scene cell's number bar, and the emergency unit's tab; the DALI-2 light
// sensor, presence sensor and push button pages over their twins; then, on the combined sensors'
// project loaded from a file in the same run, the combined sensor pages.
#include "../support/InspectorRun.h"
#include "entities/session/SessionDoubles.h"
#include "support/Shots.h"
#include "support/TestHome.h"
#include "ui/shell/support/RunLookup.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/inspector/bar/EntityInspector.h"
#include "ui/inspector/base/EntityCtrl.h"
#include "ui/shell/channels/StoredChannelView.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace L = Vesk::Orvel::Logic;
using namespace BelvoShellTest::Run;
using L::Bars::EntityInspector;
using namespace BelvoInspectorTest;

namespace {

QQuickItem* bar()
{
    return inspectorBar();
}

EntityInspector* inspector()
{
    return bar() ? qobject_cast<EntityInspector*>(child(bar(), QStringLiteral("entityInspector"))) : nullptr;
}

QStringList tabs()
{
    return inspectorTabs();
}

void run(const QString& expression)
{
    const QString error = evaluate(expression);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

L::HardwareControls::EntityCtrl* ctrl()
{
    return qobject_cast<L::HardwareControls::EntityCtrl*>(inspectorPage());
}

QString row(const QString& key)
{
    return inspectorRow(key);
}

Vesk::Orvel::Engine::StoredChannelView* view(const char* name)
{
    return ctrl() ? qobject_cast<Vesk::Orvel::Engine::StoredChannelView*>(ctrl()->property(name).value<QObject*>())
                  : nullptr;
}

// Every view the page bound holds a value its twin reported (a button's last event is its own
// report, never asked for).
bool allBoundValid()
{
    if (!ctrl())
        return false;
    int bound = 0;
    for (int n = ctrl()->metaObject()->propertyOffset(); n < ctrl()->metaObject()->propertyCount(); ++n) {
        auto* v = qobject_cast<Vesk::Orvel::Engine::StoredChannelView*>(
            ctrl()->metaObject()->property(n).read(ctrl()).value<QObject*>());
        if (v && v->channel() && v->objectName() != QLatin1String("lastEvent")) {
            ++bound;
            if (!v->valid())
                return false;
        }
    }
    return bound > 0;
}

// Saves the page and waits until the answers have enabled it again.
void saveAndSettle()
{
    QVERIFY(ctrl()->property("changed").toBool());
    QVERIFY(QMetaObject::invokeMethod(ctrl(), "save"));
    QVERIFY(!ctrl()->isEnabled());
    QTRY_VERIFY(ctrl()->isEnabled());
    QVERIFY(!ctrl()->property("changed").toBool());
}

} // namespace

class tst_DaliLightingBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        BelvoInspectorTest::awaitDemoSignedIn();
        if (QTest::currentTestFailed())
            return;
        run(QStringLiteral("engine.openInspectorBar(2)"));
        QTRY_VERIFY(inspector());
    }

    // The dimmer's page: its tabs, then identity, binding and levels as the twin answers.
    void dimmer()
    {
        inspector()->selectByData("provider", 2);
        QTRY_VERIFY(ctrl() && ctrl()->inherits("Vesk::Orvel::Logic::HardwareControls::DaliLightingCtrl"));
        QTRY_COMPARE(tabs(), QStringList({"Info", "Common", "Levels", "Scenes"}));
        QCOMPARE(row("DALI Address"), QStringLiteral("1"));
        QTRY_VERIFY(row("Gtin") != QStringLiteral("<none>"));
        auto* level = qobject_cast<Vesk::Orvel::Engine::StoredChannelView*>(ctrl()->property("curLevel").value<QObject*>());
        QTRY_VERIFY(level && level->valid());
        QTRY_VERIFY(child(bar(), QStringLiteral("action_Discovery"))->isEnabled());
        QVERIFY(child(bar(), QStringLiteral("action_Get"))->isEnabled());
        // Get asks for the discovery state too: pending on its acknowledgement, final with its
        // answer.
        QSignalSpy asked(ctrl(), SIGNAL(askDiscoveryChanged()));
        click(child(bar(), QStringLiteral("action_Get")));
        QVERIFY(ctrl()->isEnabled());
        QTRY_COMPARE(asked.size(), 2);
        QVERIFY(!ctrl()->property("askDiscovery").toBool());
    }

    // Discovery: the command goes pending on its acknowledgement, then the final state makes the
    // action active; pressed again it goes back.
    void discovery()
    {
        // The action list is rebuilt with every change of its state: its buttons are looked up anew.
        const auto action = [] { return child(bar(), QStringLiteral("action_Discovery")); };
        QObject* page = ctrl();
        QTRY_VERIFY(action()->isEnabled());
        QCOMPARE(page->property("discovery").toBool(), false);
        QSignalSpy asked(page, SIGNAL(askDiscoveryChanged()));
        click(action());
        QTRY_VERIFY(page->property("discovery").toBool());
        QCOMPARE(asked.size(), 2);
        QCOMPARE(page->property("askDiscovery").toBool(), false);
        QTRY_VERIFY(action()->property("active").toBool() && action()->isEnabled());
        click(action());
        QTRY_VERIFY(!page->property("discovery").toBool());
        QCOMPARE(asked.size(), 4);
        QTRY_VERIFY(!action()->property("active").toBool());
    }

    // A scene cell opens the number bar titled by its scene.
    void sceneCell()
    {
        click(child(bar(), QStringLiteral("tab_Scenes")));
        QQuickItem* cell = child(ctrl(), QStringLiteral("scene3"));
        QVERIFY(cell);
        QTRY_VERIFY(cell->isVisible() && cell->isEnabled());
        click(cell);
        QTRY_VERIFY(shownBar() && shownBar() != bar());
        QTRY_VERIFY(QByteArray(qPrintable(shownBar()->property("label").toString())) == "Scene 3");
        QVERIFY(QMetaObject::invokeMethod(shownBar(), "close"));
        QTRY_VERIFY(shownBar() == bar());
    }

    // The tunable-white driver shows its temperatures from the twin.
    void temperatures()
    {
        inspector()->selectByData("provider", 3);
        QTRY_VERIFY(ctrl() && ctrl()->property("entityId").toInt() == 3);
        QTRY_COMPARE(tabs(), QStringList({"Info", "Common", "Levels", "Scenes", "Temperature"}));
        auto* warmest = qobject_cast<Vesk::Orvel::Engine::StoredChannelView*>(ctrl()->property("warmestTmp").value<QObject*>());
        QTRY_VERIFY(warmest && warmest->valid());
        QVERIFY(warmest->current().toInt() >= 2000);
    }

    // In the program's 1280 x 800 window every row of the emergency unit's tab stays across the
    // tab view, which cuts off what passes its edges (the view lies within the bar): none starts
    // left of it or runs past its right edge, and the last of them scrolls into sight.
    void emergencyTabFits()
    {
        QCOMPARE(mainWindow()->size(), QSize(1280, 800));
        inspector()->selectByData("provider", 10);
        QTRY_VERIFY(ctrl() && ctrl()->property("entityId").toInt() == 10);
        QQuickItem* tab = nullptr;
        QTRY_VERIFY((tab = child(bar(), QStringLiteral("tab_Emergency light"))) && tab->isVisible());
        click(tab);
        QQuickItem* page = child(ctrl(), QStringLiteral("emergencyPage"));
        QVERIFY(page);
        auto* tabs = ctrl()->property("pages").value<QQuickItem*>();
        const auto across = [&](QQuickItem* item) { return item->mapRectToItem(tabs, QRectF(0, 0, item->width(), item->height())); };
        const QRectF inBar = tabs->mapRectToItem(bar(), QRectF(0, 0, tabs->width(), tabs->height()));
        QVERIFY(inBar.left() >= 0 && inBar.right() <= bar()->width());
        // The pages slide into place.
        QTRY_VERIFY(page->isVisible() && qAbs(across(page).top() - tabs->property("topPadding").toReal()) < 1);
        QStringList past;
        QList<QQuickItem*> todo = page->childItems();
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeLast();
            if (!item->isVisible())
                continue;
            todo << item->childItems();
            const QRectF r = across(item);
            if (item->width() > 0 && item->height() > 0 && (r.left() < -0.5 || r.right() > tabs->width() + 0.5)) {
                const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName();
                past << QStringLiteral("%1 %2..%3").arg(name).arg(r.left()).arg(r.right());
            }
        }
        QVERIFY2(past.isEmpty(), qPrintable(QStringLiteral("%1 wide: ").arg(tabs->width()) + past.join(QStringLiteral(", "))));
        QQuickItem* last = child(page, QStringLiteral("failureStatus"));
        QVERIFY(last);
        QObject* scroll = child(page, QStringLiteral("emergencyScroll"));
        QVERIFY(scroll);
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->property("height").toReal());
        QVERIFY2(across(last).bottom() <= tabs->height() + 0.5, qPrintable(QString::number(across(last).bottom())));
    }

    // The emergency unit shows its tab with the twin's flags.
    void emergency()
    {
        inspector()->selectByData("provider", 10);
        QTRY_VERIFY(ctrl() && ctrl()->property("entityId").toInt() == 10);
        QTRY_COMPARE(tabs(), QStringList({"Info", "Common", "Levels", "Scenes", "Emergency light"}));
        auto* status = qobject_cast<Vesk::Orvel::Engine::StoredChannelView*>(ctrl()->property("emergencyStatus").value<QObject*>());
        QTRY_VERIFY(status && status->valid());
    }

    // ---- The DALI-2 instances of the demo ----

    // The light sensor's page asks for its twin's 20 values and the 6 of its identity and shows
    // them; a dead time saved reaches the twin, and a new Get brings it back.
    void lightSensor()
    {
        if (!inspector()) {
            run(QStringLiteral("engine.openInspectorBar(2)"));
            QTRY_VERIFY(inspector());
        }
        inspector()->selectByData("provider", 6);
        QTRY_VERIFY(ctrl() && ctrl()->inherits("Vesk::Orvel::Logic::HardwareControls::Dali2InstanceCtrl"));
        QVERIFY(ctrl()->property("isLSCtrl").toBool());
        QTRY_COMPARE(tabs(), QStringList({"Info", "Common", "Instance"}));
        QTRY_VERIFY(allBoundValid());
        for (const char* key : {"Number of instances", "Instance number", "Instance type", "Feature types", "Gtin",
                                "Serial", "Firmware Version", "Hardware Version"})
            QTRY_VERIFY2(row(QLatin1String(key)) != QStringLiteral("<none>"), key);
        QTRY_VERIFY(ctrl()->property("discoveryIsValid").toBool());
        QCOMPARE(view("deadTime")->current().toInt(), 30);
        for (const char* tab : {"Common", "Instance"}) {
            click(child(bar(), QStringLiteral("tab_") + QLatin1String(tab)));
            QTest::qWait(300);
            QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("dali2-light-%1.png").arg(tab)));
        }
        const int edited = 44;
        view("deadTime")->setValue(edited);
        saveAndSettle();
        QCOMPARE(view("deadTime")->current().toInt(), edited);
        QSignalSpy asked(ctrl(), SIGNAL(askDiscoveryChanged()));
        click(child(bar(), QStringLiteral("action_Get")));
        QTRY_COMPARE(asked.size(), 2);
        QTRY_VERIFY(allBoundValid());
        QCOMPARE(view("deadTime")->current().toInt(), edited);
    }

    // The presence sensor's hold time of 90 (15 minutes shown in seconds x 10).
    void presenceSensor()
    {
        inspector()->selectByData("provider", 7);
        QTRY_VERIFY(ctrl() && ctrl()->property("entityId").toInt() == 7 && ctrl()->property("isPSCtrl").toBool());
        QTRY_VERIFY(view("holdTime") && view("holdTime")->valid());
        QCOMPARE(view("holdTime")->current().toInt(), 90);
        auto* box = view("holdTime")->findChild<QQuickItem*>(QStringLiteral("box"));
        QVERIFY(box);
        QCOMPARE(box->property("text").toString(), QStringLiteral("900"));
    }

    // The push button's filter goes to the twin as key names: the twin takes them and reports
    // the new set back.
    void pushButton()
    {
        inspector()->selectByData("provider", 8);
        QTRY_VERIFY(ctrl() && ctrl()->property("entityId").toInt() == 8 && ctrl()->property("isPBCtrl").toBool());
        QTRY_VERIFY(allBoundValid());
        click(child(bar(), QStringLiteral("tab_Instance")));
        QTest::qWait(300);
        QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("dali2-button-Instance.png")));
        const int before = view("eventFilter")->current().toInt();
        const int edited = before ^ 0x3;
        view("eventFilter")->setValue(edited);
        saveAndSettle();
        QCOMPARE(view("eventFilter")->current().toInt(), edited);
    }

    // ---- The combined sensors, on their project loaded from a file ----

    void combinedProject()
    {
        const QByteArray archive = UiSessionTest::sensorArchive();
        const QString path = BelvoTest::testHome().path() + QStringLiteral("/sensors.cvp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(archive) == archive.size());
        file.close();
        auto* session = host()->logic();
        QCOMPARE(session->restartInternal(QJsonObject{{"type", "file"}, {"path", path}}, false), 1);
        QTRY_VERIFY_WITH_TIMEOUT(session->projectStatus() == L::ProjectStatus::Active && !session->isDispatching()
                                     && session->getProjectId() == 1106,
                                 30000);
        session->zirCfg()->setLogged(true);
        if (!inspector()) {
            run(QStringLiteral("engine.openInspectorBar(2)"));
            QTRY_VERIFY(inspector());
        }
    }

    // The gateway's presence sensor: its delay from the twin, a new one written as its key and
    // taken; its target test is not answered and the page stays usable.
    void combinedPresence()
    {
        QVERIFY(inspector());
        inspector()->selectByData("provider", 24);
        QTRY_VERIFY(ctrl() && ctrl()->property("entityId").toInt() == 24);
        QVERIFY(ctrl()->inherits("Vesk::Orvel::Logic::HardwareControls::DaliCombiSensCtrl"));
        QVERIFY(ctrl()->property("isCPCtrl").toBool());
        QTRY_VERIFY(allBoundValid());
        QTRY_VERIFY(row(QStringLiteral("Version")) != QStringLiteral("<none>"));
        click(child(bar(), QStringLiteral("tab_Settings")));
        QTest::qWait(300);
        QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("combined-presence-Settings.png")));
        const int delay = view("delay")->current().toInt();
        const int edited = delay == 3 ? 4 : 3;
        view("delay")->setValue(edited);
        saveAndSettle();
        QCOMPARE(view("delay")->current().toInt(), edited);
        QQuickItem* test = child(ctrl(), QStringLiteral("testTarget"));
        QVERIFY(test && test->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(ctrl(), "testBrightnessCP"));
        QVERIFY(ctrl()->isEnabled());
        QTest::qWait(1000);
        QVERIFY(ctrl()->isEnabled());
    }

    // The controller's presence sensor bound to a group shows no identity rows.
    void combinedInGroup()
    {
        inspector()->selectByData("provider", 33);
        QTRY_VERIFY(ctrl() && ctrl()->property("entityId").toInt() == 33);
        QTRY_VERIFY(allBoundValid());
        QCOMPARE(row(QStringLiteral("DALI Group")), QStringLiteral("3"));
        for (const char* key : {"Gtin", "Serial", "Types", "Version"})
            QCOMPARE(row(QLatin1String(key)), QStringLiteral("<none>"));
        click(child(bar(), QStringLiteral("closeButton")));
        QTRY_VERIFY(!bar());
    }
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::VeskRunSetup setup;
    // The demo as a fresh home loads it, without the introduction pages over the window.
    setup.beforeApplication = [] {
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ShowIntro"), false);
    };
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_DaliLightingBar>(); }, setup);
}
#include "tst_dalilightingbar.moc"
