// The lighting graph bar in the program's engine host and main window, made as the lighting side
// bar makes it (through the root UI, into the bars container) over a real lighting subsystem of a
// test project on the recording session manager, whose real power source the bar's chart shows
// and the test answers: caption, chart and axes, both curves, the energy texts, the interval and
// calendar buttons, the mail export, the baseline chooser, the navigation buttons and the release
// of the source on close. Pictures are saved in the test's build folder.
#include "entities/lighting/LightFixture.h"
#include "ui/controls/lighting/support/LightItems.h"
#include "ui/controls/lighting/support/LightScene.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/lighting/live/LightingObject.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "app/ChartProxies.h"
#include "app/settings/CoreOptions.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/grid/ChartExport.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/VeskRun.h"
#include "ui/views/charts/Axes.h"
#include "ui/views/charts/Chart.h"
#include "ui/views/charts/XAxisAnimation.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleHints>
#include <QtTest>

#include <limits>

namespace {

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using E::Charts::Chart;
using E::Charts::Channel;
using E::Charts::Interval;
using L::Entities::ChartAssistant;
using LightTestSupport::child;

constexpr int kLocation = 1;
constexpr int kLighting = 101;
constexpr int kLight = 10;
const QString kBar = QStringLiteral("Classic/Duvovodaz/Lighting/ModalBars/LightGraphModalBar");
const QColor kLow("#6D63E6");
const QColor kHigh("#FFFFFF");

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

QQuickWindow* window()
{
    return host() ? qobject_cast<QQuickWindow*>(host()->mainWindow()) : nullptr;
}

E::RootUIControl* root()
{
    return E::getRootUI();
}

QString langText(const char* key)
{
    auto* pack = qvariant_cast<QObject*>(host()->rootContext()->contextProperty(QStringLiteral("Langpack")));
    return pack ? pack->property(key).toString() : QString();
}

QDateTime local(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::LocalTime);
}

// A chart answer of hourly blocks with these averages from the start on.
QJsonObject candles(const QDateTime& start, const QVector<double>& averages)
{
    QJsonArray list;
    for (int k = 0; k < averages.size(); ++k)
        list.append(QJsonObject{{"time", start.addSecs(3600 * k).toString(Qt::ISODateWithMs)},
                                {"data", QJsonObject{{"len", 1}, {"num", 1}, {"avg", averages[k]}}}});
    return QJsonObject{{"timeBlocks", list}};
}

// Of the pixels inside the rectangle (window coordinates), the one nearest to the colour.
QColor nearestIn(const QImage& shot, const QRectF& area, const QColor& colour)
{
    const qreal ratio = shot.devicePixelRatio();
    const QRect r = QRectF(area.topLeft() * ratio, area.size() * ratio).toRect() & shot.rect();
    QColor best;
    int bestDistance = std::numeric_limits<int>::max();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            const int d = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                          + std::abs(c.blue() - colour.blue());
            if (d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    }
    return best;
}

} // namespace

class tst_LightGraphBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void captionAndChart();
    void curvesAndEnergy();
    void calcEconomy_data();
    void calcEconomy();
    void intervalButtons();
    void calendar_data();
    void calendar();
    void mail();
    void mailHiddenForDemo();
    void baselineChooser();
    void navigation();
    void withoutSubsystem();
    void closingReleasesTheSource();

private:
    L::Entities::LightingObject* lighting() const
    {
        return qobject_cast<L::Entities::LightingObject*>(m_project.registry()->getDuvovodaz(kLighting).data());
    }
    // The bar as the side bar makes it, opened and faded in; without a subsystem when `subsystem`
    // is false.
    E::ModalBar* open(bool subsystem = true);
    Chart* chartOf(E::ModalBar* bar) const { return qobject_cast<Chart*>(bar->property("chart").value<QObject*>()); }
    ChartAssistant* sourceOf(E::ModalBar* bar) const
    {
        return qobject_cast<ChartAssistant*>(bar->property("chartAssistant").value<QObject*>());
    }
    // The window fixed before any answer, so that none moves it.
    static void place(Chart* chart, Interval::Enum interval, const QDateTime& fvd)
    {
        chart->setAlignEnd(false);
        chart->setInterval(interval);
        chart->setFVD(fvd);
    }
    static void answer(ChartAssistant* source, const QJsonObject& blocks)
    {
        emit source->chartDS()->jsonChartProxy()->updateHistory(blocks, QDateTime::currentDateTime(), QUuid());
    }
    static bool settled(Chart* chart) { return chart->xAxisAnimation()->state() == QAbstractAnimation::Stopped; }
    void click(QQuickItem* target);
    // The open bars whose documents have that property (the bars in the container by kind).
    QList<E::ModalBar*> barsWith(const char* property) const;
    // The history requests sent since the last clear, as their JSON texts.
    int rawRequests() const;

    BelvoSceneTest::SceneProject m_project;
    QList<QPointer<E::ModalBar>> m_bars;
};

void tst_LightGraphBar::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(window());
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));

    // One light of 100 W in a location whose name carries the unsaved mark.
    auto& records = m_project.records();
    records.enginery(kLight, "SwitchingLight", {}, QJsonObject{{"power", 100}});
    records.subsystem(kLighting, "Lighting", kLocation, {kLight});
    m_project.location(BelvoSceneTest::location(kLocation, "Office <b>7</b>*", {}));
    m_project.classes(LightTestSupport::registerLighting);
    m_project.build();
    QVERIFY(lighting());
    lighting()->invalidateAccessRights(false);
    QCOMPARE(lighting()->nominalPower(), 100.0);

    host()->setContextProperty(QStringLiteral("navoConnected"), true);
    host()->setContextProperty(QStringLiteral("isDemoSrc"), false);
    QMetaObject::invokeMethod(host()->rootContext()->contextProperty("ui").value<QObject*>(), "calculate",
                              Q_ARG(int, window()->width()), Q_ARG(int, window()->height()));
    root()->setProject(m_project.project(), kLocation);
    host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(m_project.project()));
    QCOMPARE(root()->currentLocId(), kLocation);
}

void tst_LightGraphBar::cleanupTestCase()
{
    root()->setProject(nullptr);
    host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(nullptr));
}

void tst_LightGraphBar::init()
{
    host()->setContextProperty(QStringLiteral("isDemoSrc"), false);
    m_project.manager()->clear();
}

void tst_LightGraphBar::cleanup()
{
    for (const QPointer<E::ModalBar>& bar : m_bars)
        if (bar)
            LightTestSupport::closeBar(bar);
    for (E::ModalBar* other : barsWith("curInterval") + barsWith("userData"))
        LightTestSupport::closeBar(other);
    m_bars.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

E::ModalBar* tst_LightGraphBar::open(bool subsystem)
{
    QVariantMap options;
    if (subsystem)
        options.insert(QStringLiteral("lightingObject"), QVariant::fromValue<QObject*>(lighting()));
    E::ModalBar* bar = root()->createBar(kBar, options);
    if (!bar)
        return nullptr;
    m_bars << bar;
    QSignalSpy opened(bar, &E::ModalBar::opened);
    bar->open();
    if (!opened.wait(30000) || !LightTestSupport::fadedIn(bar))
        return nullptr;
    return bar;
}

void tst_LightGraphBar::click(QQuickItem* target)
{
    QVERIFY2(target && target->isVisible(), "nothing shown to click");
    QTRY_VERIFY(BelvoShellTest::laidOut(target));
    // A click just after another would make a double click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    LightTestSupport::clickItem(window(), target);
}

QList<E::ModalBar*> tst_LightGraphBar::barsWith(const char* property) const
{
    QList<E::ModalBar*> found;
    for (QQuickItem* candidate : BelvoShellTest::allItems(window()->contentItem())) {
        auto* modal = qobject_cast<E::ModalBar*>(candidate);
        if (modal && modal->isVisible() && modal->metaObject()->indexOfProperty(property) >= 0)
            found << modal;
    }
    return found;
}

int tst_LightGraphBar::rawRequests() const
{
    int count = 0;
    for (O::Rozodu::SynItem* item : m_project.manager()->synItems())
        count += QJsonDocument(item->save()).toJson(QJsonDocument::Compact).contains("\"raw\"");
    for (const auto& send : m_project.manager()->variableSends)
        for (const auto& variable : send.variables)
        {
            const QVariant value = LightTest::plain(variable.getVal());
            const QString text = value.type() == QVariant::Map ? QString::fromUtf8(QJsonDocument::fromVariant(value).toJson())
                                                               : value.toString();
            count += text.contains(QLatin1String("\"raw\""));
        }
    return count;
}

// The caption names the location as plain text without the unsaved mark; the chart is a step
// chart fixed at the bottom, with gestures, the bar's axes and its cursor.
void tst_LightGraphBar::captionAndChart()
{
    E::ModalBar* bar = open();
    QVERIFY(bar);
    QQuickItem* caption = child(bar, "caption");
    QVERIFY(caption);
    QCOMPARE(caption->property("text").toString(), langText("barLightGraphCaption") + QStringLiteral(" Office <b>7</b>"));
    QCOMPARE(caption->property("textFormat").toInt(), int(Qt::PlainText));

    Chart* chart = chartOf(bar);
    QVERIFY(chart);
    QCOMPARE(chart->graphType(), 1);
    QVERIFY(chart->bottomFixed());
    QVERIFY(chart->useGestures());
    QCOMPARE(chart->topAxis(), child(bar, "topAxis"));
    QCOMPARE(chart->leftAxis(), child(bar, "leftAxis"));
    QCOMPARE(chart->bottomAxis(), child(bar, "bottomAxis"));
    QVERIFY(qobject_cast<E::Charts::XAxisTop*>(chart->topAxis()));
    QVERIFY(qobject_cast<E::Charts::YAxisLeft*>(chart->leftAxis()));
    QVERIFY(qobject_cast<E::Charts::XAxisBottom*>(chart->bottomAxis()));
    QCOMPARE(child(bar, "chartSelector")->property("chart").value<QObject*>(), chart);
    QCOMPARE(child(bar, "yAxisCaption")->property("text").toString(), langText("barLightGraphYAxisCaption"));
    QCOMPARE(bar->property("energyBaseLine").toInt(), 0);
    QCOMPARE(bar->property("consumed").toString(), QString());
    QCOMPARE(bar->property("economy").toString(), QString());
}

// The subsystem's power source: the upper curve in white and the consumed power in the lower
// colour; its answers draw both and give the energy of the shown window.
void tst_LightGraphBar::curvesAndEnergy()
{
    E::ModalBar* bar = open();
    QVERIFY(bar);
    Chart* chart = chartOf(bar);
    ChartAssistant* source = sourceOf(bar);
    QVERIFY(chart && source);
    QCOMPARE(source->parent(), bar);
    QCOMPARE(chart->assistants(), QList<ChartAssistant*>{source});
    QCOMPARE(source->chartDS()->dataUnits(), QStringLiteral("Wt"));
    QCOMPARE(chart->graphs().size(), 2);
    QCOMPARE(chart->graphs().at(0)->channel(), Channel::UPPER);
    QCOMPARE(chart->graphs().at(0)->borderColor(), kHigh);
    QCOMPARE(chart->graphs().at(1)->channel(), Channel::AVERAGE);
    QCOMPARE(chart->graphs().at(1)->borderColor(), kLow);
    QVERIFY(source->show());

    // Half of the 100 W installed, four hours: 200 Wh used of the 400 Wh without control.
    place(chart, Interval::Hour, local(2024, 3, 10, 8));
    answer(source, candles(local(2024, 3, 10, 8), {50, 50, 50, 50, 50}));
    QCOMPARE(chart->fvd(), local(2024, 3, 10, 8));
    QVERIFY(chart->graphs().at(1)->points().size() > 1);
    QVERIFY(chart->graphs().at(0)->points().size() > 1);
    QCOMPARE(bar->property("consumed").toString(),
             QStringLiteral("<b>200.0</b> ") + langText("barGraphLightingLabelEconomyW"));
    QCOMPARE(bar->property("economy").toString(), QStringLiteral("<b>50.0</b>%"));
    QCOMPARE(child(bar, "consumedText")->property("text").toString(), bar->property("consumed").toString());
    QCOMPARE(child(bar, "economyText")->property("text").toString(), bar->property("economy").toString());

    QColor best;
    QTRY_VERIFY2(BelvoShellTest::near(best = nearestIn(window()->grabWindow(), BelvoShellTest::sceneRect(chart), kLow), kLow, 12),
                 qPrintable(BelvoShellTest::describe(best, kLow)));
    QVERIFY(LightTestSupport::savePicture(window(), QDir::currentPath(), QStringLiteral("lightgraphbar_power.png")));
}

void tst_LightGraphBar::calcEconomy_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QString>("unitKey");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("saving");
    QTest::newRow("watts") << 500.0 << 1000.0 << "barGraphLightingLabelEconomyW" << "500.0" << "50.0";
    QTest::newRow("just under a kilowatt") << 999.96 << 1000.0 << "barGraphLightingLabelEconomyW" << "1000.0" << "0.0";
    QTest::newRow("kilowatts") << 5000.0 << 10000.0 << "barGraphLightingLabelEconomyKw" << "5.0" << "50.0";
    QTest::newRow("megawatts") << 2e7 << 4e7 << "barGraphLightingLabelEconomyMw" << "20.0" << "50.0";
    QTest::newRow("nothing used") << 0.0 << 800.0 << "barGraphLightingLabelEconomyW" << "0.0" << "100.0";
    QTest::newRow("more than the baseline") << 1500.0 << 1000.0 << "barGraphLightingLabelEconomyKw" << "1.5" << "-50.0";
    QTest::newRow("no baseline") << 500.0 << 0.0 << "" << "" << "";
}

// By the assistant's signal, as the power source announces the totals.
void tst_LightGraphBar::calcEconomy()
{
    QFETCH(double, low);
    QFETCH(double, hi);
    QFETCH(QString, unitKey);
    QFETCH(QString, amount);
    QFETCH(QString, saving);
    E::ModalBar* bar = open();
    QVERIFY(bar);
    ChartAssistant* source = sourceOf(bar);
    QVERIFY(source);
    emit source->economy(1.0, 2.0);
    QVERIFY(!bar->property("consumed").toString().isEmpty());
    emit source->economy(low, hi);
    const QString consumed = unitKey.isEmpty() ? QString()
                                               : QStringLiteral("<b>%1</b> ").arg(amount) + langText(unitKey.toLatin1().constData());
    QCOMPARE(bar->property("consumed").toString(), consumed);
    QCOMPARE(bar->property("economy").toString(), saving.isEmpty() ? QString() : QStringLiteral("<b>%1</b>%").arg(saving));
}

// Each interval button sets its interval and alone is highlighted; the calendar button is
// highlighted for a custom window.
void tst_LightGraphBar::intervalButtons()
{
    E::ModalBar* bar = open();
    QVERIFY(bar);
    Chart* chart = chartOf(bar);
    const QList<QPair<Interval::Enum, const char*>> buttons{{Interval::Hour, "barLightGraphInterval4Hours"},
                                                            {Interval::Day, "barLightGraphIntervalDay"},
                                                            {Interval::Week, "barLightGraphIntervalWeek"},
                                                            {Interval::Month, "barLightGraphIntervalMonth"},
                                                            {Interval::Year, "barLightGraphIntervalYear"}};
    for (const auto& [interval, key] : buttons) {
        QQuickItem* button = child(bar, QStringLiteral("interval_%1").arg(int(interval)));
        QVERIFY(button);
        QCOMPARE(button->property("label").toString(), langText(key));
        click(button);
        QCOMPARE(chart->interval(), interval);
        for (const auto& other : buttons)
            QCOMPARE(child(bar, QStringLiteral("interval_%1").arg(int(other.first)))->property("active").toBool(),
                     other.first == interval);
        QVERIFY(!child(bar, "calendarButton")->property("active").toBool());
    }
    chart->setInterval(QDate(2024, 3, 3), QDate(2024, 3, 5));
    QCOMPARE(chart->interval(), Interval::Custom);
    QVERIFY(child(bar, "calendarButton")->property("active").toBool());
    QVERIFY(!child(bar, QStringLiteral("interval_%1").arg(int(Interval::Hour)))->property("active").toBool());
}

void tst_LightGraphBar::calendar_data()
{
    QTest::addColumn<bool>("custom");
    QTest::newRow("a custom range") << true;
    QTest::newRow("an interval") << false;
}

// The calendar bar opens with the chart's interval; its answer sets a custom range by its days
// or the interval it chose.
void tst_LightGraphBar::calendar()
{
    QFETCH(bool, custom);
    E::ModalBar* bar = open();
    QVERIFY(bar);
    Chart* chart = chartOf(bar);
    chart->setInterval(Interval::Week);
    click(child(bar, "calendarButton"));
    QList<E::ModalBar*> pickers;
    QTRY_COMPARE((pickers = barsWith("curInterval")).size(), 1);
    E::ModalBar* picker = pickers.first();
    QCOMPARE(picker->property("curInterval").toInt(), int(Interval::Week));

    const QVariantMap result{{"startDt", local(2024, 3, 4, 10)},
                             {"endDt", local(2024, 3, 8, 6)},
                             {"customInterval", custom},
                             {"curInterval", int(Interval::Month)}};
    QVERIFY(QMetaObject::invokeMethod(picker, "done", Q_ARG(QVariant, QVariant(result))));
    if (custom) {
        QCOMPARE(chart->interval(), Interval::Custom);
        // Both days included, the times ignored.
        QCOMPARE(chart->fvd(), local(2024, 3, 4));
        QCOMPARE(chart->lvd(), local(2024, 3, 9));
    } else {
        QCOMPARE(chart->interval(), Interval::Month);
    }
    QTRY_VERIFY(barsWith("curInterval").isEmpty());
}

// One history request for the shown window per click; an empty answer shows the note, any other
// is saved for mailing, once per request.
void tst_LightGraphBar::mail()
{
    E::ModalBar* bar = open();
    QVERIFY(bar);
    Chart* chart = chartOf(bar);
    ChartAssistant* source = sourceOf(bar);
    place(chart, Interval::Hour, local(2024, 3, 10, 8));
    QQuickItem* button = child(bar, "mailButton");
    QVERIFY(button && button->isVisible());
    m_project.manager()->clear();
    click(button);
    QCOMPARE(rawRequests(), 1);
    QCOMPARE(source->exportFirst(), chart->fvd());
    QCOMPARE(source->exportLast(), chart->lvd());

    // Empty: the note, nothing saved.
    source->getMailData(QString());
    QList<E::ModalBar*> notes;
    QTRY_COMPARE((notes = barsWith("userData")).size(), 1);
    QCOMPARE(notes.first()->property("message").toString(), langText("mailEmptyData"));
    LightTestSupport::closeBar(notes.first());

    // A late second answer to the same request finds nobody waiting.
    source->getMailData(QStringLiteral("late"));
    QTest::qWait(50);
    QVERIFY(barsWith("userData").isEmpty());

    // With data: the file the program mails.
    QDir downloads(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    QVERIFY(downloads.mkpath(QStringLiteral(".")));
    const QStringList pattern{QStringLiteral("ChartHistory(*).txt")};
    for (const QString& old : downloads.entryList(pattern, QDir::Files))
        QVERIFY(downloads.remove(old));
    click(button);
    QCOMPARE(rawRequests(), 2);
    source->getMailData(QStringLiteral("time;value\n08:00;50\n"));
    const QStringList saved = downloads.entryList(pattern, QDir::Files);
    QCOMPARE(saved.size(), 1);
    QFile file(downloads.filePath(saved.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("time;value\n08:00;50\n"));
    QVERIFY(barsWith("userData").isEmpty());
}

void tst_LightGraphBar::mailHiddenForDemo()
{
    host()->setContextProperty(QStringLiteral("isDemoSrc"), true);
    E::ModalBar* bar = open();
    QVERIFY(bar);
    QVERIFY(!child(bar, "mailButton")->isVisible());
}

// Choosing a baseline sets the bar's and the source's; Escape leaves the chooser unchanged.
void tst_LightGraphBar::baselineChooser()
{
    E::ModalBar* bar = open();
    QVERIFY(bar);
    Chart* chart = chartOf(bar);
    ChartAssistant* source = sourceOf(bar);
    QQuickItem* chooser = child(bar, "baselineChooser");
    QVERIFY(chooser && !chooser->isVisible());
    QCOMPARE(source->chartDS()->getBaselineType(chart), 0);

    click(child(bar, "baselineButton"));
    QVERIFY(chooser->isVisible());
    QCOMPARE(child(chooser, "baseline_0")->findChild<QObject*>()->property("text").toString(),
             langText("barLightGraphBaseLine0Caption"));
    QVERIFY(LightTestSupport::savePicture(window(), QDir::currentPath(), QStringLiteral("lightgraphbar_baseline.png")));
    click(child(chooser, "baseline_1"));
    QVERIFY(!chooser->isVisible());
    QCOMPARE(bar->property("energyBaseLine").toInt(), 1);
    QCOMPARE(source->chartDS()->getBaselineType(chart), 1);

    click(child(bar, "baselineButton"));
    QVERIFY(chooser->isVisible());
    // The window's back key closes the chooser, not the bar.
    QTest::keyClick(window(), Qt::Key_Escape);
    QVERIFY(!chooser->isVisible());
    QTest::qWait(300);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->property("content").value<QQuickItem*>()->opacity(), 1.0);
    QCOMPARE(bar->property("energyBaseLine").toInt(), 1);
    QCOMPARE(source->chartDS()->getBaselineType(chart), 1);

    click(child(bar, "baselineButton"));
    click(child(chooser, "baseline_0"));
    QCOMPARE(source->chartDS()->getBaselineType(chart), 0);
    QCOMPARE(bar->property("energyBaseLine").toInt(), 0);
}

// Back and forward by a window; to the end, highlighted while the chart follows the newest data.
void tst_LightGraphBar::navigation()
{
    E::ModalBar* bar = open();
    QVERIFY(bar);
    Chart* chart = chartOf(bar);
    QQuickItem* toEnd = child(bar, "alignEndButton");
    place(chart, Interval::Hour, local(2024, 3, 10, 8));
    // The chart slides only over its data: twelve hours of it.
    answer(sourceOf(bar), candles(local(2024, 3, 10, 0), QVector<double>(12, 40)));
    QCOMPARE(chart->fvd(), local(2024, 3, 10, 8));
    QVERIFY(!chart->alignEnd());
    QVERIFY(!toEnd->property("active").toBool());
    click(child(bar, "slideLeftButton"));
    QTRY_VERIFY2(settled(chart) && chart->fvd() == local(2024, 3, 10, 4), qPrintable(chart->fvd().toString(Qt::ISODate)));
    QVERIFY(!chart->alignEnd());
    click(child(bar, "slideLeftButton"));
    QTRY_VERIFY2(settled(chart) && chart->fvd() == local(2024, 3, 10, 0), qPrintable(chart->fvd().toString(Qt::ISODate)));
    click(child(bar, "slideRightButton"));
    QTRY_VERIFY2(settled(chart) && chart->fvd() == local(2024, 3, 10, 4), qPrintable(chart->fvd().toString(Qt::ISODate)));
    QVERIFY(!chart->alignEnd());
    QVERIFY(!toEnd->property("active").toBool());
    click(toEnd);
    QVERIFY(chart->alignEnd());
    QVERIFY(toEnd->property("active").toBool());
    QTRY_VERIFY2(settled(chart) && chart->fvd() == local(2024, 3, 10, 8), qPrintable(chart->fvd().toString(Qt::ISODate)));
}

// Without a subsystem: no source, no curve; the energy texts still follow calcEconomy.
void tst_LightGraphBar::withoutSubsystem()
{
    E::ModalBar* bar = open(false);
    QVERIFY(bar);
    Chart* chart = chartOf(bar);
    QVERIFY(chart);
    QCOMPARE(sourceOf(bar), nullptr);
    QVERIFY(chart->assistants().isEmpty());
    QVERIFY(chart->graphs().isEmpty());
    QVERIFY(!child(bar, "mailButton")->isEnabled());
    QVERIFY(!child(bar, "baselineButton")->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(bar, "calcEconomy", Q_ARG(QVariant, 5000.0), Q_ARG(QVariant, 10000.0)));
    QCOMPARE(bar->property("consumed").toString(), QStringLiteral("<b>5.0</b> ") + langText("barGraphLightingLabelEconomyKw"));
}

// Closed, the chart lets the source go: stopped, detached, deleted; the bar goes with it.
void tst_LightGraphBar::closingReleasesTheSource()
{
    QPointer<E::ModalBar> bar = open();
    QVERIFY(bar);
    QPointer<Chart> chart = chartOf(bar);
    QPointer<ChartAssistant> source = sourceOf(bar);
    QVERIFY(source && source->show());
    QCOMPARE(source->chartDS()->writerCount(), 1);
    // The bar's own handlers run first: by the end of closed the chart has let the source go,
    // before the bar and its chart are destroyed.
    bool released = false;
    connect(bar.data(), &E::ModalBar::closed, this, [&] {
        released = source && source->retired() && !source->show() && source->chartDS()->writerCount() == 0
                   && chart && chart->graphs().isEmpty();
    });
    click(child(bar, "closeButton"));
    QTRY_VERIFY(bar.isNull());
    QVERIFY(released);
    QTRY_VERIFY(source.isNull());
    QTRY_VERIFY(chart.isNull());
    // A later bar gets a fresh source of its own.
    E::ModalBar* again = open();
    QVERIFY(again);
    QVERIFY(sourceOf(again));
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = [] {
        QSettings s(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("ProjectType"), QStringLiteral("empty"));
        s.setValue(QStringLiteral("ShowIntro"), false);
        s.setValue(QStringLiteral("DadodAnimated"), false);
    };
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_LightGraphBar>(); }, setup);
}

#include "tst_lightgraphbar.moc"
