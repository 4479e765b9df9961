/*
 * Checks how SopraInfo reads a discovery answer with fill(), writes it back with save(), and
 * enters its endpoints into a JSON list of servers. Answers come from a fixed full text, from
 * short texts in the data rows or from a helper that varies address, interfaces and version.
 * appendNewEntry() picks one endpoint by its index in listen and adds, replaces or drops it, and
 * checkProjectIsFine() judges an entry from the info saved inside it. Where logged messages
 * matter, a capture is created before fill() runs.
 */
#include "app/values/SopraInfo.h"
#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"


using namespace Vesk::Orvel;

using BelvoTest::parseObject;

namespace {

// A whole discovery answer of a server with a session endpoint and a discovery endpoint.
const char* kFullAnswer = R"({
    "vdp": "1.4",
    "server": {
        "date": "2026-03-01T10:20:30.250",
        "build": {"commit": "ab12", "number": 77},
        "version": "5.2.1",
        "listen": [
            {"address": "10.0.0.5", "port": 4000, "service": "navo3", "protocol": "tcp"},
            {"address": "10.0.0.5", "port": 5000, "service": "vdp1", "protocol": "udp"}
        ]
    },
    "project": {"id": 42, "name": "tower", "title": "Tower B", "version": 9},
    "hardware": {"interfaces": [{"ip": "10.0.0.5"}, {"ip": "10.0.0.6"}]}
})";

// Builds an info through fill(), with two endpoints at the same address: index 0 is navo3 over
// tcp, index 1 is vdp1 over udp. Tests below rely on that order. The ips become the hardware
// interfaces and need not contain the address. With no ips the interfaces key is left out, but the
// hardware object stays.
SopraInfo infoWith(const QString& address, const QStringList& ips, const QString& version = QStringLiteral("1"))
{
    QJsonArray interfaces;
    for (const QString& ip : ips)
        interfaces.append(QJsonObject{{QStringLiteral("ip"), ip}});
    QJsonObject hardware;
    if (!interfaces.isEmpty())
        hardware.insert(QStringLiteral("interfaces"), interfaces);
    const QJsonObject answer{
        {QStringLiteral("vdp"), QStringLiteral("1.4")},
        {QStringLiteral("server"),
         QJsonObject{{QStringLiteral("date"), QStringLiteral("2026-03-01T10:20:30.000")},
                     {QStringLiteral("version"), version},
                     {QStringLiteral("listen"),
                      QJsonArray{QJsonObject{{QStringLiteral("address"), address},
                                             {QStringLiteral("port"), 4000},
                                             {QStringLiteral("service"), QStringLiteral("navo3")},
                                             {QStringLiteral("protocol"), QStringLiteral("tcp")}},
                                 QJsonObject{{QStringLiteral("address"), address},
                                             {QStringLiteral("port"), 5000},
                                             {QStringLiteral("service"), QStringLiteral("vdp1")},
                                             {QStringLiteral("protocol"), QStringLiteral("udp")}}}}}},
        {QStringLiteral("hardware"), hardware}};
    SopraInfo info;
    info.fill(answer);
    return info;
}

} // namespace

// Keeps no members, so a slot sees nothing left over from another.
class tst_SopraInfo : public QObject
{
    Q_OBJECT

private slots:
    void fullAnswerRoundTrip();
    void partsWrittenOnlyWhenPresent_data();
    void partsWrittenOnlyWhenPresent();
    void illTypedFieldsKeepDefaults_data();
    void illTypedFieldsKeepDefaults();
    void copiesShareParts();
    void appendNewEntry();
    void entriesOverOneBase();
    void appendNewEntryIgnoresBadIndex_data();
    void appendNewEntryIgnoresBadIndex();
    void projectIsFine_data();
    void projectIsFine();
};

void tst_SopraInfo::fullAnswerRoundTrip()
{
    // Has to exist before fill(), or messages logged while reading would be missed.
    BelvoTest::MessageCapture cap;
    SopraInfo info;
    info.fill(parseObject(kFullAnswer));
    QVERIFY2(cap.texts().isEmpty(), qPrintable(cap.texts().join('\n')));

    // Stops here if a part is missing, before the lines below dereference it.
    QVERIFY(info.server && info.project && info.hardware);
    QCOMPARE(info.server->listen.size(), 2);
    QCOMPARE(info.server->listen.at(1).service, Service::vdp1);
    QCOMPARE(info.server->listen.at(1).protocol, Protocol::udp);
    QCOMPARE(info.server->listen.at(0).address, QHostAddress(QStringLiteral("10.0.0.5")));
    // The text has no zone offset, so it is read as local time, which is also what this QDateTime
    // constructor uses. The 250 milliseconds must survive.
    QCOMPARE(info.server->date, QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30, 250)));
    QCOMPARE(info.project->title, QStringLiteral("Tower B"));
    QCOMPARE(info.hardware->interfaces.size(), 2);

    // Key order doesn't matter in this comparison but array order does. A field that fill()
    // skipped or save() forgot would show up as a difference.
    QCOMPARE(info.save(), parseObject(kFullAnswer));
}

void tst_SopraInfo::partsWrittenOnlyWhenPresent_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("saved");

    QTest::newRow("only vdp") << R"({"vdp":"2"})" << R"({"vdp":"2"})";
    // A part given as JSON null counts as absent and is not written back.
    QTest::newRow("null parts") << R"({"vdp":"2","server":null,"project":null,"hardware":null})"
                                << R"({"vdp":"2"})";
    // An empty list differs from an absent part: server and hardware are still written, and just
    // their listen and interfaces keys disappear.
    QTest::newRow("empty lists")
        << R"({"vdp":"2","server":{"date":"2026-01-02T03:04:05.000","version":"v","listen":[]},"hardware":{"interfaces":[]}})"
        << R"({"vdp":"2","server":{"date":"2026-01-02T03:04:05.000","version":"v"},"hardware":{}})";
    QTest::newRow("project alone") << R"({"vdp":"2","project":{"id":1,"name":"n","title":"t","version":3}})"
                                   << R"({"vdp":"2","project":{"id":1,"name":"n","title":"t","version":3}})";
}

void tst_SopraInfo::partsWrittenOnlyWhenPresent()
{
    QFETCH(QString, answer);
    QFETCH(QString, saved);
    SopraInfo info;
    info.fill(parseObject(answer.toUtf8()));
    // Both sides are compared as parsed objects, so spacing and key order in the row texts have no
    // effect.
    QCOMPARE(info.save(), parseObject(saved.toUtf8()));
}

// Each row spoils one field of a listen entry and gives the message and the entry expected back.
// The defaults are port 0, service navo3 and protocol tcp; the other fields hold different values,
// so a field reset by mistake would be noticed.
void tst_SopraInfo::illTypedFieldsKeepDefaults_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("saved");

    // Text is not converted to a number, even though "4000" would parse: the port stays 0.
    QTest::newRow("port as text") << R"({"address":"10.0.0.9","port":"4000","service":"vdp1","protocol":"udp"})"
                                  << "invalid type of qint32"
                                  << R"({"address":"10.0.0.9","port":0,"service":"vdp1","protocol":"udp"})";
    QTest::newRow("port missing") << R"({"address":"10.0.0.9","service":"vdp1","protocol":"udp"})"
                                  << "not exists"
                                  << R"({"address":"10.0.0.9","port":0,"service":"vdp1","protocol":"udp"})";
    QTest::newRow("service as number") << R"({"address":"10.0.0.9","port":7,"service":1,"protocol":"udp"})"
                                       << "invalid type of Service::Enum"
                                       << R"({"address":"10.0.0.9","port":7,"service":"navo3","protocol":"udp"})";
    // The type is right but the key is unknown, so the message differs from the row above while
    // the outcome is again the default.
    QTest::newRow("unknown protocol") << R"({"address":"10.0.0.9","port":7,"service":"vdp1","protocol":"sctp"})"
                                      << "unknown key sctp of Vesk::Orvel::Protocol"
                                      << R"({"address":"10.0.0.9","port":7,"service":"vdp1","protocol":"tcp"})";
}

void tst_SopraInfo::illTypedFieldsKeepDefaults()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, saved);

    // All around the entry is well formed, so the one expected message can come from the entry
    // alone. Project and hardware are simply absent, which logs nothing.
    const QJsonObject answer{{QStringLiteral("vdp"), QStringLiteral("1")},
                             {QStringLiteral("server"),
                              QJsonObject{{QStringLiteral("date"), QStringLiteral("2026-01-02T03:04:05.000")},
                                          {QStringLiteral("version"), QStringLiteral("v")},
                                          {QStringLiteral("listen"),
                                           QJsonArray{parseObject(entry.toUtf8())}}}}};
    BelvoTest::MessageCapture cap;
    SopraInfo info;
    info.fill(answer);
    // Compares the whole list, so a second message fails the test as much as a missing one.
    QCOMPARE(cap.texts(), QStringList{message});
    QCOMPARE(cap.messages().first().type, QtCriticalMsg);
    // The error doesn't drop the entry: it is still in listen, with its good fields kept.
    QCOMPARE(info.server->listen.first().save(), parseObject(saved.toUtf8()));
}

void tst_SopraInfo::copiesShareParts()
{
    SopraInfo a;
    a.fill(parseObject(kFullAnswer));
    SopraInfo b = a;
    // constData() reads the pointer without detaching. Plain access through a non-const copy may
    // detach first, which would spoil a check of sharing.
    QCOMPARE(b.server.constData(), a.server.constData());
    // Writing through b gives it a project of its own, and a keeps "Tower B".
    b.project->title = QStringLiteral("changed");
    QVERIFY(b.project.constData() != a.project.constData());
    QCOMPARE(a.project->title, QStringLiteral("Tower B"));
    // Detaching is per part: the server is still shared after the project was split off.
    QCOMPARE(b.server.constData(), a.server.constData());
}

// Takes one list through its cases in order: a first entry, a new one in front, a replacement in
// place and a dropped endpoint. Later steps depend on the positions left by earlier ones.
void tst_SopraInfo::appendNewEntry()
{
    // A fixed time lets the dt text be compared exactly; 10 milliseconds are written as .010.
    const QDateTime now(QDate(2026, 5, 6), QTime(7, 8, 9, 10));
    QJsonArray servers;
    // Set back to false before each later call, so a true from an earlier step can't pass for a
    // new change.
    bool changed = false;

    const SopraInfo first = infoWith(QStringLiteral("10.0.0.5"), {QStringLiteral("10.0.0.5")});
    first.appendNewEntry(now, 0, servers, &changed);
    QVERIFY(changed);
    QCOMPARE(servers.size(), 1);
    const QJsonObject entry = servers.at(0).toObject();
    QCOMPARE(entry.value("address").toString(), QStringLiteral("10.0.0.5"));
    QCOMPARE(entry.value("port").toInt(), 4000);
    QCOMPARE(entry.value("service").toString(), QStringLiteral("navo3"));
    QCOMPARE(entry.value("protocol").toString(), QStringLiteral("tcp"));
    // The entry carries the whole saved answer, not just the chosen endpoint.
    QCOMPARE(entry.value("info").toObject(), first.save());
    QCOMPARE(entry.value("dt").toString(), QStringLiteral("2026-05-06T07:08:09.010"));
    QCOMPARE(entry.value("isFine").toBool(), true);
    // A missing key also reads as an empty string, so this passes whether hi is empty or absent.
    QCOMPARE(entry.value("hi").toString(), QString());

    // Other hardware: a new entry in front.
    changed = false;
    const SopraInfo other = infoWith(QStringLiteral("10.0.1.1"), {QStringLiteral("10.0.1.1")});
    other.appendNewEntry(now, 0, servers, &changed);
    QVERIFY(changed);
    QCOMPARE(servers.size(), 2);
    QCOMPARE(servers.at(0).toObject().value("address").toString(), QStringLiteral("10.0.1.1"));

    // The first server again, with another version: its entry is replaced where it stands.
    changed = false;
    // Same address and interfaces as the first server, with version "2" instead of "1", so a
    // version change alone must not create a second entry.
    const SopraInfo again = infoWith(QStringLiteral("10.0.0.5"), {QStringLiteral("10.0.0.5")}, QStringLiteral("2"));
    // One minute later, so dt moves from 07:08:09.010 to 07:09:09.010 and shows that the time is
    // refreshed too.
    again.appendNewEntry(now.addSecs(60), 0, servers, &changed);
    QVERIFY(changed);
    QCOMPARE(servers.size(), 2);
    // The other server stays in front: a replacement doesn't move its entry to the top.
    QCOMPARE(servers.at(0).toObject().value("address").toString(), QStringLiteral("10.0.1.1"));
    const QJsonObject replaced = servers.at(1).toObject();
    QCOMPARE(replaced.value("info").toObject().value("server").toObject().value("version").toString(),
             QStringLiteral("2"));
    QCOMPARE(replaced.value("dt").toString(), QStringLiteral("2026-05-06T07:09:09.010"));

    // The discovery endpoint (vdp1 over udp) never enters the list.
    changed = false;
    const QJsonArray before = servers;
    // Index 1 is the vdp1 endpoint in answers from infoWith(). The list must stay equal as a
    // whole, not merely keep its size.
    again.appendNewEntry(now, 1, servers, &changed);
    QVERIFY(!changed);
    QCOMPARE(servers, before);
}

// An answer's endpoints entered over one base made for the answer give the entries each call
// made alone gives, the dropped discovery endpoint included.
void tst_SopraInfo::entriesOverOneBase()
{
    const QDateTime now(QDate(2026, 5, 6), QTime(7, 8, 9, 10));
    // The first list contains the server's address and the second doesn't, so entries are compared
    // for a fine project and for one that isn't.
    for (const QStringList& ips : {QStringList{QStringLiteral("10.0.0.5")}, QStringList{QStringLiteral("10.9.9.9")}}) {
        const SopraInfo info = infoWith(QStringLiteral("10.0.0.5"), ips);
        // Made once outside the loop and handed to the calls that fill the shared list. It must
        // come from the same info as the endpoints.
        const QJsonObject base = info.entryBase();
        QJsonArray alone;
        QJsonArray shared;
        for (int i = 0; i < info.server->listen.size(); ++i) {
            bool one = false;
            bool other = false;
            info.appendNewEntry(now, i, alone, &one);
            info.appendNewEntry(now, i, shared, &other, base);
            QCOMPARE(other, one);
        }
        // Two endpoints leave one entry, since the discovery one is dropped. Checking the size
        // also keeps two empty lists from passing as equal below.
        QCOMPARE(shared.size(), 1);
        QCOMPARE(shared, alone);
    }
}

void tst_SopraInfo::appendNewEntryIgnoresBadIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    // infoWith() gives two endpoints, so 0 and 1 are valid and 2 is the first index past the end.
    QTest::newRow("past the end") << 2;
    QTest::newRow("far") << 1000;
}

void tst_SopraInfo::appendNewEntryIgnoresBadIndex()
{
    QFETCH(int, index);
    const SopraInfo info = infoWith(QStringLiteral("10.0.0.5"), {QStringLiteral("10.0.0.5")});
    QJsonArray servers;
    bool changed = false;
    info.appendNewEntry(QDateTime::currentDateTime(), index, servers, &changed);
    QVERIFY(!changed);
    QVERIFY(servers.isEmpty());

    // No server part at all, and no flag to set.
    SopraInfo bare;
    // Without a server part there is no listen list, so even index 0 has nothing to point at.
    bare.fill(parseObject(R"({"vdp":"1"})"));
    bare.appendNewEntry(QDateTime::currentDateTime(), 0, servers, nullptr);
    // A null flag pointer is allowed and doesn't stop the entry from being added. The size of 1
    // below also shows that the bare info added nothing.
    info.appendNewEntry(QDateTime::currentDateTime(), 0, servers, nullptr);
    QCOMPARE(servers.size(), 1);
}

void tst_SopraInfo::projectIsFine_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("ips");
    QTest::addColumn<bool>("fine");
    QTest::addColumn<QString>("hi");

    const QStringList two{QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.6")};
    QTest::newRow("first interface") << "10.0.0.5" << two << true << "";
    QTest::newRow("second interface") << "10.0.0.6" << two << true << "";
    // When the address is not among the interfaces, hi lists their addresses joined by a comma and
    // a space.
    QTest::newRow("elsewhere") << "10.0.0.7" << two << false << "10.0.0.5, 10.0.0.6";
    // Without interfaces no address can match, so the project is not fine, yet hi stays empty
    // because there is nothing to list.
    QTest::newRow("no interfaces") << "10.0.0.5" << QStringList() << false << "";
}

void tst_SopraInfo::projectIsFine()
{
    QFETCH(QString, address);
    QFETCH(QStringList, ips);
    QFETCH(bool, fine);
    QFETCH(QString, hi);

    const SopraInfo info = infoWith(address, ips);
    // The entry holds only info; the check reads that and writes isFine and hi into the same
    // object.
    QJsonObject entry{{QStringLiteral("info"), info.save()}};
    SopraInfo::checkProjectIsFine(entry);
    QCOMPARE(entry.value("isFine").toBool(), fine);
    QCOMPARE(entry.value("hi").toString(), hi);

    // Only a navo3 endpoint counts: the udp discovery endpoint on the same address does not.
    QJsonObject vdpOnly = entry;
    // JSON values are taken out as copies, so a change to listen reaches the entry only when each
    // level is put back, from the inside out: listen, server, info.
    QJsonObject infoObject = vdpOnly.value("info").toObject();
    QJsonObject serverObject = infoObject.value("server").toObject();
    QJsonArray listen = serverObject.value("listen").toArray();
    // Removes the navo3 endpoint at index 0 and leaves vdp1 on the same address.
    listen.removeFirst();
    serverObject.insert("listen", listen);
    infoObject.insert("server", serverObject);
    vdpOnly.insert("info", infoObject);
    SopraInfo::checkProjectIsFine(vdpOnly);
    QCOMPARE(vdpOnly.value("isFine").toBool(), false);
    QCOMPARE(vdpOnly.value("hi").toString(), ips.join(QStringLiteral(", ")));
}

BELVO_TEST_MAIN(tst_SopraInfo)
#include "tst_sopainfo.moc"
