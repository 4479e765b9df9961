/*
 * Plays an HTTP or HTTPS server on the loopback address: it gathers the bytes of a connection
 * until a request is whole, records it and writes the next scripted reply. It listens from
 * construction on, so url() has a port at once. Whether a connection speaks TLS is settled as it
 * arrives, by whether a certificate is set, so useTls() must come before the client connects. A
 * separate guard swaps the default TLS configuration for as long as it lives.
 */
#include "support/HttpResponder.h"

#include "support/TestCa.h"

#include <QFile>
#include <QSslSocket>
#include <QTcpSocket>

namespace BelvoTest {

// Each header line in extra must bring its own "\r\n", as the blank line follows it directly: "X:
// 1\r\n" with body "hi" gives Content-Length 2 and one added header.
QByteArray httpAnswer(const QByteArray& status, const QByteArray& body, const QByteArray& extra)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

TrustedCa::TrustedCa(const TestCa& ca)
    : m_saved(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration trusting = m_saved;
    // Replaces the whole list of authorities, so certificates from others are not accepted through
    // the default configuration meanwhile.
    trusting.setCaCertificates(ca.caCertificates());
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustedCa::~TrustedCa()
{
    QSslConfiguration::setDefaultConfiguration(m_saved);
}

void MaybeTlsServer::incomingConnection(qintptr descriptor)
{
    if (certificate.isNull()) {
        QTcpServer::incomingConnection(descriptor);
        return;
    }
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate);
    socket->setPrivateKey(key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    addPendingConnection(socket);
    // Starts the server side of the handshake; readyRead then delivers decrypted bytes, so the
    // same reading code serves both kinds of socket.
    socket->startServerEncryption();
}

HttpResponder::HttpResponder()
{
    server.listen(QHostAddress(QStringLiteral("127.0.0.1")));
    connect(&server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            auto* buffer = new QByteArray;
            connect(s, &QObject::destroyed, [buffer] { delete buffer; });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
                buffer->append(s->readAll());
                const int end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                int length = 0;
                for (const QByteArray& line : buffer->left(end).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toInt();
                // The 4 is the blank line's "\r\n\r\n": with end at 40 and a length of 10, the
                // request is whole at 54 bytes.
                if (buffer->size() < end + 4 + length)
                    return;
                requests << *buffer;
                buffer->clear();
                const QByteArray reply = script.isEmpty() ? QByteArray() : script.takeFirst();
                if (!reply.isEmpty()) {
                    s->write(reply);
                    s->disconnectFromHost();
                }
            });
        }
    });
}

bool HttpResponder::useTls(const TestCa& ca)
{
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(ca.certFile());
    QFile keyFile(ca.keyFile());
    if (certs.isEmpty() || !keyFile.open(QIODevice::ReadOnly))
        return false;
    server.certificate = certs.first();
    // The file must hold an elliptic-curve key; another kind gives a null key and a false result.
    server.key = QSslKey(keyFile.readAll(), QSsl::Ec);
    return !server.key.isNull();
}

QUrl HttpResponder::url(const QString& path, const QString& userInfo) const
{
    const char* scheme = server.certificate.isNull() ? "http" : "https";
    QUrl u(QStringLiteral("%1://127.0.0.1:%2%3").arg(QLatin1String(scheme)).arg(server.serverPort()).arg(path));
    if (!userInfo.isEmpty())
        u.setUserInfo(userInfo);
    return u;
}

} // namespace BelvoTest
