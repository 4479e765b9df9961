/*
 * Checks two live units by feeding them hand-built items: OVLGroupAlertFUnit, which gathers alert
 * items by tag into one list, and OVLBusFUnit, which spreads its input over the channels response,
 * progress and found. Table rows hold their steps as short strings; the test function parses each
 * step, builds the item and passes it to the unit, then compares the end state, the signals and
 * the logged messages with the row. The order of steps matters, since each one acts on what the
 * earlier ones left in the unit. Two further tests read the alert list from QML and pin the
 * registered type names.
 */
#include "model/Sender.h"
#include "packets/items/AckItem.h"
#include "packets/alerts/AlertStateData.h"
#include "packets/alerts/AlertStateValue.h"
#include "packets/holders/AtomData.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetResponceData.h"
#include "packets/classid/ClassId.h"
#include "packets/units/live/OVLBusFUnit.h"
#include "packets/units/live/OVLGroupAlertFUnit.h"
#include "packets/items/PacketQmlTypes.h"
#include "packets/items/SynItem.h"

#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;

namespace {

// One fixed UTC time with milliseconds serves for the items built here, so a record's timestamp
// can be compared exactly, whatever the local time zone is.
const QDateTime kT(QDate(2025, 6, 7), QTime(8, 9, 10, 111), Qt::UTC);

Auth::Sender* namedSender(const QString& name)
{
    auto* sender = new Auth::Sender;
    auto* data = new Auth::SenderUserData;
    data->setDisplayName(name);
    sender->set_data(data);
    return sender;
}

// Gives a heap item with a complete address. A null tag leaves the address without one, while an
// empty but non-null string would still be set as a tag. The data and sender pointers are handed
// on raw, and either may be null.
std::unique_ptr<SynItem> item(Action::Enum action, SynDataBase* data, const QUuid& key, const QString& tag = QString(),
                              SynItem::Flags flags = {}, Auth::Sender* sender = nullptr)
{
    auto out = std::make_unique<SynItem>(&key, kT);
    out->setAction(action);
    out->setFlags(flags);
    auto* address = new Address;
    address->setId(9);
    address->setCls(ClassId::Indicator_Alarms);
    if (!tag.isNull())
        address->setTag(tag);
    out->set_address(address);
    out->set_data(data);
    out->set_sender(sender);
    return out;
}

// The word "none" gives a data object that holds no value, which is a different input from an item
// whose data pointer is null.
AlertStateData* alertState(const QString& status)
{
    auto* data = new AlertStateData;
    if (status != QLatin1String("none")) {
        auto* value = new AlertStateValue;
        // The status must be spelled exactly as the enumeration key: keyToValue returns -1 for an
        // unknown word, and the cast would carry that on without a message.
        value->set_status(AlertStatus::Enum(QMetaEnum::fromType<AlertStatus::Enum>().keyToValue(qPrintable(status))));
        data->set_value(value);
    }
    return data;
}

// Flattens the captured log into one string, so a single comparison covers level, text and order.
// A warning with text x gives "W x", two messages are joined by " | ", and an empty capture gives
// an empty string. Whatever is neither critical nor warning gets the letter D.
QString messagesOf(const BelvoTest::MessageCapture& cap)
{
    QStringList out;
    for (const auto& m : cap.messages())
        out << QStringLiteral("%1 %2").arg(m.type == QtCriticalMsg ? "C" : m.type == QtWarningMsg ? "W" : "D", m.text);
    return out.join(" | ");
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row,
// with a new unit each time because the unit is a local variable.
class TestGroupBusUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupAlert_data();
    void groupAlert();
    void namedAlertInQml();
    void busUnit_data();
    void busUnit();
    void busMetaTypes();
};

void TestGroupBusUnits::groupAlert_data()
{
    // Steps: "tag flags status [sender]" (flags: letters i, p, c or -; status an AlertStatus key
    // or "none" for a state without value), or "tags X,Y" to replace the tag set.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("list"); // name:status of each record, in order
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("inconsistent");
    QTest::addColumn<bool>("windowOpen");
    QTest::addColumn<QStringList>("senderTags");
    QTest::addColumn<QString>("lastTag"); // of the last item taken with a value

    // Held as int because the column is declared as int, and Qt Test requires the streamed type to
    // match the column type.
    const int empty = StoreType::IsEmpty, valid = StoreType::IsValid, invalid = StoreType::IsInvalid;
    QTest::newRow("tag outside the set") << QStringList{"C - Alarmed Ann"} << "" << empty << false << false
                                         << QStringList{} << QString("");
    QTest::newRow("first member") << QStringList{"A - Alarmed"} << "A:Alarmed" << valid << false << false
                                  << QStringList{} << QString("A");
    QTest::newRow("first member invalid")
        << QStringList{"A i Alarmed"} << "A:Alarmed" << invalid << false << false << QStringList{} << QString("A");
    // B arrives first and A second, yet A is listed first, so the order of records does not follow
    // arrival. The invalid flag of one member is enough to make the whole list invalid.
    QTest::newRow("A invalid, then B plain")
        << QStringList{"B - Normal", "A i Alarmed"} << "A:Alarmed B:Normal" << invalid << false << false
        << QStringList{} << QString("A");
    // Validity follows the latest flags of each member: the plain third item replaces A's invalid
    // record, and nothing invalid is left in the list.
    QTest::newRow("a later plain A makes it valid")
        << QStringList{"A i Alarmed", "B - Normal", "A - Accepted"} << "A:Accepted B:Normal" << valid << false
        << false << QStringList{} << QString("A");
    // B arrives last and without the flag, but the list stays inconsistent because A's own record
    // still is.
    QTest::newRow("inconsistent member")
        << QStringList{"A c Alarmed", "B - Normal"} << "A:Alarmed B:Normal" << valid << true << false
        << QStringList{} << QString("B");
    QTest::newRow("preliminary A opens the window")
        << QStringList{"A p Alarmed"} << "A:Alarmed" << valid << false << true << QStringList{} << QString("A");
    // The open window belongs to the member that sent the preliminary value, so a final item from
    // B must not close it. The next row shows that a final item from A does.
    QTest::newRow("plain B leaves it open")
        << QStringList{"A p Alarmed", "B - Normal"} << "A:Alarmed B:Normal" << valid << false << true
        << QStringList{} << QString("B");
    QTest::newRow("final A closes it")
        << QStringList{"A p Alarmed", "B - Normal", "A - Normal"} << "A:Normal B:Normal" << valid << false << false
        << QStringList{} << QString("A");
    // The second item carries the invalid flag but no value. The list stays valid and
    // inconsistent, as the first item left it, so the flags of such an item are dropped too.
    QTest::newRow("state without value changes nothing")
        << QStringList{"A c Alarmed", "A i none"} << "A:Alarmed" << valid << true << false << QStringList{}
        << QString("A");
    // The third item has tag A and no sender, which takes Ann's entry away; Bob's entry under B
    // stays.
    QTest::newRow("no sender removes that entry only")
        << QStringList{"A - Alarmed Ann", "B - Normal Bob", "A - Accepted"} << "A:Accepted B:Normal" << valid
        << false << false << QStringList{"B"} << QString("A");
    // After the set shrinks to B, the item for A is ignored, so the old record still says Alarmed
    // and not Normal. Replacing the set does not clear records already taken.
    QTest::newRow("dropped tag keeps its record")
        << QStringList{"A - Alarmed", "tags B", "A - Normal", "B - Normal"} << "A:Alarmed B:Normal" << valid << false
        << false << QStringList{} << QString("B");
}

void TestGroupBusUnits::groupAlert()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, list);
    QFETCH(int, state);
    QFETCH(bool, inconsistent);
    QFETCH(bool, windowOpen);
    QFETCH(QStringList, senderTags);
    QFETCH(QString, lastTag);

    OVLGroupAlertFUnit unit;
    unit.setClsId(ClassId::Indicator_Alarms);
    unit.setTags({"A", "B"});
    // Counts sender reports, so that the row with a foreign tag can show that its sender Ann was
    // ignored along with the value.
    QSignalSpy senderChanged(&unit, &IStoredChannel::senderChanged);
    // A listener of the change already reads the tag of the item that caused it.
    QStringList heard;
    QObject::connect(&unit, &IStoredChannel::permanent, [&] { heard << unit.lastTag(); });
    BelvoTest::MessageCapture cap;
    // Plays the row on one unit. A "tags" step changes the unit's set and sends no item; the other
    // steps are split into tag, flag letters, status and optional sender.
    for (const QString& step : steps) {
        const QStringList part = step.split(' ');
        if (part[0] == "tags") {
            const QStringList tags = part[1].split(',');
            unit.setTags(QSet<QString>(tags.begin(), tags.end()));
            continue;
        }
        SynItem::Flags flags;
        if (part[1].contains('i'))
            flags |= ActionMode::invalid;
        if (part[1].contains('p'))
            flags |= ActionMode::preliminary;
        if (part[1].contains('c'))
            flags |= ActionMode::inconsistent;
        // Each item gets a new key, so no two steps are linked by it. The item is destroyed at the
        // end of this statement, so what is compared later must not depend on it still existing.
        unit.ProcessSynItem(item(Action::state, alertState(part[2]), QUuid::createUuid(), part[0], flags,
                                 part.size() > 3 ? namedSender(part[3]) : nullptr)
                                .get());
    }
    // Rebuilds the row's notation from the stored records, for example "A:Alarmed B:Normal",
    // reading the status from the JSON form of the alert.
    QStringList shown;
    for (const NamedAlert& alert : unit.stored().value())
        shown << alert.name() + ":" + alert.object().value("status").toString();
    QCOMPARE(shown.join(' '), list);
    QCOMPARE(int(unit.stored().state()), state);
    QCOMPARE(unit.stored().isInconsistent(), inconsistent);
    // A timer id of -1 means that no preliminary window is open.
    QCOMPARE(unit.timerId() != -1, windowOpen);
    // QJsonObject returns its keys sorted, so the expected tags are in alphabetical order whatever
    // the order of arrival.
    QCOMPARE(unit.senderObject().keys(), senderTags);
    QCOMPARE(unit.lastTag(), lastTag);
    // Stays empty when the unit reported nothing, as for a tag outside the set; last() must not be
    // called on an empty list.
    if (!heard.isEmpty())
        QCOMPARE(heard.last(), lastTag);
    if (list.isEmpty())
        QCOMPARE(senderChanged.count(), 0);
    // No row may log anything, which includes the items that are ignored because of their tag or
    // their missing value.
    QCOMPARE(messagesOf(cap), QString());
    // Each record carries its member's last flags and time.
    for (const NamedAlert& alert : unit.stored().value())
        QCOMPARE(alert.timestamp(), kT);
}

void TestGroupBusUnits::namedAlertInQml()
{
    const QMetaObject& meta = NamedAlert::staticMetaObject;
    QStringList names;
    // Starting at propertyOffset leaves out inherited properties. The exact list below then fails
    // when a property is added, renamed or moved.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        QVERIFY(!p.isWritable());
        QVERIFY(p.isFinal());
        names << p.name();
    }
    QCOMPARE(names, (QStringList{"name", "object", "invalid", "timestamp"}));
    QCOMPARE(QMetaType::typeName(qMetaTypeId<NamedAlert>()), "Vesk::Orvel::Rozodu::NamedAlert");

    // Registers the types before QML compiles the snippet further down that imports Orvel 1.0.
    registerPacketQmlTypes();
    OVLGroupAlertFUnit unit;
    unit.setTags({"door", "window"});
    // The window item comes first but is expected at index 1: the list puts "door" before
    // "window", and the QML snippet relies on these positions.
    unit.ProcessSynItem(item(Action::state, alertState("Alarmed"), QUuid(), "window", ActionMode::invalid).get());
    unit.ProcessSynItem(item(Action::state, alertState("Normal"), QUuid(), "door").get());
    QCOMPARE(unit.value().typeName(), "QList<Vesk::Orvel::Rozodu::NamedAlert>");

    QQmlEngine engine;
    // The context keeps a plain pointer and does not own the unit. The unit is declared before the
    // engine and therefore outlives it. The property must be set before create(), because the
    // bindings read it then.
    engine.rootContext()->setContextProperty("alarms", &unit);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQml 2.15
QtObject {
    property int count: alarms.value.length
    property string first: alarms.value[0].name
    property string secondStatus: alarms.value[1].object.status
    property bool secondInvalid: alarms.value[1].invalid
}
)",
                      QUrl("qrc:/alarms.qml"));
    std::unique_ptr<QObject> view(component.create());
    QVERIFY2(view, qPrintable(component.errorString()));
    QCOMPARE(view->property("count").toInt(), 2);
    QCOMPARE(view->property("first").toString(), QString("door"));
    QCOMPARE(view->property("secondStatus").toString(), QString("Alarmed"));
    QCOMPARE(view->property("secondInvalid").toBool(), true);

    // Known to QML by its name, but never made by QML.
    QQmlComponent create(&engine);
    // Creation has to fail, but for the right reason: "is not a type" would mean that the name was
    // never registered, while the wanted error comes from a known type that QML may not create.
    create.setData("import Orvel 1.0\nNamedAlert {}", QUrl("qrc:/create.qml"));
    QVERIFY(create.isError());
    QVERIFY2(!create.errorString().contains("is not a type"), qPrintable(create.errorString()));
}

void TestGroupBusUnits::busUnit_data()
{
    // Steps: "record get|run K", "ack K", "refuse K", "state K" / "state K none", "found K",
    // "progress K N", "set K", "reset".
    QTest::addColumn<QStringList>("steps");
    // Three letters in fixed order; "E E V" means that progress and found are still empty and the
    // response is valid.
    QTest::addColumn<QString>("reports");   // state of progress, found, response (E, V, I)
    QTest::addColumn<QString>("response");  // the response object, compact
    QTest::addColumn<double>("progress");
    QTest::addColumn<int>("responsePending");
    QTest::addColumn<int>("recorded");
    QTest::addColumn<QStringList>("responseSignals");
    QTest::addColumn<QString>("messages");

    const QString refusal = QStringLiteral(R"({"code":7,"message":"busy"})");
    // The acknowledge takes the recorded action away and marks the response as pending, hence
    // changed(false). The state item then delivers the object and clears the mark, hence
    // changed(true) and both counts at 0.
    QTest::newRow("get answered")
        << QStringList{"record get 1", "ack 1", "state 1"} << "E E V" << R"({"devices":[3]})" << 0.0 << 0 << 0
        << QStringList{"changed(false)", "changed(true)"} << "";
    QTest::newRow("get acknowledged, then pending")
        << QStringList{"record get 1", "ack 1"} << "E E E" << "{}" << 0.0 << 1 << 0
        << QStringList{"changed(false)"} << "";
    // A refusal also uses up the recorded action but leaves no pending key. The same JSON text
    // shows up twice, in the error signal and in the logged warning.
    QTest::newRow("get refused") << QStringList{"record get 1", "refuse 1"} << "E E E" << "{}" << 0.0 << 0 << 0
                                 << QStringList{"changed(true)", "error(" + refusal + ")"} << "W " + refusal;
    // An acknowledged run does not touch the response channel: no pending key and no signal,
    // unlike a get.
    QTest::newRow("run acknowledged") << QStringList{"record run 2", "ack 2"} << "E E E" << "{}" << 0.0 << 0 << 0
                                      << QStringList{} << "";
    QTest::newRow("run reports")
        << QStringList{"record run 2", "ack 2", "progress 2 10", "found 2", "progress 2 55"} << "V V E" << "{}"
        << 55.0 << 0 << 0 << QStringList{} << "";
    // The first acknowledge has already used up the record, so the second is treated like an
    // unrecorded one. It logs a critical message and leaves the one pending key in place.
    QTest::newRow("same ack twice")
        << QStringList{"record get 1", "ack 1", "ack 1"} << "E E E" << "{}" << 0.0 << 1 << 0
        << QStringList{"changed(false)"} << R"(C unexpected:  "list")";
    QTest::newRow("unrecorded ack") << QStringList{"ack 1"} << "E E E" << "{}" << 0.0 << 0 << 0 << QStringList{}
                                    << R"(C unexpected:  "list")";
    QTest::newRow("set item") << QStringList{"set 1"} << "E E E" << "{}" << 0.0 << 0 << 0 << QStringList{}
                              << R"(C unexpected:  "set")";
    // No action was recorded, yet both state items are taken. The one without data makes the
    // response invalid but keeps the earlier object.
    QTest::newRow("report without data")
        << QStringList{"state 1", "state 1 none"} << "E E I" << R"({"devices":[3]})" << 0.0 << 0 << 0
        << QStringList{"changed(true)", "changed(true)"} << "";
    // The log is emptied just before the reset, so the single changed(true) comes from the reset
    // itself. The values return to empty, while the two recorded actions stay.
    QTest::newRow("reset keeps the recorded actions")
        << QStringList{"record get 1", "record run 2", "state 3", "progress 3 20", "reset"} << "E E E" << "{}"
        << 0.0 << 0 << 2 << QStringList{"changed(true)"} << "";
}

void TestGroupBusUnits::busUnit()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, reports);
    QFETCH(QString, response);
    QFETCH(double, progress);
    QFETCH(int, responsePending);
    QFETCH(int, recorded);
    QFETCH(QStringList, responseSignals);
    QFETCH(QString, messages);

    OVLBusFUnit unit;
    unit.setClsId(ClassId::Dali_Bus);
    QStringList log;
    connect(&unit.response(), &QMutable::changed,
            [&](bool synced) { log << QStringLiteral("changed(%1)").arg(synced ? "true" : "false"); });
    connect(&unit.response(), &QMutable::error,
            [&](const QByteArray& text) { log << "error(" + QString::fromUtf8(text) + ")"; });
    // Counts the change signals of progress and found together. The steps add to expectedOther:
    // one for each found or progress item, and two for a reset, which changes both.
    int otherSignals = 0;
    connect(&unit.progress(), &QMutable::changed, [&] { ++otherSignals; });
    connect(&unit.found(), &QMutable::changed, [&] { ++otherSignals; });

    // Puts the step's number into the first field of an otherwise zero key, so "record get 1" and
    // "ack 1" meet on the same key without a lookup table.
    const auto keyOf = [](const QString& n) { return QUuid(n.toUInt(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); };
    BelvoTest::MessageCapture cap;
    int expectedOther = 0;
    for (const QString& step : steps) {
        const QStringList part = step.split(' ');
        const QString& verb = part[0];
        if (verb == "record") {
            // Writes straight into the unit's table of recorded actions, which takes the place of
            // sending a command.
            unit.pendingActions().insert(keyOf(part[2]), part[1] == "get" ? Action::get : Action::run);
        } else if (verb == "ack" || verb == "refuse") {
            const QUuid key = keyOf(part[1]);
            AckItem ack(&key, kT);
            if (verb == "refuse")
                ack.set_error(new DefaultAckError(7, QStringLiteral("busy")));
            unit.ProcessAckItem(&ack);
        } else if (verb == "state") {
            // With a third word the item goes out with a null data pointer; otherwise it carries
            // the object {"devices":[3]}.
            SynDataBase* data = nullptr;
            if (part.size() < 3) {
                auto* answer = new BusGetResponceData;
                answer->set_object(QJsonObject{{"devices", QJsonArray{3}}});
                data = answer;
            }
            unit.ProcessSynItem(item(Action::state, data, keyOf(part[1])).get());
        } else if (verb == "found") {
            auto* found = new BusFoundEventData;
            found->set_total(4);
            found->set_scope(BusScope::dali2);
            found->set_value(QJsonObject{{"address", 12}});
            unit.ProcessSynItem(item(Action::found, found, keyOf(part[1])).get());
            ++expectedOther;
            QCOMPARE(unit.found().value().value().total, 4);
            QCOMPARE(unit.found().value().value().scope, BusScope::dali2);
            // The extra parentheses are needed because the preprocessor would split the macro
            // argument at the comma inside the braces.
            QCOMPARE(unit.found().value().value().value, (QJsonObject{{"address", 12}}));
        } else if (verb == "progress") {
            unit.ProcessSynItem(item(Action::progress, createAtom(part[2].toDouble()), keyOf(part[1])).get());
            ++expectedOther;
        } else if (verb == "set") {
            unit.ProcessSynItem(item(Action::set, createAtom(true), keyOf(part[1])).get());
        } else if (verb == "reset") {
            // Drops the signals of the earlier steps, so that a row with a reset lists just what
            // comes from the reset on.
            log.clear();
            unit.generalReset();
            expectedOther += 2;
        }
    }
    // Tests for empty first, then for valid; what remains counts as invalid.
    const auto letter = [](const IStoredValueBase& v) {
        return QString(v.isEmpty() ? "E" : v.isValid() ? "V" : "I");
    };
    QCOMPARE(QStringList({letter(unit.progress().value()), letter(unit.found().value()),
                          letter(unit.response().value())})
                 .join(' '),
             reports);
    QCOMPARE(QString::fromUtf8(QJsonDocument(unit.response().value().value().object).toJson(QJsonDocument::Compact)),
             response);
    QCOMPARE(unit.progress().value().value(), progress);
    QCOMPARE(unit.response().pendingKeys().size(), responsePending);
    QCOMPARE(unit.pendingActions().size(), recorded);
    QCOMPARE(log, responseSignals);
    QCOMPARE(otherSignals, expectedOther);
    QCOMPARE(messagesOf(cap), messages);
}

void TestGroupBusUnits::busMetaTypes()
{
    QCOMPARE(QMetaType::typeName(qMetaTypeId<BusFoundEvent>()), "Vesk::Orvel::Rozodu::BusFoundEvent");
    QCOMPARE(QMetaType::typeName(qMetaTypeId<BusGetResponce>()), "Vesk::Orvel::Rozodu::BusGetResponce");
    OVLBusFUnit unit;
    // Read from a unit that has received nothing: the variants must already carry the right type,
    // so a reader can rely on it before the first item.
    QCOMPARE(unit.found().storedValue()->variant().userType(), qMetaTypeId<BusFoundEvent>());
    QCOMPARE(unit.response().storedValue()->variant().userType(), qMetaTypeId<BusGetResponce>());
    QCOMPARE(unit.progress().storedValue()->variant().userType(), int(QMetaType::Double));
    QCOMPARE(unit.clsId(), 0);
}

// The .moc file is included at the end because the Q_OBJECT class is defined in this source file
// and not in a header.
BELVO_TEST_MAIN(TestGroupBusUnits)
#include "tst_groupbusunits.moc"
