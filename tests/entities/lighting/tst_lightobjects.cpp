// The six live lights on the recording session manager with the real variable manager: what
// each command sends in each protocol, what legacy values and state items do to the channels,
// validity, subscription and the refusals of bad input and missing rights.
#include "LightFixture.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "app/values/QRGBBase.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/ILightingObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "packets/holders/AtomData.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

// The legacyValues rows carry a Synchronizer::Value in a data column, and addColumn and QFETCH
// accept only types known to the meta-type system. The macro specialises a Qt template, so it has
// to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(Vesk::Orvel::Synchronizer::Value)

namespace {

// The one device id that the lights, the deliveries and the expectations share. A legacy variable
// id is composed as kDevice * 256 + index, so index 3 of this device is 17 * 256 + 3 = 4355.
constexpr int kDevice = 17;

// A live light together with the record it was built from. Members are destroyed in reverse order
// of declaration, so the object goes before its record; keep rec above object. Moving a Light out
// of make() moves just the two pointers, so the addresses of both stay as they were.
struct Light
{
    std::unique_ptr<Record> rec;
    std::unique_ptr<E::EngineryObject> object;
    E::EngineryObject* operator->() const { return object.get(); }
};

// Looks a channel up the way a binding would: the light's property of that name yields a QObject,
// which is then cast to the channel interface. The result is null when the light has no such
// property or the property holds something that is not a stored channel.
IStoredChannelProp* channel(QObject* light, const QString& name)
{
    return qobject_cast<IStoredChannelProp*>(light->property(name.toLatin1().constData()).value<QObject*>());
}

// The shape of the data part of a state item: a single "value" member. A level of 50 becomes
// {"value": 50}; for a colour the value is itself an object with one member per component.
QJsonObject flat(const QJsonValue& value)
{
    return QJsonObject{{"value", value}};
}

// Builds a legacy colour as the list of members in which checkCommand() and equalityGuards()
// expect it, such as ints({100, 0, 50}) for an RGB light. Each element is stored as an int.
QVariantList ints(std::initializer_list<int> values)
{
    QVariantList list;
    for (int v : values)
        list.append(v);
    return list;
}

// Calls an invokable by name with the argument types it declares.
bool invoke(QObject* light, const QString& action, const QVariantList& args)
{
    const QByteArray name = action.toLatin1();
    // The prefix "write:" is six characters long, so mid(6) leaves the channel name. This path
    // sets the channel directly and skips the invokable with its comparison against the stored
    // value, which is what the "write equal" rows of equalityGuards need.
    if (action.startsWith("write:")) {
        IStoredChannelProp* target = channel(light, action.mid(6));
        // An unknown channel name returns false and so fails the caller's QVERIFY, instead of
        // passing as a command that sent nothing.
        if (!target)
            return false;
        target->setValue(args.value(0));
        return true;
    }
    // invokeMethod finds a method by name and by the type names given in Q_ARG, so an int offered
    // where uint is declared finds nothing. The variants in the row are therefore converted to the
    // declared types here, and the result tells whether a matching method was found.
    if (action == "setLevel")
        return QMetaObject::invokeMethod(light, "setLevel", Q_ARG(uint, args.at(0).toUInt()),
                                         Q_ARG(bool, args.at(1).toBool()));
    if (action == "setColorAndWhite")
        return QMetaObject::invokeMethod(light, "setColorAndWhite", Q_ARG(QColor, args.at(0).value<QColor>()),
                                         Q_ARG(uint, args.at(1).toUInt()));
    if (action == "switchOn")
        return QMetaObject::invokeMethod(light, "switchOn", Q_ARG(bool, args.at(0).toBool()));
    // setColor takes a QColor on the RGB light but a uint on the tunable white one. The type held
    // by the first argument decides which signature is asked for; everything that is not a colour
    // falls through to the uint call below, setIndex included.
    if (args.value(0).userType() == QMetaType::QColor)
        return QMetaObject::invokeMethod(light, name.constData(), Q_ARG(QColor, args.at(0).value<QColor>()));
    return QMetaObject::invokeMethod(light, name.constData(), Q_ARG(uint, args.at(0).toUInt()));
}

// The colour index and member count of the legacy colour variable of a type (0 for none).
QPair<int, int> colourIndex(const QString& type)
{
    if (type == "RgbLight")
        return {4, 3};
    if (type == "RgbwLight")
        return {6, 4};
    // Index 0 is not among the tracked indices in the rows of validity(), so this pair cannot
    // match there. That is how index 4 of a DimmingLight gets a plain number while index 4 of an
    // RgbLight gets a structure of three.
    return {0, 0};
}

} // namespace

// Each test selects a protocol with useMode(), builds a light with make(), and then either
// commands it and reads what the recording manager collected, or delivers device values and reads
// the channels. The mode comes first because a light registers for its values while it is being
// constructed. Options live for the whole run and keep the last mode set; the manager is replaced
// for every data row. Lights are locals of the test functions, so they are gone before cleanup()
// drops the manager.
class TestLightObjects : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // Collects what the lights send and routes what the tests deliver. It starts out empty for
    // every row, but not for every mode of a loop inside a test, so such loops either clear it or
    // rely on the light having unregistered itself.
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

    // Builds a light of the given type for the mode in force, already holding its first reference.
    // An undefined recipe stands for a record without one, which is not the same as an empty
    // object: the latter turns RGB and RGBW lights into simple ones with a level channel. With
    // editor set the rights are refreshed so that commands go out; rights() passes false and finds
    // the light with no rights.
    Light make(const QString& type, const QJsonObject& attributes = QJsonObject(),
               const QJsonValue& recipe = QJsonValue(QJsonValue::Undefined), bool editor = true)
    {
        Light light;
        light.rec = record(type, kDevice, attributes, recipe);
        // The object is built on the record held in the same Light, so the record has to be in
        // place first and has to outlive it.
        light.object = build(*light.rec, m_manager.get());
        if (light.object && editor)
            light.object->invalidateAccessRights(false);
        return light;
    }

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

    // The rows of one command in every protocol: an item in both item modes, the variable in
    // the three legacy ones.
    static void commandRows(const char* name, const QString& type, const QString& target, const QVariant& input,
                            C::Enum cls, const QJsonValue& value, int legacyIndex, const QVariant& legacyValue,
                            const QJsonObject& attributes = QJsonObject())
    {
        // Item rows carry a class id other than 0 and leave the legacy columns at -1 and an
        // invalid variant. Together with the loop below one call yields five rows: "level" with
        // 50, for instance, expects the brightness item with value 50 twice and variable 3 with
        // value 50 three times.
        for (Mode mode : {Mode::DemoItems, Mode::BrokerItems})
            QTest::addRow("%s items %d", name, int(mode))
                << type << attributes << target << input << int(mode) << int(cls) << value << -1 << QVariant();
        // Class id 0 marks a legacy row; checkCommand() branches on it and ignores the null item
        // value.
        for (Mode mode : {Mode::Server, Mode::Demo, Mode::Broker})
            QTest::addRow("%s legacy %d", name, int(mode))
                << type << attributes << target << input << int(mode) << 0 << QJsonValue() << legacyIndex
                << legacyValue;
    }

    // Declares the columns shared by the command tests. Each _data function calls it before adding
    // rows, and the order and types here must match the stream operators in commandRows(); QFETCH
    // in checkCommand() then finds the columns by name.
    static void commandColumns()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("legacyIndex");
        QTest::addColumn<QVariant>("legacyValue");
    }

    // Exactly one item or one variable, as the row says.
    void checkCommand()
    {
        QFETCH(QString, type);
        QFETCH(QJsonObject, attributes);
        QFETCH(QString, target);
        QFETCH(QVariant, input);
        QFETCH(int, mode);
        QFETCH(int, cls);
        QFETCH(QJsonValue, value);
        QFETCH(int, legacyIndex);
        QFETCH(QVariant, legacyValue);

        // The mode has to be set before the light exists, since construction already registers for
        // the values of the protocol in force.
        useMode(*m_options, Mode(mode));
        Light light = make(type, attributes);
        QVERIFY(light.object);
        IStoredChannelProp* written = channel(light.object.get(), target);
        QVERIFY(written);
        // Capturing starts after construction, so the warnings checked below can come from the
        // write alone.
        BelvoTest::MessageCapture cap(false);
        written->setValue(input);
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());

        const Sent out = sent(manager());
        // The counts are compared on both sides: a light that sent the right item and a legacy
        // variable as well would fail. Nothing is cleared before the write, so anything sent
        // during construction would also be counted.
        if (cls != 0) {
            QCOMPARE(out.variables, 0);
            QCOMPARE(out.items, 1);
            QCOMPARE(out.item.value("action").toString(), QStringLiteral("set"));
            // Devices have no hardware parent: the path is flagged and empty.
            QCOMPARE(out.item.value("address").toObject(),
                     (QJsonObject{{"id", kDevice}, {"class", cls}, {"path", QJsonArray()}}));
            QCOMPARE(out.item.value("data").toObject(), flat(value));
        } else {
            QCOMPARE(out.items, 0);
            QCOMPARE(out.variables, 1);
            // For the dimmer's "level" row this is 17 * 256 + 3 = 4355. The index is the one for
            // commands; reports of the same level arrive on another index, 4 in this case.
            QCOMPARE(out.variableId, kDevice * 256 + legacyIndex);
            QCOMPARE(out.variableValue, legacyValue);
        }
        // What the user sees changes only when the device reports.
        QCOMPARE(written->state(), StoreType::IsEmpty);
    }

private Q_SLOTS:
    // Runs once, ahead of all rows. The options object is kept for the whole run, so each test
    // that depends on the protocol sets its own mode rather than trusting what an earlier one
    // left.
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        registerValueTypes();
    }

    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(); }
    // Called after the test function has returned, when its local lights are already destroyed.
    // They therefore still find a living manager to unregister from.
    void cleanup() { m_manager.reset(); }

    // Fills both factories in one call and compares the complete name lists, so a forgotten entity
    // and an unexpected one both fail. Each live name ending in Object has a simulated twin ending
    // in Couple. The lists are sorted first, which keeps the test independent of the order in
    // which names() returns them.
    void registration()
    {
        E::EntityFactory live(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        BelvoTest::MessageCapture cap(false);
        E::registerLightingEntities(live, simulated);
        // Registration must also stay free of critical messages, which the name lists alone would
        // not reveal.
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
        QStringList names = live.names();
        names.sort();
        QCOMPARE(names, (QStringList{"DimmingLightObject", "DynamicLightObject", "EmergencyUnitObject",
                                     "LightSensorObject", "LightingAreaObject", "LightingObject",
                                     "PresenceSensorObject", "RgbLightObject", "RgbwLightObject",
                                     "SwitchingLightObject", "TunableWhiteLightObject"}));
        QStringList twins = simulated.names();
        twins.sort();
        QCOMPARE(twins, (QStringList{"DimmingLightCouple", "DynamicLightCouple", "EmergencyUnitCouple",
                                     "LightSensorCouple", "LightingAreaCouple", "LightingCouple",
                                     "PresenceSensorCouple", "RgbLightCouple", "RgbwLightCouple",
                                     "SwitchingLightCouple", "TunableWhiteLightCouple"}));
    }

    // The last release takes back what the first reference registered, even when the source
    // has changed in between: legacy variables left behind would still be routed to the light.
    void releaseAfterModeChange()
    {
        useMode(*m_options, Mode::Server);
        Light light = make("DimmingLight");
        QVERIFY(light.object);
        const int firstClass = int(C::DimmingLight_On);
        // Makes sure that legacy variables were registered at all. Without this the comparison
        // after the release would also pass for a light that had never subscribed.
        QVERIFY(!registrations(manager(), kDevice, firstClass).first.isEmpty());
        useMode(*m_options, Mode::DemoItems);
        // Construction took the single reference, so this release is the last one and returns 0.
        // It runs in an item mode although the registrations date from a legacy mode, so the light
        // cannot go by the current mode to decide what to take back.
        QCOMPARE(light.object->release(), 0);
        QCOMPARE(registrations(manager(), kDevice, firstClass), Registrations());
        // The options outlive this test, so the mode is put back to the one it started with.
        useMode(*m_options, Mode::Server);
    }

    // For on and level the input is a pair: the value, and a flag that is true for the light
    // itself and false for its group. Legacy on and off are two separate variables that are both
    // sent as true, here index 0 and 1, or 5 and 6 for the group. In items the group is switched
    // through its level, 100 or 0.
    void dimmerCommands_data()
    {
        commandColumns();
        // The lower limit matters to the rows below, while the upper one does not cap a command:
        // "held to 255" still expects 255 with an upper limit of 100.
        const QJsonObject limits{{"lowerLimit", 10}, {"upperLimit", 100}, {"positionCount", 91}, {"power", 40}};
        const QString t = "DimmingLight";
        commandRows("on", t, "on", QVariantList{true, true}, C::DimmingLight_On, true, 0, true);
        commandRows("off", t, "on", QVariantList{false, true}, C::DimmingLight_On, false, 1, true);
        commandRows("group on", t, "on", QVariantList{true, false}, C::DimmingLight_GroupLevel, 100, 5, true);
        commandRows("group off", t, "on", QVariantList{false, false}, C::DimmingLight_GroupLevel, 0, 6, true);
        commandRows("level", t, "level", QVariantList{50, true}, C::DimmingLight_BrightnessLevel, 50, 3, 50, limits);
        commandRows("group level", t, "level", QVariantList{50, false}, C::DimmingLight_GroupLevel, 50, 7, 50, limits);
        // A level under the lower limit switches to 0 instead of being raised: with a limit of 10,
        // 5 becomes 0 while 10 itself passes unchanged in the next row.
        commandRows("below lower", t, "level", QVariantList{5, true}, C::DimmingLight_BrightnessLevel, 0, 3, 0, limits);
        commandRows("at lower", t, "level", QVariantList{10, true}, C::DimmingLight_BrightnessLevel, 10, 3, 10, limits);
        // 256 does not fit a byte. It must saturate at 255, because truncation would give 0 and
        // turn the light off.
        commandRows("held to 255", t, "level", QVariantList{256, true}, C::DimmingLight_BrightnessLevel, 255, 3, 255,
                    limits);
        // Negative levels saturate at the other end. No limits are given here, so the 0 comes from
        // the byte range and not from a lower limit.
        commandRows("held to 0", t, "level", QVariantList{-5, true}, C::DimmingLight_BrightnessLevel, 0, 3, 0);
        // Text that reads as a number or a flag is accepted and sent as a number. Text that does
        // not convert is covered by badInput().
        commandRows("text level", t, "level", QVariantList{"60", "true"}, C::DimmingLight_BrightnessLevel, 60, 3, 60);
    }
    void dimmerCommands() { checkCommand(); }

    // A switching light has no level of its own, yet its group is still driven by a group level in
    // items. Its legacy group variables are 3 and 4, lower than those of the dimmable lights,
    // which interfaces() has to allow for as well.
    void switchedCommands_data()
    {
        commandColumns();
        const QString t = "SwitchingLight";
        commandRows("on", t, "on", QVariantList{true, true}, C::SwitchingLight_On, true, 0, true);
        commandRows("off", t, "on", QVariantList{false, true}, C::SwitchingLight_On, false, 1, true);
        commandRows("group on", t, "on", QVariantList{true, false}, C::SwitchingLight_GroupLevel, 100, 3, true);
        commandRows("group off", t, "on", QVariantList{false, false}, C::SwitchingLight_GroupLevel, 0, 4, true);
    }
    void switchedCommands() { checkCommand(); }

    void dynamicCommands_data()
    {
        commandColumns();
        const QString t = "DynamicLight";
        commandRows("on", t, "on", QVariantList{true, true}, C::DynamicLight_On, true, 0, true);
        commandRows("off", t, "on", QVariantList{false, true}, C::DynamicLight_On, false, 1, true);
        // The group command carries the state itself.
        commandRows("group on", t, "on", QVariantList{true, false}, C::DynamicLight_GroupOn, true, 5, true);
        commandRows("group off", t, "on", QVariantList{false, false}, C::DynamicLight_GroupOn, false, 6, true);
        // The scene index is a plain value without a group flag, so no pair is written here.
        commandRows("index", t, "index", 3, C::DynamicLight_ScenarioIndex, 3, 3, 3);
        // The index is a byte as well: 300 is held to 255 and not wrapped to 44.
        commandRows("index held", t, "index", 300, C::DynamicLight_ScenarioIndex, 255, 3, 255);
    }
    void dynamicCommands() { checkCommand(); }

    void rgbCommands_data()
    {
        commandColumns();
        const QString t = "RgbLight";
        commandRows("on", t, "on", QVariantList{true, true}, C::RgbLight_On, true, 0, true);
        commandRows("off", t, "on", QVariantList{false, true}, C::RgbLight_On, false, 1, true);
        commandRows("group on", t, "on", QVariantList{true, false}, C::RgbLight_GroupLevel, 100, 5, true);
        commandRows("group off", t, "on", QVariantList{false, false}, C::RgbLight_GroupLevel, 0, 6, true);
        commandRows("level", t, "level", QVariantList{40, true}, C::RgbLight_BrightnessLevel, 40, 7, 40);
        commandRows("group level", t, "level", QVariantList{40, false}, C::RgbLight_GroupLevel, 40, 9, 40);
        // Items carry a component in the range 0 to 10000, legacy structures in percent, so full
        // red is 10000 in the one and 100 in the other. The command goes to index 3; the colour
        // reported by the device is read from index 4.
        commandRows("red", t, "color", QVariant::fromValue(QRGBBase(10000, 0, 0)), C::RgbLight_Color,
                    QJsonObject{{"red", 10000}, {"green", 0}, {"blue", 0}}, 3, ints({100, 0, 0}));
        // Components are held one by one before sending: 20000 becomes 10000 and -5 becomes 0,
        // while 5020 is kept. In the legacy structure 5020 turns into 50 percent, the fraction
        // being dropped.
        commandRows("held colour", t, "color", QVariant::fromValue(QRGBBase(20000, -5, 5020)), C::RgbLight_Color,
                    QJsonObject{{"red", 10000}, {"green", 0}, {"blue", 5020}}, 3, ints({100, 0, 50}));
    }
    void rgbCommands() { checkCommand(); }

    // The layout differs from the RGB light although the commands are alike: the level is at index
    // 3 and the colour at 5, where RGB has 7 and 3, and the group variables are 7, 8 and 9.
    void rgbwCommands_data()
    {
        commandColumns();
        const QString t = "RgbwLight";
        commandRows("on", t, "on", QVariantList{true, true}, C::RgbwLight_On, true, 0, true);
        commandRows("off", t, "on", QVariantList{false, true}, C::RgbwLight_On, false, 1, true);
        commandRows("group on", t, "on", QVariantList{true, false}, C::RgbwLight_GroupLevel, 100, 7, true);
        commandRows("group off", t, "on", QVariantList{false, false}, C::RgbwLight_GroupLevel, 0, 8, true);
        commandRows("level", t, "level", QVariantList{40, true}, C::RgbwLight_BrightnessLevel, 40, 3, 40);
        commandRows("group level", t, "level", QVariantList{40, false}, C::RgbwLight_GroupLevel, 40, 9, 40);
        // The legacy structure mixes two scales: red, green and blue are percentages, but white is
        // a byte. The same full value of 10000 is therefore sent as 100 three times and as 255
        // once. In an item the four members share one scale.
        commandRows("white", t, "color", QVariant::fromValue(QRGBWhite(10000, 10000, 10000, 10000)),
                    C::RgbwLight_Color, QJsonObject{{"red", 10000}, {"green", 10000}, {"blue", 10000}, {"white", 10000}},
                    5, ints({100, 100, 100, 255}));
    }
    void rgbwCommands() { checkCommand(); }

    void tunableWhiteCommands_data()
    {
        commandColumns();
        const QString t = "TunableWhiteLight";
        // The lower limit acts on the level rows just as it does for the dimmer: 5 becomes 0 and
        // 10 stays. The two colour limits do not alter what is sent.
        const QJsonObject limits{{"lowerLimit", 10}, {"upperLimit", 100}, {"coolestColor", 6500}, {"warmestColor", 2700}};
        commandRows("on", t, "on", QVariantList{true, true}, C::TunableWhiteLight_On, true, 0, true);
        commandRows("off", t, "on", QVariantList{false, true}, C::TunableWhiteLight_On, false, 1, true);
        commandRows("group on", t, "on", QVariantList{true, false}, C::TunableWhiteLight_GroupLevel, 100, 7, true);
        commandRows("group off", t, "on", QVariantList{false, false}, C::TunableWhiteLight_GroupLevel, 0, 8, true);
        commandRows("level", t, "level", QVariantList{50, true}, C::TunableWhiteLight_BrightnessLevel, 50, 3, 50, limits);
        commandRows("group level", t, "level", QVariantList{50, false}, C::TunableWhiteLight_GroupLevel, 50, 9, 50,
                    limits);
        commandRows("below lower", t, "level", QVariantList{5, true}, C::TunableWhiteLight_BrightnessLevel, 0, 3, 0,
                    limits);
        commandRows("at lower", t, "level", QVariantList{10, true}, C::TunableWhiteLight_BrightnessLevel, 10, 3, 10,
                    limits);
        // The coolest colour bounds only what the interface offers.
        commandRows("temperature", t, "temperature", 9000, C::TunableWhiteLight_Temperature, 9000, 5, 9000, limits);
        // The temperature is a 16-bit word, so 70000 is held to 65535. Truncation would give 70000
        // - 65536 = 4464, a plausible but wrong colour.
        commandRows("temperature held", t, "temperature", 70000, C::TunableWhiteLight_Temperature, 65535, 5, 65535);
    }
    void tunableWhiteCommands() { checkCommand(); }

    // The invokables compare with the stored value (the whole argument against the stored byte
    // or word); direct writes of a plain channel do not compare. Legacy values set the state.
    void equalityGuards_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantList>("before");   // pairs of legacy index and value
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<int>("index");             // -1: nothing sent
        QTest::addColumn<QVariant>("value");

        const QVariantList none;
        // Index 4 first reports a level of 7, so asking for 7 again has nothing to change and
        // sends nothing.
        QTest::newRow("level equal") << "DimmingLight" << QVariantList{4, 7} << "setLevel" << QVariantList{7, true} << -1
                                     << QVariant();
        // 263 is 256 + 7, so its low byte equals the stored 7. Comparing after narrowing would
        // swallow the command; comparing the whole argument sends it, held to 255.
        QTest::newRow("level 263 against 7") << "DimmingLight" << QVariantList{4, 7} << "setLevel"
                                             << QVariantList{263, true} << 3 << QVariant(255);
        QTest::newRow("level 256") << "DimmingLight" << QVariantList{4, 7} << "setLevel" << QVariantList{256, true} << 3
                                   << QVariant(255);
        // A channel that has not been reported yet stores 0, so asking for 0 counts as equal and
        // nothing is sent, although the real state of the device is unknown.
        QTest::newRow("fresh tw level 0") << "TunableWhiteLight" << none << "setLevel" << QVariantList{0, true} << -1
                                          << QVariant();
        QTest::newRow("fresh tw colour 0") << "TunableWhiteLight" << none << "setColor" << QVariantList{0u} << -1
                                           << QVariant();
        QTest::newRow("tw colour equal") << "TunableWhiteLight" << QVariantList{6, 4000} << "setColor"
                                         << QVariantList{4000u} << -1 << QVariant();
        // The 16-bit counterpart of the 263 row: 69536 is 65536 + 4000 and would match the stored
        // 4000 if it were narrowed first.
        QTest::newRow("tw colour 69536") << "TunableWhiteLight" << QVariantList{6, 4000} << "setColor"
                                         << QVariantList{69536u} << 5 << QVariant(65535);
        QTest::newRow("tw colour 70000") << "TunableWhiteLight" << none << "setColor" << QVariantList{70000u} << 5
                                         << QVariant(65535);
        // Written straight to the channel, an equal temperature is sent again; the comparison
        // belongs to setColor and not to the channel.
        QTest::newRow("tw temperature write equal")
            << "TunableWhiteLight" << QVariantList{6, 4000} << "write:temperature" << QVariantList{4000} << 5
            << QVariant(4000);
        QTest::newRow("index equal") << "DynamicLight" << QVariantList{4, 3} << "setIndex" << QVariantList{3u} << -1
                                     << QVariant();
        // 259 is 256 + 3, so its low byte matches the stored index 3; it still has to go out, held
        // to 255.
        QTest::newRow("index 259 against 3") << "DynamicLight" << QVariantList{4, 3} << "setIndex"
                                             << QVariantList{259u} << 3 << QVariant(255);
        QTest::newRow("index write equal") << "DynamicLight" << QVariantList{4, 3} << "write:index" << QVariantList{3}
                                           << 3 << QVariant(3);
        QTest::newRow("rgb level equal") << "RgbLight" << QVariantList{8, 40} << "setLevel" << QVariantList{40, true}
                                         << -1 << QVariant();
        QTest::newRow("rgb red") << "RgbLight" << none << "setColor" << QVariantList{QColor(Qt::red)} << 3
                                 << QVariant(ints({100, 0, 0}));
        // Black matches the colour an unreported RGB light stores, so this is the colour form of
        // the "fresh" rows above.
        QTest::newRow("rgb black on fresh") << "RgbLight" << none << "setColor" << QVariantList{QColor(Qt::black)} << -1
                                            << QVariant();
        QTest::newRow("rgb red shown") << "RgbLight" << QVariantList{4, ints({100, 0, 0})} << "setColor"
                                       << QVariantList{QColor(Qt::red)} << -1 << QVariant();
        // QColor equality takes the form in: the shown red as HSV is another value.
        QTest::newRow("rgb red as hsv") << "RgbLight" << QVariantList{4, ints({100, 0, 0})} << "setColor"
                                        << QVariantList{QColor(Qt::red).toHsv()} << 3 << QVariant(ints({100, 0, 0}));
        QTest::newRow("rgbw white 255") << "RgbwLight" << none << "setColorAndWhite"
                                        << QVariantList{QColor(Qt::white), 255u} << 5
                                        << QVariant(ints({100, 100, 100, 255}));
        // The reported structure has colour 0 and white 128. Both arguments match, so nothing is
        // sent; the next row changes the white alone, and that is enough to send the whole
        // structure again.
        QTest::newRow("rgbw both shown") << "RgbwLight" << QVariantList{6, ints({0, 0, 0, 128})} << "setColorAndWhite"
                                         << QVariantList{QColor(Qt::black), 128u} << -1 << QVariant();
        QTest::newRow("rgbw new white") << "RgbwLight" << QVariantList{6, ints({0, 0, 0, 128})} << "setColorAndWhite"
                                        << QVariantList{QColor(Qt::black), 200u} << 5 << QVariant(ints({0, 0, 0, 200}));
        // The white argument is held to a byte like a level: 300 goes out as 255.
        QTest::newRow("rgbw white held") << "RgbwLight" << none << "setColorAndWhite"
                                         << QVariantList{QColor(Qt::black), 300u} << 5
                                         << QVariant(ints({0, 0, 0, 255}));
    }

    void equalityGuards()
    {
        QFETCH(QString, type);
        QFETCH(QVariantList, before);
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(int, index);
        QFETCH(QVariant, value);

        // The earlier values arrive as legacy variables, and lights register for those in the
        // legacy modes alone.
        useMode(*m_options, Mode::Server);
        // The empty recipe makes the RGB light a simple one. Without it index 8 would not be
        // registered, and the row "rgb level equal" would have no stored level to compare with.
        Light light = make(type, QJsonObject(), QJsonObject());
        // Takes the list two elements at a time, index then value; the bound i + 1 also keeps an
        // incomplete last pair from being read.
        for (int i = 0; i + 1 < before.size(); i += 2) {
            const QVariant v = before.at(i + 1);
            // A list stands for a colour and is delivered as a structure with one member per
            // element; any other value is delivered as an integer.
            deliverVariable(manager(), kDevice, before.at(i).toInt(),
                            v.userType() == QMetaType::QVariantList
                                ? structValue([&] {
                                      QVector<int> m;
                                      for (const QVariant& x : v.toList())
                                          m.append(x.toInt());
                                      return m;
                                  }())
                                : intValue(v.toInt()));
        }
        QVERIFY(invoke(light.object.get(), action, args));
        // The manager has recorded since the start of the row, so a light that answered one of the
        // delivered reports with a command of its own would show up in these counts too.
        const Sent out = sent(manager());
        if (index < 0) {
            QCOMPARE(out.variables, 0);
        } else {
            QCOMPARE(out.variables, 1);
            QCOMPARE(out.variableId, kDevice * 256 + index);
            QCOMPARE(out.variableValue, value);
        }
        QCOMPARE(out.items, 0);
    }

    // A wrong shape is ignored without a word; a value of the right shape that does not convert
    // is refused with a warning, never sent as 0.
    void badInput_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("warned");

        // The on and level channels expect a list of exactly two elements. The rows from here on
        // miss that shape by giving a bare value, a list of the wrong length or nothing.
        QTest::newRow("plain on") << "DimmingLight" << "on" << QVariant(true) << false;
        QTest::newRow("plain level") << "DimmingLight" << "level" << QVariant(50) << false;
        QTest::newRow("three elements") << "DimmingLight" << "level" << QVariant(QVariantList{50, true, 1}) << false;
        QTest::newRow("one element") << "SwitchingLight" << "on" << QVariant(QVariantList{true}) << false;
        QTest::newRow("nothing") << "SwitchingLight" << "on" << QVariant() << false;
        // The other way round, index and temperature take a bare value, so a list is the wrong
        // shape for them.
        QTest::newRow("list on index") << "DynamicLight" << "index" << QVariant(QVariantList{3}) << false;
        QTest::newRow("list on temperature") << "TunableWhiteLight" << "temperature"
                                             << QVariant(QVariantList{4000, true}) << false;
        QTest::newRow("number on colour") << "RgbLight" << "color" << QVariant(5) << false;
        // The colour types are not interchangeable: an RGB value is not widened with a white part
        // for the RGBW light.
        QTest::newRow("rgb on rgbw colour") << "RgbwLight" << "color" << QVariant::fromValue(QRGBBase(1, 2, 3))
                                            << false;
        // The power is a measured value. Writing it is ignored in the same silent way as a wrong
        // shape.
        QTest::newRow("power") << "DimmingLight" << "power" << QVariant(5) << false;
        QTest::newRow("text level") << "DimmingLight" << "level" << QVariant(QVariantList{"abc", true}) << true;
        // A fraction is refused and not rounded to 2 or 3.
        QTest::newRow("fraction level") << "TunableWhiteLight" << "level" << QVariant(QVariantList{2.5, true}) << true;
        QTest::newRow("nan level") << "RgbLight" << "level" << QVariant(QVariantList{qQNaN(), true}) << true;
        // The group flag is checked like the value. Falling back to false here would send the
        // command to the whole group.
        QTest::newRow("text flag") << "DimmingLight" << "level" << QVariant(QVariantList{50, "maybe"}) << true;
        // "yes" does not pass as a flag, whereas the text "true" does in the dimmer's "text level"
        // row.
        QTest::newRow("text state") << "SwitchingLight" << "on" << QVariant(QVariantList{"yes", true}) << true;
        QTest::newRow("text index") << "DynamicLight" << "index" << QVariant("abc") << true;
        QTest::newRow("text temperature") << "TunableWhiteLight" << "temperature" << QVariant("warm") << true;
    }

    void badInput()
    {
        QFETCH(QString, type);
        QFETCH(QString, target);
        QFETCH(QVariant, input);
        QFETCH(bool, warned);

        // Both protocols run within one row on the same manager, hence the clear() before each
        // light is built.
        for (Mode mode : {Mode::Server, Mode::DemoItems}) {
            useMode(*m_options, mode);
            manager().clear();
            // The empty recipe gives the RGB light its level channel, which the row "nan level"
            // writes to.
            Light light = make(type, QJsonObject(), QJsonObject());
            BelvoTest::MessageCapture cap(false);
            channel(light.object.get(), target)->setValue(input);
            const Sent out = sent(manager());
            QCOMPARE(out.items + out.variables, 0);
            const QStringList warnings = cap.texts(QtWarningMsg);
            // Exactly one warning per refused write, and it must contain the light's name so that
            // a log entry can be traced to its source.
            QCOMPARE(warnings.size(), warned ? 1 : 0);
            if (warned)
                QVERIFY2(warnings.first().contains(light->name()), qPrintable(warnings.first()));
        }
    }

    // Only an editor commands a light, whatever path the command takes.
    void rights_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<bool>("reviewer");

        for (bool reviewer : {false, true}) {
            const char* who = reviewer ? "reviewer" : "no rights";
            // The outer list holds the arguments and the inner one is the single value written to
            // the channel, here level 50 for the light itself.
            QTest::addRow("%s setter", who) << "DimmingLight" << "write:level" << QVariantList{QVariantList{50, true}}
                                            << reviewer;
            QTest::addRow("%s invokable", who) << "TunableWhiteLight" << "setColor" << QVariantList{4000u} << reviewer;
            // "interface" is not the name of an invokable. rights() recognises it and calls
            // switchOn through ILightingObject, so the arguments stay empty.
            QTest::addRow("%s interface", who) << "SwitchingLight" << "interface" << QVariantList{} << reviewer;
            QTest::addRow("%s colour", who) << "RgbwLight" << "setColorAndWhite"
                                            << QVariantList{QColor(Qt::white), 1u} << reviewer;
        }
    }

    void rights()
    {
        QFETCH(QString, type);
        QFETCH(QString, action);
        QFETCH(QVariantList, args);
        QFETCH(bool, reviewer);

        useMode(*m_options, Mode::DemoItems);
        // The last argument leaves out the rights refresh in make(). The light then has no rights,
        // which the branch without a reviewer confirms before anything is commanded.
        Light light = make(type, QJsonObject(), QJsonObject(), false);
        if (reviewer) {
            // The manager receives the rights first and the light is told to refresh afterwards;
            // the check that follows proves that the reviewer role arrived. Otherwise this row
            // would merely repeat the one without rights.
            manager().initAR(Synchronizer::INavoManager::AbsRights{{kDevice, Auth::AccessRights::Reviewer}});
            light->invalidateAccessRights(true);
            QCOMPARE(light->absAccessRights(), Auth::AccessRights::Reviewer);
        } else {
            QCOMPARE(light->absAccessRights(), Auth::AccessRights::None);
        }
        BelvoTest::MessageCapture cap(false);
        if (action == "interface")
            lighting(light.object.get())->switchOn(true);
        else
            QVERIFY(invoke(light.object.get(), action, args));
        QCOMPARE(sent(manager()).items, 0);
        const QStringList warnings = cap.texts(QtWarningMsg);
        // The refusal has to be reported once, whichever of the paths was taken; a check at two
        // levels of the same path would warn twice.
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(light->name()), qPrintable(warnings.first()));
    }

    void subscription_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonValue>("recipe");
        QTest::addColumn<QVector<int>>("variables");
        QTest::addColumn<QVector<int>>("classes");

        // Undefined means that the record has no recipe, and an empty object means a simple light.
        // For RGB and RGBW the latter adds the level channel: index 8 on the RGB light and index 4
        // on the RGBW one, each with its brightness class.
        const QJsonValue none(QJsonValue::Undefined);
        const QJsonValue simple{QJsonObject()};
        QTest::newRow("dimmer") << "DimmingLight" << none << QVector<int>{2, 4, 8}
                                << QVector<int>{C::DimmingLight_On, C::DimmingLight_BrightnessLevel,
                                                C::DimmingLight_Power};
        QTest::newRow("switched") << "SwitchingLight" << none << QVector<int>{2, 5}
                                  << QVector<int>{C::SwitchingLight_On, C::SwitchingLight_Power};
        // The dynamic light is the one type here without a power channel, so it has neither the
        // variable nor the class id for it.
        QTest::newRow("dynamic") << "DynamicLight" << none << QVector<int>{2, 4}
                                 << QVector<int>{C::DynamicLight_On, C::DynamicLight_ScenarioIndex};
        QTest::newRow("rgb") << "RgbLight" << none << QVector<int>{2, 4, 10}
                             << QVector<int>{C::RgbLight_On, C::RgbLight_Color, C::RgbLight_Power};
        QTest::newRow("rgb simple") << "RgbLight" << simple << QVector<int>{2, 4, 8, 10}
                                    << QVector<int>{C::RgbLight_On, C::RgbLight_Color, C::RgbLight_Power,
                                                    C::RgbLight_BrightnessLevel};
        QTest::newRow("rgbw") << "RgbwLight" << none << QVector<int>{2, 6, 10}
                              << QVector<int>{C::RgbwLight_On, C::RgbwLight_Color, C::RgbwLight_Power};
        QTest::newRow("rgbw simple") << "RgbwLight" << simple << QVector<int>{2, 4, 6, 10}
                                     << QVector<int>{C::RgbwLight_On, C::RgbwLight_Color, C::RgbwLight_Power,
                                                     C::RgbwLight_BrightnessLevel};
        QTest::newRow("tunable white") << "TunableWhiteLight" << none << QVector<int>{2, 4, 6, 10}
                                       << QVector<int>{C::TunableWhiteLight_On, C::TunableWhiteLight_BrightnessLevel,
                                                       C::TunableWhiteLight_Temperature, C::TunableWhiteLight_Power};
    }

    void subscription()
    {
        QFETCH(QString, type);
        QFETCH(QJsonValue, recipe);
        QFETCH(QVector<int>, variables);
        QFETCH(QVector<int>, classes);

        Synchronizer::VariableManager& vm = manager().variableManager();
        // Every class id of the family that a light could register: its own and its group's.
        const int family = classes.first() / 100 * 100;
        // Reads back what is registered for the device by probing the entire index range of a
        // variable id and the hundred class ids of the family. Extra registrations are found this
        // way as well as missing ones. Both lists come out in ascending order.
        const auto registered = [&] {
            QVector<int> vars;
            QVector<int> readers;
            for (int i = 0; i < 256; ++i)
                if (vm.variableProcessor(uint(kDevice * 256 + i)))
                    vars.append(i);
            for (int cls = family; cls < family + 100; ++cls)
                if (vm.classIdReader({kDevice, cls}))
                    readers.append(cls);
            return qMakePair(vars, readers);
        };
        // The rows list the classes in the order of the channels, with the brightness of a simple
        // light after its power, while the probe yields them in ascending order.
        QVector<int> sortedClasses = classes;
        std::sort(sortedClasses.begin(), sortedClasses.end());

        // The five modes share one manager, so a registration left behind in one mode would also
        // spoil the comparison in the next.
        for (Mode mode : {Mode::Server, Mode::Demo, Mode::DemoItems, Mode::Broker, Mode::BrokerItems}) {
            useMode(*m_options, mode);
            Light light = make(type, QJsonObject(), recipe);
            QCOMPARE(light->refCount(), 1);
            // Class id readers are registered in every mode, legacy variables just in those that
            // do not speak items.
            const QVector<int> expectedVars = speaksItems(mode) ? QVector<int>() : variables;
            QCOMPARE(registered(), qMakePair(expectedVars, sortedClasses));
            // Only the first and the last reference touch the registrations. A second reference
            // adds nothing, and giving it back must not unsubscribe the light while the first is
            // still held.
            QCOMPARE(light->addRef(), 2);
            QCOMPARE(light->release(), 1);
            QCOMPARE(registered(), qMakePair(expectedVars, sortedClasses));
            QCOMPARE(light->release(), 0);
            QCOMPARE(registered(), qMakePair(QVector<int>(), QVector<int>()));
        }
    }

    // The first reference is taken under the variable manager's lock: while another thread
    // holds it, the constructor cannot finish.
    void firstReferenceUnderLock()
    {
        useMode(*m_options, Mode::Server);
        // The record is declared before the light and so outlives it, the same order that Light
        // keeps. make() is not used because the build itself has to run inside the helper while
        // the mutex is held.
        auto rec = record("DimmingLight", kDevice);
        std::unique_ptr<E::EngineryObject> light;
        // The build must not finish under the lock, but it must have finished by the time the
        // helper returns, because the light is examined right afterwards.
        QVERIFY(!finishesWhileLocked(manager().mutex(), [&] { light = build(*rec, m_manager.get()); }));
        QVERIFY(light);
        QCOMPARE(light->refCount(), 1);
    }

    void legacyValues_data()
    {
        // Each row delivers one legacy value to a fresh light. The column "shown" gives the value
        // with its exact type, since a level is stored as a byte and a temperature as a 16-bit
        // word.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<Synchronizer::Value>("value");
        QTest::addColumn<QString>("target");   // empty: an unknown index
        QTest::addColumn<QVariant>("shown");   // invalid: left unchanged
        QTest::addColumn<int>("level");        // of the message; -1 for none
        QTest::addColumn<QString>("message");

        const int none = -1;
        const int warning = QtWarningMsg;
        const int critical = QtCriticalMsg;
        QTest::newRow("dimmer on") << "DimmingLight" << 2 << boolValue(true) << "on" << QVariant(true) << none << "";
        // Reports are narrowed where commands are held: 260 is 256 + 4 and is stored as 4, whereas
        // a commanded 256 goes out as 255.
        QTest::newRow("dimmer level low byte") << "DimmingLight" << 4 << intValue(260) << "level"
                                               << QVariant::fromValue<uchar>(4) << none << "";
        // The power keeps its sign and its full integer value; it is not narrowed like the level.
        QTest::newRow("dimmer power") << "DimmingLight" << 8 << intValue(-12) << "power" << QVariant(-12) << none << "";
        QTest::newRow("dimmer text on") << "DimmingLight" << 2 << textValue("on") << "on" << QVariant() << critical
                                        << "Wrong value type: 4";
        // Index 3 is the variable on which the level is commanded. The light does not register for
        // it, so a value arriving there changes nothing and is not reported either.
        QTest::newRow("dimmer unknown") << "DimmingLight" << 3 << intValue(1) << "" << QVariant() << none << "";
        QTest::newRow("switched power") << "SwitchingLight" << 5 << intValue(230) << "power" << QVariant(230) << none
                                        << "";
        QTest::newRow("switched text on") << "SwitchingLight" << 2 << textValue("x") << "on" << QVariant() << critical
                                          << "Wrong value type: 4";
        QTest::newRow("dynamic index low byte") << "DynamicLight" << 4 << intValue(260) << "index"
                                                << QVariant::fromValue<uchar>(4) << none << "";
        // 50 percent is shown as 5020 and not as 5000. That equals 128 / 255 of 10000, rounded,
        // the same figure that a white byte of 128 gives in the "rgbw white" row.
        QTest::newRow("rgb half grey") << "RgbLight" << 4 << structValue({50, 50, 50}) << "color"
                                       << QVariant::fromValue(QRGBBase(5020, 5020, 5020)) << none << "";
        // The number of members has to fit exactly. A surplus one refuses the whole colour instead
        // of using the first three, and the RGBW light likewise refuses three members.
        QTest::newRow("rgb four members") << "RgbLight" << 4 << structValue({1, 2, 3, 4}) << "color" << QVariant()
                                          << warning << "Wrong value type: 0";
        QTest::newRow("rgb text colour") << "RgbLight" << 4 << textValue("red") << "color" << QVariant() << warning
                                         << "Wrong value type: 4";
        // 300 is 256 + 44, so 44 is stored. The index is served because legacyValues() builds its
        // lights with an empty recipe, which gives the RGB light its level.
        QTest::newRow("rgb level") << "RgbLight" << 8 << intValue(300) << "level" << QVariant::fromValue<uchar>(44)
                                   << none << "";
        QTest::newRow("rgbw white") << "RgbwLight" << 6 << structValue({0, 0, 0, 128}) << "color"
                                    << QVariant::fromValue(QRGBWhite(0, 0, 0, 5020)) << none << "";
        QTest::newRow("rgbw three members") << "RgbwLight" << 6 << structValue({1, 2, 3}) << "color" << QVariant()
                                            << critical << "Wrong value type: 0";
        QTest::newRow("tw temperature") << "TunableWhiteLight" << 6 << intValue(4000) << "temperature"
                                        << QVariant::fromValue<ushort>(4000) << none << "";
        QTest::newRow("tw power") << "TunableWhiteLight" << 10 << intValue(75) << "power" << QVariant(75) << none << "";
    }

    void legacyValues()
    {
        QFETCH(QString, type);
        QFETCH(int, index);
        QFETCH(Synchronizer::Value, value);
        QFETCH(QString, target);
        QFETCH(QVariant, shown);
        QFETCH(int, level);
        QFETCH(QString, message);

        useMode(*m_options, Mode::Server);
        Light light = make(type, QJsonObject(), QJsonObject());
        QVector<QPair<const QObject*, QByteArray>> changed;
        // The receiver of the connection is declared after the list and the light, so it is
        // destroyed first and ends the connection. Signals sent while the light is being destroyed
        // can then no longer append to a list that is gone.
        QObject context;
        connect(light.object.get(), &E::IEquipment::stateChanged, &context,
                [&](const QObject* source, const QByteArray& detail) { changed.append({source, detail}); });
        IStoredChannelProp* ch = target.isEmpty() ? nullptr : channel(light.object.get(), target);
        // Remembered before the delivery, because a refused value must leave the channel exactly
        // as it was.
        const QVariant before = ch ? ch->value() : QVariant();
        BelvoTest::MessageCapture cap(false);
        deliverVariable(manager(), kDevice, index, value);

        // A handled index announces itself (a tracked channel also through its validity); an
        // unknown one says nothing.
        QCOMPARE(changed.isEmpty(), target.isEmpty());
        // Every announcement names the light itself as its source and carries an empty detail. How
        // many there are is left open, since a change of validity may add one.
        for (const auto& emitted : changed) {
            QCOMPARE(emitted.first, static_cast<const QObject*>(light.object.get()));
            QCOMPARE(emitted.second, QByteArray());
        }
        if (level < 0) {
            QCOMPARE(cap.texts(QtWarningMsg) + cap.texts(QtCriticalMsg), QStringList());
        } else {
            // The list must match as a whole at the level the row names, so a message at that
            // level has to appear exactly once with this text. The number in the text differs with
            // the delivered value: 4 in the text rows and 0 in the structure rows.
            QCOMPARE(cap.texts(QtMsgType(level)), QStringList{message});
        }
        if (!ch)
            return;
        if (shown.isValid()) {
            QCOMPARE(ch->value(), shown);
            QCOMPARE(ch->state(), StoreType::IsValid);
        } else {
            // A refused value does not even mark the channel as reported; its state stays empty.
            QCOMPARE(ch->value(), before);
            QCOMPARE(ch->state(), StoreType::IsEmpty);
        }
    }

    // valid() is the AND of the tracked channels; the power takes no part.
    void validity_data()
    {
        // The recipe decides how many channels count: a simple RGB light has to hear its level on
        // index 8 as well before it is valid.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonValue>("recipe");
        QTest::addColumn<QVector<int>>("tracked");
        QTest::addColumn<int>("untracked");

        const QJsonValue none(QJsonValue::Undefined);
        const QJsonValue simple{QJsonObject()};
        QTest::newRow("dimmer") << "DimmingLight" << none << QVector<int>{2, 4} << 8;
        QTest::newRow("switched") << "SwitchingLight" << none << QVector<int>{2} << 5;
        // The 0 stands for no power channel, and validity() then skips the first delivery.
        QTest::newRow("dynamic") << "DynamicLight" << none << QVector<int>{2, 4} << 0;
        QTest::newRow("rgb") << "RgbLight" << none << QVector<int>{2, 4} << 10;
        QTest::newRow("rgb simple") << "RgbLight" << simple << QVector<int>{2, 8, 4} << 10;
        QTest::newRow("rgbw") << "RgbwLight" << none << QVector<int>{2, 6} << 10;
        QTest::newRow("rgbw simple") << "RgbwLight" << simple << QVector<int>{2, 4, 6} << 10;
        QTest::newRow("tunable white") << "TunableWhiteLight" << none << QVector<int>{2, 4, 6} << 10;
    }

    void validity()
    {
        QFETCH(QString, type);
        QFETCH(QJsonValue, recipe);
        QFETCH(QVector<int>, tracked);
        QFETCH(int, untracked);

        useMode(*m_options, Mode::Server);
        Light light = make(type, QJsonObject(), recipe);
        QSignalSpy validChanged(light.object.get(), &E::IEquipment::validChanged);
        // Picks a value the index accepts: a structure with as many members as the colour needs, a
        // flag for index 2, and a number for the rest. A value of the wrong type would be refused
        // and leave the light invalid.
        const auto valueFor = [&](int index) {
            const QPair<int, int> colour = colourIndex(type);
            if (index == colour.first)
                return structValue(QVector<int>(colour.second, 10));
            return index == 2 ? boolValue(true) : intValue(20);
        };
        if (untracked != 0) {
            // The power comes first, while the light is still silent otherwise, to show that it
            // cannot make the light valid by itself.
            deliverVariable(manager(), kDevice, untracked, intValue(5));
            QVERIFY(!light->valid());
        }
        // Before each delivery the light must still be invalid and must not have signalled
        // anything. The change may come with the last tracked channel alone, which is why the
        // count afterwards is exactly 1.
        for (int i = 0; i < tracked.size(); ++i) {
            QVERIFY(!light->valid());
            QCOMPARE(validChanged.count(), 0);
            deliverVariable(manager(), kDevice, tracked.at(i), valueFor(tracked.at(i)));
        }
        QVERIFY(light->valid());
        QCOMPARE(validChanged.count(), 1);
        // An invalid value turns it back.
        deliverVariable(manager(), kDevice, tracked.first(), boolValue(false), false);
        // One channel turning invalid is enough to take the whole light back, with a second
        // signal.
        QVERIFY(!light->valid());
        QCOMPARE(validChanged.count(), 2);
    }

    // A preliminary value with no final one reverts after the channel's window: 2000 ms on the
    // commanded channels, 100 ms on the power.
    void preliminaryReverts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("window");

        QTest::newRow("dimmer on") << "DimmingLight" << "on" << int(C::DimmingLight_On) << 2000;
        QTest::newRow("dimmer level") << "DimmingLight" << "level" << int(C::DimmingLight_BrightnessLevel) << 2000;
        QTest::newRow("dimmer power") << "DimmingLight" << "power" << int(C::DimmingLight_Power) << 100;
        QTest::newRow("switched on") << "SwitchingLight" << "on" << int(C::SwitchingLight_On) << 2000;
        QTest::newRow("switched power") << "SwitchingLight" << "power" << int(C::SwitchingLight_Power) << 100;
        QTest::newRow("dynamic index") << "DynamicLight" << "index" << int(C::DynamicLight_ScenarioIndex) << 2000;
        QTest::newRow("rgb colour") << "RgbLight" << "color" << int(C::RgbLight_Color) << 2000;
        QTest::newRow("rgb power") << "RgbLight" << "power" << int(C::RgbLight_Power) << 100;
        QTest::newRow("rgbw colour") << "RgbwLight" << "color" << int(C::RgbwLight_Color) << 2000;
        QTest::newRow("tw temperature") << "TunableWhiteLight" << "temperature"
                                        << int(C::TunableWhiteLight_Temperature) << 2000;
        QTest::newRow("tw power") << "TunableWhiteLight" << "power" << int(C::TunableWhiteLight_Power) << 100;
    }

    void preliminaryReverts()
    {
        QFETCH(QString, type);
        QFETCH(QString, target);
        QFETCH(int, cls);
        QFETCH(int, window);

        // Preliminary values are delivered here as state items, so the light has to run in an item
        // mode.
        useMode(*m_options, Mode::DemoItems);
        // The RGB lights are built as simple ones here too; the colour and the power exist with or
        // without that.
        Light light = make(type, QJsonObject(), QJsonObject());
        IStoredChannelProp* ch = channel(light.object.get(), target);
        // Creates an atom of the type that the channel under test stores: a flag, a byte, a 16-bit
        // word, one of the two colours, or a plain integer for the power. The numbers 0 and 1 give
        // two distinct values in each of these types.
        const auto atom = [&](int n) -> Rozodu::SynDataBase* {
            if (target == "on")
                return Rozodu::createAtom(n != 0);
            if (target == "level" || target == "index")
                return Rozodu::createAtom(static_cast<unsigned char>(n));
            if (target == "temperature")
                return Rozodu::createAtom(static_cast<unsigned short>(n));
            if (target == "color" && type == "RgbLight")
                return Rozodu::createAtom(QRGBBase(n, n, n));
            if (target == "color")
                return Rozodu::createAtom(QRGBWhite(n, n, n, n));
            return Rozodu::createAtom(n);
        };
        // A final value comes first, so that there is something to return to. The second delivery
        // carries the preliminary flag and must show at once, which the check before the wait
        // confirms.
        deliverState(manager(), kDevice, C::Enum(cls), atom(0));
        const QVariant first = ch->value();
        deliverState(manager(), kDevice, C::Enum(cls), atom(1), true);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(ch->value() != first);
        // The wait lasts longer than the limit checked below. A late revert therefore fails with
        // its measured time in the message, not with a bare timeout.
        QTRY_VERIFY_WITH_TIMEOUT(ch->value() == first, window + 3000);
        const qint64 took = clock.elapsed();
        // Timers of this length may fire up to 5 % early.
        QVERIFY2(took >= window * 9 / 10, qPrintable(QStringLiteral("reverted after %1 ms").arg(took)));
        // The upper bound leaves 1500 ms for a busy machine: up to 3500 ms for a commanded channel
        // and 1600 ms for the power.
        QVERIFY2(took < window + 1500, qPrintable(QStringLiteral("reverted after %1 ms").arg(took)));
    }

    void scenes_data()
    {
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<int>("count");

        // The last two entries are the edge cases: a second scene with index 2, and one whose
        // index 300 lies beyond a byte. Both are kept in the list, so the count stays 4.
        const QJsonArray list{QJsonObject{{"index", 1}, {"number", 10}, {"name", "Calm"}, {"color", "#ff0000"}},
                              QJsonObject{{"index", 2}, {"number", 20}, {"name", "Party"}, {"color", "#00ff00"}},
                              QJsonObject{{"index", 2}, {"number", 30}, {"name", "Twin"}, {"color", "#0000ff"}},
                              QJsonObject{{"index", 300}, {"number", 40}, {"name", "Wide"}, {"color", "#ffffff"}}};
        QTest::newRow("four") << QJsonObject{{"scenarios", list}} << 4;
        QTest::newRow("empty list") << QJsonObject{{"scenarios", QJsonArray()}} << 0;
        // A record without attributes gets an empty list rather than nothing to read.
        QTest::newRow("no attributes") << QJsonObject() << 0;
    }

    void scenes()
    {
        QFETCH(QJsonObject, attributes);
        QFETCH(int, count);

        useMode(*m_options, Mode::DemoItems);
        Light light = make("DynamicLight", attributes);
        auto* dynamic = qobject_cast<E::DynamicLightObject*>(light.object.get());
        QVERIFY(dynamic);
        QCOMPARE(dynamic->scenes().size(), count);
        // A dynamic light has no power channel and reports 0 through the common interface.
        QCOMPARE(dynamic->powerValue(), 0u);
        if (count) {
            // Two scenes share index 2, and the first in the list wins: "Party" and not "Twin".
            QCOMPARE(dynamic->findScene(2)->name(), QStringLiteral("Party"));
            QCOMPARE(dynamic->getScene(1).value<E::DynamicLightScenario>().color(), QColor("#ff0000"));
            // The scene with index 300 is in the list but cannot be looked up, neither by 300 nor
            // by 44, its low byte. The lookup thus does not confuse a wide index with a small one.
            QVERIFY(!dynamic->findScene(300));
            QVERIFY(!dynamic->findScene(44));
            QVERIFY(!dynamic->findScene(3));
            // For an unknown index the variant form returns a null variant, where findScene()
            // returns a null pointer.
            QVERIFY(dynamic->getScene(3).isNull());
        }
        // Switched and indexed whatever its list.
        dynamic->switchOn(true);
        // Index 9 is in none of the lists and is sent all the same, so with the switch command two
        // items are expected in every row, even those with no scenes.
        dynamic->setIndex(9);
        QCOMPARE(sent(manager()).items, 2);
    }

    void simpleFlag_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonValue>("recipe");
        QTest::addColumn<bool>("simple");

        for (const char* type : {"RgbLight", "RgbwLight"}) {
            // An undefined and a null recipe both count as no recipe. An object without a type
            // counts as simple, just like one that says "Simple", while any other type given here
            // switches the flag off.
            QTest::addRow("%s without recipe", type) << type << QJsonValue(QJsonValue::Undefined) << false;
            QTest::addRow("%s null recipe", type) << type << QJsonValue() << false;
            QTest::addRow("%s recipe without type", type) << type << QJsonValue(QJsonObject()) << true;
            QTest::addRow("%s simple", type) << type << QJsonValue(QJsonObject{{"type", "Simple"}}) << true;
            QTest::addRow("%s rgb recipe", type) << type << QJsonValue(QJsonObject{{"type", "Rgb"}}) << false;
        }
    }

    void simpleFlag()
    {
        QFETCH(QString, type);
        QFETCH(QJsonValue, recipe);
        QFETCH(bool, simple);
        // No mode is set because the flag is expected to follow from the recipe alone, whatever
        // protocol an earlier test left in the options.
        Light light = make(type, QJsonObject(), recipe);
        QCOMPARE(light->property("isSimple").toBool(), simple);
    }

    // Scene controls find the interfaces by name and switch any light through ILightingObject.
    void interfaces_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("interfaces");
        QTest::addColumn<uint>("power");

        QTest::newRow("dimmer") << "DimmingLight"
                                << QStringList{"Rozodu::JIOVLOn", "Rozodu::JIOVLRawDimmer", "Rozodu::JIOVLPowerMeter"}
                                << 40u;
        QTest::newRow("switched") << "SwitchingLight" << QStringList{"Rozodu::JIOVLOn", "Rozodu::JIOVLPowerMeter"}
                                  << 40u;
        // The record made in interfaces() has a power of 40 for every type, but the dynamic light
        // still answers 0.
        QTest::newRow("dynamic") << "DynamicLight" << QStringList{"Rozodu::JIOVLOn", "Rozodu::JIOVLScenarioSwitch"}
                                 << 0u;
        QTest::newRow("rgb") << "RgbLight"
                             << QStringList{"Rozodu::JIOVLOn", "Rozodu::JIOVLRGBDimmer", "Rozodu::JIOVLPowerMeter"}
                             << 40u;
        QTest::newRow("rgbw") << "RgbwLight"
                              << QStringList{"Rozodu::JIOVLOn", "Rozodu::JIOVLRGBWDimmer", "Rozodu::JIOVLPowerMeter"}
                              << 40u;
        QTest::newRow("tunable white") << "TunableWhiteLight"
                                       << QStringList{"Rozodu::JIOVLOn", "Rozodu::JIOVLTWDimmer",
                                                      "Rozodu::JIOVLPowerMeter"}
                                       << 40u;
    }

    void interfaces()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, interfaces);
        QFETCH(uint, power);

        useMode(*m_options, Mode::Server);
        Light light = make(type, QJsonObject{{"power", 40}});
        // qt_metacast looks an interface up by its string, so a class that inherits an interface
        // without declaring it to the meta-object system would fail here even though it compiles.
        for (const QString& iid : interfaces)
            QVERIFY2(light->qt_metacast(iid.toLatin1().constData()), qPrintable(iid));
        QVERIFY(!light->qt_metacast("Rozodu::JIOVLEmerLigting"));
        QVERIFY(qobject_cast<Rozodu::JIOVLOn*>(light.object.get()));

        E::ILightingObject* lamp = lighting(light.object.get());
        QVERIFY(lamp);
        QCOMPARE(lamp->powerValue(), power);
        // A light that never reported counts as off, so a toggle switches it on.
        QVERIFY(lamp->isOff());
        // Sending the command does not change what the light shows, so the device report has to be
        // delivered before isOn() can hold. Index 2 is the reported state, index 0 the command.
        lamp->switchOn(true);
        deliverVariable(manager(), kDevice, 2, boolValue(true));
        QVERIFY(lamp->isOn());
        lamp->switchOn(false);
        // Gathers the variables of all sends in the order they were sent, because the two switch
        // commands below are told apart by their position.
        const QVector<Synchronizer::Variable> sentVariables = [&] {
            QVector<Synchronizer::Variable> all;
            for (const auto& send : manager().variableSends)
                all += send.variables;
            return all;
        }();
        QCOMPARE(sentVariables.size(), 2);
        // Through this interface the two directions are not symmetrical: switching on addresses
        // the light itself at index 0, while switching off goes to the whole group.
        QCOMPARE(int(sentVariables.at(0).getId()), kDevice * 256 + 0);
        // Group off: the light's own group index plus one.
        const int groupOff = type == "SwitchingLight" ? 4 : (type == "RgbwLight" || type == "TunableWhiteLight") ? 8 : 6;
        // For a dimmer this is 17 * 256 + 6 = 4358. The off variable is triggered with true, like
        // the on variable, so the value checked next is not the state wanted.
        QCOMPARE(int(sentVariables.at(1).getId()), kDevice * 256 + groupOff);
        QCOMPARE(sentVariables.at(1).getVal().GetBool(), true);
    }

    // A light destroyed while subscribed leaves nothing behind that a later delivery reaches.
    void destroyedWhileSubscribed()
    {
        for (Mode mode : {Mode::Server, Mode::DemoItems}) {
            useMode(*m_options, mode);
            {
                Light light = make("TunableWhiteLight");
                // The light goes out of scope with two references still open. Its destruction has
                // to clear the registrations itself and may not wait for balanced releases.
                QCOMPARE(light->addRef(), 2);
            }
            // Both kinds of delivery are made in either mode, after the light has gone. A
            // registration left behind would call into the destroyed object here, and the two
            // checks below confirm that the variable and the class id have no handler any more.
            deliverVariable(manager(), kDevice, 2, boolValue(true));
            deliverState(manager(), kDevice, C::TunableWhiteLight_On, Rozodu::createAtom(true));
            QVERIFY(!manager().variableManager().variableProcessor(kDevice * 256 + 2));
            QVERIFY(!manager().variableManager().classIdReader({kDevice, int(C::TunableWhiteLight_On)}));
        }
    }
};

BELVO_TEST_MAIN(TestLightObjects)
#include "tst_lightobjects.moc"
