// Every kind of exception the program throws, through every kind of boundary that stops one:
// the line each boundary logs, and that the program goes on afterwards.
#include "app/QLoader.h"
#include "app/channels/IStoredChannel.h"
#include "app/channels/StoredValue.h"
#include "app/json/JsonError.h"
#include "entities/core/cloud/AuthData.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/Enginery.h"
#include "packets/items/AckItem.h"
#include "packets/items/JIItemReader.h"
#include "packets/items/SynItem.h"
#include "sync/variables/IVariableProcessor.h"
#include "sync/session/LNavoSession.h"
#include "sync/variables/VariableManager.h"
#include "sync/variables/Value.h"
#include "sync/variables/Variable.h"

#include "support/HttpStandIn.h"
#include "support/MessageCapture.h"
#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

#include <QDataStream>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonObject>
#include <QNetworkReply>
#include <QUrlQuery>

#include <stdexcept>
#include <utility>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using namespace Vesk::Orvel::Synchronizer;
using namespace BelvoTest::NavoScript;
using BelvoTest::MessageCapture;

namespace {

// Throws one kind, as the program's own code throws it: our record error, a standard
// exception, something that is neither, and a value read as a type it does not have.
void throwKind(const QString& kind)
{
    // "other" has no branch of its own and falls to the last line, where an int is thrown that no
    // handler for std::exception can catch.
    if (kind == "record")
        throw JsonError(QStringLiteral("record refused"));
    if (kind == "standard")
        throw std::runtime_error("standard refusal");
    // The value holds an int, so reading it as a bool is what throws here, from inside Value
    // itself.
    if (kind == "value type") {
        Value value;
        value.SetInt(1);
        (void)value.GetBool();
    }
    throw 42;
}

// ---- the boundaries, each with what shows that the program went on ----

class Job : public QLoader
{
public:
    using QLoader::QLoader;
    // An empty kind makes the job run normally, so one class serves both as the failing job and as
    // the one after it.
    QString kind;
    bool ran = false;

protected:
    void invoke() override
    {
        if (!kind.isEmpty())
            throwKind(kind);
        ran = true;
    }
};

// exec(0) returns false for the failing job and for the good one, so the return value cannot tell
// them apart; failed() and ran do. The second job uses the same event loop, which shows that the
// first exception left the loop usable.
void throughLoaderJob(const QString& kind)
{
    QEventLoop loop;
    Job failing(&loop);
    failing.kind = kind;
    QCOMPARE(failing.exec(0), false);
    QVERIFY(failing.failed());
    Job next(&loop);
    QCOMPARE(next.exec(0), false);
    QVERIFY(next.ran);
    QVERIFY(!next.failed());
}

// Opens a change window on a stored int, lets it expire and throws from the listener told of the
// expiry. A second window on the same channel then has to open and close in the ordinary way.
void throughWindowExpiry(const QString& kind)
{
    StoredValue<int> stored;
    IStoredChannel channel(&stored);
    channel.init();
    // The shortest window allowed keeps the two waits below brief.
    channel.setTimeout(IStoredChannel::MinTimeout);
    QString armed = kind;
    int finals = 0;
    // The signal also comes with final false, which is ignored here. The count goes up before the
    // throw, so an expiry that ends in an exception is still counted.
    QObject::connect(&channel, &IStoredChannel::permanent, [&](bool final, const QDateTime&) {
        if (!final)
            return;
        ++finals;
        // std::exchange empties armed before throwKind runs, so the first expiry throws and the
        // second does not.
        if (!armed.isEmpty())
            throwKind(std::exchange(armed, QString()));
    });
    const QDateTime now = QDateTime::currentDateTime();
    // The value reads 5 while the window is open and falls back to the initial 0 once it expires.
    channel.setData<int>(QUuid(), now, 5, false, true, false);
    QCOMPARE(stored.value(), 5);
    QTRY_COMPARE(finals, 1);
    // The window closed and the value went back before the listener threw.
    QCOMPARE(channel.timerId(), -1);
    QCOMPARE(stored.value(), 0);
    // Same channel, new value: finals reaching 2 proves that the channel can still arm its timer
    // and announce an expiry after the exception.
    channel.setData<int>(QUuid(), now, 6, false, true, false);
    QTRY_COMPARE(finals, 2);
    QCOMPARE(stored.value(), 0);
}

// An entity whose constructor can throw. The factory makes the object itself, so the kind cannot
// be passed as an argument and is left in a static member instead.
class Fan : public EngineryObject
{
public:
    static QString armed;
    Fan(const Zir::Enginery* record, const Providers& providers, INavoManager* manager)
        : EngineryObject(record, providers, manager)
    {
        // Disarmed before the throw, so the next Fan is constructed normally. The base part is
        // already complete at this point and is unwound by the exception.
        if (!armed.isEmpty())
            throwKind(std::exchange(armed, QString()));
    }
};
QString Fan::armed;

// A constructor that throws must make build() return null instead of letting the exception out,
// and the same registration must still produce an object for the next id.
void throughFactoryMaker(const QString& kind)
{
    EntityFactory factory(FactorySide::Live);
    QVERIFY(factory.add<Fan>("FanObject"));
    ProviderList providers;
    const auto build = [&](int id) {
        Zir::Enginery record;
        record.set_id(id);
        return factory.build(int(Zir::EngineryType::Fan), id, DeviceArgs{&record, providers, nullptr});
    };
    // Armed just before the first build; id 1 is the id that the expected log line names.
    Fan::armed = kind;
    QVERIFY(build(1).isNull());
    QVERIFY(!build(2).isNull());
}

void throughCloudCallback(const QString& kind, quint16* port)
{
    BelvoTest::HttpStandIn cloud;
    cloud.answer(QStringLiteral("/auth/api/user/"), R"({"id":41})");
    *port = cloud.port();
    Logic::AuthData auth;
    auth.setUrl(cloud.httpAddress());
    QCOMPARE(auth.fillData(QStringLiteral("/auth/api/user/"), QUrlQuery(),
                           [&](const QJsonObject&) { throwKind(kind); }),
             int(QNetworkReply::UnknownNetworkError));
    QJsonObject answer;
    // The same AuthData object asks again with a callback that does not throw; 0 is the code for
    // no error, and the id shows that the answer arrived whole.
    QCOMPARE(auth.fillData(QStringLiteral("/auth/api/user/"), QUrlQuery(),
                           [&](const QJsonObject& object) { answer = object; }),
             0);
    QCOMPARE(answer.value("id").toInt(), 41);
}

// The receivers of a real session: a variable processor and an item reader that throw on the
// first value or item they are given and record every one.
class Processor : public IVariableProcessor
{
public:
    QString kind;
    QVector<int> values;
    void ProcessVariable(const Variable& variable, bool) override
    {
        // Recorded before the throw, so a refused value is in the list as well. The size is 1 only
        // on the first call: with values 1 and 2 the first throws, the second returns, and the
        // list ends as {1, 2}.
        values.append(variable.getVal().GetInt());
        if (values.size() == 1)
            throwKind(kind);
    }
};

class Reader : public Rozodu::JIItemReader
{
public:
    QString kind;
    QVector<uint> keys;
    void ProcessSynItem(const Rozodu::SynItem* item) override
    {
        // data1 is the first 32-bit group of the item's key, which synPacket fills with the packet
        // number.
        keys.append(item->keyValue().data1);
        if (keys.size() == 1)
            throwKind(kind);
    }
    void ProcessAckItem(const Rozodu::AckItem*) override {}
};

// Connection parameters for startCvpSession as a serialized byte array. The order and types of the
// streamed fields are the format, so port has to stay a quint16.
QByteArray serverParams(quint16 port)
{
    QByteArray params;
    QDataStream out(&params, QIODevice::WriteOnly);
    out << QHostAddress(QHostAddress::LocalHost) << port << false;
    return params;
}

// Script text for one variable packet, with the id and the value each written by le32. The cast to
// quint32 keeps the bit pattern of a negative value.
QString stateInd(quint32 id, int value)
{
    return hdr(5) + QStringLiteral(" 01000000 ") + le32(id) + QStringLiteral(" 01 01 ") + le32(quint32(value));
}

// Script text for one packet holding a single item, addressed to id 7 and class 3, the pair that
// throughSession registers its reader for.
QString synPacket(int n)
{
    // The number is padded to eight decimal digits and becomes the first group of the key: 2 gives
    // 00000002, which reads back as 2. That group is parsed as hexadecimal, so the two agree only
    // below 10; 10 would come back as 16.
    const QString item = QStringLiteral("{\"address\":{\"id\":7,\"class\":3,\"tag\":\"t\"},"
                                        "\"key\":\"{%1-0000-0000-0000-000000000000}\",\"action\":\"state\"}")
                             .arg(n, 8, 10, QLatin1Char('0'));
    return hdr(300) + QLatin1Char(' ') + blob(QStringLiteral("{\"items\":[%1]}").arg(item).toUtf8());
}

// Two packets, the first of which its receiver refuses; the second must still arrive.
void throughSession(const QString& kind, bool items)
{
    BelvoTest::NavoStandIn standIn;
    // Both packets leave in one send, so the second may already be waiting in the session while
    // the first is being refused.
    const QString packets = items ? synPacket(1) + QLatin1Char(' ') + synPacket(2)
                                  : stateInd(0x0501, 1) + QLatin1Char(' ') + stateInd(0x0501, 2);
    standIn.addScript(QStringLiteral("expect %1 01000000\nsend %2 00000000\nstall 100\nsend %3\nexpect-close")
                          .arg(anySeq(1), hdr(2), packets));
    QVERIFY(standIn.listen());
    LNavoSession session;
    Processor processor;
    Reader reader;
    // Both receivers get the kind, but only the one matching the packets sent is called.
    processor.kind = reader.kind = kind;
    session.variableManager().registerVariable(0x0501, &processor);
    session.variableManager().registerClassId({7, 3}, &reader);
    QByteArray params = serverParams(standIn.port());
    session.startCvpSession(ProjectType::server, params, QString());
    if (items)
        QTRY_COMPARE(reader.keys, (QVector<uint>{1, 2}));
    else
        QTRY_COMPARE(processor.values, (QVector<int>{1, 2}));
    // The refused packet must not have cost the connection: the session is still Ready.
    QCOMPARE(session.state(), PendingSession::Ready);
    session.stopCvpSession();
    QVERIFY(standIn.waitFinished(1));
    QCOMPARE(standIn.failures(), QStringList());
}

// Values that came before their processor wait for the manager's next pass, which delivers
// them from a timer.
void throughHeldVariables(const QString& kind)
{
    VariableManager manager;
    // Produces ids 0x0501 and 0x0502 with values 1 and 2, before anything is registered for them.
    for (int n : {1, 2}) {
        Value value;
        value.SetInt(n);
        manager.processVariable(Variable(0x0500 + quint32(n), value));
    }
    Processor processor;
    processor.kind = kind;
    // One processor takes both ids, so its throw on the first held value must not keep the manager
    // from delivering the second.
    manager.registerVariable(0x0501, &processor);
    manager.registerVariable(0x0502, &processor);
    QTRY_COMPARE(processor.values, (QVector<int>{1, 2}));
}

} // namespace

class TestErrorBoundary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachKindThroughEachBoundary_data()
    {
        // The columns name the boundary to run, the kind to throw, the message level expected and
        // the exact line. The level is stored as an int and cast back to QtMsgType when it is
        // checked.
        QTest::addColumn<QString>("boundary");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("line");
        const int critical = QtCriticalMsg;
        const struct
        {
            const char* boundary;
            int level;
            const char* record;
            const char* standard;
            const char* other;
        } boundaries[] = {
            {"window expiry", critical, "change window expiry failed: record refused",
             "change window expiry failed: standard refusal", "change window expiry failed"},
            // The loaders' callers report the failed load; the job's own line is at debug level.
            {"loader job", QtDebugMsg, "record refused", "standard refusal",
             "loader job failed with an unknown exception"},
            {"factory maker", critical, "Entity not built: FanObject (Fan, id 1): record refused",
             "Entity not built: FanObject (Fan, id 1): standard refusal",
             "Entity not built: FanObject (Fan, id 1): unknown exception"},
            // %1 is the stand-in's port.
            {"cloud request callback", critical,
             "cloud request failed: http://127.0.0.1:%1/auth/api/user/ record refused",
             "cloud request failed: http://127.0.0.1:%1/auth/api/user/ standard refusal",
             "cloud request failed: http://127.0.0.1:%1/auth/api/user/"},
            {"received variable", critical, "NAVO3: receiver failed: record refused",
             "NAVO3: receiver failed: standard refusal", "NAVO3: receiver failed"},
            {"received item", critical, "NAVO3: receiver failed: record refused",
             "NAVO3: receiver failed: standard refusal", "NAVO3: receiver failed"},
            {"held variable", critical, "NAVO3: receiver failed: record refused",
             "NAVO3: receiver failed: standard refusal", "NAVO3: receiver failed"},
        };
        // Expands the seven boundaries into three rows each, 21 in all, named like "window expiry,
        // record". The three "value type" rows that follow bring the table to 24.
        for (const auto& b : boundaries) {
            const auto row = [&](const char* kind, const char* line) {
                QTest::addRow("%s, %s", b.boundary, kind)
                    << QString::fromLatin1(b.boundary) << QString::fromLatin1(kind) << b.level
                    << QString::fromLatin1(line);
            };
            row("record", b.record);
            row("standard", b.standard);
            row("other", b.other);
        }
        // A plain type mismatch carries no text of its own.
        QTest::newRow("received variable, value type")
            << "received variable" << "value type" << critical << "NAVO3: receiver failed: ";
        QTest::newRow("received item, value type")
            << "received item" << "value type" << critical << "NAVO3: receiver failed: ";
        QTest::newRow("held variable, value type")
            << "held variable" << "value type" << critical << "NAVO3: receiver failed: ";
    }

    void eachKindThroughEachBoundary()
    {
        QFETCH(QString, boundary);
        QFETCH(QString, kind);
        QFETCH(int, level);
        QFETCH(QString, line);
        MessageCapture cap;
        quint16 port = 0;
        // Picks the helper for the row. The last branch serves both "received variable" and
        // "received item", with the flag choosing which kind of packet is sent.
        if (boundary == "window expiry")
            throughWindowExpiry(kind);
        else if (boundary == "loader job")
            throughLoaderJob(kind);
        else if (boundary == "factory maker")
            throughFactoryMaker(kind);
        else if (boundary == "cloud request callback")
            throughCloudCallback(kind, &port);
        else if (boundary == "held variable")
            throughHeldVariables(kind);
        else
            throughSession(kind, boundary == "received item");
        // A failed QCOMPARE inside a helper returns from that helper alone, so the failure has to
        // be looked for here before the log is judged.
        if (QTest::currentTestFailed())
            return;
        // Filled in only where the marker is present: QString::arg without a marker prints a
        // warning of its own, which would end up among the captured messages.
        if (line.contains("%1"))
            line = line.arg(port);
        QCOMPARE(cap.count(QtMsgType(level), line), 1);
        // Nothing else failed on the way: the one line is the boundary's.
        QCOMPARE(cap.texts(QtCriticalMsg).size(), level == QtCriticalMsg ? 1 : 0);
    }
};

BELVO_TEST_MAIN(TestErrorBoundary)
#include "tst_errorboundary.moc"
