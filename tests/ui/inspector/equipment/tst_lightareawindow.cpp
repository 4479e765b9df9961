// The lighting area's page in the program's own engine host and main window, on the first demo
// project as the program loads it, whose area 8 answers through the in-process gateway from its
// twin: the tabs, the views filled by the initial get, the editors the actions show, the profiles'
// dots and "Make current", the buttons' names and editors, a profile saved and echoed, a cancel,
// the actions, and the chart sampling in a real window.
#include "ui/inspector/support/InspectorRun.h"
#include "ui/shell/support/RunLookup.h"

#include "support/Shots.h"

#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "packets/interfaces/live/lighting/JIOVLLightingArea.h"
#include "ui/inspector/base/EntityCtrl.h"
#include "ui/inspector/equipment/LightAreaEqCtrl.h"
#include "ui/shell/channels/StoredChannelView.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtCharts/QXYSeries>
#include <QtTest>

namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
using namespace BelvoShellTest::Run;
using Vesk::Orvel::Engine::StoredChannelView;

namespace {

constexpr int kArea = 8;

QQuickItem* bar()
{
    return BelvoInspectorTest::inspectorBar();
}

QQuickItem* page()
{
    return BelvoInspectorTest::inspectorPage();
}

L::HardwareControls::LightAreaEqCtrl* ctrl()
{
    return qobject_cast<L::HardwareControls::LightAreaEqCtrl*>(page());
}

StoredChannelView* view(const char* name)
{
    return page() ? qobject_cast<StoredChannelView*>(page()->property(name).value<QObject*>()) : nullptr;
}

StoredChannelView* editor(const QString& name)
{
    return qobject_cast<StoredChannelView*>(child(page(), name));
}

R::JIOVLLightingArea* area()
{
    return qobject_cast<R::JIOVLLightingArea*>(host()->logic()->entities()->getEnginery(kArea).data());
}


int points(const char* series)
{
    auto* line = qobject_cast<QtCharts::QXYSeries*>(page()->property(series).value<QObject*>());
    return line ? line->count() : -1;
}

} // namespace

class tst_LightAreaWindow : public QObject
{
    Q_OBJECT

    QElapsedTimer m_opened;

private slots:
    void initTestCase()
    {
        QVERIFY(host());
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        QTRY_VERIFY_WITH_TIMEOUT(host()->logic()->projectStatus() == L::ProjectStatus::Active
                                     && !host()->logic()->isDispatching(),
                                 30000);
        QTRY_VERIFY(Vesk::Orvel::Engine::getRootUI()->project());
        host()->logic()->zirCfg()->setLogged(true);
        // The page names the buttons the area holds when it opens; they come with its state.
        QTRY_VERIFY(area() && area()->buttons()->stored().value().size() == 2);
        m_opened.start();
        QCOMPARE(BelvoInspectorTest::evaluate(QStringLiteral("engine.openInspectorBar(%1)").arg(kArea)), QString());
        QTRY_VERIFY(ctrl());
    }

    // The tabs in order; the initial get fills every view from the twin's answers.
    void filled()
    {
        QTRY_COMPARE(BelvoInspectorTest::inspectorTabs(), QStringList({"Info", "Algorithm", "Profiles", "Presence", "Luminosity", "Buttons", "Providers"}));
        for (const char* name : {"onoff", "tuningType", "occupancyAction", "occupancyLevel", "occupancyScene",
                                 "vacancyAction", "vacancyLevel", "vacancyScene", "targetLuminosity", "hysteresis",
                                 "tuningSpeed", "presence", "profiles", "buttons"})
            QTRY_VERIFY2(view(name) && view(name)->valid(), name);
        QTRY_VERIFY(page()->property("discoveryIsValid").toBool());
        qInfo("window: every view filled %lld ms after the page was asked for", m_opened.elapsed());
        QCOMPARE(ctrl()->info().size(), 3);
        QVERIFY(!ctrl()->changed());
        QCOMPARE(page()->property("controlCurrentProfile").toString(), QStringLiteral("Profile1"));
        QCOMPARE(page()->property("activeProfile").toInt(), 0);
        QCOMPARE(page()->property("daliButtonsPresets").toMap(), host()->logic()->project()->getPresetsMap());
        QVERIFY(!page()->property("daliButtonsPresets").toMap().isEmpty());
        QCOMPARE(page()->property("buttonsNames").toStringList(), QStringList({"Push button 101", "Unknown"}));
        QCOMPARE(child(page(), "buttonPreset0")->property("label").value<QObject*>()->property("textFormat").toInt(),
                 int(Qt::PlainText));
    }

    // The Presence tab's level slider shows only for the action Level, the scene group for Scene.
    void presenceEditors()
    {
        StoredChannelView* action = view("occupancyAction");
        action->setValue(2);
        QCOMPARE(view("occupancyLevel")->property("visible").toBool(), true);
        QCOMPARE(view("occupancyScene")->property("visible").toBool(), false);
        action->setValue(3);
        QCOMPARE(view("occupancyLevel")->property("visible").toBool(), false);
        QCOMPARE(view("occupancyScene")->property("visible").toBool(), true);
        view("vacancyAction")->setValue(1);
        QCOMPARE(view("vacancyLevel")->property("visible").toBool(), true);
        QCOMPARE(view("vacancyScene")->property("visible").toBool(), false);
        view("vacancyAction")->setValue(2);
        QCOMPARE(view("vacancyScene")->property("visible").toBool(), true);
        action->setValue((action->current().toInt() + 1) % 4);
        QVERIFY(ctrl()->changed());
        // Cancelled, nothing is left edited.
        ctrl()->cancel();
        QVERIFY(!ctrl()->changed());
        QVERIFY(ctrl()->isEnabled());
    }

    // The profile editors show the selected profile; an edit changes the profiles view by its
    // JSON text; choosing dots changes nothing on the area.
    void profileEditors()
    {
        const QJsonObject stored = view("profiles")->current().toJsonObject();
        page()->setProperty("profileId", "Profile2");
        StoredChannelView* target = editor("profileTargetLuminosity");
        QVERIFY(target);
        QCOMPARE(target->current().toInt(), stored.value("Profile2").toObject().value("TargetLuminosity").toInt());
        QVERIFY(!view("profiles")->changed());
        QVERIFY(!ctrl()->changed());
        const int edited = target->current().toInt() + 100;
        target->setValue(edited);
        QVERIFY(view("profiles")->changed());
        QVERIFY(ctrl()->changed());
        // Saved: the twin takes it and echoes it, the view takes it, the page is usable again.
        QElapsedTimer saved;
        saved.start();
        ctrl()->save();
        QTRY_COMPARE(area()->profiles()->stored().value().value("Profile2").toObject().value("TargetLuminosity").toInt(),
                     edited);
        QTRY_VERIFY(!ctrl()->changed());
        QTRY_VERIFY(ctrl()->isEnabled());
        qInfo("window: the saved profiles echoed and the page usable %lld ms after Save", saved.elapsed());
        QCOMPARE(view("profiles")->current().toJsonObject().value("Profile2").toObject().value("TargetLuminosity").toInt(),
                 edited);
    }

    // "Make current" marks the selected dot at once and reaches the twin.
    void makeCurrent()
    {
        page()->setProperty("profileId", "Profile3");
        QCOMPARE(page()->property("activeProfile").toInt(), 0);
        QElapsedTimer sent;
        sent.start();
        click(child(bar(), QStringLiteral("tab_Profiles")));
        QTRY_VERIFY(child(page(), "makeCurrent")->isVisible());
        QTest::qWait(300);
        QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("lightarea-profiles.png")));
        QVERIFY(QMetaObject::invokeMethod(page(), "makeCurrent"));
        QCOMPARE(page()->property("activeProfile").toInt(), 2);
        // The selected dot is green, the active one has a red border.
        const auto border = [](int dot) {
            return child(page(), QStringLiteral("profileDot%1").arg(dot))->property("border").value<QObject*>()->property("width").toReal();
        };
        QCOMPARE(child(page(), "profileDot2")->property("color").value<QColor>(), QColor("green"));
        QCOMPARE(child(page(), "profileDot0")->property("color").value<QColor>() == QColor("green"), false);
        QVERIFY(border(2) > 0);
        QCOMPARE(border(0), 0.0);
        QVERIFY(child(page(), "profilePrevious")->isEnabled() && child(page(), "profileNext")->isEnabled());
        page()->setProperty("profileId", "Profile5");
        QVERIFY(!child(page(), "profileNext")->isEnabled());
        page()->setProperty("profileId", "Profile1");
        QVERIFY(!child(page(), "profilePrevious")->isEnabled());
        QTRY_COMPARE(int(area()->currentProfile()->stored().value()), int(R::Profiles::Profile3));
        qInfo("window: the current profile at the area %lld ms after Make current", sent.elapsed());
        QVERIFY(ctrl()->isEnabled());
    }

    // One preset editor per button; an edit marks the buttons view changed.
    void buttonEditors()
    {
        StoredChannelView* first = editor("buttonPreset0");
        QVERIFY(first);
        QVERIFY(editor("buttonPreset1"));
        QVERIFY(!editor("buttonPreset2"));
        click(child(bar(), QStringLiteral("tab_Buttons")));
        QTRY_VERIFY(first->isVisible());
        QTest::qWait(300);
        QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("lightarea-buttons.png")));
        first->setValue(3);
        QVERIFY(view("buttons")->changed());
        first->setValue(first->current());
        QVERIFY(!view("buttons")->changed());
    }

    // The actions under the page: Get and Discovery, the discovery sent at once.
    void actions()
    {
        QTRY_VERIFY(child(bar(), QStringLiteral("action_Get")));
        QTRY_VERIFY(child(bar(), QStringLiteral("action_Discovery"))->isEnabled());
        const bool before = page()->property("discovery").toBool();
        click(child(bar(), QStringLiteral("action_Discovery")));
        QTRY_COMPARE(area()->discovery()->stored().value(), !before);
        QTRY_COMPARE(page()->property("discovery").toBool(), !before);
        QVERIFY(ctrl()->isEnabled());
    }

    // The chart gains a point every 500 ms and follows it.
    void chartMoves()
    {
        QVERIFY(child(page(), "chart"));
        const int now = points("lineSeries");
        QTRY_VERIFY(points("lineSeries") >= now + 2);
        QVERIFY(ctrl()->followChart());
        click(child(bar(), QStringLiteral("tab_Algorithm")));
        QTRY_VERIFY(child(page(), "chart")->isVisible());
        QTest::qWait(600);
        QVERIFY(BelvoTest::saveShot(mainWindow()->grabWindow(), QStringLiteral("lightarea-algorithm.png")));
    }

    void closes()
    {
        QPointer<QQuickItem> shown = bar();
        click(child(bar(), QStringLiteral("closeButton")));
        QTRY_VERIFY(!shown);
    }
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoInspectorTest::runInspectorTest(argc, argv, [] { return std::make_unique<tst_LightAreaWindow>(); });
}

#include "tst_lightareawindow.moc"
