// The booking operations of a bookable resource: against the recording scheduler for the failures,
// the impersonation and the busy drop, on the real demo manager for a booking read back and
// released. The re-read waits are the product's own; the cases that wait for them run side by
// side in one slot, on rooms of their own.
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include "BookingJson.h"
#include "MeetingFixture.h"
#include "app/settings/CoreOptions.h"
#include "app/values/Conversions.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/booking/CoworkingPersona.h"
#include "entities/meeting/ews/EwsDemoObject.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "model/Enginery.h"
#include "support/LoadLag.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/RecordingScheduler.h"
#include "support/TestMain.h"

using namespace MeetingTest;
namespace Zir = Vesk::Orvel::Zir;
namespace System = Vesk::Orvel::System;

namespace {

// Handed to fillData among the keys, this address lets the booking be edited as its organizer.
// silentReturns leaves it out for the rows where that is not allowed.
const QString kOrganizer = QStringLiteral("org@corp.example");

// A mail manager entity whose scheduler side records and answers as told; the resource's pair
// is what the test sets (null until then, as before a poll resolved it).
class RecordingMail : public E::ManagerObject, public BelvoTest::RecordingScheduler
{
    Q_OBJECT
public:
    // Only the first base needs arguments. The scheduler side is default-constructed and is told
    // its answers, errors and onCall hook by each test afterwards.
    RecordingMail(const Zir::Manager* record, Providers& providers, Vesk::Orvel::Synchronizer::INavoManager* session)
        : E::ManagerObject(record, providers, session)
    {
    }
    Vesk::Orvel::Rozodu::ClassId::Enum self() const override { return Vesk::Orvel::Rozodu::ClassId::Hardware; }
    // The room's id is ignored, so one pair answers for any room asked about. That is enough here
    // because every Booking builds a manager of its own.
    QPair<QString, QString> resourcePair(QUuid) const override { return pair; }

    // Read at each request rather than copied at construction, so a test may set it after the
    // Booking is built. Left alone, both strings are null, and add and change then return without
    // a call.
    QPair<QString, QString> pair;
};

// The id is repeated in the name, so id 64 gives "Room 64", the text editorRightOnly looks for in
// the warnings. The key is a fresh UUID on each call, and the caller owns the record.
std::unique_ptr<Zir::Enginery> roomRecord(int id)
{
    auto out = std::make_unique<Zir::Enginery>();
    out->fill(QJsonObject{{"id", id}, {"key", QUuid::createUuid().toString()}, {"name", QStringLiteral("Room %1").arg(id)},
                          {"type", "MeetingRoom"}});
    return out;
}

// One room over one mailbox of a manager of class M, with the editor right unless told not to.
template<class M>
struct Booking
{
    // Builds from the records upwards: mailbox, manager over the mailbox, then room over the
    // mailbox. Extra arguments go to the manager's constructor behind the session, which is how
    // reReads hands the options to the demo manager.
    template<class... A>
    explicit Booking(int id, bool editor, A&&... managerArgs)
    {
        managerRecord_ = managerRecord(QJsonObject{{"login", "demo"}, {"domain", "demo.invalid"}, {"pollRate", 30000}});
        mailboxRecord = providerRecord(31, "EwsRoom", QUuid::createUuid(), QJsonObject{{"alias", "Aurora"}});
        // The entity gets a bare pointer to its record, as do the manager and the room below. The
        // struct therefore keeps the records as members for as long as the entities exist.
        mailbox = QSharedPointer<E::EwsResourceObject>::create(mailboxRecord.get(), &session);
        E::ManagerShell::Providers providers{mailbox};
        manager = QSharedPointer<M>::create(managerRecord_.get(), providers, &session,
                                            std::forward<A>(managerArgs)...);
        // The manager was built with the mailbox as its provider, so the link back can be made
        // only now that both exist. The destructor takes it off again.
        mailbox->setZirParent(manager);
        record = roomRecord(id);
        room = std::make_unique<E::CoworkingResObject>(record.get(), E::EngineryShell::Providers{mailbox}, &session);
        if (editor)
            room->invalidateAccessRights(false);
    }
    ~Booking()
    {
        // The room goes first, while its record, mailbox, manager and session are all still there.
        // Tests that already destroyed the room arrive here with a null pointer, on which reset
        // does nothing.
        room.reset();
        // Undoes the link made in the constructor before the members go, so the mailbox and the
        // manager no longer refer to each other during destruction.
        mailbox->setZirParent({});
    }

    // Declared first and so destroyed last: the mailbox, the manager and the room were all given
    // its address. Each record below likewise stands before the entity built on it, and reordering
    // these members would break that.
    BelvoTest::RecordingNavoManager session;
    std::unique_ptr<Zir::Manager> managerRecord_;
    std::unique_ptr<Zir::Provider> mailboxRecord;
    QSharedPointer<E::EwsResourceObject> mailbox;
    QSharedPointer<M> manager;
    std::unique_ptr<Zir::Enginery> record;
    std::unique_ptr<E::CoworkingResObject> room;
};

using Recorded = Booking<RecordingMail>;

// The meeting lines of a capture.
QStringList meetingLines(const BelvoTest::MessageCapture& cap)
{
    QStringList out;
    // Only info lines are looked at, so the refusals without the editor right, which are warnings,
    // do not show up here. The " [" picks out lines that carry an operation name in brackets, such
    // as " begin [addMeeting]".
    for (const QString& line : cap.texts(QtInfoMsg))
        if (line.contains(QLatin1String(" [")))
            out << line;
    return out;
}

// Builds the closing line expected of a failed operation. For "addMeeting", 3 and
// "eventAppendObject failed" it gives: end [addMeeting], the quoted text networkError has for 3,
// then eventAppendObject failed, with a leading space.
QString failed(const char* operation, int code, const char* call)
{
    // One arg call with three values replaces the markers in a single pass, so a percent sign
    // inside the error text cannot be taken for a marker.
    return QStringLiteral(" end [%1] \"%2\" %3").arg(QLatin1String(operation), Vesk::Orvel::networkError(code),
                                                      QLatin1String(call));
}

// A reply listing one item by its ids: created("n1") holds Id "n1" and ChangeKey "ck-n1". The same
// shape serves as the answer to an append, an update and a uid search.
QJsonObject created(const QString& id)
{
    return answer({QJsonObject{{"Id", id}, {"ChangeKey", "ck-" + id}}});
}

} // namespace

// Each test builds its own Booking, so recorded calls, prepared answers and the busy state do not
// carry over. Most tests call the underscored methods, which run the operation before they return;
// secondRequestWhileBusyIsDropped emits the request signal instead, which is handled later from
// the event loop.
class TestBookingOps : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

private Q_SLOTS:
    void initTestCase()
    {
        // Started ahead of all tests because reReads takes the slack for its timeouts from
        // LoadLag.
        BelvoTest::LoadLag::start();
        // Held by the test object rather than by a test, since the demo manager in reReads is
        // handed a reference to it.
        m_options = std::make_unique<System::CoreOptions>();
        // A signal argument has to be known to the meta-type system to travel through a queued
        // connection or be stored by a spy.
        qRegisterMetaType<QSet<QString>>("QSet<QString>");
    }

    // A failed call ends its operation with one line naming the error and the call: invalid, not
    // busy, the bookings as they were.
    void failures_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("privateProcessing");
        // This is the key under which the recording scheduler fails a call, not always the name in
        // the log: the row for the search uses "eventsFindObject(uids)" while its line says
        // "eventsFindObject failed".
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("lines");
        // Has to equal the code that failures() inserts for the failing call, as the expected
        // lines carry the text for this number.
        const int code = 3;
        QTest::newRow("add") << "add" << false << "eventAppendObject"
                             << QStringList{" begin [addMeeting]", failed("addMeeting", code, "eventAppendObject failed")};
        QTest::newRow("change") << "change" << false << "eventsUpdateBound"
                                << QStringList{" begin [changeMeeting]",
                                               failed("changeMeeting", code, "eventsUpdateBound failed")};
        // Acting as the organizer starts with a folder lookup, so an error there ends the change
        // before any search or update is sent.
        QTest::newRow("change as organizer, folders")
            << "changeAs" << true << "foldersFindObject"
            << QStringList{" begin [changeMeeting]", failed("changeMeeting", code, "foldersFindObject failed")};
        // Here the folder lookup succeeds and the uid search behind it fails, which covers the
        // second step of the organizer's path.
        QTest::newRow("release as organizer, search")
            << "releaseAs" << true << "eventsFindObject(uids)"
            << QStringList{" begin [releaseMeeting]", failed("releaseMeeting", code, "eventsFindObject failed")};
        QTest::newRow("release") << "release" << false << "eventsCancelObject"
                                 << QStringList{" begin [releaseMeeting]",
                                                failed("releaseMeeting", code, "eventsCancelObject failed")};
        QTest::newRow("members") << "members" << false << "eventsGetMembers"
                                 << QStringList{" begin [fillMembers]",
                                                failed("fillMembers", code, "eventsGetMembers failed")};
        QTest::newRow("re-read") << "reread" << false << "eventsDumpObject"
                                 << QStringList{" begin [dumpMeetings]",
                                                failed("dumpMeetings", code, "eventsDumpObject failed")};
        // The begin line of this operation also shows its argument, quoted and between spaces, and
        // is compared literally.
        QTest::newRow("find people") << "find" << false << "foundPeopleObject"
                                     << QStringList{" begin [findPeople]( \"ann\" )",
                                                    failed("findPeople", code, "foundPeopleObject failed")};
    }

    void failures()
    {
        QFETCH(QString, operation);
        QFETCH(bool, privateProcessing);
        QFETCH(QString, failing);
        QFETCH(QStringList, lines);
        Recorded b(64, true);
        b.manager->pair = {QStringLiteral("Aurora"), QStringLiteral("aurora@demo.invalid")};
        E::CoworkingResObject& room = *b.room;
        // Acting as the organizer needs private processing as well as the organizer's key in
        // fillData, so the two rows ending in "As" set this flag.
        room.fillProcessing(privateProcessing, false);
        room.fillData(true, {}, answer({meeting("a", at(10), at(11))}), {b.manager->accountMailbox.email, kOrganizer});
        // Confirms the starting state, so that the invalid room at the end can be put down to the
        // failed call.
        QVERIFY(room.valid());
        // Set after the room is filled. Calls other than the named one still succeed, which lets
        // an operation run up to the step under test.
        b.manager->errors.insert(failing, 3);
        BelvoTest::MessageCapture cap(false);
        if (operation == "add")
            room._addMeeting("s", at(12), at(13), true, {}, {});
        else if (operation == "change")
            room._changeMeeting("a", at(12), at(13), false);
        else if (operation == "changeAs")
            room._changeMeeting("a", at(12), at(13), true);
        else if (operation == "releaseAs")
            room._releaseMeeting("a", true);
        else if (operation == "release")
            room._releaseMeeting("a", false);
        else if (operation == "members")
            room._fillMembers("a", true, false);
        else if (operation == "reread")
            room._dumpMeetings("aurora@demo.invalid", created("a"));
        else
            QVERIFY(room.findPeople("ann").isEmpty());
        QCOMPARE(meetingLines(cap), lines);
        QVERIFY(!room.valid());
        QVERIFY(!room.busy());
        // The booking "a" from the setup must still be there. This matters most for the release
        // rows, where a failed cancel may not drop it from the list.
        QCOMPARE(room.events().size(), 1);
    }

    // Nothing to act on: no call, no line, busy untouched.
    void silentReturns_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<bool>("privateProcessing");
        QTest::addColumn<bool>("allowed");  // the group allows acting as the organizer
        QTest::newRow("add before the mailbox resolves") << "add" << false << false << false;
        QTest::newRow("change before the mailbox resolves") << "change" << false << false << false;
        // With private processing on, a request that does not ask to act as the organizer has
        // nothing it may change, even though the organizer's key is present.
        QTest::newRow("change, private, room's booking") << "change" << true << true << true;
        QTest::newRow("release, private, room's booking") << "release" << true << true << true;
        // The opposite case: the request asks to act as the organizer, but the key set holds just
        // the manager's own address.
        QTest::newRow("change as organizer, not allowed") << "changeAs" << true << true << false;
        QTest::newRow("release as organizer, not allowed") << "releaseAs" << true << true << false;
        QTest::newRow("members of an unknown booking") << "members" << true << false << false;
    }

    void silentReturns()
    {
        QFETCH(QString, operation);
        QFETCH(bool, resolved);
        QFETCH(bool, privateProcessing);
        QFETCH(bool, allowed);
        Recorded b(64, true);
        if (resolved)
            b.manager->pair = {QStringLiteral("Aurora"), QStringLiteral("aurora@demo.invalid")};
        E::CoworkingResObject& room = *b.room;
        room.fillProcessing(privateProcessing, false);
        QSet<QString> keys{b.manager->accountMailbox.email};
        if (allowed)
            keys.insert(kOrganizer);
        room.fillData(true, {}, answer({meeting("a", at(10), at(11))}), keys);
        // Checks that the row really sets up the case it names: private and allowed gives true,
        // private without the organizer's key gives false, and no private processing gives false.
        QCOMPARE(room.events().first()->enableImpersonatingEdit(), privateProcessing && allowed);
        // Created after fillData so that it counts changes made by the operation alone. A count of
        // 0 also rules out a short flip to busy and back, which reading busy() afterwards would
        // miss.
        QSignalSpy busy(&room, &E::CoworkingResObject::busyChanged);
        BelvoTest::MessageCapture cap(false);
        if (operation == "add")
            room._addMeeting("s", at(12), at(13), true, {}, {});
        else if (operation == "change")
            room._changeMeeting("a", at(12), at(13), false);
        else if (operation == "release")
            room._releaseMeeting("a", false);
        else if (operation == "changeAs")
            room._changeMeeting("a", at(12), at(13), true);
        else if (operation == "releaseAs")
            room._releaseMeeting("a", true);
        else
            room._fillMembers("nobody", true, true);
        QCOMPARE(b.manager->calls, QStringList());
        QCOMPARE(meetingLines(cap), QStringList());
        QCOMPARE(busy.count(), 0);
    }

    // A release needs no resolved mailbox and removes the booking at once; acting as the
    // organizer, the organizer's calendar is searched for it.
    void releaseRemovesAtOnce()
    {
        Recorded b(64, true);
        E::CoworkingResObject& room = *b.room;
        room.fillProcessing(true, false);
        room.fillData(true, {}, answer({meeting("a", at(10), at(11))}), {b.manager->accountMailbox.email, kOrganizer});
        // The search answers with an id different from the room's "a", so the check on the
        // cancel's argument can tell the organizer's copy from the room's.
        b.manager->answers.insert("eventsFindObject(uids)", created("org-a"));
        BelvoTest::MessageCapture cap(false);
        QSignalSpy events(&room, &E::CoworkingResObject::eventsChanged);
        room._releaseMeeting("a", true);
        QCOMPARE(b.manager->calls, (QStringList{"foldersFindObject", "eventsFindObject(uids)", "eventsCancelObject"}));
        QCOMPARE(b.manager->arguments.at(0).at(1).toString(), kOrganizer);
        // The cancel must carry the items the search found, "org-a", and not the id known to the
        // room.
        QCOMPARE(b.manager->arguments.at(2).at(0).toJsonArray(), itemsOfCreated("org-a"));
        QCOMPARE(meetingLines(cap), (QStringList{" begin [releaseMeeting]", " end [releaseMeeting] success"}));
        QVERIFY(room.events().isEmpty());
        // One signal for the whole release: the list changes once, with no second notice when the
        // operation ends.
        QCOMPARE(events.count(), 1);
        QVERIFY(room.valid());
        // Unlike an add or a change, a release leaves no re-read pending, so the room is free as
        // soon as the call returns.
        QVERIFY(!room.busy());
    }

    // D9: without the editor right nothing is sent and the refusal names the room; loading the
    // members reads only.
    void editorRightOnly()
    {
        Recorded b(64, false);
        b.manager->pair = {QStringLiteral("Aurora"), QStringLiteral("aurora@demo.invalid")};
        E::CoworkingResObject& room = *b.room;
        room.fillData(true, {}, answer({meeting("a", at(10), at(11))}), {});
        BelvoTest::MessageCapture cap(false);
        room._addMeeting("s", at(12), at(13), true, {}, {});
        room._changeMeeting("a", at(12), at(13), false);
        room._releaseMeeting("a", false);
        QCOMPARE(b.manager->calls, QStringList());
        const QStringList warnings = cap.texts(QtWarningMsg);
        // One warning for each of the three refused operations. The requests are otherwise
        // complete, with a resolved mailbox and a known booking, so the missing right is what
        // stops them.
        QCOMPARE(warnings.size(), 3);
        for (const QString& warning : warnings)
            QVERIFY2(warning.contains(QLatin1String("Room 64 (64)")), qPrintable(warning));
        QCOMPARE(room.events().size(), 1);
        // Both flags are off, so neither pictures nor resources are asked for and the member
        // lookup is the single call expected.
        room._fillMembers("a", false, false);
        QCOMPARE(b.manager->calls, QStringList{"eventsGetMembers"});
    }

    // Two quick bookings in one turn: the second reaches a busy room and is dropped with a line.
    void secondRequestWhileBusyIsDropped()
    {
        Recorded b(64, true);
        b.manager->pair = {QStringLiteral("Aurora"), QStringLiteral("aurora@demo.invalid")};
        b.manager->answers.insert("eventAppendObject", created("n1"));
        E::CoworkingResObject& room = *b.room;
        BelvoTest::MessageCapture cap(false);
        // Emitting the signal only queues the request, which is why no call is recorded right
        // after both emits. Calling _addMeeting twice would not go through the busy check in the
        // same way.
        Q_EMIT room.addMeeting("s", at(12), at(13), true, {}, {});
        Q_EMIT room.addMeeting("s", at(12), at(13), true, {}, {});
        QCOMPARE(b.manager->calls, QStringList());
        QTRY_VERIFY(room.busy());
        // Lets the second queued request be delivered, in case the wait above stopped as soon as
        // the first had made the room busy.
        QCoreApplication::processEvents();
        QCOMPARE(b.manager->calls, QStringList{"eventAppendObject"});
        // The drop comes after the success line, not between begin and end: the append is
        // finished, but the room stays busy until its re-read, and the second request meets it in
        // that state.
        QCOMPARE(meetingLines(cap), (QStringList{" begin [addMeeting]", " end [addMeeting] success",
                                                 " dropped [addMeeting]: another operation runs"}));
    }

    // Members merged into the booking's lists, pictures kept across a reload without them; the
    // organizer's picture only once QML read the organizer; the resources only when asked.
    void loadingMembers()
    {
        Recorded b(64, true);
        E::CoworkingResObject& room = *b.room;
        room.fillData(true, {}, answer({meeting("a", at(10), at(11))}), {});
        const auto box = [](const char* name, const char* email) {
            return QJsonObject{{"Mailbox", QJsonObject{{"Name", name}, {"EmailAddress", email}}}};
        };
        // Two required attendees, one optional and one resource. The organizer's address is among
        // the required ones on purpose.
        b.manager->answers.insert("eventsGetMembers",
                                  answer({QJsonObject{{"RequiredAttendees", QJsonArray{box("Org", "org@corp.example"),
                                                                                        box("Ann", "ann@corp.example")}},
                                                      {"OptionalAttendees", QJsonArray{box("Bob", "bob@corp.example")}},
                                                      {"Resources", QJsonArray{box("Aurora", "aurora@demo.invalid")}}}}));
        // The first item is the picture's data and the second its type. The data is expected back
        // from image() exactly as sent, without decoding.
        b.manager->answers.insert("getUserPhoto", answer({"QUJD", "image/png"}));
        E::CoworkingEvent* event = room.events().first();
        QSignalSpy members(event, &E::CoworkingEvent::membersChanged);
        BelvoTest::MessageCapture cap(false);
        room._fillMembers("a", true, false);
        QCOMPARE(meetingLines(cap), (QStringList{" begin [fillMembers]", " end [fillMembers] success"}));
        QCOMPARE(b.manager->calls.count("getUserPhoto"), 3);
        // All lists are merged before the event reports, so one load gives one signal, however
        // many members and pictures it brought.
        QCOMPARE(members.count(), 1);
        // The answer names two required attendees, yet one entry remains in the list.
        QCOMPARE(event->required().size(), 1);
        QCOMPARE(event->required().first().image(), QStringLiteral("QUJD"));
        QCOMPARE(event->optional().first().imageType(), QStringLiteral("image/png"));
        QVERIFY(event->resources().isEmpty());
        QVERIFY(!room.busy());
        QVERIFY(room.valid());

        // Again without pictures, with the resources, the organizer read: the pictures stay, the
        // organizer's is loaded, the resource joins.
        (void)event->organizer();
        // Reading the organizer just before is what makes the next load fetch that picture; the
        // value itself is not needed. Clearing the calls leaves the second load's calls alone in
        // the list.
        b.manager->calls.clear();
        QSignalSpy data(event, &E::CoworkingEvent::dataChanged);
        room._fillMembers("a", false, true);
        // Pictures are switched off for this load, so the one photo call is the organizer's. The
        // attendee's picture checked next can only come from the first load.
        QCOMPARE(b.manager->calls, (QStringList{"eventsGetMembers", "getUserPhoto"}));
        QCOMPARE(event->required().first().image(), QStringLiteral("QUJD"));
        QCOMPARE(event->organizer()->image(), QStringLiteral("QUJD"));
        QCOMPARE(data.count(), 1);
        QCOMPARE(event->resources().size(), 1);
        QCOMPARE(members.count(), 2);
    }

    // Personas belong to QML as well as to detach; a member without picture is still made.
    void peopleAndMembers()
    {
        Recorded b(64, true);
        E::CoworkingResObject& room = *b.room;
        b.manager->answers.insert(
            "foundPeopleObject",
            answer({QJsonObject{{"PersonaType", "Person"},
                                {"EmailAddress", QJsonObject{{"Name", "Ann"}, {"EmailAddress", "ann@corp.example"}}}}}));
        const QVariantList found = room.findPeople("ann");
        QCOMPARE(found.size(), 1);
        // A guarded pointer turns null when the object is deleted, which is how the test sees the
        // effect of detach without touching a dead object.
        QPointer<E::CoworkingPersona> persona = found.first().value<E::CoworkingPersona*>();
        QVERIFY(persona);
        QCOMPARE(persona->type(), QStringLiteral("Person"));
        QCOMPARE(persona->email(), QStringLiteral("ann@corp.example"));
        // The QML engine does not collect an object that has a parent, so the JavaScript ownership
        // checked next works only if the persona has none.
        QVERIFY(persona->parent() == nullptr);
        QCOMPARE(QQmlEngine::objectOwnership(persona), QQmlEngine::JavaScriptOwnership);
        QVERIFY(room.valid());
        QVERIFY(!room.busy());
        persona->detach();
        // The deletion may wait for the event loop, so this keeps events running until the guarded
        // pointer is null.
        QTRY_VERIFY(!persona);

        // A failing picture call is tolerated here: the member comes back with its address and
        // empty image fields, and the operation still ends with the success line, unlike the
        // operations in failures().
        b.manager->errors.insert("getUserPhoto", 5);
        BelvoTest::MessageCapture cap(false);
        const E::CoworkingMember member = room.makeMember("Ann", "ann@corp.example").value<E::CoworkingMember>();
        QCOMPARE(member.email(), QStringLiteral("ann@corp.example"));
        QVERIFY(member.image().isEmpty() && member.imageType().isEmpty());
        QCOMPARE(meetingLines(cap), (QStringList{" begin [makeMember]( \"Ann\" \"ann@corp.example\" )",
                                                 " end [makeMember] success"}));
    }

    // D12: a resource destroyed inside a call's wait is touched no more.
    void destroyedDuringAWait()
    {
        Recorded b(64, true);
        b.manager->pair = {QStringLiteral("Aurora"), QStringLiteral("aurora@demo.invalid")};
        // Runs inside the scheduler call, so the room is deleted while its own _addMeeting is
        // still on the stack. Whatever follows the call there must first notice that the room is
        // gone.
        b.manager->onCall = [&b](const QString&) { b.room.reset(); };
        b.room->_addMeeting("s", at(12), at(13), true, {}, {});
        QVERIFY(!b.room);
        // The append was recorded before the room went, and nothing was sent after it.
        QCOMPARE(b.manager->calls, QStringList{"eventAppendObject"});
    }

    // The re-read waits, side by side: outside private processing one re-read after 5 s; in it
    // one after 5 s into the personal calendar and one 10 s later from the room's; a change as the
    // organizer one after 15 s; a room destroyed with its re-read pending is never touched; and a
    // booking on the real demo manager shows after its re-read, a release removes it.
    void reReads()
    {
        const QJsonObject booked = answer({meeting("n1", at(12), at(13))});
        // Gives each recorded room the same start: booking "a" from 10 to 11, ids for an append
        // and an update, and a re-read that answers with "n1" from 12 to 13. What differs is
        // private processing and the request made.
        const auto prepare = [&](Recorded& b, bool privateProcessing) {
            b.manager->pair = {QStringLiteral("Aurora"), QStringLiteral("aurora@demo.invalid")};
            b.manager->answers.insert("eventAppendObject", created("n1"));
            b.manager->answers.insert("eventsUpdateBound", created("a"));
            b.manager->answers.insert("eventsDumpObject", booked);
            b.room->fillProcessing(privateProcessing, false);
            b.room->fillData(true, {}, answer({meeting("a", at(10), at(11))}),
                             {b.manager->accountMailbox.email, kOrganizer});
        };
        Recorded plain(64, true);
        prepare(plain, false);
        Recorded personal(65, true);
        prepare(personal, true);
        Recorded organizer(66, true);
        prepare(organizer, true);
        Recorded dropped(67, true);
        prepare(dropped, false);
        // The demo manager resolves the mailbox at its first poll.
        Booking<E::EwsDemoObject> demo(68, true, *m_options);
        demo.manager->startFilling();
        // The tick counts accepted polls, so 1 means the demo manager has delivered its first data
        // to the room.
        QTRY_COMPARE(demo.room->tick(), 1);
        // Without a resolved mailbox the add below would return silently, and the test would fail
        // much later for an unclear reason.
        QVERIFY(!demo.manager->resourcePair(demo.room->uuid()).first.isNull());
        // The demo manager may bring bookings of its own, so later checks compare with this count
        // and not with a fixed number.
        const int seeded = demo.room->events().size();

        QElapsedTimer clock;
        // Started before the requests, so the measured time is at least as long as any of the
        // waits they begin.
        clock.start();
        plain.room->_addMeeting("s", at(12), at(13), true, {}, {});
        personal.room->_addMeeting("s", at(12), at(13), true, {}, {});
        organizer.room->_changeMeeting("a", at(14), at(15), true);
        dropped.room->_addMeeting("s", at(12), at(13), true, {}, {});
        const QDateTime start = demo.room->currentLocalDateTime().addSecs(3600);
        demo.room->_addMeeting("Demo", start, start.addSecs(1800), true, {}, {});
        // The requests have returned, yet each room stays busy until its last re-read is done.
        for (auto* room : {plain.room.get(), personal.room.get(), organizer.room.get(), demo.room.get()})
            QVERIFY(room->busy());
        // Destroyed with its timer still pending. Its recorded calls are checked near the end,
        // long after the re-read would have been due.
        dropped.room.reset();
        // A poll meanwhile is dropped.
        plain.room->fillData(true, {}, {}, {});
        // The tick is still the 1 from prepare. Had the empty poll been taken, it would have
        // counted and wiped the booking "a" that the check after the re-read expects.
        QCOMPARE(plain.room->tick(), 1);

        const int slack = BelvoTest::LoadLag::slackMs(2000);
        // The waits are coarse timers, which may fire up to 5 % early.
        const auto waited = [&clock](int ms) { return clock.elapsed() >= ms * 95 / 100; };
        QTRY_VERIFY_WITH_TIMEOUT(!plain.room->busy(), E::CoworkingResObject::kReReadMs + slack);
        QVERIFY(waited(E::CoworkingResObject::kReReadMs));
        QCOMPARE(uids(*plain.room), (QStringList{"a", "n1"}));
        QVERIFY(plain.room->valid());
        QCOMPARE(plain.manager->calls, (QStringList{"eventAppendObject", "eventsDumpObject"}));

        // This add began in the same turn as the plain one and waits equally long, so only the
        // slack is left to allow for. The waits further down follow the same reckoning.
        QTRY_VERIFY_WITH_TIMEOUT(!demo.room->busy(), slack);
        QCOMPARE(demo.room->events().size(), seeded + 1);
        QVERIFY(demo.room->valid());

        // Private: the first re-read went to the personal map only.
        QTRY_VERIFY_WITH_TIMEOUT(personal.room->personalMap().contains("n1"), slack);
        // Still busy because the second re-read is to come, and the room's own list must not show
        // "n1" before it.
        QVERIFY(personal.room->busy());
        QCOMPARE(uids(*personal.room), QStringList{"a"});
        QTRY_VERIFY_WITH_TIMEOUT(!personal.room->busy(),
                                 E::CoworkingResObject::kPrivateReReadMs + slack);
        // The waits run one after the other: 5 s and then 10 s make 15 s from the start, accepted
        // from 14250 ms.
        QVERIFY(waited(E::CoworkingResObject::kReReadMs + E::CoworkingResObject::kPrivateReReadMs));
        // The first re-read dumps the ids the append returned. The second has no ids for the
        // room's calendar, so it looks up the folder, searches by uid and dumps what it finds.
        QCOMPARE(personal.manager->calls, (QStringList{"eventAppendObject", "eventsDumpObject", "foldersFindObject",
                                                       "eventsFindObject(uids)", "eventsDumpObject"}));
        // Index 3 is the uid search of the second re-read, which asks for the booking just made.
        QCOMPARE(personal.manager->arguments.at(3).at(1).toStringList(), QStringList{"n1"});
        QCOMPARE(uids(*personal.room), (QStringList{"a", "n1"}));

        QTRY_VERIFY_WITH_TIMEOUT(!organizer.room->busy(), slack);
        QVERIFY(waited(E::CoworkingResObject::kOrganizerReReadMs));
        // The first three calls are the change and the last three its re-read. Both look the
        // booking up anew by folder and uid instead of reusing the room's id.
        QCOMPARE(organizer.manager->calls,
                 (QStringList{"foldersFindObject", "eventsFindObject(uids)", "eventsUpdateBound", "foldersFindObject",
                              "eventsFindObject(uids)", "eventsDumpObject"}));
        QCOMPARE(organizer.manager->arguments.at(0).at(1).toString(), kOrganizer);
        QCOMPARE(organizer.manager->arguments.at(4).at(1).toStringList(), QStringList{"a"});
        // About 15 s have passed by now, so a re-read after 5 s would have shown up as a second
        // call.
        QCOMPARE(dropped.manager->calls, QStringList{"eventAppendObject"});

        // The demo booking released.
        QString uid;
        // The demo manager assigns the uid itself, so the new booking is found by the subject
        // given to it above.
        for (const E::CoworkingEvent* event : demo.room->events())
            if (event->subject() == QLatin1String("Demo"))
                uid = event->uid();
        QVERIFY(!uid.isEmpty());
        demo.room->_releaseMeeting(uid, false);
        // Checked without waiting: the release takes the booking out before it returns, which
        // brings the count back to the seeded one.
        QCOMPARE(demo.room->events().size(), seeded);
        QVERIFY(!demo.room->busy());
        // Ends the polling before the Booking and its manager go out of scope.
        demo.manager->stopFilling();
    }

private:
    // The bare item array out of such a reply, the form in which a call receives the items it is
    // to act on.
    static QJsonArray itemsOfCreated(const QString& id) { return created(id).value("Items").toArray(); }
    // Keeps the order of events(), so comparing with a list such as "a", "n1" checks the order of
    // the bookings as well as their presence.
    static QStringList uids(const E::CoworkingResObject& room)
    {
        QStringList out;
        for (const E::CoworkingEvent* event : room.events())
            out << event->uid();
        return out;
    }
};

BELVO_TEST_MAIN(TestBookingOps)
#include "tst_bookingops.moc"
