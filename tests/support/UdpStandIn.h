#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUdpSocket>
#include <QVector>

namespace BelvoTest {

// One listening endpoint of a discovery answer.
struct SopraEndpoint
{
    QString address;
    int port = 0;
    QString service = QStringLiteral("navo3");
    QString protocol = QStringLiteral("tcp");
};

// A whole discovery answer of an application server, as a server writes it: version "1.0",
// the server part with its endpoints, a project and the machine's interface addresses. A test
// changes or removes members for the variants it needs.
QJsonObject sopraAnswer(const QStringList& ips, const QVector<SopraEndpoint>& endpoints,
                        const QString& projectTitle = QStringLiteral("Demo office"));

// The same as datagram bytes (compact UTF-8 JSON).
QByteArray sopraDatagram(const QJsonObject& answer);

// A discovery server on 127.0.0.1: records every datagram it receives and answers each probe
// ("VDP1") with its answer datagrams, sent back to the probe's sender. Runs on the thread that
// makes it, through the event loop.
class UdpStandIn : public QObject
{
    Q_OBJECT

public:
    explicit UdpStandIn(QObject* parent = nullptr);

    // Binds 127.0.0.1 (port 0 picks a free one); false when it cannot.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_socket.localPort(); }
    // "127.0.0.1:<port>", the form of a discovery target.
    QString target() const;

    // Sent, in order, to the sender of every probe from now on; empty: probes go unanswered.
    void setAnswers(const QList<QByteArray>& answers) { m_answers = answers; }
    // Sends bytes from the stand-in's socket to 127.0.0.1:port.
    bool sendTo(quint16 port, const QByteArray& bytes);

    QList<QByteArray> received() const { return m_received; }
    // Milliseconds since listen() at which each datagram arrived.
    QVector<qint64> receivedTimes() const { return m_times; }
    QVector<quint16> senderPorts() const { return m_senderPorts; }
    // Spins the caller's event loop until that many datagrams arrived or the time is up.
    bool waitReceived(int count, int msecs = 10000) const;

private:
    void readDatagrams();

    QUdpSocket m_socket;
    QElapsedTimer m_clock;
    QList<QByteArray> m_answers;
    QList<QByteArray> m_received;
    QVector<qint64> m_times;
    QVector<quint16> m_senderPorts;
};

} // namespace BelvoTest
