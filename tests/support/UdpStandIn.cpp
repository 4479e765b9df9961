/*
 * Plays a discovery server over one UDP socket on loopback and builds the JSON answers it gives.
 * Incoming datagrams are logged by a readyRead handler, which also answers probes, so nothing is
 * recorded or answered unless the event loop runs. Call listen() first: it binds the socket and
 * starts the clock that arrival times are measured with.
 */
#include "support/UdpStandIn.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QTest>

namespace BelvoTest {

QJsonObject sopraAnswer(const QStringList& ips, const QVector<SopraEndpoint>& endpoints, const QString& projectTitle)
{
    QJsonArray listen;
    for (const SopraEndpoint& e : endpoints)
        listen.append(QJsonObject{{QStringLiteral("address"), e.address},
                                  {QStringLiteral("port"), e.port},
                                  {QStringLiteral("service"), e.service},
                                  {QStringLiteral("protocol"), e.protocol}});
    QJsonArray interfaces;
    for (const QString& ip : ips)
        interfaces.append(QJsonObject{{QStringLiteral("ip"), ip}});
    // Only the endpoints, the interface addresses and the title come from the arguments; the rest
    // is constant, so equal arguments give equal objects.
    return QJsonObject{
        {QStringLiteral("vdp"), QStringLiteral("1.0")},
        {QStringLiteral("server"),
         QJsonObject{{QStringLiteral("date"), QStringLiteral("2026-03-01T10:20:30.250")},
                     {QStringLiteral("build"), QJsonObject{{QStringLiteral("number"), 812}}},
                     {QStringLiteral("version"), QStringLiteral("5.2.1")},
                     {QStringLiteral("listen"), listen}}},
        {QStringLiteral("project"),
         QJsonObject{{QStringLiteral("id"), 7},
                     {QStringLiteral("name"), QStringLiteral("site")},
                     {QStringLiteral("title"), projectTitle},
                     {QStringLiteral("version"), 3}}},
        {QStringLiteral("hardware"), QJsonObject{{QStringLiteral("interfaces"), interfaces}}}};
}

QByteArray sopraDatagram(const QJsonObject& answer)
{
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

UdpStandIn::UdpStandIn(QObject* parent)
    : QObject(parent)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &UdpStandIn::readDatagrams);
}

bool UdpStandIn::listen(quint16 port)
{
    m_clock.start();
    return m_socket.bind(QHostAddress(QHostAddress::LocalHost), port);
}

QString UdpStandIn::target() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

bool UdpStandIn::sendTo(quint16 port, const QByteArray& bytes)
{
    // The datagram leaves from the listening socket, so its receiver sees port() as the sender's
    // port.
    return m_socket.writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost), port) == bytes.size();
}

bool UdpStandIn::waitReceived(int count, int msecs) const
{
    // Counts from the first datagram, not from this call: with two already received, a count of 3
    // waits for one more and a count of 2 returns at once.
    return QTest::qWaitFor([&] { return m_received.size() >= count; }, msecs);
}

void UdpStandIn::readDatagrams()
{
    // One readyRead can stand for several datagrams, so the socket is emptied here.
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        // The three lists grow together, so one index describes the same datagram in each of them.
        // This happens before the probe check, so other datagrams are recorded too.
        m_received << datagram.data();
        m_times << m_clock.elapsed();
        m_senderPorts << quint16(datagram.senderPort());
        if (datagram.data() != "VDP1")
            continue;
        for (const QByteArray& answer : qAsConst(m_answers))
            m_socket.writeDatagram(answer, datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

} // namespace BelvoTest
