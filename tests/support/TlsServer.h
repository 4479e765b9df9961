#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

namespace BelvoTest {

class TestCa;

// A TCP server whose accepted connections are plain until useTls() succeeds, and TLS with the
// authority's server certificate after that (the client's certificate is not asked for).
class TlsServer : public QTcpServer
{
public:
    bool useTls(const TestCa& ca);
    bool isTls() const { return !m_certificate.isNull(); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

} // namespace BelvoTest
