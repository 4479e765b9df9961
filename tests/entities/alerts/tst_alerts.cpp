/*
 * Tests how Alert and RozoduAlert turn device values, access rights and the enabled flag into
 * calls on a message bar, and how accepting a message becomes an item sent through the manager.
 * Fixture supplies a device 17 with its rights, and RecordingController writes down each bar call
 * as text. The tests push an alert through its own methods or through a value channel, then
 * compare the whole recorded list with a literal one, so a surplus, missing or reordered call
 * fails. Rights changes go through the manager first and then through the device, which passes the
 * change on.
 */
#include "entities/core/alerts/Alert.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/alerts/IAlertController.h"
#include "entities/core/alerts/RozoduAlert.h"

#include "app/channels/StoredChannel.h"
#include "packets/items/Address.h"
#include "packets/holders/SynDataBase.h"
#include "packets/items/SynItem.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QJsonObject>

#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using Rights = Auth::AccessRights;

namespace {

// Fixed and in UTC, so the expected texts are the same in every time zone. The "now" wording
// relies on the real clock lying outside the hour that starts here.
const QDateTime kBase(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

// The bar: every call it gets, as one line each. Event dates are written as seconds after
// kBase, or "now" when they lie within the test's run.
class RecordingController : public Logic::IAlertController
{
public:
    // Grows in call order and is not reset between steps, so a comparison covers everything since
    // the controller was created.
    QStringList calls;

    // The alert pointer is left out of the line, so a recorded call does not tell which alert made
    // it.
    void addRawMessage(IAlertNode*, const QString& key, bool alarmed, const QString& text, const QDateTime& date,
                       const QDateTime& eventDate) override
    {
        calls.append(line("raw", key, alarmed, text, date, eventDate));
    }
    void addKeyMessage(IAlertNode*, const QString& key, bool alarmed, const QString& text, const QDateTime& date,
                       const QDateTime& eventDate) override
    {
        calls.append(line("add", key, alarmed, text, date, eventDate));
    }
    // The key is recorded exactly as given, because the bar is expected to get malformed keys too.
    void acceptMessage(IAlertNode*, const QString& key) override { calls.append("accept " + key); }
    void deleteMessage(IAlertNode*, const QString& key) override { calls.append("delete " + key); }
    void clearMessages() override { calls.append("clear"); }

private:
    static QString line(const char* what, const QString& key, bool alarmed, const QString& text,
                        const QDateTime& date, const QDateTime& eventDate)
    {
        // kBase plus 7 s gives "7"; a time before kBase gives a negative offset and so "now".
        // secsTo returns 0 for an invalid date, so an event date that was left unset would show as
        // "0" and not pass for "now".
        const qint64 offset = kBase.secsTo(eventDate);
        const QString event = offset >= 0 && offset < 3600 ? QString::number(offset) : QStringLiteral("now");
        // The arguments are replaced in one pass, so a percent sign in a key or text is not
        // expanded again. A null message date prints as "-", which keeps the number of fields
        // constant.
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(QLatin1String(what), key, alarmed ? "alarmed" : "plain", text,
                 date.isNull() ? QStringLiteral("-") : date.toString(Qt::ISODate), event);
    }
};

// Exists to reach receivers(), which is protected in QObject, and to build a device with empty
// providers.
class Device : public EngineryObject
{
    Q_OBJECT
public:
    Device(const Zir::Enginery* record, Synchronizer::INavoManager* manager) : EngineryObject(record, {}, manager) {}
    int rightsListeners() const { return receivers(SIGNAL(absAccessRightsChanged())); }
};

// An entity that is not an EngineryObject, for the cases where an alert has no device whose rights
// it could follow.
class Plain : public IEntity
{
    Q_OBJECT
public:
    Plain(int id, Synchronizer::INavoManager* manager) : IEntity(id, QUuid::createUuid(), QString(), manager) {}
    int entityType() const override { return 4; }
};

template<typename T>
class Channel : public StoredChannel<T>
{
public:
    // The base class depends on T, so this-> is needed for the name to be found. The signature is
    // written without spaces, the normalised form Qt uses for matching.
    int listeners() const { return this->receivers(SIGNAL(permanent(bool,QDateTime))); }
};

// A device 17 under a manager 5, with the rights the row names installed.
struct Fixture
{
    // The record is filled before the device is built on it, and the rights come last because
    // setRights calls into the device.
    explicit Fixture(const QString& rights = QStringLiteral("Editor"))
    {
        record.fill(QJsonObject{{"id", 17}, {"name", "Fire sensor"}, {"type", "FireSensor"}});
        device = std::make_unique<Device>(&record, &manager);
        device->setZirParent(QSharedPointer<IEntity>(new Plain(5, &manager)));
        setRights(rights);
    }

    void setRights(const QString& rights)
    {
        // Lets a test row name a right by its enumerator, such as "Reviewer". An unknown name
        // gives -1 rather than an error, so the spelling in the rows matters.
        const QMetaEnum names = QMetaEnum::fromType<Rights::Enum>();
        manager.initAR(Synchronizer::INavoManager::AbsRights{
            {17, Rights::Enum(names.keyToValue(rights.toLatin1().constData()))}});
        // Must follow initAR: alerts react to this call, and they have to find the new right
        // already in the manager.
        device->invalidateAccessRights(true);
    }

    // The manager and the record are declared before the device, so the device, which was given
    // pointers to both, is destroyed first.
    BelvoTest::RecordingNavoManager manager;
    Zir::Enginery record;
    std::unique_ptr<Device> device;
};

} // namespace

class TestAlerts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void acceptance_data();
    void acceptance();
    void eventDateDefaultsToNow();
    void navigatedKeys();
    void valueBound_data();
    void valueBound();
    void nonBoolValueNeverConnects();
};

// An acceptance goes out only for a key of exactly two non-empty parts, "name/tag", whose name
// matches a class id with the same case. A device also needs the editor right. Whether a
// controller is set makes no difference to sending.
void TestAlerts::acceptance_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<bool>("withController");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("sent");

    const QString key = QStringLiteral("FireSensor_Triggered/3");
    QTest::newRow("two parts") << "Editor" << true << key << true;
    QTest::newRow("two parts, no controller") << "Editor" << false << key << true;
    QTest::newRow("bare name") << "Editor" << true << "FireSensor_Triggered" << false;
    QTest::newRow("empty tag") << "Editor" << true << "FireSensor_Triggered/" << false;
    QTest::newRow("three parts") << "Editor" << true << "FireSensor_Triggered/3/1" << false;
    QTest::newRow("no class id") << "Editor" << true << "NoSuchFunction/3" << false;
    QTest::newRow("case differs") << "Editor" << true << "firesensor_triggered/3" << false;
    QTest::newRow("reviewer") << "Reviewer" << true << key << false;
    QTest::newRow("reviewer, no controller") << "Reviewer" << false << key << false;
    // The same key from an entity that is not a device is sent, with no check of the device right.
    QTest::newRow("no device") << "plain" << true << key << true;
}

void TestAlerts::acceptance()
{
    QFETCH(QString, entity);
    QFETCH(bool, withController);
    QFETCH(QString, key);
    QFETCH(bool, sent);

    // "plain" is not the name of a right, so it is swapped for one before the fixture looks it up.
    Fixture fixture(entity == "plain" ? QStringLiteral("Editor") : entity);
    // Shares the id 17 and the parent 5 with the device, so one expected address text serves both
    // kinds of entity.
    Plain plain(17, &fixture.manager);
    plain.setZirParent(fixture.device->zirParent());
    RecordingController controller;
    auto* alert = entity == "plain" ? new Alert(&plain) : new Alert(fixture.device.get());
    if (withController)
        alert->setController(&controller);

    // Set up before the call, so a warning raised while accepting is caught.
    BelvoTest::MessageCapture cap(false);
    // As the bars call it.
    QVERIFY(QMetaObject::invokeMethod(alert, "acceptMessage", Q_ARG(QString, key)));

    // The bar hears of every acceptance, whether the device does or not.
    QCOMPARE(controller.calls, withController ? QStringList{"accept " + key} : QStringList());
    const QVector<Rozodu::SynItem*> items = fixture.manager.synItems();
    QCOMPARE(fixture.manager.synBundles.size(), sent ? 1 : 0);
    // Only the missing right is reported. Malformed keys and unknown names are dropped without a
    // warning.
    QCOMPARE(cap.texts(QtWarningMsg),
             entity == "Reviewer" ? QStringList{"acceptance of " + key + " not sent to device 17: no editor right"}
                                  : QStringList());
    if (!sent)
        return;
    QCOMPARE(items.size(), 1);
    const Rozodu::SynItem* item = items.first();
    QCOMPARE(item->action(), Rozodu::Action::set);
    QVERIFY(!item->keyValue().isNull());
    // The key "FireSensor_Triggered/3" splits into the class number and the tag "3", which stays
    // text. The path holds the parent's id, 5.
    QCOMPARE(BelvoTest::compact(item->get_address()->save()),
             QByteArray(R"({"class":1070201,"id":17,"path":[5],"tag":"3"})"));
    QCOMPARE(BelvoTest::compact(item->get_data()->save()), QByteArray(R"({"value":"Accept"})"));
}

void TestAlerts::eventDateDefaultsToNow()
{
    Fixture fixture;
    RecordingController controller;
    Alert alert(fixture.device.get());
    alert.addKeyMessage("k", true, "text", QDateTime(), QDateTime());   // no controller yet: nowhere
    // Setting the controller does not replay the message added before it: the list checked below
    // starts with the raw one.
    alert.setController(&controller);
    QCOMPARE(alert.entity(), fixture.device.get());
    alert.addRawMessage("k", false, "Smoke", kBase, kBase.addSecs(7));
    // Only the missing event date is filled with the current time. The missing message date is
    // passed on as null and prints as "-".
    alert.addKeyMessage("k", true, "barEventsFireSensor", QDateTime(), QDateTime());
    alert.deleteMessage("k");
    QCOMPARE(controller.calls,
             (QStringList{"raw k plain Smoke 2026-03-01T08:00:00Z 7", "add k alarmed barEventsFireSensor - now",
                          "delete k"}));
}

void TestAlerts::navigatedKeys()
{
    Fixture fixture;
    Alert alert(fixture.device.get());
    // Called by name through the meta-object, so the check also fails if the method stops being
    // invokable or its parameter type changes.
    QVERIFY(QMetaObject::invokeMethod(&alert, "setNavigated", Q_ARG(QString, "a/1")));
    QVERIFY(alert.getNavigated("a/1"));
    QVERIFY(!alert.getNavigated("a/2"));
    alert.resetNavigated("a/1");
    QVERIFY(!alert.getNavigated("a/1"));
}

void TestAlerts::valueBound_data()
{
    // Steps: "1@n" / "0@n" the device reports true / false at kBase + n s, "!1@n" the same true
    // marked invalid; "e1" / "e0" setEnabled; "rEditor", "rNone", ... the device's absolute
    // right; "c" the registry sets the controller (rows start without one).
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("steps");
    // "add n": the message with event date kBase + n s; "delete".
    QTest::addColumn<QStringList>("calls");

    // A false with nothing raised deletes nothing, and a repeated true neither adds again nor
    // moves the event date from 2 to 3.
    QTest::newRow("false true true") << true << QStringList{"c", "0@1", "1@2", "1@3"} << QStringList{"add 2"};
    QTest::newRow("true false") << true << QStringList{"c", "1@1", "0@2", "0@3"} << QStringList{"add 1", "delete"};
    QTest::newRow("raised again") << true << QStringList{"c", "1@1", "0@2", "1@4"}
                                  << QStringList{"add 1", "delete", "add 4"};
    // The event date is the time the value was reported, 1, not the moment of enabling. Enabling
    // twice adds once.
    QTest::newRow("enabled later") << false << QStringList{"c", "1@1", "e1", "e1"} << QStringList{"add 1"};
    // Disabling and the later false together give a single delete, and enabling again adds nothing
    // because the value is false by then.
    QTest::newRow("disabled while raised") << true << QStringList{"c", "1@1", "e0", "0@2", "e1"}
                                           << QStringList{"add 1", "delete"};
    // Losing the right deletes the message. Each later change to a sufficient right adds it again
    // with the old event date, even from Reviewer to Editor with no delete between.
    QTest::newRow("rights drop and return") << true << QStringList{"c", "1@1", "rNone", "rReviewer", "rEditor"}
                                            << QStringList{"add 1", "delete", "add 1", "add 1"};
    QTest::newRow("raised without rights") << true << QStringList{"c", "rNone", "1@1", "rReviewer"}
                                           << QStringList{"add 1"};
    QTest::newRow("rights while not raised") << true << QStringList{"c", "rNone", "rEditor", "1@1", "0@2", "rNone"}
                                             << QStringList{"add 1", "delete"};
    QTest::newRow("rights while disabled") << false << QStringList{"c", "1@1", "rNone", "rEditor"} << QStringList();
    // An invalid true does not raise the alert, so the false after it has nothing to delete.
    QTest::newRow("invalid true") << true << QStringList{"c", "!1@1", "0@2"} << QStringList();
    QTest::newRow("invalid false keeps it") << true << QStringList{"c", "1@1", "!0@2"} << QStringList{"add 1"};
    // The value arrives before the controller and while disabled, yet it is kept and shown once,
    // still dated 1.
    QTest::newRow("before the controller") << false << QStringList{"1@1", "c", "e1"} << QStringList{"add 1"};
}

void TestAlerts::valueBound()
{
    QFETCH(bool, enabled);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, calls);

    Fixture fixture;
    StoredChannel<bool> channel;
    RecordingController controller;
    auto* alert = new RozoduAlert(&channel, "FireSensor_Triggered", "barEventsFireSensor", false, enabled,
                                  fixture.device.get());
    // As a child of the device, the alert is deleted along with it, so the test does not delete
    // it.
    QCOMPARE(alert->parent(), fixture.device.get());

    for (const QString& step : qAsConst(steps)) {
        if (step == "c") {
            alert->setController(&controller);
        } else if (step.startsWith('e')) {
            alert->setEnabled(step == "e1");
        } else if (step.startsWith('r')) {
            fixture.setRights(step.mid(1));
        } else {
            const bool invalid = step.startsWith('!');
            // "!1@1" loses its mark and splits into "1" and "1": true, one second after kBase,
            // marked invalid.
            const QStringList parts = step.mid(invalid ? 1 : 0).split('@');
            channel.setData<bool>(QUuid(), kBase.addSecs(parts[1].toInt()), parts[0] == "1", false, false, invalid);
        }
    }

    QStringList expected;
    // "add 4" keeps its last part through mid(4) and becomes "add FireSensor_Triggered alarmed
    // barEventsFireSensor - 4".
    for (const QString& call : qAsConst(calls))
        expected.append(call == "delete" ? QStringLiteral("delete FireSensor_Triggered")
                                         : "add FireSensor_Triggered alarmed barEventsFireSensor - " + call.mid(4));
    QCOMPARE(controller.calls, expected);
}

void TestAlerts::nonBoolValueNeverConnects()
{
    Fixture fixture;
    // Taken as a baseline, since the device may have listeners of its own. Only the difference is
    // checked.
    const int before = fixture.device->rightsListeners();
    Channel<QJsonObject> object;
    RozoduAlert ignored(&object, "k", "t", true, true, fixture.device.get());
    QCOMPARE(object.listeners(), 0);
    QCOMPARE(fixture.device->rightsListeners(), before);

    Channel<bool> flag;
    // The alerts here live on the stack and are declared after their entities, so they are gone
    // before a parent could delete them.
    RozoduAlert followed(&flag, "k", "t", true, true, fixture.device.get());
    QCOMPARE(flag.listeners(), 1);
    QCOMPARE(fixture.device->rightsListeners(), before + 1);

    // An alert of an entity that is no device follows its value alone.
    Plain plain(30, &fixture.manager);
    RecordingController controller;
    Channel<bool> other;
    RozoduAlert own(&other, "k", "t", false, true, &plain);
    own.setController(&controller);
    QCOMPARE(other.listeners(), 1);
    other.setData<bool>(QUuid(), kBase, true, false, false, false);
    QCOMPARE(controller.calls, QStringList{"add k alarmed t - 0"});
}

// The moc output is included below because classes with Q_OBJECT are defined in this source, and
// their meta-objects would otherwise be missing at link time.
BELVO_TEST_MAIN(TestAlerts)
#include "tst_alerts.moc"
