/*
 * Exercises the base classes of devices and subsystems without any network. Small concrete
 * subclasses are built on records filled from JSON and send into a RecordingNavoManager, whose
 * lists of variables, items and topics the checks then read. Live classes cover sending, rights,
 * attaching and topics, while simulated ones cover the state a subsystem derives from its members.
 * What a shell does also depends on one CoreOptions object shared by the whole run, so it is put
 * back to known values before each test and data row.
 */
#include "entities/core/tiers/DuvovodazCouple.h"
#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "entities/core/tiers/EngineryObject.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "model/attributes/BasicLightAttributes.h"
#include "model/attributes/DimmingLightAttributes.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"
#include "sync/variables/VarId.h"
#include "sync/variables/Variable.h"

#include "support/JsonText.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <thread>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::RecordingNavoManager;
using Rozodu::ClassId;
using Rights = Auth::AccessRights;
using Synchronizer::Value;
using Synchronizer::Variable;

using BelvoTest::parseObject;

namespace {

// The caller owns the record. The shells take it as a raw pointer, so each test keeps it in a
// local declared before the shell and thereby destroyed after it.
std::unique_ptr<Zir::Enginery> enginery(const QJsonObject& object)
{
    auto record = std::make_unique<Zir::Enginery>();
    record->fill(object);
    return record;
}

// Writes neither attributes nor a recipe, which engineryRecord() relies on for its bare device.
// The key is new on each call, so a test that needs a fixed key must use the JSON overload.
std::unique_ptr<Zir::Enginery> enginery(int id, const QString& type)
{
    return enginery(QJsonObject{{"id", id},
                                {"key", QUuid::createUuid().toString()},
                                {"name", QStringLiteral("dev%1").arg(id)},
                                {"type", type}});
}

// The tests pass id 9 and location 5, two different numbers, so that an address or variable id
// built from the wrong one of them shows up.
std::unique_ptr<Zir::Duvovodaz> duvovodaz(int id, int location, const QString& type = QStringLiteral("Lighting"))
{
    auto record = std::make_unique<Zir::Duvovodaz>();
    record->fill(QJsonObject{{"id", id},
                             {"key", QUuid::createUuid().toString()},
                             {"name", QStringLiteral("sub%1").arg(id)},
                             {"type", type},
                             {"locationID", location}});
    return record;
}

// Tells whether a thread other than the probe holds the mutex. The attempt needs its own thread
// because a recursive mutex lets its owner lock it again, so trying from the calling thread would
// succeed even while it is held.
bool lockHeldByOther(QRecursiveMutex& mutex)
{
    bool locked = false;
    std::thread probe([&] {
        // A timeout of 0 makes the attempt return at once instead of waiting for the holder, which
        // is blocked in join() meanwhile and could not let go. The probe must undo its own
        // successful lock, since only the locking thread may unlock.
        locked = !mutex.tryLock(0);
        if (!locked)
            mutex.unlock();
    });
    // Joining before the return makes the probe's write to the captured local visible and keeps
    // that local alive for as long as the thread uses it.
    probe.join();
    return locked;
}

// A live device that keeps the attributes of a dimmable light.
class LiveDimmer : public EngineryObjTemplate<Zir::DimmingLightAttributes, unsigned int>
{
    Q_OBJECT
public:
    LiveDimmer(const Zir::Enginery* record, Synchronizer::INavoManager* manager)
        : EngineryObjTemplate(record, {}, manager)
    {
        // The devices do this in their constructors. The live subsystem below does not, and its
        // count stays at 0 until it is attached.
        referenceFromBirth();
    }
};

// A simulated device: on and off, nothing to announce.
class Couple : public EngineryCplTemplate<Zir::DimmingLightAttributes, bool>
{
    Q_OBJECT
public:
    Couple(const Zir::Enginery* record, Synchronizer::INavoManager* manager) : EngineryCplTemplate(record, {}, manager)
    {
        referenceFromBirth();
    }
    // Stores the state and keeps the arguments for setActiveNotifies() to compare. It emits
    // nothing itself, and the quiet row there expects no stateChanged at all, so a notification
    // must come from the subsystem's call.
    void setActive(bool on, bool flag, const QUuid& key) override
    {
        storeActive(on);
        calls.append({on, flag, key});
    }
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Variable> initialVariables() override { return {}; }

    // Filled by position in setActive(). The first two members are both bool, so swapping them
    // would still compile and mix up the recorded arguments.
    struct Call
    {
        bool on;
        bool flag;
        QUuid key;
    };
    QVector<Call> calls;
};

// A live lighting subsystem that subscribes its state topics while referenced.
class LiveLighting : public DuvovodazObject
{
    Q_OBJECT
public:
    using DuvovodazObject::DuvovodazObject;
    ClassId::Enum self() const override { return ClassId::Lighting; }
    // Counts through the base first and acts only on the step from 0 to 1, so further references
    // add no second subscription.
    int addRef() override
    {
        const int count = DuvovodazObject::addRef();
        if (count == 1) {
            // Records whether the variable manager's mutex is already held by whoever adds the
            // first reference. Without a manager the test short-circuits to false instead of
            // dereferencing null.
            lockedAtFirst = navoManager() && lockHeldByOther(navoManager()->variableManager().mutex());
            // An empty list of tails asks for the whole subtree, which attachAndDetach() sees as
            // one topic ending in #.
            mqttSubsribe({});
        }
        return count;
    }
    // Mirror of addRef(): the subscription goes when the last reference does, after the base has
    // lowered the count.
    int release() override
    {
        const int count = DuvovodazObject::release();
        if (count == 0)
            mqttUnsubsribe({});
        return count;
    }
    void onAttach() override { steps.append(QStringLiteral("attach")); }
    void onDetach() override { steps.append(QStringLiteral("detach")); }
    // Keeps the sender as a bare pointer. It is good for comparing identity while the member
    // lives, not for later use.
    void onItemStateChanged(const QObject* sender, const QByteArray& detail) override
    {
        states.append(qMakePair(sender, detail));
    }

    QStringList steps;
    QVector<QPair<const QObject*, QByteArray>> states;
    bool lockedAtFirst = false;
};

// The simulated counterpart of LiveLighting. It announces no initial items or variables, so what
// the recording manager holds after a call comes from that call.
class SimLighting : public DuvovodazCouple
{
    Q_OBJECT
public:
    using DuvovodazCouple::DuvovodazCouple;
    ClassId::Enum self() const override { return ClassId::Lighting; }
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Variable> initialVariables() override { return {}; }
};

Value intValue(int v)
{
    Value value;
    value.SetInt(v);
    return value;
}

// Keeps the order of the list, as the position in the struct gives each number its meaning: {50,
// 25, 0, 77} is red, green, blue and level.
Value structOf(const QVector<int>& values)
{
    QVector<Value> members;
    for (int v : values)
        members.append(intValue(v));
    Value value;
    value.SetStruct(members);
    return value;
}

// Turns a value into text so that structs and scalars can be compared alike and shown in a
// failure. The wrapping variable has the fixed id 0, so a differing id cannot show here and has to
// be checked separately.
QString textOf(const Value& value)
{
    return QString::fromUtf8(BelvoTest::compact(Variable(0, value).toJson(false, false)));
}

// A simulated lighting subsystem and simulated members switched as given; nothing recorded yet.
struct SimulatedSubsystem
{
    // Members get the ids 30, 31 and so on, in the order of the given states. An empty list is
    // allowed and yields a subsystem call with no members.
    explicit SimulatedSubsystem(const QVector<bool>& active)
    {
        for (int i = 0; i < active.size(); ++i) {
            // The vector may move its unique_ptrs when it grows, but the records themselves stay
            // where they are, so the raw pointers given to earlier couples remain valid.
            records.push_back(enginery(30 + i, QStringLiteral("DimmingLight")));
            auto couple = QSharedPointer<Couple>::create(records.back().get(), &manager);
            couple->setActive(active.at(i), false, QUuid());
            members.append(couple);
        }
        // The subsystem is built with an empty member list on purpose: the tests pass the couples
        // to each call themselves, so no state arrives through a member's signal.
        subsystem = std::make_unique<SimLighting>(record.get(), none, &manager);
        // Has to come last, so that anything sent while switching the members or building the
        // subsystem is not counted as the result of a test.
        manager.clear();
    }

    // Members are destroyed in reverse order of declaration. With the manager first and the
    // subsystem last, the subsystem goes before its record, the couples and the manager it was
    // built on.
    RecordingNavoManager manager;
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    DuvovodazCouple::Couples members;
    std::unique_ptr<Zir::Duvovodaz> record = duvovodaz(9, 5);
    DuvovodazShell::Members none;
    std::unique_ptr<SimLighting> subsystem;
};

} // namespace

using SendOp = std::function<void(EquipmentShell&)>;
// Lets a std::function travel through the QVariant-based data table of Qt Test. The macro has to
// stand at global scope and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(SendOp)
using Couples = DuvovodazCouple::Couples;

// Device and subsystem shells: legacy variables, groups, records, rights, attaching, state
// topics and the simulated subsystem state.
class TestShells : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

private Q_SLOTS:
    // Must exist before init() runs, which writes to it. Qt Test calls this once and init() before
    // each test function and each of its rows.
    void initTestCase() { m_options = std::make_unique<System::CoreOptions>(); }

    // Puts back the options that group(), subsystemAddressing() and readyAgainSubscribesAgain()
    // change, so no row depends on the one before it.
    void init()
    {
        m_options->setProjectSrc(ProjectSrc::Demo);
        m_options->setUseFerroProto(true);
        m_options->setUseJSONPacketsInDemo(true);
        m_options->setUseTokenLocationID(true);
    }

    // Each row holds a call, the variable id it must produce, the value as text and whether it
    // goes out as a request. Only the JSON object does.
    void legacySends_data()
    {
        QTest::addColumn<SendOp>("send");
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isRequest");
        // A variable id is the entity's id times 256 plus the index. For device 17 the base is
        // 4352, so index 2 gives 4354 and index 255, the highest that fits the low byte, gives
        // 4607.
        const uint base = 17 * 256;
        QTest::newRow("int") << SendOp([](EquipmentShell& s) { s.sendInt(2, -5); }) << base + 2
                             << textOf(intValue(-5)) << false;
        Value on;
        on.SetBool(true);
        QTest::newRow("bool") << SendOp([](EquipmentShell& s) { s.sendBool(255, true); }) << base + 255
                              << textOf(on) << false;
        Value text;
        // The object is sent as a string in compact form: the spaces of the input below are gone
        // from the expected text.
        text.SetString(QStringLiteral("{\"a\":1,\"b\":[true]}"));
        QTest::newRow("json object") << SendOp([](EquipmentShell& s) { s.sendJsonObject(4, parseObject("{ \"a\" : 1, \"b\": [ true ] }")); })
                                     << base + 4 << textOf(text) << true;
        // Colour parts are sent as whole percentages, so 255 becomes 100. Without a level the
        // struct has three members, not a fourth with a default.
        QTest::newRow("pure red") << SendOp([](EquipmentShell& s) { s.sendColor(3, Qt::red); }) << base + 3
                                  << textOf(structOf({100, 0, 0})) << false;
        // 128 of 255 is 50.2 percent and 64 is 25.1, which gives 50 and 25. The level 77 is
        // already a percentage and goes out unchanged as the fourth member.
        QTest::newRow("colour and level") << SendOp([](EquipmentShell& s) { s.sendColor(3, QColor(128, 64, 0), 77); })
                                          << base + 3 << textOf(structOf({50, 25, 0, 77})) << false;
        // Hue 240 at full saturation and value is pure blue. The struct must hold its RGB parts,
        // not hue, saturation and value.
        QTest::newRow("hsv colour in rgb") << SendOp([](EquipmentShell& s) { s.sendColor(1, QColor::fromHsv(240, 255, 255)); })
                                           << base + 1 << textOf(structOf({0, 0, 100})) << false;
    }

    void legacySends()
    {
        QFETCH(SendOp, send);
        QFETCH(uint, id);
        RecordingNavoManager manager;
        const auto record = enginery(17, QStringLiteral("DimmingLight"));
        LiveDimmer device(record.get(), &manager);
        send(device);
        // QCOMPARE leaves the test on failure, so the calls of first() below are not reached with
        // an empty list. The count also catches a call that sends twice.
        QCOMPARE(manager.variableSends.size(), 1);
        const auto& sent = manager.variableSends.first();
        QCOMPARE(sent.variables.size(), 1);
        QCOMPARE(sent.variables.first().getId(), id);
        // Compares the whole set of attributes, so a further flag next to isValid fails as well as
        // a missing one.
        QCOMPARE(int(sent.variables.first().getAttributes()), int(Synchronizer::VariableFlag::isValid));
        QTEST(textOf(sent.variables.first().getVal()), "value");
        QTEST(sent.isRequest, "isRequest");
        QVERIFY(!sent.isRawData);
    }

    // Variables use the plain id even where the subsystem is addressed by its location.
    void variablesUseThePlainId()
    {
        // init() has switched addressing by location on, so devClassId() gives 5 here. The
        // variable must still carry 9 * 256 + 6 = 2310, not 5 * 256 + 6 = 1286.
        RecordingNavoManager manager;
        const auto record = duvovodaz(9, 5);
        DuvovodazShell::Members members;
        SimLighting subsystem(record.get(), members, &manager);
        QCOMPARE(subsystem.devClassId(), 5);
        subsystem.sendBool(6, false);
        QCOMPARE(manager.variableSends.first().variables.first().getId(), Synchronizer::buildVarId(9, 6));
    }

    void processVariable()
    {
        // Overrides the hook that ProcessVariable() ends in and stores what it was handed. Being a
        // local class it cannot carry Q_OBJECT, and it needs no signals of its own.
        struct Probe : public LiveDimmer
        {
            using LiveDimmer::LiveDimmer;
            void processVariableLow(unsigned int index, bool hasValue, const Value& value, const QDateTime& stamp,
                                    bool isFirst) override
            {
                // Assigned by position, so the order must match the fields below. A value of -1
                // stands for anything that is not an int, including no value.
                seen = {int(index), hasValue, value.GetType() == Value::Int ? value.GetInt() : -1, stamp, isFirst};
            }
            struct
            {
                // Starts outside the range of an index, so a hook that was not called cannot pass
                // for one called with index 0.
                int index = -1;
                bool hasValue = false;
                int value = 0;
                QDateTime stamp;
                bool isFirst = false;
            } seen;
        };
        const auto record = enginery(17, QStringLiteral("DimmingLight"));
        Probe device(record.get(), nullptr);
        // Only the low byte arrives as the index: 0x12345605 gives 5. The upper part, 0x123456, is
        // not the device's id 17, and the variable is delivered all the same, so choosing the
        // right device is up to the caller.
        Variable full(0x12345605u, intValue(44));
        full.setTimeStamp(QDateTime::fromMSecsSinceEpoch(1600000000000));
        device.ProcessVariable(full, true);
        QCOMPARE(device.seen.index, 5);
        QVERIFY(device.seen.hasValue);
        QCOMPARE(device.seen.value, 44);
        QCOMPARE(device.seen.stamp, full.getTimeStamp());
        QVERIFY(device.seen.isFirst);
        // 0x1107 is id 17 with index 7 and has no value. The hook is still called, with hasValue
        // false. As the first call left both flags true, finding them false shows that this one
        // arrived.
        Variable empty(0x1107u);
        device.ProcessVariable(empty, false);
        QCOMPARE(device.seen.index, 7);
        QVERIFY(!device.seen.hasValue);
        QVERIFY(!device.seen.isFirst);
    }

    // In the demo the JSON option alone decides and the Ferro option has no effect; with the
    // broker it is the other way round; with the server the group is Mechanics whatever the
    // options say.
    void group_data()
    {
        QTest::addColumn<ProjectSrc::Enum>("source");
        QTest::addColumn<bool>("jsonInDemo");
        QTest::addColumn<bool>("ferro");
        QTest::addColumn<bool>("shading");   // Shading for the three shading types, else Mechanics
        // Fields are filled by position, and three neighbouring bools would swap without a
        // compiler error: JSON in the demo, Ferro, then the expected group.
        const struct
        {
            const char* name;
            ProjectSrc::Enum source;
            bool json;
            bool ferro;
            bool shading;
        } rows[] = {
            {"demo, items", ProjectSrc::Demo, true, false, true},
            {"demo, items, ferro", ProjectSrc::Demo, true, true, true},
            {"demo, variables", ProjectSrc::Demo, false, true, false},
            {"demo, variables, no ferro", ProjectSrc::Demo, false, false, false},
            {"broker, ferro", ProjectSrc::MQTT, false, true, true},
            {"broker, ferro, items", ProjectSrc::MQTT, true, true, true},
            {"broker, no ferro", ProjectSrc::MQTT, true, false, false},
            {"server", ProjectSrc::Sopra, true, true, false},
            {"server, nothing", ProjectSrc::Sopra, false, false, false},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.source << row.json << row.ferro << row.shading;
    }

    void group()
    {
        QFETCH(ProjectSrc::Enum, source);
        QFETCH(bool, jsonInDemo);
        QFETCH(bool, ferro);
        QFETCH(bool, shading);
        m_options->setProjectSrc(source);
        m_options->setUseJSONPacketsInDemo(jsonInDemo);
        m_options->setUseFerroProto(ferro);
        const int expected = shading ? Zir::DuvovodazType::Shading : Zir::DuvovodazType::Mechanics;
        for (const char* type : {"Shutter", "Curtain", "Blind"}) {
            const auto record = enginery(3, QLatin1String(type));
            // The options are set before the device is built. A null manager is enough here, as
            // the group comes from the record's type and the options.
            LiveDimmer device(record.get(), nullptr);
            QCOMPARE(device.group(), expected);
            // The property seen by the meta-object system must agree with the method.
            QCOMPARE(device.property("group").toInt(), expected);
        }
        // A light is the counter-example: its group is Lighting in each row, so the switch must
        // touch the three shading types only.
        const auto light = enginery(4, QStringLiteral("DimmingLight"));
        LiveDimmer other(light.get(), nullptr);
        QCOMPARE(other.group(), int(Zir::DuvovodazType::Lighting));
    }

    void engineryRecord()
    {
        // The empty name and the two Red ingredients with the same index are deliberate. They
        // bring out the fallback name and the rule for duplicates checked below.
        const auto dimmer = enginery(QJsonObject{
            {"id", 21}, {"key", "{00000000-0000-0000-0000-000000000021}"}, {"name", ""}, {"type", "DimmingLight"},
            {"attributes", QJsonObject{}},
            {"recipe", parseObject(R"({"type": "Simple", "ingredients": [
                {"id": 5, "type": "Solid", "index": 0}, {"id": 6, "type": "Red", "index": 1},
                {"id": 7, "type": "Red", "index": 1}]})")}});
        RecordingNavoManager manager;
        LiveDimmer live(dimmer.get(), &manager);
        QVERIFY(live.attributes());
        QCOMPARE(live.attributes(), dimmer->attributesAs<Zir::DimmingLightAttributes>());   // shared, not copied
        QCOMPARE(live.entityType(), 8);
        // An empty name is replaced by one made from the id.
        QCOMPARE(live.entityName(), QStringLiteral("Id:21"));
        QCOMPARE(live.property("type").toInt(), int(Zir::EngineryType::DimmingLight));
        QVERIFY(live.hasRecipe());
        // The lookup needs both type and index to match. Ids 6 and 7 are both Red at index 1, and
        // the first in the recipe wins; Solid at index 1 matches nothing and gives -1.
        QCOMPARE(live.ingredientId(Zir::IngredientType::Red, 1), 6);
        QCOMPARE(live.ingredientId(Zir::IngredientType::Solid, 0), 5);
        QCOMPARE(live.ingredientId(Zir::IngredientType::Solid, 1), -1);
        // Rights are not fetched on construction. Both kinds stay None until
        // invalidateAccessRights() is called.
        QCOMPARE(live.absAccessRights(), Rights::None);
        QCOMPARE(live.relAccessRights(), Rights::None);

        Couple couple(dimmer.get(), &manager);
        QVERIFY(!couple.isActive());
        QVERIFY(couple.attributes());

        // Attributes of another class, and none at all.
        const auto basic = enginery(QJsonObject{{"id", 22}, {"type", "SwitchingLight"}, {"attributes", QJsonObject{}}});
        // Makes sure the record does have attributes, so that the null below comes from their
        // class and not from their absence.
        QVERIFY(basic->get_attributes());
        // SwitchingLight attributes are not DimmingLightAttributes, so the device offers null
        // rather than a wrongly cast object. Callers must test attributes() before using it.
        LiveDimmer switching(basic.get(), nullptr);
        QVERIFY(!switching.attributes());
        // A device without a recipe still answers a lookup, with -1.
        const auto bare = enginery(23, QStringLiteral("DimmingLight"));
        LiveDimmer plain(bare.get(), nullptr);
        QVERIFY(!plain.attributes());
        QVERIFY(!plain.hasRecipe());
        QCOMPARE(plain.ingredientId(Zir::IngredientType::Solid, 0), -1);
    }

    void engineryRights()
    {
        RecordingNavoManager manager;
        // The first map is keyed by entity id, the second by location and entity id. An id of -1
        // marks the entry for no particular entity or location.
        manager.initAR(Synchronizer::INavoManager::AbsRights{{21, Rights::Reviewer}, {-1, Rights::LimitedDetails}});
        manager.initAR(Synchronizer::INavoManager::PairRights{{{5, 21}, Rights::Editor}, {{-1, 21}, Rights::Reviewer}});
        const auto record = enginery(21, QStringLiteral("DimmingLight"));
        LiveDimmer device(record.get(), &manager);
        QSignalSpy abs(&device, &EngineryShell::absAccessRightsChanged);
        QSignalSpy rel(&device, &EngineryShell::relAccessRightsChanged);

        // The type of the argument picks the kind of rights: a bool refreshes the absolute ones,
        // an int the ones relative to that location. True takes the entry of id 21. The second
        // call finds the same value and must not signal again, hence a count of 1.
        device.invalidateAccessRights(true);
        device.invalidateAccessRights(true);
        QCOMPARE(device.absAccessRights(), Rights::Reviewer);
        QCOMPARE(abs.count(), 1);
        // False takes the -1 entry, LimitedDetails, instead of the device's own. The value differs
        // from Reviewer, so the signal comes a second time.
        device.invalidateAccessRights(false);
        QCOMPARE(device.absAccessRights(), Rights::LimitedDetails);
        QCOMPARE(abs.count(), 2);

        QCOMPARE(device.getAccessRights(5), Rights::Editor);
        QCOMPARE(device.relAccessRights(), Rights::None);   // asking stores nothing
        QCOMPARE(rel.count(), 0);
        // Unlike getAccessRights(), this stores the answer and signals, once for the two equal
        // calls.
        device.invalidateAccessRights(5);
        device.invalidateAccessRights(5);
        QCOMPARE(device.relAccessRights(), Rights::Editor);
        QCOMPARE(rel.count(), 1);
        // A missing pair gives None. It does not fall back to the {-1, 21} entry, which would have
        // given Reviewer.
        device.invalidateAccessRights(7);   // a pair the map lacks
        QCOMPARE(device.relAccessRights(), Rights::None);
        QCOMPARE(rel.count(), 2);
        // Still the two signals from above: refreshing relative rights leaves the absolute ones
        // alone.
        QCOMPARE(abs.count(), 2);
        QCOMPARE(device.property("relAccessRights").toInt(), int(Rights::None));
    }

    // The record has id 9 and location 5, so classId tells which of them was used. The Ferro form
    // puts the location before the class name, the items form puts the number after it. No tails
    // means one topic ending in #, and otherwise there is one topic per tail, in the given order.
    void subsystemAddressing_data()
    {
        QTest::addColumn<bool>("byLocation");
        QTest::addColumn<bool>("ferro");
        QTest::addColumn<QStringList>("tails");
        QTest::addColumn<int>("classId");
        QTest::addColumn<QStringList>("topics");
        QTest::newRow("location, ferro") << true << true << QStringList() << 5
                                         << QStringList{"Ferro/State/17/Location/5/Lighting/#"};
        QTest::newRow("location, items") << true << false << QStringList() << 5
                                         << QStringList{"Rozodu/State/17/Equipment/Lighting/5/#"};
        QTest::newRow("own id, items") << false << false << QStringList() << 9
                                       << QStringList{"Rozodu/State/17/Equipment/Lighting/9/#"};
        QTest::newRow("tails") << true << true << QStringList{"On", "Level"} << 5
                               << QStringList{"Ferro/State/17/Location/5/Lighting/On",
                                              "Ferro/State/17/Location/5/Lighting/Level"};
    }

    void subsystemAddressing()
    {
        QFETCH(bool, byLocation);
        QFETCH(bool, ferro);
        QFETCH(QStringList, tails);
        m_options->setUseTokenLocationID(byLocation);
        m_options->setUseFerroProto(ferro);
        RecordingNavoManager manager(true);
        const auto record = duvovodaz(9, 5);
        DuvovodazShell::Members members;
        LiveLighting subsystem(record.get(), members, &manager);
        QTEST(subsystem.devClassId(), "classId");
        QTEST(subsystem.buildTopics(17, tails), "topics");
        // makeAddress() returns a raw pointer that the caller has to delete, so it is taken into a
        // unique_ptr at once. Its id must follow the same choice between location and own id as
        // devClassId().
        std::unique_ptr<Rozodu::Address> address(subsystem.makeAddress(ClassId::Lighting_On, false));
        QTEST(address->id(), "classId");
        QCOMPARE(subsystem.group(), int(Zir::DuvovodazType::Lighting));
        QCOMPARE(subsystem.entityType(), 16);
        QCOMPARE(subsystem.getLocationId(), 5);
        QCOMPARE(subsystem.refCount(), 0);   // live subsystems are referenced by their location
    }

    void attachAndDetach()
    {
        RecordingNavoManager manager(true);
        manager.topics()->setProjectID(17);
        // The member has one pair for location 5 and one for -1, which lets the test tell an
        // attached member from a detached one by its relative rights.
        manager.initAR(Synchronizer::INavoManager::PairRights{{{5, 21}, Rights::Editor}, {{-1, 21}, Rights::Reviewer},
                                               {{5, 9}, Rights::LimitedDetails}});
        const auto memberRecord = enginery(21, QStringLiteral("DimmingLight"));
        auto member = QSharedPointer<LiveDimmer>::create(memberRecord.get(), &manager);
        DuvovodazShell::Members members{member};
        const auto record = duvovodaz(9, 5);
        LiveLighting subsystem(record.get(), members, &manager);
        // Drops what construction recorded. The project id set above survives, as the 17 in the
        // topic expected below shows.
        manager.clear();

        subsystem.detach();   // not attached: nothing
        QVERIFY(subsystem.steps.isEmpty());
        QCOMPARE(subsystem.refCount(), 0);

        // Attaching twice counts as once: one step, one reference and one subscription. A single
        // detach is therefore enough to undo it.
        subsystem.attach();
        subsystem.attach();
        QCOMPARE(subsystem.steps, QStringList{"attach"});
        QCOMPARE(subsystem.refCount(), 1);
        // The first reference is added while the variable manager's mutex is held. Code that runs
        // in addRef() must not wait for another thread that needs this mutex.
        QVERIFY(subsystem.lockedAtFirst);
        QCOMPARE(manager.topics()->subscribed, (QVector<QStringList>{{"Ferro/State/17/Location/5/Lighting/#"}}));
        // Attaching refreshes the member's rights relative to location 5, giving Editor. Its
        // absolute rights are not touched.
        QCOMPARE(member->relAccessRights(), Rights::Editor);
        QCOMPARE(member->absAccessRights(), Rights::None);

        subsystem.detach();
        subsystem.detach();
        QCOMPARE(subsystem.steps, (QStringList{"attach", "detach"}));
        QCOMPARE(subsystem.refCount(), 0);
        QCOMPARE(manager.topics()->unsubscribed.size(), 1);
        // Detaching looks the rights up again under location -1, so the member ends with Reviewer
        // and not with None.
        QCOMPARE(member->relAccessRights(), Rights::Reviewer);

        // True finds the pair of location 5 and the subsystem's own id 9. After false nothing is
        // left, and the map has no entry for -1 and 9.
        subsystem.invalidateAccessRights(true);
        QCOMPARE(subsystem.accessRights(), Rights::LimitedDetails);
        subsystem.invalidateAccessRights(false);
        QCOMPARE(subsystem.accessRights(), Rights::None);
    }

    // Only the broker with the Ferro option subscribes again when the session becomes ready. The
    // expected 2 is one subscription for each of the two rounds.
    void readyAgainSubscribesAgain_data()
    {
        QTest::addColumn<ProjectSrc::Enum>("source");
        QTest::addColumn<bool>("ferro");
        QTest::addColumn<int>("subscriptions");
        QTest::newRow("broker, ferro") << ProjectSrc::MQTT << true << 2;
        QTest::newRow("broker, items") << ProjectSrc::MQTT << false << 0;
        QTest::newRow("demo") << ProjectSrc::Demo << true << 0;
    }

    void readyAgainSubscribesAgain()
    {
        QFETCH(ProjectSrc::Enum, source);
        QFETCH(bool, ferro);
        m_options->setProjectSrc(source);
        m_options->setUseFerroProto(ferro);
        RecordingNavoManager manager(true);
        const auto record = duvovodaz(9, 5);
        DuvovodazShell::Members members;
        LiveLighting subsystem(record.get(), members, &manager);
        subsystem.attach();
        // Forgets the subscription made by attach() itself, so that only the repeated ones are
        // counted.
        manager.clear();
        // Each round ends with the session not ready, which makes the next setReady(true) a real
        // change, including the one after detach().
        for (int round = 0; round < 2; ++round) {
            manager.setReady(true);
            manager.setReady(false);
        }
        QTEST(int(manager.topics()->subscribed.size()), "subscriptions");
        subsystem.detach();
        manager.clear();
        manager.setReady(true);
        QVERIFY(manager.topics()->subscribed.isEmpty());   // detached: no longer listening
    }

    // No call links the two: being in the member list at construction is enough for a device's
    // stateChanged to arrive, even without a manager and without attaching.
    void memberStatesReachTheSubsystem()
    {
        const auto memberRecord = enginery(21, QStringLiteral("DimmingLight"));
        auto member = QSharedPointer<LiveDimmer>::create(memberRecord.get(), nullptr);
        DuvovodazShell::Members members{member};
        const auto record = duvovodaz(9, 5);
        LiveLighting subsystem(record.get(), members, nullptr);
        emit member->stateChanged(member.data(), QByteArray("k"));
        QCOMPARE(subsystem.states.size(), 1);
        // The subsystem must be given the member as sender, not itself. The cast only brings both
        // sides of the comparison to one type.
        QCOMPARE(subsystem.states.first().first, static_cast<const QObject*>(member.data()));
        QCOMPARE(subsystem.states.first().second, QByteArray("k"));
    }

    // With all set, the state means that every member is on; without it, that none is. Something
    // is sent only when this differs from the held state: two members off with all unset turn
    // false into true and send 1, while one on turns true into false and sends 0. An empty list
    // leaves the held state as it is and sends nothing.
    void invalidateActive_data()
    {
        QTest::addColumn<QVector<bool>>("members");
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<bool>("state");
        QTest::addColumn<QString>("sent");   // "", "bool <v>" or "item <v>"
        QTest::newRow("mixed, all: no change") << QVector<bool>{true, false} << true << false << false << false << "";
        QTest::newRow("all on: legacy bool") << QVector<bool>{true, true} << true << false << false << true << "bool 1";
        QTest::newRow("all on: state item") << QVector<bool>{true, true} << true << false << true << true << "item 1";
        QTest::newRow("already held") << QVector<bool>{true, true} << true << true << false << true << "";
        QTest::newRow("none on, any") << QVector<bool>{false, false} << false << false << true << true << "item 1";
        QTest::newRow("one on, any") << QVector<bool>{true, false} << false << true << false << false << "bool 0";
        QTest::newRow("no members") << QVector<bool>{} << true << false << false << false << "";
    }

    void invalidateActive()
    {
        QFETCH(QVector<bool>, members);
        QFETCH(bool, all);
        QFETCH(bool, held);
        QFETCH(bool, withKey);
        SimulatedSubsystem sim(members);
        RecordingNavoManager& manager = sim.manager;
        SimLighting& subsystem = *sim.subsystem;
        const Couples& list = sim.members;
        const QUuid key = withKey ? QUuid::createUuid() : QUuid();
        // Passed by reference: it goes in as the held state and comes back as the new one.
        bool state = held;
        // The withKey column changes two arguments together: a null key goes with the variable
        // index 3, a real key with the class id Lighting_On.
        subsystem.invalidateActive(list, withKey ? int(ClassId::Lighting_On) : 3, state, all, key, true);
        QTEST(state, "state");
        QString sent;
        if (!manager.variableSends.isEmpty()) {
            const Variable& v = manager.variableSends.first().variables.first();
            // The legacy variable carries the plain id, 9 * 256 + 3 = 2307, although init() has
            // set addressing by location.
            QCOMPARE(v.getId(), Synchronizer::buildVarId(uint(subsystem.devId()), 3));
            sent = QStringLiteral("bool %1").arg(int(v.getVal().GetBool()));
        }
        if (!manager.synItems().isEmpty()) {
            const Rozodu::SynItem* item = manager.synItems().first();
            QCOMPARE(item->keyValue(), key);
            QCOMPARE(item->get_address()->cls(), int(ClassId::Lighting_On));
            // No flag at all, so this method does not mark a mixed state as inconsistent the way
            // invalidateActive2() does.
            QCOMPARE(item->flags(), Rozodu::SynItem::Flags());
            // The cast is unchecked and rests on Lighting_On carrying a bool, which is why the
            // class is compared before it.
            sent = QStringLiteral("item %1").arg(int(static_cast<const Rozodu::AtomData<bool>*>(item->get_data())->value()));
        }
        QTEST(sent, "sent");
        // At most one message in total, so a change must not go out both as a variable and as an
        // item.
        QCOMPARE(manager.variableSends.size() + manager.synItems().size(), sent.isEmpty() ? 0 : 1);

        // The same members again send nothing more.
        subsystem.invalidateActive(list, 3, state, all, key, true);
        QCOMPARE(manager.variableSends.size() + manager.synItems().size(), sent.isEmpty() ? 0 : 1);
    }

    // Two states are held here, all on and none on. The item's value is the first, and it is
    // flagged inconsistent when both are false: one of two on gives "0 1", two off give "0 0", two
    // on give "1 0". An item leaves only if one of the states changed and the key is not null;
    // with a null key the new states are stored silently. An empty list changes nothing.
    void invalidateActive2_data()
    {
        QTest::addColumn<QVector<bool>>("members");
        QTest::addColumn<bool>("heldAll");
        QTest::addColumn<bool>("heldNone");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<bool>("allOn");
        QTest::addColumn<bool>("noneOn");
        QTest::addColumn<QString>("sent");   // "", or "<value> <inconsistent>"
        QTest::newRow("mixed from all on") << QVector<bool>{true, false} << true << false << true << false << false
                                           << "0 1";
        QTest::newRow("all off from unknown") << QVector<bool>{false, false} << false << false << true << false << true
                                              << "0 0";
        QTest::newRow("all on") << QVector<bool>{true, true} << false << true << true << true << false << "1 0";
        QTest::newRow("unchanged") << QVector<bool>{true, true} << true << false << true << true << false << "";
        QTest::newRow("null key stores only") << QVector<bool>{true, false} << true << false << false << false << false
                                              << "";
        QTest::newRow("no members") << QVector<bool>{} << true << false << true << true << false << "";
    }

    void invalidateActive2()
    {
        QFETCH(QVector<bool>, members);
        QFETCH(bool, heldAll);
        QFETCH(bool, heldNone);
        QFETCH(bool, withKey);
        SimulatedSubsystem sim(members);
        RecordingNavoManager& manager = sim.manager;
        SimLighting& subsystem = *sim.subsystem;
        const Couples& list = sim.members;
        const QUuid key = withKey ? QUuid::createUuid() : QUuid();
        bool allOn = heldAll;
        bool noneOn = heldNone;
        // The times taken around the call bracket the moment of sending, so the stamp can be
        // checked without knowing it exactly.
        const QDateTime before = QDateTime::currentDateTime();
        subsystem.invalidateActive2(list, ClassId::Lighting_On, allOn, noneOn, key, true);
        const QDateTime after = QDateTime::currentDateTime();
        QTEST(allOn, "allOn");
        QTEST(noneOn, "noneOn");
        QString sent;
        // This method has no legacy form: even the null-key row must not produce a variable.
        QVERIFY(manager.variableSends.isEmpty());
        if (!manager.synItems().isEmpty()) {
            QCOMPARE(manager.synItems().size(), 1);
            const Rozodu::SynItem* item = manager.synItems().first();
            QCOMPARE(item->keyValue(), key);
            QCOMPARE(item->action(), Rozodu::Action::state);
            // The item is stamped 40 ms later than the time of the call, so both bounds are
            // shifted by the same amount. A change of that offset has to be made here too.
            QVERIFY(item->timestamp() >= before.addMSecs(40) && item->timestamp() <= after.addMSecs(40));
            sent = QStringLiteral("%1 %2")
                       .arg(int(static_cast<const Rozodu::AtomData<bool>*>(item->get_data())->value()))
                       .arg(int(item->flags().testFlag(Rozodu::ActionMode::inconsistent)));
        }
        QTEST(sent, "sent");
    }

    void setActiveNotifies_data()
    {
        QTest::addColumn<bool>("notify");
        QTest::newRow("notify") << true;
        QTest::newRow("quiet") << false;
    }

    void setActiveNotifies()
    {
        QFETCH(bool, notify);
        SimulatedSubsystem sim({false, false});
        SimLighting& subsystem = *sim.subsystem;
        const Couples& list = sim.members;
        QVector<QPair<const QObject*, QByteArray>> seen;
        // Listens to the members themselves, since the notification is expected in their name.
        for (const auto& member : list)
            connect(member.data(), &IEquipment::stateChanged, this,
                    [&](const QObject* sender, const QByteArray& detail) { seen.append(qMakePair(sender, detail)); });
        const QUuid key = QUuid::createUuid();
        subsystem.setActive(list, true, true, key, notify);
        for (const auto& member : list) {
            QVERIFY(member->isActive());
            // The list holds the base type, but SimulatedSubsystem creates nothing but Couple, so
            // the cast holds. The last call is the one to look at, because the first was recorded
            // when the fixture set the initial state.
            const auto& call = static_cast<Couple*>(member.data())->calls.last();
            QVERIFY(call.on && call.flag);
            QCOMPARE(call.key, key);
        }
        // Without notification the members are still switched, as the loop above has checked, but
        // no signal may have been seen.
        if (!notify) {
            QVERIFY(seen.isEmpty());
            return;
        }
        QCOMPARE(seen.size(), 2);
        // One signal per member, in the order of the list, with the key's text form as the detail.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(seen.at(i).first, static_cast<const QObject*>(list.at(i).data()));
            QCOMPARE(seen.at(i).second, key.toByteArray());
        }
    }
};

// The moc file has to be included after it because the Q_OBJECT classes are defined in this source
// and not in a header.
BELVO_TEST_MAIN(TestShells)
#include "tst_shells.moc"
