// The application server's page on a real protocol session to a byte-scripted server on
// 127.0.0.1: the page's one request for the properties on the wire, and the "1.0" bundle the
// server answers with read into "serverProp".
#include "entities/registry/RegistryProject.h"
#include "ui/shell/support/ShellHost.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/CoreEntities.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/ServerObject.h"
#include "entities/hardware/HardwareEntities.h"
#include "sync/session/LNavoPacketType.h"
#include "sync/session/LNavoSession.h"
#include "sync/session/ProjectType.h"
#include "support/MessageCapture.h"
#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "ui/inspector/hardware/SopraSrvCtrl.h"

#include <QDataStream>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlParserStatus>
#include <QtTest>

#include <memory>

using namespace Vesk::Orvel;
using namespace BelvoTest::NavoScript;
namespace E = Vesk::Orvel::Logic::Entities;
namespace H = Vesk::Orvel::Logic::HardwareControls;
using Synchronizer::LNavoPacketType;

namespace {

constexpr int kServer = 4;

// Shared by the test body and the page's lookup. It is filled before the page exists and emptied
// before the session stops; while it is null the lookup returns a null server.
QSharedPointer<E::OVLEntities> g_registry;

class SessionSopraSrvCtrl : public H::SopraSrvCtrl
{
protected:
    // Resolves the page's current entityId in the test's registry, so the id has to be set before
    // the page needs its server.
    QSharedPointer<E::ServerObject> lookupServer() const override
    {
        return g_registry ? g_registry->getServer(entityId()) : QSharedPointer<E::ServerObject>();
    }
};

// The server's properties as it answers them: format "1.0", two endpoints.
QByteArray answer()
{
    const QJsonObject bundle{
        {"vdp", "1.0"},
        {"server", QJsonObject{{"version", "3.4.1"},
                               {"date", "2026-11-02T08:00:00.000"},
                               {"listen", QJsonArray{QJsonObject{{"address", "127.0.0.1"}, {"port", 8090},
                                                                 {"service", "navo3"}, {"protocol", "tcp"}},
                                                     QJsonObject{{"address", "127.0.0.1"}, {"port", 8091},
                                                                 {"service", "navo3"}, {"protocol", "tcp"}}}}}},
        {"project", QJsonObject{{"id", 7}, {"name", "tower"}, {"title", "Tower"}, {"version", 3}}},
        {"hardware", QJsonObject{{"interfaces", QJsonArray{QJsonObject{{"ip", "127.0.0.1"}}}}}}};
    // The bundle goes into "value" as a string of compact JSON, not as a nested object, so it is
    // encoded twice and the receiver has to parse it a second time. The class number and id form
    // the address of the entity the state belongs to.
    const QJsonObject item{{"action", "state"},
                           {"address", QJsonObject{{"class", 31000041}, {"id", kServer}}},
                           {"data", QJsonObject{{"value", QString::fromUtf8(QJsonDocument(bundle).toJson(QJsonDocument::Compact))}}},
                           {"key", QUuid::createUuid().toString()},
                           {"timestamp", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}};
    return QJsonDocument(QJsonObject{{"items", QJsonArray{item}}}).toJson(QJsonDocument::Compact);
}

} // namespace

class tst_ServerPagesNet : public QObject
{
    Q_OBJECT

private slots:
    // Handshake, the page's get as one item packet, the server's state packet; the page shows
    // the record of the first endpoint's entry.
    void bundleOverTheWire()
    {
        System::CoreOptions options;
        options.setProjectSrc(ProjectSrc::Sopra);
        BelvoTest::NavoStandIn server;
        // The five arguments are filled in by one arg() call, so a percent sign inside the
        // answer's text can't be taken for a placeholder, as it could with chained calls.
        server.addScript(QStringLiteral("expect %1 01000000\n"
                                        "send %2 00000000\n"
                                        "expect %3\n"
                                        "blob\n"
                                        "send %4 %5\n"
                                        "expect-close")
                             .arg(anySeq(LNavoPacketType::INIT_REQ), hdr(LNavoPacketType::INIT_RSP),
                                  anySeq(LNavoPacketType::ROZODU_SYN), hdr(LNavoPacketType::ROZODU_SYN),
                                  blob(answer())));
        // Has to come before the parameters are written, because they carry the port of the
        // listening server.
        QVERIFY(server.listen());
        Synchronizer::LNavoSession session;
        QByteArray params;
        {
            QDataStream out(&params, QIODevice::WriteOnly);
            // QDataStream stores no field names, so the reader depends on this order and these
            // types: address, port, flag.
            out << QHostAddress(QHostAddress::LocalHost) << server.port() << false;
        }
        session.startCvpSession(Synchronizer::ProjectType::server, params, QString());
        // Runs the event loop until the handshake is through, so the page's get can't start before
        // the session is ready.
        QTRY_COMPARE(session.state(), Synchronizer::PendingSession::Ready);

        E::EntityFactory live(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        E::registerCoreEntities(live, simulated);
        E::registerHardwareEntities(live, simulated);
        RegistryTest::ProjectJson records;
        records.server(kServer, "Sopra");
        // Only the live factory is handed to the registry; the simulated one exists because the
        // register functions take both.
        g_registry = QSharedPointer<E::OVLEntities>::create(&session, nullptr, nullptr, 1, live);
        {
            BelvoTest::MessageCapture quiet(false);
            RegistryTest::build(*g_registry, records.root());
        }
        QVERIFY(g_registry->getServer(kServer));
        {
            SessionSopraSrvCtrl page;
            page.setEntityId(kServer);
            page.setInitialGet(true);
            // No QML engine creates this page, so the test makes the parser calls itself, after
            // the id and the initial-get flag are set.
            static_cast<QQmlParserStatus*>(&page)->classBegin();
            static_cast<QQmlParserStatus*>(&page)->componentComplete();
            // The reply arrives through the event loop, which this wait keeps running while the
            // property is still invalid.
            QTRY_VERIFY(page.property("serverProp").isValid());
            const QJsonObject shown = page.property("serverProp").toJsonObject();
            QCOMPARE(shown.value("vdp"), QJsonValue("1.0"));
            const QJsonArray listen = shown.value("server").toObject().value("listen").toArray();
            // Stops the test on a wrong size, so at(0) below is always in range.
            QCOMPARE(listen.size(), 2);
            QCOMPARE(listen.at(0).toObject().value("port"), QJsonValue(8090));
            QCOMPARE(shown.value("project").toObject().value("title"), QJsonValue("Tower"));
            const QByteArray asked = server.received(0);
            // The class number stands once in a request for one entity, so a repeated get would
            // raise the count to 2.
            QCOMPARE(asked.count("31000041"), 1);
            QVERIFY(asked.contains("\"action\":\"get\""));
        }
        // The registry was built on the local session, so it is released while that session still
        // exists, and after the page has left its scope.
        g_registry.reset();
        session.stopCvpSession();
        // The script ends by expecting the connection to close, so this wait can succeed only
        // after the session was stopped.
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
    }
};

BELVO_SHELL_TEST_MAIN(tst_ServerPagesNet)

#include "tst_serverpagesnet.moc"
