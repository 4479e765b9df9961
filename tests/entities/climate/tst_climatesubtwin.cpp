// The climate subsystem's twin and the temperature sensor twin of demo mode on the recording
// session manager, over real member twins and their real demo resources: what each command
// answers, pushes and reports, how the temperature walks, in both protocols.
#include "ClimateFixture.h"

#include "app/AppTimer.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/simulated/ClimateCouple.h"
#include "entities/climate/simulated/FanCouple.h"
#include "entities/climate/simulated/HeatedFloorCouple.h"
#include "entities/climate/simulated/ThermoregulatorCouple.h"
#include "entities/climate/simulated/TmpSensorCouple.h"
#include "history/demo/EngLbkResource.h"
#include "history/demo/SubgLbkResource.h"
#include "model/Duvovodaz.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QThread>
#include <QtTest>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::RecordingNavoManager;
using Rozodu::ClassId;
using C = Rozodu::ClassId;

namespace {

// Member ids count up from kFirst, so a room may hold nine members (21 to 29) before one would
// collide with the subsystem's id. The fullest room here has seven, ids 21 to 27.
constexpr int kSub = 30;
constexpr int kFirst = 21;

QString clsName(int cls)
{
    // valueToKey gives null for a number that is no enumerator. The number itself is then printed,
    // so a wrong class still shows up readably in a failed comparison.
    const char* key = QMetaEnum::fromType<ClassId::Enum>().valueToKey(cls);
    return key ? QString::fromLatin1(key) : QString::number(cls);
}

// "id class=value" of a state item, "!" behind it when it is flagged inconsistent; "id
// index=value" of a variable; "ack id class" of an acknowledgement.
QString s(int id, ClassId::Enum cls, const QString& value, bool inconsistent = false)
{
    // The three strings go in through one arg call, so a percent sign inside a value is not taken
    // for another place marker. s(30, C::Climate_FansOn, "false", true) gives "30
    // Climate_FansOn=false!".
    return QStringLiteral("%1 %2=%3%4").arg(id).arg(clsName(int(cls)), value, inconsistent ? "!" : "");
}

QString v(int id, int index, const QString& value)
{
    // The index is the low byte of the legacy id, not a class, so v(30, 21, "true") reads "30
    // 21=true". There is no place for an inconsistency mark, because the legacy protocol shows it
    // through the values themselves.
    return QStringLiteral("%1 %2=%3").arg(id).arg(index).arg(value);
}

QString ack(int id, ClassId::Enum cls)
{
    return QStringLiteral("ack %1 %2").arg(id).arg(clsName(int(cls)));
}

QString text(const QJsonValue& value)
{
    // QJsonDocument takes just an object or an array at its top, so the value is wrapped in an
    // array and the two brackets are cut off again. true comes out as true, while a string keeps
    // its quotes.
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// An enumerator as a state item carries it.
QString q(const char* name)
{
    // Goes through text() so that the expected string carries the same JSON quotes as a captured
    // one: q("Auto") is "Auto" with the quotes included.
    return text(QJsonValue(QLatin1String(name)));
}

// 10 to 30 degrees, three presets, three modes, two fan speeds, two louver positions.
QJsonObject fullDesc()
{
    // The description is in kelvin, while commands and states carry whole hundredths of a kelvin.
    // The accepted targets are thus 28315 to 30315; 20 degrees is 29315, and 80 degrees, 35315,
    // lies outside.
    return ClimateTest::thermoDesc(283.15, 303.15, 0.5, {"Manual", "Auto", "Day"}, {"Auto", "Cooling", "Heating"},
                                   {"Auto", "Low"}, {"Auto", "Horizontal"});
}

// Members by letter: T thermoregulator, F fan, H heated floor, S temperature sensor; ids from
// kFirst in that order, the thermoregulators described by desc. The subsystem over them last,
// with desc as its thermoregulator description (none when empty).
struct Room
{
    Room(bool items, const QString& letters, const QJsonObject& desc = fullDesc())
    {
        // The options come before the first twin, because the protocol is taken up from them: a
        // sensor's resource built afterwards reports useJSONPacket() equal to items.
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(items);
        options.setUseTokenLocationID(false);
        int id = kFirst;
        for (QChar letter : letters) {
            const QString type = letter == 'T'   ? QStringLiteral("Thermoregulator")
                                 : letter == 'F' ? QStringLiteral("Fan")
                                 : letter == 'H' ? QStringLiteral("HeatedFloor")
                                                 : QStringLiteral("TemperatureSensor");
            records.push_back(LightTest::record(type, id++, letter == 'T' ? desc : QJsonObject()));
            // Each record sits on the heap behind its own unique_ptr, so the address of its
            // enginery stays good when the vector grows. The twins are built on that address.
            LightTest::Record& rec = *records.back();
            const Zir::Enginery* e = &rec.enginery;
            EngineryCouple* twin = nullptr;
            // A letter other than T, F or H ends up as a temperature sensor here and in the type
            // name above. A new member kind needs a case in both places, or its record and its
            // twin disagree.
            switch (letter.toLatin1()) {
            case 'T': twin = new ThermoregulatorCouple(e, rec.providers, &manager); break;
            case 'F': twin = new FanCouple(e, rec.providers, &manager); break;
            case 'H': twin = new HeatedFloorCouple(e, rec.providers, &manager); break;
            default: twin = new TmpSensorCouple(e, rec.providers, &manager); break;
            }
            members.append(QSharedPointer<EngineryShell>(twin));
        }
        record.fill(QJsonObject{{"id", kSub},
                                {"key", QUuid::createUuid().toString()},
                                {"name", QStringLiteral("Climate")},
                                {"type", "Climate"},
                                {"locationID", 3},
                                {"attributes", ClimateTest::climateAttributes(desc)}});
        // The subsystem's twin comes last because it takes the finished member list. Its groups
        // are formed from these members in their order, which is also the order in which a group
        // command reaches them.
        twin = std::make_unique<ClimateCouple>(&record, members, &manager);
        // Drops whatever was captured during construction, so a test counts just what its own
        // steps cause. The registrations of the twins survive this, and the construction test
        // reads them afterwards.
        manager.clear();
    }

    template<class X>
    X* member(int id) const
    {
        // An id outside the room gives a null shared pointer, and a member of another kind fails
        // the cast, so both end as nullptr. Callers that dereference the result at once rely on
        // the letters they passed in.
        return dynamic_cast<X*>(members.value(id - kFirst).data());
    }

    QStringList states() const
    {
        // Keeps the order of sending, which the command rows depend on: a member's state and the
        // group's answer to it are compared in sequence, not as a set.
        QStringList out;
        for (const Rozodu::SynItem* item : manager.synItems())
            out << s(item->get_address()->id(), ClassId::Enum(item->get_address()->cls()),
                     text(item->getRawData().value("value")),
                     item->flags().testFlag(Rozodu::ActionMode::inconsistent));
        return out;
    }

    QStringList acks() const
    {
        QStringList out;
        for (const Rozodu::AckItem* item : manager.ackItems())
            out << ack(item->get_address()->id(), ClassId::Enum(item->get_address()->cls()));
        return out;
    }

    QStringList variables() const
    {
        // Flattens the sends into one list, so how the variables were grouped into sends is not
        // compared. The id is split into device and index: 7701 is 30 * 256 + 21 and prints as "30
        // 21=...".
        QStringList out;
        for (const auto& send : manager.variableSends)
            for (const auto& var : send.variables)
                out << v(int(var.getId() >> 8), int(var.getId() & 0xFFu), LightTest::plain(var.getVal()).toString());
        return out;
    }

    QUuid command(int id, ClassId::Enum cls, Rozodu::SynDataBase* data, Rozodu::Action::Enum action = Rozodu::Action::set)
    {
        // A fresh key for each command lets the tests prove that acknowledgements and states
        // belong to it: the same key must come back on them and in the twin's stateChanged signal.
        const QUuid key = QUuid::createUuid();
        Rozodu::SynItem item(&key, 0LL);
        item.setAction(action);
        auto* address = new Rozodu::Address;
        address->setId(id);
        address->setCls(int(cls));
        item.set_address(address);
        item.set_data(data);
        // The item is handled with the manager's mutex held. The locker is declared after the
        // item, so the mutex is released before the item, which lives on this stack frame, is
        // destroyed.
        QMutexLocker lock(&manager.mutex());
        manager.variableManager().processItem(&item);
        return key;
    }

    // Every thermoregulator's dimension map.
    QVector<ThermoControlData> thermoMaps() const
    {
        // Copies each map instead of collecting pointers, so a snapshot taken before a command can
        // be compared with one taken after it. The cast result is used unchecked, which holds as
        // long as the group lists just members that are thermoregulator facilities.
        QVector<ThermoControlData> out;
        for (const QSharedPointer<EngineryCouple>& member : twin->thermoregulators())
            out << *dynamic_cast<IThermoControlFacility*>(member.data())->m_data;
        return out;
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // subsystem's twin goes before the members it was given, and the members go before their
    // records, the manager and the options.
    System::CoreOptions options;
    RecordingNavoManager manager;
    std::vector<std::unique_ptr<LightTest::Record>> records;
    DuvovodazShell::Members members;
    Zir::Duvovodaz record;
    std::unique_ptr<ClimateCouple> twin;
};

// A command's holder by its class: a flag for the on functions, 16 bits for the targets, the
// enumerator (any int, so also a combination of flags) for the four enumerated dimensions.
// A value no unit can read as its own: an on function gets 16 bits, the others a flag.
constexpr int kWrongHolder = -7;

Rozodu::SynDataBase* holder(int cls, int value)
{
    // The marker is tested before the class, since a cast of -7 would otherwise produce a holder
    // of the right type with an odd value. No row uses -7 as a real value.
    if (value == kWrongHolder) {
        const bool on = cls == int(C::Climate_FansOn) || cls == int(C::Climate_HeatedFloorsOn)
                        || cls == int(C::Climate_ThermoregulatorsOn);
        // The two holders are different template types with no common pointer type of their own,
        // so one branch is cast to the base class to make the conditional expression compile.
        return on ? static_cast<Rozodu::SynDataBase*>(Rozodu::createAtom(static_cast<unsigned short>(1)))
                  : Rozodu::createAtom(true);
    }
    switch (ClassId::Enum(cls)) {
    case C::Climate_TargetTemperature:
    case C::Thermoregulator_TargetTemperature:
        // 16 bits hold hundredths of a kelvin up to 655.35, so the refused 35315 still arrives
        // intact and is turned down by the twin, not cut short here.
        return Rozodu::createAtom(static_cast<unsigned short>(value));
    case C::Climate_Preset:
    case C::Thermoregulator_Preset:
        // The value is cast unchecked, which lets a row send a combination: 3 is Manual (1)
        // together with Auto (2), and no single enumerator.
        return Rozodu::createEnum(Zir::Preset::Enum(value), QString());
    case C::Climate_Mode:
    case C::Thermoregulator_Mode:
        return Rozodu::createEnum(Zir::Mode::Enum(value), QString());
    case C::Climate_FanSpeedMode:
    case C::Thermoregulator_FanSpeedMode:
        return Rozodu::createEnum(Zir::FanSpeedMode::Enum(value), QString());
    case C::Climate_LouverMode:
    case C::Thermoregulator_LouverMode:
        return Rozodu::createEnum(Zir::LouverMode::Enum(value), QString());
    default:
        // The on functions of the subsystem and of single members both land here. A row's 0
        // becomes false and any other value true.
        return Rozodu::createAtom(value != 0);
    }
}

// Commands as (device id, class id or legacy index, value) triples, run one after the other.
using Steps = QVector<int>;

void run(Room& room, bool items, const Steps& steps)
{
    // Takes three numbers at a time and ignores an incomplete triple at the end. The second number
    // is a class id in items mode and a legacy index otherwise, so one list of steps cannot serve
    // both protocols.
    for (int i = 0; i + 2 < steps.size(); i += 3) {
        if (items)
            room.command(steps.at(i), ClassId::Enum(steps.at(i + 1)), holder(steps.at(i + 1), steps.at(i + 2)));
        else
            LightTest::deliverVariable(room.manager, steps.at(i), steps.at(i + 1), LightTest::intValue(steps.at(i + 2)));
    }
}

QJsonObject chartRequest()
{
    // One reading of the clock serves both ends, so the window is exactly one day. With a count of
    // 24 that asks for about one candle per hour.
    const QDateTime end = QDateTime::currentDateTime();
    return QJsonObject{{"algorithm", "candles"},
                       {"startTime", end.addDays(-1).toString(Qt::ISODateWithMs)},
                       {"endTime", end.toString(Qt::ISODateWithMs)},
                       {"count", 24},
                       {"isOpen", false}};
}

LbkPoint point(const QDateTime& t, unsigned int value)
{
    // The value is in hundredths of a kelvin. Callers pass times that run ahead of the timer, so
    // each point is newer than the one before it.
    LbkPoint p(value);
    p.setFlags(t, true, false);
    return p;
}

// The values reported on one channel, in order: a null-key state item due at once, or the
// legacy variable with its time stamp.
QVector<unsigned int> reports(const Room& room, bool items, int id, ClassId::Enum cls, int index, const QDateTime& by)
{
    // One report that breaks the rules empties the whole result instead of being skipped. The
    // comparison with the expected list then fails, where a skipped entry could have hidden the
    // fault.
    QVector<unsigned int> out;
    if (items) {
        for (const Rozodu::SynItem* item : room.manager.synItems()) {
            if (item->get_address()->id() != id || item->get_address()->cls() != int(cls))
                continue;
            // The walk answers no command, so its state items must have a null key. The caller
            // takes by after the last report, which makes a later stamp mean that the item was
            // scheduled ahead.
            if (!item->keyValue().isNull() || item->timestamp() > by)
                return {};
            const auto* data = dynamic_cast<const Rozodu::AtomData<unsigned short>*>(item->get_data());
            if (!data)
                return {};
            out << data->value();
        }
        return out;
    }
    // The legacy id is matched as a whole: the temperature of sensor 21 at index 0 is 5376, and
    // the subsystem's at index 0 is 7680.
    for (const auto& send : room.manager.variableSends)
        for (const auto& var : send.variables)
            if (var.getId() == quint32(id) * 256u + quint32(index)) {
                if (!var.getTimeStamp().isValid())
                    return {};
                out << unsigned(var.getVal().GetInt());
            }
    return out;
}

} // namespace

// Checks what the demo twins send by capturing it in a recording manager instead of sending it
// out. Each test function builds its own manager and twins, so the order of the tests does not
// matter; the AppTimer is the one object they share. A function with a _data slot runs once per
// row, and most of these rows cover the same behaviour in both protocols, items and legacy
// variables.
class TestClimateSubTwin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first test function, so the timer exists by the time a
    // test builds twins or asks it for the local time.
    void initTestCase() { m_timer.reset(new AppTimer); }

    void sensorEntries_data();
    void sensorEntries();
    void sensorWalk_data();
    void sensorWalk();
    void subsystemAverage_data();
    void subsystemAverage();
    void charts_data();
    void charts();
    void construction_data();
    void construction();
    void commands_data();
    void commands();
    void startStateFollowsMembers_data();
    void startStateFollowsMembers();
    void legacyWrongTypes_data();
    void legacyWrongTypes();
    void membersThatCannotTakePart();
    void unloadReportsNothing();
    void builtOnLoaderThreadAutofills();

private:
    std::unique_ptr<AppTimer> m_timer;
};

void TestClimateSubTwin::sensorEntries_data()
{
    QTest::addColumn<bool>("items");
    QTest::newRow("items") << true;
    QTest::newRow("legacy") << false;
}

void TestClimateSubTwin::sensorEntries()
{
    // A lone sensor, checked right after construction: its power value, the ownership of its
    // resource, the classes or indexes it uses, and that it stays silent until it is driven.
    QFETCH(bool, items);
    Room room(items, QStringLiteral("S"));
    auto* sensor = room.member<TmpSensorCouple>(kFirst);
    QVERIFY(sensor);
    auto* member = dynamic_cast<ILbkMember*>(room.members.first().data());
    QVERIFY(member);
    QCOMPARE(member->powerValue(), 1u);
    TmpSensorLbkResource* resource = sensor->getLoopbackResource();
    QCOMPARE(member->getLoopbackResource(), static_cast<EngLbkResource*>(resource));
    // The parent link is what carries the resource along when the twin is moved to another thread,
    // because Qt moves children with their parent.
    QCOMPARE(resource->parent(), static_cast<QObject*>(sensor));
    QCOMPARE(sensor->chartUnit().parent(), static_cast<const QObject*>(sensor));
    QCOMPARE(resource->useJSONPacket(), items);

    // Each entry pairs where a request comes in with where its answer goes out. With items both
    // are the chart's class; in legacy mode the request is index 1 and the answer index 2. The
    // current value cannot be asked for, hence the -1, and goes out as class 1050101 or at index
    // 0.
    if (items)
        QCOMPARE(resource->entries(), (LoopbackEntries{{ChartEntry, {1050102, 1050102}}, {CurrentEntry, {-1, 1050101}}}));
    else
        QCOMPARE(resource->entries(), (LoopbackEntries{{ChartEntry, {1, 2}}, {CurrentEntry, {-1, 0}}}));
    // The chart's reader in both protocols, legacy index 1 besides in legacy mode.
    QCOMPARE(LightTest::registrations(room.manager, kFirst, 1050100),
             LightTest::Registrations(items ? QVector<int>{} : QVector<int>{1}, {1050102}));

    // A sensor cannot be switched off: setActive(false) leaves it active and sends nothing. It
    // adds nothing to the start state either, in both protocols.
    QVERIFY(sensor->isActive());
    sensor->setActive(false, true, QUuid::createUuid());
    QVERIFY(sensor->isActive());
    QVERIFY(sensor->initialRozodu().isEmpty());
    QVERIFY(sensor->initialVariables().isEmpty());
    QCOMPARE(room.manager.synItems().size() + room.manager.variableSends.size(), 0);

    // The subsystem averages it.
    QCOMPARE(room.twin->resource()->memberCount(), 1);
    QVERIFY(room.twin->resource()->average());
    QCOMPARE(resource->subgineries(), QVector<SubgLbkResource*>{room.twin->resource()});
}

void TestClimateSubTwin::sensorWalk_data()
{
    QTest::addColumn<bool>("items");
    QTest::newRow("items") << true;
    QTest::newRow("legacy") << false;
}

// Driven tick by tick: each value is recorded, reported and passed on to the subsystem.
void TestClimateSubTwin::sensorWalk()
{
    QFETCH(bool, items);
    Room room(items, QStringLiteral("S"));
    TmpSensorLbkResource* resource = room.member<TmpSensorCouple>(kFirst)->getLoopbackResource();
    // The resource already holds a series after construction, so later sizes are counted from this
    // one and not from zero.
    const int fileSize = resource->seriesRef().size();
    QVERIFY(fileSize > 0);

    // Zero keeps the tick timer off while the first value is still recorded at once. From here the
    // test drives the walk itself, and no tick of the event loop can come in between.
    resource->startAutofilling(0);
    QVERIFY(!resource->tickTimer().isActive());
    const unsigned int first = resource->current().value();
    // The start value is 28315 plus a whole number of hundreds from 0 to 19, so it is a full
    // degree from 10 up to 29 and below the upper bound.
    QVERIFY(first >= 28315 && first <= 30215);
    QCOMPARE((first - 28315) % 100, 0u);
    QCOMPARE(resource->seriesRef().size(), fileSize + 1);

    QDateTime t = m_timer->localDateTime();
    // At each bound the walk turns whichever way it went.
    for (const auto& bound : {qMakePair(28315u, 28365u), qMakePair(30315u, 30265u)}) {
        // Sets the walk on a bound by hand and then ticks once: 28315 must go up to 28365 and
        // 30315 down to 30265. Each bound records two values, the one set here and the one from
        // the tick.
        resource->fillCurrentValue(point(t = t.addSecs(1), bound.first));
        resource->onSingleShot(t = t.addSecs(1));
        QCOMPARE(resource->current().value(), bound.second);
    }
    unsigned int last = resource->current().value();
    for (int i = 0; i < 100; ++i) {
        resource->onSingleShot(t = t.addSecs(1));
        const unsigned int now = resource->current().value();
        // Each step is exactly half a degree up or down, and standing still is a failure too. The
        // unsigned subtraction cannot wrap, as the value never falls below 28315.
        QVERIFY(now == last + 50 || now == last - 50);
        QVERIFY(now >= 28315 && now <= 30315);
        QCOMPARE(resource->current().timestamp(), t);
        last = now;
    }
    // One value from the start, four from the two bounds and a hundred from the loop, so nothing
    // was recorded twice or dropped.
    QCOMPARE(resource->seriesRef().size(), fileSize + 1 + 4 + 100);

    QVector<unsigned int> recorded;
    for (int i = fileSize; i < resource->seriesRef().size(); ++i)
        recorded << resource->seriesRef().at(i).value();
    // The points are by now stamped more than a minute and a half ahead, as t moved one second for
    // each of 104 steps. An item stamped no later than this moment therefore carries its sending
    // time and not the point's.
    const QDateTime by = QDateTime::currentDateTime();
    QCOMPARE(reports(room, items, kFirst, C::TemperatureSensor_Temperature, 0, by), recorded);
    // The average of one sensor is its value.
    QCOMPARE(reports(room, items, kSub, C::Climate_Temperature, 0, by), recorded);
}

void TestClimateSubTwin::subsystemAverage_data()
{
    QTest::addColumn<bool>("items");
    QTest::newRow("items") << true;
    QTest::newRow("legacy") << false;
}

void TestClimateSubTwin::subsystemAverage()
{
    QFETCH(bool, items);
    // The fan between the two sensors shows that the average picks out the sensors: memberCount is
    // 2 of three members, and the second sensor has the id kFirst + 2.
    Room room(items, QStringLiteral("SFS"));
    QCOMPARE(room.twin->resource()->memberCount(), 2);
    const QDateTime t = m_timer->localDateTime().addSecs(1);
    room.member<TmpSensorCouple>(kFirst)->getLoopbackResource()->fillCurrentValue(point(t, 29000));
    room.member<TmpSensorCouple>(kFirst + 2)->getLoopbackResource()->fillCurrentValue(point(t, 30000));
    // The first fill is averaged with whatever the other sensor held, so the list may contain more
    // values. Just the last is known: (29000 + 30000) / 2 = 29500.
    const QVector<unsigned int> average = reports(room, items, kSub, C::Climate_Temperature, 0, QDateTime::currentDateTime());
    QVERIFY(!average.isEmpty());
    QCOMPARE(average.last(), 29500u);
    QCOMPARE(room.twin->resource()->current().value(), 29500u);
    // A subsystem with no series of its own starts nothing.
    room.twin->startAutofilling();
    QVERIFY(!room.twin->resource()->tickTimer().isActive());
}

void TestClimateSubTwin::charts_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<bool>("sensor");
    // -1: a run item; else the legacy request index.
    QTest::addColumn<int>("requestIndex");
    QTest::addColumn<int>("answerIndex");
    // In the items rows both indexes are -1 and the answer index is not read, since the answer is
    // a state item recognised by its class and key.
    QTest::newRow("sensor, items: a run item") << true << true << -1 << -1;
    QTest::newRow("sensor, legacy: a run item") << false << true << -1 << 2;
    QTest::newRow("sensor, legacy: variable 1") << false << true << 1 << 2;
    QTest::newRow("subsystem, items: a run item") << true << false << -1 << -1;
    QTest::newRow("subsystem, legacy: a run item") << false << false << -1 << 24;
    QTest::newRow("subsystem, legacy: variable 23") << false << false << 23 << 24;
}

// The live assistants ask with a run item in both protocols; a legacy twin answers on its
// legacy answer index, which the live side reads.
void TestClimateSubTwin::charts()
{
    QFETCH(bool, items);
    QFETCH(bool, sensor);
    QFETCH(int, requestIndex);
    QFETCH(int, answerIndex);

    // Two sensors, so that the subsystem's chart has a real average behind it. The sensor rows ask
    // the first one.
    Room room(items, QStringLiteral("SS"));
    const int id = sensor ? kFirst : kSub;
    const ClassId::Enum cls = sensor ? C::TemperatureSensor_Chart : C::Climate_Chart;
    const QJsonObject request = chartRequest();
    QUuid key;
    // The legacy request is the same JSON object sent as text. A run item carries the object
    // itself and also gives the key to look for in the answer.
    if (requestIndex >= 0)
        LightTest::deliverVariable(room.manager, id, requestIndex,
                                   LightTest::textValue(QString::fromUtf8(QJsonDocument(request).toJson())));
    else
        key = room.command(id, cls, Rozodu::createAtom(request), Rozodu::Action::run);

    if (items) {
        // The answer may come after the request has returned, so the macro keeps the event loop
        // running until exactly one item is there.
        QTRY_COMPARE(room.manager.synItems().size(), 1);
        const Rozodu::SynItem* answer = room.manager.synItems().first();
        QCOMPARE(answer->get_address()->id(), id);
        QCOMPARE(answer->get_address()->cls(), int(cls));
        QCOMPARE(answer->keyValue(), key);
        QVERIFY(!answer->getRawData().value("value").toObject().isEmpty());
        QCOMPARE(room.acks(), QStringList{ack(id, cls)});
        return;
    }
    // A legacy twin answers with a variable even when a run item asked, and sends no state item
    // beside it. For the subsystem the id is 30 * 256 + 24 = 7704, for the first sensor 21 * 256 +
    // 2 = 5378.
    QTRY_COMPARE(room.manager.variableSends.size(), 1);
    const Synchronizer::Variable answer = room.manager.variableSends.first().variables.value(0);
    QCOMPARE(int(answer.getId()), id * 256 + answerIndex);
    QVERIFY(QJsonDocument::fromJson(answer.getVal().GetString().toUtf8()).isObject());
    QCOMPARE(room.manager.synItems().size(), 0);
}

void TestClimateSubTwin::construction_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<bool>("described");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<LightTest::Registrations>("listened");
    QTest::addColumn<QStringList>("start");

    // The start column lists the whole start state in order. The listened column names first the
    // legacy indexes and then the item classes at which the subsystem takes commands.
    const int S = kSub;
    QTest::newRow("items, described, two of each")
        << true << true << "TTFFHHS"
        << LightTest::Registrations({}, {1050001, 1050002, 1050003, 1050004, 1050005, 1050006, 1050009, 1050010, 1050013})
        << QStringList{s(S, C::Climate_ThermoregulatorsOn, "false"), s(S, C::Climate_TargetTemperature, "29815"),
                       s(S, C::Climate_Preset, q("Auto")),      s(S, C::Climate_Mode, q("Auto")),
                       s(S, C::Climate_FanSpeedMode, q("Auto")), s(S, C::Climate_LouverMode, q("Auto")),
                       s(S, C::Climate_HeatedFloorsOn, "false"), s(S, C::Climate_FansOn, "false")};
    // Without a description the five thermoregulator dimensions, classes 1050002 to 1050006, take
    // no commands. They still appear in the start state, flagged as inconsistent, with 0 as the
    // target and Auto as the enumerators. The on functions stay unflagged even with no members.
    QTest::newRow("items, no description, no members")
        << true << false << ""
        << LightTest::Registrations({}, {1050001, 1050009, 1050010, 1050013})
        << QStringList{s(S, C::Climate_ThermoregulatorsOn, "false"), s(S, C::Climate_TargetTemperature, "0", true),
                       s(S, C::Climate_Preset, q("Auto"), true),      s(S, C::Climate_Mode, q("Auto"), true),
                       s(S, C::Climate_FanSpeedMode, q("Auto"), true), s(S, C::Climate_LouverMode, q("Auto"), true),
                       s(S, C::Climate_HeatedFloorsOn, "false"),      s(S, C::Climate_FansOn, "false")};
    // Each on function has two legacy answers, all on and all off: 3 and 4 for the
    // thermoregulators, 17 and 18 for the heated floors, 21 and 22 for the fans. Only the chart's
    // class 1050013 is listened to as an item.
    QTest::newRow("legacy, described, two of each")
        << false << true << "TTFFHHS"
        << LightTest::Registrations({1, 2, 5, 7, 9, 11, 13, 15, 16, 19, 20, 23}, {1050013})
        << QStringList{v(S, 3, "false"), v(S, 4, "true"),   v(S, 6, "29815"), v(S, 8, "1"),
                       v(S, 10, "1"),    v(S, 12, "1"),     v(S, 14, "1"),    v(S, 17, "false"),
                       v(S, 18, "true"), v(S, 21, "false"), v(S, 22, "true")};
    // Indexes 5, 7, 9, 11 and 13 go with the description. A legacy variable has no flag, so a
    // dimension without a value is told by the value itself: 0 for the target and -1 for the
    // enumerators.
    QTest::newRow("legacy, no description, no members")
        << false << false << "" << LightTest::Registrations({1, 2, 15, 16, 19, 20, 23}, {1050013})
        << QStringList{v(S, 3, "false"), v(S, 4, "true"),   v(S, 6, "0"),  v(S, 8, "-1"),
                       v(S, 10, "-1"),   v(S, 12, "-1"),    v(S, 14, "-1"), v(S, 17, "false"),
                       v(S, 18, "true"), v(S, 21, "false"), v(S, 22, "true")};
}

void TestClimateSubTwin::construction()
{
    QFETCH(bool, items);
    QFETCH(bool, described);
    QFETCH(QString, letters);
    QFETCH(LightTest::Registrations, listened);
    QFETCH(QStringList, start);

    Room room(items, letters, described ? fullDesc() : QJsonObject());
    ClimateCouple& twin = *room.twin;
    QCOMPARE(twin.thermoregulators().size(), letters.count('T'));
    QCOMPARE(twin.fans().size(), letters.count('F'));
    QCOMPARE(twin.heatedFloors().size(), letters.count('H'));
    QCOMPARE(twin.members().size(), letters.size());
    QCOMPARE(twin.self(), C::Climate);
    QVERIFY(qobject_cast<IThermoControlFacility*>(&twin));
    // The group value is not in the units of a command. The target is in kelvin, 298.15 where an
    // item says 29815, and the preset Auto is 1 here but 2 as the enumerator in an item's holder.
    QCOMPARE(twin.groupValue(ThermoDims::Target), described ? QVariant(298.15) : QVariant(0.0));
    QCOMPARE(twin.groupValue(ThermoDims::Preset), described ? QVariant(1) : QVariant(-1));
    // A group with no members counts as all off and not as all on. That is why the rows without
    // members expect the same pair as those with members switched off.
    QVERIFY(!twin.trsAllOn() && twin.trsAllOff() && !twin.fansAllOn() && twin.fansAllOff() && !twin.hfsAllOn()
            && twin.hfsAllOff());
    QCOMPARE(room.manager.synItems().size() + room.manager.variableSends.size(), 0);
    QCOMPARE(LightTest::registrations(room.manager, kSub, 1050000), listened);
    // Every unit and the resource follow the twin to its thread.
    for (QObject* child : twin.children())
        QCOMPARE(child->thread(), twin.thread());
    QVERIFY(twin.children().size() >= 10);
    QCOMPARE(twin.resource()->parent(), static_cast<QObject*>(&twin));

    QStringList out;
    // The caller owns the items of the start state, so each is deleted once it has been read.
    for (Rozodu::SynItem* item : twin.initialRozodu()) {
        QCOMPARE(item->action(), Rozodu::Action::state);
        out << s(item->get_address()->id(), ClassId::Enum(item->get_address()->cls()),
                 text(item->getRawData().value("value")), item->flags().testFlag(Rozodu::ActionMode::inconsistent));
        delete item;
    }
    // Both lists go into the same output, so the comparison also proves that the twin fills just
    // the one of its protocol and leaves the other empty.
    for (const Synchronizer::Variable& var : twin.initialVariables()) {
        QVERIFY(var.getTimeStamp().isValid());
        out << v(int(var.getId() >> 8), int(var.getId() & 0xFFu), LightTest::plain(var.getVal()).toString());
    }
    QCOMPARE(out, start);
    if (items)
        QVERIFY(!twin.trsOn() && !twin.fansOn() && !twin.hfsOn());
    if (items && described) {
        QCOMPARE(int(twin.targetTemp()), 29815);
        QCOMPARE(twin.preset(), Zir::Preset::Auto);
    }
}

// Rows: protocol, members, earlier commands, then one command (device, class or legacy index,
// value, action) and everything it gives: acknowledgements, then states (items) or variables
// in order; whether the thermoregulators' dimensions may change; the subsystem's own signals.
void TestClimateSubTwin::commands_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<Steps>("before");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("cls");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("acks");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("pushed");
    QTest::addColumn<int>("emitted");

    const int S = kSub;
    // The first three members by id. Their kinds depend on the row's letters, so a is a fan in
    // "FFF" and a thermoregulator in "TT".
    const int a = kFirst;
    const int b = kFirst + 1;
    const int c = kFirst + 2;
    const int set = int(Rozodu::Action::set);
    const int get = int(Rozodu::Action::get);
    const int fansOn = int(C::Climate_FansOn);
    const int target = int(C::Climate_TargetTemperature);
    const int preset = int(C::Climate_Preset);

    // After the first fan the group is neither all on nor all off and answers false with the mark.
    // The second changes nothing about that, so nothing is sent for the group until the third
    // makes it true.
    QTest::newRow("three fans off, fans on: inconsistent after the first, on after the last")
        << true << "FFF" << Steps{} << S << fansOn << 1 << set << QStringList{ack(S, C::Climate_FansOn)}
        << QStringList{s(a, C::Fan_On, "true"), s(S, C::Climate_FansOn, "false", true), s(b, C::Fan_On, "true"),
                       s(c, C::Fan_On, "true"), s(S, C::Climate_FansOn, "true")}
        << false << 1;
    // A switch to what the whole group already shows is dropped before the acknowledgement, and
    // the subsystem does not signal a change either.
    QTest::newRow("fans on again: nothing at all")
        << true << "FFF" << Steps{S, fansOn, 1} << S << fansOn << 1 << set << QStringList{} << QStringList{} << false
        << 0;
    QTest::newRow("fans get: acknowledged, nothing switched")
        << true << "FFF" << Steps{} << S << fansOn << 1 << get << QStringList{ack(S, C::Climate_FansOn)}
        << QStringList{} << false << 0;
    QTest::newRow("fans reset: acknowledged, nothing switched")
        << true << "FFF" << Steps{} << S << fansOn << 1 << int(Rozodu::Action::reset)
        << QStringList{ack(S, C::Climate_FansOn)} << QStringList{} << false << 0;
    // The steps leave fan 21 off and fans 22 and 23 on. Whichever way the unreadable holder were
    // taken, as true or as false, some fan would switch and show up in the answers.
    QTest::newRow("fans set with an unreadable holder after the members parted: nothing switched")
        << true << "FFF" << Steps{S, fansOn, 1, a, int(C::Fan_On), 0} << S << fansOn << kWrongHolder << set
        << QStringList{ack(S, C::Climate_FansOn)} << QStringList{} << false << 0;
    QTest::newRow("target set with an unreadable holder: nothing pushed")
        << true << "TT" << Steps{} << S << target << kWrongHolder << set << QStringList{ack(S, C::Climate_TargetTemperature)}
        << QStringList{} << false << 0;
    // An empty group is not all on, so the command is not dropped as a repeat. It is acknowledged
    // and signalled once, though there is no member to switch.
    QTest::newRow("no fans, fans on: the acknowledgement only")
        << true << "TS" << Steps{} << S << fansOn << 1 << set << QStringList{ack(S, C::Climate_FansOn)}
        << QStringList{} << false << 1;
    // The fan acknowledges under its own id and the subsystem only follows with its state, so its
    // own signal stays at 0. The group's state still carries the key of the fan's command.
    QTest::newRow("one fan on alone: the group turns inconsistent")
        << true << "FFF" << Steps{} << a << int(C::Fan_On) << 1 << set << QStringList{ack(a, C::Fan_On)}
        << QStringList{s(a, C::Fan_On, "true"), s(S, C::Climate_FansOn, "false", true)} << false << 0;
    QTest::newRow("heated floors on")
        << true << "HH" << Steps{} << S << int(C::Climate_HeatedFloorsOn) << 1 << set
        << QStringList{ack(S, C::Climate_HeatedFloorsOn)}
        << QStringList{s(a, C::HeatedFloor_On, "true"), s(S, C::Climate_HeatedFloorsOn, "false", true),
                       s(b, C::HeatedFloor_On, "true"), s(S, C::Climate_HeatedFloorsOn, "true")}
        << false << 1;
    QTest::newRow("thermoregulators off after on")
        << true << "TT" << Steps{S, int(C::Climate_ThermoregulatorsOn), 1} << S << int(C::Climate_ThermoregulatorsOn)
        << 0 << set << QStringList{ack(S, C::Climate_ThermoregulatorsOn)}
        << QStringList{s(a, C::Thermoregulator_On, "false"), s(S, C::Climate_ThermoregulatorsOn, "false", true),
                       s(b, C::Thermoregulator_On, "false"), s(S, C::Climate_ThermoregulatorsOn, "false")}
        << false << 1;
    // While the members differ the group has no value to show and sends 0 with the mark. Once the
    // last thermoregulator has followed, it sends the common value without the mark.
    QTest::newRow("target 20 degrees: the mark after the first, the value after the last")
        << true << "TT" << Steps{} << S << target << 29315 << set << QStringList{ack(S, C::Climate_TargetTemperature)}
        << QStringList{s(a, C::Thermoregulator_TargetTemperature, "29315"),
                       s(S, C::Climate_TargetTemperature, "0", true),
                       s(b, C::Thermoregulator_TargetTemperature, "29315"),
                       s(S, C::Climate_TargetTemperature, "29315")}
        << true << 1;
    // 35315 is above the upper bound of 30315, so no member is touched. The group sends the 29815
    // it holds, which puts a client that already shows the new value right again.
    QTest::newRow("target 80 degrees, refused: no member changes, the group answers its value")
        << true << "TT" << Steps{} << S << target << 35315 << set << QStringList{ack(S, C::Climate_TargetTemperature)}
        << QStringList{s(S, C::Climate_TargetTemperature, "29815")} << false << 1;
    // The steps set the first member to Day, then the group to Day, then the first member alone to
    // Manual. The command 3 is refused, and the group answers with the Day it was last given,
    // without a mark, although the members show Manual and Day.
    QTest::newRow("refused after the members parted: the group answers its value")
        << true << "TT" << Steps{a, int(C::Thermoregulator_Preset), 8, S, preset, 8, a, int(C::Thermoregulator_Preset), 1}
        << S << preset << 3 << set << QStringList{ack(S, C::Climate_Preset)}
        << QStringList{s(S, C::Climate_Preset, q("Day"))} << false << 1;
    QTest::newRow("preset of two flags, refused: the group answers Auto")
        << true << "TT" << Steps{} << S << preset << 3 << set << QStringList{ack(S, C::Climate_Preset)}
        << QStringList{s(S, C::Climate_Preset, q("Auto"))} << false << 1;
    QTest::newRow("preset Day")
        << true << "TT" << Steps{} << S << preset << 8 << set << QStringList{ack(S, C::Climate_Preset)}
        << QStringList{s(a, C::Thermoregulator_Preset, q("Day")), s(S, C::Climate_Preset, q("Auto"), true),
                       s(b, C::Thermoregulator_Preset, q("Day")), s(S, C::Climate_Preset, q("Day"))}
        << true << 1;
    // The members start as Auto, Day, Auto. After the first push they are Manual, Day, Auto, which
    // brings the mark; after the second, Manual, Manual, Auto, still parted and not reported
    // again; after the third they agree and the value goes out.
    QTest::newRow("preset Manual over members that differ before: the mark until the last")
        << true << "TTT" << Steps{b, int(C::Thermoregulator_Preset), 8} << S << preset << 1 << set
        << QStringList{ack(S, C::Climate_Preset)}
        << QStringList{s(a, C::Thermoregulator_Preset, q("Manual")), s(S, C::Climate_Preset, q("Auto"), true),
                       s(b, C::Thermoregulator_Preset, q("Manual")), s(c, C::Thermoregulator_Preset, q("Manual")),
                       s(S, C::Climate_Preset, q("Manual"))}
        << true << 1;
    // Unlike an on function, a dimension is pushed again even when it is held already. The members
    // never differ on the way, so the group sends its value once and no mark.
    QTest::newRow("preset Auto, held already: the members answer, then the group its value")
        << true << "TT" << Steps{} << S << preset << 2 << set << QStringList{ack(S, C::Climate_Preset)}
        << QStringList{s(a, C::Thermoregulator_Preset, q("Auto")), s(b, C::Thermoregulator_Preset, q("Auto")),
                       s(S, C::Climate_Preset, q("Auto"))}
        << true << 1;
    QTest::newRow("louver Horizontal")
        << true << "T" << Steps{} << S << int(C::Climate_LouverMode) << 4 << set
        << QStringList{ack(S, C::Climate_LouverMode)}
        << QStringList{s(a, C::Thermoregulator_LouverMode, q("Horizontal")), s(S, C::Climate_LouverMode, q("Horizontal"))}
        << true << 1;
    QTest::newRow("target get: acknowledged, nothing pushed")
        << true << "TT" << Steps{} << S << target << 29315 << get << QStringList{ack(S, C::Climate_TargetTemperature)}
        << QStringList{} << false << 0;
    QTest::newRow("no thermoregulators, target: the acknowledgement only")
        << true << "FF" << Steps{} << S << target << 29315 << set << QStringList{ack(S, C::Climate_TargetTemperature)}
        << QStringList{} << false << 1;
    // Differs from the fans: a thermoregulator changed on its own makes the group send nothing,
    // neither a value nor a mark. Just a push through the subsystem reports parted members.
    QTest::newRow("a thermoregulator target alone: the group keeps its value")
        << true << "TT" << Steps{} << a << int(C::Thermoregulator_TargetTemperature) << 29315 << set
        << QStringList{ack(a, C::Thermoregulator_TargetTemperature)}
        << QStringList{s(a, C::Thermoregulator_TargetTemperature, "29315")} << true << 0;

    // Without a flag the parted state is shown by both answers being false. The first fan clears
    // all off (22), and only the last sets all on (21). The legacy protocol sends no
    // acknowledgement.
    QTest::newRow("legacy 19: fans on")
        << false << "FFF" << Steps{} << S << 19 << 1 << set << QStringList{}
        << QStringList{v(a, 2, "true"), v(S, 22, "false"), v(b, 2, "true"), v(c, 2, "true"), v(S, 21, "true")}
        << false << 1;
    QTest::newRow("legacy 1 while all on: nothing, no signal")
        << false << "TT" << Steps{S, 1, 1} << S << 1 << 1 << set << QStringList{} << QStringList{} << false << 0;
    // Switching off has an index of its own beside the one for on, so the value sent is 1 here as
    // well and the index alone decides the direction.
    QTest::newRow("legacy 16 after 15: heated floors off")
        << false << "HH" << Steps{S, 15, 1} << S << 16 << 1 << set << QStringList{}
        << QStringList{v(a, 2, "false"), v(S, 17, "false"), v(b, 2, "false"), v(S, 18, "true")} << false << 1;
    QTest::newRow("legacy 5: 20 degrees")
        << false << "TT" << Steps{} << S << 5 << 29315 << set << QStringList{}
        << QStringList{v(a, 4, "29315"), v(S, 6, "0"), v(b, 4, "29315"), v(S, 6, "29315")} << true << 1;
    QTest::newRow("legacy 5: 80 degrees refused, the group answers its value")
        << false << "TT" << Steps{} << S << 5 << 35315 << set << QStringList{} << QStringList{v(S, 6, "29815")} << false
        << 1;
    // An enumerated dimension sends -1 while the members differ, where the target in the row
    // before sends 0.
    QTest::newRow("legacy 9: mode Heating")
        << false << "TT" << Steps{} << S << 9 << 3 << set << QStringList{}
        << QStringList{v(a, 8, "3"), v(S, 10, "-1"), v(b, 8, "3"), v(S, 10, "3")} << true << 1;
    QTest::newRow("legacy 5: the target held already")
        << false << "T" << Steps{} << S << 5 << 29815 << set << QStringList{}
        << QStringList{v(a, 4, "29815"), v(S, 6, "29815")} << true << 1;
    QTest::newRow("legacy 13: a louver bit outside the set, refused")
        << false << "TT" << Steps{} << S << 13 << 6 << set << QStringList{} << QStringList{v(S, 14, "1")} << false << 1;
    // With no thermoregulator there is nothing to push and no state to send, yet the subsystem
    // still signals once that it handled the command.
    QTest::newRow("legacy 7 without thermoregulators: nothing sent")
        << false << "F" << Steps{} << S << 7 << 3 << set << QStringList{} << QStringList{} << false << 1;
}

void TestClimateSubTwin::commands()
{
    QFETCH(bool, items);
    QFETCH(QString, letters);
    QFETCH(Steps, before);
    QFETCH(int, id);
    QFETCH(int, cls);
    QFETCH(int, value);
    QFETCH(int, action);
    QFETCH(QStringList, acks);
    QFETCH(QStringList, answers);
    QFETCH(bool, pushed);
    QFETCH(int, emitted);

    Room room(items, letters);
    run(room, items, before);
    // The earlier commands are only there to set the stage, so their traffic is dropped and the
    // maps are taken after them.
    room.manager.clear();
    const QVector<ThermoControlData> maps = room.thermoMaps();
    QList<QByteArray> changed;
    // Declared after the list and the room, so it is destroyed first and takes the connection with
    // it. The lambda then cannot write into a dead list while the twin is torn down, even when a
    // check returns early.
    QObject context;
    connect(room.twin.get(), &IEquipment::stateChanged, &context, [&](const QObject* sender, const QByteArray& d) {
        if (sender == room.twin.get())
            changed << d;
    });

    // Taken on both sides of the command to bracket the stamps. An acknowledgement must be stamped
    // 10 ms after the moment of handling and a state 40 ms after it, so a client sees the
    // acknowledgement as the earlier one.
    const QDateTime sent = QDateTime::currentDateTime();
    QUuid key;
    if (items)
        key = room.command(id, ClassId::Enum(cls), holder(cls, value), Rozodu::Action::Enum(action));
    else
        LightTest::deliverVariable(room.manager, id, cls, LightTest::intValue(value));
    const QDateTime done = QDateTime::currentDateTime();

    QCOMPARE(room.acks(), acks);
    QCOMPARE(items ? room.states() : room.variables(), answers);
    if (items) {
        QCOMPARE(room.manager.variableSends.size(), 0);
        for (const Rozodu::AckItem* item : room.manager.ackItems()) {
            QCOMPARE(item->keyValue(), key);
            QVERIFY2(item->timestamp() >= sent.addMSecs(10) && item->timestamp() <= done.addMSecs(10),
                     qPrintable(item->timestamp().toString(Qt::ISODateWithMs) + " " + sent.toString(Qt::ISODateWithMs)));
        }
        for (const Rozodu::SynItem* item : room.manager.synItems()) {
            // Holds for the states of the members too, not just for the group's: the subsystem
            // hands the key of its command on to each member it changes.
            QCOMPARE(item->keyValue(), key);
            QVERIFY(item->timestamp() >= sent.addMSecs(40) && item->timestamp() <= done.addMSecs(40));
        }
    } else {
        QCOMPARE(room.manager.synItems().size() + room.manager.ackItems().size(), 0);
    }
    // Checked in one direction only. A row marked as pushed may change the maps or, when the value
    // was held already, leave them equal, so nothing is demanded there.
    if (!pushed)
        QCOMPARE(room.thermoMaps(), maps);
    QCOMPARE(changed.size(), emitted);
    // The signal's detail is the key of the command that caused it. A legacy variable has no key,
    // so the detail is empty.
    for (const QByteArray& detail : qAsConst(changed))
        QCOMPARE(detail, items ? key.toByteArray() : QByteArray());
}

void TestClimateSubTwin::startStateFollowsMembers_data()
{
    QTest::addColumn<bool>("items");
    QTest::newRow("items") << true;
    QTest::newRow("legacy") << false;
}

// A resumed session starts from what the members show: a pushed target in the member's own
// start state, a fan switched off alone in the subsystem's.
void TestClimateSubTwin::startStateFollowsMembers()
{
    QFETCH(bool, items);
    Room room(items, QStringLiteral("TFF"));
    const int t = kFirst;
    const int f = kFirst + 1;
    if (items) {
        // Target to 20 degrees and all fans on through the subsystem, then the first fan off on
        // its own. The fans end up parted, one off and one on.
        run(room, true, {kSub, int(C::Climate_TargetTemperature), 29315, kSub, int(C::Climate_FansOn), 1,
                         f, int(C::Fan_On), 0});
    } else {
        run(room, false, {kSub, 5, 29315, kSub, 19, 1});
        // The fan is on from the group command before, and its legacy index 1 with the value 1
        // switches it off again, as the check below confirms.
        LightTest::deliverVariable(room.manager, f, 1, LightTest::intValue(1));
    }
    QVERIFY(!room.twin->fansAllOn() && !room.twin->fansAllOff());

    QStringList member;
    for (Rozodu::SynItem* item : room.member<ThermoregulatorCouple>(t)->initialRozodu()) {
        if (item->get_address()->cls() == int(C::Thermoregulator_TargetTemperature))
            member << text(item->getRawData().value("value"));
        delete item;
    }
    for (const Synchronizer::Variable& var : room.member<ThermoregulatorCouple>(t)->initialVariables())
        if ((var.getId() & 0xFFu) == 4u)
            member << LightTest::plain(var.getVal()).toString();
    QCOMPARE(member, QStringList{"29315"});

    QStringList group;
    for (Rozodu::SynItem* item : room.twin->initialRozodu()) {
        const int cls = item->get_address()->cls();
        if (cls == int(C::Climate_FansOn) || cls == int(C::Climate_TargetTemperature))
            group << s(kSub, ClassId::Enum(cls), text(item->getRawData().value("value")),
                       item->flags().testFlag(Rozodu::ActionMode::inconsistent));
        delete item;
    }
    for (const Synchronizer::Variable& var : room.twin->initialVariables()) {
        const int index = int(var.getId() & 0xFFu);
        if (index == 6 || index == 21 || index == 22)
            group << v(kSub, index, LightTest::plain(var.getVal()).toString());
    }
    if (items) {
        // The start state tells the parted fans apart by the mark with items and by two false
        // answers in legacy mode, in the same form as a running command reports them.
        QCOMPARE(group, (QStringList{s(kSub, C::Climate_TargetTemperature, "29315"),
                                     s(kSub, C::Climate_FansOn, "false", true)}));
        // The unit keeps the last command.
        QVERIFY(room.twin->fansOn());
        QCOMPARE(int(room.twin->targetTemp()), 29315);
    } else {
        QCOMPARE(group, (QStringList{v(kSub, 6, "29315"), v(kSub, 21, "false"), v(kSub, 22, "false")}));
    }
}

void TestClimateSubTwin::legacyWrongTypes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("index");
    // The chart indexes 1 and 23 expect a JSON text and get an int. The target and the preset
    // expect a number and get a text.
    QTest::newRow("sensor chart request as an int") << kFirst << 1;
    QTest::newRow("subsystem chart request as an int") << kSub << 23;
    QTest::newRow("subsystem target as text") << kSub << 5;
    QTest::newRow("subsystem preset as text") << kSub << 7;
}

// A legacy value of the wrong type is warned about and answered by nothing; the twin still
// announces that it handled the index.
void TestClimateSubTwin::legacyWrongTypes()
{
    QFETCH(int, id);
    QFETCH(int, index);
    // The thermoregulator is there so that a misread target or preset would have a member to reach
    // and would show in the maps.
    Room room(false, QStringLiteral("ST"));
    const QVector<ThermoControlData> maps = room.thermoMaps();
    QObject* twin = id == kSub ? static_cast<QObject*>(room.twin.get()) : room.members.first().data();
    QList<QByteArray> changed;
    QObject context;
    // The twin may be the sensor or the subsystem, which share no twin class here, so the cast
    // goes across from QObject to the common shell and from there to the interface that declares
    // the signal.
    connect(static_cast<IEquipment*>(dynamic_cast<EquipmentShell*>(twin)), &IEquipment::stateChanged, &context,
            [&](const QObject* sender, const QByteArray& d) {
                if (sender == twin)
                    changed << d;
            });
    // Starts after the room is built, so a warning given during construction does not count
    // towards the one expected here.
    BelvoTest::MessageCapture capture;
    const bool chart = index == 1 || index == 23;
    LightTest::deliverVariable(room.manager, id, index,
                               chart ? LightTest::intValue(5) : LightTest::textValue(QStringLiteral("29315")));
    // Chart answers can arrive through the event loop, so an answer sent by mistake gets time to
    // appear before the sends are counted.
    QTest::qWait(50);
    QCOMPARE(capture.texts(QtWarningMsg).filter(QStringLiteral("Wrong value type:")).size(), 1);
    QCOMPARE(changed, QList<QByteArray>{QByteArray()});
    QCOMPARE(room.manager.variableSends.size() + room.manager.synItems().size(), 0);
    QCOMPARE(room.thermoMaps(), maps);
}

namespace {

// A thermoregulator that is a simulated device without the facility part.
class BareThermoregulator : public EngineryCouple
{
public:
    // Overrides just enough to be built and stands apart from IThermoControlFacility, the
    // interface through which the dimensions of a thermoregulator are reached.
    BareThermoregulator(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : EngineryCouple(record, providers, manager)
    {
    }
    bool isActive() const override { return false; }
    void setActive(bool, bool, const QUuid&) override {}
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override { return {}; }
};

} // namespace

// Members of the group types that are no simulated devices of their kind are left out, each
// named in a warning; the others work as ever.
void TestClimateSubTwin::membersThatCannotTakePart()
{
    System::CoreOptions options;
    options.setProjectSrc(ProjectSrc::Demo);
    options.setUseJSONPacketsInDemo(true);
    options.setUseTokenLocationID(false);
    RecordingNavoManager manager;
    auto bare = LightTest::record(QStringLiteral("Thermoregulator"), 21);
    auto live = LightTest::record(QStringLiteral("Fan"), 22);
    auto fan = LightTest::record(QStringLiteral("Fan"), 23);
    // Three cases side by side: 21 is a simulated device without the facility, 22 an object of the
    // live side and no twin at all, and 23 a proper fan twin.
    DuvovodazShell::Members members{
        QSharedPointer<EngineryShell>(new BareThermoregulator(&bare->enginery, bare->providers, &manager)),
        QSharedPointer<EngineryShell>(ClimateTest::build(*live, &manager).release()),
        QSharedPointer<EngineryShell>(new FanCouple(&fan->enginery, fan->providers, &manager))};
    Zir::Duvovodaz record;
    record.fill(QJsonObject{{"id", kSub}, {"type", "Climate"}, {"locationID", 3},
                            {"attributes", ClimateTest::climateAttributes(fullDesc())}});
    // Has to be in place before the twin is built, because the members are sorted out and the
    // warnings given in its constructor.
    BelvoTest::MessageCapture capture;
    ClimateCouple twin(&record, members, &manager);
    QCOMPARE(capture.texts(QtWarningMsg).filter(QStringLiteral("left out")).size(), 2);
    QVERIFY(capture.contains(QStringLiteral("member 21")));
    QVERIFY(capture.contains(QStringLiteral("member 22")));
    QVERIFY(twin.thermoregulators().isEmpty());
    QCOMPARE(twin.fans().size(), 1);
    // Left out means out of the groups only. The member list still holds all three, the two
    // unusable ones included.
    QCOMPARE(twin.members().size(), 3);
    manager.clear();
    const QUuid key = QUuid::createUuid();
    // Calls the handler directly with a key, without going through an item. Fan 23 alone makes the
    // group all on, so the left-out fan 22 does not hold it back.
    twin.__fansOn(key, true);
    QVERIFY(twin.fansAllOn());
}

// The twin goes first, as the registry may order it: its members and sensors change on without
// it, and it reports nothing.
void TestClimateSubTwin::unloadReportsNothing()
{
    Room room(true, QStringLiteral("TFS"));
    TmpSensorLbkResource* sensor = room.member<TmpSensorCouple>(kFirst + 2)->getLoopbackResource();
    // From here the members are on their own: the subsystem's registrations must be gone and the
    // sensor must no longer list the subsystem's resource, or the next value would be passed to a
    // destroyed object.
    room.twin.reset();
    QCOMPARE(LightTest::registrations(room.manager, kSub, 1050000), LightTest::Registrations());
    QVERIFY(sensor->subgineries().isEmpty());
    room.manager.clear();
    room.command(kFirst + 1, C::Fan_On, holder(int(C::Fan_On), 1));
    room.command(kFirst, C::Thermoregulator_TargetTemperature, holder(int(C::Thermoregulator_TargetTemperature), 29315));
    // Changes the dimension directly on the member, the way a push does, to a value different from
    // the one just commanded, so it yields a state of its own.
    room.member<ThermoregulatorCouple>(kFirst)->setDim(ThermoDims::Target, 290.15, QUuid::createUuid(), true, true);
    sensor->fillCurrentValue(point(m_timer->localDateTime().addSecs(1), 29000));
    for (const Rozodu::SynItem* item : room.manager.synItems())
        QVERIFY(item->get_address()->id() != kSub);
    // One state each for the fan, the commanded target, the directly set target and the sensor's
    // value. The exact count shows that the members still report without the subsystem.
    QCOMPARE(room.manager.synItems().size(), 4);
}

// The registry builds the twins on a loader thread and moves them to the gateway's: the units
// and resources go with them, so the tick runs there.
void TestClimateSubTwin::builtOnLoaderThreadAutofills()
{
    System::CoreOptions options;
    options.setProjectSrc(ProjectSrc::Demo);
    options.setUseJSONPacketsInDemo(true);
    options.setUseTokenLocationID(false);
    RecordingNavoManager manager;
    auto rec = LightTest::record(QStringLiteral("TemperatureSensor"), 21);
    TmpSensorCouple* sensor = nullptr;
    QThread* gui = QThread::currentThread();
    // Qt lets an object be moved only from the thread it lives in, so moveToThread is called
    // inside the loader, right after construction, and not from the test's thread.
    std::unique_ptr<QThread> loader(QThread::create([&] {
        sensor = new TmpSensorCouple(&rec->enginery, rec->providers, &manager);
        sensor->moveToThread(gui);
    }));
    loader->start();
    // The pointer is written by the loader and read only after this wait, so the two threads never
    // use it at the same time.
    QVERIFY(loader->wait(10000));
    std::unique_ptr<TmpSensorCouple> owned(sensor);
    QCOMPARE(sensor->getLoopbackResource()->thread(), gui);
    // Starting records one value at once. The second has to come from the tick timer, which fires
    // only if the resource belongs to this thread, whose event loop the last check keeps running
    // for up to three seconds.
    const int size = sensor->getLoopbackResource()->seriesRef().size();
    sensor->startAutofilling();
    QCOMPARE(sensor->getLoopbackResource()->seriesRef().size(), size + 1);
    QTRY_COMPARE_WITH_TIMEOUT(sensor->getLoopbackResource()->seriesRef().size(), size + 2, 3000);
}

BELVO_TEST_MAIN(TestClimateSubTwin)
#include "tst_climatesubtwin.moc"
