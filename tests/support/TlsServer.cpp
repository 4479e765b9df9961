/*
 * Accepts connections as plain TCP sockets or as encrypted ones, depending on whether useTls() has
 * loaded a certificate and key.
 */
#include "support/TlsServer.h"

#include "support/TestCa.h"

#include <QFile>
#include <QSslSocket>

namespace BelvoTest {

bool TlsServer::useTls(const TestCa& ca)
{
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(ca.certFile());
    QFile keyFile(ca.keyFile());
    if (certs.isEmpty() || !keyFile.open(QIODevice::ReadOnly))
        return false;
    const QSslKey key(keyFile.readAll(), QSsl::Ec);
    if (key.isNull())
        return false;
    // Both members are set only after both files have parsed, so a failed call leaves the server
    // in its former mode.
    m_certificate = certs.first();
    m_key = key;
    return true;
}

void TlsServer::incomingConnection(qintptr descriptor)
{
    if (!isTls()) {
        QTcpServer::incomingConnection(descriptor);
        return;
    }
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    // The socket is queued before its handshake has finished, so a caller may receive it while it
    // is not yet encrypted.
    addPendingConnection(socket);
    socket->startServerEncryption();
}

} // namespace BelvoTest
