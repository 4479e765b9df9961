// Access control, water metering and the bare subsystems on the recording session manager: the
// card records and their texts, doors and turnstiles built directly, the live water meters and
// their twins in every protocol, and the access, multiroom and water subsystems with their one
// broker state topic.
#include "MediaFixture.h"

#include "app/settings/CoreOptions.h"
#include "entities/security/WaterMeterLayout.h"
#include "entities/security/live/CardInfo.h"
#include "entities/security/live/DoorObject.h"
#include "entities/security/live/StateTopicSubsystem.h"
#include "entities/security/live/TurnstileObject.h"
#include "entities/security/live/WaterMeterObject.h"
#include "entities/security/simulated/WaterCouple.h"
#include "entities/security/simulated/WaterMeterCouple.h"
#include "packets/holders/AtomData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QMetaEnum>
#include <QMutexLocker>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

namespace {

// The one device id behind every meter here; records, deliveries and expected registrations must
// all use it, or a delivered item would not reach the meter under test.
constexpr int kMeter = 76;

// The modes that meterSubscription and subsystems are repeated in; a mode missing from this list
// gets no row in either of them.
const QVector<Mode> kAllModes{Mode::Server, Mode::Demo, Mode::DemoItems, Mode::Broker, Mode::BrokerItems};

// Joins with a bar so that empty fields stay visible at either end: the two fields "a" and "" give
// "a|".
QString fields(const std::vector<std::wstring>& list)
{
    QStringList out;
    for (const std::wstring& field : list)
        out << QString::fromStdWString(field);
    return out.join(QLatin1Char('|'));
}

// The record as its six properties show it, in the order of the meta-object.
QString shown(const E::CardInfo& card)
{
    QStringList out;
    const QMetaObject* meta = card.metaObject();
    // Starting at the property offset skips what the base class declares, such as objectName, so
    // only the record's own properties appear. Each is read through the meta-object and turned
    // into text, which is why a status shows as its number.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        out << QStringLiteral("%1=%2").arg(QLatin1String(meta->property(i).name()),
                                          meta->property(i).read(&card).toString());
    return out.join(QLatin1Char(' '));
}

} // namespace

// The options object lives for the whole run while the manager is replaced around each test, so
// recorded traffic never carries over but the selected mode would, if cleanup did not set it back.
class TestAccessMeters : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // Declared after the options so that it is also destroyed before them.
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

private Q_SLOTS:
    // Runs once before the first test. The options must exist by then, since useMode and cleanup
    // dereference them.
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        MediaTest::registerTypes();
    }

    // Qt Test calls this before each data row as well as each plain test, so checks such as
    // "nothing was sent" start from an empty recording.
    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true); }
    // Runs after the test function has returned, when its local devices are already gone, so the
    // manager is dropped with none of them left to use it. Tests that choose no mode, such as
    // meterTwin, then find DemoItems set by the cleanup before them.
    void cleanup()
    {
        m_manager.reset();
        useMode(*m_options, Mode::DemoItems);
    }

    // The fields between the separators, empty ones kept.
    void cardSplit_data()
    {
        // A text with n separators has n + 1 fields, so the empty text still yields one empty
        // field and "##" yields three.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "" << "" << 1;
        QTest::newRow("one separator") << "a#b" << "a|b" << 2;
        QTest::newRow("trailing separator") << "a#" << "a|" << 2;
        QTest::newRow("only separators") << "##" << "||" << 3;
        QTest::newRow("six fields") << "VALID#Anna#Berg#Clara#42#anna.png" << "VALID|Anna|Berg|Clara|42|anna.png" << 6;
    }

    void cardSplit()
    {
        QFETCH(QString, text);
        QFETCH(QString, fields);
        QFETCH(int, count);
        const std::vector<std::wstring> list = E::CardInfo::Split(text.toStdWString());
        // The count is needed beside the joined text: no field at all and one empty field would
        // both join to an empty string.
        QCOMPARE(int(list.size()), count);
        // The fetched variable hides the helper of the same name, hence the global qualifier.
        QCOMPARE(::fields(list), fields);
    }

    // A text of six fields with a known status word fills the record and announces it; any other
    // leaves the record as it was, silently but for the debug line.
    void cardSet_data()
    {
        // The texts of a row go to one card in order; the last two columns are totals over all of
        // them, not values for each text.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("announced");
        QTest::addColumn<int>("logged");
        // A record that was never filled: status 2 and everything else empty. The "unknown" row
        // ends in the same state, so only its one announcement shows that the text was accepted
        // rather than ignored.
        const QString fresh = "FirstName= MiddleName= LastName= ID= Status=2 Picture=";
        // The order in the text is status, first name, last name, middle name, id, picture.
        // "Anna#Berg#Clara" therefore gives LastName=Berg and MiddleName=Clara, although the
        // properties list the middle name before the last.
        QTest::newRow("valid") << QStringList{"VALID#Anna#Berg#Clara#42#anna.png"}
                               << "FirstName=Anna MiddleName=Clara LastName=Berg ID=42 Status=0 Picture=anna.png" << 1
                               << 0;
        QTest::newRow("invalid, empty fields") << QStringList{"INVALID#####"}
                                               << "FirstName= MiddleName= LastName= ID= Status=1 Picture=" << 1 << 0;
        QTest::newRow("unknown") << QStringList{"UNKNOWN#####"} << fresh << 1 << 0;
        QTest::newRow("lower-case word") << QStringList{"valid#Anna#Berg#Clara#42#anna.png"} << fresh << 0 << 1;
        // The field count must be exactly six: a missing picture is not filled in as empty, and a
        // seventh field is not dropped.
        QTest::newRow("five fields") << QStringList{"VALID#Anna#Berg#Clara#42"} << fresh << 0 << 1;
        QTest::newRow("seven fields") << QStringList{"VALID#Anna#Berg#Clara#42#anna.png#x"} << fresh << 0 << 1;
        // The second, identical text is announced again, so the record does not compare a new text
        // with what it already holds.
        QTest::newRow("same text twice") << QStringList{"INVALID#Ole###7#", "INVALID#Ole###7#"}
                                         << "FirstName=Ole MiddleName= LastName= ID=7 Status=1 Picture=" << 2 << 0;
        // Characters beyond 16 bits come through as they are.
        QTest::newRow("wide characters") << QStringList{QString::fromUtf8("VALID#J\u00f6rg#\U0001F600##1#")}
                                         << QString::fromUtf8("FirstName=J\u00f6rg MiddleName= LastName=\U0001F600 "
                                                              "ID=1 Status=0 Picture=")
                                         << 1 << 0;
        // "INVALID#x" starts with a known status word but has two fields. The status must stay 0,
        // which shows that nothing is written before the whole text has been accepted.
        QTest::newRow("bad text keeps the good one")
            << QStringList{"VALID#Anna#Berg#Clara#42#anna.png", "INVALID#x"}
            << "FirstName=Anna MiddleName=Clara LastName=Berg ID=42 Status=0 Picture=anna.png" << 1 << 1;
    }

    void cardSet()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, shown);
        QFETCH(int, announced);
        QFETCH(int, logged);
        E::CardInfo card(nullptr);
        // Connected before the first text, so the count covers all of them.
        QSignalSpy changed(&card, &E::CardInfo::cardInfoChanged);
        BelvoTest::MessageCapture cap(false);
        for (const QString& text : texts)
            card.Set(text.toStdWString());
        QCOMPARE(::shown(card), shown);
        QCOMPARE(changed.count(), announced);
        // Filtered by the wording, so unrelated debug output does not change the count.
        QCOMPARE(cap.texts(QtDebugMsg).filter("Undefined card info format string").size(), logged);
    }

    // A door opens on a pass and closes only on the callback, each announced; block, unblock and
    // the card event timer do nothing; it answers to both of its interface casts and subscribes
    // nothing. A turnstile keeps its four states.
    void doorAndTurnstile()
    {
        // BrokerItems is the one mode in which the subsystems test expects a topic, so an empty
        // topic list says the most here.
        useMode(*m_options, Mode::BrokerItems);
        Device door = MediaTest::device("Door", 10, m_manager.get());
        auto* d = qobject_cast<E::DoorObject*>(door.object.get());
        QVERIFY(d);
        QVERIFY(d->closed);
        QVERIFY(!d->secondState);
        QVERIFY(!d->cardEventTimer.isActive());
        QCOMPARE(d->firstCard.status(), int(E::CardInfo::Unknown));
        QCOMPARE(d->secondCard.status(), int(E::CardInfo::Unknown));
        // The meta-object has to return the same address as the compile-time upcast. A missing
        // interface entry would give null, a wrong one a pointer into another base.
        QCOMPARE(qobject_cast<E::CardReaderObject*>(d), static_cast<E::CardReaderObject*>(d));
        QCOMPARE(qobject_cast<E::IDoorObject*>(d), static_cast<E::IDoorObject*>(d));
        // One private slot of its own, nothing else.
        const QMetaObject* meta = d->metaObject();
        // Subtracting the offset leaves what the door class itself declares, without inherited
        // properties and methods.
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 0);
        QCOMPARE(meta->methodCount() - meta->methodOffset(), 1);
        QCOMPARE(meta->method(meta->methodOffset()).methodSignature(), QByteArray("cardEventGenerator()"));
        QCOMPARE(meta->method(meta->methodOffset()).access(), QMetaMethod::Private);

        QSignalSpy changed(d, &E::IEquipment::stateChanged);
        d->Block();
        d->Unblock();
        // The slot is private, so it is reached by name. Object and caller share a thread, so the
        // call is direct and its effect would already show in the checks below.
        QMetaObject::invokeMethod(d, "cardEventGenerator");
        QVERIFY(d->closed);
        QCOMPARE(changed.count(), 0);
        // The first of two announcements: the pass opens the door, and it stays open until
        // CloseEventCallback runs.
        static_cast<E::IDoorObject*>(d)->Pass();
        QVERIFY(!d->closed);
        QCOMPARE(changed.count(), 1);
        // The signal's second argument is empty for a door; the comparison does not tell a null
        // byte array from an empty one.
        QCOMPARE(changed.first().at(1).toByteArray(), QByteArray());
        QVERIFY(d->CloseEventCallback());
        QVERIFY(d->closed);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(d->refCount(), 0);
        QCOMPARE(registrations(manager(), 10, 1020000), Registrations());
        QVERIFY(manager().topics()->subscribed.isEmpty());

        // Built on the door's manager, so the final check on sent items and variables covers both
        // devices.
        Device turnstile = MediaTest::device("Turnstile", 11, m_manager.get());
        auto* t = dynamic_cast<E::TurnstileObject*>(turnstile.object.get());
        QVERIFY(t);
        // The name reported is the base class's, which means the turnstile has no meta-object of
        // its own. That is why it was found with dynamic_cast above instead of qobject_cast.
        QCOMPARE(QByteArray(t->metaObject()->className()), QByteArray("Vesk::Orvel::Logic::Entities::EngineryObject"));
        const std::array<bool, 4> states{{true, true, false, false}};
        QCOMPARE(t->states, states);
        QSignalSpy turned(t, &E::IEquipment::stateChanged);
        t->Pass();
        t->Block();
        t->Unblock();
        // Pass, block and unblock leave all four flags as built, and the spy confirms that none of
        // them is announced.
        QCOMPARE(t->states, states);
        QCOMPARE(turned.count(), 0);
        QCOMPARE(t->refCount(), 0);
        QVERIFY(manager().synItems().isEmpty() && manager().variableSends.isEmpty());
    }

    void meterType()
    {
        const QMetaEnum kinds = QMetaEnum::fromType<E::WaterMeterType::Enum>();
        QCOMPARE(QByteArray(kinds.enumName()), QByteArray("Enum"));
        QStringList keys;
        for (int i = 0; i < kinds.keyCount(); ++i)
            keys << QStringLiteral("%1 %2").arg(QLatin1String(kinds.key(i))).arg(kinds.value(i));
        // The keys come in declaration order, so Unknown is last despite its value of -1. The
        // inner parentheses keep the commas of the list inside one macro argument.
        QCOMPARE(keys, (QStringList{"Cold 0", "Hot 1", "Waste 2", "Unknown -1"}));
    }

    // The kind and the volume's class id follow the record's type, on both sides; a record of
    // another type keeps class id 0.
    void meterKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("subtype");
        QTest::newRow("cold") << "ColdWaterMeter" << int(C::ColdWaterMeter_Volume) << 0;
        QTest::newRow("hot") << "HotWaterMeter" << int(C::HotWaterMeter_Volume) << 1;
        QTest::newRow("waste") << "WasteWaterMeter" << int(C::WasteWaterMeter_Volume) << 2;
        // A type that is no meter still builds on both sides; it ends as kind -1 with class id 0.
        QTest::newRow("another type") << "Scenario" << 0 << -1;
    }

    void meterKinds()
    {
        QFETCH(QString, type);
        QFETCH(int, cls);
        QFETCH(int, subtype);
        // Both sides receive a pointer to this record's enginery, so it is declared first and
        // outlives them.
        std::unique_ptr<Record> rec = record(type, kMeter);
        // Constructed directly rather than through the device helper, so the "Scenario" record
        // reaches the same constructor as the real meter types.
        E::WaterMeterObject live(&rec->enginery, rec->providers, m_manager.get());
        QCOMPARE(live.volume()->clsId(), cls);
        QCOMPARE(int(live.subtype()), subtype);
        QCOMPARE(qobject_cast<Rozodu::JIOVLWaterMeter*>(&live), static_cast<Rozodu::JIOVLWaterMeter*>(&live));
        // The one validity entry is the volume's.
        QVERIFY(!live.valid());
        // Setting this single entry is enough to make the whole meter valid; a second entry still
        // at false would keep it invalid. For the "Scenario" row the entry's key is 0.
        live.setValid(cls, true);
        QVERIFY(live.valid());

        // The twin gets a manager of its own, so the live meter's reader on m_manager cannot be
        // mistaken for the twin's.
        BelvoTest::RecordingNavoManager gateway;
        E::WaterMeterCouple twin(&rec->enginery, rec->providers, &gateway);
        QCOMPARE(int(twin.subtype()), subtype);
        QCOMPARE(twin.volume(), 0u);
        QVERIFY(!twin.isActive());
        // The twin holds exactly one reader, under the volume's class id. For the other type that
        // id is 0, so a reader is registered even then; the conditional only keeps the argument
        // from becoming -1.
        const Registrations twinHolds = registrations(gateway, kMeter, cls ? cls - 1 : 0);
        QCOMPARE(twinHolds.second, QVector<int>{cls});
    }

    // Subscribed from birth to the volume's reader in every mode; never a variable or a topic.
    void meterSubscription_data()
    {
        QTest::addColumn<int>("mode");
        for (Mode mode : kAllModes)
            QTest::addRow("%d", int(mode)) << int(mode);
    }

    void meterSubscription()
    {
        QFETCH(int, mode);
        useMode(*m_options, Mode(mode));
        Device d = MediaTest::device("HotWaterMeter", kMeter, m_manager.get());
        // The helper returns an empty text when all is as expected, otherwise a description that
        // QVERIFY2 prints. The expected pair has no variables and one reader, the same in each
        // mode.
        const QString fault = subscriptionFault(*d.object, manager(), 1040300,
                                                Registrations({}, {int(C::HotWaterMeter_Volume)}));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(manager().topics()->subscribed.isEmpty());
    }

    // The volume as every live unit stores it: a valid value makes the meter valid, an invalid
    // one invalid; a preliminary value shows until the change window closes; an item without
    // data invalidates. A QML write changes nothing and sends nothing.
    void meterValues()
    {
        // Items are delivered although the mode is Server, because the meter listens to its
        // volume's reader whatever the protocol is.
        useMode(*m_options, Mode::Server);
        Device d = MediaTest::device("ColdWaterMeter", kMeter, m_manager.get());
        auto* meter = qobject_cast<E::WaterMeterObject*>(d.object.get());
        QVERIFY(meter);
        IStoredChannelProp* volume = qvariant_cast<IStoredChannelProp*>(meter->property("volume"));
        QCOMPARE(volume, static_cast<IStoredChannelProp*>(meter->volume()));
        QVERIFY(!meter->valid());
        QCOMPARE(volume->state(), StoreType::IsEmpty);
        QSignalSpy validity(meter, &E::IEquipment::validChanged);

        deliverState(manager(), kMeter, C::ColdWaterMeter_Volume, Rozodu::createAtom(1234u));
        QVERIFY(meter->valid());
        QCOMPARE(volume->value(), QVariant(1234u));
        QCOMPARE(volume->state(), StoreType::IsValid);
        // The item carries 1300 but is flagged invalid. The meter has now turned valid and then
        // invalid, the two changes counted below.
        deliverFlagged(manager(), kMeter, C::ColdWaterMeter_Volume, Rozodu::createAtom(1300u),
                       int(Rozodu::ActionMode::invalid));
        QVERIFY(!meter->valid());
        QCOMPARE(validity.count(), 2);

        deliverState(manager(), kMeter, C::ColdWaterMeter_Volume, Rozodu::createAtom(1400u));
        // The last argument marks the value as preliminary. 1500 shows at once and must be checked
        // before events are processed; QTRY_COMPARE then runs the event loop until the window
        // closes and the confirmed 1400 returns.
        deliverState(manager(), kMeter, C::ColdWaterMeter_Volume, Rozodu::createAtom(1500u), true);
        QCOMPARE(meter->volume()->stored().value(), 1500u);
        QTRY_COMPARE(meter->volume()->stored().value(), 1400u);
        deliverState(manager(), kMeter, C::ColdWaterMeter_Volume, nullptr);
        QVERIFY(!meter->valid());
        // Neither the reverted preliminary value nor the item without data may leave a key
        // waiting.
        QVERIFY(meter->volume()->pendingKeys().isEmpty());

        // Off the wire, a volume that is no unsigned 32-bit number reads as the holder reads any
        // number out of its type: logged like a wrong type, and 0.
        const auto fromWire = [&](const QJsonValue& value) {
            // Filled from JSON instead of createAtom, so the value passes through the parser and
            // its type check. With createAtom(1234u) the type is already right and the check would
            // not be reached.
            Rozodu::SynItem item;
            item.fill(QJsonObject{{"action", "state"},
                                  {"key", QUuid::createUuid().toString()},
                                  {"timestamp", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)},
                                  {"address", QJsonObject{{"id", kMeter}, {"class", int(C::ColdWaterMeter_Volume)}}},
                                  {"data", QJsonObject{{"value", value}}}});
            // The item is processed under the manager's mutex; the lock ends with the lambda,
            // before the checks read the meter.
            QMutexLocker lock(&manager().mutex());
            manager().variableManager().processItem(&item);
        };
        // The largest value that fits, 2^32 - 1, is stored unchanged, and it makes the meter valid
        // again after the item without data. One more, 4294967296, is among the refused values
        // below.
        fromWire(4294967295.0);
        QVERIFY(meter->valid());
        QCOMPARE(meter->volume()->stored().value(), 4294967295u);
        for (const QJsonValue& bad : {QJsonValue(-5), QJsonValue(1.5), QJsonValue(4294967296.0), QJsonValue("12")}) {
            // A fresh capture for each value. Only -5 visibly moves the volume, from 4294967295 to
            // 0; the fraction, the overflow and the text "12" find 0 already there, so the log
            // line is what proves that they were refused.
            BelvoTest::MessageCapture cap(false);
            fromWire(bad);
            QCOMPARE(meter->volume()->stored().value(), 0u);
            QVERIFY2(cap.contains(QStringLiteral("invalid type of")), qPrintable(bad.toVariant().toString()));
        }
        // Puts a nonzero value back, so the ignored write of 99 below is compared with 1400 and
        // not with the 0 left by the refused values.
        deliverState(manager(), kMeter, C::ColdWaterMeter_Volume, Rozodu::createAtom(1400u));

        volume->setValue(QVariant(99u));
        QCOMPARE(meter->volume()->stored().value(), 1400u);
        QVERIFY(manager().synItems().isEmpty());
        QVERIFY(manager().variableSends.isEmpty());
    }

    // The twin in demo mode: writes and resets refused with a critical line and unanswered, a read
    // acknowledged at +300 ms and answered with the volume at +1200 ms; one start item without
    // path, no start variable.
    void meterTwin()
    {
        // Declared before the twin, which keeps working with it until its own destruction.
        BelvoTest::RecordingNavoManager gateway;
        std::unique_ptr<Record> rec = record("WasteWaterMeter", kMeter);
        std::unique_ptr<E::EngineryCouple> twin = MediaTest::buildTwin(*rec, &gateway);
        auto* meter = dynamic_cast<E::WaterMeterCouple*>(twin.get());
        QVERIFY(meter);
        QCOMPARE(meter->refCount(), 1);

        for (Rozodu::Action::Enum refused : {Rozodu::Action::set, Rozodu::Action::reset}) {
            BelvoTest::MessageCapture cap(false);
            // The 55 would show up in the volume if a refused action were applied after all.
            deliverItem(gateway, kMeter, C::WasteWaterMeter_Volume, refused, Rozodu::createAtom(55u));
            QCOMPARE(meter->volume(), 0u);
            const QString action = QLatin1String(QMetaEnum::fromType<Rozodu::Action::Enum>().valueToKey(refused));
            // The unit base's line quotes the key name.
            QCOMPARE(cap.texts(QtCriticalMsg), QStringList{QStringLiteral("invalid Action:  \"%1\"").arg(action)});
        }
        QVERIFY(gateway.ackItems().isEmpty() && gateway.synItems().isEmpty());

        // The two clock readings bracket the request. The delays are written into the timestamps,
        // not waited for: a request handled between .000 and .004 must give an acknowledgement
        // stamped between .300 and .304, and both items are recorded by the time the call returns.
        const QDateTime from = QDateTime::currentDateTime();
        const QUuid key = deliverItem(gateway, kMeter, C::WasteWaterMeter_Volume, Rozodu::Action::get, nullptr);
        const QDateTime to = QDateTime::currentDateTime();
        QCOMPARE(gateway.ackItems().size(), 1);
        QCOMPARE(gateway.synItems().size(), 1);
        const Rozodu::AckItem* ack = gateway.ackItems().first();
        const Rozodu::SynItem* state = gateway.synItems().first();
        // Acknowledgement and state both carry the key of the request, which is how the asker can
        // match them to it.
        QCOMPARE(ack->keyValue(), key);
        QCOMPARE(state->keyValue(), key);
        QVERIFY(ack->timestamp() >= from.addMSecs(300) && ack->timestamp() <= to.addMSecs(300));
        QVERIFY(state->timestamp() >= from.addMSecs(1200) && state->timestamp() <= to.addMSecs(1200));
        QCOMPARE(state->action(), Rozodu::Action::state);
        QCOMPARE(state->getRawData(), (QJsonObject{{"value", 0}}));

        const QVector<Rozodu::SynItem*> start = meter->initialRozodu();
        QCOMPARE(start.size(), 1);
        QCOMPARE(start.first()->action(), Rozodu::Action::state);
        QCOMPARE(start.first()->get_address()->id(), kMeter);
        QCOMPARE(start.first()->get_address()->cls(), int(C::WasteWaterMeter_Volume));
        QVERIFY(!start.first()->get_address()->withPath());
        QCOMPARE(start.first()->getRawData(), (QJsonObject{{"value", 0}}));
        // The start items are handed to the caller, and destroying the vector would not free what
        // its pointers refer to.
        qDeleteAll(start);
        QVERIFY(meter->initialVariables().isEmpty());
        // Nothing switches a meter.
        meter->setActive(true, true, QUuid::createUuid());
        QVERIFY(!meter->isActive());
    }

    // The subsystems without functions: their own class id, and their one state topic only with
    // the broker source and the item protocol, from the first reference to the last release.
    void subsystems_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("self");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("topic");
        // Each kind is crossed with each of the five modes: 20 rows, of which the four in
        // BrokerItems expect a topic.
        const struct
        {
            const char* type;
            C::Enum self;
            const char* tail;
        } kinds[] = {{"Access", C::Access, "/Access/#"},
                     {"Multiroom", C::Multiroom, "/Multiroom/#"},
                     {"Water", C::Water, "/Water/#"},
                     {"Handling", C::Handling, "/Handling/#"}};
        for (const auto& kind : kinds)
            for (Mode mode : kAllModes)
                QTest::addRow("%s %d", kind.type, int(mode))
                    << kind.type << int(kind.self) << kind.tail << int(mode) << (mode == Mode::BrokerItems);
    }

    void subsystems()
    {
        QFETCH(QString, type);
        QFETCH(int, self);
        QFETCH(QString, tail);
        QFETCH(int, mode);
        QFETCH(bool, topic);
        useMode(*m_options, Mode(mode));
        // A member for the subsystem. Ownership of the meter moves from the device to the shared
        // pointer in the next statement, so the device must not be used for its object afterwards.
        Device meter = MediaTest::device("ColdWaterMeter", kMeter, m_manager.get());
        std::unique_ptr<MediaTest::Subsystem> s =
            MediaTest::subsystem(type, 108, {QSharedPointer<E::EngineryShell>(meter.object.release())}, m_manager.get());
        QVERIFY(s->object);
        QCOMPARE(int(s->object->self()), self);
        QCOMPARE(s->object->refCount(), 0);
        QVERIFY(!s->object->valid());
        // Being built with a member subscribes no topic; the first reference does.
        QVERIFY(manager().topics()->subscribed.isEmpty());

        // Two references are taken, but the list holds at most one entry afterwards, so the second
        // must not subscribe again.
        s->object->attach();
        s->object->addRef();
        QCOMPARE(manager().topics()->subscribed.size(), topic ? 1 : 0);
        if (topic) {
            const QStringList topics = manager().topics()->subscribed.first();
            QCOMPARE(topics.size(), 1);
            // Only the two ends are compared and the middle is left open; the last check of the
            // test compares the whole topic with the one given back.
            QVERIFY2(topics.first().startsWith("Ferro/State/") && topics.first().endsWith(tail),
                     qPrintable(topics.first()));
        }
        // The count falls from 2 to 1 and the topic must stay. The detach takes the last
        // reference, and only then is the topic given back, once.
        s->object->release();
        QVERIFY(manager().topics()->unsubscribed.isEmpty());
        s->object->detach();
        QCOMPARE(s->object->refCount(), 0);
        QCOMPARE(manager().topics()->unsubscribed.size(), topic ? 1 : 0);
        if (topic)
            QCOMPARE(manager().topics()->unsubscribed.first(), manager().topics()->subscribed.first());
    }

    // The water subsystem's twin holds its own reference and contributes nothing to a new session.
    void waterTwin()
    {
        // The twin again works on a gateway of its own, and it has no members here.
        BelvoTest::RecordingNavoManager gateway;
        std::unique_ptr<MediaTest::Subsystem> s = MediaTest::subsystem("Water", 108, {}, &gateway, true);
        auto* water = dynamic_cast<E::WaterCouple*>(s->object.get());
        QVERIFY(water);
        QCOMPARE(water->refCount(), 1);
        QCOMPARE(water->self(), C::Water);
        QVERIFY(water->initialRozodu().isEmpty());
        QVERIFY(water->initialVariables().isEmpty());
        // The count goes from 1 to 2 and back to 1, so a balanced pair leaves the twin's own
        // reference in place.
        QCOMPARE(water->addRef(), 2);
        QCOMPARE(water->release(), 1);
        QVERIFY(gateway.synItems().isEmpty() && gateway.variableSends.isEmpty());
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in this source file
// and not in a header.
BELVO_TEST_MAIN(TestAccessMeters)
#include "tst_accessmeters.moc"
