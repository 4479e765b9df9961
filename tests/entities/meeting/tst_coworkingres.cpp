// The bookable resource on the real demo mail manager: what it takes from its record and its
// first mailbox provider, and how poll results merge into its list of bookings.
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "BookingJson.h"
#include "MeetingFixture.h"
#include "app/settings/CoreOptions.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/ews/EwsDemoObject.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "model/Enginery.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

using namespace MeetingTest;
namespace Zir = Vesk::Orvel::Zir;
namespace System = Vesk::Orvel::System;

namespace {

// Hands poll answers straight to a CoworkingResObject through fillData and reads back its maps,
// list of events, flags and signals. A fresh Mail, made before each case, wires session, mailbox
// and manager together, and a Room sets the resource on top and has to be gone before the Mail is.
// Each fillData call plays one poll, with the personal answer, the room answer and the group's
// addresses, and the resource merges the meetings into its list by UID. Between polls,
// fillProcessing switches private processing or empties the list. Dropped events are deleted on a
// later turn, so the cases watch them through QPointer.
const QString kAccount = QStringLiteral("demo@demo.invalid");

// Undefined leaves the attributes key out of the record altogether, and an empty name leaves out
// the name key. The display name rows need keys that are absent, not merely empty.
std::unique_ptr<Zir::Enginery> roomRecord(const QJsonValue& attributes = QJsonValue(QJsonValue::Undefined),
                                          const QString& name = QStringLiteral("Meeting room Aurora"))
{
    QJsonObject object{{"id", 64}, {"key", QUuid::createUuid().toString()}, {"type", "MeetingRoom"}};
    if (!name.isEmpty())
        object.insert("name", name);
    if (!attributes.isUndefined())
        object.insert("attributes", attributes);
    auto out = std::make_unique<Zir::Enginery>();
    out->fill(object);
    return out;
}

// The demo mail manager over one room mailbox, the mailbox's parent as the registry makes it.
struct Mail
{
    // The mailbox and the manager refer to each other, so the mailbox is made first without a
    // parent, then given to the manager as a provider, and linked back last.
    Mail()
    {
        // Login "demo" and domain "demo.invalid" join to the address in kAccount, which the
        // resource later reports as its organizer.
        record = managerRecord(QJsonObject{{"login", "demo"}, {"domain", "demo.invalid"}, {"pollRate", 30000}});
        mailboxRecord = providerRecord(31, "EwsRoom", QUuid::createUuid(), QJsonObject{{"alias", "Aurora"}});
        mailbox = QSharedPointer<E::EwsResourceObject>::create(mailboxRecord.get(), &session);
        E::ManagerShell::Providers providers{mailbox};
        manager = QSharedPointer<E::EwsDemoObject>::create(record.get(), providers, &session, options);
        mailbox->setZirParent(manager);
    }
    // The manager holds its providers and the provider its manager: the registry's unload cuts
    // the parent links, as here.
    ~Mail() { mailbox->setZirParent({}); }

    // Members are destroyed from the last to the first, so manager and mailbox go before the
    // records, session and options that they were given by pointer or reference. Keep the users
    // below what they use.
    System::CoreOptions options;
    BelvoTest::RecordingNavoManager session;
    std::unique_ptr<Zir::Manager> record;
    std::unique_ptr<Zir::Provider> mailboxRecord;
    QSharedPointer<E::EwsResourceObject> mailbox;
    QSharedPointer<E::EwsDemoObject> manager;
};

// A room of that mail manager.
struct Room
{
    // The mailbox is the first and only provider, so the resource takes its uuid and its manager
    // from it.
    explicit Room(Mail& mail) : record(roomRecord()), resource(record.get(), {mail.mailbox}, &mail.session) {}

    // The record has to stay above the resource: members are built in this order, and the
    // resource's constructor already receives the record's pointer.
    std::unique_ptr<Zir::Enginery> record;
    E::CoworkingResObject resource;
};

// Keeps the order of the list, so a comparison with its result checks the sorting as well as the
// content.
QStringList uids(const E::CoworkingResObject& resource)
{
    QStringList out;
    for (const E::CoworkingEvent* event : resource.events())
        out << event->uid();
    return out;
}

} // namespace

// The one shared state is the Mail, rebuilt for every case and every data row, so no subscription
// or mode carries over from one to the next.
class TestCoworkingRes : public QObject
{
    Q_OBJECT

    std::unique_ptr<Mail> m_mail;

private Q_SLOTS:
    void init() { m_mail = std::make_unique<Mail>(); }
    // Runs after the slot has returned and its local Room is gone, so the resource has left the
    // manager's table by the time the manager is destroyed.
    void cleanup() { m_mail.reset(); }

    // The two rows differ in the provider list: one is empty, the other has a null entry ahead of
    // the real mailbox.
    void withoutMailbox_data()
    {
        QTest::addColumn<bool>("nullFirst");
        QTest::newRow("no provider") << false;
        QTest::newRow("null first provider") << true;
    }

    // No uuid, no manager, invalid, empty; a poll handed to it anyway merges as usual.
    void withoutMailbox()
    {
        QFETCH(bool, nullFirst);
        const auto record = roomRecord();
        E::EngineryShell::Providers providers;
        // The real mailbox in second place must not be used as a substitute: the uuid stays null
        // and the manager gets no handler.
        if (nullFirst)
            providers << QSharedPointer<E::ProviderShell>() << m_mail->mailbox;
        E::CoworkingResObject resource(record.get(), providers, &m_mail->session);
        QVERIFY(resource.uuid().isNull());
        QVERIFY(!resource.scheduler());
        QVERIFY(!resource.valid());
        QVERIFY(!resource.busy());
        QVERIFY(!resource.usePrivateProcessing());
        QVERIFY(resource.events().isEmpty());
        // The organizer comes back as a QVariant, and an invalid one says that there is no manager
        // to name an account.
        QVERIFY(!resource.getOrganizer().isValid());
        QVERIFY(resource.timeZoneWindowsId().isEmpty());
        QVERIFY(!resource.timeZone().isValid());
        QVERIFY(m_mail->manager->handlers.isEmpty());
    }

    // A display name in the attributes wins as soon as the key is present. Without it the record's
    // name is shown, and without a name the id, so id 64 reads "Id:64".
    void displayName_data()
    {
        QTest::addColumn<QJsonValue>("attributes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("display name") << QJsonValue(QJsonObject{{"displayName", "Aurora"}}) << "Meeting room Aurora"
                                      << "Aurora";
        // An empty display name is shown as it is and does not fall back to the record's name.
        QTest::newRow("empty display name") << QJsonValue(QJsonObject{{"displayName", ""}}) << "Meeting room Aurora"
                                            << "";
        QTest::newRow("no attributes") << QJsonValue(QJsonValue::Undefined) << "Meeting room Aurora"
                                       << "Meeting room Aurora";
        QTest::newRow("no attributes, no name") << QJsonValue(QJsonValue::Undefined) << "" << "Id:64";
    }

    void displayName()
    {
        QFETCH(QJsonValue, attributes);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        const auto record = roomRecord(attributes, name);
        E::CoworkingResObject resource(record.get(), {}, &m_mail->session);
        QCOMPARE(resource.displayName(), shown);
        QCOMPARE(resource.property("displayName").toString(), shown);
    }

    // It subscribes under its first mailbox's key and takes the manager's mode; it goes from the
    // manager's table with its life.
    void subscribesWithTheManagersMode()
    {
        // Set before the Room is built, because the resource picks up the mode as it is
        // constructed; no fillProcessing call follows here.
        m_mail->manager->privateProcessing = true;
        auto room = std::make_unique<Room>(*m_mail);
        E::CoworkingResObject& resource = room->resource;
        QCOMPARE(resource.uuid(), m_mail->mailbox->key());
        // The table can hold several handlers under one key, so the count makes sure that the
        // resource registered once.
        QCOMPARE(m_mail->manager->handlers.values(resource.uuid()).size(), 1);
        QVERIFY(resource.usePrivateProcessing());
        QVERIFY(!resource.valid());
        // Subscribing delivers nothing by itself: the tick stays at 0 and the resource stays
        // invalid until a first poll.
        QCOMPARE(resource.tick(), 0);
        const E::CoworkingMember organizer = resource.getOrganizer().value<E::CoworkingMember>();
        QCOMPARE(organizer.email(), kAccount);
        QCOMPARE(resource.timeZoneWindowsId(), m_mail->manager->timeZoneWindowsId());
        QCOMPARE(resource.timeZone(), m_mail->manager->timeZone());
        QCOMPARE(resource.currentLocalDateTime().timeZone(), m_mail->manager->timeZone());
        // Destroying the resource must take its handler out of the table, or the manager would go
        // on calling a dead object. The reference above dangles from here on, so only the manager
        // is looked at.
        room.reset();
        QVERIFY(m_mail->manager->handlers.isEmpty());
    }

    // A result that arrives while the resource is busy is discarded whole. It is not kept for
    // later either: once busy is cleared, the next poll brings the tick to 1, not 2.
    void droppedWhileBusy()
    {
        Room room(*m_mail);
        E::CoworkingResObject& resource = room.resource;
        QSignalSpy busy(&resource, &E::CoworkingResObject::busyChanged);
        resource.setBusy(true);
        // Repeating the value is no change, so the spy sees one signal for the two calls.
        resource.setBusy(true);
        QCOMPARE(busy.count(), 1);
        resource.fillData(true, answer({meeting("a", at(10), at(11))}), {}, {});
        QCOMPARE(resource.tick(), 0);
        QVERIFY(!resource.valid());
        QVERIFY(resource.events().isEmpty());
        resource.setBusy(false);
        resource.fillData(true, answer({meeting("a", at(10), at(11))}), {}, {});
        QCOMPARE(resource.tick(), 1);
        QVERIFY(resource.valid());
        QCOMPARE(uids(resource), QStringList{"a"});
    }

    // An invalid result still replaces both maps and merges; items that are no meetings, or no
    // objects, are skipped; a later item of one UID replaces the earlier.
    void readingAnAnswer()
    {
        Room room(*m_mail);
        E::CoworkingResObject& resource = room.resource;
        QSignalSpy ticks(&resource, &E::CoworkingResObject::tickChanged);
        // "a" comes from the personal calendar and "b" from the room's; both end up in one list
        // ordered by start.
        resource.fillData(true, answer({meeting("a", at(10), at(11))}), answer({meeting("b", at(12), at(13))}), {});
        QCOMPARE(uids(resource), (QStringList{"a", "b"}));
        // "c" has a false IsMeeting, "d" a null one, and 7 is no object, so only the two "e" items
        // are read. The second of them wins, with its own subject and its end at 16.
        resource.fillData(false,
                          answer({meeting("c", at(8), at(9), {{"IsMeeting", false}}),
                                  meeting("d", at(8), at(9), {{"IsMeeting", QJsonValue()}}), QJsonValue(7),
                                  meeting("e", at(14), at(15), {{"Subject", "first"}}),
                                  meeting("e", at(14), at(16), {{"Subject", "second"}})}),
                          QJsonObject{{"NoItems", QJsonArray()}}, {});
        // Validity follows the first argument of the latest poll, even though that poll's content
        // was taken in.
        QVERIFY(!resource.valid());
        QCOMPARE(resource.personalMap().keys(), QStringList{"e"});
        // A room answer without the expected list reads as a calendar with no meetings, so "b"
        // disappears from the map and from the events.
        QVERIFY(resource.resourceMap().isEmpty());
        QCOMPARE(uids(resource), QStringList{"e"});
        QCOMPARE(resource.events().first()->subject(), QStringLiteral("second"));
        QCOMPARE(resource.events().first()->end(), at(16));
        // Every poll taken in moves the tick by one, the invalid one included.
        QCOMPARE(ticks.count(), 2);
        QCOMPARE(resource.tick(), 2);
        // Read into the manager's zone.
        QCOMPARE(resource.events().first()->start().timeZone(), m_mail->manager->timeZone());
    }

    // D4: a meeting without its keys gives empty texts, invalid times and false flags.
    void malformedMeeting()
    {
        Room room(*m_mail);
        E::CoworkingResObject& resource = room.resource;
        // The object has nothing but IsMeeting and a start that is no date, which is enough to be
        // taken as a meeting.
        resource.fillData(true, {}, answer({QJsonObject{{"IsMeeting", true}, {"Start", "yesterday"}}}), {});
        // With no UID in the answer, the item is filed under the empty key and still becomes one
        // event in the list.
        const E::CoworkingEventItem item = resource.resourceMap().value(QString());
        QVERIFY(item.id.isEmpty());
        QVERIFY(!item.data.start.isValid());
        QVERIFY(!item.data.end.isValid());
        QVERIFY(item.data.subject.isEmpty());
        QVERIFY(!item.data.isCancelled);
        // The placement comes from the argument that the answer was passed in, as the meeting
        // itself says nothing about its calendar.
        QCOMPARE(item.data.placement, E::ResourceCalendar);
        QCOMPARE(resource.events().size(), 1);
    }

    // One booking in both calendars is one event with both records, gone only when gone from both.
    void bothCalendarsMakeOneEvent()
    {
        Room room(*m_mail);
        E::CoworkingResObject& resource = room.resource;
        QSignalSpy events(&resource, &E::CoworkingResObject::eventsChanged);
        resource.fillData(true, {}, answer({meeting("a", at(10), at(11))}), {});
        QCOMPARE(events.count(), 1);
        // The QPointer turns null when the event is destroyed, which lets the end of the test see
        // the deferred delete.
        QPointer<E::CoworkingEvent> event = resource.events().first();
        QSignalSpy data(event.data(), &E::CoworkingEvent::dataChanged);
        QSignalSpy mode(event.data(), &E::CoworkingEvent::modeChanged);
        QCOMPARE(event->personalLFBStatus(), QStringLiteral("Unknown"));
        // The personal record joins the event that exists, so the list reports no change and its
        // signal count stays at 1. The event itself signals both data and mode, since the personal
        // record now answers in place of the room's.
        resource.fillData(true, answer({meeting("a", at(10), at(11), {{"Subject", "own"}})}),
                          answer({meeting("a", at(10), at(11))}), {});
        QCOMPARE(resource.events().size(), 1);
        QCOMPARE(events.count(), 1);
        QCOMPARE(data.count(), 1);
        QCOMPARE(mode.count(), 1);
        QVERIFY(event->personalRecord() && event->resourceRecord());
        QCOMPARE(event->subject(), QStringLiteral("own"));
        // The booking has left the room's calendar but remains in the personal one, so the event
        // stays.
        resource.fillData(true, answer({meeting("a", at(10), at(11), {{"Subject", "own"}})}), {}, {});
        QCOMPARE(resource.events().size(), 1);
        // Now neither calendar has it, and the removal is the second change of the list.
        resource.fillData(true, {}, {}, {});
        QVERIFY(resource.events().isEmpty());
        QCOMPARE(events.count(), 2);
        // Deleted later, not within the turn that dropped it.
        QVERIFY(event);
        QTRY_VERIFY(!event);
    }

    // A moved booking keeps its place and says so by its own signal; a change of the response or
    // the organizer alone is no change.
    void changesInPlace()
    {
        Room room(*m_mail);
        E::CoworkingResObject& resource = room.resource;
        resource.fillData(true, {}, answer({meeting("a", at(9), at(10)), meeting("b", at(11), at(12))}), {});
        QCOMPARE(uids(resource), (QStringList{"a", "b"}));
        // The plain pointer stays usable across the polls below because a changed booking is
        // updated in its object, not replaced by a new one.
        E::CoworkingEvent* a = resource.events().first();
        QSignalSpy events(&resource, &E::CoworkingResObject::eventsChanged);
        QSignalSpy data(a, &E::CoworkingEvent::dataChanged);
        // "a" moves from 9 to 13, behind "b" at 11, and still comes first. After a move the list
        // need not be in order of start, so don't rely on that order when reading it.
        resource.fillData(true, {}, answer({meeting("a", at(13), at(14)), meeting("b", at(11), at(12))}), {});
        QCOMPARE(uids(resource), (QStringList{"a", "b"}));
        QCOMPARE(a->start(), at(13));
        QCOMPARE(data.count(), 1);
        QCOMPARE(events.count(), 0);

        const QJsonObject other{{"Mailbox", QJsonObject{{"Name", "Other"}, {"EmailAddress", "other@corp.example"}}}};
        // Only the response and the organizer differ from the previous poll. The comparison leaves
        // both out, so the event sends no signal and its record keeps the old values.
        resource.fillData(true, {},
                          answer({meeting("a", at(13), at(14), {{"MyResponseType", "Accept"}, {"Organizer", other}}),
                                  meeting("b", at(11), at(12))}),
                          {});
        QCOMPARE(data.count(), 1);
        QCOMPARE(a->resourceRecord()->myResponseType, QStringLiteral("Organizer"));
        QCOMPARE(a->organizer()->email(), QStringLiteral("org@corp.example"));
        // Three polls were taken in, and the one that changed no event counts too.
        QCOMPARE(resource.tick(), 3);
    }

    // An account change empties the list and invalidates until the next poll.
    void resetEmptiesAndInvalidates()
    {
        Room room(*m_mail);
        E::CoworkingResObject& resource = room.resource;
        resource.fillData(true, answer({meeting("a", at(9), at(10))}), answer({meeting("b", at(11), at(12))}), {});
        QVERIFY(resource.valid());
        QPointer<E::CoworkingEvent> a = resource.events().first();
        QSignalSpy events(&resource, &E::CoworkingResObject::eventsChanged);
        QSignalSpy processing(&resource, &E::CoworkingResObject::processingChanged);
        // The second argument asks for the reset. The first equals the current mode, so
        // processingChanged stays silent.
        resource.fillProcessing(false, true);
        QVERIFY(resource.events().isEmpty());
        QVERIFY(resource.personalMap().isEmpty() && resource.resourceMap().isEmpty());
        QVERIFY(!resource.valid());
        // Two events are dropped, but the list announces its emptying once.
        QCOMPARE(events.count(), 1);
        QCOMPARE(processing.count(), 0);
        QVERIFY(a);
        QTRY_VERIFY(!a);
        // Without the reset only the mode changes, and that gives the one processing signal.
        resource.fillProcessing(true, false);
        QCOMPARE(processing.count(), 1);
        QVERIFY(resource.usePrivateProcessing());
    }

    // The before column says whether the first poll's addresses include the organizer, keys are
    // the addresses of the second poll, and flag and modeSignals are what that second poll must
    // leave behind.
    void impersonationFlags_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("privateProcessing");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<int>("modeSignals");
        const QString org = QStringLiteral("org@corp.example");
        QTest::newRow("private, organizer joins") << false << true << QStringList{kAccount, org} << true << 1;
        // The account is among the keys and the organizer is not, so the flag is cleared, with one
        // mode signal.
        QTest::newRow("private, organizer leaves") << true << true << QStringList{kAccount} << false << 1;
        QTest::newRow("private, unchanged") << true << true << QStringList{kAccount, org} << true << 0;
        QTest::newRow("private, no account: kept") << true << true << QStringList{} << true << 0;
        // The organizer is in the group, but without the account's address the whole set is
        // disregarded, so the flag stays false.
        QTest::newRow("private, no account, organizer: kept") << false << true << QStringList{org} << false << 0;
        // In private processing these keys would clear the flag, as in the second row; outside it
        // they are not applied.
        QTest::newRow("not private: kept") << true << false << QStringList{kAccount} << true << 0;
    }

    // In private processing a booking of the room's calendar may be edited by impersonation when
    // its organizer is in the group; with the account's own address missing from the keys, or
    // outside private processing, every flag keeps its last value.
    void impersonationFlags()
    {
        QFETCH(bool, before);
        QFETCH(bool, privateProcessing);
        QFETCH(QStringList, keys);
        QFETCH(bool, flag);
        QFETCH(int, modeSignals);
        Room room(*m_mail);
        E::CoworkingResObject& resource = room.resource;
        // Private processing is switched on for every row first, because outside it the first poll
        // could not raise the flag that some rows start from.
        resource.fillProcessing(true, false);
        const QJsonObject booking = answer({meeting("a", at(9), at(10))});
        // The account's address is in the first set for every row, so that poll is certain to
        // decide the flag and not just keep it.
        QSet<QString> first{kAccount};
        if (before)
            first.insert(QStringLiteral("org@corp.example"));
        resource.fillData(true, {}, booking, first);
        E::CoworkingEvent* a = resource.events().first();
        QCOMPARE(a->enableImpersonatingEdit(), before);

        // Switches to the row's own mode before the spy is made, so a signal caused by the switch
        // itself would not be counted.
        resource.fillProcessing(privateProcessing, false);
        QSignalSpy mode(a, &E::CoworkingEvent::modeChanged);
        // The booking is the same as in the first poll, so a mode signal here can only come from
        // the flag.
        resource.fillData(true, {}, booking, QSet<QString>(keys.begin(), keys.end()));
        QCOMPARE(a->enableImpersonatingEdit(), flag);
        QCOMPARE(mode.count(), modeSignals);
    }
};

BELVO_TEST_MAIN(TestCoworkingRes)
#include "tst_coworkingres.moc"
