// The DALI provider pages in the inspector bar of the program's own window, on the first demo
// project as the program loads it: the desk lamp's dimmer with its tabs, identity and levels as
// its twin answers, a scene cell's number bar, and the emergency unit's tab; the DALI-2 light
// sensor, presence sensor and push button pages over their twins; the DALI line's page with a scan
// of the simulated bus, and the lighting side bar's binding page over the same line; then, on the
// combined sensors' project loaded from a file in the same run, the combined sensor pages.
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
#include "ui/inspector/dali/DaliMgrCtrl.h"
#include "ui/inspector/base/InspectorSession.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLDaliManager.h"
#include "ui/shell/channels/StoredChannelView.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"

#include <QFile>
#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QScopeGuard>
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


// The DALI line of the demo and the provider its records bind at each short address: the
// control gear, then the DALI-2 sensors' devices (the simulated bus announces no push button).
constexpr int kLine = 1;
const QMap<int, int> kGearAt{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {8, 11}, {9, 12}, {10, 13}, {11, 14}, {12, 15}, {16, 9}, {17, 10}};
const QMap<int, int> kInputAt{{5, 6}, {6, 7}, {13, 16}, {14, 17}};

L::LNavoUISession* session()
{
    return host()->logic();
}

Vesk::Orvel::Rozodu::OVLBusFUnit* lineBus()
{
    auto* dali = dynamic_cast<Vesk::Orvel::Rozodu::JIOVLDaliManager*>(session()->entities()->getManager(kLine).data());
    return dali ? dali->bus() : nullptr;
}

// The rows of a bus progress bar, one map of its roles each.
QVector<QVariantMap> barRows(QObject* bar)
{
    QVector<QVariantMap> out;
    auto* model = bar ? qobject_cast<QAbstractItemModel*>(bar->property("devices").value<QObject*>()) : nullptr;
    if (!model)
        return out;
    const auto roles = model->roleNames();
    for (int row = 0; row < model->rowCount(); ++row) {
        QVariantMap cells;
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            cells.insert(QString::fromLatin1(it.value()), model->data(model->index(row, 0), it.key()));
        out << cells;
    }
    return out;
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

    // The DALI line's page on the demo: a construct asked and left unconfirmed runs nothing; Scan
    // of both generations, confirmed; one row per device
    // the simulated bus holds, by kind in ascending address, the strip at 100 %, then the
    // automatic get whose answer links each row to the provider the demo binds there; a click on
    // address 1's row opens provider 2's page in front of the bar; the scan-info bar shows the
    // stored scan.
    void managerScan()
    {
        // The DALI-2 cases before leave their bar open: the line's page has a bar of its own.
        if (bar()) {
            click(child(bar(), QStringLiteral("closeButton")));
            QTRY_VERIFY(!bar());
        }
        run(QStringLiteral("engine.openInspectorBar(2)"));
        QTRY_VERIFY(inspector());
        inspector()->selectByData("manager", kLine);
        QTRY_VERIFY(ctrl() && ctrl()->inherits("Vesk::Orvel::Logic::HardwareControls::DaliMgrCtrl"));
        auto* page = qobject_cast<L::HardwareControls::DaliMgrCtrl*>(ctrl());
        QTRY_COMPARE(tabs(), QStringList({"Info", "Bus"}));
        QCOMPARE(row("Name"), QStringLiteral("DALI line 1"));
        QCOMPARE(row("Type"), QStringLiteral("Dali"));
        click(child(bar(), QStringLiteral("tab_Bus")));
        QQuickItem* runButton = child(page, QStringLiteral("runButton"));
        QTRY_VERIFY(runButton->isVisible());
        QVERIFY(!child(page, QStringLiteral("intersect"))->isVisible());
        QVERIFY(child(page, QStringLiteral("getButton"))->isVisible());
        QVERIFY(child(page, QStringLiteral("scanInfoButton"))->isVisible());

        // A construct asked and not confirmed: nothing runs. Its choices show the intersect box
        // and hide Get and the stored scan.
        click(child(page, QStringLiteral("command1")));
        QTRY_VERIFY(child(page, QStringLiteral("intersect"))->isVisible());
        QVERIFY(!child(page, QStringLiteral("getButton"))->isVisible());
        QVERIFY(!child(page, QStringLiteral("scanInfoButton"))->isVisible());
        click(child(page, QStringLiteral("scope2")));
        QCOMPARE(page->property("scope").toInt(), 2);
        const int pending = lineBus()->pendingActions().size();
        click(runButton);
        QTRY_VERIFY(shownBar() && shownBar() != bar());
        QPointer<QQuickItem> asked = shownBar();
        QCOMPARE(asked->property("message").toString(),
                 QStringLiteral("Do you wish to start <b>Construct</b> of <b>Dali2</b>?"));
        QVERIFY(QMetaObject::invokeMethod(asked.data(), "close"));
        QTRY_VERIFY(asked.isNull());
        QVERIFY(!page->progressBar());
        QCOMPARE(lineBus()->pendingActions().size(), pending);

        click(child(page, QStringLiteral("command0")));
        click(child(page, QStringLiteral("scope0")));
        QTRY_VERIFY(!child(page, QStringLiteral("intersect"))->isVisible());
        click(runButton);
        QTRY_VERIFY(shownBar() && shownBar() != bar());
        QQuickItem* confirm = shownBar();
        QCOMPARE(confirm->property("message").toString(),
                 QStringLiteral("Do you wish to start <b>Scan</b> of <b>Dali1 and Dali2</b>?"));
        // The words in bold, not their tags: the message is read as styled text (Text.StyledText).
        auto* message = confirm->findChild<QQuickItem*>(QStringLiteral("message"));
        QVERIFY(message);
        QCOMPARE(message->property("textFormat").toInt(), 4);
        QVERIFY(!page->progressBar());
        QElapsedTimer clock;
        clock.start();
        click(child(confirm, QStringLiteral("okButton")));
        QTRY_VERIFY(page->progressBar());
        QPointer<QQuickItem> progress = page->progressBar();
        QSignalSpy settled(&lineBus()->response(), &QMutable::changed);
        QTRY_VERIFY(progress->property("progress").toDouble() == 100.0);
        const qint64 full = clock.elapsed();
        QTRY_VERIFY(settled.contains(QVariantList{true}));
        QVector<QVariantMap> rows;
        const auto allLinked = [&] {
            rows = barRows(progress);
            if (rows.size() != kGearAt.size() + kInputAt.size())
                return false;
            for (const QVariantMap& cells : rows) {
                const QMap<int, int>& at = cells.value("isDali2").toBool() ? kInputAt : kGearAt;
                if (cells.value("devId").toInt() != at.value(cells.value("address").toInt(), -2))
                    return false;
            }
            return true;
        };
        const auto shown = [&] {
            QStringList out;
            for (const QVariantMap& cells : rows)
                out << QStringLiteral("%1:%2:%3").arg(cells.value("address").toString(), cells.value("devId").toString(),
                                                      cells.value("isDali2").toString());
            return out.join(' ');
        };
        QTRY_VERIFY2(allLinked(), qPrintable(shown()));
        const qint64 linked = clock.elapsed();
        qInfo("scan of the demo line: %lld ms to 100 %%, %lld ms to the last linked row", full, linked);
        QStringList order;
        for (const QVariantMap& cells : rows)
            order << QStringLiteral("%1%2").arg(cells.value("isDali2").toBool() ? "i" : "g", cells.value("address").toString());
        QCOMPARE(order.join(' '), QStringLiteral("g0 g1 g2 g3 g4 g8 g9 g10 g11 g12 g16 g17 i5 i6 i13 i14"));

        // Address 1's row: the dimmer's page in a new inspector bar, the progress bar behind it.
        QQuickItem* dimmerRow = child(progress, QStringLiteral("deviceRow_1"));
        QVERIFY(dimmerRow);
        click(dimmerRow);
        QTRY_VERIFY(bar() && ctrl() && ctrl()->property("entityId").toInt() == 2
                    && ctrl()->inherits("Vesk::Orvel::Logic::HardwareControls::DaliLightingCtrl"));
        QVERIFY(progress);
        QPointer<QQuickItem> dimmerBar = bar();
        click(child(bar(), QStringLiteral("closeButton")));
        QTRY_VERIFY(dimmerBar.isNull());
        QTRY_VERIFY(shownBar() == progress.data());
        QVERIFY(QMetaObject::invokeMethod(progress.data(), "close"));
        QTRY_VERIFY(progress.isNull());
        QTRY_VERIFY(bar() && ctrl() == page);
        QVERIFY(!page->progressBar());

        // The stored scan, as the mediator took it from the state.
        click(child(page, QStringLiteral("scanInfoButton")));
        QTRY_VERIFY(shownBar() && shownBar() != bar());
        QVariant held = shownBar()->property("scanData");
        if (held.userType() == qMetaTypeId<QJSValue>())
            held = held.value<QJSValue>().toVariant();
        const QVariantMap stored = held.toMap();
        QCOMPARE(stored.value("devices").toList().size(), kGearAt.size());
        QCOMPARE(stored.value("devices2").toList().size(), kInputAt.size());
        QPointer<QQuickItem> info = shownBar();
        QVERIFY(QMetaObject::invokeMethod(info.data(), "close"));
        QTRY_VERIFY(info.isNull());
        QTRY_VERIFY(shownBar() == bar());
        click(child(bar(), QStringLiteral("closeButton")));
        QTRY_VERIFY(!bar());
    }

    // The lighting side bar's binding page over the same line: address 1, the blink on and off
    // reaches the dimmer's twin; the scan buttons scan and read the bus.
    void bindingPage()
    {
        QQmlComponent component(host(), QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Lighting/ManagerConfigs/DaliManagerConfig.qml")));
        std::unique_ptr<QObject> config(component.beginCreate(host()->rootContext()));
        QVERIFY2(config, qPrintable(component.errorString()));
        config->setProperty("entityId", kLine);
        component.completeCreate();
        auto* page = config->property("ctrl").value<L::HardwareControls::DaliMgrCtrl*>();
        QVERIFY(page);
        QVERIFY(QMetaObject::invokeMethod(config.get(), "writeAddress", Q_ARG(QVariant, 1)));
        QCOMPARE(session()->zirCfg()->daliAddress(), 1);
        QVERIFY(page->selectedProvider() && page->selectedProvider()->devId() == 2);
        // The control holds its lamp without subscribing it; the test does, to read what the twin
        // answers.
        const QSharedPointer<L::Entities::ProviderObject> held = session()->entities()->getProvider(2);
        auto* dimmer = dynamic_cast<Vesk::Orvel::Rozodu::JIOVLDaliLighting*>(held.data());
        QVERIFY(dimmer);
        L::HardwareControls::addRefUnderLock(*held);
        const auto release = qScopeGuard([&] { L::HardwareControls::releaseUnderLock(*held); });
        QQuickItem* blink = child(qobject_cast<QQuickItem*>(config.get()), QStringLiteral("blinkButton"));
        QVERIFY(QMetaObject::invokeMethod(blink, "clicked", Q_ARG(int, 0), Q_ARG(int, 0)));
        QVERIFY(page->discovery());
        QVERIFY(blink->property("active").toBool());
        QTRY_VERIFY(dimmer->discovery()->stored().isValid() && dimmer->discovery()->stored().value());
        QVERIFY(QMetaObject::invokeMethod(blink, "clicked", Q_ARG(int, 0), Q_ARG(int, 0)));
        QVERIFY(!page->discovery());
        QTRY_VERIFY(!dimmer->discovery()->stored().value());

        QSignalSpy settled(&lineBus()->response(), &QMutable::changed);
        QVERIFY(QMetaObject::invokeMethod(child(qobject_cast<QQuickItem*>(config.get()), QStringLiteral("scanSaveButton")),
                                          "clicked", Q_ARG(int, 0), Q_ARG(int, 0)));
        QTRY_VERIFY(page->progressBar());
        QPointer<QQuickItem> progress = page->progressBar();
        QTRY_COMPARE(barRows(progress).size(), kGearAt.size() + kInputAt.size());
        QTRY_VERIFY(settled.contains(QVariantList{true}));
        settled.clear();
        QVERIFY(QMetaObject::invokeMethod(child(qobject_cast<QQuickItem*>(config.get()), QStringLiteral("scanLoadButton")),
                                          "clicked", Q_ARG(int, 0), Q_ARG(int, 0)));
        QTRY_VERIFY(settled.contains(QVariantList{true}));
        config.reset();
        QVERIFY(progress);
        QVERIFY(QMetaObject::invokeMethod(progress.data(), "close"));
        QTRY_VERIFY(progress.isNull());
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
