#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace Vesk::Orvel::Synchronizer {
class LNavoSession;
class Variable;
} // namespace Vesk::Orvel::Synchronizer

namespace BelvoTest {

class Broker;

// The broker project of the bridge tests: project 5 with the dimmable light 17, the indicator 8
// and the lighting subsystem 3, and one server that a broker gateway does not read.
QByteArray bridgeArchive();

// A broker of its own for a test that stops or restarts it, with the archive retained.
bool startBrokerWithArchive(Broker& broker, const QByteArray& archive);

// Starts the broker with the bridge archive and the session on it through the gateway bridge,
// then gives the session's topics the project's id as the UI session does once the project is
// read; false when the project did not arrive or the session is not ready within 5 s.
bool startBridgeSession(Broker& broker, Vesk::Orvel::Synchronizer::LNavoSession& session);

// Publishes the archive retained on "Project/5/Cvp" from a file, as a site would.
bool publishArchive(const Broker& broker, const QByteArray& archive);
// Removes the retained archive again.
bool clearArchive(const Broker& broker);

// Publishes bytes as they are (through a file: a command line cannot carry a zero byte).
bool publishBytes(const Broker& broker, const QString& topic, const QByteArray& payload);

// A legacy variable in its wire form, as the broker carries it.
QByteArray variableBytes(const Vesk::Orvel::Synchronizer::Variable& variable);

// A mosquitto_sub -v running beside the test. drain() publishes a marker to itself and returns
// everything that arrived before it, exactly as mosquitto_sub printed it.
class BrokerWatch
{
public:
    BrokerWatch(const Broker& broker, const QStringList& topics, const QStringList& extra = QStringList());
    ~BrokerWatch();
    BrokerWatch(const BrokerWatch&) = delete;
    BrokerWatch& operator=(const BrokerWatch&) = delete;

    bool isSubscribed() const { return m_subscribed; }
    QByteArray drain(int settleMs = 150);
    QProcess& process() { return m_process; }

private:
    const Broker& m_broker;
    QProcess m_process;
    QString m_id;
    QByteArray m_output;
    bool m_subscribed = false;
    int m_markers = 0;
};

} // namespace BelvoTest
