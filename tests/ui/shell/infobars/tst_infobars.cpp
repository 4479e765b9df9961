// The information and tool bars in one shown window of the shell's host (Xvfb with Mesa): the
// server information, the log, the manager list with its scan tree, the bus progress, the
// arrangement text and the multi-graph bar over a stand-in chart. Pictures are saved in the
// test's build folder.
#include "entities/core/dali/ZirBinding.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "app/log/LogContainer.h"
#include "app/settings/CoreOptions.h"
#include "packets/dali/ScanResult.h"
#include "support/LoopbackPort.h"
#include "support/Shots.h"
#include "support/UdpStandIn.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/modal/ModalFixture.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/ShellHost.h"
#include "ui/shell/support/WindowTypes.h"
#include "ui/shell/tree/TreeControl.h"

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

using Vesk::Orvel::Engine::ModalBar;
using Vesk::Orvel::Engine::TreeControl;
using Vesk::Orvel::Engine::TreeItem;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace Zir = Vesk::Orvel::Zir;

namespace {

// Folder of the bars' QML files. The names passed to open are appended to it, and a name may carry
// a subfolder, as the find-server bar does.
const QString kCentered = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/");

BelvoShellTest::ShellHost* host()
{
    // One host serves the whole run, so its window, grid and context properties are shared by the
    // tests. What a test changes there stays until something resets it.
    return BelvoShellTest::ShellHost::instance();
}

QQuickWindow* window()
{
    return host()->window();
}

qreal gridC()
{
    return host()->grid()->c();
}

qreal gridI()
{
    return host()->grid()->i();
}

QQuickItem* item(QObject* root, const QString& name)
{
    // Gives null when no item of that name exists yet, which the polling checks use to wait for
    // items that QML creates later. A root that is not a QQuickItem is passed on as null by the
    // cast.
    return BelvoShellTest::findItem(qobject_cast<QQuickItem*>(root), name);
}

QPoint centre(QQuickItem* item)
{
    // Rounded to whole pixels because both mouseClick and the pixel lookups take integer points.
    return BelvoShellTest::sceneRect(item).center().toPoint();
}

// A value as QML in that item's context sees it.
QVariant qmlValue(QObject* scope, const QString& expression)
{
    QQmlExpression e(qmlContext(scope), scope, expression);
    return e.evaluate();
}

QColor pixel(const QImage& shot, QPoint at)
{
    // Scene coordinates are used directly as image positions, which holds while the window is
    // grabbed at a device pixel ratio of 1.
    return shot.pixelColor(at);
}

// The strings a ListModel holds under one role, in order.
QStringList modelTexts(QObject* model, const QByteArray& role)
{
    auto* list = qobject_cast<QAbstractItemModel*>(model);
    QStringList out;
    // An object that is null or no item model gives an empty list, the same answer as an empty
    // model.
    if (!list)
        return out;
    // roleNames maps numbers to names, so the number is found by searching the values; -1 means
    // the model has no such role.
    const int key = list->roleNames().key(role, -1);
    for (int row = 0; row < list->rowCount(); ++row)
        out << list->data(list->index(row, 0), key).toString();
    return out;
}

// Feeds a ZirConfigurator from two plain fields that a test fills in directly. The configurator is
// handed a pointer to this object, and zirScan returns a pointer into it, so it has to outlive the
// configurator; managers() declares it first, which makes it the last of the two to be destroyed.
struct ConfiguratorAccess : L::IZirConfiguratorAccess
{
    QVector<L::ZirBinding::ManagerEntry> managers;
    R::Scan scan;
    QVector<L::ZirBinding::ManagerEntry> zirManagers() const override { return managers; }
    const R::Scan* zirScan() const override { return &scan; }
};

} // namespace

// Each test opens a bar by name in the shared window, compares its items and models with expected
// values, and samples colours from a grabbed picture. Bars that a test creates, or that QML opens
// in answer to a click, are mostly noted in m_bars, so that cleanup can release them even when a
// check fails halfway.
class tst_InfoBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void serverInfo_data();
    void serverInfo();
    void serverInfoFromDiscovery();
    void log();
    void busProgress_data();
    void busProgress();
    void busDevices();
    void saveArrangement();
    void managers();
    void scanTree();
    void dynamicGraphs();
    void periodText_data();
    void periodText();
    void graphsCalendar_data();
    void graphsCalendar();

private:
    ModalBar* open(const QString& name, const QVariantMap& options = {});
    // QPointer entries turn null when a bar deletes itself after closing, as happens in log and
    // managers, so the list holds no dangling pointers.
    QList<QPointer<ModalBar>> m_bars;
};

void tst_InfoBars::initTestCase()
{
    // Comes first because window() and the grid helpers go through the host.
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    window()->show();
    // Clicks and window grabs need a window that is really on screen, so a failure here stops the
    // run before the other tests.
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void tst_InfoBars::cleanup()
{
    // Qt Test calls this after each test and each data row, failed ones included, so a bar left
    // open does not cover the window for the next row.
    ModalTest::releaseBars(m_bars);
}

ModalBar* tst_InfoBars::open(const QString& name, const QVariantMap& options)
{
    ModalBar* bar = host()->rootUI()->createBar(kCentered + name, options);
    if (!bar)
        return nullptr;
    // Noted before opening, so a bar that never reports opened is still released by cleanup.
    m_bars << bar;
    QSignalSpy opened(bar, &ModalBar::opened);
    bar->open();
    // wait runs the event loop and counts only signals that arrive during the wait, so this relies
    // on opened being emitted after open() has returned. After 30 seconds the helper gives null,
    // which the callers' QVERIFY turns into a failure.
    if (!opened.wait(30000))
        return nullptr;
    return bar;
}

void tst_InfoBars::serverInfo_data()
{
    QTest::addColumn<QVariant>("info");
    QTest::addColumn<QStringList>("lines");

    // The first listening entry gives only address and port and is shown with tcp/navo3; the
    // second names ws and udp and is shown as udp/ws. The title carries markup on purpose.
    QJsonObject record = BelvoTest::sopraAnswer({QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.9")},
                                                {{QStringLiteral("10.0.0.5"), 4444}, {QStringLiteral("10.0.0.5"), 4445, QStringLiteral("ws"), QStringLiteral("udp")}},
                                                QStringLiteral("<b>Hall</b>"));
    // Fixes the layout of the text: nesting adds two spaces a level, the build object stays on one
    // line as compact JSON, and a listening entry reads address/port,transport/protocol. The title
    // must stay at index 12, which serverInfo uses.
    QTest::newRow("a discovery record") << QVariant(record.toVariantMap())
                                        << QStringList{"vdp: 1.0",
                                                       "server:",
                                                       "  version: 5.2.1",
                                                       "  build: {\"number\":812}",
                                                       "  date: 2026-03-01T10:20:30.250",
                                                       "  listen:",
                                                       "    10.0.0.5/4444,tcp/navo3",
                                                       "    10.0.0.5/4445,udp/ws",
                                                       "project:",
                                                       "  id: 7",
                                                       "  version: 3",
                                                       "  name: site",
                                                       "  title: <b>Hall</b>",
                                                       "hardware:",
                                                       "  interfaces:",
                                                       "    10.0.0.5",
                                                       "    192.168.1.9"};
    // A null record gives no lines at all; the bar must still open.
    QTest::newRow("null") << QVariant::fromValue(nullptr) << QStringList();
}

void tst_InfoBars::serverInfo()
{
    QFETCH(QVariant, info);
    QFETCH(QStringList, lines);
    ModalBar* bar = open(QStringLiteral("ServerInfoModalBar"), {{QStringLiteral("info"), info}});
    QVERIFY(bar);
    QCOMPARE(modelTexts(bar->property("lines").value<QObject*>(), "line"), lines);
    if (lines.isEmpty())
        return;
    // Markup from the network shows as it is.
    QQuickItem* view = item(bar, QStringLiteral("lines"));
    QVERIFY(view);
    const auto shownPlain = [view, &lines] {
        QStringList shown;
        for (QQuickItem* text : BelvoShellTest::allItems(view)) {
            // Collects only texts that show the title line and are set to plain text. A title
            // drawn in another format is left out, and the comparison then fails on an empty list.
            if (text->property("text").toString() == lines.at(12) && text->property("textFormat").toInt() == int(Qt::PlainText))
                shown << text->property("text").toString();
        }
        return shown;
    };
    // Polled because a view creates its rows while it is being laid out, possibly after opened was
    // emitted.
    QTRY_COMPARE(shownPlain(), QStringList{lines.at(12)});
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("infobars_serverinfo.png")));
}

// The find-server bar's info button on a server found on the loopback stand-in; a title that
// would fetch a picture as rich text shows as text and fetches nothing.
void tst_InfoBars::serverInfoFromDiscovery()
{
    BelvoTest::UdpStandIn discovery;
    QVERIFY(discovery.listen());
    QTcpServer picture;
    // Listens on a port picked by the system. The title's image address points here, so a
    // connection would mean that the title was treated as rich text.
    QVERIFY(picture.listen(QHostAddress::LocalHost));
    const QString trap = QStringLiteral("<img src='http://127.0.0.1:%1/x'>").arg(picture.serverPort());
    discovery.setAnswers({BelvoTest::sopraDatagram(BelvoTest::sopraAnswer({"127.0.0.1"}, {{"127.0.0.1", 4444}}, trap))});
    {
        // The inner scope matters: QSettings writes its file at the latest when it is destroyed,
        // so the values are on disk before the finder bar is created.
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Discovery/Targets"), QStringList{discovery.target()});
        settings.setValue(QStringLiteral("Discovery/Port"), BelvoTest::freeLoopbackUdpPort());
    }
    ModalBar* finder = host()->rootUI()->createBar(kCentered + QStringLiteral("Requesting/FindServerModalBar"), {});
    QVERIFY(finder);
    // This bar is created without the open helper, so it has to be added to the list by hand.
    m_bars << finder;
    finder->open();
    QQuickItem* info = nullptr;
    // The button shows up only after the server has been found and listed, hence the long limit of
    // 15 seconds. The assignment inside the condition looks the item up again on each try.
    QTRY_VERIFY_WITH_TIMEOUT((info = item(finder, QStringLiteral("infoButton"))) && info->isVisible(), 15000);
    QTest::qWait(300);
    // The click position is worked out after the pause, so it fits where the button is by then.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(info));
    QQuickItem* bar = nullptr;
    // The info bar is opened by QML and appears among the dynamic bars under its own name, not as
    // a return value.
    QTRY_VERIFY((bar = item(host()->dynBarsContainer(), QStringLiteral("serverInfoBar"))) && bar->isVisible());
    QObject* lines = bar->property("lines").value<QObject*>();
    // More than seven lines means the list has gone past the listening entry at index 6, which is
    // compared below.
    QTRY_VERIFY(modelTexts(lines, "line").size() > 7);
    const QStringList texts = modelTexts(lines, "line");
    QCOMPARE(texts.at(0), QStringLiteral("vdp: 1.0"));
    QCOMPARE(texts.at(6), QStringLiteral("    127.0.0.1/4444,tcp/navo3"));
    QVERIFY(texts.contains(QStringLiteral("  title: ") + trap));
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("infobars_serverinfo_found.png")));
    // Checked after the grab, when the title has already been drawn; 200 ms without a connection
    // is the expected outcome.
    QVERIFY(!picture.waitForNewConnection(200));
    // This bar was never added to m_bars, so the test removes it itself.
    qobject_cast<ModalBar*>(bar)->destroyBar();
}

void tst_InfoBars::log()
{
    Vesk::Orvel::LogContainer* container = Vesk::Orvel::LogContainer::global();
    const QMessageLogContext context("bar.cpp", 12, "report", "belvo.test");
    // Logged before the bar is opened, so the table has at least one row to show. The markup in
    // the text is there to see whether it is displayed literally.
    container->append(QtCriticalMsg, context, QStringLiteral("disk <i>full</i> on the log bar's test"));
    ModalBar* bar = open(QStringLiteral("LogModalBar"));
    QVERIFY(bar);
    QQuickItem* table = item(bar, QStringLiteral("logTable"));
    QVERIFY(table);
    QTRY_VERIFY(table->property("count").toInt() >= 1);
    const qreal c = gridC();
    const qreal i = gridI();
    // In the order of roles. The message column takes what the fixed ones leave: they add up to 14
    // c and 11 i, it subtracts 14 c, 13 i and 1, so the four together come to the table's width
    // less 2 i and 1, and the sum check below holds.
    const qreal widths[] = {c * 4 + i * 3, c * 4 + i * 3, table->width() - (c * 14 + i * 13) - 1, c * 6 + i * 5};
    const char* roles[] = {"type", "context", "message", "dt"};
    qreal sum = 0;
    for (int k = 0; k < 4; ++k) {
        QQuickItem* header = item(bar, QStringLiteral("header_") + QLatin1String(roles[k]));
        QVERIFY2(header, roles[k]);
        QCOMPARE(header->width(), widths[k]);
        QCOMPARE(header->height(), c);
        sum += widths[k];
    }
    QCOMPARE(item(bar, QStringLiteral("header_message"))->childItems().at(0)->property("text").toString(),
             QStringLiteral("Message"));
    QVERIFY(sum <= table->width());
    QVERIFY(!item(bar, QStringLiteral("saveButton"))->isVisible());
    QVERIFY(!item(bar, QStringLiteral("sendMailButton"))->isVisible());

    // The last row is the line just logged, shown as plain text.
    QQuickItem* row0 = item(table, QStringLiteral("logRow_0"));
    QVERIFY(row0);
    bool found = false;
    // Looks through the whole table because the log container is global and may hold other
    // messages. Rows for which the view has no item give null and are skipped.
    for (int r = 0; r < table->property("count").toInt(); ++r) {
        QQuickItem* row = item(table, QStringLiteral("logRow_%1").arg(r));
        QQuickItem* message = row ? item(row, QStringLiteral("cell_message")) : nullptr;
        if (message && message->property("text").toString().contains(QStringLiteral("disk <i>full</i>"))) {
            found = true;
            // 0 is Qt::PlainText, so the tags in the message are shown as characters.
            QCOMPARE(message->property("textFormat").toInt(), 0);
        }
    }
    QVERIFY(found);

    // Two rows are needed to compare the alternating colours.
    container->append(QtCriticalMsg, context, QStringLiteral("a second line for the row colours"));
    QPointer<ModalBar> first(bar);
    bar->close();
    // Waits until the old bar is really gone before the next one is opened in the same window.
    QTRY_VERIFY(!first);
    bar = open(QStringLiteral("LogModalBar"));
    QVERIFY(bar);
    // Has to be looked up again: the earlier pointer belonged to the bar that has just been
    // deleted.
    table = item(bar, QStringLiteral("logTable"));
    QTRY_VERIFY(table->property("count").toInt() >= 2);
    const QImage shot = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("infobars_log.png")));
    for (int r = 0; r < 2; ++r) {
        QQuickItem* row = item(table, QStringLiteral("logRow_%1").arg(r));
        QVERIFY(row);
        const QRectF rect = BelvoShellTest::sceneRect(row);
        // Right of the last cell's text, where only the row's colour shows.
        const QColor seen = pixel(shot, QPoint(int(rect.right()) - 3, int(rect.center().y())));
        // Even rows are light gray and odd ones gray, counted from zero.
        const QColor expected(r % 2 == 0 ? "lightgray" : "gray");
        QVERIFY2(BelvoShellTest::near(seen, expected, 8), qPrintable(BelvoShellTest::describe(seen, expected)));
    }
}

void tst_InfoBars::busProgress_data()
{
    QTest::addColumn<double>("progress");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");
    // The strip is limited to the range 0 to 1 while the text is not: 120 fills the whole strip
    // but still reads 120.0%.
    QTest::newRow("over 100") << 120.0 << 1.0 << "Bus progress: 120.0%";
    QTest::newRow("below 0") << -5.0 << 0.0 << "Bus progress: -5.0%";
    QTest::newRow("in between") << 42.5 << 0.425 << "Bus progress: 42.5%";
}

void tst_InfoBars::busProgress()
{
    QFETCH(double, progress);
    QFETCH(double, fraction);
    QFETCH(QString, text);
    ModalBar* bar = open(QStringLiteral("BusProgressModalBar"), {{QStringLiteral("progress"), progress}});
    QVERIFY(bar);
    QQuickItem* strip = item(bar, QStringLiteral("progressStrip"));
    QQuickItem* fill = item(bar, QStringLiteral("progressFill"));
    QVERIFY(strip && fill);
    QCOMPARE(item(bar, QStringLiteral("progressText"))->property("text").toString(), text);
    QCOMPARE(strip->height(), gridC());
    // The fill is measured against the strip's own width, so 42.5 percent gives 0.425 of it.
    QCOMPARE(fill->width(), strip->width() * fraction);
    // An empty or full strip has no edge inside it, so there are no two sides to compare.
    if (fraction <= 0 || fraction >= 1)
        return;
    const QImage shot = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("infobars_busprogress.png")));
    const QRectF rect = BelvoShellTest::sceneRect(strip);
    const int y = int(rect.top() + 4);
    const QColor filled = qmlValue(bar, QStringLiteral("Skin.window.controlsDisabled")).value<QColor>();
    // Samples three pixels to either side of the fill's edge: the left one must have the fill
    // colour, the right one must not. This catches a fill that has the right width as a property
    // but is drawn differently.
    const QColor left = pixel(shot, QPoint(int(rect.left() + rect.width() * fraction) - 3, y));
    const QColor right = pixel(shot, QPoint(int(rect.left() + rect.width() * fraction) + 3, y));
    QVERIFY2(BelvoShellTest::near(left, filled, 8), qPrintable(BelvoShellTest::describe(left, filled)));
    QVERIFY(!BelvoShellTest::near(right, filled, 8));
}

void tst_InfoBars::busDevices()
{
    ModalBar* bar = open(QStringLiteral("BusProgressModalBar"), {{QStringLiteral("progress"), 10}});
    QVERIFY(bar);
    QQuickItem* header = item(bar, QStringLiteral("discoveryHeader"));
    QVERIFY(header);
    QStringList titles;
    for (int k = 0; k < 4; ++k)
        titles << item(header, QStringLiteral("cell%1").arg(k))->property("text").toString();
    QCOMPARE(titles, (QStringList{"Number", "Address", "Types", "Gtin"}));

    // The text form of the signal is used because showDevice is looked up by name at run time;
    // ModalBar::opened, in contrast, is connected as a member pointer.
    QSignalSpy shown(bar, SIGNAL(showDevice(int)));
    // Arguments follow the table's columns, number, address, types and Gtin, with a flag at the
    // end. QML functions take their parameters as QVariant, so each one is wrapped or the call is
    // not found.
    QVERIFY(QMetaObject::invokeMethod(bar, "appendDeviceInfo", Q_ARG(QVariant, 0), Q_ARG(QVariant, "12"),
                                      Q_ARG(QVariant, "6"), Q_ARG(QVariant, "<b>4049</b>"), Q_ARG(QVariant, false)));
    QVERIFY(QMetaObject::invokeMethod(bar, "appendDeviceInfo", Q_ARG(QVariant, 1), Q_ARG(QVariant, "12"),
                                      Q_ARG(QVariant, "6"), Q_ARG(QVariant, "4050"), Q_ARG(QVariant, true)));
    // Both rows have address 12; the flag tells them apart. Only the row added with true gets id
    // 77, the other keeps -1, the id a row has before one is assigned.
    QVERIFY(QMetaObject::invokeMethod(bar, "updateDeviceInfo", Q_ARG(QVariant, "12"), Q_ARG(QVariant, 77),
                                      Q_ARG(QVariant, true)));
    QObject* devices = bar->property("devices").value<QObject*>();
    QCOMPARE(modelTexts(devices, "devId"), (QStringList{"-1", "77"}));

    QQuickItem* rows = item(bar, QStringLiteral("discoveryRows"));
    QQuickItem* plainRow = item(rows, QStringLiteral("deviceRow_0"));
    QQuickItem* knownRow = item(rows, QStringLiteral("deviceRow_1"));
    QVERIFY(plainRow && knownRow);
    QCOMPARE(item(plainRow, QStringLiteral("cell3"))->property("text").toString(), QStringLiteral("<b>4049</b>"));
    // 0 is Qt::PlainText: the Gtin comes from outside and its tags must show as typed.
    QCOMPARE(item(plainRow, QStringLiteral("cell3"))->property("textFormat").toInt(), 0);
    const QImage shot = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("infobars_busdevices.png")));
    // Inside the Types cell, clear of its text.
    const QRectF known = BelvoShellTest::sceneRect(knownRow);
    const QColor green = pixel(shot, QPoint(int(known.right()) - 4, int(known.top()) + 3));
    QVERIFY2(BelvoShellTest::near(green, QColor("#006600"), 10), qPrintable(BelvoShellTest::describe(green, QColor("#006600"))));

    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(plainRow));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(knownRow));
    // Two clicks but one signal: the row with id -1 reports nothing, the one with id 77 reports
    // its id.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toInt(), 77);

    // The bar goes later in the event loop; its table is read as it closes.
    QStringList left{QStringLiteral("unread")};
    // The start value is not empty, so an empty list at the end can only have been read by this
    // handler. It runs while the bar still exists, which is why the model can still be read there.
    connect(bar, &ModalBar::closed, this, [&left, devices] { left = modelTexts(devices, "devId"); });
    QPointer<ModalBar> guard(bar);
    bar->close();
    // Runs the event loop until the bar is deleted, which gives the closed handler its chance to
    // run.
    QTRY_VERIFY(!guard);
    // Both rows must have been removed by the time closed is emitted.
    QCOMPARE(left, QStringList());
}

void tst_InfoBars::saveArrangement()
{
    ModalBar* bar = open(QStringLiteral("SaveArrangementBar"),
                         {{QStringLiteral("pos"), QStringLiteral("1.5, 2, 3")}, {QStringLiteral("dir"), QStringLiteral("0, 0, -1")}});
    QVERIFY(bar);
    QCOMPARE(item(bar, QStringLiteral("caption"))->property("text").toString(),
             QStringLiteral("Arrangement (position, direction)"));
    QQuickItem* area = item(bar, QStringLiteral("arrangementText"));
    QVERIFY(area);
    // Position and direction are joined by a line break, each kept exactly as passed in.
    QCOMPARE(area->property("text").toString(), QStringLiteral("1.5, 2, 3\n0, 0, -1"));
    QCOMPARE(area->property("font").value<QFont>().pixelSize(), 30);
    QCOMPARE(area->property("color").value<QColor>(), QColor(Qt::black));
    QCOMPARE(area->size(), QSizeF(gridC() * 20, gridC() * 10));
    const QImage shot = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("infobars_arrangement.png")));
    const QRectF rect = BelvoShellTest::sceneRect(area);
    // The bottom right corner is far from the two short lines of text, so the plain background
    // shows there; it must match white exactly, without tolerance.
    QCOMPARE(pixel(shot, QPoint(int(rect.right()) - 3, int(rect.bottom()) - 3)), QColor(Qt::white));
}

void tst_InfoBars::managers()
{
    ConfiguratorAccess access;
    // Three managers, of which the Knx one is left out of the list, so two remain. Row 0 of the
    // bar is then manager 5, although it stands at index 1 here; the last checks depend on that
    // difference.
    access.managers = {{3, QStringLiteral("Knx line"), Zir::ManagerType::Knx},
                       {5, QStringLiteral("<b>B</b> floor"), Zir::ManagerType::Dali},
                       {8, QStringLiteral("A floor"), Zir::ManagerType::Dali}};
    // The scan belongs to manager 5, the one in the first row, whose info button is clicked below.
    // Its line text is the mark by which the opened scan is recognised.
    access.scan.insert(QJsonObject{{"managerID", 5}, {"managerType", "Dali"}, {"scanIndex", 1}, {"scanTime", ""},
                                   {"scanData", QJsonObject{{"devices", QJsonArray()}, {"line", "scan of five"}}}});
    L::ZirConfigurator cfg;
    cfg.setAccess(&access);
    // Set before the bar is opened, so that its QML finds the configurator under this name.
    host()->setContextProperty(QStringLiteral("zirCfgManager"), QVariant::fromValue<QObject*>(&cfg));
    const QJsonArray list = cfg.getManagerInfoList();
    QCOMPARE(list.size(), 2);

    ModalBar* bar = open(QStringLiteral("ManagersModalBar"));
    QVERIFY(bar);
    // The second argument is the row to start on; the second row must be current and highlighted,
    // the first not.
    QVERIFY(QMetaObject::invokeMethod(bar, "init", Q_ARG(QVariant, list.toVariantList()), Q_ARG(QVariant, 1)));
    QQuickItem* view = item(bar, QStringLiteral("managersList"));
    QCOMPARE(view->property("currentIndex").toInt(), 1);
    QCOMPARE(view->property("count").toInt(), 2);
    QQuickItem* first = item(view, QStringLiteral("managerRow_0"));
    QQuickItem* second = item(view, QStringLiteral("managerRow_1"));
    QVERIFY(first && second);
    QCOMPARE(item(first, QStringLiteral("managerName"))->property("text").toString(), QStringLiteral("<b>B</b> floor"));
    QCOMPARE(item(first, QStringLiteral("managerName"))->property("textFormat").toInt(), 0);
    QVERIFY(item(second, QStringLiteral("highlight"))->isVisible());
    QVERIFY(!item(first, QStringLiteral("highlight"))->isVisible());
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("infobars_managers.png")));

    // Info: the scan of that manager in a bar of its own.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(item(first, QStringLiteral("infoButton"))));
    QQuickItem* scanBar = nullptr;
    // The container is tested for null on each try, because the scan bar only comes into being
    // after the click.
    QTRY_VERIFY((scanBar = host()->dynBarsContainer() ? item(host()->dynBarsContainer(), QStringLiteral("scanInfoBar")) : nullptr));
    // Opened by QML, so it is added here; if one of the next checks fails, cleanup can still
    // release it.
    m_bars << qobject_cast<ModalBar*>(scanBar);
    QCOMPARE(scanBar->property("scanData").toMap().value("line").toString(), QStringLiteral("scan of five"));
    QPointer<QQuickItem> scanGuard(scanBar);
    qobject_cast<ModalBar*>(scanBar)->destroyBar();
    QTRY_VERIFY(!scanGuard);

    // A click on the row chooses its manager by the configurator's index and closes.
    QPointer<ModalBar> guard(bar);
    // The click goes near the row's top edge, not to its centre. It has to miss the info button,
    // which would open the scan bar and choose nothing.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                      BelvoShellTest::sceneRect(first).topLeft().toPoint() + QPoint(int(gridC() * 3), 4));
    QCOMPARE(cfg.managerIdx(), list.at(0).toObject().value("idx").toInt());
    // The first row chooses index 1, not 0: the index counts the configurator's full list, where
    // the Knx line comes first.
    QCOMPARE(cfg.managerIdx(), 1);
    QTRY_VERIFY(!guard);
    // cfg is a local object that ends with this method, so the context property must not go on
    // pointing to it.
    host()->setContextProperty(QStringLiteral("zirCfgManager"), QVariant::fromValue<QObject*>(nullptr));
}

void tst_InfoBars::scanTree()
{
    const QJsonObject first{{"first scan", QJsonObject{{"device 1", 10}}}};
    const QJsonObject second{{"second scan", 2}};
    ModalBar* bar = open(QStringLiteral("ZirScanInfoModalBar"), {{QStringLiteral("scanData"), first}});
    QVERIFY(bar);
    // Fetches the tree from the bar on each call, so it also works if new scan data brings a new
    // tree object. Only the top level is read, so device 1 does not appear.
    auto captions = [bar] {
        QStringList out;
        auto* tree = qobject_cast<TreeControl*>(bar->property("tree").value<QObject*>());
        if (!tree)
            return out;
        for (TreeItem* node : tree->topNodes())
            out << node->property("caption").toString();
        return out;
    };
    // A node holding an object shows its key alone; one holding a plain value shows key:value, as
    // second scan:2 does below.
    QCOMPARE(captions(), QStringList{"first scan"});
    bar->setProperty("scanData", second);
    // Setting scanData on the open bar must replace the old nodes, not add to them.
    QTRY_COMPARE(captions(), QStringList{"second scan:2"});

    // Taken only now, after the data has changed, so the pointer belongs to the tree that is
    // shown.
    auto* tree = qobject_cast<TreeControl*>(bar->property("tree").value<QObject*>());
    QVERIFY(tree);
    QSignalSpy selected(tree, &TreeControl::itemSelected);
    // value(0) gives null for an empty list where operator[] would be out of range; the next line
    // turns that into a failed check.
    TreeItem* node = tree->topNodes().value(0);
    QVERIFY(node);
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, BelvoShellTest::sceneRect(node).topLeft().toPoint() + QPoint(20, 5));
    QTRY_COMPARE(tree->current(), node);
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("infobars_scantree.png")));
}

namespace {

// The position decides the case: 0 has a name and is shown, 1 has no name, 2 carries a parameter,
// and 14 is shown like 0, so that the colours of the first and fifteenth graph can be compared.
QVariantList assistants(int count)
{
    QVariantList list;
    for (int k = 0; k < count; ++k) {
        QVariantMap a;
        a.insert("name", k == 1 ? QString() : QStringLiteral("<b>graph %1</b>").arg(k));
        a.insert("type", QStringLiteral("Temperature"));
        a.insert("param", k == 2 ? QStringLiteral("supply") : QString());
        a.insert("show", k == 0 || k == 14);
        list << a;
    }
    return list;
}

// A bar of fifteen graphs over the stand-in chart.
QVariantMap graphsOptions()
{
    return {{QStringLiteral("captionPrefix"), QStringLiteral("Unit")}, {QStringLiteral("captionSuffix"), QStringLiteral("<i>2</i>")},
            {QStringLiteral("chartSource"), QUrl(QStringLiteral("qrc:/infobarstest/ChartStandIn.qml"))},
            {QStringLiteral("chartDSOwners"), assistants(15)}};
}

QStringList calls(QObject* chart)
{
    return chart->property("calls").toStringList();
}

} // namespace

void tst_InfoBars::dynamicGraphs()
{
    ModalBar* bar = open(QStringLiteral("DynamicGraphsModalBar"), graphsOptions());
    QVERIFY(bar);
    QObject* chart = bar->property("chart").value<QObject*>();
    QVERIFY(chart);
    // These values are read from the chart itself, so they show that the bar has passed its
    // settings on to it.
    QCOMPARE(chart->property("graphType").toInt(), 1);
    QCOMPARE(chart->property("bottomFixed").toBool(), false);
    QCOMPARE(chart->property("yFullSize").toBool(), true);
    QCOMPARE(chart->property("useGestures").toBool(), true);
    QCOMPARE(item(bar, QStringLiteral("caption"))->property("text").toString(), QStringLiteral("Unit <i>2</i>"));
    QCOMPARE(item(bar, QStringLiteral("caption"))->property("textFormat").toInt(), 0);
    QCOMPARE(bar->property("blurRadius").toInt(), 0);
    QCOMPARE(item(bar, QStringLiteral("temperatureCaption"))->property("text").toString(), QString::fromUtf8("\u0970C"));

    QQuickItem* switches = item(bar, QStringLiteral("graphSwitches"));
    QVERIFY(switches);
    QCOMPARE(switches->property("count").toInt(), 15);
    // Names in bold, else the type; the type under a name; the parameter when given.
    QQuickItem* named = item(switches, QStringLiteral("graphSwitch_0"));
    QQuickItem* unnamed = item(switches, QStringLiteral("graphSwitch_1"));
    QCOMPARE(item(named, QStringLiteral("graphName"))->property("text").toString(), QStringLiteral("<b>graph 0</b>"));
    QCOMPARE(item(named, QStringLiteral("graphName"))->property("textFormat").toInt(), 0);
    QVERIFY(item(named, QStringLiteral("graphType"))->isVisible());
    QVERIFY(!item(named, QStringLiteral("graphParam"))->isVisible());
    QCOMPARE(item(unnamed, QStringLiteral("graphName"))->property("text").toString(), QStringLiteral("Temperature"));
    QVERIFY(!item(unnamed, QStringLiteral("graphType"))->isVisible());

    const QImage shot = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("infobars_graphs.png")));
    // Three pixels below the window's top edge, in the middle, where the backdrop behind the bar
    // shows.
    const QColor backdrop = pixel(shot, QPoint(window()->width() / 2, 3));
    QVERIFY2(BelvoShellTest::near(backdrop, QColor("#4D4D4D"), 4), qPrintable(BelvoShellTest::describe(backdrop, QColor("#4D4D4D"))));
    // A switch that is on is sampled left of its centre, one that is off right of it, so that each
    // point falls on the track's colour.
    const QPoint firstTrack = centre(item(named, QStringLiteral("track"))) + QPoint(-int(gridC() * 0.3), 0);
    const QColor on = pixel(shot, firstTrack);
    QVERIFY2(BelvoShellTest::near(on, QColor("#6E65E5"), 8), qPrintable(BelvoShellTest::describe(on, QColor("#6E65E5"))));
    const QColor off = pixel(shot, centre(item(unnamed, QStringLiteral("track"))) + QPoint(int(gridC() * 0.3), 0));
    const QColor gray = qmlValue(bar, QStringLiteral("Skin.application.gray")).value<QColor>();
    QVERIFY2(BelvoShellTest::near(off, gray, 8), qPrintable(BelvoShellTest::describe(off, gray)));

    // The fifteenth graph takes the first colour again.
    QVERIFY(QMetaObject::invokeMethod(switches, "positionViewAtEnd"));
    QQuickItem* last = nullptr;
    QTRY_VERIFY((last = item(switches, QStringLiteral("graphSwitch_14"))) && last->isVisible());
    // Takes a new grab on each try, because the scrolled list needs a moment until it is drawn in
    // its new place.
    QTRY_VERIFY(BelvoShellTest::near(pixel(window()->grabWindow(), centre(item(last, QStringLiteral("track"))) + QPoint(-int(gridC() * 0.3), 0)),
                                     QColor("#6E65E5"), 8));
    chart->setProperty("calls", QStringList());
    QVERIFY(QMetaObject::invokeMethod(bar, "showGraphByIndex", Q_ARG(QVariant, 14)));
    // Clicked before the list is scrolled back, since the view may drop this item once it is out
    // of sight.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(item(last, QStringLiteral("track"))));
    QVERIFY(QMetaObject::invokeMethod(switches, "positionViewAtBeginning"));
    QTRY_VERIFY(item(switches, QStringLiteral("graphSwitch_1")) && item(switches, QStringLiteral("graphSwitch_1"))->isVisible());
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(item(item(switches, QStringLiteral("graphSwitch_1")), QStringLiteral("track"))));
    // One entry per step: the direct call shows graph 14, the click on its switch, which is on,
    // hides it, and the click on graph 1, which is off, shows it in the second colour.
    QCOMPARE(calls(chart), (QStringList{"show 14 1 #6E65E5", "hide 14 1", "show 1 1 #E56593"}));

    // Slides, and align to the end only while not aligned.
    chart->setProperty("calls", QStringList());
    QQuickItem* alignEnd = item(bar, QStringLiteral("alignEndButton"));
    // The button is usable only while the chart is not aligned to its end, so it starts out
    // disabled.
    QVERIFY(!alignEnd->isEnabled());
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(item(bar, QStringLiteral("slideLeftButton"))));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(item(bar, QStringLiteral("slideRightButton"))));
    // The argument is the direction: false for left, true for right.
    QCOMPARE(calls(chart), (QStringList{"slide false", "slide true"}));
    // Changed from outside the bar; the button must follow the chart's property without a click.
    chart->setProperty("alignEnd", false);
    QVERIFY(alignEnd->isEnabled());
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(alignEnd));
    QCOMPARE(chart->property("alignEnd").toBool(), true);

    // The interval buttons set the chart's interval; the active one is filled.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(item(bar, QStringLiteral("interval_4"))));
    // The number in the button's name is the interval value it gives to the chart.
    QCOMPARE(chart->property("interval").toInt(), 4);
    QCOMPARE(item(bar, QStringLiteral("interval_4"))->property("color").value<QColor>(), QColor("#6E65E5"));
}

void tst_InfoBars::periodText_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("text");
    // The default locale is used for the expected text, so the month names fit the language of the
    // machine that runs the test.
    const QLocale locale;
    const QString first = locale.toString(QDate(2026, 3, 9), QStringLiteral("dd MMMM yyyy"));
    const QString span = first + QStringLiteral(" - ") + locale.toString(QDate(2026, 3, 15), QStringLiteral("dd MMMM yyyy"));
    // The hour and day intervals lie within one day and show a single date; the longer ones show
    // first and last day with a dash.
    QTest::newRow("hour") << 1 << first;
    QTest::newRow("day") << 2 << first;
    QTest::newRow("week") << 3 << span;
    QTest::newRow("month") << 4 << span;
    QTest::newRow("year") << 5 << span;
    QTest::newRow("custom") << 6 << span;
}

void tst_InfoBars::periodText()
{
    QFETCH(int, interval);
    QFETCH(QString, text);
    // The bar is only created, not opened: the text follows from bindings that work without it
    // being on screen, which keeps the six rows quick.
    ModalBar* bar = host()->rootUI()->createBar(kCentered + QStringLiteral("DynamicGraphsModalBar"), graphsOptions());
    QVERIFY(bar);
    m_bars << bar;
    QObject* chart = bar->property("chart").value<QObject*>();
    QVERIFY(chart);
    chart->setProperty("interval", interval);
    // Compared at once, without running the event loop, so the text must change together with the
    // interval.
    QCOMPARE(item(bar, QStringLiteral("periodText"))->property("text").toString(), text);
}

void tst_InfoBars::graphsCalendar_data()
{
    QTest::addColumn<QVariantMap>("result");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("interval");
    // For a custom period the chart receives the two dates, noted as their days 2 and 5. Its
    // interval property stays at 1, although the result carries curInterval 6.
    QTest::newRow("custom") << QVariantMap{{"customInterval", true}, {"startDt", QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                                           {"endDt", QDateTime(QDate(2026, 3, 5), QTime(0, 0))}, {"curInterval", 6}}
                            << QStringList{"setInterval 2 5"} << 1;
    // A ready-made interval goes the other way: the property becomes 5 and no dates are passed on.
    QTest::newRow("an interval") << QVariantMap{{"customInterval", false}, {"curInterval", 5}} << QStringList() << 5;
}

void tst_InfoBars::graphsCalendar()
{
    QFETCH(QVariantMap, result);
    QFETCH(QStringList, calls);
    QFETCH(int, interval);
    ModalBar* bar = open(QStringLiteral("DynamicGraphsModalBar"), graphsOptions());
    QVERIFY(bar);
    QObject* chart = bar->property("chart").value<QObject*>();
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre(item(bar, QStringLiteral("calendarButton"))));
    QQuickItem* picker = nullptr;
    QTRY_VERIFY((picker = item(host()->dynBarsContainer(), QStringLiteral("intervalFrame"))));
    // The named frame lies inside the picker, so the loop climbs the parents until it meets the
    // bar itself. At the top of the tree it ends with null, which the next check reports.
    while (picker && !qobject_cast<ModalBar*>(picker))
        picker = picker->parentItem();
    QVERIFY(picker);
    m_bars << qobject_cast<ModalBar*>(picker);
    // The picker starts from the chart's current interval, which is 1 before anything is chosen.
    QCOMPARE(picker->property("curInterval").toInt(), 1);
    // Hands over the row's result directly, as if it had been chosen in the picker, so the test
    // does not depend on the picker's own controls.
    QVERIFY(QMetaObject::invokeMethod(picker, "done", Q_ARG(QVariant, result)));
    // The leading :: reaches the helper function, because the fetched list hides that name inside
    // this method.
    QCOMPARE(::calls(chart), calls);
    QCOMPARE(chart->property("interval").toInt(), interval);
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_InfoBars, QUrl(QStringLiteral("qrc:/infobarstest/InfobarsMain.qml")))
#include "tst_infobars.moc"
