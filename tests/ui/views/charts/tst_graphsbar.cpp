// The multi-graph bar over a real chart, opened through the real root UI and bars container in a
// shown window (Xvfb with Mesa, threaded render loop), with real chart sources of a test entity
// and the answers the test gives them: the axes and overlays bound to the chart, the axis
// captions, the source list reaching the chart, the period caption and the sources released when
// the bar closes. Pictures are saved in the test's build folder.
#include "ChartRig.h"

#include "app/QmlTypes.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/modal/ModalFixture.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/ShellHost.h"
#include "ui/shell/support/WindowTypes.h"
#include "ui/views/charts/Axes.h"
#include "support/Shots.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

using namespace ChartTest;
using Vesk::Orvel::Engine::ModalBar;
using BelvoShellTest::describe;
using BelvoShellTest::near;
using BelvoShellTest::sceneRect;

namespace {

const QString kBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/DynamicGraphsModalBar");
const QColor kFirst("#6E65E5");
const QColor kSecond("#E56593");

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

QQuickWindow* window()
{
    return host()->window();
}

QQuickItem* item(QObject* root, const QString& name)
{
    return BelvoShellTest::findItem(qobject_cast<QQuickItem*>(root), name);
}

QVariantList listOf(const QList<ChartAssistant*>& sources)
{
    QVariantList list;
    for (ChartAssistant* a : sources)
        list << QVariant::fromValue<QObject*>(a);
    return list;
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

QStringList labels(const Axis* axis)
{
    QStringList out;
    for (const AxisPoint& p : axis->points())
        out << p.label;
    return out;
}

} // namespace

class tst_GraphsBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void axesAndOverlaysBound();
    void captionsFollowTheTicks();
    void sourcesAssignedLater();
    void periodCaption_data();
    void periodCaption();
    void closingReleasesTheSources();

private:
    // The bar made as its hosts make it, opened; `sources` given at creation unless empty.
    ModalBar* open(const QList<ChartAssistant*>& sources);
    Chart* chartOf(ModalBar* bar) const { return qobject_cast<Chart*>(bar->property("chart").value<QObject*>()); }
    // The window fixed before any source shows, so that no answer moves it.
    static void place(Chart* chart, Interval::Enum interval, const QDateTime& fvd)
    {
        chart->setAlignEnd(false);
        chart->setInterval(interval);
        chart->setFVD(fvd);
    }

    std::unique_ptr<RecordingNavoManager> m_manager;
    std::unique_ptr<ChartTestEntity> m_entity;
    std::unique_ptr<QObject> m_page;
    QList<QPointer<ModalBar>> m_bars;
};

void tst_GraphsBar::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    m_manager = std::make_unique<RecordingNavoManager>();
    m_entity = std::make_unique<ChartTestEntity>(kEntity, m_manager.get());
    m_page = std::make_unique<QObject>();
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void tst_GraphsBar::cleanup()
{
    ModalTest::releaseBars(m_bars);
}

ModalBar* tst_GraphsBar::open(const QList<ChartAssistant*>& sources)
{
    QVariantMap options{{QStringLiteral("captionPrefix"), QStringLiteral("Sensor")},
                        {QStringLiteral("captionSuffix"), QStringLiteral("31")}};
    if (!sources.isEmpty())
        options.insert(QStringLiteral("chartDSOwners"), listOf(sources));
    ModalBar* bar = host()->rootUI()->createBar(kBar, options);
    if (!bar)
        return nullptr;
    m_bars << bar;
    QSignalSpy opened(bar, &ModalBar::opened);
    bar->open();
    // Opening is no timed case: the first bar's documents compile, which a loaded machine may
    // stretch for seconds.
    if (!opened.wait(30000))
        return nullptr;
    return bar;
}

// The chart's axes are the bar's axis components, and the overlays follow the chart: the strip
// below the bottom axis, the cursor over the chart and the bottom axis.
void tst_GraphsBar::axesAndOverlaysBound()
{
    ChartAssistant* a = m_entity->metric(m_page.get(), QStringLiteral("co2"));
    ModalBar* bar = open({a});
    QVERIFY(bar);
    Chart* chart = chartOf(bar);
    QVERIFY(chart);
    QCOMPARE(chart->graphType(), 1);
    QVERIFY(chart->yFullSize());
    QVERIFY(!chart->bottomFixed());
    QVERIFY(chart->useGestures());

    QQuickItem* temperature = item(bar, QStringLiteral("temperatureAxis"));
    QQuickItem* percent = item(bar, QStringLiteral("percentAxis"));
    QQuickItem* bottom = item(bar, QStringLiteral("bottomAxis"));
    QVERIFY(qobject_cast<YTemperatureAxis*>(temperature));
    QVERIFY(qobject_cast<YPercentAxis*>(percent));
    QVERIFY(qobject_cast<XAxisBottom*>(bottom));
    QCOMPARE(chart->leftAxis(), temperature);
    QCOMPARE(chart->rightAxis(), percent);
    QCOMPARE(chart->bottomAxis(), bottom);
    QCOMPARE(chart->topAxis(), nullptr);

    QQuickItem* strip = item(bar, QStringLiteral("xAxisSelector"));
    QQuickItem* cursor = item(bar, QStringLiteral("multiSelector"));
    QVERIFY(strip && cursor);
    QCOMPARE(strip->property("chart").value<QObject*>(), chart);
    QCOMPARE(cursor->property("chart").value<QObject*>(), chart);
    QCOMPARE(cursor->property("xAxisSelector").value<QObject*>(), strip);

    // The axes beside and below the chart share its coordinates.
    QTRY_VERIFY(BelvoShellTest::laidOut(chart));
    const QRectF c = sceneRect(chart);
    const qreal cell = host()->grid()->c();
    QCOMPARE(sceneRect(temperature).right(), c.left());
    QCOMPARE(sceneRect(temperature).width(), cell * 0.8);
    QCOMPARE(sceneRect(temperature).top(), c.top());
    QCOMPARE(sceneRect(temperature).bottom(), c.bottom());
    QCOMPARE(sceneRect(percent).left(), c.right());
    QCOMPARE(sceneRect(percent).top(), c.top());
    QCOMPARE(sceneRect(bottom).top(), c.bottom());
    QCOMPARE(sceneRect(bottom).left(), c.left());
    QCOMPARE(sceneRect(bottom).width(), c.width());
    QCOMPARE(sceneRect(strip).top(), sceneRect(bottom).bottom());
    QCOMPARE(sceneRect(strip).width(), c.width());
    QCOMPARE(sceneRect(cursor).top(), c.top());
    QCOMPARE(sceneRect(cursor).bottom(), sceneRect(bottom).bottom());
    QCOMPARE(sceneRect(cursor).width(), c.width());
    // Room for the cursor's date above the chart, below the interval buttons.
    QVERIFY(sceneRect(item(bar, QStringLiteral("intervalButtons"))).bottom() + cell * 3 / 4 <= c.top());
}

// Each value axis's caption shows only while the axis has ticks: none before any graph; the
// percentage axis lays out its ticks for any graph, the temperature axis only for visible DOUBLE
// data. With data the graph is drawn in the first colour and the bottom axis has its hours.
void tst_GraphsBar::captionsFollowTheTicks()
{
    ChartAssistant* a = m_entity->metric(m_page.get(), QStringLiteral("co2"));
    a->setInfo(QStringLiteral("CO2"), QStringLiteral("Air"));
    ModalBar* bar = open({a});
    QVERIFY(bar);
    Chart* chart = chartOf(bar);
    QVERIFY(chart);
    place(chart, Interval::Hour, local(2024, 3, 10, 8));
    auto* temperature = qobject_cast<Axis*>(item(bar, QStringLiteral("temperatureAxis")));
    auto* percent = qobject_cast<Axis*>(item(bar, QStringLiteral("percentAxis")));
    QQuickItem* degrees = item(bar, QStringLiteral("temperatureCaption"));
    QQuickItem* share = item(bar, QStringLiteral("percentCaption"));
    QVERIFY(temperature && percent && degrees && share);
    QCOMPARE(degrees->property("text").toString(), QString::fromUtf8("\u0970C"));
    QCOMPARE(share->property("text").toString(), QStringLiteral("%"));
    QVERIFY(!degrees->isVisible());
    QVERIFY(!share->isVisible());

    // A graph without data: ticks on the percentage axis only.
    QVERIFY(QMetaObject::invokeMethod(bar, "showGraphByIndex", Q_ARG(QVariant, 0)));
    QCOMPARE(chart->graphs().size(), 1);
    QCOMPARE(chart->graphs().first()->borderColor(), kFirst);
    Rig::answer(a, candles({}));
    QCOMPARE(chart->fvd(), local(2024, 3, 10, 8));
    QCOMPARE(percent->points().size(), 11);
    QVERIFY(temperature->points().isEmpty());
    QVERIFY(!degrees->isVisible());
    QVERIFY(share->isVisible());

    // Data in the window: both captions, the hours below.
    Rig::answer(a, candles({{local(2024, 3, 10, 8), 400}, {local(2024, 3, 10, 9), 460}, {local(2024, 3, 10, 10), 420},
                            {local(2024, 3, 10, 11), 480}, {local(2024, 3, 10, 12), 440}}));
    QCOMPARE(chart->fvd(), local(2024, 3, 10, 8));
    QCOMPARE(temperature->points().size(), 11);
    QVERIFY(degrees->isVisible());
    QVERIFY(share->isVisible());
    auto* bottom = qobject_cast<Axis*>(item(bar, QStringLiteral("bottomAxis")));
    QCOMPARE(labels(bottom), (QStringList{"08:00", "09:00", "10:00", "11:00", "12:00"}));

    QQuickItem* row = item(item(bar, QStringLiteral("graphSwitches")), QStringLiteral("graphSwitch_0"));
    QVERIFY(row);
    QCOMPARE(item(row, QStringLiteral("graphName"))->property("text").toString(), QStringLiteral("CO2"));
    QVERIFY(a->show());

    // The cursor over the chart reads the graph at the right edge: the step begun at 11:00.
    QQuickItem* bubble = item(item(bar, QStringLiteral("multiSelector")), QStringLiteral("graphInfo_0"));
    QVERIFY(bubble && bubble->isVisible());
    QCOMPARE(bubble->property("value").toString(), QStringLiteral("480.00"));
    QCOMPARE(bubble->property("caption").toString(), QStringLiteral("CO2"));

    QTRY_COMPARE(item(bar, QStringLiteral("content"))->opacity(), 1.0);
    QColor best;
    QTRY_VERIFY2(near(best = nearestIn(window()->grabWindow(), sceneRect(chart), kFirst), kFirst, 12),
                 qPrintable(describe(best, kFirst)));
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("graphsbar_captions.png")));

    // Switched off, the source keeps no graph; the temperature axis holds its last ticks, as the
    // view updates its axes only while it shows a graph.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                      sceneRect(item(row, QStringLiteral("track"))).center().toPoint());
    QVERIFY(chart->graphs().isEmpty());
    QVERIFY(!a->show());
}

// The source list given after the bar was made reaches the chart, and so does every later one:
// the sources left out are the chart's to dispose of, the new ones draw.
void tst_GraphsBar::sourcesAssignedLater()
{
    ModalBar* bar = open({});
    QVERIFY(bar);
    Chart* chart = chartOf(bar);
    QVERIFY(chart);
    QVERIFY(chart->assistants().isEmpty());
    QPointer<ChartAssistant> a = m_entity->metric(m_page.get(), QStringLiteral("co2"));
    QPointer<ChartAssistant> b = m_entity->metric(m_page.get(), QStringLiteral("power"));
    bar->setProperty("chartDSOwners", listOf({a, b}));
    QCOMPARE(chart->assistants(), (QList<ChartAssistant*>{a, b}));
    QTRY_COMPARE(item(bar, QStringLiteral("graphSwitches"))->property("count").toInt(), 2);

    place(chart, Interval::Hour, local(2024, 3, 10, 8));
    QVERIFY(QMetaObject::invokeMethod(bar, "showGraphByIndex", Q_ARG(QVariant, 1)));
    QCOMPARE(chart->graphs().size(), 1);
    QCOMPARE(chart->graphs().first()->borderColor(), kSecond);
    QVERIFY(b->show());

    // Another list: the chart takes it and lets the old sources go.
    QPointer<ChartAssistant> c = m_entity->metric(m_page.get(), QStringLiteral("humidity"));
    bar->setProperty("chartDSOwners", listOf({c}));
    QCOMPARE(chart->assistants(), (QList<ChartAssistant*>{c}));
    QVERIFY(chart->graphs().isEmpty());
    QTRY_VERIFY(a.isNull() && b.isNull());
    QTRY_COMPARE(item(bar, QStringLiteral("graphSwitches"))->property("count").toInt(), 1);
    QVERIFY(QMetaObject::invokeMethod(bar, "showGraphByIndex", Q_ARG(QVariant, 0)));
    Rig::answer(c, candles({{local(2024, 3, 10, 9), 400}, {local(2024, 3, 10, 10), 460}}));
    QCOMPARE(chart->graphs().size(), 1);
    QCOMPARE(chart->graphs().first()->points().size(), 2);
    QVERIFY(c->show());
}

void tst_GraphsBar::periodCaption_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDateTime>("fvd");
    QTest::addColumn<QString>("text");
    QTest::newRow("hour") << int(Interval::Hour) << local(2024, 3, 10, 12) << "10 March 2024";
    // The day the clocks go forward is still one day.
    QTest::newRow("day") << int(Interval::Day) << local(2024, 3, 31) << "31 March 2024";
    // The last day shown, not the window's exclusive end.
    QTest::newRow("week") << int(Interval::Week) << local(2024, 3, 4) << "04 March 2024 - 10 March 2024";
    QTest::newRow("month") << int(Interval::Month) << local(2024, 2, 1) << "01 February 2024 - 29 February 2024";
    QTest::newRow("year") << int(Interval::Year) << local(2024, 1, 1) << "01 January 2024 - 31 December 2024";
    QTest::newRow("custom") << int(Interval::Custom) << local(2024, 3, 3) << "03 March 2024 - 05 March 2024";
}

void tst_GraphsBar::periodCaption()
{
    QFETCH(int, interval);
    QFETCH(QDateTime, fvd);
    QFETCH(QString, text);
    ModalBar* bar = open({});
    QVERIFY(bar);
    Chart* chart = chartOf(bar);
    QVERIFY(chart);
    if (interval == Interval::Custom)
        chart->setInterval(fvd.date(), fvd.date().addDays(2));
    else
        place(chart, Interval::Enum(interval), fvd);
    QCOMPARE(chart->fvd(), fvd);
    QCOMPARE(item(bar, QStringLiteral("periodText"))->property("text").toString(), text);
}

// Closing the bar destroys it with its chart, whose destruction releases the sources: writers
// detached, sources stopped and deleted, the storage handing out a new one afterwards.
void tst_GraphsBar::closingReleasesTheSources()
{
    QPointer<ChartAssistant> a = m_entity->assistant(m_page.get());
    QPointer<ChartAssistant> b = m_entity->metric(m_page.get(), QStringLiteral("co2"));
    const int made = m_entity->made();
    QPointer<ModalBar> bar = open({a, b});
    QVERIFY(bar);
    QPointer<Chart> chart = chartOf(bar);
    QVERIFY(chart);
    place(chart, Interval::Hour, local(2024, 3, 10, 8));
    QVERIFY(QMetaObject::invokeMethod(bar, "showGraphByIndex", Q_ARG(QVariant, 0)));
    QVERIFY(QMetaObject::invokeMethod(bar, "showGraphByIndex", Q_ARG(QVariant, 1)));
    QCOMPARE(chart->graphs().size(), 2);
    QVERIFY(a->show() && b->show());
    QCOMPARE(a->chartDS()->writerCount(), 1);
    QCOMPARE(b->chartDS()->writerCount(), 1);
    QCOMPARE(m_entity->assistant(m_page.get()), a.data());

    // What the sources are as the chart goes: stopped, detached, scheduled for deletion.
    int released = -1;
    connect(chart.data(), &QObject::destroyed, this, [&] {
        released = 0;
        for (ChartAssistant* s : {a.data(), b.data()})
            released += s && s->retired() && !s->show() && s->chartDS()->writerCount() == 0;
    });
    QQuickItem* close = item(bar, QStringLiteral("closeNewButton"));
    QVERIFY(close && close->isVisible());
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, sceneRect(close).center().toPoint());
    QTRY_VERIFY(bar.isNull());
    QTRY_VERIFY(chart.isNull());
    QCOMPARE(released, 2);
    QTRY_VERIFY(a.isNull() && b.isNull());
    QCOMPARE(m_entity->storage().object(QString()), nullptr);
    ChartAssistant* fresh = m_entity->assistant(m_page.get());
    QVERIFY(fresh);
    QCOMPARE(m_entity->made(), made + 1);
    delete fresh;
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::prepareWindow();
    // The cursor's bubbles read their graph's reader, which the program registers with the
    // history's types.
    Vesk::Orvel::QmlTypes::uncreatable<ChartDSrcReader>("ChartDSrcReader", QStringLiteral("ChartDSrcReader uncreatable"));
    return BelvoShellTest::runShellTest(
        argc, argv, [] { return std::unique_ptr<QObject>(new tst_GraphsBar); },
        QUrl(QStringLiteral("qrc:/graphsbartest/GraphsBarMain.qml")));
}
#include "tst_graphsbar.moc"
