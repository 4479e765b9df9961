/*
 * Tests the gateway at three levels: QPnxService alone, fed packet by packet through GatewayPeer;
 * PnxClient, which starts, pauses and stops such a service; and LNavoSession, which runs the
 * protocol over it. Archives come from a file in a temporary directory or from an HTTP responder
 * in this process. The tests share that file and its expected bytes, so a test that rewrites it
 * has to restore it. Starting a service returns only when the load has ended, but events are
 * handled meanwhile; the tests that interrupt a download therefore arm a timer first.
 */
#include "sync/session/LNavoSession.h"
#include "sync/gateway/PnxClient.h"
#include "sync/session/SessionError.h"
#include "sync/gateway/QPnxService.h"

#include "GatewayPeer.h"
#include "support/HttpStandIn.h"
#include "support/MessageCapture.h"
#include "support/TestCa.h"
#include "support/TestMain.h"
#include "support/TrustedCa.h"
#include "support/ZipArchive.h"

#include "app/values/Conversions.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"

#include <QDataStream>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

using BelvoTest::GatewayAnswer;
using BelvoTest::GatewayPeer;
using Vesk::Orvel::Synchronizer::ClientBase;
using Vesk::Orvel::Synchronizer::LNavoSession;
using Vesk::Orvel::Synchronizer::ProjectType;
using Vesk::Orvel::Synchronizer::LNavoPacketType;
using Vesk::Orvel::Synchronizer::PnxClient;
using Vesk::Orvel::Synchronizer::PnxSrcType;
using Vesk::Orvel::Synchronizer::QPnxService;
using Vesk::Orvel::Synchronizer::Value;
using Vesk::Orvel::Synchronizer::Variable;

namespace {

// Unbuffered keeps QIODevice from holding a read buffer of its own in front of the service's data.
const QIODevice::OpenMode clientMode = QIODevice::ReadWrite | QIODevice::Unbuffered;

// The stamp decides when the service lets the variable go: 0 makes it due at once, 250 holds it
// back for a quarter of a second.
Variable intVariable(quint32 id, int value, qint64 aheadMs = 0)
{
    Value v;
    v.SetInt(value);
    Variable variable(id, v);
    variable.setTimeStamp(QDateTime::currentDateTime().addMSecs(aheadMs));
    return variable;
}

// The session takes its source as a QDataStream. A file or embedded project needs the path alone.
QByteArray fileParameters(const QString& path)
{
    QByteArray parameters;
    QDataStream out(&parameters, QIODevice::WriteOnly);
    out << path;
    return parameters;
}

// The stream carries no field names, so the order matters: first the URL, then the number of
// attempts as an int.
QByteArray urlParameters(const QUrl& url, int attempts)
{
    QByteArray parameters;
    QDataStream out(&parameters, QIODevice::WriteOnly);
    out << url << attempts;
    return parameters;
}

// On failure the first argument of cvpLoaded holds a JSON report in place of the archive. Bytes
// that are not JSON give an empty object, so a missing code reads as 0 and matches none of the
// expected ones.
QJsonObject errorOf(const QList<QVariant>& signal)
{
    return QJsonDocument::fromJson(signal.at(0).toByteArray()).object();
}

// A small readable project; `id` tells two archives apart.
QByteArray project(int id)
{
    // For id 7 the header reads {"header":{"project":{"id":7,"name":"p"}}}, and a loaded service
    // then reports 7 as its projectID.
    const QByteArray header = QStringLiteral("{\"header\":{\"project\":{\"id\":%1,\"name\":\"p\"}}}").arg(id).toUtf8();
    return BelvoTest::zipArchive(QMap<QString, QByteArray>{{QStringLiteral("header.json"), header}});
}

} // namespace

class TestPnxService : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The path most tests load from. m_archive holds the bytes expected there, and the two must
    // agree whenever a test begins.
    QString m_file;
    QByteArray m_archive;
    // The merging rows' service, paused and resumed by each.
    std::unique_ptr<QPnxService> m_merging;
    // Refers to the service above, so it has to go first, both in cleanupTestCase and by the order
    // of declaration.
    std::unique_ptr<GatewayPeer> m_mergingPeer;

    // A file is loaded before start returns, so the state can be read without spinning the event
    // loop. False means that the single attempt failed.
    bool startFile(QPnxService& service, const QString& path)
    {
        service.start(PnxSrcType::FILE, path, QString(), false, 1, clientMode);
        return service.state() == QAbstractService::RunningState;
    }

    // Truncating matters when the new archive is shorter than the old one, as a leftover tail
    // would change its bytes and checksum. The file is closed on return, so the next start finds
    // all of it.
    void writeArchive(const QByteArray& bytes)
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariant, so these types have to be registered
        // before a spy can record them.
        qRegisterMetaType<QAbstractService::ServiceError>();
        qRegisterMetaType<QAbstractService::ServiceState>();
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("project.cvp"));
        m_archive = project(7);
        writeArchive(m_archive);
    }

    void cleanupTestCase()
    {
        m_mergingPeer.reset();
        m_merging.reset();
    }

    // ---- handshake ----

    void handshake_data()
    {
        QTest::addColumn<quint32>("attr");
        QTest::addColumn<bool>("sameHash");
        QTest::addColumn<quint32>("answerAttr");

        // In attr, bit 1 announces a hash and bit 2 a digest. An answer attribute of 1 means that
        // the archive is sent along. Only a hash that matches saves the transfer; a digest without
        // a hash does not.
        QTest::newRow("no hash") << 0u << false << 1u;
        QTest::newRow("current hash") << 1u << true << 0u;
        QTest::newRow("other hash") << 1u << false << 1u;
        QTest::newRow("digest and current hash") << 3u << true << 0u;
        QTest::newRow("digest, no hash") << 2u << false << 1u;
    }

    void handshake()
    {
        QFETCH(quint32, attr);
        QFETCH(bool, sameHash);
        QFETCH(quint32, answerAttr);

        QPnxService service;
        QVERIFY(startFile(service, m_file));
        const quint32 crc = Vesk::Orvel::qChecksum32(m_archive.constData(), m_archive.size());
        QCOMPARE(service.archiveHash(), crc);
        GatewayPeer peer(service);
        // crc + 1 differs from crc even when it wraps round to 0. In the rows without the hash bit
        // the value is not written at all.
        peer.initReq(attr, sameHash ? crc : crc + 1, QByteArray(16, '\x5a'));
        // Then a command, so that a digest left unread would show as a broken next packet.
        peer.commandReq({intVariable(77, 1)});
        const QVector<GatewayAnswer> answers = peer.collectCount(2);
        // On a slow run the packets that follow may come in the same read.
        QVERIFY(answers.size() >= 2);
        QCOMPARE(answers[0].type, quint32(LNavoPacketType::INIT_RSP));
        QCOMPARE(answers[0].attr, answerAttr);
        QCOMPARE(answers[0].result, 0);
        // When the archive is left out the peer reads neither hash nor blob, so both keep their
        // defaults of 0 and empty.
        QCOMPARE(answers[0].hash, answerAttr ? crc : 0u);
        QCOMPARE(answers[0].blob, answerAttr ? m_archive : QByteArray());
        QCOMPARE(answers[1].type, quint32(LNavoPacketType::COMMAND_RSP));
        QCOMPARE(int(service.state()), int(QAbstractService::RunningState));
    }

    void initRspBytes()
    {
        // The full answer byte by byte: header (signature, sequence, type 2, attr 1), result,
        // hash, blob length and the archive.
        QPnxService service;
        QVERIFY(startFile(service, m_file));
        GatewayPeer peer(service);
        peer.initReq(0);
        QTRY_VERIFY(service.bytesAvailable() > 0);
        // Taken directly from the service, past the peer's parser, so an error made alike in
        // writing and reading could not hide here.
        const QByteArray got = service.readAll();
        QByteArray want = QByteArray::fromHex("4e564f33" "00000000" "02000000" "01000000" "00000000");
        const quint32 crc = Vesk::Orvel::qChecksum32(m_archive.constData(), m_archive.size());
        // Lowest byte first: a checksum of 0x11223344 is expected as 44 33 22 11. The archive's
        // length below follows the same rule.
        for (int i = 0; i < 4; ++i)
            want.append(char((crc >> (8 * i)) & 0xff));
        for (int i = 0; i < 4; ++i)
            want.append(char((m_archive.size() >> (8 * i)) & 0xff));
        want.append(m_archive);
        QCOMPARE(got.toHex(), want.toHex());
    }

    // ---- commands and the other requests ----

    void commandAnswersInOrder_data()
    {
        QTest::addColumn<int>("count");
        // A request that carries no variables is legal and gets no answer at all, since answers
        // are given per variable and not per request.
        QTest::newRow("none") << 0;
        QTest::newRow("three") << 3;
    }

    void commandAnswersInOrder()
    {
        QFETCH(int, count);
        QPnxService service;
        QVERIFY(startFile(service, m_file));
        GatewayPeer peer(service);
        QVector<Variable> vars;
        // Each variable has an id of its own, 0x500, 0x501 and 0x502 for three, so a swapped order
        // would show in the answers.
        for (int i = 0; i < count; ++i)
            vars.append(intVariable(quint32(0x500 + i), i));
        peer.commandReq(vars);
        // Collects for a fixed time and not up to a count, so that a surplus answer would be
        // noticed.
        const QVector<GatewayAnswer> answers = peer.collect(50);
        QCOMPARE(answers.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(answers[i].type, quint32(LNavoPacketType::COMMAND_RSP));
            QCOMPARE(answers[i].id, quint32(0x500 + i));
            QCOMPARE(answers[i].result, 0);
        }
    }

    void requestsWithoutAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ENTITY_REQ") << "entity";
        QTest::newRow("UPLOAD_REQ with a name") << "upload-named";
        QTest::newRow("UPLOAD_REQ") << "upload";
        QTest::newRow("SUBSCRIBE_REQ") << "subscribe";
        QTest::newRow("UNSUBSCRIBE_REQ") << "unsubscribe";
    }

    void requestsWithoutAnswer()
    {
        // Each payload is read whole and dropped: the command behind it is answered.
        QFETCH(QString, kind);
        QPnxService service;
        QVERIFY(startFile(service, m_file));
        GatewayPeer peer(service);
        auto& wire = peer.wire();
        // The fields have to be written exactly as the gateway reads them. If it took too few or
        // too many bytes, the command that follows would not start at a header.
        if (kind == "entity") {
            peer.header(LNavoPacketType::ENTITY_REQ, 0);
            wire.writeData<unsigned int>(13397);
            wire.writeData<unsigned int>(1);
            wire.writeData<int>(42);
            wire.writeUuid(QUuid::createUuid());
        } else if (kind.startsWith("upload")) {
            const bool named = kind == "upload-named";
            // The lowest attribute bit says whether a name comes before the other fields: 3 with a
            // name, 2 without.
            peer.header(LNavoPacketType::UPLOAD_REQ, named ? 3 : 2);
            if (named)
                wire.writeCString("file.bin");
            wire.writeData<unsigned int>(0);
            wire.writeData<unsigned int>(4);
            wire.writeData<unsigned int>(1);
            wire.writeData<unsigned int>(0);
            wire.writeBlobData("data");
        } else {
            peer.header(kind == "subscribe" ? LNavoPacketType::SUBSCRIBE_REQ : LNavoPacketType::UNSUBSCRIBE_REQ, 0);
            wire.writeStringList({QStringLiteral("Project/1/#"), QStringLiteral("a/b")});
        }
        peer.commandReq({intVariable(9, 1)});
        const QVector<GatewayAnswer> answers = peer.collect(50);
        // Exactly one answer, and it belongs to the command: the request in front of it was
        // neither answered nor left half read.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0].type, quint32(LNavoPacketType::COMMAND_RSP));
        QCOMPARE(answers[0].id, 9u);
    }

    void brokenInputStops_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("line");
        // SYSCOMMAND, a well-formed header of a type the gateway never takes.
        QTest::newRow("bad type") << QByteArray::fromHex("4e564f33000000000800000000000000") << "NAVO3: bad type";
        // Only the last byte of the signature differs from a good header, 34 where 33 is expected,
        // so the whole word has to be compared.
        QTest::newRow("bad signature") << QByteArray::fromHex("4e564f34000000000100000000000000")
                                       << "NAVO3: bad signature";
        // A command announcing one variable and ending after the header.
        QTest::newRow("short read") << QByteArray::fromHex("4e564f33000000000300000000000000" "01000000")
                                    << "close or at end on wait";
    }

    void brokenInputStops()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        BelvoTest::MessageCapture cap;
        QPnxService service;
        QVERIFY(startFile(service, m_file));
        // Both spies are in place before the bytes go in, so the counts hold even if the service
        // reacts inside write.
        QSignalSpy errors(&service, &QAbstractService::error);
        QSignalSpy stopped(&service, &QAbstractService::stopped);
        // The raw bytes go in without a peer, because its wrapper would write only well-formed
        // headers.
        service.write(bytes);
        QTRY_COMPARE(stopped.count(), 1);
        // By the time stopped has arrived the error has been reported, and only once, although the
        // input may fail at several depths of reading.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).value<QAbstractService::ServiceError>(), QAbstractService::InternalError);
        QCOMPARE(service.errorString(), QStringLiteral("Internal protocol error"));
        QVERIFY2(cap.contains(line), qPrintable(cap.texts().join('\n')));
        // Stopped, but the project stays for a restart.
        QCOMPARE(service.archive(), m_archive);
    }

    void gatewayWritesNoTrace()
    {
        BelvoTest::MessageCapture cap;
        QPnxService service;
        QVERIFY(startFile(service, m_file));
        GatewayPeer peer(service);
        peer.initReq(0);
        peer.commandReq({intVariable(5, 1)});
        // Waiting for both answers makes sure that reading and writing have taken place before the
        // captured messages are looked at.
        QVERIFY(peer.collectCount(2).size() >= 2);
        QCOMPARE(cap.texts(QtInfoMsg), QStringList());
    }

    // ---- conveyors ----

    void conveyorTickOrderAndTiming()
    {
        QPnxService service;
        QVERIFY(startFile(service, m_file));
        GatewayPeer peer(service);
        using namespace Vesk::Orvel::Rozodu;
        // Both helpers create items without a key that fall due the given number of milliseconds
        // from now. The items are passed on as raw pointers and not deleted by the test.
        auto ack = [](long long ms) { return new AckItem(nullptr, ms); };
        auto syn = [](long long ms) { return new SynItem(nullptr, ms); };
        // Handed over out of order and in several calls; equal stamps keep hand-over order.
        const QDateTime base = QDateTime::currentDateTime();
        // The later variable comes first in the list, so the expected order can come only from
        // sorting by stamp. Both stamps are then replaced to share one base with variable 3.
        QVector<Variable> vars{intVariable(1, 1, 250), intVariable(2, 2, 0)};
        vars[0].setTimeStamp(base.addMSecs(250));
        vars[1].setTimeStamp(base);
        service.sendVariablesPacket(vars, true, true);
        Variable same3 = intVariable(3, 3);
        same3.setTimeStamp(base.addMSecs(250));
        service.sendVariablesPacket({same3}, false, false);
        service.sendRozoduSynPacket({syn(250)});
        service.sendRozoduAckPacket({ack(0), ack(250)});
        // Nothing has left yet, not even the variable already due: sending only queues, and the
        // packets are written once the event loop runs.
        QCOMPARE(service.pendingVariables(), 3);

        const QVector<GatewayAnswer> answers = peer.collect(600);
        // First tick: the due entries, one packet of each kind, in the order STATE_IND, ACK.
        QVector<quint32> types;
        for (const GatewayAnswer& a : answers)
            types << a.type;
        // Variable 2 and the first acknowledgement are due at once and make up the first two
        // packets. At +250 ms variables 1 and 3 share one STATE_IND, followed by the second
        // acknowledgement and the state item.
        QCOMPARE(types, (QVector<quint32>{LNavoPacketType::STATE_IND, LNavoPacketType::ROZODU_ACK,
                                          LNavoPacketType::STATE_IND, LNavoPacketType::ROZODU_ACK,
                                          LNavoPacketType::ROZODU_SYN}));
        QCOMPARE(answers[0].variables.size(), 1);
        QCOMPARE(answers[0].variables[0].getId(), 2u);
        QCOMPARE(answers[2].variables.size(), 2);
        QCOMPARE(answers[2].variables[0].getId(), 1u);
        QCOMPARE(answers[2].variables[1].getId(), 3u);
        // Variable 1 was handed over with both flags true and variable 3 with both false, yet
        // neither may arrive with a bit of 0xC0 set.
        for (const Variable& v : answers[2].variables)
            QCOMPARE(v.getAttributes() & 0xC0, 0);
        // The +250 ms answers all go on one tick.
        QVERIFY(qAbs(answers[2].atMs - answers[4].atMs) < 20);
        QCOMPARE(answers[3].result, 0);
        QCOMPARE(service.pendingVariables(), 0);
        QCOMPARE(service.pendingAcknowledgements(), 0);
        QCOMPARE(service.pendingStateItems(), 0);
    }

    void stampedAnswerIsNeverEarly()
    {
        QPnxService service;
        QVERIFY(startFile(service, m_file));
        GatewayPeer peer(service);
        const QDateTime due = QDateTime::currentDateTime().addMSecs(250);
        Variable v = intVariable(7, 7);
        v.setTimeStamp(due);
        service.sendVariablesPacket({v}, false, false);
        QVector<GatewayAnswer> answers;
        QDateTime arrived;
        QElapsedTimer clock;
        clock.start();
        while (answers.isEmpty() && clock.elapsed() < 2000) {
            // Short slices keep the measured time close to the arrival; a single long collect
            // would add its own length to it.
            answers = peer.collect(1);
            arrived = QDateTime::currentDateTime();
        }
        QCOMPARE(answers.size(), 1);
        const qint64 late = due.msecsTo(arrived);
        QVERIFY2(late >= 0, qPrintable(QString::number(late)));
        // The answer may come from 0 to 159 ms after its stamp, which leaves room for the wait
        // until the next tick and for a slow machine.
        QVERIFY2(late < 100 + 60, qPrintable(QString::number(late)));
        // With nothing due, the ticks write nothing.
        QVERIFY(peer.collect(250).isEmpty());
    }

    // While paused the twins go on reporting and nothing leaves: a state of a function or a
    // variable's value replaces the one held for it, the stamp of the held one being later than
    // that of the other; answers and records are all kept. After the resume, nothing is merged.
    // Each row hands over `first` (value 1), then `second` (value 2).
    void pauseMergesTheLatestOfEachFunction_data()
    {
        QTest::addColumn<QJsonObject>("first");
        QTest::addColumn<QJsonObject>("second");
        QTest::addColumn<QVector<int>>("leaving");
        const QJsonObject state{{"class", 1010102}};
        // The spec is taken by value, so the shared state and variable objects stay as they are
        // and each row changes only its own copy.
        const auto with = [](QJsonObject spec, const char* key, const QJsonValue& value) {
            spec.insert(QLatin1String(key), value);
            return spec;
        };
        const QJsonObject variable{{"variable", 515}};
        // Both stamps are the same here, and the second value wins: equal stamps count as newer.
        QTest::newRow("one function") << state << state << QVector<int>{2};
        // The held state is stamped 200 ms later than the new one, so the new one is dropped and
        // value 1 leaves.
        QTest::newRow("one function, the second stamped earlier") << with(state, "ahead", 200) << state
                                                                   << QVector<int>{1};
        QTest::newRow("one function, the second stamped later") << state << with(state, "ahead", 200)
                                                                 << QVector<int>{2};
        // Class, id and tag together tell functions apart. These rows change one of them at a
        // time, and both values have to survive.
        QTest::newRow("two tags") << with(state, "tag", "a1") << with(state, "tag", "a2") << QVector<int>{1, 2};
        QTest::newRow("no tag and an empty one") << state << with(state, "tag", "") << QVector<int>{1, 2};
        QTest::newRow("two devices") << state << with(state, "id", 2) << QVector<int>{1, 2};
        // Each hand-over with "key" creates a new UUID, so these are answers to two different
        // commands and both are kept.
        QTest::newRow("answers to two commands") << with(state, "key", true) << with(state, "key", true)
                                                 << QVector<int>{1, 2};
        QTest::newRow("a state and an answer") << state << with(state, "key", true) << QVector<int>{1, 2};
        // The same address and no key, but an action other than state: such items are not merged.
        QTest::newRow("progress") << with(state, "action", int(Vesk::Orvel::Rozodu::Action::progress))
                                  << with(state, "action", int(Vesk::Orvel::Rozodu::Action::progress))
                                  << QVector<int>{1, 2};
        const QJsonObject record{{"class", int(Vesk::Orvel::Rozodu::ClassId::History_Current)}};
        QTest::newRow("journal records") << record << record << QVector<int>{1, 2};
        QTest::newRow("one variable") << variable << variable << QVector<int>{2};
        QTest::newRow("one variable, the second stamped earlier") << with(variable, "ahead", 200) << variable
                                                                  << QVector<int>{1};
        QTest::newRow("two variables") << variable << with(variable, "variable", 516) << QVector<int>{1, 2};
        // A variable whose value is a string is kept each time, while integer values of the same
        // id replace one another.
        QTest::newRow("text answers of one variable") << with(variable, "text", true) << with(variable, "text", true)
                                                      << QVector<int>{1, 2};
    }

    void pauseMergesTheLatestOfEachFunction()
    {
        QFETCH(QJsonObject, first);
        QFETCH(QJsonObject, second);
        QFETCH(QVector<int>, leaving);
        using namespace Vesk::Orvel::Rozodu;
        // Both hand-overs count from this one moment, so rows without "ahead" get exactly equal
        // stamps and a difference of 200 ms is exact.
        const QDateTime base = QDateTime::currentDateTime();
        // Turns a row's spec into a variable or a state item carrying the value 1 or 2. Whatever
        // the spec leaves out falls back to id 1, the state action, a null key and no tag.
        const auto handOver = [&](QPnxService& service, const QJsonObject& spec, int value) {
            const QDateTime stamp = base.addMSecs(spec.value("ahead").toInt());
            if (spec.contains("variable")) {
                Value v;
                if (spec.value("text").toBool())
                    v.SetString(QString::number(value));
                else
                    v.SetInt(value);
                Variable variable(quint32(spec.value("variable").toInt()), v);
                variable.setTimeStamp(stamp);
                service.sendVariablesPacket({variable}, false, false);
                return;
            }
            const QUuid key = spec.value("key").toBool() ? QUuid::createUuid() : QUuid();
            auto* item = new SynItem(&key, stamp);
            item->setAction(Action::Enum(spec.value("action").toInt(Action::state)));
            auto* address = new Address;
            address->setId(spec.value("id").toInt(1));
            address->setCls(spec.value("class").toInt());
            if (spec.contains("tag"))
                address->setTag(spec.value("tag").toString());
            item->set_address(address);
            item->set_data(createAtom<int>(value));
            service.sendRozoduSynPacket({item});
        };
        // The rows share one service; each leaves it running with nothing waiting.
        if (!m_merging) {
            m_merging = std::make_unique<QPnxService>();
            QVERIFY(startFile(*m_merging, m_file));
            m_mergingPeer = std::make_unique<GatewayPeer>(*m_merging);
        }
        QPnxService& service = *m_merging;
        // Gathers the values in the order they leave, whichever kind of packet brings them. Text
        // answers carry the number as a string and are converted back. Gives up after 2 seconds,
        // so a lost value shows as a shorter list.
        const auto valuesLeaving = [&](int count) {
            QVector<int> values;
            QElapsedTimer clock;
            clock.start();
            while (values.size() < count && clock.elapsed() < 2000) {
                for (const GatewayAnswer& a : m_mergingPeer->collect(20)) {
                    for (const Variable& v : a.variables)
                        values << (v.getVal().GetType() == Value::String ? v.getVal().GetString().toInt()
                                                                         : v.getVal().GetInt());
                    if (a.type == LNavoPacketType::ROZODU_SYN)
                        for (const QJsonValue& item : QJsonDocument::fromJson(a.blob).object().value("items").toArray())
                            values << item.toObject().value("data").toObject().value("value").toInt();
                }
            }
            return values;
        };
        // A row fills either the variables or the state items. Adding the two lets the same checks
        // serve both.
        const auto waiting = [&] { return service.pendingVariables() + service.pendingStateItems(); };

        // Closing without clearing the project is a pause: what is handed over from here on is
        // held until the next start.
        service.close();
        handOver(service, first, 1);
        handOver(service, second, 2);
        // Checked before the restart, so the merging must have happened as the second value was
        // handed over and not when the packets were written.
        QCOMPARE(waiting(), leaving.size());
        QVERIFY(startFile(service, m_file));
        // The order counts too: in the row with two tags both stamps are equal, and 1 has to leave
        // before 2.
        QCOMPARE(valuesLeaving(leaving.size()), leaving);
        QCOMPARE(waiting(), 0);

        // Running, both leave, by their stamps.
        handOver(service, first, 1);
        handOver(service, second, 2);
        QVector<int> running = valuesLeaving(2);
        // Where the first value has the later stamp they leave as 2, 1. Sorting lets one
        // expectation serve all rows.
        std::sort(running.begin(), running.end());
        QCOMPARE(running, (QVector<int>{1, 2}));
        QCOMPARE(waiting(), 0);
    }

    // ---- lives ----

    void missingFileCancels()
    {
        QPnxService service;
        QSignalSpy errors(&service, &QAbstractService::error);
        QSignalSpy canceled(&service, &QAbstractService::canceled);
        QSignalSpy running(&service, &QAbstractService::running);
        QVERIFY(!startFile(service, m_dir.filePath(QStringLiteral("missing.cvp"))));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).value<QAbstractService::ServiceError>(), QAbstractService::LoadingError);
        QCOMPARE(service.errorString(), QStringLiteral("Loading content error"));
        QCOMPARE(canceled.count(), 1);
        // The service never gets as far as running, so a failed start can be told from one that
        // ran and then stopped.
        QCOMPARE(running.count(), 0);
        QVERIFY(service.archive().isEmpty());
        QCOMPARE(service.archiveHash(), 0u);
        // The path is not kept after the failure; the source falls back to this fixed text.
        QCOMPARE(service.source(), QStringLiteral("undefined source"));
        // Nothing is loading any more, so there is nothing to cancel and the call returns false.
        QVERIFY(!service.cancel());
    }

    // What a start that gives up says at each level: the service's error, the client's signal
    // and the session's report. A source that is away may come back, bytes of no project do not.
    void startFailures_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QAbstractService::ServiceError>("error");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("what");
        // The bytes can be read but are no archive, which is a content error: code 1, and the
        // client emits contentRejected.
        QTest::newRow("bytes of no ZIP archive") << true << QByteArrayLiteral("these bytes are no archive")
                                                << QAbstractService::ContentError << "Unreadable content" << 1
                                                << "holds no readable project";
        // A file without bytes is treated like one that can't be read, so it gets the loading
        // error and code 4 and not the content error.
        QTest::newRow("an empty file") << true << QByteArray() << QAbstractService::LoadingError
                                       << "Loading content error" << 4 << "is unavailable";
        QTest::newRow("no such file") << false << QByteArray() << QAbstractService::LoadingError
                                      << "Loading content error" << 4 << "is unavailable";
    }

    void startFailures()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, bytes);
        QFETCH(QAbstractService::ServiceError, error);
        QFETCH(QString, errorText);
        QFETCH(int, code);
        QFETCH(QString, what);
        const QString path = m_dir.filePath(QStringLiteral("failing.cvp"));
        // Removes what the previous row left behind; without this the row for a missing file would
        // find one.
        QFile::remove(path);
        if (present) {
            // The inner scope closes the file, so its bytes are written out before a service opens
            // it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }

        {
            // The service by itself. Loading the good file afterwards in the same object shows
            // that no error state is carried over.
            QPnxService service;
            QSignalSpy errors(&service, &QAbstractService::error);
            QVERIFY(!startFile(service, path));
            QCOMPARE(errors.count(), 1);
            QCOMPARE(errors.at(0).at(0).value<QAbstractService::ServiceError>(), error);
            QCOMPARE(service.errorString(), errorText);
            QVERIFY(service.archive().isEmpty());
            // The next start of a readable file is not taken for a failure of the same kind.
            QVERIFY(startFile(service, m_file));
            service.stop();
        }
        {
            // The same file through the client, where exactly one of the two signals is emitted:
            // contentRejected for code 1, maxConnectionAttempts for code 4.
            PnxClient client(nullptr, 2000);
            QSignalSpy rejected(&client, &ClientBase::contentRejected);
            QSignalSpy gaveUp(&client, &ClientBase::maxConnectionAttempts);
            client.start(PnxSrcType::FILE, path, QString(), 1, false);
            QCOMPARE(rejected.count(), code == 1 ? 1 : 0);
            QCOMPARE(gaveUp.count(), code == 1 ? 0 : 1);
            // Given up at once: no restart is armed.
            QTest::qWait(50);
            // The id still stands at 1, so the single attempt was not followed by another.
            QCOMPARE(client.attemptId(), 1u);
        }
        LNavoSession session;
        QSignalSpy loaded(&session, &LNavoSession::cvpLoaded);
        QByteArray parameters = fileParameters(path);
        session.startCvpSession(ProjectType::file, parameters, QString());
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(1).toBool(), false);
        const QJsonObject report = errorOf(loaded.at(0));
        QCOMPARE(report.value("code").toInt(), code);
        // arg takes both strings in one call, so a percent sign inside the path can't be mistaken
        // for a placeholder. For a missing file the text ends in "failing.cvp is unavailable".
        QCOMPARE(report.value("details").toString(), QStringLiteral("Server QPnxService: FILE; %1 %2").arg(path, what));
        // Gives a second report time to appear; the failure must be told once.
        QTest::qWait(50);
        QCOMPARE(loaded.count(), 1);
        session.stopCvpSession();
    }

    void pauseKeepsStopReleases()
    {
        QPnxService service;
        QVERIFY(startFile(service, m_file));
        const quint32 hash = service.archiveHash();
        const QUuid firstKey = service.sessionKey();
        QVERIFY(!firstKey.isNull());
        // Stamped a minute ahead, so that neither this variable nor the item below can fall due
        // and leave while the test runs.
        service.sendVariablesPacket({intVariable(1, 1, 60000)}, false, false);
        service.sendRozoduSynPacket({new Vesk::Orvel::Rozodu::SynItem(nullptr, 60000)});

        // Pause: the file changes meanwhile, but nothing is read again.
        service.close();
        QCOMPARE(int(service.state()), int(QAbstractService::StoppedState));
        // The key lives only as long as one run: null while stopped, and a different one after
        // each start.
        QVERIFY(service.sessionKey().isNull());
        const QByteArray changed = project(8);
        writeArchive(changed);
        // The same call as the first start, but the archive held in memory is used, so the file's
        // new project 8 goes unseen.
        QVERIFY(startFile(service, m_file));
        QCOMPARE(service.archive(), m_archive);
        QCOMPARE(service.archiveHash(), hash);
        QVERIFY(service.sessionKey() != firstKey);
        QCOMPARE(service.pendingVariables(), 1);
        QCOMPARE(service.pendingStateItems(), 1);
        GatewayPeer peer(service);
        // The hash from before the pause still matches, so the answer carries attribute 0 and no
        // archive.
        peer.initReq(1, hash);
        const QVector<GatewayAnswer> answers = peer.collectCount(1);
        QCOMPARE(answers.value(0).attr, 0u);

        // Stop: cleared, then closed; everything waiting goes, the next start reads anew.
        service.clearProject();
        service.close();
        // Clearing the project before closing makes the difference: the close further up kept both
        // waiting entries, this one drops them.
        QCOMPARE(service.pendingVariables(), 0);
        QCOMPARE(service.pendingStateItems(), 0);
        QVERIFY(startFile(service, m_file));
        QCOMPARE(service.archive(), changed);
        QCOMPARE(service.root()->projectID(), 8);
        // Puts the shared file back, since the tests that follow expect m_archive in it.
        writeArchive(m_archive);
    }

    // ---- cloud ----

    void cloudDownload_data()
    {
        QTest::addColumn<QList<QByteArray>>("script");
        QTest::addColumn<unsigned>("attempts");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QByteArray>("body");

        const QByteArray body = project(11);
        const QByteArray ok = BelvoTest::httpAnswer("200 OK", body);
        const QByteArray fail = BelvoTest::httpAnswer("500 Internal Server Error", "no");
        // The responder gives the scripted answers one after another. With a failure first, two
        // attempts reach the good answer and make two requests; one attempt stops after the
        // failure, and the second answer is not asked for.
        QTest::newRow("served") << QList<QByteArray>{ok} << 1u << true << 1 << body;
        QTest::newRow("fails once, two attempts") << QList<QByteArray>{fail, ok} << 2u << true << 2 << body;
        QTest::newRow("fails once, one attempt") << QList<QByteArray>{fail, ok} << 1u << false << 1 << body;
    }

    void cloudDownload()
    {
        QFETCH(QList<QByteArray>, script);
        QFETCH(unsigned, attempts);
        QFETCH(bool, starts);
        QFETCH(int, requests);
        QFETCH(QByteArray, body);

        const BelvoTest::TestCa& ca = BelvoTest::TestCa::shared();
        // Has to stay in scope through the download, because the responder's certificate is signed
        // by the test authority.
        const BelvoTest::TrustedCa trust(ca);

        BelvoTest::HttpStandIn responder(BelvoTest::HttpStandIn::Silent);
        QVERIFY(responder.useTls(ca));
        responder.answerInTurn(script);
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        // Starts without a cache directory, so the check below can tell that the service made it.
        QDir(cache).removeRecursively();

        // Capturing from before the start covers all messages of the download when they are
        // searched for the password.
        BelvoTest::MessageCapture cap;
        QPnxService service;
        service.start(PnxSrcType::CLOUD, responder.url(QStringLiteral("/stage/123456789012.cvp")).toString(),
                      QStringLiteral("s3cret-pass"), false, attempts, clientMode);
        // No wait is needed: start returns after the last attempt, with the service either running
        // or stopped.
        QCOMPARE(service.state() == QAbstractService::RunningState, starts);
        QCOMPARE(responder.requests().size(), requests);
        QCOMPARE(service.archive(), starts ? body : QByteArray());
        // The cache directory is made, and left empty: the archive stays in memory.
        QVERIFY(QDir(cache).exists());
        QCOMPARE(QDir(cache).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QVERIFY(!cap.contains(QStringLiteral("s3cret-pass")));
    }

    void cancelDuringDownload()
    {
        BelvoTest::HttpStandIn responder(BelvoTest::HttpStandIn::Silent);   // plain http
        QPnxService service;
        QSignalSpy canceled(&service, &QAbstractService::canceled);
        bool broke = false;
        // Fires while start below is still waiting for the silent responder, which works because
        // the download keeps handling events. cancel returns true only if it found a load to break
        // off.
        QTimer::singleShot(200, &service, [&] { broke = service.cancel(); });
        QElapsedTimer clock;
        clock.start();
        service.start(PnxSrcType::CLOUD, responder.url().toString(), QString(), false, 3, clientMode);
        QVERIFY(broke);
        // The cancel has to end the whole start, and not just the current one of its three
        // attempts.
        QVERIFY(clock.elapsed() < 3000);
        QCOMPARE(canceled.count(), 1);
        QCOMPARE(int(service.state()), int(QAbstractService::StoppedState));
        QVERIFY(service.archive().isEmpty());
        QVERIFY(!service.cancel());
    }

    void pauseDuringDownloadLeavesStopped()
    {
        BelvoTest::HttpStandIn responder(BelvoTest::HttpStandIn::Silent);
        QPnxService service;
        QSignalSpy running(&service, &QAbstractService::running);
        // A close during the load has to win over the load: the start that is under way must not
        // bring the service to running afterwards.
        QTimer::singleShot(200, &service, [&] { service.close(); });
        service.start(PnxSrcType::CLOUD, responder.url().toString(), QString(), false, 1, clientMode);
        QCOMPARE(running.count(), 0);
        QCOMPARE(int(service.state()), int(QAbstractService::StoppedState));
        // A later start begins cleanly.
        const QByteArray second = project(12);
        // The responder has been silent up to here; with a scripted answer the same service and
        // the same URL now load to the end.
        responder.answerInTurn({BelvoTest::httpAnswer("200 OK", second)});
        service.start(PnxSrcType::CLOUD, responder.url().toString(), QString(), false, 1, clientMode);
        QCOMPARE(running.count(), 1);
        QCOMPARE(service.archive(), second);
    }

    // ---- device client ----

    void clientInfoAndLines()
    {
        BelvoTest::MessageCapture cap;
        PnxClient client(nullptr, 2000);
        QSignalSpy init(&client, &ClientBase::deviceInit);
        client.start(PnxSrcType::FILE, m_file, QString(), 1, false);
        // A file start finishes inside the call, so the signal has been counted without spinning
        // the event loop.
        QCOMPARE(init.count(), 1);
        const QString info = QStringLiteral("QPnxService: FILE; %1").arg(m_file);
        QCOMPARE(client.getInfo(false), info);
        // With true the path is replaced by a fixed text, while the kind of source stays visible.
        QCOMPARE(client.getInfo(true), QStringLiteral("QPnxService: FILE; undefined source"));
        QVERIFY(cap.count(QtDebugMsg, QStringLiteral("QASS StartPendingState %1").arg(info)) == 1);
        QVERIFY(cap.count(QtDebugMsg, QStringLiteral("QASS RunningState %1").arg(info)) == 1);
        // One start counts as one connection and one attempt.
        QCOMPARE(client.connectId(), 1u);
        QCOMPARE(client.attemptId(), 1u);
    }

    void clientPauseKeepsStopClears()
    {
        PnxClient client(nullptr, 2000);
        QSignalSpy done(&client, &ClientBase::deviceDone);
        client.start(PnxSrcType::FILE, m_file, QString(), 1, false);
        client.pause();
        // The client reports the device as gone on a pause just as on a stop. The difference lies
        // in the service, which still holds the archive.
        QCOMPARE(done.count(), 1);
        QCOMPARE(client.service()->archive(), m_archive);
        QVERIFY(client.resume());
        client.stop();
        // The resume brought the device back, so the stop reports it gone a second time, and now
        // the archive is cleared too.
        QCOMPARE(done.count(), 2);
        QVERIFY(client.service()->archive().isEmpty());
        QCOMPARE(client.runState(), qint32(ClientBase::Stopped));
    }

    void clientIgnoresInvalidStart_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("source");
        // Each row breaks one condition and keeps the other in order: a usable path with no known
        // kind, then a file without a source.
        QTest::newRow("unknown kind") << int(PnxSrcType::UNKNOWN) << m_file;
        QTest::newRow("null source") << int(PnxSrcType::FILE) << QString();
    }

    void clientIgnoresInvalidStart()
    {
        QFETCH(int, kind);
        QFETCH(QString, source);
        PnxClient client(nullptr, 2000);
        // Watches the service inside the client: no state change at all means that the bad
        // arguments were turned away before they reached it.
        QSignalSpy state(client.service(), &QAbstractService::stateChanged);
        client.start(PnxSrcType::Enum(kind), source, QString(), 1, false);
        QCOMPARE(client.runState(), qint32(ClientBase::Stopped));
        QCOMPARE(state.count(), 0);
    }

    void clientGivesUpOnMissingFile()
    {
        BelvoTest::MessageCapture cap;
        PnxClient client(nullptr, 2000);
        QSignalSpy gaveUp(&client, &ClientBase::maxConnectionAttempts);
        QSignalSpy init(&client, &ClientBase::deviceInit);
        const QString missing = m_dir.filePath(QStringLiteral("none.cvp"));
        // The embedded kind is given a path as well, so one that does not exist fails in the same
        // way as a missing file.
        client.start(PnxSrcType::EMBEDDED, missing, QString(), 1, false);
        QCOMPARE(gaveUp.count(), 1);
        // deviceInit is not emitted for a load that failed, so nobody is handed a device that
        // can't be used.
        QCOMPARE(init.count(), 0);
        const QString info = QStringLiteral("QPnxService: EMBEDDED; %1").arg(missing);
        // Each step is logged once, with the kind and the source in the line, first the error and
        // then the stop.
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("QASS LoadingError %1").arg(info)), 1);
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("QASS StoppedState %1").arg(info)), 1);
    }

    void clientWithoutTimeoutNeverRestarts()
    {
        // A timeout of 0 turns restarts off, where the other client tests pass 2000.
        PnxClient client(nullptr, 0);
        QSignalSpy gaveUp(&client, &ClientBase::maxConnectionAttempts);
        client.start(PnxSrcType::FILE, m_file, QString(), 1, false);
        // Closing the service directly goes past the client, which sees it as a loss and not as a
        // pause or stop of its own.
        client.service()->close();   // lost while running
        QTest::qWait(50);
        QCOMPARE(client.attemptId(), 1u);
        // The loss is not reported as running out of attempts either: the client simply stays
        // where it is.
        QCOMPARE(gaveUp.count(), 0);
    }

    void cloudInfoHasNoPassword()
    {
        PnxClient client(nullptr, 0);
        // The password is given twice, inside the URL and as an argument. The info line has to
        // drop it from both, while the user name in front of the host stays.
        client.start(PnxSrcType::CLOUD, QStringLiteral("http://user:pw@127.0.0.1:1/a.cvp"), QStringLiteral("pw"),
                     1, false);
        QVERIFY(!client.getInfo(false).contains(QStringLiteral("pw")));
        QVERIFY(client.getInfo(false).startsWith(QStringLiteral("QPnxService: CLOUD; http://user@127.0.0.1:1")));
    }

    // ---- protocol session over the gateway ----

    void sessionLoadsFileProject()
    {
        LNavoSession session;
        QSignalSpy loaded(&session, &LNavoSession::cvpLoaded);
        QByteArray parameters = fileParameters(m_file);
        session.startCvpSession(ProjectType::file, parameters, QString());
        // The manager exists as soon as the session is started, before the project has arrived,
        // and is gone again after the stop.
        QVERIFY(session.getMQTTManagerPtr());
        // Here a wait is needed: the service is running at once, but the session receives the
        // archive through the handshake, which needs the event loop.
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).toByteArray(), m_archive);
        QCOMPARE(loaded.at(0).at(1).toBool(), true);
        QTRY_VERIFY(session.isReady());

        // Pause and resume: the same hash, so no second archive.
        session.pauseCvpSession(true);
        // A paused session stops being ready at once, and it is ready again only after a new
        // handshake.
        QVERIFY(!session.isReady());
        session.pauseCvpSession(false);
        QTRY_VERIFY(session.isReady());
        QTest::qWait(50);
        // Still one signal: the answer to the second handshake held no archive, so the project was
        // not announced again.
        QCOMPARE(loaded.count(), 1);

        session.stopCvpSession();
        QVERIFY(!session.getMQTTManagerPtr());
        // After a stop the session keeps no client; a later start creates its own.
        QCOMPARE(session.client(), nullptr);
    }

    void sessionReportsMissingProject()
    {
        LNavoSession session;
        QSignalSpy loaded(&session, &LNavoSession::cvpLoaded);
        const QString missing = m_dir.filePath(QStringLiteral("gone.cvp"));
        QByteArray parameters = fileParameters(missing);
        // The embedded kind takes the same parameters as a file, and only the kind named in the
        // details differs.
        session.startCvpSession(ProjectType::embedded, parameters, QString());
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(1).toBool(), false);
        const QJsonObject error = errorOf(loaded.at(0));
        // Code 4 stands for a source that is unavailable, as in the table of start failures.
        QCOMPARE(error.value("code").toInt(), 4);
        QCOMPARE(error.value("details").toString(),
                 QStringLiteral("Server QPnxService: EMBEDDED; %1 is unavailable").arg(missing));
        QTest::qWait(50);
        QCOMPARE(loaded.count(), 1);
        session.stopCvpSession();
    }

    void sessionCancelsDownload()
    {
        BelvoTest::HttpStandIn responder(BelvoTest::HttpStandIn::Silent);
        LNavoSession session;
        QSignalSpy loaded(&session, &LNavoSession::cvpLoaded);
        // The responder never answers by itself, so the load is still waiting when the cancel
        // arrives after 200 ms.
        QTimer::singleShot(200, &session, [&] { session.cancelCvpSession(); });
        QByteArray parameters = urlParameters(responder.url(), 1);
        session.startCvpSession(ProjectType::cloud, parameters, QStringLiteral("pw"));
        QTRY_COMPARE(loaded.count(), 1);
        const QJsonObject error = errorOf(loaded.at(0));
        // A cancel has a code of its own, -1, which sets it apart from unreadable content (1) and
        // an unavailable source (4).
        QCOMPARE(error.value("code").toInt(), -1);
        QVERIFY(error.value("details").toString().endsWith(QStringLiteral("cancel async loading")));
        QVERIFY(!error.value("details").toString().contains(QStringLiteral("pw@")));
        // The session stays started until stopped; the client does not come back.
        QCOMPARE(session.projectType(), ProjectType::cloud);
        // Leaves time for a restart or a second report; neither may follow a cancel.
        QTest::qWait(100);
        QCOMPARE(loaded.count(), 1);
        session.stopCvpSession();
    }

    void sessionPausedDuringLoadGetsNoDevice()
    {
        BelvoTest::HttpStandIn responder(BelvoTest::HttpStandIn::Silent);
        LNavoSession session;
        QSignalSpy loaded(&session, &LNavoSession::cvpLoaded);
        QTimer::singleShot(200, &session, [&] { session.pauseCvpSession(true); });
        QByteArray parameters = urlParameters(responder.url(), 1);
        session.startCvpSession(ProjectType::cloud, parameters, QString());
        // The cast holds because a cloud session runs on a PnxClient. The client is still there
        // after the pause, only its service has stopped.
        auto* client = static_cast<PnxClient*>(session.client());
        QCOMPARE(int(client->service()->state()), int(QAbstractService::StoppedState));
        QTest::qWait(100);
        // A pause is not a failure, so unlike a cancel it is not reported, and no project is
        // announced.
        QCOMPARE(loaded.count(), 0);
        QVERIFY(!session.isReady());
        // Resumed, the load starts again from the beginning.
        const QByteArray resumed = project(13);
        // The parameters are not passed again: the session remembers its source and asks the same
        // responder, which now has an answer.
        responder.answerInTurn({BelvoTest::httpAnswer("200 OK", resumed)});
        session.pauseCvpSession(false);
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).toByteArray(), resumed);
        session.stopCvpSession();
    }

    void sessionStoppedDuringLoad()
    {
        // The client goes while its gateway waits for the download: the start unwinds cleanly.
        BelvoTest::HttpStandIn responder(BelvoTest::HttpStandIn::Silent);
        LNavoSession session;
        QSignalSpy loaded(&session, &LNavoSession::cvpLoaded);
        // The stop runs inside startCvpSession, below the client's own start on the call stack, so
        // the client can't simply be destroyed on the spot.
        QTimer::singleShot(200, &session, [&] { session.stopCvpSession(); });
        QByteArray parameters = urlParameters(responder.url(), 1);
        session.startCvpSession(ProjectType::cloud, parameters, QString());
        QCOMPARE(session.client(), nullptr);
        QCOMPARE(session.projectType(), ProjectType::empty);
        // Carries out deferred deletions now, so that a late effect of the client's destruction
        // would show in the checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(50);
        QCOMPARE(loaded.count(), 0);
        // And a start of another kind follows.
        QByteArray again = fileParameters(m_file);
        // The session can be used again with another kind of source, and this load is the first
        // one to be announced.
        session.startCvpSession(ProjectType::file, again, QString());
        QTRY_COMPARE(loaded.count(), 1);
        session.stopCvpSession();
    }
};

BELVO_TEST_MAIN(TestPnxService)
#include "tst_pnxservice.moc"
