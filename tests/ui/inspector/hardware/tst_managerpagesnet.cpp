// The server and manager pages against servers on 127.0.0.1: the application server's page on a
// real protocol session to a byte-scripted server, its one request for the properties on the
// wire and the "1.0" bundle the server answers with read into "serverProp"; the web-services mail
// manager's page over the scripted mail server over TLS, its distribution group's members as the
// manager loaded them, one box each, and no password anywhere.
#include "entities/meeting/MeetingFixture.h"
#include "entities/registry/RegistryProject.h"
#include "ui/shell/support/ShellHost.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/CoreEntities.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/ServerObject.h"
#include "entities/hardware/HardwareEntities.h"
#include "entities/meeting/ews/EwsHostObject.h"
#include "sync/session/LNavoPacketType.h"
#include "sync/session/LNavoSession.h"
#include "sync/session/ProjectType.h"
#include "support/MessageCapture.h"
#include "support/NavoScript.h"
#include "support/EwsStandIn.h"
#include "support/NavoStandIn.h"
#include "support/RecordingNavoManager.h"
#include "support/TestCa.h"
#include "support/TrustedCa.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/InspectorResources.h"
#include "ui/inspector/hardware/EwsMgrCtrl.h"
#include "ui/inspector/hardware/SopraSrvCtrl.h"

#include <QDataStream>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFile>
#include <QQmlComponent>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Vesk::Orvel;
using namespace BelvoTest::NavoScript;
namespace E = Vesk::Orvel::Logic::Entities;
namespace H = Vesk::Orvel::Logic::HardwareControls;
using Synchronizer::LNavoPacketType;

namespace {

// One id serves the project record, the page and the address inside the scripted answer, so the
// three have to stay in step for the answer to reach the server that the page shows.
constexpr int kServer = 4;

// Kept outside the cases because the page takes no registry as an argument and reads it through
// its lookup override. It holds a pointer to a session that is local to its case, so it is emptied
// before that session goes.
QSharedPointer<E::OVLEntities> g_registry;
// The QML engine constructs the mail page without arguments, so this is how the page gets its
// manager. It must be set before the document is created.
QSharedPointer<E::ManagerObject> g_mail;

// The doubled backslash is C++ escaping; the login itself holds a single one between domain and
// user.
const QString kLogin = QStringLiteral("CORP\\alice");
// A text that occurs nowhere else in the test's data, so finding it in a row or a message can only
// mean that the password itself got there.
const QString kPassword = QStringLiteral("pw-alice-c41d9e");
const QString kMailbox = QStringLiteral("alice@corp.example");
const QString kGroup = QStringLiteral("rooms");

// Only the lookup is replaced. Asking for the properties, reading the answer and publishing
// "serverProp" stay the work of the base class, which is what the case exercises.
class SessionSopraSrvCtrl : public H::SopraSrvCtrl
{
protected:
    QSharedPointer<E::ServerObject> lookupServer() const override
    {
        // Gives a null server while no registry exists; the page then has nothing to show.
        return g_registry ? g_registry->getServer(entityId()) : QSharedPointer<E::ServerObject>();
    }
};

// The mail manager's page over the manager of the test; the page's own document, only its root
// element named for this class.
class HostEwsMgrCtrl : public H::EwsMgrCtrl
{
    Q_OBJECT
protected:
    // The page's entity id plays no part here: whatever it is, the page gets the one manager the
    // case has put in place.
    QSharedPointer<E::ManagerObject> lookupManager() const override { return g_mail; }
};

// The server's properties as it answers them: format "1.0", two endpoints.
QByteArray answer()
{
    // This object is turned into text before it goes into the item below, so the wire carries JSON
    // inside a JSON string and the reader has to parse twice.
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
    // The class and id in the address name the unit the state belongs to. The same class number is
    // counted in the page's request later, so both places change together. Key and time are made
    // anew for each call.
    const QJsonObject item{{"action", "state"},
                           {"address", QJsonObject{{"class", 31000041}, {"id", kServer}}},
                           {"data", QJsonObject{{"value", QString::fromUtf8(QJsonDocument(bundle).toJson(QJsonDocument::Compact))}}},
                           {"key", QUuid::createUuid().toString()},
                           {"timestamp", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}};
    // Even a single item travels inside an "items" array.
    return QJsonDocument(QJsonObject{{"items", QJsonArray{item}}}).toJson(QJsonDocument::Compact);
}

} // namespace

// The two cases share nothing but the registered QML types. Each starts its own server, fills one
// of the globals for its page and empties it at its end.
class tst_ManagerPagesNet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The resources and types must be there before a page document is read and compiled. The
        // renamed root resolves only because HostEwsMgrCtrl is registered in the same module,
        // "Orvel" 1.0, that the document takes its own types from.
        Engine::initInspectorResources();
        Engine::registerInspectorQmlTypes();
        qmlRegisterType<HostEwsMgrCtrl>("Orvel", 1, 0, "HostEwsMgrCtrl");
    }

    // Handshake, the page's get as one item packet, the server's state packet; the page shows
    // the record of the first endpoint's entry.
    void bundleOverTheWire()
    {
        System::CoreOptions options;
        options.setProjectSrc(ProjectSrc::Sopra);
        BelvoTest::NavoStandIn server;
        // The steps are played strictly in order: handshake, one request, one answer, close. The
        // body of the request is taken as a blob without a fixed text and is inspected afterwards
        // through received(0). The last step ends the script only when the client hangs up.
        server.addScript(QStringLiteral("expect %1 01000000\n"
                                        "send %2 00000000\n"
                                        "expect %3\n"
                                        "blob\n"
                                        "send %4 %5\n"
                                        "expect-close")
                             .arg(anySeq(LNavoPacketType::INIT_REQ), hdr(LNavoPacketType::INIT_RSP),
                                  anySeq(LNavoPacketType::ROZODU_SYN), hdr(LNavoPacketType::ROZODU_SYN),
                                  blob(answer())));
        // Listening comes before the session's parameters are written, because they include the
        // port the server got.
        QVERIFY(server.listen());
        Synchronizer::LNavoSession session;
        QByteArray params;
        {
            // The stream carries no field names, so the order of address, port and flag is the
            // format itself. The block ends the stream before the bytes are used.
            QDataStream out(&params, QIODevice::WriteOnly);
            out << QHostAddress(QHostAddress::LocalHost) << server.port() << false;
        }
        session.startCvpSession(Synchronizer::ProjectType::server, params, QString());
        // Waiting for Ready keeps the page's request behind the handshake, which is where the
        // script expects it.
        QTRY_COMPARE(session.state(), Synchronizer::PendingSession::Ready);

        // Registration fills both factories in one go, but the registry below is given only the
        // live one, so the server object really talks to the session.
        E::EntityFactory live(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        E::registerCoreEntities(live, simulated);
        E::registerHardwareEntities(live, simulated);
        RegistryTest::ProjectJson records;
        records.server(kServer, "Sopra");
        // The registry works on the local session by pointer, which fixes the order of the
        // teardown below.
        g_registry = QSharedPointer<E::OVLEntities>::create(&session, nullptr, nullptr, 1, live);
        {
            // Messages are held back only while the records are built; the inner block ends that
            // before the page is opened.
            BelvoTest::MessageCapture quiet(false);
            RegistryTest::build(*g_registry, records.root());
        }
        QVERIFY(g_registry->getServer(kServer));
        {
            // The block destroys the page while registry and session are still alive.
            SessionSopraSrvCtrl page;
            page.setEntityId(kServer);
            // Id and fetch flag have to be in place before completion, since that is when the page
            // looks up its server and sends the request.
            page.setInitialGet(true);
            // No QML engine makes this page, so the test plays the engine's part and calls both
            // hooks itself, through the interface where they are public.
            static_cast<QQmlParserStatus*>(&page)->classBegin();
            static_cast<QQmlParserStatus*>(&page)->componentComplete();
            // The property stays invalid until the answer has been read. The retrying check also
            // runs the event loop, without which no packet would arrive.
            QTRY_VERIFY(page.property("serverProp").isValid());
            const QJsonObject shown = page.property("serverProp").toJsonObject();
            QCOMPARE(shown.value("vdp"), QJsonValue("1.0"));
            const QJsonArray listen = shown.value("server").toObject().value("listen").toArray();
            QCOMPARE(listen.size(), 2);
            QCOMPARE(listen.at(0).toObject().value("port"), QJsonValue(8090));
            QCOMPARE(shown.value("project").toObject().value("title"), QJsonValue("Tower"));
            // These are the bytes the server got, not those it sent, so the class number in the
            // answer is not counted. A second request would raise the count to 2.
            const QByteArray asked = server.received(0);
            QCOMPARE(asked.count("31000041"), 1);
            QVERIFY(asked.contains("\"action\":\"get\""));
        }
        // The registry goes first because it points to the session. Stopping the session then
        // closes the connection, which is the last step the script waits for, so the wait comes
        // after both.
        g_registry.reset();
        session.stopCvpSession();
        QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
    }

    // The members the manager loaded from the server, one box each with its four lines, read
    // once when the page completes; the rows without the password; a member's markup is text.
    void distributionGroup()
    {
        // Capturing starts ahead of everything else in the case, so the search at the end covers
        // loading, page and teardown alike.
        BelvoTest::MessageCapture capture;
        // The server's certificate comes from the same test authority; it must be trusted before
        // the manager makes its first TLS connection.
        BelvoTest::TrustedCa trust(BelvoTest::TestCa::shared());
        BelvoTest::EwsStandIn server(BelvoTest::TestCa::shared());
        server.addAccount(kLogin, kPassword, kMailbox);
        server.addMailbox(kMailbox, QStringLiteral("Alice"));
        // Tags and an ampersand in the name have to survive the server's answer and then appear
        // letter for letter in the box.
        server.addMailbox(QStringLiteral("aurora@corp.example"), QStringLiteral("<b>Aurora</b> & 2"));
        server.addMailbox(QStringLiteral("desk@corp.example"), QStringLiteral("Desk"));
        server.addGroup(kGroup + QStringLiteral("@corp.example"),
                        {QStringLiteral("aurora@corp.example"), QStringLiteral("desk@corp.example")});

        System::CoreOptions options;
        BelvoTest::RecordingNavoManager session;
        E::ManagerShell::Providers providers;
        // The password goes in twice, inside the URL and in its own field, so a leak through
        // either one would be noticed. The record is passed on as a raw pointer and has to outlive
        // the manager.
        const auto record = MeetingTest::managerRecord(QJsonObject{{"url", server.url(kLogin, kPassword).toString()},
                                                                   {"login", kLogin},
                                                                   {"password", kPassword},
                                                                   {"domain", "corp.example"},
                                                                   {"pollRate", 30000},
                                                                   {"timeZoneIndex", 145},
                                                                   {"distributionGroup", kGroup}});
        auto manager = QSharedPointer<E::EwsHostObject>::create(record.get(), providers, &session, options);
        // The count is checked straight after the call with no waiting, so the members must be
        // loaded when it returns. The page reads them on completion, which is why this precedes
        // its creation.
        manager->getDgroupMembers();
        QCOMPARE(manager->dgroupMembersCount(), 2);
        g_mail = manager;

        QFile file(QStringLiteral(":/Classic/Common/Bars/EntityInspector/Controls/EwsMgrEntity.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        // A replacement that finds nothing changes nothing and reports nothing; the page would
        // then look up its manager in the usual way instead of taking the test's. The leading
        // newline ties the match to a line start.
        QVERIFY(text.contains(QLatin1String("\nEwsMgrCtrl {")));
        text.replace(QStringLiteral("\nEwsMgrCtrl {"), QStringLiteral("\nHostEwsMgrCtrl {"));
        QQmlComponent component(BelvoShellTest::ShellHost::instance());
        // The document is handed over as text but keeps its original address, so relative
        // references in it resolve as they do in the program.
        component.setData(text.toUtf8(), QUrl(QStringLiteral("qrc:/Classic/Common/Bars/EntityInspector/Controls/EwsMgrEntity.qml")));
        std::unique_ptr<QObject> made(component.create());
        QVERIFY2(made, qPrintable(component.errorString()));
        auto* page = qobject_cast<H::EwsMgrCtrl*>(made.get());
        QVERIFY(page);

        const QVariantList members = page->property("distributionGroup").toList();
        QCOMPARE(members.size(), 2);
        QCOMPARE(members.at(0).toMap().value("Name").toString(), QStringLiteral("<b>Aurora</b> & 2"));
        QCOMPARE(members.at(0).toMap().value("EmailAddress").toString(), QStringLiteral("aurora@corp.example"));
        QCOMPARE(members.at(1).toMap().value("Name").toString(), QStringLiteral("Desk"));
        // Compared with what the manager itself reports for row 1, so the test fixes no text of
        // its own for this column.
        QCOMPARE(members.at(1).toMap().value("MailboxType").toString(),
                 manager->getMailboxInfo(1, E::MailBoxColumn::MailboxType).toString());
        // The boxes as the tab shows them, plain text.
        auto* list = page->findChild<QQuickItem*>(QStringLiteral("membersList"));
        QVERIFY(list);
        QCOMPARE(list->property("count").toInt(), 2);
        QStringList lines;
        QQuickItem* box = nullptr;
        // The call goes by name because the list's C++ class is not public. It gives null for an
        // entry whose box has not been made, hence the check that follows.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, box), Q_ARG(int, 0));
        QVERIFY(box);
        // A repeater's lines are items of the column, not its objects' children.
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            // An item is looked at before its own children, so the texts are collected from the
            // top of the box downwards: first the title, then the four lines.
            for (QQuickItem* child : item->childItems()) {
                if (child->objectName() == QLatin1String("title") || child->objectName() == QLatin1String("line")) {
                    QCOMPARE(child->property("textFormat").toInt(), 0);   // Text.PlainText
                    lines << child->property("text").toString();
                }
                walk(child);
            }
        };
        walk(box);
        // The whole list is compared, so a missing, extra or misplaced line fails too. The markup
        // in the name must come out unchanged.
        QCOMPARE(lines, QStringList({"MailBox", "Name: <b>Aurora</b> & 2", "Email: aurora@corp.example",
                                     "RoutingType: " + members.at(0).toMap().value("RoutingType").toString(),
                                     "MailboxType: " + members.at(0).toMap().value("MailboxType").toString()}));

        // Read once: a member the manager learns later shows only on the next page.
        server.addGroup(kGroup + QStringLiteral("@corp.example"), {QStringLiteral("desk@corp.example")});
        // Adding a group under the same address has replaced the earlier one, so the manager goes
        // from 2 members to 1 while the open page keeps its 2.
        manager->getDgroupMembers();
        QCOMPARE(manager->dgroupMembersCount(), 1);
        QCOMPARE(page->property("distributionGroup").toList().size(), 2);

        QStringList rows;
        // Going through a variant turns numbers and texts alike into text, so each row can be
        // searched as "key=value".
        for (const QJsonValue& row : page->info())
            rows << row.toObject().value("key").toString() + QLatin1Char('=') + row.toObject().value("val").toVariant().toString();
        QVERIFY(rows.contains("Login=" + kLogin));
        QVERIFY(rows.contains("Distribution Group=" + kGroup));
        QVERIFY(rows.contains("Domain=corp.example"));
        QVERIFY(!rows.join('|').contains(kPassword));
        // Page, global and manager are let go before the messages are read, so whatever is logged
        // while they are destroyed is searched as well. The manager also has to go before the
        // record it was made from.
        made.reset();
        g_mail.reset();
        manager.reset();
        for (const QString& line : capture.texts())
            QVERIFY2(!line.contains(kPassword), qPrintable(line));
    }
};

BELVO_SHELL_TEST_MAIN(tst_ManagerPagesNet)

#include "tst_managerpagesnet.moc"
