// The discovery finder against UDP stand-in servers on 127.0.0.1. Every finder is made after its
// test pointed both discovery keys at loopback: a stand-in's port and a free port of its own.
#include "app/QmlTypes.h"
#include "app/settings/CoreOptions.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/sources/ServerFinder.h"

#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "support/UdpStandIn.h"

#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

using Vesk::Orvel::Engine::ServerFinder;
using BelvoTest::SopraEndpoint;
using BelvoTest::UdpStandIn;
using namespace std::chrono_literals;

namespace {

// Writes both discovery keys and returns the port the next finder binds.
quint16 useDiscovery(const QStringList& targets)
{
    // Both values go to the one settings file the application options use, so a second call
    // replaces the first. A test that builds finders for different targets must call this before
    // each of them.
    const quint16 port = BelvoTest::freeLoopbackUdpPort();
    QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Discovery/Targets"), targets);
    settings.setValue(QStringLiteral("Discovery/Port"), port);
    // sync() writes the values out at once, so they are in the file before the caller goes on to
    // build its finder.
    settings.sync();
    return port;
}

// A machine with one address, listening for sessions on it.
QJsonObject machine(const QString& ip, int port = 4000, const QString& title = QStringLiteral("Demo office"))
{
    // The only address is also the listening address, which makes the resulting entry a fine one.
    // In these tests the ip alone tells machines apart: the same ip with another port or title
    // counts as the same machine.
    return BelvoTest::sopraAnswer({ip}, {SopraEndpoint{ip, port}}, title);
}

QByteArray datagram(const QJsonObject& answer)
{
    return BelvoTest::sopraDatagram(answer);
}

// Returns a copy with the key at a slash-separated path removed; the caller's object is untouched
// because it is passed by value. For "server/listen" the call recurses into "server" with the path
// "listen" and puts the reduced object back. The parent keys must exist: a missing one would be
// added as an empty object.
QJsonObject without(QJsonObject object, const QString& path)
{
    const QStringList keys = path.split(QLatin1Char('/'));
    if (keys.size() == 1) {
        object.remove(keys.first());
        return object;
    }
    object.insert(keys.first(), without(object.value(keys.first()).toObject(), keys.mid(1).join(QLatin1Char('/'))));
    return object;
}

// "ip:port" of each listed entry, in list order.
QStringList listed(const ServerFinder& finder)
{
    QStringList out;
    const QJsonArray servers = finder.servers();
    for (const QJsonValue& v : servers) {
        const QJsonObject e = v.toObject();
        out << QStringLiteral("%1:%2").arg(e.value(QLatin1String("address")).toString()).arg(e.value(QLatin1String("port")).toInt());
    }
    return out;
}

// The milliseconds matter, as answers() and expiry() compare times that lie close together. Text
// without a zone suffix is read as local time, and text that cannot be parsed gives an invalid
// QDateTime.
QDateTime entryTime(const QJsonValue& entry)
{
    return QDateTime::fromString(entry.toObject().value(QLatin1String("dt")).toString(), Qt::ISODateWithMs);
}

// A finder on one listening stand-in, with the stand-in's first probe in.
struct OneTarget
{
    // Declared before the finder so that it is destroyed after it: the finder never outlives the
    // server it probes.
    UdpStandIn server;
    quint16 finderPort = 0;
    // Held by pointer because the finder can only be built once the settings name the server's
    // port, and so that a test can destroy it early.
    std::unique_ptr<ServerFinder> finder;

    explicit OneTarget(std::chrono::milliseconds interval = ServerFinder::kProbeInterval,
                       std::chrono::milliseconds age = ServerFinder::kAgeLimit)
    {
        // Setup failures abort through qFatal. QVERIFY would only return from the constructor, and
        // the test would run on with a half-built fixture.
        if (!server.listen())
            qFatal("the stand-in cannot listen");
        finderPort = useDiscovery({server.target()});
        finder = std::make_unique<ServerFinder>(interval, age);
        if (!server.waitReceived(1))
            qFatal("no first probe");
    }
};

} // namespace

// Qt Test runs the private slots in the order declared and takes the rows for a test from the slot
// with the same name plus _data. The class holds no members, so what one test could leave to the
// next is the settings file, and each test that builds a finder rewrites that first.
class tst_ServerFinder : public QObject
{
    Q_OBJECT

private slots:
    void defaultTargets_data();
    void defaultTargets();
    void probes();
    void answerEntry();
    void answers_data();
    void answers();
    void expiry();
    void switchTarget();
    void switchOutOfRange_data();
    void switchOutOfRange();
    void destructionEndsProbes();
    void sharedPort();
    void bindFailure();
    void machineCap();
    void badTargets_data();
    void badTargets();
    void qmlCreation();
};

void tst_ServerFinder::defaultTargets_data()
{
    // Each entry "ip broadcast" or "ip" alone, in interface order.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("two interfaces in order")
        << QStringList{"192.168.1.10 192.168.1.255", "10.1.2.3 10.1.255.255"}
        << QStringList{"192.168.1.255", "10.1.255.255"};
    // The loopback entry is skipped even when it carries a broadcast address, and the IPv6 entries
    // have none, so only the last of the five yields a target.
    QTest::newRow("loopback and IPv6 skipped")
        << QStringList{"127.0.0.1", "127.0.0.1 127.255.255.255", "fe80::1", "2001:db8::5", "172.16.4.9 172.16.7.255"}
        << QStringList{"172.16.7.255"};
    QTest::newRow("none usable") << QStringList{"127.0.0.1", "::1", "fe80::1"} << QStringList{};
    QTest::newRow("no entries") << QStringList{} << QStringList{};
}

void tst_ServerFinder::defaultTargets()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expected);
    QList<QNetworkAddressEntry> built;
    for (const QString& text : entries) {
        const QStringList parts = text.split(QLatin1Char(' '));
        QNetworkAddressEntry entry;
        entry.setIp(QHostAddress(parts.at(0)));
        // An entry given as "ip" alone keeps a null broadcast address, as an interface without
        // broadcast would report.
        if (parts.size() > 1)
            entry.setBroadcast(QHostAddress(parts.at(1)));
        built << entry;
    }
    // The entries are passed in, so the result does not depend on the network interfaces of the
    // machine running the test.
    QCOMPARE(ServerFinder::broadcastTargets(built), expected);
}

void tst_ServerFinder::probes()
{
    UdpStandIn server;
    QVERIFY(server.listen());
    const quint16 finderPort = useDiscovery({server.target()});
    ServerFinder finder(300ms, ServerFinder::kAgeLimit);
    // The configured targets appear unchanged as the selectable interfaces, before any event loop
    // has run.
    QCOMPARE(finder.interfaces(), QStringList{server.target()});
    QVERIFY(server.waitReceived(3, 5000));

    QCOMPARE(server.received(), (QList<QByteArray>{"VDP1", "VDP1", "VDP1"}));
    // Probes leave from the configured discovery port itself, so an answer sent back to the sender
    // arrives where the finder listens.
    QCOMPARE(server.senderPorts(), (QVector<quint16>{finderPort, finderPort, finderPort}));
    const QVector<qint64> times = server.receivedTimes();
    // The times are taken where the probes arrive, so one probe read late on a loaded machine
    // shortens the next gap: the bounds only tell an interval from a burst or a stall.
    for (int i = 1; i < 3; ++i) {
        // Half the interval is the lower bound and the interval plus 700 ms the upper one, so gaps
        // from 150 to 1000 ms pass.
        const qint64 gap = times.at(i) - times.at(i - 1);
        QVERIFY2(gap >= 150 && gap <= 300 + 700, qPrintable(QString::number(gap)));
    }

    // The first probe leaves with the finder, before any interval has passed: with an interval
    // far longer than the wait, a probe can only have come from the start, however late a loaded
    // machine reads it.
    UdpStandIn patient;
    QVERIFY(patient.listen());
    // The first finder is still alive and bound to its port, so this one gets a new port along
    // with the new target.
    useDiscovery({patient.target()});
    ServerFinder slow(10min, ServerFinder::kAgeLimit);
    QVERIFY(patient.waitReceived(1, 30000));
    QCOMPARE(patient.received(), QList<QByteArray>{"VDP1"});
}

void tst_ServerFinder::answerEntry()
{
    UdpStandIn server;
    QVERIFY(server.listen());
    const QJsonObject answer = BelvoTest::sopraAnswer(
        {"10.0.0.5", "10.0.0.6"}, {SopraEndpoint{"10.0.0.6", 4004}, SopraEndpoint{"10.0.0.6", 5000, "vdp1", "udp"}});
    // The answer must be in place before the finder exists, or the first probe would go unanswered
    // and the test would wait for the next interval.
    server.setAnswers({datagram(answer)});
    useDiscovery({server.target()});
    // One millisecond of slack, because the entry's time has passed through text that holds whole
    // milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    ServerFinder finder;
    QVERIFY(QTest::qWaitFor([&] { return finder.servers().size() == 1; }));
    const QDateTime after = QDateTime::currentDateTime();

    const QJsonObject entry = finder.servers().first().toObject();
    QStringList keys = entry.keys();
    keys.sort();
    // The whole key set is compared, so a key added to the entries or dropped from them fails
    // here.
    QCOMPARE(keys, (QStringList{"address", "dt", "hi", "info", "isFine", "port", "protocol", "service"}));
    QCOMPARE(entry.value("address").toString(), QStringLiteral("10.0.0.6"));
    QCOMPARE(entry.value("port").toInt(), 4004);
    QCOMPARE(entry.value("service").toString(), QStringLiteral("navo3"));
    QCOMPARE(entry.value("protocol").toString(), QStringLiteral("tcp"));
    QCOMPARE(entry.value("info").toObject(), answer);
    QCOMPARE(entry.value("isFine"), QJsonValue(true));
    // For a fine entry the key is present and holds an empty string; a missing key or a null would
    // not compare equal.
    QCOMPARE(entry.value("hi"), QJsonValue(QString()));
    const QDateTime dt = entryTime(entry);
    QCOMPARE(dt.timeSpec(), Qt::LocalTime);
    QVERIFY2(dt >= before && dt <= after, qPrintable(entry.value("dt").toString()));
}

void tst_ServerFinder::answers_data()
{
    QTest::addColumn<QList<QByteArray>>("datagrams");
    QTest::addColumn<QStringList>("expected");   // "address:port" of the entries, list order
    // A batch signals serversChanged once even if nothing in it was usable, and once more for a
    // change to the list. One accepted datagram therefore gives two signals, a rejected one gives
    // one.
    QTest::addColumn<int>("changes");            // serversChanged beyond one per datagram
    QTest::addColumn<QString>("hi");             // of the first entry; "fine" when isFine

    const QJsonObject a = machine("10.0.0.5");
    QJsonObject v11 = a;
    v11.insert("vdp", "1.1");
    QJsonObject noListen = a;
    // QJsonObject hands out nested objects as copies, so "server" has to be taken out, changed and
    // inserted again.
    QJsonObject server = a.value("server").toObject();
    server.insert("listen", QJsonArray());
    noListen.insert("server", server);
    const QJsonObject discoveryOnly =
        BelvoTest::sopraAnswer({"10.0.0.5"}, {SopraEndpoint{"10.0.0.5", 5000, "vdp1", "udp"}});
    // The right service over the wrong protocol: together with the discovery-only answer above it
    // shows that an endpoint must match on both before it counts as a session.
    const QJsonObject sessionOverUdp =
        BelvoTest::sopraAnswer({"10.0.0.5"}, {SopraEndpoint{"10.0.0.5", 4000, "navo3", "udp"}});
    // The listening address is not among the machine's own. Such an entry is listed but not fine,
    // and its hi names the machine's own addresses.
    const QJsonObject elsewhere =
        BelvoTest::sopraAnswer({"10.0.0.5", "10.0.0.6"}, {SopraEndpoint{"192.168.9.9", 4000}});

    QTest::newRow("a probe text") << QList<QByteArray>{"VDP1"} << QStringList{} << 0 << QString();
    // The length of 7 is given because the text holds a zero byte, where the length of a plain
    // literal would end: four characters, the zero and two braces.
    QTest::newRow("a probe before a zero byte") << QList<QByteArray>{QByteArray("VDP1\0{}", 7)} << QStringList{} << 0
                                                << QString();
    QTest::newRow("no JSON") << QList<QByteArray>{"hello"} << QStringList{} << 0 << QString();
    QTest::newRow("a JSON array") << QList<QByteArray>{"[1,2]"} << QStringList{} << 0 << QString();
    QTest::newRow("vdp 1.1") << QList<QByteArray>{datagram(v11)} << QStringList{} << 0 << QString();
    QTest::newRow("no vdp") << QList<QByteArray>{datagram(without(a, "vdp"))} << QStringList{} << 0 << QString();
    QTest::newRow("no server") << QList<QByteArray>{datagram(without(a, "server"))} << QStringList{} << 0
                               << QString();
    QTest::newRow("server without listen") << QList<QByteArray>{datagram(without(a, "server/listen"))}
                                           << QStringList{} << 0 << QString();
    QTest::newRow("empty listen") << QList<QByteArray>{datagram(noListen)} << QStringList{} << 0 << QString();
    QTest::newRow("vdp1 over udp only") << QList<QByteArray>{datagram(discoveryOnly)} << QStringList{} << 0
                                        << QString();
    QTest::newRow("navo3 over udp") << QList<QByteArray>{datagram(sessionOverUdp)} << QStringList{} << 0
                                    << QString();
    QTest::newRow("one machine") << QList<QByteArray>{datagram(a)} << QStringList{"10.0.0.5:4000"} << 1
                                 << QString("fine");
    // Reading stops at the first zero byte, so the answer before it counts and the nine bytes
    // added here are ignored.
    QTest::newRow("bytes after a zero byte") << QList<QByteArray>{datagram(a) + QByteArray("\0{garbage", 9)}
                                             << QStringList{"10.0.0.5:4000"} << 1 << QString("fine");
    // Without hardware the machine is still listed, but it is not fine, and hi is empty as there
    // is nothing to show in it.
    QTest::newRow("no hardware") << QList<QByteArray>{datagram(without(a, "hardware"))}
                                 << QStringList{"10.0.0.5:4000"} << 1 << QString("");
    QTest::newRow("equal hardware, one entry")
        << QList<QByteArray>{datagram(a), datagram(machine("10.0.0.5", 4100, "Tower B"))}
        << QStringList{"10.0.0.5:4100"} << 2 << QString("fine");
    QTest::newRow("two machines, newest first")
        << QList<QByteArray>{datagram(a), datagram(machine("10.0.0.7"))}
        << QStringList{"10.0.0.7:4000", "10.0.0.5:4000"} << 2 << QString("fine");
    QTest::newRow("a known machine keeps its place")
        << QList<QByteArray>{datagram(a), datagram(machine("10.0.0.7")), datagram(machine("10.0.0.5", 4100))}
        << QStringList{"10.0.0.7:4000", "10.0.0.5:4100"} << 3 << QString("fine");
    QTest::newRow("listening off its own addresses") << QList<QByteArray>{datagram(elsewhere)}
                                                     << QStringList{"192.168.9.9:4000"} << 1
                                                     << QString("10.0.0.5, 10.0.0.6");
}

// Each datagram goes on its own, after the previous one was read, so each is a batch of one.
void tst_ServerFinder::answers()
{
    QFETCH(QList<QByteArray>, datagrams);
    QFETCH(QStringList, expected);
    QFETCH(int, changes);
    QFETCH(QString, hi);

    OneTarget run;
    // The spy is attached before the first datagram is sent, so the exact count at the end covers
    // all of them.
    QSignalSpy spy(run.finder.get(), &ServerFinder::serversChanged);
    QDateTime firstAnswer;
    for (int i = 0; i < datagrams.size(); ++i) {
        const int seen = spy.count();
        QVERIFY(run.server.sendTo(run.finderPort, datagrams.at(i)));
        // Waiting for the signal works for rejected datagrams too, since each batch signals
        // whether or not the list changed. A wait on the list itself would time out for those
        // rows.
        QVERIFY(QTest::qWaitFor([&] { return spy.count() > seen; }));
        if (i == 0 && !run.finder->servers().isEmpty())
            firstAnswer = entryTime(run.finder->servers().first());
        QTest::qWait(2);   // the next answer gets a later time stamp
    }
    QCOMPARE(listed(*run.finder), expected);
    // Worked through for "a known machine keeps its place": three datagrams give three batch
    // signals and three changes, six in all. For "no JSON" it is one and zero.
    QCOMPARE(spy.count(), int(datagrams.size()) + changes);
    if (!expected.isEmpty()) {
        const QJsonObject first = run.finder->servers().first().toObject();
        QCOMPARE(first.value("isFine").toBool(), hi == QLatin1String("fine"));
        if (hi != QLatin1String("fine"))
            QCOMPARE(first.value("hi").toString(), hi);
    }
    // The row's port already shows that the entry was replaced; these checks add that the full
    // answer and the time stamp were renewed with it.
    if (QByteArray(QTest::currentDataTag()) == "equal hardware, one entry") {
        const QJsonObject entry = run.finder->servers().first().toObject();
        QCOMPARE(entry.value("info").toObject().value("project").toObject().value("title").toString(),
                 QStringLiteral("Tower B"));
        QVERIFY(entryTime(entry) > firstAnswer);
    }
}

void tst_ServerFinder::expiry()
{
    constexpr auto interval = 300ms;
    constexpr auto age = 600ms;
    OneTarget run(interval, age);
    // One machine keeps answering every probe; a second answers once, after it, so that it is
    // listed first and the entry that stays moves up when it goes.
    run.server.setAnswers({datagram(machine("10.0.0.8"))});
    // The second machine is sent only once this one is listed, which fixes their order.
    QVERIFY(QTest::qWaitFor([&] { return listed(*run.finder) == QStringList{"10.0.0.8:4000"}; }));
    QVERIFY(run.server.sendTo(run.finderPort, datagram(machine("10.0.0.5"))));
    QVERIFY(QTest::qWaitFor([&] { return listed(*run.finder).contains("10.0.0.5:4000"); }));
    QCOMPARE(listed(*run.finder).first(), QStringLiteral("10.0.0.5:4000"));
    const QJsonArray servers = run.finder->servers();
    QDateTime answered;
    for (const QJsonValue& v : servers) {
        if (v.toObject().value("address").toString() == QLatin1String("10.0.0.5"))
            answered = entryTime(v);
    }

    QVERIFY(QTest::qWaitFor([&] { return !listed(*run.finder).contains("10.0.0.5:4000"); }, 5000));
    // Measured from the entry's own time stamp. Entries may outlast the age limit by up to one
    // probe interval, so with 600 and 300 ms the entry must go after more than 600 ms and by 900
    // ms, plus 700 ms of tolerance.
    const qint64 gone = answered.msecsTo(QDateTime::currentDateTime());
    QVERIFY2(gone > age.count(), qPrintable(QString::number(gone)));
    // Timer lateness on a loaded machine is allowed for on top of the one interval.
    QVERIFY2(gone <= (age + interval).count() + 700, qPrintable(QString::number(gone)));

    // Three age limits, 1800 ms, pass here. The remaining entry survives only because each new
    // answer renews its time.
    QTest::qWait(int(3 * age.count()));
    QCOMPARE(listed(*run.finder), QStringList{"10.0.0.8:4000"});
}

void tst_ServerFinder::switchTarget()
{
    UdpStandIn first;
    UdpStandIn second;
    QVERIFY(first.listen());
    QVERIFY(second.listen());
    first.setAnswers({datagram(machine("10.0.0.5"))});
    second.setAnswers({datagram(machine("10.0.0.9"))});
    useDiscovery({first.target(), second.target()});
    ServerFinder finder(200ms, ServerFinder::kAgeLimit);
    QCOMPARE(finder.interfaces(), (QStringList{first.target(), second.target()}));
    QVERIFY(QTest::qWaitFor([&] { return listed(finder) == QStringList{"10.0.0.5:4000"}; }));
    // One target is probed at a time, starting with the first in the list, so the second has heard
    // nothing yet.
    QCOMPARE(second.received().size(), 0);

    QSignalSpy spy(&finder, &ServerFinder::serversChanged);
    // The index refers to the list interfaces() returns. The signal and the emptied list are
    // checked straight after the call, with no event loop in between, so both must happen inside
    // it.
    finder.startSearch(1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(finder.servers(), QJsonArray());
    QVERIFY(second.waitReceived(1));
    QCOMPARE(second.received().first(), QByteArray("VDP1"));
    QVERIFY(QTest::qWaitFor([&] { return listed(finder) == QStringList{"10.0.0.9:4000"}; }));
    // Counted only after the second target's answer is listed, which gives a probe sent to the
    // first just before the switch time to be read.
    const int firstProbes = first.received().size();
    QVERIFY(second.waitReceived(3, 5000));
    QCOMPARE(first.received().size(), firstProbes);
    QCOMPARE(listed(finder), QStringList{"10.0.0.9:4000"});
}

void tst_ServerFinder::switchOutOfRange_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    // With a single target only index 0 is valid, so 1 is the nearest index past the end.
    QTest::newRow("past the end") << 1;
}

void tst_ServerFinder::switchOutOfRange()
{
    QFETCH(int, index);
    OneTarget run(200ms);
    QVERIFY(run.server.sendTo(run.finderPort, datagram(machine("10.0.0.5"))));
    QVERIFY(QTest::qWaitFor([&] { return run.finder->servers().size() == 1; }));
    // Capturing starts after the finder is set up, so the one warning expected below belongs to
    // startSearch().
    BelvoTest::MessageCapture log;
    QSignalSpy spy(run.finder.get(), &ServerFinder::serversChanged);
    run.finder->startSearch(index);
    QCOMPARE(log.texts(QtWarningMsg).size(), 1);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(run.finder->servers().size(), 1);
    // A refused index must not stop the running search: the old target has to receive at least one
    // more probe than it has now.
    const int probes = run.server.received().size();
    QVERIFY(run.server.waitReceived(probes + 1));
}

void tst_ServerFinder::destructionEndsProbes()
{
    OneTarget run(100ms);
    // The second probe proves that the repeating timer is running before the finder is destroyed.
    QVERIFY(run.server.waitReceived(2));
    run.finder.reset();
    QTest::qWait(50);   // a probe sent just before is still read
    const int probes = run.server.received().size();
    // Five intervals of 100 ms, enough for a surviving timer to show itself.
    QTest::qWait(500);
    QCOMPARE(run.server.received().size(), probes);
    // The port is free again for a socket that shares nothing.
    QUdpSocket socket;
    QVERIFY(socket.bind(QHostAddress(QHostAddress::LocalHost), run.finderPort, QAbstractSocket::DontShareAddress));
}

void tst_ServerFinder::sharedPort()
{
    UdpStandIn server;
    QVERIFY(server.listen());
    const quint16 port = useDiscovery({server.target()});
    // Set up before the finders, so that a warning from either one binding the port would be
    // caught.
    BelvoTest::MessageCapture log;
    ServerFinder one;
    ServerFinder two;
    QVERIFY(server.waitReceived(2));
    // One first probe from each finder, both sent from the same port: the finders share it rather
    // than the second failing to bind.
    QCOMPARE(server.senderPorts(), (QVector<quint16>{port, port}));
    QVERIFY(log.texts(QtWarningMsg).isEmpty());
}

void tst_ServerFinder::bindFailure()
{
    UdpStandIn server;
    QVERIFY(server.listen());
    const quint16 port = useDiscovery({server.target()});
    QUdpSocket holder;
    // The port is taken without sharing before the finder is built, so its own bind has to fail.
    QVERIFY(holder.bind(QHostAddress(QHostAddress::LocalHost), port, QAbstractSocket::DontShareAddress));
    BelvoTest::MessageCapture log;
    ServerFinder finder(100ms, ServerFinder::kAgeLimit);
    // About four intervals pass, and still there may be only one warning and no probe: the failure
    // is reported once and not again on each tick.
    QTest::qWait(400);
    QCOMPARE(log.texts(QtWarningMsg).size(), 1);
    QVERIFY(log.contains(QStringLiteral("cannot listen on UDP port %1").arg(port)));
    QCOMPARE(server.received().size(), 0);
    QCOMPARE(finder.servers(), QJsonArray());
}

void tst_ServerFinder::machineCap()
{
    OneTarget run;
    BelvoTest::MessageCapture log;
    const int cap = ServerFinder::kMaxMachines;
    const auto ip = [](int i) { return QStringLiteral("10.1.%1.%2").arg(i / 200).arg(i % 200 + 1); };
    for (int i = 0; i < cap; ++i) {
        QVERIFY(run.server.sendTo(run.finderPort, datagram(machine(ip(i)))));
        // UDP drops datagrams when the receive buffer is full, so the finder gets to catch up
        // after every 16. The last wait falls on the final machine only if the cap is a multiple
        // of 16; the list has to be full before the spy below is attached.
        if (i % 16 == 15)
            QVERIFY(QTest::qWaitFor([&] { return run.finder->servers().size() == i + 1; }));
    }
    QVERIFY(log.texts(QtWarningMsg).isEmpty());
    QSignalSpy spy(run.finder.get(), &ServerFinder::serversChanged);
    // Two machines beyond the cap, sent one at a time, so that the single warning expected below
    // shows it is not repeated for the second.
    for (int i = cap; i < cap + 2; ++i) {
        const int seen = spy.count();
        QVERIFY(run.server.sendTo(run.finderPort, datagram(machine(ip(i)))));
        QVERIFY(QTest::qWaitFor([&] { return spy.count() > seen; }));
    }
    QCOMPARE(run.finder->servers().size(), cap);
    QCOMPARE(spy.count(), 2);   // the batch signals alone: nothing changed
    QCOMPARE(log.texts(QtWarningMsg).size(), 1);
    QVERIFY(!listed(*run.finder).contains(ip(cap) + ":4000"));
    // A listed machine still refreshes its entry.
    QVERIFY(run.server.sendTo(run.finderPort, datagram(machine(ip(0), 4100))));
    // The first machine changes its port from 4000 to 4100. The full list does not block this,
    // since no entry is added.
    QVERIFY(QTest::qWaitFor([&] { return listed(*run.finder).contains(ip(0) + ":4100"); }));
    QCOMPARE(run.finder->servers().size(), cap);
}

void tst_ServerFinder::badTargets_data()
{
    QTest::addColumn<QStringList>("targets");   // "@" stands for the stand-in's port
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("warnings");
    // Three entries are refused with a warning each: a host name in place of an address, a port
    // above 65535 and a port that is no number. The one good entry between them is still used.
    QTest::newRow("a name and a bad port left out")
        << QStringList{"server.local:55555", "127.0.0.1:99999", "127.0.0.1:@", "127.0.0.1:x"}
        << QStringList{"127.0.0.1:@"} << 3;
    // Blank entries are dropped without a warning, and spaces around a good one are trimmed.
    QTest::newRow("blank entries skipped") << QStringList{" ", "127.0.0.1:@ "} << QStringList{"127.0.0.1:@"} << 0;
    QTest::newRow("nothing usable: no probes") << QStringList{"nowhere", "[::1"} << QStringList{} << 2;
}

void tst_ServerFinder::badTargets()
{
    QFETCH(QStringList, targets);
    QFETCH(QStringList, expected);
    QFETCH(int, warnings);
    UdpStandIn server;
    QVERIFY(server.listen());
    const QString port = QString::number(server.port());
    // The port is known only once the server listens, so the rows carry a placeholder that is
    // filled in here for both lists.
    targets.replaceInStrings(QStringLiteral("@"), port);
    expected.replaceInStrings(QStringLiteral("@"), port);
    useDiscovery(targets);
    BelvoTest::MessageCapture log;
    ServerFinder finder(100ms, ServerFinder::kAgeLimit);
    QCOMPARE(finder.interfaces(), expected);
    // Checked before any event loop runs, so the targets must be parsed, and the warnings given,
    // during construction.
    QCOMPARE(log.texts(QtWarningMsg).size(), warnings);
    if (expected.isEmpty()) {
        // Three intervals without a probe show that an empty target list stays silent.
        QTest::qWait(300);
        QCOMPARE(server.received().size(), 0);
    } else {
        QVERIFY(server.waitReceived(1));
    }
}

void tst_ServerFinder::qmlCreation()
{
    UdpStandIn server;
    QVERIFY(server.listen());
    server.setAnswers({datagram(machine("10.0.0.5"))});
    useDiscovery({server.target()});
    // The types must be registered before the component's text is compiled, or its import would
    // not resolve.
    Vesk::Orvel::Engine::registerShellQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The count property is bound to the length of servers, so it reaches 1 only if the change
    // notification gets through to QML, not just if the list is filled.
    component.setData("import Orvel 1.0\nServerFinder { property int count: servers.length }", QUrl());
    // Declared after the engine and the component, so the created object is destroyed before them.
    // create() returns null on an error, which the next check reports with the component's
    // message.
    std::unique_ptr<QObject> finder(component.create());
    QVERIFY2(finder, qPrintable(component.errorString()));
    QCOMPARE(finder->property("interfaces").toStringList(), QStringList{server.target()});
    QVERIFY(QTest::qWaitFor([&] { return finder->property("count").toInt() == 1; }));
    // Exactly one probe: the finder made by QML uses the default interval, which is not expected
    // to pass within this test.
    QCOMPARE(server.received(), QList<QByteArray>{"VDP1"});
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included at the end, after the class is complete.
BELVO_TEST_MAIN(tst_ServerFinder)
#include "tst_serverfinder.moc"
