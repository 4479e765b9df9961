// A meeting room and a workplace of a demo file project through the UI session: the loader adds
// the demo mail manager and a mailbox provider for each, the registry builds them on its thread,
// and the session turns the manager's polling on at set-up, off at a pause and on again at the
// resume. The rooms are the program's own classes, subscribed at their first provider's manager
// under that provider's key.
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <memory>

#include "DemoClasses.h"
#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/base/IEventsScheduler.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/ews/EwsDemoObject.h"
#include "entities/meeting/rooms/MeetingRoomObject.h"
#include "entities/meeting/rooms/WorkplaceObject.h"
#include "support/TestMain.h"
#include "support/ZipArchive.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kProject = 108;
constexpr int kRoom = 1;
constexpr int kDesk = 2;
// The loader's additions take the next free ids, from 0: no manager or provider is in the archive.
constexpr int kMailManager = 0;
constexpr int kRoomMailbox = 0;
constexpr int kDeskMailbox = 1;

// The threads poll results reached the rooms on, one per result; it outlives the rooms, so that
// what reaches them after an unload would still show.
QVector<QPair<int, QThread*>>& deliveries()
{
    static QVector<QPair<int, QThread*>> all;
    return all;
}

QByteArray header()
{
    return QJsonDocument(QJsonObject{
                             {"header", QJsonObject{{"version", "4.2"},
                                                    {"project", QJsonObject{{"id", kProject}, {"name", "rooms"},
                                                                            {"title", "Rooms"}}},
                                                    {"firmware", QJsonObject{{"type", "Demo"}}}}}})
        .toJson(QJsonDocument::Compact);
}

QByteArray member(const char* name, const QJsonArray& list)
{
    return QJsonDocument(QJsonObject{{QLatin1String(name), list}}).toJson(QJsonDocument::Compact);
}

QJsonObject enginery(int id, const char* type, const char* name)
{
    return QJsonObject{{"id", id},
                       {"key", QStringLiteral("{00000008-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                       {"name", QLatin1String(name)},
                       {"type", QLatin1String(type)}};
}

// A demo project of one location with a meeting room and a workplace, neither with a recipe.
QByteArray archive()
{
    QMap<QString, QByteArray> members{
        {"header.json", header()},
        {"locations.json", member("locations", {QJsonObject{{"id", 1}, {"name", "Office"}, {"models", QJsonArray()}}})},
        {"engineries.json", member("engineries", {enginery(kRoom, "MeetingRoom", "Room"),
                                                  enginery(kDesk, "Workplace", "Desk")})}};
    for (const char* name : {"servers", "managers", "providers", "subgineries", "models", "users", "customTypes",
                             "customValues"})
        members.insert(QLatin1String(name) + QStringLiteral(".json"), member(name, {}));
    return BelvoTest::zipArchive(members);
}

} // namespace

class TestUiSessionMeeting : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

    E::CoworkingResObject* room(int id)
    {
        return qobject_cast<E::CoworkingResObject*>(session().entities()->getEnginery(id).data());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = UiSessionTest::registerDemoClasses();
    }

    void cleanupTestCase()
    {
        reset();
        E::clearSimulatedRegistry();
    }

    // One load for every step: set-up, a pause, the resume and the unload.
    void road()
    {
        startOn(fileSource(archive()));
        QVERIFY(waitForProject(kProject));
        const E::OVLEntities& live = *session().entities();

        // The loader's mail manager is the real demo one; the mailboxes are real providers with
        // the aliases the loader gave them, and the manager as their parent.
        QPointer<E::EwsDemoObject> manager = qobject_cast<E::EwsDemoObject*>(live.getManager(kMailManager).data());
        QVERIFY(manager);
        const QList<QPair<int, QString>> mailboxes{{kRoomMailbox, "EwsRoom 0"}, {kDeskMailbox, "EwsEquipment 1"}};
        for (const auto& [id, alias] : mailboxes) {
            auto* provider = qobject_cast<E::EwsResourceObject*>(live.getProvider(id).data());
            QVERIFY2(provider, qPrintable(alias));
            QCOMPARE(provider->zirParent().data(), static_cast<E::IEntity*>(manager.data()));
            QCOMPARE(provider->alias(), alias);
        }

        // Built on the loader thread, each room subscribed there; everything lives here now.
        const QMap<int, QString> aliases{{kRoom, "EwsRoom 0"}, {kDesk, "EwsEquipment 1"}};
        QVERIFY(qobject_cast<E::MeetingRoomObject*>(room(kRoom)));
        QVERIFY(qobject_cast<E::WorkplaceObject*>(room(kDesk)));
        QObject watching;
        for (int id : {kRoom, kDesk}) {
            E::CoworkingResObject* r = room(id);
            QVERIFY(r);
            QCOMPARE(r->thread(), QThread::currentThread());
            QCOMPARE(r->uuid(), live.getProvider(id == kRoom ? kRoomMailbox : kDeskMailbox)->key());
            QCOMPARE(r->scheduler(), static_cast<E::IEventsScheduler*>(manager.data()));
            QVERIFY(!r->usePrivateProcessing());
            connect(r, &E::CoworkingResObject::tickChanged, &watching,
                    [id] { deliveries().append({id, QThread::currentThread()}); }, Qt::DirectConnection);
        }
        QCOMPARE(manager->thread(), QThread::currentThread());
        QCOMPARE(manager->dumper().timer().thread(), QThread::currentThread());
        QCOMPARE(manager->accountTimer().thread(), QThread::currentThread());

        // After set-up: one poll each, valid, on this thread; the demo account's own calendar is
        // empty and the room's holds the meetings seeded for its alias. The first poll may have
        // been taken before the watch above: the rooms count it.
        QVERIFY(manager->filling);
        QTRY_VERIFY(room(kRoom)->tick() == 1 && room(kDesk)->tick() == 1);
        // The aliases the ids give seed meetings, so the rooms' calendars are not empty by chance.
        QVERIFY(E::EwsDemoObject::seededMeetings(aliases.value(kRoom))
                    + E::EwsDemoObject::seededMeetings(aliases.value(kDesk)) > 0);
        for (int id : {kRoom, kDesk}) {
            E::CoworkingResObject* r = room(id);
            QVERIFY(r->valid());
            QCOMPARE(r->events().size(), E::EwsDemoObject::seededMeetings(aliases.value(id)));
            for (const E::CoworkingEvent* event : r->events()) {
                QVERIFY(!event->personalRecord());
                QVERIFY(event->resourceRecord());
                QCOMPARE(event->thread(), QThread::currentThread());
            }
        }
        for (const auto& d : deliveries())
            QCOMPARE(d.second, QThread::currentThread());
        const int afterSetUp = deliveries().size();
        // The next poll is a poll rate away, on the poller's timer.
        QTRY_VERIFY(manager->dumper().timer().isActive());
        QCOMPARE(manager->dumper().timer().interval(), 30000);

        // Paused: polling is off and its timers stand.
        session().pause(true);
        QVERIFY(!manager->filling);
        QTRY_VERIFY(!manager->dumper().isStarted());
        QVERIFY(!manager->dumper().timer().isActive());
        QVERIFY(!manager->accountTimer().isActive());
        QCoreApplication::processEvents();
        QCOMPARE(room(kRoom)->tick(), 1);
        QCOMPARE(room(kDesk)->tick(), 1);

        // The resume polls at once, once, and re-arms.
        session().pause(false);
        QTRY_VERIFY(manager->filling);
        QTRY_VERIFY(room(kRoom)->tick() == 2 && room(kDesk)->tick() == 2);
        QTRY_VERIFY(manager->dumper().timer().isActive());
        QCOMPARE(deliveries().size(), afterSetUp + 2);
        QVERIFY(room(kRoom)->valid() && room(kDesk)->valid());
        for (const auto& d : deliveries())
            QCOMPARE(d.second, QThread::currentThread());

        // The unload takes the manager with the rooms; nothing reaches a room afterwards.
        QPointer<E::CoworkingResObject> gone = room(kRoom);
        session().stop();
        QTRY_VERIFY(!manager);
        QTRY_VERIFY(!gone);
        QCoreApplication::processEvents();
        QCOMPARE(deliveries().size(), afterSetUp + 2);
    }
};

BELVO_TEST_MAIN(TestUiSessionMeeting)
#include "tst_uisessionmeeting.moc"
