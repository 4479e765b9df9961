/*
 * Sets up a broker that holds a small project archive, starts a session on it, and watches what
 * the broker passes on. The archive is published retained before the session starts, so the
 * session finds it when it subscribes. Outgoing traffic is checked through a mosquitto_sub process
 * whose output is cut at numbered markers, which tells a test that everything before the marker
 * has been collected.
 */
#include "BridgeFixture.h"

#include "support/Broker.h"
#include "support/ZipArchive.h"
#include "sync/session/LNavoSession.h"
#include "sync/session/LNavoStreamWrapper.h"
#include "sync/topics/MQTTManagerObject.h"
#include "sync/variables/Variable.h"

#include <QBuffer>
#include <QDataStream>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QThread>

namespace BelvoTest {

namespace {

// Each watch subscribes to this topic besides those of the test, so it sees its own markers.
const QString markerTopic = QStringLiteral("Watch/Marker");

} // namespace

QByteArray bridgeArchive()
{
    QMap<QString, QByteArray> members;
    members.insert(QStringLiteral("header.json"), R"({"header": {"project": {"id": 5, "name": "Bridge"}}})");
    members.insert(QStringLiteral("engineries.json"), R"({"engineries": [
        {"id": 17, "key": "{00000000-0000-0000-0000-000000000017}", "type": "DimmingLight"},
        {"id": 8, "key": "{00000000-0000-0000-0000-000000000008}", "type": "Indicator"}]})");
    members.insert(QStringLiteral("subgineries.json"),
                   R"({"subgineries": [{"id": 3, "key": "{00000000-0000-0000-0000-000000000003}", "type": "Lighting"}]})");
    members.insert(QStringLiteral("servers.json"),
                   R"({"servers": [{"id": 1, "key": "{00000000-0000-0000-0000-000000000001}", "type": "Ferro"}]})");
    return zipArchive(members);
}

bool publishArchive(const Broker& broker, const QByteArray& archive)
{
    // -r makes the broker keep the message and hand it to clients that subscribe later.
    return broker.publish({"-r", "-t", "Project/5/Cvp"}, archive);
}

bool startBrokerWithArchive(Broker& broker, const QByteArray& archive)
{
    return broker.start() && publishArchive(broker, archive);
}

bool startBridgeSession(Broker& broker, Vesk::Orvel::Synchronizer::LNavoSession& session)
{
    namespace S = Vesk::Orvel::Synchronizer;
    if (!startBrokerWithArchive(broker, bridgeArchive()))
        return false;
    // The spy must exist before the session starts, or an early signal would be missed.
    QSignalSpy loaded(&session, &S::LNavoSession::cvpLoaded);
    QByteArray parameters;
    QDataStream out(&parameters, QIODevice::WriteOnly);
    // The stream has no field names, so the order and types (URL, int, bool) must match what the
    // session reads.
    out << QUrl(broker.url()) << 1 << false;
    session.startCvpSession(S::ProjectType::broker, parameters, QString());
    if (!QTest::qWaitFor([&] { return loaded.count() == 1 && session.isReady(); }, 5000))
        return false;
    session.getMQTTManagerPtr()->setProjectID(5);
    return true;
}

bool publishBytes(const Broker& broker, const QString& topic, const QByteArray& payload)
{
    return broker.publish({"-t", topic}, payload);
}

bool clearArchive(const Broker& broker)
{
    // -n sends an empty payload, and an empty retained message makes the broker forget the one it
    // kept.
    return broker.publish({"-r", "-t", "Project/5/Cvp", "-n"});
}

QByteArray variableBytes(const Vesk::Orvel::Synchronizer::Variable& variable)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Vesk::Orvel::Synchronizer::LNavoStreamWrapper writer;
    writer.setDevice(&buffer);
    writer.writeVariable(variable, false, false);
    writer.unsetDevice();
    return buffer.data();
}

BrokerWatch::BrokerWatch(const Broker& broker, const QStringList& topics, const QStringList& extra)
    : m_broker(broker)
    , m_id(QStringLiteral("watch%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')))
{
    QStringList arguments{"-h", broker.host(), "-p", QString::number(broker.port()), "-v", "-i", m_id,
                          "-t", markerTopic};
    for (const QString& topic : topics)
        arguments << "-t" << topic;
    arguments << extra;
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                     [this] { m_output += m_process.readAllStandardOutput(); });
    m_process.start(QStringLiteral("mosquitto_sub"), arguments);
    // A running process is not enough: until the broker has acknowledged the subscriptions, a
    // published message could pass unseen.
    m_subscribed = m_process.waitForStarted(5000)
        && broker.waitForLog(QStringLiteral("Sending SUBACK to %1").arg(m_id), 1, 5000);
}

BrokerWatch::~BrokerWatch()
{
    // The process must end here, because its output handler appends to m_output, which is
    // destroyed before m_process.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QByteArray BrokerWatch::drain(int settleMs)
{
    // What the gateway wrote leaves its socket only when the event loop runs.
    QDeadlineTimer settle(settleMs);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The running number makes each marker differ, so a marker left over from an earlier call
    // cannot end this one.
    const QByteArray marker = QByteArray("marker") + QByteArray::number(++m_markers);
    m_broker.publish({"-t", markerTopic, "-m", QString::fromLatin1(marker)});
    // With -v mosquitto_sub prints topic, space, payload and newline. The newline keeps marker1
    // from matching inside marker12.
    const QByteArray line = markerTopic.toLatin1() + ' ' + marker + '\n';
    QDeadlineTimer deadline(5000);
    while (!m_output.contains(line) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        m_process.waitForReadyRead(10);
    }
    const int end = m_output.indexOf(line);
    // A text of its own tells a lost marker from an empty result, which means that nothing
    // arrived.
    if (end < 0)
        return QByteArray("<no marker>");
    const QByteArray before = m_output.left(end);
    // Output after the marker stays for the next call: from "A 1", marker line, "B 2" this call
    // returns "A 1" with its newline and keeps "B 2".
    m_output.remove(0, end + line.size());
    return before;
}

} // namespace BelvoTest
