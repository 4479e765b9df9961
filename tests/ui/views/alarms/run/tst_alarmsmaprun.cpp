// The alarms map in the program's own engine host over a real session to a scripted application
// server: the server's project has two indicators; the server raises the smoke alarm of the first,
// the alarms bar shows it, the status bar opens the alarms map with the row in its alarm colours,
// the row's accept button sends the acceptance to the server, and the server's answer takes the
// message off the bar and shows who accepted it and when. Pictures are saved in the test's build
// folder.
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/RunLookup.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/AlarmsMapObject.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/registry/RegistryProject.h"
#include "entities/session/SessionDoubles.h"
#include "model/Enginery.h"
#include "model/attributes/IndicatorAttributes.h"
#include "packets/classid/ClassId.h"
#include "packets/interfaces/live/generic/JIOVLGenericIndicator.h"
#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/Shots.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/language/MessageController.h"
#include "ui/views/alarms/AlarmsMapGrid.h"
#include "ui/views/alarms/AlarmsMapGridSFModel.h"

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Logic::Entities;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
using namespace BelvoShellTest::Run;
using namespace BelvoTest::NavoScript;
using Vesk::Orvel::Engine::AlarmsMapGrid;
using Vesk::Orvel::Engine::AlarmsMapGridSFModel;

namespace {

constexpr int kProject = 68;
constexpr int kSmokeDevice = 10;
const QString kPass = QStringLiteral("m4p-pw-3");
const QJsonObject kDemo{{"type", "embedded"}, {"path", "://Project1"}};
// The server's times: the alarm, the state that reports it, the acceptance.
const QDateTime kAlarmAt(QDate(2026, 3, 1), QTime(8, 0, 4, 250), Qt::UTC);
const QDateTime kAlarmedAt = kAlarmAt.addSecs(1);
const QDateTime kAcceptedAt = kAlarmAt.addSecs(9);
const QString kTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss.zzz");

L::LNavoUISession* session()
{
    return host()->logic();
}

QJsonObject placed(int locationId, const char* name, const QVector<int>& devices)
{
    QJsonArray controls;
    for (int id : devices)
        controls.append(QJsonObject{{"engineryID", id}});
    return QJsonObject{{"id", locationId},
                       {"name", name},
                       {"models", QJsonArray{QJsonObject{{"id", locationId * 10}, {"controls", controls}}}}};
}

// Indicator 10 in the lobby with "Smoke" and "Gas", indicator 11 in the hall with "Leak".
QByteArray projectArchive()
{
    const auto alarm = [](const char* name, const char* title) {
        return QJsonObject{{"name", name}, {"title", title}};
    };
    const auto records =
        RegistryTest::ProjectJson()
            .enginery(kSmokeDevice, "Indicator", {},
                      QJsonObject{{"alarms", QJsonArray{alarm("Smoke", "Smoke detector"), alarm("Gas", "Gas leak")}}})
            .enginery(11, "Indicator", {}, QJsonObject{{"alarms", QJsonArray{alarm("Leak", "Water leak")}}})
            .named(kSmokeDevice, QStringLiteral("Boiler room"))
            .named(11, QStringLiteral("Basement"))
            .members();
    return UiSessionTest::projectArchive(QJsonObject{{"id", kProject}, {"name", "alarms"}, {"title", "Alarms site"}},
                                         QJsonArray{placed(1, "Lobby", {kSmokeDevice}), placed(2, "Hall", {11})}, {},
                                         {{"engineries", records.value(QStringLiteral("engineries"))}});
}

QJsonObject user(const char* name, int id)
{
    return QJsonObject{{"type", "User"}, {"data", QJsonObject{{"displayName", name}, {"id", id}}}};
}

// A state item of the smoke alarm as the server writes it, in an item packet.
QByteArray smokeState(const char* status, const QDateTime& at, const QJsonObject& sender = {})
{
    const auto time = [](const QDateTime& t) { return t.toString(Qt::ISODateWithMs); };
    const QJsonObject alarm{{"timestamp", time(kAlarmAt)}, {"count", 1}, {"sender", user("Ann Wolf", 3)}};
    QJsonObject item{{"address", QJsonObject{{"id", kSmokeDevice}, {"class", int(R::ClassId::Indicator_Alarms)},
                                             {"tag", "Smoke"}}},
                     {"key", QUuid::createUuid().toString()},
                     {"timestamp", time(at)},
                     {"action", "state"},
                     {"data", QJsonObject{{"value", QJsonObject{{"status", status}, {"alarm", alarm}}}}}};
    if (!sender.isEmpty())
        item.insert("sender", sender);
    return QJsonDocument(QJsonObject{{"items", QJsonArray{item}}}).toJson(QJsonDocument::Compact);
}

quint32 le32At(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(quint8(bytes.at(at + i))) << (8 * i);
    return value;
}

// The item packets (ROZODU_SYN) the client wrote after its handshake request and digest.
QList<QJsonObject> itemPackets(const QByteArray& received)
{
    QList<QJsonObject> out;
    for (int at = 40; at + 20 <= received.size();) {
        const int length = int(le32At(received, at + 16));
        if (le32At(received, at + 8) == 300)
            out << QJsonDocument::fromJson(received.mid(at + 20, length)).object();
        at += 20 + length;
    }
    return out;
}

void save(QQuickWindow* window, const QString& name)
{
    const QImage shot = window->grabWindow();
    QVERIFY(!shot.isNull());
    QVERIFY(BelvoTest::saveShot(shot, QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

QString text(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<none>");
}

// How many messages the alarms bar holds, shown or not.
int barMessages()
{
    QQuickItem* bar = item(QStringLiteral("AlarmsBar"));
    const auto* model = bar ? bar->property("model").value<QAbstractItemModel*>() : nullptr;
    return model ? model->rowCount() : -1;
}

// The alarms bar's rows, top first.
QList<QQuickItem*> barRows()
{
    QList<QQuickItem*> found;
    QQuickItem* bar = item(QStringLiteral("AlarmsBar"));
    if (!bar)
        return found;
    for (QQuickItem* each : BelvoShellTest::allItems(bar)) {
        if (each->objectName() == QLatin1String("row") && each->isVisible())
            found << each;
    }
    std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}

QString lang(const char* key)
{
    return Vesk::Orvel::Engine::MessageController::m_current->langString(key);
}

QString shownTime(const QDateTime& at)
{
    return QLocale(QStringLiteral("ru_RU")).toString(at.toLocalTime(), kTimeFormat);
}

} // namespace

class tst_AlarmsMapRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void alarmReachesTheBar();
    void pageShowsTheAlarm();
    void acceptGoesToTheServer();
    void cleanupTestCase();

private:
    AlarmsMapGridSFModel* proxy() const;
    // The shown cell of the table's first row in that column.
    QQuickItem* cell(int column) const;

    std::unique_ptr<BelvoTest::NavoStandIn> m_server;
    QPointer<QQuickItem> m_page;
};

AlarmsMapGridSFModel* tst_AlarmsMapRun::proxy() const
{
    QObject* table = m_page ? m_page->property("table").value<QObject*>() : nullptr;
    return table ? qobject_cast<AlarmsMapGridSFModel*>(table->property("proxy").value<QObject*>()) : nullptr;
}

QQuickItem* tst_AlarmsMapRun::cell(int column) const
{
    for (QQuickItem* each : shownNamed(m_page, QStringLiteral("cell%1").arg(column))) {
        if (each->property("row").toInt() == 0)
            return each;
    }
    return nullptr;
}

void tst_AlarmsMapRun::initTestCase()
{
    QVERIFY(host());
    QVERIFY(mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    // The stored source of a fresh home, the demo project, loads first.
    QTRY_VERIFY_WITH_TIMEOUT(session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching(),
                             30000);
    // The program builds its own indicators.
    QVERIFY(E::EntityFactory::live().contains(QStringLiteral("IndicatorObject")));

    // The server hands out the project, reports the smoke alarm at once (held for the indicator
    // until it listens), waits for the acceptance and answers it as accepted by Carl.
    m_server = std::make_unique<BelvoTest::NavoStandIn>();
    m_server->addScript(
        QStringLiteral("expect %1 01000000\ndigest %2\n").arg(anySeq(1, 2), kPass)
        + QStringLiteral("send %1 00000000 44332211 %2\n").arg(hdr(2, 1), blob(projectArchive()))
        + QStringLiteral("send %1 %2\n").arg(hdr(300), blob(smokeState("Alarmed", kAlarmedAt)))
        + QStringLiteral("expect %1\nblob\n").arg(anySeq(300))
        + QStringLiteral("send %1 %2\ndrain")
              .arg(hdr(300), blob(smokeState("Accepted", kAcceptedAt, user("Carl Berg", 5)))));
    QVERIFY(m_server->listen());
    const QJsonObject source{{"type", "server"}, {"ip", "127.0.0.1"}, {"port", int(m_server->port())}, {"pass", kPass}};
    QCOMPARE(session()->restartInternal(source, false), 1);
    QTRY_VERIFY_WITH_TIMEOUT(session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching(),
                             30000);
    QCOMPARE(session()->getProjectId(), kProject);
    QVERIFY(session()->entities() && session()->entities()->alarmsMap());
    QCOMPARE(session()->entities()->alarmsMap()->rows().size(), 3);
}

// The smoke alarm is on the alarms page of the notification area: the device, its title, not
// yet accepted, in the alarm colour.
void tst_AlarmsMapRun::alarmReachesTheBar()
{
    QTRY_COMPARE_WITH_TIMEOUT(barRows().size(), 1, 10000);
    QCOMPARE(barMessages(), 1);
    QQuickItem* tab = item(QStringLiteral("tab1"));
    QVERIFY(tab);
    // The loading bar fades out after the load; until it has gone it takes the click.
    QTRY_VERIFY_WITH_TIMEOUT(!shownBar(), 10000);
    click(tab);
    QQuickItem* row = barRows().value(0);
    QTRY_VERIFY(BelvoShellTest::laidOut(row));
    QCOMPARE(text(BelvoShellTest::findItem(row, QStringLiteral("name"))), QStringLiteral("Boiler room"));
    QQuickItem* message = BelvoShellTest::findItem(row, QStringLiteral("message"));
    QCOMPARE(text(message), QStringLiteral("Smoke detector"));
    QCOMPARE(message->property("color").value<QColor>(), QColor("#FF564C"));
    QCOMPARE(text(BelvoShellTest::findItem(row, QStringLiteral("status"))), lang("acceptStatusNotAccepted"));
    QTest::qWait(300);
    save(mainWindow(), QStringLiteral("alarmsmaprun-bar"));
}

// The status bar's button opens the alarms map; of the three rows only the alarmed one passes
// the first filter, in the alarm's colours, with the server's alarm time and source.
void tst_AlarmsMapRun::pageShowsTheAlarm()
{
    click(item(QStringLiteral("alarmsMapButton")));
    QTRY_VERIFY(shownBar(QStringLiteral("alarmsMapTopBar")));
    m_page = shownBar(QStringLiteral("alarmsMapTopBar"));
    QVERIFY(proxy());
    QCOMPARE(proxy()->filterStatuses(), (QSet<qint32>{E::AlarmsMapStatus::Alarmed, E::AlarmsMapStatus::Accepted}));
    QTRY_COMPARE(proxy()->rowCount(), 1);
    QCOMPARE(proxy()->data(proxy()->index(0, 0), AlarmsMapGrid::UnitRole).toString(), QStringLiteral("Smoke detector"));

    QQuickItem* unit = nullptr;
    QTRY_VERIFY((unit = cell(3)) && BelvoShellTest::laidOut(unit));
    QQuickItem* unitText = BelvoShellTest::findItem(unit, QStringLiteral("cellText"));
    QCOMPARE(text(unitText), QStringLiteral("Smoke detector"));
    QCOMPARE(text(BelvoShellTest::findItem(cell(0), QStringLiteral("cellText"))), QStringLiteral("Lobby"));
    QCOMPARE(text(BelvoShellTest::findItem(cell(2), QStringLiteral("cellText"))), QStringLiteral("Boiler room"));
    QCOMPARE(text(BelvoShellTest::findItem(cell(5), QStringLiteral("cellText"))), shownTime(kAlarmAt));
    QCOMPARE(text(BelvoShellTest::findItem(cell(6), QStringLiteral("cellText"))), QStringLiteral("Ann Wolf"));
    QCOMPARE(text(BelvoShellTest::findItem(cell(7), QStringLiteral("cellText"))), lang("acceptStatusNotAccepted"));
    QCOMPARE(unit->property("color").value<QColor>(), QColor("#0DFF2A2A"));
    QCOMPARE(unitText->property("color").value<QColor>(), QColor("#FF8D8D"));

    // On screen: the cell's tint over what the table shows below its only row, and the text in
    // its colour.
    QTest::qWait(300);
    const QImage shot = mainWindow()->grabWindow();
    const QRectF area = BelvoShellTest::sceneRect(unit);
    const QPoint inCell(int(area.right()) - 3, int(area.center().y()));
    const QColor tint = shot.pixelColor(inCell);
    const QColor under = shot.pixelColor(inCell + QPoint(0, int(2 * area.height())));
    const QColor expected = BelvoShellTest::over(QColor("#0DFF2A2A"), under);
    QVERIFY2(BelvoShellTest::near(tint, expected, 3), qPrintable(BelvoShellTest::describe(tint, expected)));
    bool textShown = false;
    const QRect textArea = BelvoShellTest::sceneRect(unitText).toAlignedRect().intersected(shot.rect());
    for (int y = textArea.top(); y <= textArea.bottom() && !textShown; ++y) {
        for (int x = textArea.left(); x <= textArea.right() && !textShown; ++x)
            textShown = BelvoShellTest::near(shot.pixelColor(x, y), QColor("#FF8D8D"), 24);
    }
    QVERIFY(textShown);
    QVERIFY(BelvoTest::saveShot(shot, QCoreApplication::applicationDirPath() + QStringLiteral("/alarmsmaprun-page.png")));
}

// The row's accept button: the server receives the acceptance of the smoke alarm and answers
// with the accepted state and who accepted it. The bar's message goes; the row stays shown, now
// accepted, with the time and name the server gave.
void tst_AlarmsMapRun::acceptGoesToTheServer()
{
    QQuickItem* button = BelvoShellTest::findItem(cell(7), QStringLiteral("acceptButton"));
    QVERIFY(button && button->isVisible() && button->isEnabled());
    click(BelvoShellTest::findItem(button, QStringLiteral("acceptArea")));

    QTRY_COMPARE_WITH_TIMEOUT(itemPackets(m_server->received(0)).size(), 1, 10000);
    const QJsonArray items = itemPackets(m_server->received(0)).first().value("items").toArray();
    QCOMPARE(items.size(), 1);
    const QJsonObject sent = items.first().toObject();
    QCOMPARE(sent.value("action").toString(), QStringLiteral("set"));
    const QJsonObject address = sent.value("address").toObject();
    QCOMPARE(address.value("id").toInt(), kSmokeDevice);
    QCOMPARE(address.value("class").toInt(), int(R::ClassId::Indicator_Alarms));
    QCOMPARE(address.value("tag").toString(), QStringLiteral("Smoke"));
    // The hardware path: the indicator hangs under no provider.
    QCOMPARE(address.value("path"), QJsonValue(QJsonArray()));
    QCOMPARE(sent.value("data").toObject().value("value").toString(), QStringLiteral("Accept"));

    QTRY_COMPARE_WITH_TIMEOUT(barMessages(), 0, 10000);
    QTRY_COMPARE(barRows().size(), 0);
    QTRY_COMPARE(proxy()->data(proxy()->index(0, 0), AlarmsMapGrid::StatusRole).toInt(),
                 int(E::AlarmsMapStatus::Accepted));
    QCOMPARE(proxy()->rowCount(), 1);
    QCOMPARE(proxy()->data(proxy()->index(0, 0), AlarmsMapGrid::AcceptTimestampRole).toDateTime(), kAcceptedAt);
    QTRY_COMPARE(text(BelvoShellTest::findItem(cell(7), QStringLiteral("cellText"))), lang("acceptStatusAccepted"));
    QCOMPARE(text(BelvoShellTest::findItem(cell(8), QStringLiteral("cellText"))), shownTime(kAcceptedAt));
    QCOMPARE(text(BelvoShellTest::findItem(cell(9), QStringLiteral("cellText"))), QStringLiteral("Carl Berg"));
    QCOMPARE(text(BelvoShellTest::findItem(cell(6), QStringLiteral("cellText"))), QStringLiteral("Ann Wolf"));
    QVERIFY(!BelvoShellTest::findItem(cell(7), QStringLiteral("acceptButton"))->isVisible());
    QCOMPARE(cell(3)->property("color").value<QColor>(), QColor("#14FF8446"));
    QTest::qWait(300);
    save(mainWindow(), QStringLiteral("alarmsmaprun-accepted"));
}

// Another project ends the server's session; the script ran to its end.
void tst_AlarmsMapRun::cleanupTestCase()
{
    if (!m_server)
        return;
    QCOMPARE(session()->restartInternal(kDemo, false), 1);
    QVERIFY2(m_server->waitFinished(1), qPrintable(m_server->failures().join('\n')));
    QCOMPARE(m_server->failures(), QStringList());
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = [] {
        QSettings s(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Logging/IgnoreLoggable"), true);
        s.setValue(QStringLiteral("ShowIntro"), false);
        s.setValue(QStringLiteral("DadodAnimated"), false);
    };
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_AlarmsMapRun>(); }, setup);
}

#include "tst_alarmsmaprun.moc"
