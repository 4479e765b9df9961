/*
 * Drives simulated units with hand-built commands and checks what they give back: the items handed
 * to a writer, the signals, the logged messages and the value left in the unit. The answer tests
 * share one road: a command is built, the unit processes it synchronously, a recording writer
 * takes over the answers, and these are flattened to text lines and compared with table rows.
 * Delays are read from the time stamps of the answers, so those tests need no event loop. The last
 * test alone waits in real time: it relays the recorded items to a live unit when they fall due
 * and watches a QML binding follow.
 */
#include "app/values/QGenericSurface.h"
#include "packets/items/AckItem.h"
#include "packets/holders/AtomData.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/FlagsData.h"
#include "packets/holders/IdxValVectorData.h"
#include "packets/items/JIPacketWriter.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "packets/units/simulated/LbkFlagsFUnit.h"
#include "packets/units/simulated/LbkNValFUnit.h"
#include "packets/units/simulated/LbkVectorFUnit.h"
#include "packets/holders/NValData.h"
#include "packets/units/live/OVLFUnit.h"
#include "packets/items/SynItem.h"
#include "packets/holders/ValVectorData.h"

#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;

namespace {

// Answers are matched to their command by this key. It is passed by address, so it lives at
// namespace scope and outlasts the items built from it.
const QUuid kKey(QStringLiteral("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"));
const int kEntity = 41;
const QString kTag = QStringLiteral("t");

// The gateway's part in these tests: takes every item handed over and notes when.
class RecordingWriter : public JIPacketWriter
{
public:
    // The hand-over time is kept beside the item because a delay can only be read as the distance
    // from that moment to the item's own stamp.
    struct Handed
    {
        std::unique_ptr<BundleItem> item;
        QDateTime at;
    };

    // Calls are counted apart from items, so a test can tell three hand-overs of one item from one
    // hand-over of three.
    void sendRozoduSynPacket(const QVector<SynItem*>& items) override
    {
        ++synCalls;
        take(items);
    }
    void sendRozoduAckPacket(const QVector<AckItem*>& items) override
    {
        ++ackCalls;
        take(items);
    }

    // Ownership of the raw pointers passes to the recorder here, so a test may inspect the items
    // until the writer goes out of scope. Both item types land in one list, which keeps their
    // order relative to each other. It is a template because a vector of SynItem pointers does not
    // convert to a vector of BundleItem pointers.
    template<typename I>
    void take(const QVector<I*>& items)
    {
        for (I* item : items)
            handed.push_back(Handed{std::unique_ptr<BundleItem>(item), QDateTime::currentDateTime()});
    }

    std::vector<Handed> handed;
    int synCalls = 0;
    int ackCalls = 0;
};

// Builds a command whose address differs on purpose from what an answer should carry: it has a
// path and the path flag set, and describe() reports an answer that kept either of them.
std::unique_ptr<SynItem> command(Action::Enum action, SynDataBase* data, bool withKey = true)
{
    auto item = std::make_unique<SynItem>(&kKey, QDateTime::currentDateTime());
    // The constructor has already been given a key, so the keyless case has to clear it
    // afterwards. Answers to such a command are then expected to carry a null QUuid.
    if (!withKey)
        item->set_key(nullptr);
    item->setAction(action);
    auto* address = new Address;
    address->setWithPath(true);
    address->setId(kEntity);
    address->setCls(ClassId::DimmingLight_On);
    address->setTag(kTag);
    address->appendPath(3);
    item->set_address(address);
    item->set_data(data);
    return item;
}

QString holderText(const SynDataBase* data)
{
    // The dash keeps a state without a holder distinct from a state whose holder has an empty
    // value; the answer to a run is of the first kind.
    if (!data)
        return QStringLiteral("-");
    // Compact output puts the holder on one line, and QJsonObject keeps its keys sorted, so equal
    // holders give equal text and can be compared as strings.
    return QString::fromUtf8(QJsonDocument(data->save()).toJson(QJsonDocument::Compact));
}

// "ack 300" or "state 1200 {holder}" for each handed item, with the checks every answer shares.
QStringList describe(const RecordingWriter& writer, const QUuid& key, int id = kEntity, const QString& tag = kTag)
{
    // Deviations are appended as words instead of asserted, so a failing comparison shows the
    // whole answer list and the item that is off. An item without such words has passed the checks
    // on key, address and sender.
    QStringList out;
    for (const auto& h : writer.handed) {
        const BundleItem* item = h.item.get();
        const qint64 ahead = h.at.msecsTo(item->timestamp());
        // The delays are stamped, not waited: only the stamp is compared, within 50 ms.
        const qint64 rounded = ((ahead + 25) / 50) * 50;
        QString text = QStringLiteral("%1 %2").arg(item->type() == ItemType::ACK ? "ack" : "state").arg(rounded);
        if (item->keyValue() != key)
            text += QStringLiteral(" wrong key");
        const Address* address = item->get_address();
        // The class is compared with the one in the command's address. In answers() the unit has
        // another class constant set, so an answer that took the class from the unit instead of
        // the command would be meant to show here.
        if (!address || address->id() != id || address->cls() != int(ClassId::DimmingLight_On)
            || address->tag() != tag || !address->path().isEmpty() || address->withPath())
            text += QStringLiteral(" wrong address");
        if (item->get_sender())
            text += QStringLiteral(" sender");
        if (const auto* ack = dynamic_cast<const AckItem*>(item)) {
            if (ack->get_error())
                text += QStringLiteral(" error");
        } else if (const auto* syn = dynamic_cast<const SynItem*>(item)) {
            // A state answer must not carry flags, and its holder is appended even when the action
            // is wrong, so the text still shows what was sent.
            if (syn->action() != Action::state || syn->flags() != SynItem::Flags())
                text += QStringLiteral(" not a plain state");
            text += QLatin1Char(' ') + holderText(syn->get_data());
        }
        out << text;
    }
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase() once before the rest.
// A slot ending in _data fills the table for the slot of the same name and is not run as a test
// itself, so both must be renamed together.
class TestSimUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void answers_data();
    void answers();
    void multicastAnswers();
    void multicastList_data();
    void multicastList();
    void refusedActions_data();
    void refusedActions();
    void nullableAndVectors_data();
    void nullableAndVectors();
    void defaults_data();
    void defaults();
    void dataSetUnit_data();
    void dataSetUnit();
    void mainRoad();
};

void TestSimUnits::initTestCase()
{
    // LbkFUnitBase::feedback carries this enum; a signal spy or a queued connection can store such
    // an argument only if its type is registered.
    qRegisterMetaType<Action::Enum>();
}

void TestSimUnits::answers_data()
{
    // Column types must match the QFETCH types in answers() exactly. Enums travel as int, so they
    // need no meta type of their own here.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("ackDelay");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("holder"); // "true", "int" (of another type) or "" (none)
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("signalTexts");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("value");

    const int state = LbkFUnitBase::AckAndState;
    const QString f = R"({"value":false})";
    const QString t = R"({"value":true})";

    // The unit starts at false and a get leaves it there, so the state reports false and no signal
    // is expected.
    QTest::newRow("get") << state << 300 << true << true << int(Action::get) << "" << QStringList{"ack 300", "state 1200 " + f}
                         << QStringList{} << QStringList{} << false;
    QTest::newRow("set") << state << 300 << true << true << int(Action::set) << "true"
                         << QStringList{"ack 300", "state 1200 " + t} << QStringList{"changed(true)"} << QStringList{}
                         << true;
    // The value is already false, yet changed(true) is expected: a reset signals even when it does
    // not alter the value.
    QTest::newRow("reset") << state << 300 << true << true << int(Action::reset) << ""
                           << QStringList{"ack 300", "state 1200 " + f} << QStringList{"changed(true)"}
                           << QStringList{} << false;
    // A run is acknowledged and followed by a state with no holder, since it neither reads nor
    // writes the value.
    QTest::newRow("run") << state << 300 << true << true << int(Action::run) << ""
                         << QStringList{"ack 300", "state 1200 -"} << QStringList{} << QStringList{} << false;
    // These actions are not commands to a value unit, so each gives one critical message and no
    // answer, though a fitting holder is supplied. The name comes from the meta enum and is quoted
    // in the message; the two spaces before it are part of the comparison.
    for (Action::Enum a : {Action::list, Action::state, Action::found, Action::progress}) {
        const QString name = QString::fromLatin1(QMetaEnum::fromType<Action::Enum>().valueToKey(a));
        QTest::newRow(qPrintable(name)) << state << 300 << true << true << int(a) << "true" << QStringList{}
                                        << QStringList{} << QStringList{"C invalid Action:  \"" + name + "\""}
                                        << false;
    }
    // The count inside the signal text fixes the order: the acknowledgement must already be with
    // the writer when feedback is emitted. No state follows in this mode. The acknowledgement
    // delay of 10 ms rounds to "ack 0".
    QTest::newRow("feedback after the ack")
        << int(LbkFUnitBase::AckAndFeedback) << 10 << true << true << int(Action::set) << "true"
        << QStringList{"ack 0"} << QStringList{"changed(true)", "feedback(set) after 1 item"} << QStringList{}
        << true;
    // The value is still set and changed still comes before feedback, but nothing reaches the
    // writer; the acknowledgement delay has no effect.
    QTest::newRow("feedback only") << int(LbkFUnitBase::FeedbackOnly) << 300 << true << true << int(Action::set)
                                   << "true" << QStringList{}
                                   << QStringList{"changed(true)", "feedback(set) after 0 items"} << QStringList{}
                                   << true;
    QTest::newRow("without key") << state << 300 << true << false << int(Action::get) << ""
                                 << QStringList{"ack 300", "state 1200 " + f} << QStringList{} << QStringList{}
                                 << false;
    // Without a writer the command is dropped whole and silently: the value stays false, and
    // neither a signal nor a message appears.
    QTest::newRow("unlinked set") << state << 300 << false << true << int(Action::set) << "true" << QStringList{}
                                  << QStringList{} << QStringList{} << false;
    // A set it cannot apply is still answered in full. The state reports the old value, so the
    // sender learns that nothing changed; only the warning marks the case.
    QTest::newRow("set without holder")
        << state << 300 << true << true << int(Action::set) << "" << QStringList{"ack 300", "state 1200 " + f}
        << QStringList{} << QStringList{"W set without a holder of its type for class id 1010001"} << false;
    // An int holder at a bool unit is treated like no holder at all: it is not converted, though 3
    // could be read as true.
    QTest::newRow("set with another holder")
        << state << 300 << true << true << int(Action::set) << "int" << QStringList{"ack 300", "state 1200 " + f}
        << QStringList{} << QStringList{"W set without a holder of its type for class id 1010001"} << false;
}

void TestSimUnits::answers()
{
    QFETCH(int, mode);
    QFETCH(int, ackDelay);
    QFETCH(bool, linked);
    QFETCH(bool, withKey);
    QFETCH(int, action);
    QFETCH(QString, holder);
    QFETCH(QStringList, items);
    QFETCH(QStringList, signalTexts);
    QFETCH(QStringList, messages);
    QFETCH(bool, value);

    // Declared before the unit so that it is destroyed after it; the unit is linked to it by
    // pointer.
    RecordingWriter writer;
    LbkFUnit<bool> unit;
    unit.setClsId(ClassId::Lighting_On);
    unit.setFeedback(LbkFUnitBase::Feedback(mode));
    unit.setAckDelay(ackDelay);
    if (linked)
        unit.link(&writer);
    // All signals go into one list, so their order is compared too. The error signal is in no
    // expected list, which makes an unexpected one fail the row.
    QStringList log;
    connect(&unit, &QMutable::changed, [&](bool synced) { log << QStringLiteral("changed(%1)").arg(synced ? "true" : "false"); });
    connect(&unit, &QMutable::error, [&](const QByteArray&) { log << QStringLiteral("error"); });
    connect(&unit, &LbkFUnitBase::feedback, [&](Action::Enum a, const QUuid& key) {
        // On failure this returns from the lambda only; the test function runs on but is already
        // marked as failed.
        QVERIFY(key == (withKey ? kKey : QUuid()));
        const int n = int(writer.handed.size());
        log << QStringLiteral("feedback(%1) after %2 item%3").arg(enumToStr(a)).arg(n).arg(n == 1 ? "" : "s");
    });

    SynDataBase* data = holder == "true" ? static_cast<SynDataBase*>(createAtom(true))
                        : holder == "int" ? static_cast<SynDataBase*>(createAtom(3))
                                          : nullptr;
    // Capture starts after the set-up, so the messages compared come from the processing alone.
    // Both items below are temporaries that die at the end of their statement, so the answers must
    // not depend on them.
    BelvoTest::MessageCapture cap;
    unit.ProcessSynItem(command(Action::Enum(action), data, withKey).get());
    // Acknowledgements reaching a simulated unit are ignored.
    unit.ProcessAckItem(std::make_unique<AckItem>(&kKey, 0).get());

    // Results are read after the stray acknowledgement, so any effect it had would show in one of
    // the comparisons.
    QStringList shown;
    for (const auto& m : cap.messages())
        shown << QStringLiteral("%1 %2").arg(m.type == QtCriticalMsg ? "C" : m.type == QtWarningMsg ? "W" : "D", m.text);
    QCOMPARE(shown, messages);
    QCOMPARE(describe(writer, withKey ? kKey : QUuid()), items);
    QCOMPARE(log, signalTexts);
    QCOMPARE(unit.value, value);
    // One item per hand-over.
    QCOMPARE(writer.synCalls + writer.ackCalls, int(writer.handed.size()));
}

// With multicast addresses registered, one get gives four items: a single acknowledgement to the
// sender and one state for each of the three addresses. The sender's own address gets no state.
void TestSimUnits::multicastAnswers()
{
    RecordingWriter writer;
    LbkFUnit<unsigned short> unit;
    unit.value = 812;
    unit.link(&writer);
    for (int id : {51, 52, 53})
        unit.insertMulticast({id, int(ClassId::DimmingLight_On), QString()});
    unit.ProcessSynItem(command(Action::get, nullptr).get());

    QCOMPARE(int(writer.handed.size()), 4);
    QCOMPARE(writer.ackCalls, 1);
    QCOMPARE(writer.synCalls, 3);
    // Only the first line is taken, since describe() checks against the sender's address and would
    // mark the three states as wrong.
    QCOMPARE(describe(writer, kKey).first(), QStringLiteral("ack 300"));
    const SynDataBase* shared = nullptr;
    // Starts at 1 because item 0 is the acknowledgement. Ids 51 to 53 then equal 50 + i, which
    // also proves that states leave in the order the addresses were inserted.
    for (int i = 1; i < 4; ++i) {
        const auto* state = dynamic_cast<const SynItem*>(writer.handed[i].item.get());
        QVERIFY(state);
        QCOMPARE(state->get_address()->id(), 50 + i);
        QCOMPARE(state->get_address()->tag(), QString());
        QCOMPARE(holderText(state->get_data()), QStringLiteral(R"({"value":812})"));
        if (i == 1)
            shared = state->get_data();
        // Pointers are compared, not contents: the three states must share one holder instead of
        // carrying copies.
        QCOMPARE(state->get_data(), shared);
    }
}

void TestSimUnits::multicastList_data()
{
    QTest::addColumn<QStringList>("steps"); // "+id tag" or "-id tag"
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("same address twice") << QStringList{"+1 a", "+1 a"} << QStringList{"1 a"};
    QTest::newRow("two addresses") << QStringList{"+1 a", "+2 a"} << QStringList{"1 a", "2 a"};
    QTest::newRow("tag tells apart") << QStringList{"+1 a", "+1 b"} << QStringList{"1 a", "1 b"};
    // Both removals must leave the list alone: the first has a known id with another tag, the
    // second a known tag with another id. An address matches only as a whole.
    QTest::newRow("remove unknown") << QStringList{"+1 a", "-1 b", "-3 a"} << QStringList{"1 a"};
    QTest::newRow("remove one") << QStringList{"+1 a", "+2 a", "-1 a"} << QStringList{"2 a"};
}

void TestSimUnits::multicastList()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    LbkFUnit<bool> unit;
    for (const QString& step : steps) {
        // For "+1 a", dropping the sign and taking the first word gives id 1, and the part after
        // the blank gives tag "a". The class is fixed at 7, so rows differ in id and tag only.
        const LbkFUnitBase::JAddress address{step.mid(1).section(' ', 0, 0).toInt(), 7, step.section(' ', 1)};
        if (step.startsWith('+'))
            unit.insertMulticast(address);
        else
            unit.removeMulticast(address);
    }
    QStringList shown;
    for (const auto& a : unit.multicast())
        shown << QStringLiteral("%1 %2").arg(a.id).arg(a.tag);
    QCOMPARE(shown, expected);
}

void TestSimUnits::refusedActions_data()
{
    QTest::addColumn<QList<int>>("disabled");
    QTest::addColumn<QList<int>>("enabled");
    QTest::addColumn<bool>("enableOwnSet");
    QTest::addColumn<QList<int>>("refused");

    const int get = Action::get, set = Action::set, reset = Action::reset, run = Action::run;
    // The last list is compared after sorting, so it has to be written in ascending enum value.
    QTest::newRow("read-only") << QList<int>{set, reset} << QList<int>{} << false << QList<int>{set, reset};
    QTest::newRow("enable one") << QList<int>{set, reset} << QList<int>{set} << false << QList<int>{reset};
    QTest::newRow("enable what was not refused")
        << QList<int>{set} << QList<int>{get, run} << false << QList<int>{set};
    // The unit is handed its own refused set, a case where the argument may be the very set being
    // emptied. Nothing may be left over.
    QTest::newRow("enable the own set") << QList<int>{set, reset, get} << QList<int>{} << true << QList<int>{};
}

void TestSimUnits::refusedActions()
{
    QFETCH(QList<int>, disabled);
    QFETCH(QList<int>, enabled);
    QFETCH(bool, enableOwnSet);
    QFETCH(QList<int>, refused);

    const auto toSet = [](const QList<int>& list) {
        QSet<Action::Enum> set;
        for (int a : list)
            set.insert(Action::Enum(a));
        return set;
    };
    RecordingWriter writer;
    LbkFUnit<bool> unit;
    unit.link(&writer);
    unit.disableActions(toSet(disabled));
    if (enableOwnSet)
        unit.enableActions(unit.refusedActions());
    else
        unit.enableActions(toSet(enabled));
    QList<int> shown;
    for (Action::Enum a : unit.refusedActions())
        shown << int(a);
    // QSet has no defined order, so the list is sorted to make the comparison repeatable.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, refused);

    // A refused set changes nothing and answers nothing.
    BelvoTest::MessageCapture cap;
    QSignalSpy changed(&unit, &QMutable::changed);
    unit.ProcessSynItem(command(Action::set, createAtom(true)).get());
    // One flag drives the remaining expectations. In the "enable one" row only reset is still
    // refused, so the set goes through: the value becomes true, answers exist, changed fires once
    // and no critical message appears.
    const bool setRefused = refused.contains(int(Action::set));
    QCOMPARE(unit.value, !setRefused);
    QCOMPARE(writer.handed.empty(), setRefused);
    QCOMPARE(changed.count(), setRefused ? 0 : 1);
    QCOMPARE(cap.texts(QtCriticalMsg), setRefused ? QStringList{R"(invalid Action:  "set")"} : QStringList{});
}

void TestSimUnits::nullableAndVectors_data()
{
    QTest::addColumn<QString>("unitKind");
    QTest::addColumn<QString>("setHolder"); // the command's holder, as JSON read by the holder
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("nullable u8 without number")
        << "nval8" << R"({"value":null})" << R"({"value":null})" << QStringList{};
    QTest::newRow("nullable u8 with number") << "nval8" << R"({"value":17})" << R"({"value":17})" << QStringList{};
    QTest::newRow("nullable u16 without number")
        << "nval16" << R"({"value":null})" << R"({"value":null})" << QStringList{};
    // Entries named in the command are written and the rest keep their initial 255. The pairs
    // arrive as 2 then 0, but the answer lists all 16 in index order.
    QTest::newRow("pairs written by index")
        << "pairs16" << R"({"value":[{"index":2,"value":7},{"index":0,"value":1}]})"
        << R"({"value":[{"index":0,"value":1},{"index":1,"value":255},{"index":2,"value":7},{"index":3,"value":255},{"index":4,"value":255},{"index":5,"value":255},{"index":6,"value":255},{"index":7,"value":255},{"index":8,"value":255},{"index":9,"value":255},{"index":10,"value":255},{"index":11,"value":255},{"index":12,"value":255},{"index":13,"value":255},{"index":14,"value":255},{"index":15,"value":255}]})"
        << QStringList{};
    // Valid indexes run from 0 to 15. The pair at 16 is dropped with a warning while the one at 15
    // in the same command still applies, so one bad pair does not void the others.
    QTest::newRow("pair outside the vector dropped")
        << "pairs16" << R"({"value":[{"index":16,"value":9},{"index":15,"value":4}]})"
        << R"({"value":[{"index":0,"value":255},{"index":1,"value":255},{"index":2,"value":255},{"index":3,"value":255},{"index":4,"value":255},{"index":5,"value":255},{"index":6,"value":255},{"index":7,"value":255},{"index":8,"value":255},{"index":9,"value":255},{"index":10,"value":255},{"index":11,"value":255},{"index":12,"value":255},{"index":13,"value":255},{"index":14,"value":255},{"index":15,"value":4}]})"
        << QStringList{"index 16 outside the 16 entries of class id 0"};
    // The command names entries by index, but this unit answers with a plain list without indexes.
    QTest::newRow("value list by index")
        << "list1" << R"({"value":[{"index":0,"value":5}]})" << R"({"value":[5]})" << QStringList{};
    QTest::newRow("value list outside")
        << "list1" << R"({"value":[{"index":1,"value":5}]})" << R"({"value":[255]})"
        << QStringList{"index 1 outside the 1 entries of class id 0"};
}

void TestSimUnits::nullableAndVectors()
{
    QFETCH(QString, unitKind);
    QFETCH(QString, setHolder);
    QFETCH(QString, answer);
    QFETCH(QStringList, warnings);

    std::unique_ptr<LbkFUnitBase> unit;
    SynDataBase* holder = nullptr;
    if (unitKind == "nval8") {
        auto* u = new LbkNValFUnit<unsigned char>;
        // Starts away from the default, so the null row proves that the command itself cleared the
        // number.
        u->value = 40;
        unit.reset(u);
        holder = new NValData<unsigned char>;
    } else if (unitKind == "nval16") {
        unit.reset(new LbkNValFUnit<unsigned short>);
        holder = new NValData<unsigned short>;
    } else if (unitKind == "pairs16") {
        unit.reset(new quint8LbkIdxValVectorFUnit<16>);
        holder = new IdxValVectorData<unsigned char>;
    } else {
        unit.reset(new quint8LbkValVectorFUnit<1>);
        // An index and value holder on purpose, though the unit answers with a plain value list:
        // that is the form in which its entries are set.
        holder = new IdxValVectorData<unsigned char>;
    }
    holder->fill(QJsonDocument::fromJson(setHolder.toUtf8()).object());
    RecordingWriter writer;
    unit->link(&writer);
    BelvoTest::MessageCapture cap;
    unit->ProcessSynItem(command(Action::set, holder).get());
    QCOMPARE(cap.texts(QtWarningMsg), warnings);
    // Guards the access and the cast below: a failed comparison leaves the test, and with two
    // items the acknowledgement is at 0 and the state at 1.
    QCOMPARE(int(writer.handed.size()), 2);
    QCOMPARE(holderText(static_cast<const SynItem*>(writer.handed[1].item.get())->get_data()), answer);
    // A null is stored as 255 in the unit and turned back into null when the answer is built.
    if (unitKind == "nval8" && answer.contains("null"))
        QCOMPARE(static_cast<LbkNValFUnit<unsigned char>*>(unit.get())->value, (unsigned char)255);
}

void TestSimUnits::defaults_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("answer");

    QTest::newRow("TuningType") << "TuningType" << R"({"value":"Combo"})";
    QTest::newRow("OccupancyAction") << "OccupancyAction" << R"({"value":"Scene"})";
    QTest::newRow("VacancyAction") << "VacancyAction" << R"({"value":"Scene"})";
    QTest::newRow("Zir::Preset") << "Preset" << R"({"value":"Auto"})";
    QTest::newRow("Zir::LouverMode") << "LouverMode" << R"({"value":"Auto"})";
    QTest::newRow("FadeRate") << "FadeRate" << R"({"value":"fr3580"})";
    QTest::newRow("ELMode") << "ELMode" << R"({"value":"Normal"})";
    // A C++ enumerator cannot start with a digit, so the names of this enum and the next need a
    // prefix, which the answer leaves out.
    QTest::newRow("CLTuningSpeed without its prefix") << "CLTuningSpeed" << R"({"value":"10Hz"})";
    QTest::newRow("CPDelay without its prefix") << "CPDelay" << R"({"value":"30s"})";
    QTest::newRow("Zir::BusBinding") << "BusBinding" << R"({"value":"Broadcast"})";
    // An empty answer means the row has no fixed text: defaults() either works out the expected
    // text itself or, for the 32 group pairs, checks the unit in another way.
    QTest::newRow("MotionFlapCommand (not listed)") << "MotionFlapCommand" << "";
    QTest::newRow("nullable u8") << "nval8" << R"({"value":null})";
    QTest::newRow("nullable u16") << "nval16" << R"({"value":null})";
    QTest::newRow("flags") << "flags" << R"({"value":[]})";
    QTest::newRow("double") << "double" << R"({"value":0})";
    QTest::newRow("text") << "text" << R"({"value":""})";
    QTest::newRow("32 group pairs") << "bool32" << "";
    QTest::newRow("one raw level at its mask") << "list1" << R"({"value":[255]})";
    QTest::newRow("16 raw pairs at their mask") << "pairs16" << R"({"value":[{"index":0,"value":255},{"index":1,"value":255},{"index":2,"value":255},{"index":3,"value":255},{"index":4,"value":255},{"index":5,"value":255},{"index":6,"value":255},{"index":7,"value":255},{"index":8,"value":255},{"index":9,"value":255},{"index":10,"value":255},{"index":11,"value":255},{"index":12,"value":255},{"index":13,"value":255},{"index":14,"value":255},{"index":15,"value":255}]})";
}

void TestSimUnits::defaults()
{
    QFETCH(QString, unit);
    QFETCH(QString, answer);

    std::unique_ptr<LbkFUnitBase> u;
    QString expected = answer;
    if (unit == "TuningType")
        u.reset(new LbkEnumFUnit<TuningType::Enum>);
    else if (unit == "OccupancyAction")
        u.reset(new LbkEnumFUnit<OccupancyAction::Enum>);
    else if (unit == "VacancyAction")
        u.reset(new LbkEnumFUnit<VacancyAction::Enum>);
    else if (unit == "Preset")
        u.reset(new LbkEnumFUnit<Zir::Preset::Enum>);
    else if (unit == "LouverMode")
        u.reset(new LbkEnumFUnit<Zir::LouverMode::Enum>);
    else if (unit == "FadeRate")
        u.reset(new LbkEnumFUnit<FadeRate::Enum>);
    else if (unit == "ELMode")
        u.reset(new LbkEnumFUnit<ELMode::Enum>);
    else if (unit == "CLTuningSpeed")
        u.reset(new LbkEnumFUnit<CLTuningSpeed::Enum>);
    else if (unit == "CPDelay")
        u.reset(new LbkEnumFUnit<CPDelay::Enum>);
    else if (unit == "BusBinding")
        u.reset(new LbkEnumFUnit<Zir::BusBinding::Enum>);
    else if (unit == "MotionFlapCommand") {
        // An enum with no default of its own falls back to 0. The expected text is taken from
        // enumToStr, so it follows the enumerator name.
        u.reset(new LbkEnumFUnit<MotionFlapCommand::Enum>);
        QCOMPARE(int(LbkEnumFUnit<MotionFlapCommand::Enum>::getDefault()), 0);
        expected = QStringLiteral(R"({"value":"%1"})").arg(enumToStr(MotionFlapCommand::Enum(0)));
    } else if (unit == "nval8")
        u.reset(new LbkNValFUnit<unsigned char>);
    else if (unit == "nval16")
        u.reset(new LbkNValFUnit<unsigned short>);
    else if (unit == "flags")
        u.reset(new LbkFlagsFUnit<ELFailureStatus::Enum>);
    else if (unit == "double")
        u.reset(new LbkFUnit<double>);
    else if (unit == "text")
        u.reset(new LbkFUnit<QString>);
    else if (unit == "list1")
        u.reset(new quint8LbkValVectorFUnit<1>);
    else if (unit == "pairs16")
        u.reset(new quint8LbkIdxValVectorFUnit<16>);
    else {
        // Any unit name not handled above ends here, so a new row needs its own branch. Entries
        // are numbered from 0, which puts index 31 at the end, and the holder must carry all 32.
        auto* groups = new boolLbkIdxValVectorFUnit<32>;
        u.reset(groups);
        QCOMPARE(groups->value.size(), 32);
        QCOMPARE(int(groups->value.at(31).index), 31);
        std::unique_ptr<SynDataBase> data(groups->buildGetData());
        QCOMPARE(static_cast<IdxValVectorData<bool>*>(data.get())->pairs().size(), 32);
    }
    // The protocol settings every unit starts with.
    QCOMPARE(u->writer(), nullptr);
    QCOMPARE(u->feedbackMode(), LbkFUnitBase::AckAndState);
    QVERIFY(u->refusedActions().isEmpty());
    QVERIFY(u->multicast().isEmpty());
    QCOMPARE(u->ackDelay(), 300);
    QCOMPARE(u->synDelay(), 1200);
    // This zero is why the index warnings in nullableAndVectors() name class id 0: no class is set
    // there.
    QCOMPARE(u->clsId(), 0);
    if (!expected.isEmpty()) {
        std::unique_ptr<SynDataBase> data(u->buildGetData());
        QCOMPARE(holderText(data.get()), expected);
    }
    // The largest value of the type stands for "no number", so a nullable unsigned char can hold
    // real numbers only up to 254, which isDefault must not take for null.
    QCOMPARE(int(LbkNValFUnit<unsigned char>::getDefault()), 255);
    QCOMPARE(int(LbkNValFUnit<unsigned short>::getDefault()), 65535);
    QVERIFY(LbkNValFUnit<unsigned char>::isDefault(255));
    QVERIFY(!LbkNValFUnit<unsigned char>::isDefault(254));
}

void TestSimUnits::dataSetUnit_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("withObject");
    QTest::addColumn<int>("feedbacks");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("run") << int(Action::run) << true << 1 << QStringList{};
    // The command does carry a holder in this row, an int one; it is the missing JSON object that
    // leads to the warning and suppresses the signal.
    QTest::newRow("run without object")
        << int(Action::run) << false << 0 << QStringList{"W run without a request object for class id 1010010"};
    QTest::newRow("get") << int(Action::get) << true << 0 << QStringList{R"(C invalid Action:  "get")"};
    QTest::newRow("set") << int(Action::set) << true << 0 << QStringList{R"(C invalid Action:  "set")"};
}

void TestSimUnits::dataSetUnit()
{
    QFETCH(int, action);
    QFETCH(bool, withObject);
    QFETCH(int, feedbacks);
    QFETCH(QStringList, messages);

    // No writer is linked, unlike with the value units: this unit reports a run through its signal
    // alone.
    LbkDataSetFUnit unit;
    unit.setClsId(ClassId::Lighting_Chart);
    const QJsonObject request{{"from", "2025-01-01"}, {"count", 3}};
    QSignalSpy spy(&unit, &LbkDataSetFUnit::feedback);
    BelvoTest::MessageCapture cap;
    unit.ProcessSynItem(
        command(Action::Enum(action), withObject ? createAtom(request) : static_cast<SynDataBase*>(createAtom(2))).get());
    unit.ProcessAckItem(std::make_unique<AckItem>(&kKey, 0).get());
    QStringList shown;
    for (const auto& m : cap.messages())
        shown << QStringLiteral("%1 %2").arg(m.type == QtCriticalMsg ? "C" : "W", m.text);
    QCOMPARE(shown, messages);
    QCOMPARE(spy.count(), feedbacks);
    // Calling first() on an empty spy is not allowed, so the arguments are read only where a
    // signal is expected. Key and request must come through unchanged.
    if (feedbacks) {
        QCOMPARE(spy.first().at(0).value<QUuid>(), kKey);
        QCOMPARE(spy.first().at(1).toJsonObject(), request);
    }
}

// A live unit and its simulated device joined the way the gateway joins them: each handed-over
// item reaches the live unit once its time stamp is due.
void TestSimUnits::mainRoad()
{
    OVLFUnit<bool, 1> live;
    live.setClsId(ClassId::DimmingLight_On);
    RecordingWriter writer;
    LbkFUnit<bool> device;
    device.setClsId(ClassId::DimmingLight_On);
    device.link(&writer);

    QTimer relay;
    relay.setInterval(5);
    // Position of the first item not yet delivered, so no item goes out twice. The loop stops at
    // the first item not due, which keeps hand-over order even if a later stamp were earlier.
    std::size_t next = 0;
    connect(&relay, &QTimer::timeout, [&] {
        const QDateTime now = QDateTime::currentDateTime();
        while (next < writer.handed.size() && writer.handed[next].item->timestamp() <= now) {
            const BundleItem* item = writer.handed[next++].item.get();
            if (const auto* ack = dynamic_cast<const AckItem*>(item))
                live.ProcessAckItem(ack);
            else
                live.ProcessSynItem(static_cast<const SynItem*>(item));
        }
    });

    // The context property does not take ownership, so the live unit is declared earlier and
    // outlives the engine. The property is set before the component is created, because the
    // binding looks up "channel" at that point.
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("channel", &live);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nQtObject { property var shown: channel.value }", QUrl("qrc:/road.qml"));
    std::unique_ptr<QObject> view(component.create());
    QVERIFY2(view, qPrintable(component.errorString()));
    QCOMPARE(view->property("shown"), QVariant(false));

    QList<QPair<bool, qint64>> changes;
    QElapsedTimer clock;
    // Times are measured from clock.start(), which must run before the device gets its command.
    connect(&live, &QMutable::changed, [&](bool synced) { changes.append({synced, clock.elapsed()}); });

    clock.start();
    relay.start();
    // The device is addressed directly, so the live unit learns of the set only from the answers.
    // Both are with the writer when this call returns and wait there for the relay.
    device.ProcessSynItem(command(Action::set, createAtom(true)).get());
    // The wait runs the event loop, without which the relay timer would not fire, and ends as soon
    // as both changes are in.
    QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 2, 3000);

    QCOMPARE(changes[0].first, false);
    // The acknowledgement is due at 300 ms and gives changed(false); the state at 1200 ms gives
    // changed(true). The lower bounds allow 20 ms because stamps use the wall clock and this timer
    // does not; the wider upper ones allow for the 5 ms relay step and a busy machine.
    QVERIFY2(changes[0].second >= 280 && changes[0].second < 500, qPrintable(QString::number(changes[0].second)));
    QCOMPARE(changes[1].first, true);
    QVERIFY2(changes[1].second >= 1180 && changes[1].second < 1500, qPrintable(QString::number(changes[1].second)));
    QCOMPARE(live.stored().value(), true);
    QCOMPARE(live.stored().state(), StoreType::IsValid);
    QVERIFY(live.pendingKeys().isEmpty());
    // Shows that the change reached QML as well: the binding was evaluated again without being
    // asked.
    QCOMPARE(view->property("shown"), QVariant(true));
}

// A Q_OBJECT class defined in a .cpp needs its .moc included after the class, as below, or its
// meta-object is missing at link time.
BELVO_TEST_MAIN(TestSimUnits)
#include "tst_simunits.moc"
