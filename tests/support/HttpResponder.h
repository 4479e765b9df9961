#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QUrl>

namespace BelvoTest {

class TestCa;

// A whole HTTP/1.1 answer that closes the connection.
QByteArray httpAnswer(const QByteArray& status, const QByteArray& body, const QByteArray& extra = QByteArray());

// While alive, the default TLS configuration trusts the authority (as the system store would
// trust a real one); the previous configuration comes back afterwards.
class TrustedCa
{
public:
    explicit TrustedCa(const TestCa& ca);
    ~TrustedCa();
    TrustedCa(const TrustedCa&) = delete;
    TrustedCa& operator=(const TrustedCa&) = delete;

private:
    QSslConfiguration m_saved;
};

// Plain TCP, or TLS with the given certificate once one is set.
class MaybeTlsServer : public QTcpServer
{
public:
    QSslCertificate certificate;
    QSslKey key;

protected:
    void incomingConnection(qintptr descriptor) override;
};

// An HTTP(S) stand-in on 127.0.0.1: answers each request with the next scripted reply; an
// empty reply (or an exhausted script) means staying silent.
class HttpResponder : public QObject
{
public:
    MaybeTlsServer server;
    QList<QByteArray> script;
    QList<QByteArray> requests;

    HttpResponder();

    // Serves TLS with the certificate and key of an authority's server files.
    bool useTls(const TestCa& ca);
    QUrl url(const QString& path = QStringLiteral("/x"), const QString& userInfo = QString()) const;
};

} // namespace BelvoTest
