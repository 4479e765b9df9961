/*
 * Drives the typed live units through the life of a command and checks value, state, history,
 * pending keys, sender and signals. Items come from stateItem and ackItem, which share one key by
 * default, so an acknowledge marks that key as pending and a following state item answers it. A
 * preliminary value opens a timed window, which a final item closes; if it expires, the earlier
 * value comes back. Rows carry step strings or factories that build a unit and its data holder, so
 * one test body serves many template types. The keyed units, which collect values by tag, are also
 * read from QML.
 */
#include "app/channels/IStoredChannelProp.h"
#include "model/Sender.h"
#include "packets/items/AckItem.h"
#include "packets/holders/AtomData.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/FlagsData.h"
#include "packets/holders/IdxValVectorData.h"
#include "packets/items/JIItemReader.h"
#include "packets/holders/NValData.h"
#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLFlagsFUnit.h"
#include "packets/units/live/OVLKeyedValFUnit.h"
#include "packets/units/live/OVLNValFUnit.h"
#include "packets/units/live/OVLVectorFUnit.h"
#include "packets/items/SynItem.h"
#include "packets/holders/ValVectorData.h"

#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <functional>
#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;

namespace {

// Default key of both item builders. Sharing it is what lets a state item clear the pending mark
// of an earlier acknowledge.
const QUuid kKey(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
const QDateTime kT(QDate(2025, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);

// The smallest reader: counts what reaches it.
class CountingReader : public JIItemReader
{
public:
    void ProcessSynItem(const SynItem*) override { ++syn; }
    void ProcessAckItem(const AckItem*) override { ++ack; }
    int syn = 0;
    int ack = 0;
};

// The id is the same for each sender, so two of them differ in their display name alone.
Auth::Sender* namedSender(const QString& name)
{
    auto* sender = new Auth::Sender;
    auto* data = new Auth::SenderUserData;
    data->setDisplayName(name);
    data->setId(7);
    sender->set_data(data);
    return sender;
}

// Defaults give a plain, final item without tag or sender under the shared key. Tests of tagged
// units pass a new key instead, so that their items are not linked.
std::unique_ptr<SynItem> stateItem(SynDataBase* data, SynItem::Flags flags = {}, const QString& tag = QString(),
                                   Auth::Sender* sender = nullptr, const QUuid& key = kKey)
{
    auto item = std::make_unique<SynItem>(&key, kT);
    item->setAction(Action::state);
    item->setFlags(flags);
    auto* address = new Address;
    address->setId(12);
    address->setCls(ClassId::DimmingLight_On);
    // A null string means that the address gets no tag at all; an empty non-null one would be set.
    if (!tag.isNull())
        address->setTag(tag);
    item->set_address(address);
    item->set_data(data);
    item->set_sender(sender);
    return item;
}

// Without an error the item is an acceptance; with one it is a refusal. Both use the shared key.
std::unique_ptr<AckItem> ackItem(AckErrorBase* error = nullptr)
{
    auto item = std::make_unique<AckItem>(&kKey, kT);
    item->set_error(error);
    return item;
}

// Records the channel's signals in order.
struct SignalLog
{
    // The lambdas keep a pointer to this log and have no context object that would end the
    // connection. The log must therefore stay where it is, uncopied, for as long as the channel
    // can emit.
    explicit SignalLog(IStoredChannel* channel)
    {
        QObject::connect(channel, &QMutable::changed, [this](bool synced) {
            texts << QStringLiteral("changed(%1)").arg(synced ? "true" : "false");
        });
        QObject::connect(channel, &QMutable::error, [this](const QByteArray& text) {
            texts << QStringLiteral("error(%1)").arg(QString::fromUtf8(text));
        });
        // Adds "@item" when the reported time is that of the items built here. This separates a
        // report caused by an item, "permanent(true@item)", from one caused by an expired window
        // or a reset, "permanent(true)".
        QObject::connect(channel, &IStoredChannel::permanent, [this](bool final, const QDateTime& t) {
            texts << QStringLiteral("permanent(%1%2)").arg(final ? "true" : "false", t == kT ? "@item" : "");
        });
    }
    QStringList texts;
};

// Lets a table row carry a unit type: make creates the unit on the heap and the caller takes
// ownership, while property tells whether the unit must also offer IStoredChannelProp.
struct NewUnit
{
    std::function<IStoredChannel*()> make;
    bool property;
};

using HolderMaker = std::function<SynDataBase*()>;

} // namespace

// The macro has to stand at global scope, after the unnamed namespace. Without it the types could
// not be used as Qt Test columns.
Q_DECLARE_METATYPE(NewUnit)
Q_DECLARE_METATYPE(HolderMaker)

class TestLiveUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readerClassId_data();
    void readerClassId();
    void newUnit_data();
    void newUnit();
    void commandLifeCycle_data();
    void commandLifeCycle();
    void conversions_data();
    void conversions();
    void senders_data();
    void senders();
    void keyedUnits_data();
    void keyedUnits();
    void keyedListsInQml();
    void destroyedDuringWindow();
};

void TestLiveUnits::readerClassId_data()
{
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<int>("expected");

    QTest::newRow("never set") << QList<int>{} << 0;
    QTest::newRow("set once") << QList<int>{ClassId::DimmingLight_On} << int(ClassId::DimmingLight_On);
    QTest::newRow("same value again")
        << QList<int>{ClassId::Dali_Bus, ClassId::Dali_Bus} << int(ClassId::Dali_Bus);
    QTest::newRow("changed") << QList<int>{ClassId::Dali_Bus, ClassId::Vintra_Bus} << int(ClassId::Vintra_Bus);
    // Setting the unknown class id is the same as going back to the initial 0, so it does not stay
    // at the earlier value.
    QTest::newRow("back to 0") << QList<int>{ClassId::Dali_Bus, ClassId::Unknown} << 0;
}

void TestLiveUnits::readerClassId()
{
    QFETCH(QList<int>, sets);
    QFETCH(int, expected);

    CountingReader reader;
    for (int cls : sets)
        reader.setClsId(ClassId::Enum(cls));
    QCOMPARE(reader.clsId(), expected);
    // The default reset leaves the class id and reaches neither item operation.
    reader.generalReset();
    QCOMPARE(reader.clsId(), expected);
    // Both counters can only grow, so a sum of 0 proves that neither was called.
    QCOMPARE(reader.syn + reader.ack, 0);
}

// In these rows the last template argument decides about the property interface: units with 0 do
// not have it, units with 1 or 2 do.
void TestLiveUnits::newUnit_data()
{
    QTest::addColumn<NewUnit>("unit");

    // Each lambda returns its own unit type; std::function converts the pointer to
    // IStoredChannel*, which gives the rows one common type.
    QTest::newRow("bool/0") << NewUnit{[] { return new OVLFUnit<bool, 0>; }, false};
    QTest::newRow("bool/1") << NewUnit{[] { return new OVLFUnit<bool, 1>; }, true};
    QTest::newRow("u16/2") << NewUnit{[] { return new OVLFUnit<unsigned short, 2>; }, true};
    QTest::newRow("QRGBWhite/1") << NewUnit{[] { return new OVLFUnit<QRGBWhite, 1>; }, true};
    QTest::newRow("enum Zir::Mode/2") << NewUnit{[] { return new OVLEnumFUnit<Zir::Mode::Enum, 2>; }, true};
    QTest::newRow("flags/0") << NewUnit{[] { return new OVLFlagsFUnit<BtnEventFilter::Enum, 0>; }, false};
    QTest::newRow("nullable u16/1") << NewUnit{[] { return new OVLNValFUnit<unsigned short, 1>; }, true};
    QTest::newRow("pairs u8/0") << NewUnit{[] { return new OVLIdxValVectorFUnit<unsigned char, 0>; }, false};
    QTest::newRow("named JSON")
        << NewUnit{[] { return new OVLKeyedValFUnit<QJsonValue, QString, NamedValue, 1>; }, true};
}

void TestLiveUnits::newUnit()
{
    QFETCH(NewUnit, unit);

    // Takes ownership of the new unit and later deletes it through the interface type.
    std::unique_ptr<IStoredChannel> channel(unit.make());
    const IStoredValueWeak* value = channel->storedValue();
    QCOMPARE(value->state(), StoreType::IsEmpty);
    QVERIFY(!value->isInconsistent());
    QVERIFY(value->timestamp().isNull());
    QCOMPARE(value->historySize(), 0);
    QVERIFY(!value->isActionPending());
    QVERIFY(channel->pendingKeys().isEmpty());
    // Idle values of the window: -1 for no running timer, and a default time-out of 100
    // milliseconds, on which the waiting rows further down rely.
    QCOMPARE(channel->timerId(), -1);
    QCOMPARE(channel->timeout(), 100);
    QCOMPARE(channel->senderObject(), QJsonObject());
    // The reader interface is a separate base of the unit, so it is reached by a cast across the
    // object at run time.
    QCOMPARE(dynamic_cast<JIItemReader*>(channel.get())->clsId(), 0);
    // Gives null for a unit without the property interface, which is the expected result for the
    // rows marked false.
    auto* prop = qobject_cast<IStoredChannelProp*>(channel.get());
    QCOMPARE(prop != nullptr, unit.property);
    // A property channel that ran init() shows its value type's zero, not an invalid variant.
    if (prop) {
        QCOMPARE(prop->value(), value->variant());
        QCOMPARE(prop->state(), StoreType::IsEmpty);
    }
}

// The steps fall into three groups: some feed the unit (ack, refuse, state, pre, invalid, nodata,
// wrong, reset), some control time (timeout, wait), and some check in mid-run (expect, history,
// marked, unmarked). The signal list covers the whole row in order.
void TestLiveUnits::commandLifeCycle_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("signalTexts");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<bool>("value");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("pending");

    const QString refusal = QStringLiteral(R"({"code":3,"message":"x"})");
    const int empty = StoreType::IsEmpty;
    const int valid = StoreType::IsValid;
    const int invalid = StoreType::IsInvalid;

    // An acknowledge alone changes neither value nor state: it stores the key and reports
    // changed(false), meaning that the answer is still to come.
    QTest::newRow("ack") << QStringList{"ack", "marked"} << QStringList{"changed(false)"} << QStringList{} << false
                         << empty << 1;
    // The second acknowledge signals again and logs a warning, but the key is kept once, so the
    // pending count stays 1.
    QTest::newRow("ack twice") << QStringList{"ack", "ack", "marked"}
                               << QStringList{"changed(false)", "changed(false)"} << QStringList{"duplicate keys"}
                               << false << empty << 1;
    // The final value is reported by permanent first and by changed(true) after it, once the
    // acknowledged key has been answered.
    QTest::newRow("ack then final")
        << QStringList{"ack", "state true", "unmarked"}
        << QStringList{"changed(false)", "permanent(true@item)", "changed(true)"} << QStringList{} << true << valid
        << 0;
    // A refusal leaves the stored value and its valid state alone. It reports changed(true) before
    // the error, and the warning holds the same JSON text as the signal.
    QTest::newRow("refused") << QStringList{"state true", "refuse", "unmarked"}
                             << QStringList{"permanent(true@item)", "changed(true)", "changed(true)",
                                            "error(" + refusal + ")"}
                             << QStringList{refusal} << true << valid << 0;
    // The preliminary value shows at once, but is reported by permanent(false) without a
    // changed(true). The history holds the one value before it until the final item drops it.
    QTest::newRow("preliminary then final")
        << QStringList{"ack", "pre true", "expect true", "history 1", "state true", "history 0", "unmarked"}
        << QStringList{"changed(false)", "permanent(false@item)", "permanent(true@item)", "changed(true)"}
        << QStringList{} << true << valid << 0;
    // A row that shows a window still open sets the longest time-out, so that a slow run cannot
    // close it early; a row that waits for the expiry keeps a short one.
    QTest::newRow("preliminary holds while the window is open")
        << QStringList{"timeout 10000", "pre true", "wait 40", "expect true", "history 1"}
        << QStringList{"permanent(false@item)"} << QStringList{} << true << valid << 0;
    // The wait of 400 ms is well past the default window of 100 ms. The initial false returns, the
    // reports no longer carry the item's time, and the state ends as valid although no final item
    // ever came.
    QTest::newRow("preliminary reverts after 100 ms")
        << QStringList{"pre true", "wait 400", "expect false", "history 0"}
        << QStringList{"permanent(false@item)", "permanent(true)", "changed(true)"} << QStringList{} << false
        << valid << 0;
    // 1500 ms would be far beyond the default of 100 ms, so the value can still be there only
    // because the set time-out of 10000 ms is in use.
    QTest::newRow("a set time-out holds the window past the default")
        << QStringList{"timeout 10000", "pre true", "wait 1500", "expect true"}
        << QStringList{"permanent(false@item)"} << QStringList{} << true << valid << 0;
    QTest::newRow("preliminary reverts after 2000 ms")
        << QStringList{"timeout 2000", "pre true", "wait 2500", "expect false"}
        << QStringList{"permanent(false@item)", "permanent(true)", "changed(true)"} << QStringList{} << false
        << valid << 0;
    // The first preliminary saves true and the second saves false, hence a history of 2. The
    // expiry goes back to the oldest entry, the final true, and not to the preliminary false in
    // between.
    QTest::newRow("two preliminaries revert to the first value")
        << QStringList{"state true", "pre false", "pre true", "history 2", "wait 400", "expect true", "history 0"}
        << QStringList{"permanent(true@item)", "changed(true)", "permanent(false@item)", "permanent(false@item)",
                       "permanent(true)", "changed(true)"}
        << QStringList{} << true << valid << 0;
    // An invalid item still delivers its value and answers the pending key; what differs from a
    // plain item is the state.
    QTest::newRow("invalid without preliminary")
        << QStringList{"ack", "invalid true", "unmarked"}
        << QStringList{"changed(false)", "permanent(true@item)", "changed(true)"} << QStringList{} << true
        << invalid << 0;
    // An item without data counts as an answer: it clears the pending key and is reported as
    // usual. The value stays true and just the state turns invalid.
    QTest::newRow("state without data keeps the value")
        << QStringList{"state true", "ack", "nodata", "unmarked"}
        << QStringList{"permanent(true@item)", "changed(true)", "changed(false)", "permanent(true@item)",
                       "changed(true)"}
        << QStringList{} << true << invalid << 0;
    // Handled like an item without data, with a warning on top: the old value stays, the state
    // turns invalid and the pending key is cleared.
    QTest::newRow("holder of another type")
        << QStringList{"state true", "ack", "wrong", "unmarked"}
        << QStringList{"permanent(true@item)", "changed(true)", "changed(false)", "permanent(true@item)",
                       "changed(true)"}
        << QStringList{"holder of another type for class id 1010001"} << true << invalid << 0;
    // The reset goes to the default false and to the empty state, not back to the saved true. The
    // last wait gives a timer left running the chance to fire, which would add signals to the
    // list.
    QTest::newRow("reset during a preliminary window")
        << QStringList{"state true", "pre false", "reset", "expect false", "history 0", "wait 400"}
        << QStringList{"permanent(true@item)", "changed(true)", "permanent(false@item)", "permanent(true)",
                       "changed(true)"}
        << QStringList{} << false << empty << 0;
    // The second acknowledge uses the same key as the first but brings no duplicate warning, which
    // shows that the reset removed the key.
    QTest::newRow("reset forgets pending keys")
        << QStringList{"ack", "reset", "unmarked", "ack", "marked"}
        << QStringList{"changed(false)", "permanent(true)", "changed(true)", "changed(false)"} << QStringList{}
        << false << empty << 1;
}

void TestLiveUnits::commandLifeCycle()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, signalTexts);
    QFETCH(QStringList, warnings);
    QFETCH(bool, value);
    QFETCH(int, state);
    QFETCH(int, pending);

    OVLFUnit<bool, 1> unit;
    unit.setClsId(ClassId::Lighting_On);
    SignalLog log(&unit);
    // Capturing starts after the unit is set up, so the warnings compared below come from the
    // steps.
    BelvoTest::MessageCapture cap;
    for (const QString& step : steps) {
        // Splits at the first space: "pre true" gives the verb "pre" and the argument "true". A
        // step of one word has an empty argument, and its flag is false.
        const QString verb = step.section(' ', 0, 0);
        const QString arg = step.section(' ', 1);
        const bool flag = arg == QLatin1String("true");
        if (verb == "ack") {
            unit.ProcessAckItem(ackItem().get());
        } else if (verb == "refuse") {
            unit.ProcessAckItem(ackItem(new DefaultAckError(3, QStringLiteral("x"))).get());
        } else if (verb == "state") {
            unit.ProcessSynItem(stateItem(createAtom(flag)).get());
        } else if (verb == "pre") {
            unit.ProcessSynItem(stateItem(createAtom(flag), ActionMode::preliminary).get());
        } else if (verb == "invalid") {
            unit.ProcessSynItem(stateItem(createAtom(flag), ActionMode::invalid).get());
        } else if (verb == "nodata") {
            unit.ProcessSynItem(stateItem(nullptr).get());
        } else if (verb == "wrong") {
            // The literal 1 makes a holder for int, which does not fit this bool unit.
            unit.ProcessSynItem(stateItem(createAtom(1)).get());
        } else if (verb == "reset") {
            unit.generalReset();
        } else if (verb == "timeout") {
            unit.setTimeout(arg.toInt());
        } else if (verb == "wait") {
            // Keeps the event loop running while it waits. A plain sleep would block the loop, and
            // the unit's window timer could not fire.
            QTest::qWait(arg.toInt());
        } else if (verb == "expect") {
            // Checks the typed value and the variant of the property side by side, and names the
            // failing step in the message.
            QVERIFY2(unit.stored().value() == flag, qPrintable(step));
            QCOMPARE(unit.value(), QVariant(flag));
        } else if (verb == "history") {
            QCOMPARE(unit.stored().historySize(), arg.toInt());
        } else if (verb == "marked" || verb == "unmarked") {
            QCOMPARE(unit.stored().isActionPending(), verb == "marked");
        } else {
            // Fails on a misspelled step, which would otherwise be skipped and let the row pass
            // without testing it.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    QCOMPARE(log.texts, signalTexts);
    QCOMPARE(cap.texts(QtWarningMsg), warnings);
    QCOMPARE(unit.stored().value(), value);
    QCOMPARE(int(unit.stored().state()), state);
    // The property's state must match the state of the stored value checked just above.
    QCOMPARE(int(unit.state()), state);
    QCOMPARE(unit.pendingKeys().size(), pending);
    // With a count of 0 or 1 in the rows, this also proves that the one pending key is the shared
    // one.
    QCOMPARE(unit.pendingKeys().contains(kKey), pending > 0);
}

// Each row pairs a unit with the kind of holder its items bring and the variant that must come
// out. The type of the expected variant matters as much as its value.
void TestLiveUnits::conversions_data()
{
    QTest::addColumn<NewUnit>("unit");
    QTest::addColumn<HolderMaker>("holder");
    QTest::addColumn<QVariant>("expected");

    using Holder = HolderMaker;
    // A holder without a number is stored as the highest value of the type: 255 here, and 65535
    // for the 16-bit unit in the next row. Readers see this number and not an empty variant.
    QTest::newRow("nullable u8 without number")
        << NewUnit{[] { return new OVLNValFUnit<unsigned char, 0>; }, false}
        << Holder([] { return new NValData<unsigned char>; }) << QVariant::fromValue<unsigned char>(255);
    QTest::newRow("nullable u16 without number")
        << NewUnit{[] { return new OVLNValFUnit<unsigned short, 1>; }, true}
        << Holder([] { return new NValData<unsigned short>; }) << QVariant::fromValue<unsigned short>(65535);
    QTest::newRow("nullable u16 with number")
        << NewUnit{[] { return new OVLNValFUnit<unsigned short, 1>; }, true} << Holder([] {
               auto* h = new NValData<unsigned short>;
               h->set_value(new QValueShell<unsigned short>(300));
               return h;
           }) << QVariant::fromValue<unsigned short>(300);
    // The enumeration value comes out as a plain int, so the expected variant is made from the
    // literal 2.
    QTest::newRow("enumeration") << NewUnit{[] { return new OVLEnumFUnit<FanSpeed::Enum, 1>; }, true}
                                 << Holder([] { return createEnum(FanSpeed::Enum(2), QString()); }) << QVariant(2);
    // The flag set comes out as an unsigned int. The suffix in 5u is needed, because the test
    // compares variant types and an int 5 would fail.
    QTest::newRow("flag set") << NewUnit{[] { return new OVLFlagsFUnit<BtnEventFilter::Enum, 0>; }, false}
                              << Holder([] { return new FlagsData<BtnEventFilter::Enum>(
                                                 QFlags<BtnEventFilter::Enum>(BtnEventFilter::Enum(5))); })
                              << QVariant(5u);
    QTest::newRow("byte list") << NewUnit{[] { return new OVLValVectorFUnit<unsigned char, 0>; }, false}
                               << Holder([] { return createValVector(QVector<unsigned char>{4, 0, 9}, 3); })
                               << QVariant::fromValue(QVector<unsigned char>{4, 0, 9});
    // The pairs become a JSON array of objects with idx and val. They keep the order of the
    // holder, so index 3 stays in front of index 0.
    QTest::newRow("pair list") << NewUnit{[] { return new OVLIdxValVectorFUnit<bool, 0>; }, false}
                               << Holder([] {
                                      return createIdxValVector(QVector<IdxVal<bool>>{{3, true}, {0, false}}, 2);
                                  })
                               << QVariant(QJsonArray{QJsonObject{{"idx", 3}, {"val", true}},
                                                      QJsonObject{{"idx", 0}, {"val", false}}});
    QTest::newRow("text") << NewUnit{[] { return new OVLFUnit<QString, 0>; }, false}
                          << Holder([] { return createAtom(QStringLiteral("hall")); }) << QVariant("hall");
}

// Works through the interfaces alone, so the same body can run units of quite different value
// types.
void TestLiveUnits::conversions()
{
    QFETCH(NewUnit, unit);
    QFETCH(HolderMaker, holder);
    QFETCH(QVariant, expected);

    std::unique_ptr<IStoredChannel> channel(unit.make());
    // The holder is created for this one item, and the item is gone after this statement; the
    // stored value read below has to stand on its own.
    dynamic_cast<JIItemReader*>(channel.get())->ProcessSynItem(stateItem(holder()).get());
    // QVariant cannot compare byte vectors itself.
    const auto same = [](const QVariant& a, const QVariant& b) {
        using Bytes = QVector<unsigned char>;
        // Byte lists are taken out of the variants and compared as vectors; other types use the
        // comparison of QVariant.
        if (a.userType() == qMetaTypeId<Bytes>())
            return a.value<Bytes>() == b.value<Bytes>();
        return a == b;
    };
    const QVariant stored = channel->storedValue()->variant();
    // The types are compared first because QVariant may convert between number types when it
    // compares, so int 5 and unsigned 5 could pass as equal.
    QCOMPARE(stored.userType(), expected.userType());
    QVERIFY(same(stored, expected));
    QCOMPARE(channel->storedValue()->state(), StoreType::IsValid);
    if (auto* prop = qobject_cast<IStoredChannelProp*>(channel.get()))
        QVERIFY(same(prop->value(), expected));

    // NaN is not equal to itself, so the default needs qIsNaN and not a comparison. The extra
    // parentheses protect the comma between the template arguments from the macro. These two
    // checks do not depend on the row.
    QVERIFY(qIsNaN((OVLNValVectorFUnit<double, 0>().getDefault())));
    QVERIFY(qIsNaN((OVLNValVectorFUnit<double, 1>().getDefault())));
}

void TestLiveUnits::senders_data()
{
    QTest::addColumn<QStringList>("senders");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("notifications");

    QTest::newRow("none") << QStringList{""} << QString() << 0;
    QTest::newRow("one") << QStringList{"Ann"} << "Ann" << 1;
    // Each item brings its own sender object, so the single notification shows that senders are
    // compared by content and not by pointer.
    QTest::newRow("same sender twice") << QStringList{"Ann", "Ann"} << "Ann" << 1;
    QTest::newRow("another sender") << QStringList{"Ann", "Bob"} << "Bob" << 2;
    // Losing the sender counts as a change too: one notification for Ann and one for the removal.
    QTest::newRow("sender then none") << QStringList{"Ann", ""} << QString() << 2;
}

void TestLiveUnits::senders()
{
    QFETCH(QStringList, senders);
    QFETCH(QString, shown);
    QFETCH(int, notifications);

    OVLFUnit<int, 1> unit;
    QSignalSpy changed(&unit, &IStoredChannel::senderChanged);
    // An empty name in the row stands for an item without sender.
    for (const QString& name : senders)
        unit.ProcessSynItem(stateItem(createAtom(1), {}, QString(), name.isEmpty() ? nullptr : namedSender(name)).get());
    QCOMPARE(changed.count(), notifications);
    if (shown.isEmpty()) {
        QCOMPARE(unit.senderObject(), QJsonObject());
    } else {
        std::unique_ptr<Auth::Sender> expected(namedSender(shown));
        // Saving an equal sender with the item's time must give the same object, so the stored
        // JSON carries the time of the item and not that of its processing.
        QCOMPARE(unit.senderObject(), expected->save(kT));
        QVERIFY(unit.senderObject().contains("timestamp"));
    }
}

void TestLiveUnits::keyedUnits_data()
{
    // Each step: tag, flags (letters i, p, c for invalid, preliminary, inconsistent; - for none),
    // value, and optionally the sender's name.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("names");
    // Not looked at for a row without names, where the test expects the empty state instead; the
    // value given there is a filler.
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("inconsistent");
    QTest::addColumn<QStringList>("senderTags");
    QTest::addColumn<bool>("windowOpen");
    // Of the last item taken, as a listener of the channel reads it when the channel reports.
    QTest::addColumn<QString>("lastTag");

    QTest::newRow("tag outside the set") << QStringList{"C - 1 Ann"} << QStringList{} << false << false
                                         << QStringList{} << false << QString("");
    QTest::newRow("A inconsistent, B plain")
        << QStringList{"A c 1", "B - 2"} << QStringList{"A", "B"} << true << true << QStringList{}
        << false << QString("B");
    // The third item replaces A's record together with its flag, so nothing inconsistent is left
    // in the list.
    QTest::newRow("a later plain A clears it")
        << QStringList{"A c 1", "B - 2", "A - 3"} << QStringList{"A", "B"} << true << false << QStringList{}
        << false << QString("A");
    // B comes first but is listed second: the records are ordered by name and not by arrival.
    QTest::newRow("b then a: a first")
        << QStringList{"B - 1", "A - 2"} << QStringList{"A", "B"} << true << false << QStringList{}
        << false << QString("A");
    QTest::newRow("one invalid member makes the list invalid")
        << QStringList{"A i 1", "B - 2"} << QStringList{"A", "B"} << false << false << QStringList{}
        << false << QString("B");
    // B's final item does not end the window that A opened; in the next row A's own final item
    // does.
    QTest::newRow("preliminary member keeps the window open")
        << QStringList{"A p 1", "B - 2"} << QStringList{"A", "B"} << true << false << QStringList{}
        << true << QString("B");
    QTest::newRow("final member closes it")
        << QStringList{"A p 1", "B - 2", "A - 3"} << QStringList{"A", "B"} << true << false << QStringList{}
        << false << QString("A");
    QTest::newRow("sender entries per tag")
        << QStringList{"A - 1 Ann", "B - 2 Bob"} << QStringList{"A", "B"} << true << false
        << QStringList{"A", "B"} << false << QString("B");
    // A's last item has no sender, so A's entry goes while B's stays. The sender is tracked per
    // tag, as the value is.
    QTest::newRow("sender entry removed")
        << QStringList{"A - 1 Ann", "B - 2 Bob", "A - 3"} << QStringList{"A", "B"} << true << false
        << QStringList{"B"} << false << QString("A");
}

void TestLiveUnits::keyedUnits()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, names);
    QFETCH(bool, valid);
    QFETCH(bool, inconsistent);
    QFETCH(QStringList, senderTags);
    QFETCH(bool, windowOpen);
    QFETCH(QString, lastTag);

    OVLKeyedValFUnit<QJsonValue, QString, NamedValue, 1> unit;
    unit.setTags({"A", "B"});
    QSignalSpy senderChanged(&unit, &IStoredChannel::senderChanged);
    QStringList heard;
    // Reads lastTag from inside the signal, which shows that the unit sets the tag before it
    // reports the change.
    QObject::connect(&unit, &IStoredChannel::permanent, [&] { heard << unit.lastTag(); });
    for (const QString& step : steps) {
        const QStringList part = step.split(' ');
        SynItem::Flags flags;
        if (part[1].contains('i'))
            flags |= ActionMode::invalid;
        if (part[1].contains('p'))
            flags |= ActionMode::preliminary;
        if (part[1].contains('c'))
            flags |= ActionMode::inconsistent;
        Auth::Sender* sender = part.size() > 3 ? namedSender(part[3]) : nullptr;
        // A new key per item keeps the steps independent of each other. The third word must be a
        // number: toInt would turn other text into 0.
        unit.ProcessSynItem(
            stateItem(createAtom(QJsonValue(part[2].toInt())), flags, part[0], sender, QUuid::createUuid()).get());
    }
    QStringList shown;
    for (const NamedValue& record : unit.stored().value())
        shown << record.name();
    QCOMPARE(shown, names);
    // A unit that took nothing is neither valid nor invalid but empty, so it is checked for that
    // state.
    if (!names.isEmpty()) {
        QCOMPARE(unit.stored().isValid(), valid);
        QCOMPARE(unit.stored().isInconsistent(), inconsistent);
    } else {
        QCOMPARE(unit.stored().state(), StoreType::IsEmpty);
    }
    // The keys of a QJsonObject come sorted, so the rows list the tags alphabetically.
    QCOMPARE(unit.senderObject().keys(), senderTags);
    QCOMPARE(unit.timerId() != -1, windowOpen);
    QCOMPARE(unit.lastTag(), lastTag);
    if (!heard.isEmpty())
        QCOMPARE(heard.last(), lastTag);
    // An item with a foreign tag must leave the sender alone as well, even when it names one, as
    // Ann does in the first row.
    if (senderTags.isEmpty() && names.isEmpty())
        QCOMPARE(senderChanged.count(), 0);
    // The last value of each member is the one listed.
    if (names == QStringList{"A", "B"} && steps.size() == 3 && !steps[2].startsWith('C'))
        QCOMPARE(unit.stored().value().at(0).value(), QJsonValue(3));
}

void TestLiveUnits::keyedListsInQml()
{
    OVLKeyedValFUnit<QJsonValue, QString, NamedValue, 1> named;
    named.setTags({"a", "b"});
    // Sent in the order b, a, while the QML snippet expects a at index 0 and b at index 1.
    named.ProcessSynItem(stateItem(createAtom(QJsonValue("on")), {}, "b").get());
    named.ProcessSynItem(stateItem(createAtom(QJsonValue(4)), ActionMode::invalid, "a").get());

    OVLKeyedValFUnit<QGenericSurface, char, GenericSurface, 1> surfaces;
    // These keys are single characters, while the tag set holds strings, so the set can contain a
    // tag that does not convert to a key.
    surfaces.setTags({"x", "xy", "y"});
    BelvoTest::MessageCapture cap;
    // A two-character tag is no surface key, even when the tag set holds it.
    surfaces.ProcessSynItem(stateItem(createAtom(QGenericSurface()), {}, "xy").get());
    QCOMPARE(surfaces.stored().state(), StoreType::IsEmpty);
    surfaces.ProcessSynItem(stateItem(createAtom(QGenericSurface()), {}, "y").get());
    surfaces.ProcessSynItem(stateItem(createAtom(QGenericSurface()), {}, "x").get());
    QCOMPARE(surfaces.stored().value().size(), 2);
    // The item for y was processed first, so x at index 0 shows that surfaces are ordered by key
    // as well.
    QCOMPARE(surfaces.stored().value().at(0).key(), 'x');
    // The unusable tag is passed over without a message, although it is a member of the tag set.
    QVERIFY(cap.texts().isEmpty());

    QQmlEngine engine;
    // The engine does not take ownership of the units. They are declared before it and so are
    // destroyed after it.
    engine.rootContext()->setContextProperty("named", &named);
    engine.rootContext()->setContextProperty("surfaces", &surfaces);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQml 2.15
QtObject {
    property int namedCount: named.value.length
    property string firstName: named.value[0].name
    property bool firstInvalid: named.value[0].invalid
    property var secondValue: named.value[1].value
    property int surfaceCount: surfaces.value.length
}
)",
                      QUrl("qrc:/keyed.qml"));
    // Creating the object evaluates its bindings against the two units. The result is null when
    // the snippet does not compile, and the check then shows the QML error.
    std::unique_ptr<QObject> view(component.create());
    QVERIFY2(view, qPrintable(component.errorString()));
    QCOMPARE(view->property("namedCount").toInt(), 2);
    QCOMPARE(view->property("firstName").toString(), QString("a"));
    QCOMPARE(view->property("firstInvalid").toBool(), true);
    QCOMPARE(view->property("secondValue").toString(), QString("on"));
    QCOMPARE(view->property("surfaceCount").toInt(), 2);
    QCOMPARE(named.value().typeName(), "QList<Vesk::Orvel::Rozodu::NamedValue>");
    QCOMPARE(surfaces.value().typeName(), "QList<Vesk::Orvel::Rozodu::GenericSurface>");
}

void TestLiveUnits::destroyedDuringWindow()
{
    // Declared outside the inner block, because the lambda holds a reference to it and a late
    // signal could come after the unit is gone.
    bool fired = false;
    {
        OVLFUnit<bool, 1> unit;
        connect(&unit, &QMutable::changed, [&fired](bool) { fired = true; });
        // Opens the default window of 100 ms; the unit is destroyed at the end of the block while
        // its timer still runs.
        unit.ProcessSynItem(stateItem(createAtom(true), ActionMode::preliminary).get());
        QVERIFY(unit.timerId() != -1);
    }
    // Longer than the window of 100 ms and with a running event loop, so an expiry that outlived
    // the unit would have time to show up.
    QTest::qWait(250);
    QVERIFY(!fired);
}

// The .moc file follows here because the test class with Q_OBJECT is defined in this source file.
BELVO_TEST_MAIN(TestLiveUnits)
#include "tst_liveunits.moc"
