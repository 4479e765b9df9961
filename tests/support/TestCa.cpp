/*
 * Makes a small certificate authority and a server certificate signed by it, by running the
 * openssl command line in a temporary directory. Configuration files are written first, then three
 * openssl runs follow, each using files left by earlier steps, so the path accessors name real
 * files only after create() has returned true. Any failure leaves its text in m_error. Clients get
 * their trust from the authority's certificate, which is read back from disk on each request.
 */
#include "support/TestCa.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>

namespace BelvoTest {

namespace {

// False when the file cannot be opened or takes fewer bytes than given. The file is closed on
// return, so openssl later reads the whole text.
bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

QString TestCa::path(const char* name) const
{
    return m_dir.filePath(QString::fromLatin1(name));
}

bool TestCa::openssl(const QStringList& arguments)
{
    QProcess process;
    // Error text goes to stderr, so the channels are merged for readAll() below to pick it up.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // Covers a program that cannot start, one still running after 30 s, a crash and a non-zero
    // exit code.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1: %2").arg(arguments.join(' '), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool TestCa::create(const QString& commonName)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return false;
    }
    // With prompt=no openssl takes the subject from the dn section instead of asking for it on the
    // terminal.
    const QByteArray caConfig = "[req]\ndistinguished_name=dn\nprompt=no\nx509_extensions=v3_ca\n"
                                "[dn]\nCN=" + commonName.toUtf8() + "\n"
                                "[v3_ca]\nbasicConstraints=critical,CA:TRUE\n"
                                "keyUsage=critical,keyCertSign,cRLSign\nsubjectKeyIdentifier=hash\n";
    const QByteArray serverConfig = "[req]\ndistinguished_name=dn\nprompt=no\n[dn]\nCN=127.0.0.1\n";
    const QByteArray serverExt = "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                                 "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1\n";
    if (!writeFile(path("ca.cnf"), caConfig) || !writeFile(path("server.cnf"), serverConfig)
        || !writeFile(path("server.ext"), serverExt)) {
        m_error = QStringLiteral("cannot write the openssl configuration");
        return false;
    }
    // -nodes leaves the private keys unencrypted, so no passphrase is asked for.
    const QStringList ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    // The order is fixed: the last command signs server.csr with ca.key, both made by the first
    // two. A failure stops the chain, so m_error keeps the output of the command that failed.
    return openssl(QStringList{"req", "-x509"} + ec
                   + QStringList{"-config", path("ca.cnf"), "-keyout", path("ca.key"), "-out", caFile(), "-days", "2"})
        && openssl(QStringList{"req", "-new"} + ec
                   + QStringList{"-config", path("server.cnf"), "-keyout", keyFile(), "-out", path("server.csr")})
        && openssl({"x509", "-req", "-in", path("server.csr"), "-CA", caFile(), "-CAkey", path("ca.key"),
                    "-CAcreateserial", "-out", certFile(), "-days", "2", "-extfile", path("server.ext")});
}

QList<QSslCertificate> TestCa::caCertificates() const
{
    return QSslCertificate::fromPath(caFile());
}

QSslConfiguration TestCa::clientConfiguration() const
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setCaCertificates(caCertificates());
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    config.setProtocol(QSsl::SecureProtocols);
    return config;
}

const TestCa& TestCa::shared()
{
    static TestCa ca;
    // A static initializer runs once, so later calls return the same authority without running
    // openssl again.
    static const bool made = ca.create();
    if (!made)
        qFatal("test CA: %s", qPrintable(ca.errorString()));
    return ca;
}

} // namespace BelvoTest
