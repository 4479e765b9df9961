// The answer form's merge, the scheduler interfaces and the mail manager base: address, accounts,
// subscriptions, the group and the password warning, on a real settings object in a test home.
#include <QtTest>

#include "MeetingFixture.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/IAlertController.h"
#include "entities/core/alerts/IAlertNode.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/ews/EventDetails.h"
#include "support/MessageCapture.h"
#include "support/RecordingScheduler.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <cstring>

using namespace MeetingTest;
namespace System = Vesk::Orvel::System;

namespace {

// The vtable slot a virtual member function takes (the Itanium form: one plus the byte offset).
template<class F>
int slotOf(F member)
{
    // A pointer to a virtual member takes two words here, the slot word and a this-adjustment. An
    // ABI with another size stops the build instead of letting the copy read past the value.
    static_assert(sizeof(F) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &member, sizeof raw);
    // On a 64-bit build slot 2 is stored as 1 + 2 * 8 = 17, and (17 - 1) / 8 gives 2 again. Pass
    // virtual members only: for a plain one the first word is a code address and the result means
    // nothing.
    return int((raw[0] - 1) / std::ptrdiff_t(sizeof(void*)));
}

// Id and ChangeKey go in last, so they win over the same keys in more. The merge matches a detail
// to an item by this pair.
QJsonObject item(const QString& id, const QString& changeKey, const QJsonObject& more = {})
{
    QJsonObject out = more;
    out.insert("Id", id);
    out.insert("ChangeKey", changeKey);
    return out;
}

// A list of one attendee in the nested form, Mailbox then EmailAddress. The merge rows only need
// lists that can be told apart by address.
QJsonArray attendees(const QString& address)
{
    return QJsonArray{QJsonObject{{"Mailbox", QJsonObject{{"EmailAddress", address}}}}};
}

// An alert bar that keeps what it was told, one line per call.
class RecordingController : public Vesk::Orvel::Logic::IAlertController
{
public:
    void addRawMessage(E::IAlertNode*, const QString&, bool, const QString&, const QDateTime&,
                       const QDateTime&) override
    {
    }
    // The node is dropped and the other five arguments are kept in call order, which is the order
    // interfaces() compares them in.
    void addKeyMessage(E::IAlertNode*, const QString& key, bool alarmed, const QString& text, const QDateTime& date,
                       const QDateTime& eventDate) override
    {
        keyed.append({key, alarmed, text, date, eventDate});
    }
    void acceptMessage(E::IAlertNode*, const QString&) override {}
    void deleteMessage(E::IAlertNode*, const QString&) override {}
    void clearMessages() override {}
    QList<QVariantList> keyed;
};

// Every password in this object and in the accounts() rows contains the word "secret", because
// accounts() searches the whole log for that word. A new password without it would slip past that
// check.
const QJsonObject kProject{{"url", "mail.corp.example"},
                           {"login", "CORP\\jdoe"},
                           {"password", "project-secret"},
                           {"domain", "corp.example"},
                           {"pollRate", 15000},
                           {"distributionGroup", "team"},
                           {"daysToPasswordExpirationWarning", 7}};

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows of the one it is named after. Each case builds its own objects, and the cases that need
// stored accounts write them before they create CoreOptions, which takes the current account from
// there.
class tst_EwsBase : public QObject
{
    Q_OBJECT

private slots:
    void mergeDetails_data();
    void mergeDetails();
    void slotOrders();
    void interfaces();
    void baseUrl_data();
    void baseUrl();
    void accounts_data();
    void accounts();
    void accountChangeRestartsPolling();
    void subscription();
    void managerGoesBeforeItsHandlers();
};

void tst_EwsBase::mergeDetails_data()
{
    QTest::addColumn<QJsonObject>("props");
    QTest::addColumn<QJsonArray>("details");
    // The flag value travels as an int and is turned back into EventDetails in the test.
    QTest::addColumn<int>("which");
    QTest::addColumn<QJsonObject>("expected");

    // Item a already has a Subject, so the rows also show that a merge keeps the properties an
    // item came with.
    const QJsonObject three{{"Items", QJsonArray{item("a", "1", {{"Subject", "A"}}), item("b", "2"), item("c", "3")}}};
    const QJsonArray threeDetails{
        item("a", "1", {{"IsCancelled", false}, {"RequiredAttendees", attendees("r@x")},
                        {"OptionalAttendees", attendees("o@x")}, {"Resources", attendees("room@x")}}),
        item("b", "2", {{"IsCancelled", true}, {"RequiredAttendees", attendees("r2@x")},
                        {"Resources", attendees("room@x")}}),
        item("c", "3", {{"IsCancelled", false}, {"RequiredAttendees", QJsonArray()},
                        {"OptionalAttendees", QJsonArray()}, {"Resources", QJsonArray()}})};
    // A matched detail that lacks a requested key gives the item that key as null, as for b's
    // OptionalAttendees. Empty lists stay empty lists, as for c, so a reader can tell "not given"
    // from "nobody".
    QTest::newRow("three items, the second without optional attendees")
        << three << threeDetails << int(EWS::EventDetails::CancelledAndAttendees)
        << QJsonObject{{"Items", QJsonArray{
                                     item("a", "1", {{"Subject", "A"}, {"IsCancelled", false},
                                                     {"RequiredAttendees", attendees("r@x")},
                                                     {"OptionalAttendees", attendees("o@x")},
                                                     {"Resources", attendees("room@x")}}),
                                     item("b", "2", {{"IsCancelled", true}, {"RequiredAttendees", attendees("r2@x")},
                                                     {"OptionalAttendees", QJsonValue()},
                                                     {"Resources", attendees("room@x")}}),
                                     item("c", "3", {{"IsCancelled", false}, {"RequiredAttendees", QJsonArray()},
                                                     {"OptionalAttendees", QJsonArray()},
                                                     {"Resources", QJsonArray()}})}}};
    // The details hold attendees too, but only the kind asked for in which is copied.
    QTest::newRow("cancelled adds no attendee key")
        << three << threeDetails << int(EWS::EventDetails::Cancelled)
        << QJsonObject{{"Items", QJsonArray{item("a", "1", {{"Subject", "A"}, {"IsCancelled", false}}),
                                            item("b", "2", {{"IsCancelled", true}}),
                                            item("c", "3", {{"IsCancelled", false}})}}};
    // Details for a and c find no item here and are ignored; the merge never adds items.
    QTest::newRow("attendees add no cancellation")
        << QJsonObject{{"Items", QJsonArray{item("b", "2")}}} << threeDetails << int(EWS::EventDetails::Attendees)
        << QJsonObject{{"Items", QJsonArray{item("b", "2", {{"RequiredAttendees", attendees("r2@x")},
                                                           {"OptionalAttendees", QJsonValue()},
                                                           {"Resources", attendees("room@x")}})}}};
    // The match is made for each item, not used up by the first: both a/1 entries become
    // cancelled, while a/2 between them stays as it was and the order is kept.
    QTest::newRow("two entries of one id and change key both take it")
        << QJsonObject{{"Items", QJsonArray{item("a", "1"), item("a", "2"), item("a", "1")}}}
        << QJsonArray{item("a", "1", {{"IsCancelled", true}})} << int(EWS::EventDetails::Cancelled)
        << QJsonObject{{"Items", QJsonArray{item("a", "1", {{"IsCancelled", true}}), item("a", "2"),
                                            item("a", "1", {{"IsCancelled", true}})}}};
    // Id alone is not enough. The unmatched item gets no keys at all, not even null ones.
    QTest::newRow("a stale change key matches nothing")
        << QJsonObject{{"Items", QJsonArray{item("a", "1")}}} << QJsonArray{item("a", "0", {{"IsCancelled", true}})}
        << int(EWS::EventDetails::CancelledAndAttendees) << QJsonObject{{"Items", QJsonArray{item("a", "1")}}};
    QTest::newRow("empty details change nothing")
        << three << QJsonArray() << int(EWS::EventDetails::CancelledAndAttendees) << three;
    // With no details the missing Items value is written back as null. The next row has one detail
    // and the same missing list, and there the result is an empty array.
    QTest::newRow("props without items gain the key")
        << QJsonObject{{"Other", 1}} << QJsonArray() << int(EWS::EventDetails::Cancelled)
        << QJsonObject{{"Other", 1}, {"Items", QJsonValue()}};
    QTest::newRow("props without items, details given: an empty list")
        << QJsonObject() << QJsonArray{item("a", "1", {{"IsCancelled", true}})} << int(EWS::EventDetails::Cancelled)
        << QJsonObject{{"Items", QJsonArray()}};
}

void tst_EwsBase::mergeDetails()
{
    // QFETCH makes a local copy, so the merge may change props in place without touching the row's
    // data.
    QFETCH(QJsonObject, props);
    QFETCH(QJsonArray, details);
    QFETCH(int, which);
    QFETCH(QJsonObject, expected);
    EWS::mergeEventsPropsWithDetails(props, details, EWS::EventDetails(which));
    // Compact text shows a null value and an absent key differently, and it lists keys in sorted
    // order, so the order of insertion does not matter.
    QCOMPARE(QJsonDocument(props).toJson(QJsonDocument::Compact), QJsonDocument(expected).toJson(QJsonDocument::Compact));
}

// Pins the vtable layout of three interfaces. Adding, removing or moving a virtual function shifts
// the numbers after it, and a virtual destructor declared in front would shift them all by two in
// this ABI. Change the expected order only together with everything that calls by slot.
void tst_EwsBase::slotOrders()
{
    using H = E::IEventsHandler;
    QCOMPARE(slotOf(&H::fillProcessing), 0);
    QCOMPARE(slotOf(&H::fillData), 1);

    using G = E::IDistributionGroup;
    QCOMPARE(slotOf(&G::dgroup), 0);
    QCOMPARE(slotOf(&G::getDgroupMembers), 1);
    QCOMPARE(slotOf(&G::clearDgroupMembers), 2);
    QCOMPARE(slotOf(&G::dgroupMembersCount), 3);
    QCOMPARE(slotOf(&G::getMailboxInfo), 4);

    using S = E::IEventsScheduler;
    using FindUids = QJsonObject (S::*)(QJsonArray, QSet<QString>, QString, int*) const;
    using FindWindow = QJsonObject (S::*)(QJsonArray, QDateTime, QDateTime, QSet<QString>, int*) const;
    // The position in this list is the expected slot, from startFilling at 0 to eventsDeleteObject
    // at 22. The two eventsFindObject overloads need the casts to be told apart; they take 13 and
    // 14.
    const QVector<int> places{slotOf(&S::startFilling),
                             slotOf(&S::stopFilling),
                             slotOf(&S::resourcePair),
                             slotOf(&S::nameSolver),
                             slotOf(&S::resolve),
                             slotOf(&S::pollRate),
                             slotOf(&S::login),
                             slotOf(&S::domain),
                             slotOf(&S::daysToPwdExpWarning),
                             slotOf(&S::timeZone),
                             slotOf(&S::timeZoneWindowsId),
                             slotOf(&S::foundPeopleObject),
                             slotOf(&S::foldersFindObject),
                             slotOf(FindUids(&S::eventsFindObject)),
                             slotOf(FindWindow(&S::eventsFindObject)),
                             slotOf(&S::eventsDumpObject),
                             slotOf(&S::eventsGetMembers),
                             slotOf(&S::getUserPhoto),
                             slotOf(&S::eventAppendObject),
                             slotOf(&S::eventsUpdateBound),
                             slotOf(&S::eventsAcceptObject),
                             slotOf(&S::eventsCancelObject),
                             slotOf(&S::eventsDeleteObject)};
    for (int i = 0; i < places.size(); ++i)
        QCOMPARE(places.at(i), i);
}

// Checks a manager built from kProject with one room provider: its interfaces, the values read
// from the record, provider lookup, the group and the alert.
void tst_EwsBase::interfaces()
{
    // The options, session and record are declared ahead of the manager and so outlive it, as it
    // is handed them by reference or raw pointer.
    System::CoreOptions options;
    BelvoTest::RecordingNavoManager session;
    const auto rec = managerRecord(kProject);
    const QUuid roomKey = QUuid::createUuid();
    const auto roomRec = providerRecord(9, "EwsRoom", roomKey, QJsonObject{{"alias", "room.orion"}});
    auto room = QSharedPointer<E::EwsResourceObject>::create(roomRec.get(), &session);
    E::ManagerShell::Providers providers{room};
    TestEwsManager manager(rec.get(), providers, &session, options);

    // A fresh scheduler, before any account rule ran.
    BelvoTest::RecordingScheduler bare;
    // The dashes stand until an account rule matches. accounts() uses the same text to recognise a
    // change that matched nothing.
    QCOMPARE(bare.accountMailbox.email, QStringLiteral("----------------"));
    QVERIFY(bare.accountMailbox.name.isEmpty() && bare.accountMailbox.image.isEmpty());
    QVERIFY(!bare.filling && !bare.privateProcessing && bare.handlers.isEmpty());

    // Casting from a plain QObject pointer makes qobject_cast rely on the interfaces the class
    // declares to the meta-object system. An interface that is inherited but not declared there
    // would give null, while the static_cast on the right would still work.
    QObject* object = &manager;
    QCOMPARE(qobject_cast<E::IAlertObject*>(object), static_cast<E::IAlertObject*>(&manager));
    QCOMPARE(qobject_cast<E::IDistributionGroup*>(object), static_cast<E::IDistributionGroup*>(&manager));
    QCOMPARE(qobject_cast<E::IEventsScheduler*>(object), static_cast<E::IEventsScheduler*>(&manager));
    QCOMPARE(manager.property("group"), QVariant(8));
    QCOMPARE(int(manager.self()), 0);

    QCOMPARE(manager.pollRate(), 15000u);
    QCOMPARE(manager.login(), QStringLiteral("CORP\\jdoe"));
    QCOMPARE(manager.domain(), QStringLiteral("corp.example"));
    QCOMPARE(int(manager.daysToPwdExpWarning()), 7);
    QCOMPARE(manager.dgroup(), QStringLiteral("team"));
    // kProject names no time zone, and the expected answer is that of the system.
    QCOMPARE(manager.timeZone(), QTimeZone::systemTimeZone());

    // Providers by key: a mailbox solves names, an unknown key has neither solver nor pair.
    QVERIFY(manager.nameSolver(roomKey));
    QCOMPARE(manager.nameSolver(roomKey)->alias(), QStringLiteral("room.orion"));
    QVERIFY(!manager.nameSolver(QUuid::createUuid()));
    // This asks for the room's own key, not the unknown one. The room has a solver, but its pair
    // is still null, as no poll has been started in this case.
    const auto pair = manager.resourcePair(roomKey);
    QVERIFY(pair.first.isNull() && pair.second.isNull());

    // Bob has no address, so that column reads as an invalid QVariant rather than an empty string.
    // With two members the valid rows are 0 and 1; -1 and 2 test both edges.
    manager.members = QJsonArray{QJsonObject{{"Name", "Ann"}, {"EmailAddress", "ann@corp.example"}},
                                 QJsonObject{{"Name", "Bob"}}};
    manager.getDgroupMembers();
    QCOMPARE(manager.dgroupMembersCount(), 2);
    QCOMPARE(manager.getMailboxInfo(0, E::MailBoxColumn::EmailAddress), QVariant("ann@corp.example"));
    QVERIFY(!manager.getMailboxInfo(1, E::MailBoxColumn::EmailAddress).isValid());
    QVERIFY(!manager.getMailboxInfo(-1, E::MailBoxColumn::Name).isValid());
    QVERIFY(!manager.getMailboxInfo(2, E::MailBoxColumn::Name).isValid());
    manager.clearDgroupMembers();
    QCOMPARE(manager.dgroupMembersCount(), 0);

    RecordingController bar;
    manager.setController(&bar);
    // The expiry lies 3 days and 22.5 hours after now, inside the 7 days configured in kProject.
    const QDateTime expiry(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
    const QDateTime now(QDate(2026, 2, 25), QTime(9, 30), Qt::UTC);
    manager.alert(expiry, now);
    QCOMPARE(bar.keyed.size(), 1);
    // One alarmed message with a null key, the expiry as its date and the current time as its
    // event date.
    QCOMPARE(bar.keyed.first(),
             (QVariantList{QString(), true, QStringLiteral("barEventsPasswordExpirationWarning"), expiry, now}));
    // The bar was declared after the manager and is destroyed first, so the manager must let go of
    // it here.
    manager.setController(nullptr);

    // A record without attributes builds and reads as empty.
    const auto bareRec = managerRecord();
    E::ManagerShell::Providers none;
    TestEwsManager empty(bareRec.get(), none, &session, options);
    // A missing rate reads as 0, which the poller's reArmInterval raises to ten seconds.
    QCOMPARE(empty.pollRate(), 0u);
    // With no host the URL has no authority part, hence the single slash after the scheme.
    QCOMPARE(empty.url().toString(), QStringLiteral("https:/EWS/Exchange.asmx"));
}

void tst_EwsBase::baseUrl_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("expected");
    // A missing scheme becomes https and a missing path becomes the default one. The rows below
    // show that a given scheme, port or path is kept.
    QTest::newRow("host only") << "mail.corp.example" << "https://mail.corp.example/EWS/Exchange.asmx";
    QTest::newRow("host with scheme") << "https://mail.corp.example" << "https://mail.corp.example/EWS/Exchange.asmx";
    QTest::newRow("http and a port kept") << "http://h:8080" << "http://h:8080/EWS/Exchange.asmx";
    QTest::newRow("a path of its own") << "https://h/custom/ews.asmx" << "https://h/custom/ews.asmx";
    // Only scheme, host, port and path survive. The credentials in the manager's url() come from
    // the account rules instead.
    QTest::newRow("user info, query and fragment dropped")
        << "https://user:secret@h:8443/p?x=1#frag" << "https://h:8443/p";
    QTest::newRow("empty") << "" << "https:/EWS/Exchange.asmx";
}

void tst_EwsBase::baseUrl()
{
    QFETCH(QString, configured);
    QFETCH(QString, expected);
    // A bare host is how a project names its server; it reads as host, not as a relative path.
    const QUrl url = configured.contains("://") || configured.isEmpty() ? QUrl(configured)
                                                                        : QUrl(QStringLiteral("//") + configured);
    // "mail.corp.example" arrives as "//mail.corp.example", which has a host but no scheme.
    // toString() prints user info by default, so credentials left in the address would fail the
    // row.
    QCOMPARE(E::EwsBaseObject::baseUrl(url).toString(), expected);
}

// An account is chosen by the text login@domain. The last four columns are what the choice must
// produce: the password, the mailbox address, the private mode and the mailbox to impersonate.
void tst_EwsBase::accounts_data()
{
    QTest::addColumn<QJsonArray>("accounts");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("privateProcessing");
    QTest::addColumn<QString>("impersonation");

    const QJsonObject own{{"login", "ann"}, {"domain", "corp.example"}, {"password", "ann-secret"},
                          {"host", "elsewhere.example"}, {"impersonate", true}};
    const QJsonObject plain{{"login", "bob"}, {"domain", "corp.example"}, {"password", "bob-secret"},
                            {"impersonate", false}};
    const QJsonObject missing{{"login", "cid"}, {"domain", "corp.example"}, {"password", "cid-secret"}};
    // Same login and domain as own but another password and mode, so the result shows which of the
    // two was taken.
    const QJsonObject twin{{"login", "ann"}, {"domain", "corp.example"}, {"password", "twin-secret"},
                           {"impersonate", false}};

    // With no choice the record's login is used unchanged, while the address drops the "CORP\"
    // prefix and joins "jdoe" to the domain.
    QTest::newRow("none chosen: the record's")
        << QJsonArray{own} << "" << "CORP\\jdoe" << "project-secret" << "jdoe@corp.example" << false << "";
    // Ann's credentials log in, and the project's own mailbox becomes the impersonated one. She is
    // second in the list, so the search must go past the first entry.
    QTest::newRow("impersonating") << QJsonArray{plain, own} << "ann@corp.example" << "ann" << "ann-secret"
                                   << "ann@corp.example" << false << "jdoe@corp.example";
    // Without impersonation the manager works on the user's own mailbox: private mode is on and
    // the impersonation is empty. A missing impersonate key, in the next row, counts as false.
    QTest::newRow("not impersonating") << QJsonArray{plain} << "bob@corp.example" << "bob" << "bob-secret"
                                       << "bob@corp.example" << true << "";
    QTest::newRow("impersonate missing") << QJsonArray{missing} << "cid@corp.example" << "cid" << "cid-secret"
                                         << "cid@corp.example" << true << "";
    QTest::newRow("two equal entries: the first")
        << QJsonArray{own, twin} << "ann@corp.example" << "ann" << "ann-secret" << "ann@corp.example" << false
        << "jdoe@corp.example";
    // The comparison is case-sensitive. A choice that matches nothing does not fall back to the
    // record's account: user and password stay empty and the mailbox keeps its dashes.
    QTest::newRow("other letter case: no change")
        << QJsonArray{own} << "Ann@corp.example" << "" << "" << "----------------" << false << "";
}

void tst_EwsBase::accounts()
{
    QFETCH(QJsonArray, accounts);
    QFETCH(QString, current);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, email);
    QFETCH(bool, privateProcessing);
    QFETCH(QString, impersonation);

    // The accounts must be stored before CoreOptions is built, and the capture must start before
    // the manager is, so that messages from its constructor are searched for passwords too.
    writeAccounts(accounts, current);
    BelvoTest::MessageCapture cap;
    System::CoreOptions options;
    QCOMPARE(options.property("ewsCurrentAccount").toString(), current);
    BelvoTest::RecordingNavoManager session;
    const auto rec = managerRecord(kProject);
    E::ManagerShell::Providers none;
    TestEwsManager manager(rec.get(), none, &session, options);
    QCOMPARE(manager.url().userName(), user);
    QCOMPARE(manager.url().password(), password);
    QCOMPARE(manager.accountMailbox.email, email);
    QCOMPARE(manager.privateProcessing, privateProcessing);
    QCOMPARE(manager.impersonation(), impersonation);
    // Building a manager applies the account but does not start polling.
    QVERIFY(!manager.filling);

    // The same rules on a change, each handler told once (a second key changes nothing), also
    // when the mode stays; a change that matches nothing tells no one.
    RecordingHandler first;
    RecordingHandler second;
    manager.subscribe(QUuid::createUuid(), &first);
    const QUuid key = QUuid::createUuid();
    manager.subscribe(key, &second);
    manager.subscribe(QUuid::createUuid(), &second);
    // subscribe() itself reports the mode to the handler, so those calls are cleared before the
    // change is counted.
    first.calls.clear();
    second.calls.clear();
    // Called by name within one thread, the slot runs at once and the results can be compared
    // without waiting.
    QMetaObject::invokeMethod(&manager, "currentAccountChanged", Q_ARG(QString, current));
    // The second number is 1 for a change and 0 for the report on subscribing. Bob's row expects
    // "fillProcessing(1, 1)", and the row with no choice "fillProcessing(0, 1)".
    const QStringList told = email == QLatin1String("----------------")
                                 ? QStringList()
                                 : QStringList{QStringLiteral("fillProcessing(%1, 1)").arg(privateProcessing)};
    QCOMPARE(first.calls, told);
    QCOMPARE(second.calls, told);
    QCOMPARE(manager.impersonation(), impersonation);
    // An account change that matches turns polling on, so it is stopped before the manager goes.
    manager.stopFilling();

    // No password reaches the log, on the way in or on a change.
    for (const QString& text : cap.texts())
        QVERIFY2(!text.contains("secret"), qPrintable(text));
}

// Follows changes made through the real settings object, where the manager's slot is reached by a
// queued call and needs the event loop to run.
void tst_EwsBase::accountChangeRestartsPolling()
{
    writeAccounts(QJsonArray{QJsonObject{{"login", "bob"}, {"domain", "corp.example"}, {"password", "bob-secret"}}},
                  QString());
    System::CoreOptions options;
    BelvoTest::RecordingNavoManager session;
    const auto rec = managerRecord(kProject);
    E::ManagerShell::Providers none;
    TestEwsManager manager(rec.get(), none, &session, options);

    // Off: a change turns polling on, once the queued slot runs.
    options.setEwsCurrentAccount("bob@corp.example");
    // Nothing has happened yet: the call is still in the queue until QTRY_COMPARE spins the event
    // loop.
    QCOMPARE(manager.starts, 0);
    QTRY_COMPARE(manager.starts, 1);
    // Polling was off, so there was nothing to stop first.
    QCOMPARE(manager.stops, 0);
    QVERIFY(manager.filling);
    QCOMPARE(manager.url().userName(), QStringLiteral("bob"));
    QVERIFY(manager.privateProcessing);
    QTRY_VERIFY(manager.dumper().isStarted());

    // On: stopped and started again, the account refreshed.
    options.setEwsCurrentAccount(QString());
    QTRY_COMPARE(manager.starts, 2);
    // The stop comes before the second start, so once starts has reached 2 a plain comparison is
    // enough.
    QCOMPARE(manager.stops, 1);
    QCOMPARE(manager.url().userName(), QStringLiteral("CORP\\jdoe"));
    QVERIFY(!manager.privateProcessing);

    // A new password the same way.
    QMetaObject::invokeMethod(&options, "ewsCurrentPasswordChanged", Q_ARG(QString, QStringLiteral("fresh")));
    // The signal is raised by name without storing a password, so "fresh" can only have come from
    // its argument.
    QTRY_COMPARE(manager.starts, 3);
    QCOMPARE(manager.stops, 2);
    QCOMPARE(manager.url().password(), QStringLiteral("fresh"));
    manager.stopFilling();
    QTRY_VERIFY(!manager.dumper().isStarted());
}

// Exercises subscribe, dispatch and cleanup on a bare scheduler: who is accepted, who is told in
// what order, and what happens when a handler dies.
void tst_EwsBase::subscription()
{
    BelvoTest::RecordingScheduler scheduler;
    scheduler.privateProcessing = true;
    QObject notAHandler;
    const QUuid key = QUuid::createUuid();
    // An object that is not an events handler, and a null one, are ignored without leaving an
    // entry.
    scheduler.subscribe(key, &notAHandler);
    scheduler.subscribe(key, nullptr);
    QVERIFY(scheduler.handlers.isEmpty());

    auto* older = new RecordingHandler;
    RecordingHandler newer;
    scheduler.subscribe(key, older);
    // A new subscriber learns the current mode at once, here private, with 0 as it is not a
    // change.
    QCOMPARE(older->calls, QStringList{"fillProcessing(1, 0)"});
    scheduler.subscribe(key, older);
    scheduler.subscribe(key, &newer);
    // There are three entries by now, older twice and newer once, but the keys come as a set and
    // give one.
    QCOMPARE(scheduler.dispatchKeys(), QSet<QUuid>{key});

    QStringList order;
    older->onData = [&] { order << "older"; };
    newer.onData = [&] { order << "newer"; };
    const QJsonObject personal{{"Items", QJsonArray{QJsonObject{{"Id", "p"}}}}};
    scheduler.dispatch(key, true, personal, {}, {"ann@x"});
    // The newest subscription is served first, and a handler subscribed twice under one key is
    // called twice.
    QCOMPARE(order, (QStringList{"newer", "older", "older"}));
    QCOMPARE(older->personal.first(), personal);
    QCOMPARE(older->keys.first(), QSet<QString>{"ann@x"});

    // An unknown key reaches no one; the destroyed handler's two entries go with it.
    order.clear();
    scheduler.dispatch(QUuid::createUuid(), true, {}, {}, {});
    QVERIFY(order.isEmpty());
    delete older;
    // Three entries less the two of older leave newer alone.
    QCOMPARE(scheduler.handlers.size(), 1);
    scheduler.dispatch(key, false, {}, {}, {});
    QCOMPARE(order, QStringList{"newer"});

    // A handler that destroys the next one while it takes a result: the next is skipped.
    auto* victim = new RecordingHandler;
    // The victim is subscribed before the killer, so newest first gives killer, victim, newer. The
    // victim is deleted while the dispatch is still going through its list, so the loop must
    // notice a dead handler before it calls it.
    scheduler.subscribe(key, victim);
    victim->onData = [&] { order << "victim"; };
    // Silenced, so that any text in order afterwards could only come from the victim.
    newer.onData = [] {};
    RecordingHandler killer;
    scheduler.subscribe(key, &killer);
    killer.onData = [&] { delete victim; };
    order.clear();
    scheduler.dispatch(key, true, {}, {}, {});
    QVERIFY(order.isEmpty());

    // Drops the subscriptions of handlers that are still alive.
    scheduler.cleanup();
    QVERIFY(scheduler.dispatchKeys().isEmpty());
}

void tst_EwsBase::managerGoesBeforeItsHandlers()
{
    // Declared outside the inner block so that it outlives the scheduler, the reverse of the order
    // in subscription().
    RecordingHandler handler;
    {
        BelvoTest::RecordingScheduler scheduler;
        scheduler.subscribe(QUuid::createUuid(), &handler);
    }
    // The handler's destruction at the end of this case finds no watch of the gone scheduler
    // (under ASan a use after free otherwise).
}

BELVO_TEST_MAIN(tst_EwsBase)
#include "tst_ewsbase.moc"
