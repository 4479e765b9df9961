#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

namespace BelvoTest {

// A certificate authority and a server certificate for IP 127.0.0.1, made by the openssl command
// in a temporary directory. Used by the broker helper and by HTTPS stand-ins.
class TestCa
{
public:
    // Creates the files; false (with errorString()) when openssl failed.
    bool create(const QString& commonName = QStringLiteral("BELVO Test CA"));

    QString caFile() const { return path("ca.pem"); }
    QString certFile() const { return path("server.pem"); }
    QString keyFile() const { return path("server.key"); }
    QList<QSslCertificate> caCertificates() const;
    // A client configuration that verifies peers against this authority only.
    QSslConfiguration clientConfiguration() const;
    QString errorString() const { return m_error; }

    // One authority per test process, created on first use.
    static const TestCa& shared();

private:
    QString path(const char* name) const;
    bool openssl(const QStringList& arguments);

    QTemporaryDir m_dir;
    QString m_error;
};

} // namespace BelvoTest
