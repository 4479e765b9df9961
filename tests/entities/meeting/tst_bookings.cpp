// The booking records: what an event answers from its two calendars' records, its edit mode, its
// attendees without the organizer, the order of a resource's list, and a found persona's picture.
#include <QSignalSpy>
#include <QtTest>

#include "BookingJson.h"
#include "entities/meeting/booking/CoworkingEvent.h"
#include "entities/meeting/booking/CoworkingPersona.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "model/Enginery.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

using namespace MeetingTest;
namespace E = Vesk::Orvel::Logic::Entities;
namespace Zir = Vesk::Orvel::Zir;

// Builds events from hand-made records, or lets a resource build them from poll answers, and
// checks what they report back. Most cases use a parentless CoworkingEvent and call setRecord for
// one or both calendars before reading it, so no manager or poll takes part. Edit mode and list
// insertion depend on a resource, so those cases put a CoworkingResObject over a fresh room record
// and a recording session. Slots ending in _data supply the rows that the slot of the same base
// name fetches by column name. The metatype declaration lets the edit mode travel through such a
// column, which stores its values as QVariant.
Q_DECLARE_METATYPE(E::CoworkingEditMode::Enum)

namespace {

// Every record names the same organizer, so a test that must tell two records apart has to do it
// by time, subject, response or cancel flag. Fields not set here keep the defaults of the data
// struct.
E::CoworkingEventData record(const QDateTime& start, const QDateTime& end, const QString& subject,
                             const QString& response = QStringLiteral("Organizer"))
{
    E::CoworkingEventData data;
    data.start = start;
    data.end = end;
    data.subject = subject;
    // A present record answers Busy unless a test overrides it, so an answer of Unknown can only
    // stand for a missing record.
    data.legacyFreeBusyStatus = QStringLiteral("Busy");
    data.myResponseType = response;
    data.organizer.name = QStringLiteral("Org");
    data.organizer.email = QStringLiteral("org@corp.example");
    return data;
}

// The caller has to hold the returned pointer for as long as the resource lives, because the
// resource is given only the raw pointer.
std::unique_ptr<Zir::Enginery> roomRecord()
{
    auto out = std::make_unique<Zir::Enginery>();
    out->fill(QJsonObject{{"id", 64}, {"key", QUuid::createUuid().toString()}, {"name", "Aurora"},
                          {"type", "MeetingRoom"}});
    return out;
}

} // namespace

// The class has no members and no init slot: each case builds its own objects, so the cases do not
// depend on their order.
class TestBookings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lfbStatusOfAMissingRecordIsUnknown()
    {
        E::CoworkingEvent roomOnly(QStringLiteral("u"), nullptr);
        E::CoworkingEventData room = record(at(10), at(11), "room");
        // Differs from the default Busy, so the status can be traced to this record. It must show
        // as the resource status and must not stand in for the absent personal one.
        room.legacyFreeBusyStatus = QStringLiteral("Tentative");
        roomOnly.setRecord(E::ResourceCalendar, room);
        QCOMPARE(roomOnly.personalLFBStatus(), QStringLiteral("Unknown"));
        QCOMPARE(roomOnly.resourceLFBStatus(), QStringLiteral("Tentative"));

        E::CoworkingEvent personalOnly(QStringLiteral("u"), nullptr);
        personalOnly.setRecord(E::PersonalCalendar, record(at(10), at(11), "own"));
        QCOMPARE(personalOnly.personalLFBStatus(), QStringLiteral("Busy"));
        QCOMPARE(personalOnly.resourceLFBStatus(), QStringLiteral("Unknown"));
    }

    // With both records the personal one answers, also when it came second; a present record
    // is not replaced by a second set.
    void bothRecordsAnswerFromThePersonalOne()
    {
        E::CoworkingEvent event(QStringLiteral("u"), nullptr);
        // The room record runs 9 to 12 and the personal one 10 to 11, and the subjects and cancel
        // flags differ too, so each value read below tells which record it came from.
        E::CoworkingEventData room = record(at(9), at(12), "room");
        room.isCancelled = false;
        event.setRecord(E::ResourceCalendar, room);
        E::CoworkingEventData own = record(at(10), at(11), "own");
        own.isCancelled = true;
        event.setRecord(E::PersonalCalendar, own);
        // This second personal record has to be ignored; were it taken, start would read 13 and
        // the subject "again".
        event.setRecord(E::PersonalCalendar, record(at(13), at(14), "again"));
        QCOMPARE(event.start(), at(10));
        QCOMPARE(event.end(), at(11));
        QCOMPARE(event.subject(), QStringLiteral("own"));
        QVERIFY(event.isCancelled());
        QCOMPARE(event.organizer()->email(), QStringLiteral("org@corp.example"));
        // Compares pointers: repeated calls hand out the same organizer object, not a new one per
        // call.
        QCOMPARE(event.organizer(), event.organizer());
    }

    // The rows follow one order of precedence. A personal record decides alone: Organizer gives
    // Editor, another response gives Reviewer. Without it the parent counts: a plain object gives
    // Reviewer, a resource goes by the room record's response, and a resource in private
    // processing goes by the impersonation flag.
    void editMode_data()
    {
        QTest::addColumn<QString>("personal");  // the personal record's response; none when empty
        QTest::addColumn<QString>("room");      // the room record's response; none when empty
        QTest::addColumn<int>("parent");        // 0 a plain object, 1 a resource, 2 one in private processing
        QTest::addColumn<bool>("impersonating");
        QTest::addColumn<E::CoworkingEditMode::Enum>("mode");
        const auto Editor = E::CoworkingEditMode::Editor;
        const auto Reviewer = E::CoworkingEditMode::Reviewer;
        QTest::newRow("own Organizer") << "Organizer" << "" << 1 << false << Editor;
        // The response is matched with its letter case, and a personal response that fails the
        // match does not fall through to the room's Organizer.
        QTest::newRow("own organizer, other case") << "organizer" << "Organizer" << 1 << false << Reviewer;
        // Impersonation does not lift a personal Accept to Editor.
        QTest::newRow("own Accept") << "Accept" << "Organizer" << 1 << true << Reviewer;
        QTest::newRow("own wins in private") << "Organizer" << "" << 2 << false << Editor;
        QTest::newRow("room Organizer") << "" << "Organizer" << 1 << false << Editor;
        QTest::newRow("room Tentative") << "" << "Tentative" << 1 << true << Reviewer;
        // Both the room's Organizer response and the flag speak for editing here, yet neither
        // counts without a resource as parent.
        QTest::newRow("no resource parent") << "" << "Organizer" << 0 << true << Reviewer;
        // This row and the next set response and flag against each other: Accept with the flag
        // edits, Organizer without it only reviews, so in private processing the room's response
        // has no say.
        QTest::newRow("private, impersonating") << "" << "Accept" << 2 << true << Editor;
        QTest::newRow("private, not impersonating") << "" << "Organizer" << 2 << false << Reviewer;
    }

    void editMode()
    {
        QFETCH(QString, personal);
        QFETCH(QString, room);
        QFETCH(int, parent);
        QFETCH(bool, impersonating);
        QFETCH(E::CoworkingEditMode::Enum, mode);

        // Session and record are declared ahead of the resource, so they are destroyed after it
        // and its pointers stay good to the end.
        BelvoTest::RecordingNavoManager session;
        const auto enginery = roomRecord();
        E::CoworkingResObject resource(enginery.get(), {}, &session);
        // Only parent value 2 turns private processing on; the second argument, the reset, stays
        // off.
        resource.fillProcessing(parent == 2, false);
        QObject plain;
        // Both branches reach the constructor as a plain QObject pointer, so the event has to find
        // out for itself whether its parent is a resource.
        E::CoworkingEvent* event = new E::CoworkingEvent(QStringLiteral("u"), parent == 0 ? &plain : &resource);
        // An empty column means that the record is not set at all, which is not the same as a
        // record with an empty response.
        if (!personal.isEmpty())
            event->setRecord(E::PersonalCalendar, record(at(10), at(11), "own", personal));
        if (!room.isEmpty())
            event->setRecord(E::ResourceCalendar, record(at(10), at(11), "room", room));
        // The setter returns the flag now in force, not whether it changed, so rows with false
        // expect false.
        QVERIFY(event->setEnableImpersonatingEdit(impersonating) == impersonating);
        QCOMPARE(event->editMode(), mode);
        QVERIFY(event->editMode() != E::CoworkingEditMode::Acceptor);
        // The property must give the same number as the getter, since QML reads the mode through
        // it.
        QCOMPARE(event->property("editMode").toInt(), int(mode));
    }

    // The organizer of the record the event answers from is left out of every list; an address
    // in another letter case is someone else.
    void attendeesWithoutTheOrganizer()
    {
        E::CoworkingEvent event(QStringLiteral("u"), nullptr);
        event.setRecord(E::ResourceCalendar, record(at(10), at(11), "room"));
        const auto box = [](const char* name, const char* email) {
            return E::MailBoxDataItem{QLatin1String(name), QLatin1String(email), QString(), QString()};
        };
        E::CoworkingEventMembers members;
        // Of these three only the exact address is dropped, which leaves Ann and the capitalised
        // Org. The optional list becomes empty and the resources keep Aurora alone.
        members.required = {box("Org", "org@corp.example"), box("Ann", "ann@corp.example"),
                            box("Org again", "Org@corp.example")};
        members.optional = {box("Org", "org@corp.example")};
        members.resources = {box("Aurora", "aurora@corp.example"), box("Org", "org@corp.example")};
        QSignalSpy changed(&event, &E::CoworkingEvent::membersChanged);
        event.setMembers(members);
        // Setting the members and announcing them are separate calls, and the pair together gives
        // exactly one signal.
        event.emitMembersChanged();
        QCOMPARE(changed.count(), 1);
        QStringList required;
        for (const E::CoworkingMember& m : event.required())
            required << m.email();
        QCOMPARE(required, (QStringList{"ann@corp.example", "Org@corp.example"}));
        QVERIFY(event.optional().isEmpty());
        QCOMPARE(event.resources().size(), 1);
        QCOMPARE(event.resources().first().name(), QStringLiteral("Aurora"));
        // QML reads the lists as arrays of members.
        const QVariant asProperty = event.property("required");
        QVERIFY(asProperty.canConvert<QVariantList>());
        // The two are Ann and the address in the other letter case, so the property is filtered
        // just as the getter is.
        QCOMPARE(asProperty.value<QVariantList>().size(), 2);
    }

    // Each row states the answer for both directions, because a usable sort order must never say
    // yes both ways and must say no both ways for equals.
    void order_data()
    {
        QTest::addColumn<QDateTime>("aStart");
        QTest::addColumn<QDateTime>("aEnd");
        QTest::addColumn<QDateTime>("bStart");
        QTest::addColumn<QDateTime>("bEnd");
        QTest::addColumn<bool>("aFirst");
        QTest::addColumn<bool>("bFirst");
        QTest::newRow("earlier start") << at(9) << at(12) << at(10) << at(11) << true << false;
        // Both start at 10; the first ends at 12 and the second at 11, so the later end goes
        // first.
        QTest::newRow("equal start, longer first") << at(10) << at(12) << at(10) << at(11) << true << false;
        // The two events still have different uids, "a" and "b", so the uid does not break a tie.
        QTest::newRow("equal") << at(10) << at(11) << at(10) << at(11) << false << false;
    }

    void order()
    {
        QFETCH(QDateTime, aStart);
        QFETCH(QDateTime, aEnd);
        QFETCH(QDateTime, bStart);
        QFETCH(QDateTime, bEnd);
        QFETCH(bool, aFirst);
        QFETCH(bool, bFirst);
        E::CoworkingEvent a(QStringLiteral("a"), nullptr);
        a.setRecord(E::PersonalCalendar, record(aStart, aEnd, "a"));
        E::CoworkingEvent b(QStringLiteral("b"), nullptr);
        b.setRecord(E::PersonalCalendar, record(bStart, bEnd, "b"));
        QCOMPARE(E::lessCoworkingEvent(&a, &b), aFirst);
        QCOMPARE(E::lessCoworkingEvent(&b, &a), bFirst);
    }

    // The resource inserts at the upper bound: a new booking equal to a listed one goes after it.
    void insertedAfterTheirEquals()
    {
        BelvoTest::RecordingNavoManager session;
        const auto enginery = roomRecord();
        E::CoworkingResObject resource(enginery.get(), {}, &session);
        // The answer names "short" first, but both start at 10 and "long" ends later, so the list
        // puts "long" at the front.
        resource.fillData(true, answer({meeting("short", at(10), at(11)), meeting("long", at(10), at(12))}), {}, {});
        QCOMPARE(resource.events().size(), 2);
        QCOMPARE(resource.events().at(0)->uid(), QStringLiteral("long"));
        // "a-twin" has the times of "short" and a uid that sorts before it. It still lands last,
        // which shows that place depends on the times and then on arrival.
        resource.fillData(true,
                          answer({meeting("short", at(10), at(11)), meeting("long", at(10), at(12)),
                                  meeting("a-twin", at(10), at(11))}),
                          {}, {});
        QStringList uids;
        for (const E::CoworkingEvent* event : resource.events())
            uids << event->uid();
        QCOMPARE(uids, (QStringList{"long", "short", "a-twin"}));
    }

    // The organizer's picture shows through the view with no copy of its own.
    void organizerIsAView()
    {
        E::CoworkingEvent event(QStringLiteral("u"), nullptr);
        event.setRecord(E::ResourceCalendar, record(at(10), at(11), "room"));
        E::CoworkingOrganizer* organizer = event.organizer();
        // As a child of the event the organizer dies with it, so a pointer to it must not outlive
        // the event.
        QCOMPARE(organizer->parent(), &event);
        QCOMPARE(organizer->image(), QString());
        // The pointer was fetched before the picture was set, and still shows it afterwards.
        event.setOrganizerImage(QStringLiteral("AAAA"), QStringLiteral("image/png"));
        QCOMPARE(organizer->image(), QStringLiteral("AAAA"));
        QCOMPARE(organizer->imageType(), QStringLiteral("image/png"));
    }

    // Rows are measured against a persona that already holds "AAAA" and image/png; emitted counts
    // the signals of the second set alone.
    void personaPicture_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("imageType");
        QTest::addColumn<int>("emitted");
        QTest::newRow("equal values") << "AAAA" << "image/png" << 0;
        QTest::newRow("image changed") << "BBBB" << "image/png" << 1;
        QTest::newRow("type changed") << "AAAA" << "image/jpeg" << 1;
        // Two changed values in one call give one signal, and clearing the picture counts as a
        // change.
        QTest::newRow("both changed") << "" << "" << 1;
    }

    void personaPicture()
    {
        QFETCH(QString, image);
        QFETCH(QString, imageType);
        QFETCH(int, emitted);
        // Made with new because detach ends its life by a deferred delete, which an object on the
        // stack could not survive.
        auto* persona = new E::CoworkingPersona(QStringLiteral("Person"), QStringLiteral("Ann"),
                                                QStringLiteral("ann@corp.example"));
        persona->setImageData(QStringLiteral("AAAA"), QStringLiteral("image/png"));
        // The spy starts after the first picture is in place, so that setting is not counted.
        QSignalSpy changed(persona, &E::CoworkingPersona::dataChanged);
        persona->setImageData(image, imageType);
        QCOMPARE(changed.count(), emitted);
        QCOMPARE(persona->image(), image);
        QCOMPARE(persona->imageType(), imageType);
        // detach frees it on the next turn.
        QPointer<E::CoworkingPersona> watch(persona);
        persona->detach();
        QVERIFY(watch);
        // Waiting runs the event loop, which the deferred delete needs; the check just above shows
        // that the object outlives the detach call itself.
        QTRY_VERIFY(!watch);
    }
};

// The test class is declared in a source file, so its moc output has to be included below it.
BELVO_TEST_MAIN(TestBookings)
#include "tst_bookings.moc"
