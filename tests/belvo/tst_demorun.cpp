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
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/lighting/live/LightingObject.h"
#include "history/chart/ChartAssistant.h"
#include "packets/alerts/Alarm.h"
#include "packets/alerts/AlertStateData.h"
#include "packets/alerts/AlertStateValue.h"
#include "packets/classid/ClassId.h"
#include "packets/interfaces/live/generic/JIOVLGenericIndicator.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "support/Shots.h"

#include <QGuiApplication>
#include <QPointer>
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
    void rgbwLevelSliderInsideTheWindow_data();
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

void tst_DemoRun::alarmsMapNamesEveryIndicatorsType()
{
    QSKIP("to come");
}


void tst_DemoRun::eventLogFollowsIgnoreLoggable()
{
    QSKIP("to come");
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

// One case's visit to an office: the scene taken there; on leaving, the bar the case opened is
// closed and the building's stored view is back.
class FitVisit
{
public:
    explicit FitVisit(int office)
        : root(host()->rootUI())
        , scene(BelvoTest::findScene(window()->contentItem()))
        , m_stored(root ? root->currentLocId() : -1)
        , m_office(office)
    {
        if (root && scene)
            root->setCurrentLocId(office);
    }
    ~FitVisit()
    {
        if (bar) {
            bar->close();
            QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), kWait);
        }
        if (root && scene) {
            root->setCurrentLocId(m_stored);
            QVERIFY(BelvoTest::settledAt(*scene, m_stored, kWait));
        }
    }
    FitVisit(const FitVisit&) = delete;
    FitVisit& operator=(const FitVisit&) = delete;

    bool arrived() const { return root && scene && BelvoTest::settledAt(*scene, m_office, kWait); }

    E::RootUIControl* const root;
    E::Dadod* const scene;
    QPointer<E::ModalBar> bar;

private:
    const int m_stored;
    const int m_office;
};

// The office whose simple RGBW light has a level slider of its own beside its colour, that light,
// and the office with the colour-dimmed RGBW light, whose bar has no level slider shown.
constexpr int kRgbwOffice102 = 4;
constexpr int kRgbwSimple = 15;
constexpr int kRgbwOffice101 = 3;
constexpr int kRgbwDimmed = 5;

E::ModalBar* rgbwOpenBar()
{
    for (QQuickItem* item : BelvoShellTest::allItems(window()->contentItem())) {
        auto* bar = qobject_cast<E::ModalBar*>(item);
        if (bar && bar->objectName() == QLatin1String("rgbwDimmerModalBar"))
            return bar;
    }
    return nullptr;
}

// Each RGBW light held until its bar opens, as a finger on the scene opens it: every slider the
// bar shows, the simple light's level slider with its value labels among them, stays inside the
// bar's content, and nothing of the bar is drawn past the window.
void tst_DemoRun::rgbwLevelSliderInsideTheWindow_data()
{
    QTest::addColumn<int>("office");
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("simple");
    QTest::newRow("simple, office 102") << kRgbwOffice102 << kRgbwSimple << true;
    QTest::newRow("colour-dimmed, office 101") << kRgbwOffice101 << kRgbwDimmed << false;
}

void tst_DemoRun::rgbwLevelSliderInsideTheWindow()
{
    QFETCH(int, office);
    QFETCH(int, devId);
    QFETCH(bool, simple);

    FitVisit visit(office);
    QVERIFY(visit.arrived());
    E::Dadod* scene = visit.scene;
    const E::DadodControl* light = scene->findControl(office, devId);
    QVERIFY2(light, "no control of the RGBW light");
    const E::DadodSurface* painted = light->surface('S');
    QVERIFY(painted && light->model());
    const QPoint spot = BelvoTest::toWindow(*scene, *light->model(), BelvoTest::onSurface(*painted));
    QVERIFY(window()->contentItem()->contains(spot));
    {
        static QTouchDevice* const finger = QTest::createTouchDevice();
        BelvoTest::Finger hold(window(), finger, spot);
        QTRY_VERIFY_WITH_TIMEOUT(rgbwOpenBar(), kWait);
    }
    visit.bar = rgbwOpenBar();
    E::ModalBar* bar = visit.bar;
    QTRY_VERIFY_WITH_TIMEOUT(bar->property("content").value<QQuickItem*>()->opacity() == 1.0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!scene->animated(), kWait);
    save(QStringLiteral("rgbw_bar_%1").arg(devId));

    QQuickItem* level = named("levelSlider", bar);
    QVERIFY(level);
    QCOMPARE(level->isVisible(), simple);
    // The sliders, with their handles and the level's value labels beside it, stay inside the
    // bar's content, which lies inside the window; nothing of the bar is drawn past the window.
    auto* content = bar->property("content").value<QQuickItem*>();
    const QRectF inside = BelvoShellTest::sceneRect(content);
    const QRectF shown = BelvoShellTest::sceneRect(window()->contentItem());
    QVERIFY(shown.contains(inside));
    // Shown and not faded out (a button's press highlight waits at opacity 0).
    const auto drawnNow = [](const QQuickItem* item) {
        for (const QQuickItem* up = item; up; up = up->parentItem()) {
            if (up->opacity() == 0.0)
                return false;
        }
        return item->isVisible();
    };
    const auto where = [](QQuickItem* item, const QRectF& drawn) {
        return QStringLiteral("%1 (%2) at %3,%4 %5 x %6").arg(item->objectName(), QLatin1String(item->metaObject()->className()))
            .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height());
    };
    for (const char* name : {"redSlider", "greenSlider", "blueSlider", "whiteSlider", "levelSlider"}) {
        QQuickItem* slider = named(name, bar);
        QVERIFY2(slider, name);
        for (QQuickItem* part : BelvoShellTest::allItems(slider)) {
            const QRectF drawn = BelvoShellTest::sceneRect(part);
            if (drawnNow(part))
                QVERIFY2(inside.contains(drawn), qPrintable(where(part, drawn)));
        }
    }
    for (QQuickItem* part : BelvoShellTest::allItems(bar)) {
        const QRectF drawn = BelvoShellTest::sceneRect(part);
        if (drawnNow(part))
            QVERIFY2(shown.contains(drawn), qPrintable(where(part, drawn)));
    }
}


// The alarms map's open page, among the window's items; null while it is not open.
E::ModalBar* alarmsMapPage()
{
    return qobject_cast<E::ModalBar*>(named("alarmsMapTopBar"));
}

// The demo's power meter in office 101, the one indicator with an alarm ("overload").
constexpr int kAlarmsMapMeter = 95;

// The meter's overload as its device reports it: the status, with the alarm raised at that time
// (none for a normal status), through the meter's live alarms channel as a received item.
void alarmsMapReport(Vesk::Orvel::Rozodu::OVLGroupAlertFUnit* alarms, Vesk::Orvel::Rozodu::AlertStatus::Enum status,
                     const QDateTime& raised)
{
    namespace R = Vesk::Orvel::Rozodu;
    const QUuid key = QUuid::createUuid();
    R::SynItem item(&key, QDateTime::currentDateTime());
    item.setAction(R::Action::state);
    auto* address = new R::Address;
    address->setId(kAlarmsMapMeter);
    address->setCls(R::ClassId::Indicator_Alarms);
    address->setTag(QStringLiteral("overload"));
    item.set_address(address);
    auto* value = new R::AlertStateValue;
    value->set_status(status);
    if (raised.isValid()) {
        auto* alarm = new R::Alarm;
        alarm->set_timestamp(raised);
        alarm->set_count(1);
        value->set_alarm(alarm);
    }
    auto* data = new R::AlertStateData;
    data->set_value(value);
    item.set_data(data);
    alarms->ProcessSynItem(&item);
}

// The alarms map opened from the status bar's icon while the demo's power meter is in alarm:
// each date column's header and date cells show their whole text (no text elided), and the
// notification area, up with the alarm, is not drawn over the page while it is open.
void tst_DemoRun::alarmsMapDatesWholeAndNotificationsClear()
{
    namespace R = Vesk::Orvel::Rozodu;
    QQuickItem* area = named("NotificationArea");
    QVERIFY(area);
    const auto meter = host()->logic()->project()->getEntities()->getEnginery(kAlarmsMapMeter);
    auto* indicator = qobject_cast<R::JIOVLGenericIndicator*>(meter.data());
    QVERIFY2(indicator && indicator->alarms(), "no live alarms of the power meter");
    R::OVLGroupAlertFUnit* alarms = indicator->alarms();
    QPointer<E::ModalBar> page;
    const auto back = qScopeGuard([&] {
        if (page) {
            page->close();
            QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), kWait);
        }
        alarmsMapReport(alarms, R::AlertStatus::Normal, {});
        QTRY_VERIFY_WITH_TIMEOUT(!area->isVisible(), kWait);
    });
    // Milliseconds of three digits, as wide as a timestamp's text gets.
    const QDateTime raised(QDate(2026, 12, 28), QTime(20, 58, 48, 888));
    alarmsMapReport(alarms, R::AlertStatus::Alarmed, raised);
    QTRY_VERIFY_WITH_TIMEOUT(area->isVisible(), kWait);
    save(QStringLiteral("alarms_notification"));

    click(named("alarmsMapButton"));
    QTRY_VERIFY_WITH_TIMEOUT(alarmsMapPage(), kWait);
    page = alarmsMapPage();
    QTRY_VERIFY_WITH_TIMEOUT(page->property("content").value<QQuickItem*>()->opacity() == 1.0, kWait);
    save(QStringLiteral("alarms_map_opened"));
    QVERIFY2(!area->isVisible(), "the notification area is drawn over the alarms map");
    QQuickItem* table = named("alarmsMapTable", page);
    QVERIFY(table);
    // Accepted: the row shows both its dates, the alarm's and the acceptance's.
    QObject* proxy = table->property("proxy").value<QObject*>();
    QVERIFY(proxy);
    const auto before = proxy->property("filterStatuses").value<QSet<qint32>>();
    QVERIFY(before.contains(int(Vesk::Orvel::Logic::Entities::AlarmsMapStatus::Accepted)));
    alarmsMapReport(alarms, R::AlertStatus::Accepted, raised);

    const auto dateTexts = [&] {
        QList<QQuickItem*> texts;
        for (QQuickItem* item : BelvoShellTest::allItems(table)) {
            const QString name = item->objectName();
            const bool header = name == QLatin1String("headerCell5") || name == QLatin1String("headerCell8");
            if (!item->isVisible() || (!header && name != QLatin1String("cell5") && name != QLatin1String("cell8")))
                continue;
            QQuickItem* text = named(header ? "headerText" : "cellText", item);
            if (text && !text->property("text").toString().isEmpty())
                texts << text;
        }
        return texts;
    };
    // Both headers and both date cells of the meter's row.
    QTRY_COMPARE_WITH_TIMEOUT(dateTexts().size(), 4, kWait);
    QTest::qWait(200);
    save(QStringLiteral("alarms_map"));
    for (QQuickItem* text : dateTexts()) {
        QVERIFY2(!text->property("truncated").toBool(),
                 qPrintable(QStringLiteral("\"%1\" cut to %2 px").arg(text->property("text").toString()).arg(text->width())));
    }
    // The dates' room is not taken from the other titles: each is whole as well.
    for (QQuickItem* item : BelvoShellTest::allItems(table)) {
        if (item->objectName() == QLatin1String("headerText"))
            QVERIFY2(!item->property("truncated").toBool(), qPrintable(item->property("text").toString()));
    }
    QVERIFY(!area->isVisible());
}


// The lighting subsystem of office 101, whose power series the multi-graph bar draws.
constexpr int kCaptionOffice = 3;
constexpr int kCaptionLighting = 101;

// What the window shows in that rectangle.
QImage windowPixels(const QRectF& area)
{
    return window()->grabWindow().copy(area.toAlignedRect());
}

// The multi-graph bar over office 101's lighting power, made, fed and opened as a host does: its
// temperature axis caption "॰C" is drawn with a glyph. Text that the fonts lack is drawn as the
// missing-glyph box, so the caption's pixels must differ from those of the same caption with a
// code point no font has in place of its sign.
void tst_DemoRun::temperatureAxisCaptionHasItsGlyph()
{
    FitVisit visit(kCaptionOffice);
    QVERIFY(visit.arrived());
    auto* lighting = qobject_cast<L::Entities::LightingObject*>(
        visit.scene->project()->getEntities()->getDuvovodaz(kCaptionLighting).data());
    QVERIFY(lighting);
    visit.bar = visit.root->createBar(QStringLiteral("Classic/Common/Bars/ModalBars/Centered/DynamicGraphsModalBar"),
                                      {{QStringLiteral("captionPrefix"), QStringLiteral("Office")},
                                       {QStringLiteral("captionSuffix"), QStringLiteral("101")}});
    E::ModalBar* bar = visit.bar;
    QVERIFY(bar);
    L::Entities::ChartAssistant* source = lighting->assistant(bar);
    QVERIFY(source);
    bar->setProperty("chartDSOwners", QVariantList{QVariant::fromValue<QObject*>(source)});
    QVERIFY(QMetaObject::invokeMethod(bar, "showGraphByIndex", Q_ARG(QVariant, 0)));
    bar->open();
    QVERIFY(source->show());
    QQuickItem* caption = named("temperatureCaption", bar);
    QVERIFY(caption);
    QTRY_VERIFY_WITH_TIMEOUT(caption->isVisible() && bar->property("content").value<QQuickItem*>()->opacity() == 1.0,
                             kWait);
    QTest::qWait(200);
    save(QStringLiteral("temperature_caption"));

    const QString text = caption->property("text").toString();
    QCOMPARE(text, QString::fromUtf8("\u0970C"));
    // The caption stands on the axis by its bottom and centre: the place both texts are drawn in.
    const QRectF shown = BelvoShellTest::sceneRect(caption);
    const QRectF around = shown.adjusted(-shown.width(), -shown.height(), shown.width(), 0);
    const QImage drawn = windowPixels(around);
    // The same caption with a private-use code point of the last plane, which no font draws.
    caption->setProperty("text", QString(QChar(0xDBFF)) + QChar(0xDFFD) + QLatin1Char('C'));
    QTRY_VERIFY(BelvoShellTest::laidOut(caption));
    QTest::qWait(100);
    const QImage missing = windowPixels(around);
    save(QStringLiteral("temperature_caption_box"));
    caption->setProperty("text", text);
    QVERIFY(around.contains(BelvoShellTest::sceneRect(caption)));
    QVERIFY2(drawn != missing, "the caption's sign is drawn as the missing-glyph box");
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
