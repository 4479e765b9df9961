// The climate devices on a real session to a byte-scripted application server: their commands
// as the server reads them, and the server's states as the devices show them, legacy variables
// and items, with the bytes written out by hand, so that a layout number wrong on both the live
// and the demo side still fails here.
#include "ClimateFixture.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/channels/IStoredChannelPropInc.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/live/ClimateObject.h"
#include "entities/climate/live/ThermoregulatorObject.h"
#include "sync/session/LNavoPacketType.h"
#include "sync/session/LNavoSession.h"
#include "sync/session/ProjectType.h"

#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QDataStream>
#include <QHostAddress>
#include <QJsonDocument>

using namespace Vesk::Orvel;
using namespace BelvoTest::NavoScript;
namespace E = Vesk::Orvel::Logic::Entities;
using Synchronizer::LNavoPacketType;

namespace {

// A command: the channel written and what is written to it.
using Command = QPair<QString, QVariant>;
// What a device shows once the server's states arrived: the channel and its value.
using Shown = QVector<QPair<QString, QVariant>>;

constexpr int kThermostat = 21;

void startSession(Synchronizer::LNavoSession& session, quint16 port)
{
    QByteArray params;
    {
        QDataStream out(&params, QIODevice::WriteOnly);
        out << QHostAddress(QHostAddress::LocalHost) << port << false;
    }
    session.startCvpSession(Synchronizer::ProjectType::server, params, QString());
}

// The wall thermostat of the demo office, with the editor right.
struct Thermostat
{
    std::unique_ptr<LightTest::Record> rec;
    std::unique_ptr<E::EngineryObject> object;
};

Thermostat makeThermostat(Synchronizer::INavoManager* manager)
{
    Thermostat t;
    t.rec = LightTest::record("Thermoregulator", kThermostat,
                              ClimateTest::thermoDesc(278.15, 308.15, 0.5, {"Manual", "Auto", "Comfort"},
                                                      {"Auto", "Heating"}, {"Auto", "Low"}, {"Auto", "Vertical"}));
    t.object = ClimateTest::build(*t.rec, manager);
    t.object->invalidateAccessRights(false);
    return t;
}

IStoredChannelProp* unit(QObject* device, const QString& name)
{
    return qobject_cast<IStoredChannelProp*>(device->property(name.toLatin1().constData()).value<QObject*>());
}

// Empty when every channel shows what the row says, else the first that does not.
QString shownFault(QObject* device, const Shown& shown)
{
    for (const auto& [name, expected] : shown) {
        IStoredChannelProp* channel = unit(device, name);
        if (!channel)
            return QStringLiteral("no channel %1").arg(name);
        if (!channel->storedValue()->isValid())
            return QStringLiteral("%1 is not valid").arg(name);
        if (channel->value().toLongLong() != expected.toLongLong())
            return QStringLiteral("%1 shows %2, not %3").arg(name, channel->value().toString(), expected.toString());
    }
    return QString();
}

QString commandFault(QObject* device, const QVector<Command>& commands)
{
    for (const auto& [name, input] : commands) {
        IStoredChannelProp* channel = unit(device, name);
        if (!channel)
            return QStringLiteral("no channel %1").arg(name);
        channel->setValue(input);
    }
    return QString();
}

// A command item as the session writes it, without its key and time, which no script knows.
QString commandText(Rozodu::SynItem* item)
{
    QJsonObject object = item->save();
    object.remove(QStringLiteral("key"));
    object.remove(QStringLiteral("timestamp"));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

Q_DECLARE_METATYPE(Command)
// Shown is the same list type.
Q_DECLARE_METATYPE(QVector<Command>)

class TestClimateWire : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The thermostat's commands and the variables the server reads for them (after the count
    // of one: the variable id 21 * 256 + index, valid, the type and the value), then the
    // server's state indication and what the device shows of it.
    void thermostatLegacy_data()
    {
        QTest::addColumn<QVector<Command>>("commands");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QString>("states");
        QTest::addColumn<Shown>("shown");

        const QString on = QStringLiteral("02 01");
        const auto num = [](const char* le32) { return QStringLiteral("01 ") + QLatin1String(le32); };
        const auto var = [](const char* id, const QString& value) { return QStringLiteral("%1 01 %2").arg(id, value); };

        // Comfort (64) leaves as its bit index 6 on 5381 and comes back as 6 on 5382.
        QTest::newRow("preset Comfort") << QVector<Command>{{"preset", 64}}
                                        << QStringList{var("05150000", num("06000000"))}
                                        << "01000000 06150000 01 01 06000000" << Shown{{"preset", 64}};
        // Every function: on, off, 21.5 °C, Heating (3), Low (2), Vertical (6); 25.00 °C shown.
        QTest::newRow("every function")
            << QVector<Command>{{"on", true},   {"on", false},        {"targetTemp", 29465},
                                {"mode", 8},    {"fsMode", 4},        {"lvMode", 64}}
            << QStringList{var("00150000", on),          var("01150000", on),          var("03150000", num("19730000")),
                           var("07150000", num("03000000")), var("09150000", num("02000000")),
                           var("0B150000", num("06000000"))}
            << "06000000 02150000 01 02 01 04150000 01 01 77740000 06150000 01 01 00000000"
               " 08150000 01 01 03000000 0A150000 01 01 02000000 0C150000 01 01 06000000"
            << Shown{{"on", true}, {"targetTemp", 29815}, {"preset", 1}, {"mode", 8}, {"fsMode", 4}, {"lvMode", 64}};
    }

    void thermostatLegacy()
    {
        QFETCH(QVector<Command>, commands);
        QFETCH(QStringList, read);
        QFETCH(QString, states);
        QFETCH(Shown, shown);
        QCOMPARE(read.size(), commands.size());

        System::CoreOptions options;
        LightTest::useMode(options, LightTest::Mode::Server);
        QString script = QStringLiteral("expect %1 01000000\nsend %2 00000000\n")
                             .arg(anySeq(LNavoPacketType::INIT_REQ), hdr(LNavoPacketType::INIT_RSP));
        for (const QString& variable : read)
            script += QStringLiteral("expect %1 01000000 %2\n").arg(anySeq(LNavoPacketType::COMMAND_REQ), variable);
        script += QStringLiteral("send %1 %2\nexpect-close").arg(hdr(LNavoPacketType::STATE_IND), states);
        BelvoTest::NavoStandIn server;
        server.addScript(script);
        QVERIFY(server.listen());

        Synchronizer::LNavoSession session;
        startSession(session, server.port());
        QTRY_COMPARE(session.state(), Synchronizer::PendingSession::Ready);
        Thermostat t = makeThermostat(&session);
        QCOMPARE(commandFault(t.object.get(), commands), QString());
        // A variable the server did not expect stops its script before the states.
        QTRY_VERIFY2(shownFault(t.object.get(), shown).isEmpty(),
                     qPrintable(shownFault(t.object.get(), shown) + '\n' + server.failures().join('\n')));
        if (shown.size() == 6)
            QVERIFY(t.object->valid());
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
    }

    // The thermostat's commands as the items they send (without key and time), then the
    // server's state items and what the device shows of them.
    void thermostatItems()
    {
        System::CoreOptions options;
        LightTest::useMode(options, LightTest::Mode::DemoItems);
        const QVector<Command> commands{{"on", true}, {"targetTemp", 29465}, {"preset", 64},
                                        {"mode", 8},  {"fsMode", 4},         {"lvMode", 64}};
        const auto set = [](int cls, const char* value) {
            return QStringLiteral("{\"action\":\"set\",\"address\":{\"class\":%1,\"id\":21,\"path\":[]},"
                                  "\"data\":{\"value\":%2}}")
                .arg(cls)
                .arg(QLatin1String(value));
        };
        const QStringList expected{set(1050201, "true"),        set(1050202, "29465"),    set(1050203, "\"Comfort\""),
                                   set(1050204, "\"Heating\""), set(1050205, "\"Low\""), set(1050206, "\"Vertical\"")};
        {
            BelvoTest::RecordingNavoManager manager;
            Thermostat t = makeThermostat(&manager);
            QCOMPARE(commandFault(t.object.get(), commands), QString());
            QStringList written;
            for (Rozodu::SynItem* item : manager.synItems())
                written << commandText(item);
            QCOMPARE(written, expected);
            QVERIFY(manager.variableSends.isEmpty());
        }

        const auto state = [](int cls, const char* value, int n) {
            return QStringLiteral("{\"address\":{\"id\":21,\"class\":%1,\"tag\":\"t\"},"
                                  "\"key\":\"{%2-0000-0000-0000-000000000000}\",\"action\":\"state\","
                                  "\"data\":{\"value\":%3}}")
                .arg(cls)
                .arg(n, 8, 10, QLatin1Char('0'))
                .arg(QLatin1String(value));
        };
        const QStringList states{state(1050201, "true", 1),        state(1050202, "29815", 2),
                                 state(1050203, "\"Comfort\"", 3), state(1050204, "\"Heating\"", 4),
                                 state(1050205, "\"Low\"", 5),     state(1050206, "\"Vertical\"", 6)};
        const QString packet = QStringLiteral("{\"items\":[%1]}").arg(states.join(QLatin1Char(',')));
        BelvoTest::NavoStandIn server;
        server.addScript(QStringLiteral("expect %1 01000000\nsend %2 00000000\nsend %3 %4\nexpect-close")
                             .arg(anySeq(LNavoPacketType::INIT_REQ), hdr(LNavoPacketType::INIT_RSP),
                                  hdr(LNavoPacketType::ROZODU_SYN), blob(packet.toUtf8())));
        QVERIFY(server.listen());
        Synchronizer::LNavoSession session;
        Thermostat t = makeThermostat(&session);
        startSession(session, server.port());
        const Shown shown{{"on", true}, {"targetTemp", 29815}, {"preset", 64},
                          {"mode", 8},  {"fsMode", 4},         {"lvMode", 64}};
        QTRY_COMPARE(shownFault(t.object.get(), shown), QString());
        QVERIFY(t.object->valid());
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
    }

    // The climate subsystem of the demo office, attached: its fans' group switch goes out on
    // 26387 (103 * 256 + 19); the pair all-on 26389 / all-off 26390 shows the group's state and
    // whether the members agree. The room sensor's 6400 (25 * 256) shows 25.00 °C.
    void subsystemAndSensorLegacy()
    {
        System::CoreOptions options;
        LightTest::useMode(options, LightTest::Mode::Server);
        BelvoTest::NavoStandIn server;
        server.addScript(QStringLiteral("expect %1 01000000\n"
                                        "send %2 00000000\n"
                                        "expect %3 01000000 13670000 01 02 01\n"
                                        "send %4 03000000 15670000 01 02 01 16670000 01 02 00 00190000 01 01 77740000\n"
                                        "expect %3 01000000 14670000 01 02 01\n"
                                        "send %4 01000000 15670000 01 02 00\n"
                                        "expect-close")
                             .arg(anySeq(LNavoPacketType::INIT_REQ), hdr(LNavoPacketType::INIT_RSP),
                                  anySeq(LNavoPacketType::COMMAND_REQ), hdr(LNavoPacketType::STATE_IND)));
        QVERIFY(server.listen());

        Synchronizer::LNavoSession session;
        startSession(session, server.port());
        QTRY_COMPARE(session.state(), Synchronizer::PendingSession::Ready);
        auto climate = ClimateTest::subsystem(103, ClimateTest::climateAttributes(), {{"Fan", 23}, {"TemperatureSensor", 25}},
                                              &session);
        climate->object->attach();
        auto* fans = qobject_cast<IStoredChannelPropInc*>(unit(climate->object.get(), "fansOn"));
        QVERIFY(fans);
        fans->setValue(true);
        QTRY_VERIFY2(fans->storedValue()->isValid() && fans->value().toBool(), qPrintable(server.failures().join('\n')));
        QVERIFY(!fans->isInconsistent());

        QObject* sensor = climate->members.at(1).data();
        IStoredChannelProp* temperature = unit(sensor, "temperature");
        QVERIFY(temperature);
        QTRY_COMPARE(temperature->value().toInt(), 29815);
        QCOMPARE(QString::number(temperature->value().toInt() / 100.0 - 273.15, 'f', 2), QStringLiteral("25.00"));

        // Only all-on turns false: neither holds, the members disagree.
        fans->setValue(false);
        QTRY_VERIFY2(fans->isInconsistent(), qPrintable(server.failures().join('\n')));
        QCOMPARE(fans->value().toBool(), false);
        climate->object->detach();
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
    }
};

BELVO_TEST_MAIN(TestClimateWire)
#include "tst_climatewire.moc"
