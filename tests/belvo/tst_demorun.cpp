// The demo as a newcomer meets it, in the program as its executable composes it on the first
// built-in project, in its 1280 x 800 window: what each page shows and whether it fits. One start
// serves every case; each case leaves the program where it found it (the stored view of the
// building, no bar open, the settings it changed restored), except the last, which logs in.
#include "ComposedRun.h"
#include "Finger.h"
#include "ScenePoints.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/AlarmsMapObject.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/SwitchingLightControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/views/alarms/AlarmsMapGrid.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridSFModel.h"
#include "ui/views/history/HistoryModel.h"
#include "support/Shots.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStyleHints>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;

namespace {

constexpr int kWait = 20000;

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

[[maybe_unused]] QQuickItem* named(const char* name, QQuickItem* under = nullptr)
{
    return BelvoShellTest::findItem(under ? under : window()->contentItem(), QLatin1String(name));
}

[[maybe_unused]] QVariant qmlValue(const QString& expression)
{
    QQmlExpression read(host()->rootContext(), nullptr, expression);
    return read.evaluate();
}

[[maybe_unused]] void save(const QString& step)
{
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("demorun_%1.png").arg(step)));
}

// A click in the item at the share of its width, after the double-click interval, once laid out.
[[maybe_unused]] void click(QQuickItem* target, double across = 0.5)
{
    QVERIFY2(target && target->isVisible(), "nothing shown to click");
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    const QPointF at = target->mapToScene(QPointF(target->width() * across, target->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

} // namespace

class tst_DemoRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // -- the alarms map and the event log --
    void alarmsMapNamesEveryIndicatorsType();
    void eventLogFollowsIgnoreLoggable();

    // -- the 1D page and the balloons --
    void footerOffersOnlyFamiliesWithPanels();
    void firstLightsBalloonsApart();

    // -- what fits the window (first set) --
    void labelsFilterCaptionInsideItsCircle();
    void barTitleClearOfTheHomeButton();
    void emergencyTableColumnsReadable();

    // -- what fits the window (second set) --
    void rgbwLevelSliderInsideTheWindow();
    void alarmsMapDatesWholeAndNotificationsClear();
    void temperatureAxisCaptionHasItsGlyph();

    // -- last: logs in --
    void demoPinOpensTheCommissioningPages();

    void cleanupTestCase();
};

void tst_DemoRun::initTestCase()
{
    QVERIFY(host());
    QTRY_COMPARE_WITH_TIMEOUT(host()->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QCOMPARE(window()->size(), QSize(1280, 800));
}


// ---- the alarms map and the event log ----

namespace {

// The bar the status bar's buttons open, when the bars container shows the one of that name.
QQuickItem* shownDemoBar(const char* name)
{
    QObject* bars = qvariant_cast<QObject*>(host()->rootContext()->contextProperty(QStringLiteral("dynBarsContainer")));
    auto* bar = bars ? qvariant_cast<QQuickItem*>(bars->property("shownBar")) : nullptr;
    return bar && bar->objectName() == QLatin1String(name) ? bar : nullptr;
}

bool noDemoBarShown()
{
    QObject* bars = qvariant_cast<QObject*>(host()->rootContext()->contextProperty(QStringLiteral("dynBarsContainer")));
    return bars && !qvariant_cast<QQuickItem*>(bars->property("shownBar"));
}

// Opened from its status-bar button, as the user opens it; null when it does not open.
QQuickItem* openDemoBar(const char* button, const char* name)
{
    if (!QTest::qWaitFor(noDemoBarShown, kWait))
        return nullptr;
    click(named(button));
    return QTest::qWaitFor([&] { return shownDemoBar(name) != nullptr; }, kWait) ? shownDemoBar(name) : nullptr;
}

void closeDemoBar(QQuickItem* bar)
{
    auto* modal = qobject_cast<E::ModalBar*>(bar);
    QVERIFY(modal);
    modal->close();
    QTRY_VERIFY_WITH_TIMEOUT(noDemoBarShown(), kWait);
}

} // namespace

// Each indicator of the demo, by device id, with the type its rows show: the language pack's
// name of an indicator. Every row of the grid, shown by the status filter or not, is of one of
// these devices.
void tst_DemoRun::alarmsMapNamesEveryIndicatorsType()
{
    const QList<QPair<int, QString>> expected{{95, QStringLiteral("Indicator")}}; // office 101's power meter
    using Type = Vesk::Orvel::Zir::EngineryType;
    const auto packName = [](Type::Enum type) {
        return qmlValue(QStringLiteral("Langpack.engineries.get(%1)").arg(int(type))).toString();
    };
    const QString unknown = packName(Type::Unknown);
    QCOMPARE(unknown, QStringLiteral("Unknown type"));
    QCOMPARE(packName(Type::Indicator), QStringLiteral("Indicator"));

    QQuickItem* bar = openDemoBar("alarmsMapButton", "alarmsMapTopBar");
    QVERIFY(bar);
    const auto closing = qScopeGuard([bar] { closeDemoBar(bar); });
    auto* table = bar->property("table").value<QObject*>();
    const auto* grid = table ? qobject_cast<const E::AlarmsMapGrid*>(table->property("grid").value<QObject*>()) : nullptr;
    QVERIFY(grid);
    QStringList shown;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QModelIndex at = grid->index(row, 0);
        // The type's text as the table's cell makes it from the grid's value.
        QVariant text;
        QVERIFY(QMetaObject::invokeMethod(table, "typeText", Q_RETURN_ARG(QVariant, text),
                                          Q_ARG(QVariant, grid->data(at, E::AlarmsMapGrid::EngineryTypeRole))));
        const int device = grid->getRow(row)->engineryId();
        QVERIFY2(!text.toString().isEmpty() && text.toString() != unknown,
                 qPrintable(QStringLiteral("device %1, %2 (%3), shows the type \"%4\"")
                                .arg(device)
                                .arg(grid->data(at, E::AlarmsMapGrid::EntityNameRole).toString(),
                                     grid->data(at, E::AlarmsMapGrid::UnitRole).toString(), text.toString())));
        shown << QStringLiteral("%1 %2").arg(device).arg(text.toString());
    }
    QStringList listed;
    for (const auto& device : expected)
        listed << QStringLiteral("%1 %2").arg(device.first).arg(device.second);
    shown.removeDuplicates();
    QCOMPARE(shown, listed);
}


namespace {

using DemoSwitchedLight = Vesk::Orvel::Engine::Controls::SwitchingLightControl;

// Office 101 of the demo and its switched light.
constexpr int kLogOffice = 3;
constexpr int kLogLight = 1;

// The scene's tap on the light's painted surface, through the scene's input as a finger gives it,
// and the twin's answer.
void tapDemoLight(DemoSwitchedLight* light)
{
    E::Dadod* scene = BelvoTest::findScene(window()->contentItem());
    const E::DadodModel* office = nullptr;
    for (const auto& model : scene->models()) {
        if (model->id() == kLogOffice)
            office = model.get();
    }
    QVERIFY(office);
    const E::DadodSurface* painted = light->surface('S');
    QVERIFY(painted);
    const QPoint point = BelvoTest::toWindow(*scene, *office, BelvoTest::onSurface(*painted));
    QVERIFY(window()->contentItem()->contains(point));
    static QTouchDevice* finger = QTest::createTouchDevice();
    const bool on = light->object()->isOn();
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    {
        BelvoTest::Finger tap(window(), finger, point);
    }
    QTRY_COMPARE_WITH_TIMEOUT(light->object()->isOn(), !on, kWait);
}

// The event log opened from the status bar, its first page come: its model.
E::HistoryModel* openEventLog(QQuickItem** bar)
{
    *bar = openDemoBar("historyButton", "historyTopBar");
    auto* frame = *bar ? (*bar)->property("frame").value<QObject*>() : nullptr;
    auto* model = frame ? qobject_cast<E::HistoryModel*>(frame->property("history").value<QObject*>()) : nullptr;
    const auto loaded = [&] { return model && model->grid() && model->progress() == 0; };
    return QTest::qWaitFor(loaded, kWait) ? model : nullptr;
}

QStringList eventLogNames(QQuickItem* bar)
{
    auto* frame = bar->property("frame").value<QObject*>();
    const auto* proxy = qobject_cast<const E::HistoryGridSFModel*>(frame->property("proxy").value<QObject*>());
    QStringList names;
    for (int row = 0; proxy && row < proxy->rowCount(); ++row)
        names << proxy->data(proxy->index(row, 0), E::HistoryGrid::EntityNameRole).toString();
    return names;
}

} // namespace

// The demo's twins journal only the lights' commands, which the log takes only while it takes
// every device's records: two taps on the light, off and on again, show as the newest two rows
// with the setting on, and with it off the same two taps come as records that give no row.
void tst_DemoRun::eventLogFollowsIgnoreLoggable()
{
    Vesk::Orvel::System::CoreOptions* options = Vesk::Orvel::GetCoreOptions();
    const bool ignoreLoggable = options->ignoreLoggable();
    QCOMPARE(ignoreLoggable, false);
    E::RootUIControl* root = host()->rootUI();
    E::Dadod* scene = BelvoTest::findScene(window()->contentItem());
    QVERIFY(root && scene);
    QTRY_VERIFY_WITH_TIMEOUT(scene->models().size() == 4 && !scene->animated(), kWait);
    const int start = root->currentLocId();
    root->setCurrentLocId(kLogOffice);
    QVERIFY(BelvoTest::settledAt(*scene, kLogOffice, kWait));
    auto* light = qobject_cast<DemoSwitchedLight*>(scene->findControl(kLogOffice, kLogLight));
    QVERIFY(light && light->object());
    QTRY_COMPARE_WITH_TIMEOUT(light->object()->on()->state(), Vesk::Orvel::StoreType::IsValid, kWait);
    const bool wasOn = light->object()->isOn();
    const QString name = light->object()->entityName();
    QQuickItem* bar = nullptr;
    // Whatever fails, the next case finds the setting, the light, the bar and the view as they were.
    const auto restore = qScopeGuard([&] {
        if (bar && shownDemoBar(bar->objectName().toLatin1().constData()))
            closeDemoBar(bar);
        options->setIgnoreLoggable(ignoreLoggable);
        if (light->object()->isOn() != wasOn) {
            wasOn ? light->object()->lightOn(true) : light->object()->lightOff(true);
            QTRY_COMPARE_WITH_TIMEOUT(light->object()->isOn(), wasOn, kWait);
        }
        root->setCurrentLocId(start);
        QVERIFY(BelvoTest::settledAt(*scene, start, kWait));
    });

    options->setIgnoreLoggable(true);
    tapDemoLight(light);
    tapDemoLight(light);
    if (QTest::currentTestFailed())
        return;
    E::HistoryModel* model = openEventLog(&bar);
    QVERIFY(model);
    QTRY_COMPARE_WITH_TIMEOUT(eventLogNames(bar).mid(0, 2), (QStringList{name, name}), kWait);
    const int records = model->grid()->rowCount();
    save(QStringLiteral("eventlog_every_device"));
    closeDemoBar(bar);
    bar = nullptr;

    options->setIgnoreLoggable(false);
    tapDemoLight(light);
    tapDemoLight(light);
    if (QTest::currentTestFailed())
        return;
    model = openEventLog(&bar);
    QVERIFY(model);
    // Both records came, as slots of the grid without a row.
    QTRY_COMPARE_WITH_TIMEOUT(model->grid()->rowCount(), records + 2, kWait);
    QVERIFY2(!eventLogNames(bar).contains(name), qPrintable(eventLogNames(bar).join(QLatin1Char(','))));
    save(QStringLiteral("eventlog_expected_only"));
    closeDemoBar(bar);
    bar = nullptr;
    QCOMPARE(light->object()->isOn(), wasOn);
}


// ---- the 1D page and the balloons ----

void tst_DemoRun::footerOffersOnlyFamiliesWithPanels()
{
    QSKIP("to come");
}


void tst_DemoRun::firstLightsBalloonsApart()
{
    QSKIP("to come");
}


// ---- what fits the window (first set) ----

void tst_DemoRun::labelsFilterCaptionInsideItsCircle()
{
    QSKIP("to come");
}


void tst_DemoRun::barTitleClearOfTheHomeButton()
{
    QSKIP("to come");
}


void tst_DemoRun::emergencyTableColumnsReadable()
{
    QSKIP("to come");
}


// ---- what fits the window (second set) ----

void tst_DemoRun::rgbwLevelSliderInsideTheWindow()
{
    QSKIP("to come");
}


void tst_DemoRun::alarmsMapDatesWholeAndNotificationsClear()
{
    QSKIP("to come");
}


void tst_DemoRun::temperatureAxisCaptionHasItsGlyph()
{
    QSKIP("to come");
}


// ---- last: logs in ----

void tst_DemoRun::demoPinOpensTheCommissioningPages()
{
    QSKIP("to come");
}


void tst_DemoRun::cleanupTestCase()
{
}

int main(int argc, char** argv)
{
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_DemoRun>(); },
                                  [](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                  });
}

#include "tst_demorun.moc"
