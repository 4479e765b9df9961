// The meeting-room account check of the preferences against the scripted mail server over TLS on
// 127.0.0.1, trusted through the test authority: the mailbox it asks for, the texts of its
// answers and failures, where the password goes, and a check whose item goes while it waits.
#include "support/EwsStandIn.h"
#include "support/HttpStandIn.h"
#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "support/TestCa.h"
#include "support/TrustedCa.h"
#include "app/settings/CoreOptions.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/InspectorResources.h"
#include "ui/inspector/accounts/CoworkingConfigurator.h"
#include "ui/shell/support/ShellHost.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>

#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using BelvoTest::EwsStandIn;
using Vesk::Orvel::Logic::Bars::CHKPassState;
using Vesk::Orvel::Logic::Bars::CoworkingConfigurator;

namespace {

const QString kPassword = QStringLiteral("s3cr%t:Pa55@word");
const QString kDomain = QStringLiteral("example.test");
const QString kExpiry = QStringLiteral("2026-06-01T08:30:00.250Z");

QString expiryText(const QString& iso)
{
    return QStringLiteral("Account will expire\nat ")
           + QDateTime::fromString(iso, Qt::ISODateWithMs).toLocalTime().toString(Qt::TextDate);
}

QString networkError(QNetworkReply::NetworkError code)
{
    return QStringLiteral("Network error: %1\ncode: %2")
        .arg(QLatin1String(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code)))
        .arg(int(code));
}

} // namespace

class tst_AccountCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<BelvoTest::MessageCapture> m_log;
    std::unique_ptr<BelvoTest::TrustedCa> m_trust;
    std::unique_ptr<EwsStandIn> m_server;

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server->port()); }

private slots:
    void initTestCase()
    {
        m_log = std::make_unique<BelvoTest::MessageCapture>();
        QCOMPARE(BelvoTest::TestCa::shared().caCertificates().size(), 1);
        m_trust = std::make_unique<BelvoTest::TrustedCa>(BelvoTest::TestCa::shared());
        m_server = std::make_unique<EwsStandIn>(BelvoTest::TestCa::shared());
        for (const char* login : {"EXAMPLE\\alice", "alice", "EXAMPLE\\"})
            m_server->addAccount(QString::fromLatin1(login), kPassword, QStringLiteral("alice@example.test"));
        m_server->setExpiry(QStringLiteral("alice@example.test"), kExpiry);
        m_server->addAccount(QStringLiteral("bob"), kPassword, QStringLiteral("bob@example.test"));
        m_server->setExpiry(QStringLiteral("bob@example.test"), QStringLiteral("next spring"));
        Vesk::Orvel::Engine::initInspectorResources();
        Vesk::Orvel::Engine::registerInspectorQmlTypes();
    }

    void cleanupTestCase()
    {
        m_server.reset();
        m_trust.reset();
        // The password went nowhere but into the challenge's answer: not into a line of the log.
        const QStringList lines = m_log->texts();
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines)
            QVERIFY2(!line.contains(kPassword) && !line.contains(QString::fromLatin1(QUrl::toPercentEncoding(kPassword))),
                     qPrintable(line));
        m_log.reset();
    }

    // A host with a port keeps it; a plain host has https's own; the user info carries the
    // credentials as written.
    void serviceUrl_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shownHost");
        QTest::addColumn<int>("port");

        QTest::newRow("plain host") << "mail.example.test" << true << "mail.example.test" << -1;
        QTest::newRow("host with port") << "mail.example.test:8443" << true << "mail.example.test" << 8443;
        QTest::newRow("address with port") << "127.0.0.1:4430" << true << "127.0.0.1" << 4430;
        QTest::newRow("bracketed address with port") << "[::1]:4430" << true << "::1" << 4430;
        QTest::newRow("port out of range") << "mail.example.test:99999" << false << "" << -1;
        QTest::newRow("port zero") << "mail.example.test:0" << false << "" << -1;
    }
    void serviceUrl()
    {
        QFETCH(QString, host);
        QFETCH(bool, valid);
        QFETCH(QString, shownHost);
        QFETCH(int, port);

        const QUrl url = CoworkingConfigurator::serviceUrl(QStringLiteral("EXAMPLE\\alice"), kPassword, host);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.path(), QStringLiteral("/EWS/Exchange.asmx"));
        QCOMPARE(url.userName(), QStringLiteral("EXAMPLE\\alice"));
        QCOMPARE(url.password(), kPassword);
        QCOMPARE(!url.host().isEmpty(), valid);
        if (valid) {
            QCOMPARE(url.host(), shownHost);
            QCOMPARE(url.port(), port);
        }
    }

    // The mailbox is the login's user part at the domain; the answer's first date as local text,
    // no date an unknown account.
    void check_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("mailbox");
        QTest::addColumn<QString>("text");

        QTest::newRow("domain prefix") << "EXAMPLE\\alice" << "alice@example.test" << expiryText(kExpiry);
        QTest::newRow("bare user") << "alice" << "alice@example.test" << expiryText(kExpiry);
        QTest::newRow("prefix only") << "EXAMPLE\\" << "@example.test" << "Unknown account";
        // An answer that is no date leaves the time empty.
        QTest::newRow("no date") << "bob" << "bob@example.test" << "Account will expire\nat ";
    }
    void check()
    {
        QFETCH(QString, login);
        QFETCH(QString, mailbox);
        QFETCH(QString, text);

        m_server->clear();
        CoworkingConfigurator configurator;
        QSignalSpy states(&configurator, &CoworkingConfigurator::chkPassStateChanged);
        QSignalSpy texts(&configurator, &CoworkingConfigurator::expirationInfoChanged);
        configurator.validateAccount(login, kPassword, host(), kDomain);
        QCOMPARE(configurator.expirationInfo(), text);
        QCOMPARE(texts.size(), 1);
        QCOMPARE(configurator.chkPassState(), CHKPassState::Idle);
        QVERIFY(states.isEmpty());

        QCOMPARE(m_server->operations(), QStringList{"GetPasswordExpirationDate"});
        QVERIFY(m_server->posts().first().body.contains(("<m:MailboxSmtpAddress>" + mailbox + "</m:MailboxSmtpAddress>").toUtf8()));
        // The password travels only in the answer to the challenge, never in the request line.
        const QByteArray basic = "Basic " + (login + QLatin1Char(':') + kPassword).toUtf8().toBase64();
        QCOMPARE(m_server->posts().first().authorization.toUtf8(), basic);
        QVERIFY(m_server->requests().size() >= 1);
        for (const BelvoTest::HttpStandIn::Request& request : m_server->requests()) {
            const QByteArray startLine = request.raw.left(request.raw.indexOf("\r\n"));
            QVERIFY2(!startLine.contains(kPassword.toUtf8()) && !startLine.contains(QUrl::toPercentEncoding(kPassword)),
                     startLine.constData());
            QVERIFY(!request.body.contains(kPassword.toUtf8()));
        }

        // The same result again changes nothing; a reset always tells.
        configurator.validateAccount(login, kPassword, host(), kDomain);
        QCOMPARE(texts.size(), 1);
        configurator.resetExpirationInfo();
        configurator.resetExpirationInfo();
        QCOMPARE(texts.size(), 3);
        QVERIFY(configurator.expirationInfo().isEmpty());
    }

    // Every failure the request reports is the network-error text with its key and code: nothing
    // listening, a server whose certificate another authority signed (TLS checks stay on), and a
    // host whose port makes the address invalid.
    void failures_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("code");  // -1: any failure

        QTest::newRow("refused") << QStringLiteral("127.0.0.1:%1").arg(BelvoTest::freeLoopbackPort())
                                 << int(QNetworkReply::ConnectionRefusedError);
        QTest::newRow("another authority") << "stranger" << int(QNetworkReply::SslHandshakeFailedError);
        QTest::newRow("invalid port") << "127.0.0.1:99999" << -1;
    }
    void failures()
    {
        QFETCH(QString, host);
        QFETCH(int, code);

        BelvoTest::TestCa other;
        std::unique_ptr<BelvoTest::HttpStandIn> stranger;
        if (host == QLatin1String("stranger")) {
            QVERIFY2(other.create(QStringLiteral("Other CA")), qPrintable(other.errorString()));
            stranger = std::make_unique<BelvoTest::HttpStandIn>();
            QVERIFY(stranger->useTls(other));
            host = QStringLiteral("127.0.0.1:%1").arg(stranger->url(EwsStandIn::kPath).port());
        }
        CoworkingConfigurator configurator;
        configurator.validateAccount(QStringLiteral("alice"), kPassword, host, kDomain);
        if (code >= 0)
            QCOMPARE(configurator.expirationInfo(), networkError(QNetworkReply::NetworkError(code)));
        else
            QVERIFY2(configurator.expirationInfo().startsWith(QLatin1String("Network error: ")),
                     qPrintable(configurator.expirationInfo()));
        QVERIFY(!configurator.expirationInfo().contains(kPassword));
        QCOMPARE(configurator.chkPassState(), CHKPassState::Idle);
        if (stranger)
            QVERIFY(stranger->requests().isEmpty());
    }

    // The check waits in a local event loop; an item destroyed meanwhile is not touched when the
    // request returns.
    void itemGoneDuringCheck()
    {
        m_server->clear();
        QPointer<CoworkingConfigurator> configurator = new CoworkingConfigurator;
        m_server->watchPosts([&](const EwsStandIn::Post&) { delete configurator.data(); });
        configurator->validateAccount(QStringLiteral("alice"), kPassword, host(), kDomain);
        m_server->watchPosts({});
        QVERIFY(configurator.isNull());
        QCOMPARE(m_server->operations(), QStringList{"GetPasswordExpirationDate"});
    }

    // The preferences' accounts page makes the configurator once the module has it: validate is
    // enabled and its result shows framed; another selection empties it, the same one keeps it.
    void accountsPage()
    {
        auto* engine = BelvoShellTest::ShellHost::instance();
        QVERIFY(engine);
        auto* options = qobject_cast<Vesk::Orvel::System::CoreOptions*>(
            qvariant_cast<QObject*>(engine->rootContext()->contextProperty(QStringLiteral("ClientSettings"))));
        QVERIFY(options);
        options->addEWSAccount(QStringLiteral("alice"), kPassword, false, host(), kDomain);
        options->addEWSAccount(QStringLiteral("EXAMPLE\\"), kPassword, false, host(), kDomain);

        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Classic/Preferences/Tabs/EnginerySubTabs/CoworkingSubTab.qml")));
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        QVERIFY(qobject_cast<CoworkingConfigurator*>(page->property("configurator").value<QObject*>()));
        page->setProperty("selected", 0);
        bool validate = false;
        for (const QVariant& action : page->property("actions").toList())
            if (action.toMap().value("act") == QLatin1String("validate"))
                validate = action.toMap().value("enabled").toBool();
        QVERIFY(validate);

        QMetaObject::invokeMethod(page.get(), "doAction", Q_ARG(QVariant, QStringLiteral("validate")));
        auto* shown = page->findChild<QQuickItem*>(QStringLiteral("expirationInfo"));
        QVERIFY(shown);
        QCOMPARE(shown->property("text").toString(), expiryText(kExpiry));
        QVERIFY(shown->parentItem()->property("border").value<QObject*>()->property("width").toReal() > 0);

        page->setProperty("selected", 0);
        QCOMPARE(shown->property("text").toString(), expiryText(kExpiry));
        page->setProperty("selected", 1);
        QCOMPARE(shown->property("text").toString(), QString());
        QMetaObject::invokeMethod(page.get(), "doAction", Q_ARG(QVariant, QStringLiteral("validate")));
        QCOMPARE(shown->property("text").toString(), QStringLiteral("Unknown account"));
    }
};

BELVO_SHELL_TEST_MAIN(tst_AccountCheck)
#include "tst_accountcheck.moc"
