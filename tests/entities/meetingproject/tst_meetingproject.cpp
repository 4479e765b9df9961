// The demo mail manager through the program's composition point: a demo project's calendar
// server built by the real live registry on a loader thread, its mailboxes resolved through it,
// and its polling turned on and off by the registry.
#include "../meeting/MeetingFixture.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/ews/EwsDemoObject.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/registry/FamilyFactory.h"
#include "entities/registry/RegistryProject.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QThread>

using namespace Vesk::Orvel;
using MeetingTest::RecordingHandler;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kServer = 1;
constexpr int kProjectId = 12;
constexpr int kMail = 40;
constexpr const char* kSecret = "pw-31d9a2";

} // namespace

class TestMeetingProject : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
    std::unique_ptr<BelvoTest::MessageCapture> m_capture;
    QSharedPointer<E::OVLEntities> m_project;

    E::EwsDemoObject* mail() const { return qobject_cast<E::EwsDemoObject*>(m_project->getManager(kMail).data()); }

private Q_SLOTS:
    // One demo project: a mail manager with two rooms of one name, a room by address, a room
    // whose alias fits no form, and a Modbus point that is no mailbox.
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        m_options->setProjectSrc(ProjectSrc::Demo);
        m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
        m_manager->topics()->setProjectID(kProjectId);
        RegistryTest::ProjectJson json;
        json.server(kServer, "Ferro");
        json.manager(kMail, "Ews", kServer,
                     QJsonObject{{"url", "https://127.0.0.1:9/EWS/Exchange.asmx"}, {"login", "demo"},
                                 {"password", QLatin1String(kSecret)}, {"domain", "demo.invalid"},
                                 {"pollRate", 30000}, {"daysToPasswordExpirationWarning", 7}});
        json.provider(41, "EwsRoom", kMail, QJsonObject{{"alias", "Room 1"}});
        json.provider(42, "EwsEquipment", kMail, QJsonObject{{"alias", "Room 1"}});
        json.provider(43, "EwsRoom", kMail, QJsonObject{{"alias", "anna.room@demo.x"}});
        json.provider(44, "EwsRoom", kMail, QJsonObject{{"alias", "Room-1"}});
        json.provider(45, "ModbusGeneric", kMail);
        const auto root = json.root();
        m_capture = std::make_unique<BelvoTest::MessageCapture>(false);
        m_project = RegistryTest::liveProjectWith<E::registerEntityClasses>(m_manager.get(), kProjectId, root);
    }

    void cleanupTestCase()
    {
        m_project.reset();
        m_capture.reset();
        m_manager.reset();
    }

    // The demo source builds the demo manager; its mailboxes are its children and its calendar.
    void builtFromTheDemoRow()
    {
        E::EwsDemoObject* manager = mail();
        QVERIFY(manager);
        QCOMPARE(manager->property("group"), QVariant(8));
        QCOMPARE(manager->resources().keys(), (QStringList{"Room.1@demo.invalid", "anna.room@demo.x"}));
        QCOMPARE(manager->accountMailbox.email, QStringLiteral("demo@demo.invalid"));
        for (int id : {41, 42, 43, 44}) {
            auto* room = qobject_cast<E::EwsResourceObject*>(m_project->getProvider(id).data());
            QVERIFY(room);
            QCOMPARE(room->zirParent().data(), static_cast<E::IEntity*>(manager));
            QVERIFY(manager->nameSolver(room->key()));
        }
        QVERIFY(!manager->nameSolver(m_project->getProvider(45)->key()));
        // A mailbox resolves its alias through the manager; one that fits no form does not.
        auto solver = manager->nameSolver(m_project->getProvider(42)->key());
        solver->getAliasEntries();
        QCOMPARE(solver->aliasEntriesCount(), 1);
        QCOMPARE(solver->getMailboxInfo(0, E::MailBoxColumn::EmailAddress).toString(),
                 QStringLiteral("Room.1@demo.invalid"));
        auto odd = manager->nameSolver(m_project->getProvider(44)->key());
        odd->getAliasEntries();
        QCOMPARE(odd->aliasEntriesCount(), 0);
    }

    // Built on the loader thread, the manager, its poller and its timers live on this one.
    void movedToTheGuiThread()
    {
        E::EwsDemoObject* manager = mail();
        QCOMPARE(manager->thread(), QThread::currentThread());
        QCOMPARE(manager->dumper().thread(), QThread::currentThread());
        QCOMPARE(manager->dumper().timer().thread(), QThread::currentThread());
        QCOMPARE(manager->accountTimer().thread(), QThread::currentThread());
    }

    // The registry's start polls each subscribed mailbox once, at once; its stop ends polling.
    void pollingThroughTheRegistry()
    {
        E::EwsDemoObject* manager = mail();
        RecordingHandler room;
        RecordingHandler odd;
        const QUuid roomKey = m_project->getProvider(41)->key();
        manager->subscribe(roomKey, &room);
        manager->subscribe(m_project->getProvider(44)->key(), &odd);
        QCOMPARE(room.calls, QStringList{"fillProcessing(0, 0)"});
        m_project->ewsStartFilling();
        QVERIFY(manager->filling);
        QTRY_COMPARE(room.calls.filter("fillData").size(), 1);
        QCOMPARE(room.calls.filter("fillData"), QStringList{"fillData(1)"});
        QCOMPARE(odd.calls.filter("fillData"), QStringList{"fillData(0)"});
        // The own calendar of the demo account is empty; the room's holds its seeded meetings.
        QCOMPARE(room.personal.first(), (QJsonObject{{"Items", QJsonArray()}}));
        QCOMPARE(room.resource.first().value("Items").toArray().size(), E::EwsDemoObject::seededMeetings("Room 1"));
        QCOMPARE(manager->resourcePair(roomKey), qMakePair(QStringLiteral("Room 1"), QStringLiteral("Room.1@demo.invalid")));
        QTRY_VERIFY(manager->accountTimer().isActive());
        QCOMPARE(manager->accountTimer().interval(), 1800000);
        QCOMPARE(manager->dumper().timer().interval(), 30000);

        m_project->ewsStopFilling();
        QVERIFY(!manager->filling);
        QVERIFY(!manager->accountTimer().isActive());
        QTRY_VERIFY(!manager->dumper().isStarted());
        QVERIFY(!manager->dumper().timer().isActive());
    }

    // D6: the record's password reaches no line of the build or the polls.
    void passwordsStayUnlogged()
    {
        QVERIFY(!m_capture->texts().isEmpty());
        for (const QString& line : m_capture->texts())
            QVERIFY2(!line.contains(QLatin1String(kSecret)), qPrintable(line));
    }
};

BELVO_TEST_MAIN(TestMeetingProject)
#include "tst_meetingproject.moc"
