// The demo mail manager: its identifiers, the calendar it seeds from the mailboxes' aliases, the
// answers of every calendar operation and the account refresh, each at a moment the test gives.
#include <QtTest>

#include "MeetingFixture.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/IAlertController.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/ews/EwsDemoObject.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

using namespace MeetingTest;
namespace System = Vesk::Orvel::System;

namespace {

// A demo manager over mailboxes of the given aliases, built at a given moment.
struct DemoSetup
{
    // Later entries win: the defaults go into attrs first and the test's attributes are inserted
    // over them, so a case names just the settings it cares about. The login has a domain part and
    // the domain is given apart from it.
    DemoSetup(const QStringList& aliases, const QDateTime& now, const QJsonObject& attributes = {})
    {
        QJsonObject attrs{{"login", "CORP\\demo"}, {"domain", "demo.invalid"}, {"pollRate", 30000},
                          {"daysToPasswordExpirationWarning", 7}};
        // QJsonObject::insert replaces the value of a key that is already there, so a given
        // pollRate of 5000 takes the place of 30000 instead of standing beside it.
        for (auto it = attributes.begin(); it != attributes.end(); ++it)
            attrs.insert(it.key(), it.value());
        record = managerRecord(attrs);
        // The id is raised before it is used, so the first mailbox gets 31, the second 32, and two
        // equal aliases still make two separate providers.
        int id = 30;
        for (const QString& alias : aliases) {
            records.push_back(providerRecord(++id, "EwsRoom", QUuid::createUuid(), QJsonObject{{"alias", alias}}));
            providers.append(QSharedPointer<E::EwsResourceObject>::create(records.back().get(), &session));
        }
        manager = std::make_unique<E::EwsDemoObject>(record.get(), providers, &session, options, now);
    }

    // Members are destroyed from the last to the first, so the manager goes while the options,
    // session, record and providers it was built from still exist. Keep it declared last.
    System::CoreOptions options;
    BelvoTest::RecordingNavoManager session;
    std::unique_ptr<Vesk::Orvel::Zir::Manager> record;
    std::vector<std::unique_ptr<Vesk::Orvel::Zir::Provider>> records;
    E::ManagerShell::Providers providers;
    std::unique_ptr<E::EwsDemoObject> manager;
};

// The day is fixed and the zone is the machine's. Expected texts are made by converting these
// moments to UTC, so the cases do not depend on where they run.
QDateTime local(int h, int m, int s = 0, int ms = 0)
{
    return QDateTime(QDate(2026, 5, 4), QTime(h, m, s, ms), QTimeZone::systemTimeZone());
}

// An answer without "Items" gives an empty array here, so a case that must tell the two apart
// compares the whole object instead.
QJsonArray itemsOf(const QJsonObject& answer)
{
    return answer.value("Items").toArray();
}

// Keeps just the two fields that identify one state of an item, which is the form the update,
// cancel and delete calls take their keys in.
QJsonObject keyOf(const QJsonValue& item)
{
    return QJsonObject{{"Id", item.toObject().value("Id")}, {"ChangeKey", item.toObject().value("ChangeKey")}};
}

} // namespace

class tst_EwsDemo : public QObject
{
    Q_OBJECT

private slots:
    void identifiers_data();
    void identifiers();
    void aliasesAndSeeding();
    void answers();
    void windowSearch();
    void movesCancelsAndDeletes();
    void accountRefresh_data();
    void accountRefresh();
    void startsAndStopsOnce();
};

void tst_EwsDemo::identifiers_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("ending");
    // Base64 writes four characters for each started group of three bytes. 88 bytes are 29 groups
    // and one byte over: 30 * 4 = 120 characters, ending in "==". 30 bytes fill ten groups, so 40
    // without padding. 113 bytes leave two over: 38 * 4 = 152 and one "=". Hex doubles 56 to 112.
    QTest::newRow("folder id") << 88 << false << 120 << "==";
    QTest::newRow("change key") << 30 << false << 40 << "";
    QTest::newRow("item id") << 113 << false << 152 << "=";
    QTest::newRow("uid") << 56 << true << 112 << "";
}

void tst_EwsDemo::identifiers()
{
    QFETCH(int, bytes);
    QFETCH(bool, hex);
    QFETCH(int, length);
    QFETCH(QString, ending);
    // The rules must hold for whatever key comes out, so twenty are taken; a byte above the limit
    // could be missed in a single one.
    for (int round = 0; round < 20; ++round) {
        const QString key = E::EwsDemoObject::keyGen(bytes, hex);
        QCOMPARE(key.size(), length);
        const QByteArray raw = hex ? QByteArray::fromHex(key.toLatin1()) : QByteArray::fromBase64(key.toLatin1());
        QCOMPARE(raw.size(), bytes);
        // The cast matters where char is signed: a byte of 200 would be negative there and pass
        // the comparison unnoticed.
        for (char byte : raw)
            QVERIFY(quint8(byte) < 128);
        if (hex) {
            // fromHex() reads both cases alike, so the decoding above does not show that the
            // digits are lower case.
            QCOMPARE(key, key.toLower());
        } else {
            QVERIFY(key.endsWith(ending));
            // A key ending in "==" also ends in "=", so the 113-byte row needs this second look to
            // prove a single padding sign. For the empty ending it demands that there is none.
            QVERIFY(!key.endsWith(ending + "="));
        }
    }
}

void tst_EwsDemo::aliasesAndSeeding()
{
    QCOMPARE(E::EwsDemoObject::seededMeetings("abc"), 2);
    // Five aliases leave three resources: the second "Room 1" and "Room-1" add no address of their
    // own. The moment has minutes, seconds and milliseconds so that the rounding of the seeded
    // times can be seen.
    DemoSetup demo({"anna.room@demo.x", "Room 1", "Room-1", "Room 1", "abc"}, local(10, 35, 12, 345));
    E::EwsDemoObject& m = *demo.manager;

    // The order expected here goes by character code, which puts the capital R before the small a.
    QCOMPARE(m.resources().keys(), (QStringList{"Room.1@demo.invalid", "abc@demo.invalid", "anna.room@demo.x"}));
    // An alias that is already an address keeps it and gets its name from the part before the at
    // sign, with the dot read as a space. A plain alias goes the other way: it stays the name, and
    // its address has a dot for the space and the account's domain.
    QCOMPARE(m.resources().value("anna.room@demo.x").first, QStringLiteral("anna room"));
    QCOMPARE(m.resources().value("Room.1@demo.invalid").first, QStringLiteral("Room 1"));
    QCOMPARE(m.folders().size(), 3);
    const QJsonObject folder = m.folders().value("abc@demo.invalid");
    QCOMPARE(folder.value("FolderClass").toString(), QStringLiteral("IPF.Appiontment"));
    QCOMPARE(folder.value("DisplayName").toString(), QStringLiteral("Calendar"));
    // 120 characters is the base64 length of an 88-byte key, the folder id form of identifiers().
    QCOMPARE(folder.value("Id").toString().size(), 120);

    // The mailbox providers resolve through the manager: by address, by name, or not at all.
    QVERIFY(m.resolve("Room-1").isEmpty());
    const QJsonArray byName = m.resolve("Room 1");
    QCOMPARE(byName.size(), 1);
    const QJsonObject mailbox = byName.first().toObject().value("Mailbox").toObject();
    QCOMPARE(mailbox.value("EmailAddress").toString(), QStringLiteral("Room.1@demo.invalid"));
    QCOMPARE(mailbox.value("RoutingType").toString(), QStringLiteral("SMTP"));
    const QString directoryId = byName.first().toObject().value("Contact").toObject().value("DirectoryId").toString();
    // QUuid writes braces unless told otherwise, and the directory id has its own angle brackets,
    // so the expected text asks for the bare form of the resource's identifier.
    QCOMPARE(directoryId, QStringLiteral("<GUID=%1>").arg(m.resources().value("Room.1@demo.invalid").second.toString(
                              QUuid::WithoutBraces)));
    QCOMPARE(m.resolve("anna.room@demo.x").size(), 1);

    // "abc" seeds two meetings from the start of the hour: 13:00-14:00 and 15:00-16:00, in UTC.
    QJsonArray seeded;
    // The calendar holds the meetings of all three mailboxes in one list; the location picks out
    // those of "abc" and the loop keeps their order.
    for (const QJsonValue item : itemsOf(m.calendar()))
        if (item.toObject().value("Location") == QLatin1String("abc"))
            seeded.append(item);
    QCOMPARE(seeded.size(), 2);
    const QJsonObject first = seeded.at(0).toObject();
    // Built at 10:35:12.345, the manager counts from 10:00, so the first meeting falls three hours
    // later at 13:00 sharp. Without the rounding it would start at 13:35:12.345.
    QCOMPARE(first.value("Start").toString(), local(13, 0).toUTC().toString("yyyy-MM-ddThh:mm:ssZ"));
    QCOMPARE(first.value("End").toString(), local(14, 0).toUTC().toString("yyyy-MM-ddThh:mm:ssZ"));
    QCOMPARE(seeded.at(1).toObject().value("Start").toString(), local(15, 0).toUTC().toString("yyyy-MM-ddThh:mm:ssZ"));
    QCOMPARE(seeded.at(1).toObject().value("Subject").toString(), QStringLiteral("Meeting 2"));

    // The item key by key.
    const QJsonObject expected{
        {"ParentId", folder.value("Id")},
        {"ParentChangeKey", "AQAAAA=="},
        {"Id", first.value("Id")},
        {"ChangeKey", first.value("ChangeKey")},
        {"ItemClass", "CalendarItem"},
        {"Subject", "Meeting 1"},
        {"Sensitivity", "Normal"},
        {"Culture", "ru-RU"},
        {"UID", first.value("UID")},
        {"Start", first.value("Start")},
        {"End", first.value("End")},
        {"LegacyFreeBusyStatus", "Busy"},
        {"Location", "abc"},
        {"LocationEmail", "abc@demo.invalid"},
        {"IsMeeting", true},
        {"MyResponseType", "Organizer"},
        {"IsCancelled", false},
        {"Organizer", QJsonObject{{"Mailbox", QJsonObject{{"Name", "Resource Delegate"},
                                                          {"EmailAddress", "demo@demo.invalid"}}}}}};
    // Whole objects are compared, so a key that the item gains or loses fails here too. The
    // identifiers are copied from the item into the expected value, which is why their form needs
    // the lengths that follow.
    QCOMPARE(first, expected);
    QCOMPARE(first.value("Id").toString().size(), 152);
    QCOMPARE(first.value("ChangeKey").toString().size(), 40);
    QCOMPARE(first.value("UID").toString().size(), 112);

    // Milliseconds appear only where the moment has them.
    int error = -1;
    // The start has 250 milliseconds and the end has none, so one created item shows both ways of
    // writing a time.
    const QJsonObject made = itemsOf(m.eventAppendObject({"abc", "abc@demo.invalid"}, true, local(18, 0, 0, 250),
                                                         local(19, 0), "x", "body", {"a@x"}, {}, true, &error))
                                 .first()
                                 .toObject();
    QCOMPARE(error, 0);
    QCOMPARE(made.value("Start").toString(), local(18, 0, 0, 250).toUTC().toString("yyyy-MM-ddThh:mm:ss.zzzZ"));
    QCOMPARE(made.value("End").toString(), local(19, 0).toUTC().toString("yyyy-MM-ddThh:mm:ssZ"));
    // The list with one address was passed to the call above, yet the answered item has no
    // attendee key.
    QVERIFY(!made.contains("RequiredAttendees"));
}

void tst_EwsDemo::answers()
{
    DemoSetup demo({"abc"}, local(10, 35));
    E::EwsDemoObject& m = *demo.manager;
    const QJsonObject empty{{"Items", QJsonArray()}};
    // The code is set to -1 again before the calls that are checked for success, so a 0 afterwards
    // was written by that very call and is not left over.
    int error = -1;
    QCOMPARE(m.foldersFindObject({}, QString(), &error), empty);
    QCOMPARE(error, 0);
    error = -1;
    // An unknown address is passed over and does not fail the call: two addresses go in, one
    // folder comes out, and the code is 0.
    QCOMPARE(itemsOf(m.foldersFindObject({"abc@demo.invalid", "nobody@x"}, "who", &error)).size(), 1);
    QCOMPARE(error, 0);
    error = -1;
    QCOMPARE(m.foundPeopleObject("a", &error), empty);
    QCOMPARE(error, 0);
    error = -1;
    QCOMPARE(m.eventsFindObject(QJsonArray(), QSet<QString>{"u"}, QString(), &error), empty);
    QCOMPARE(error, 0);
    error = -1;
    QCOMPARE(m.eventsGetMembers(QJsonArray(), &error), empty);
    QCOMPARE(error, 0);
    error = -1;
    // Accepting answers a bare empty object, not one with an empty "Items" as the searches above
    // do.
    QCOMPARE(m.eventsAcceptObject(QJsonArray(), false, QString(), &error), QJsonObject());
    QCOMPARE(error, 0);
    // No photo: the caller's preset code stays, a failure to it.
    error = -1;
    QCOMPARE(m.getUserPhoto("abc@demo.invalid", &error), QJsonObject());
    QCOMPARE(error, -1);
}

void tst_EwsDemo::windowSearch()
{
    DemoSetup demo({"abc"}, local(10, 35));
    E::EwsDemoObject& m = *demo.manager;
    int error = -1;
    // The search takes folders and not addresses, so the mailbox's folder is looked up first and
    // handed on as it was answered.
    const QJsonArray folders = itemsOf(m.foldersFindObject({"abc@demo.invalid"}, QString(), &error));
    QCOMPARE(folders.size(), 1);
    // Seeded: 13:00-14:00 and 15:00-16:00.
    const auto found = [&](const QDateTime& from, const QDateTime& to) {
        // A failed search comes back as -1, so it cannot pass for a window in which nothing was
        // found.
        int err = -1;
        const QJsonArray keys = itemsOf(m.eventsFindObject(folders, from, to, {"ignored"}, &err));
        return err == 0 ? keys.size() : -1;
    };
    // A null bound leaves its side of the window open, so two null bounds find both seeded
    // meetings.
    QCOMPARE(found(QDateTime(), QDateTime()), 2);
    // Touching is not overlapping: the first meeting ends at 14:00 and the second starts at 15:00,
    // so this window lies exactly between them. The next two cases move one bound by a minute and
    // catch one meeting each.
    QCOMPARE(found(local(14, 0), local(15, 0)), 0);
    QCOMPARE(found(local(13, 59), local(15, 0)), 1);
    QCOMPARE(found(local(14, 0), local(15, 1)), 1);
    QCOMPARE(found(local(10, 0), QDateTime()), 2);
    // The end bound is exclusive as well: the first meeting starts at 13:00, the moment the window
    // closes.
    QCOMPARE(found(QDateTime(), local(13, 0)), 0);
    // Another mailbox's folder finds none of them.
    QCOMPARE(itemsOf(m.eventsFindObject(QJsonArray{QJsonObject{{"Id", "other"}}}, QDateTime(), QDateTime(), {},
                                        &error))
                 .size(),
             0);
    // A key answers the whole item.
    const QJsonArray keys = itemsOf(m.eventsFindObject(folders, QDateTime(), QDateTime(), {}, &error));
    const QJsonArray dumped = itemsOf(m.eventsDumpObject(keys, true, &error));
    QCOMPARE(dumped.size(), 2);
    QCOMPARE(dumped.first().toObject().value("Subject").toString(), QStringLiteral("Meeting 1"));
}

void tst_EwsDemo::movesCancelsAndDeletes()
{
    DemoSetup demo({"abc"}, local(10, 35));
    E::EwsDemoObject& m = *demo.manager;
    int error = -1;
    // A copy of the calendar before any change; the later steps compare against it to show what
    // stayed the same.
    const QJsonArray all = itemsOf(m.calendar());
    QCOMPARE(all.size(), 2);
    const QJsonObject key = keyOf(all.at(0));

    // A stale change key changes nothing.
    QJsonObject stale = key;
    // The Id is still right and the change key alone is wrong, so this shows that an item is
    // matched by both.
    stale.insert("ChangeKey", "stale");
    QCOMPARE(m.eventsUpdateBound({stale}, {{local(11, 0), local(12, 0)}}, QString(), &error),
             (QJsonObject{{"Items", QJsonArray()}}));
    QCOMPARE(itemsOf(m.calendar()), all);

    // A move gives a new change key, answered with the key; keys past the last pair stay.
    const QJsonArray moved =
        itemsOf(m.eventsUpdateBound({key, keyOf(all.at(1))}, {{local(11, 0), QDateTime()}}, QString(), &error));
    QCOMPARE(error, 0);
    // Two keys came with one pair of times, so the second key has no new times and is missing from
    // the answer.
    QCOMPARE(moved.size(), 1);
    const QJsonObject now = itemsOf(m.calendar()).at(0).toObject();
    QVERIFY(now.value("ChangeKey") != key.value("ChangeKey"));
    QCOMPARE(moved.first().toObject().value("ChangeKey"), now.value("ChangeKey"));
    // The text is in UTC and the expected moment is local; QDateTime compares them as points in
    // time, so they are equal whatever the zone.
    QCOMPARE(QDateTime::fromString(now.value("Start").toString(), Qt::ISODateWithMs), local(11, 0));
    // The pair had a null end, which leaves that side alone: the meeting now runs from 11:00 to
    // its old end at 14:00.
    QCOMPARE(now.value("End"), all.at(0).toObject().value("End"));
    QCOMPARE(itemsOf(m.calendar()).at(1), all.at(1));

    // Cancel answers each removed item; a key that matches nothing answers nothing; delete {}.
    error = -1;
    QCOMPARE(itemsOf(m.eventsCancelObject({key}, false, QString(), &error)), QJsonArray());
    const QJsonArray cancelled = itemsOf(m.eventsCancelObject({keyOf(now)}, false, QString(), &error));
    // The key taken before the move has just matched nothing; the one read after it removes the
    // meeting and is answered.
    QCOMPARE(cancelled, QJsonArray{keyOf(now)});
    QCOMPARE(itemsOf(m.calendar()).size(), 1);
    error = -1;
    // The second meeting was never moved, so its key from the first reading still matches.
    QCOMPARE(m.eventsDeleteObject({keyOf(all.at(1))}, true, QString(), &error), QJsonObject());
    QCOMPARE(error, 0);
    QVERIFY(itemsOf(m.calendar()).isEmpty());
}

void tst_EwsDemo::accountRefresh_data()
{
    QTest::addColumn<int>("pollRate");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("warned");
    // The interval is sixty poll rates, held between ten minutes and an hour. 30000 * 60 = 1800000
    // stands as it is, 5000 * 60 = 300000 is raised to 600000, and 90000 * 60 = 5400000 is cut to
    // 3600000.
    QTest::newRow("30000, a week") << 30000 << 7 << 1800000 << false;
    QTest::newRow("5000, no warning") << 5000 << 0 << 600000 << false;
    QTest::newRow("90000, 29 days") << 90000 << 29 << 3600000 << false;
    // The expiry reported is thirty days after the given moment, so a lead of 30 is the first that
    // warns and 29 is the last that does not.
    QTest::newRow("30 days warns") << 10000 << 30 << 600000 << true;
    QTest::newRow("255 days warns") << 60000 << 255 << 3600000 << true;
}

void tst_EwsDemo::accountRefresh()
{
    QFETCH(int, pollRate);
    QFETCH(int, days);
    QFETCH(int, interval);
    QFETCH(bool, warned);
    QCOMPARE(E::EwsDemoObject::accountInterval(quint32(pollRate)), interval);

    DemoSetup demo({"abc"}, local(10, 35), QJsonObject{{"pollRate", pollRate}, {"daysToPasswordExpirationWarning", days}});
    E::EwsDemoObject& m = *demo.manager;
    CountingController bar;
    m.setController(&bar);
    m.accountMailbox.name = "someone";
    m.accountMailbox.image = "data";
    m.accountMailbox.imageType = "image/png";
    const QString email = m.accountMailbox.email;
    // The event loop gets no turn until the manager has been stopped, so the two refreshes below
    // are the direct calls, made at a moment the test chooses.
    m.startFilling();
    const QDateTime now = local(9, 0);
    m.fillAccountDataAt(false, now);
    QCOMPARE(m.accountMailbox.name, QStringLiteral("someone"));
    m.fillAccountDataAt(true, now);
    QVERIFY(m.accountMailbox.name.isEmpty() && m.accountMailbox.image.isEmpty() && m.accountMailbox.imageType.isEmpty());
    QCOMPARE(m.accountMailbox.email, email);
    // One alert for each of the two direct refreshes, both counted from the given moment and not
    // from the clock.
    QCOMPARE(bar.expiries, warned ? (QList<QDateTime>{now.addDays(30), now.addDays(30)}) : QList<QDateTime>());
    QVERIFY(m.accountTimer().isActive());
    QCOMPARE(m.accountTimer().interval(), interval);

    // A refresh that comes after a stop (one queued meanwhile) re-arms nothing.
    m.stopFilling();
    QVERIFY(!m.accountTimer().isActive());
    m.fillAccountDataAt(false, now);
    QVERIFY(!m.accountTimer().isActive());
    // Delivers what startFilling() left in the event queue. The manager has been stopped by now,
    // so neither the account timer nor the dumper may come alive.
    QCoreApplication::processEvents();
    QVERIFY(!m.accountTimer().isActive());
    QVERIFY(!m.dumper().isStarted());
    // The controller was declared after the setup and is destroyed before it, so the manager has
    // to let go of it here.
    m.setController(nullptr);
}

void tst_EwsDemo::startsAndStopsOnce()
{
    DemoSetup demo({"abc"}, local(10, 35));
    E::EwsDemoObject& m = *demo.manager;
    BelvoTest::MessageCapture cap(false);
    m.startFilling();
    m.startFilling();
    // The start leaves its work to the event loop; a turn of it lets the refresh run, and a single
    // begin line shows that the second start added none.
    QCoreApplication::processEvents();
    QCOMPARE(cap.count(QtInfoMsg, " begin [fillAccountData]"), 1);
    QVERIFY(m.filling);
    QVERIFY(m.dumper().isStarted());
    m.stopFilling();
    m.stopFilling();
    QVERIFY(!m.filling);
    QVERIFY(!m.accountTimer().isActive());
    QCoreApplication::processEvents();
    // The dumper is looked at after another turn of the event loop, while the account timer is
    // already off when stopFilling() returns.
    QVERIFY(!m.dumper().isStarted());
    QVERIFY(!m.dumper().timer().isActive());
}

BELVO_TEST_MAIN(tst_EwsDemo)
#include "tst_ewsdemo.moc"
