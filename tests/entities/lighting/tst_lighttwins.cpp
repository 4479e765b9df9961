// The lighting twins of demo mode on the recording session manager, with the real history
// couple and its simulated journal: what each command answers, records and reports.
#include "LightFixture.h"

#include "app/AppTimer.h"
#include "app/settings/CoreOptions.h"
#include "app/values/QTestInfo.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/lighting/simulated/DimmingLightCouple.h"
#include "entities/lighting/simulated/DynamicLightCouple.h"
#include "entities/lighting/simulated/EmergencyUnitCouple.h"
#include "entities/lighting/simulated/LightingAreaCouple.h"
#include "entities/lighting/simulated/RgbLightCouple.h"
#include "entities/lighting/simulated/RgbwLightCouple.h"
#include "entities/lighting/simulated/SwitchingLightCouple.h"
#include "entities/lighting/simulated/TunableWhiteLightCouple.h"
#include "history/HistoryRegistration.h"
#include "history/demo/HistoryLbkResource.h"
#include "model/journal/JournalData.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QtTest>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::RecordingNavoManager;
using Rozodu::ClassId;
using LightTest::Record;

namespace {

// Every twin is built with this device id and every command is addressed to it. In a legacy
// variable id it fills the bits above the low byte, which holds the variable's index: index 4 of
// this device is 21 * 256 + 4 = 5380, and variables() and startState() take such an id apart
// again.
constexpr int kDevice = 21;

// Index and number both count from 0, so scenarios(3) has 2 as its highest index. scenarios(0)
// gives an empty list, which dynamicFallback tests apart from a missing "scenarios" attribute.
QJsonArray scenarios(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"index", i}, {"number", i}, {"name", QStringLiteral("S%1").arg(i)}, {"color", "#ff0000"}});
    return list;
}

// One twin with its record, on the recording manager, beside the real history couple.
struct Bench
{
    // The flag picks the protocol for the whole bench: true for items, false for legacy variables.
    // Both options are set before the history couple is created and before build() makes a twin,
    // so whatever is built finds the protocol already chosen.
    explicit Bench(bool items)
    {
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(items);
        history.reset(new HistoryCouple(9, QStringLiteral("History"), &manager));
    }

    // A colour light's type names its recipe after a colon: "RgbLight:Simple", "RgbwLight:Rgbw".
    EngineryCouple* build(const QString& typeAndRecipe, const QJsonObject& attributes = QJsonObject())
    {
        // A name without a colon, such as "DimmingLight", leaves the recipe empty, and the record
        // then gets an undefined recipe value. "RgbLight:Simple" gives type "RgbLight" and a
        // recipe object of type "Simple" with no ingredients.
        const QString type = typeAndRecipe.section(':', 0, 0);
        const QString recipe = typeAndRecipe.section(':', 1);
        rec = LightTest::record(type, kDevice, attributes,
                                recipe.isEmpty() ? QJsonValue(QJsonValue::Undefined)
                                                 : QJsonValue(QJsonObject{{"type", recipe}, {"ingredients", QJsonArray()}}));
        // The twin is constructed from a pointer into rec, so the record has to stay alive as long
        // as the twin. Call build() once per bench: a second call would replace rec while the
        // first twin still exists, which is why colourFormIsCompared uses two benches.
        const Zir::Enginery* e = &rec->enginery;
        // A name that matches no branch ends up as a LightingAreaCouple, so a misspelt type in a
        // data row builds an area and raises no error here. The area is also the one twin that is
        // not given the history couple.
        if (type == "RgbLight")
            twin.reset(new RgbLightCouple(e, rec->providers, &manager, history));
        else if (type == "RgbwLight")
            twin.reset(new RgbwLightCouple(e, rec->providers, &manager, history));
        else if (type == "TunableWhiteLight")
            twin.reset(new TunableWhiteLightCouple(e, rec->providers, &manager, history));
        else if (type == "DimmingLight")
            twin.reset(new DimmingLightCouple(e, rec->providers, &manager, history));
        else if (type == "SwitchingLight")
            twin.reset(new SwitchingLightCouple(e, rec->providers, &manager, history));
        else if (type == "DynamicLight")
            twin.reset(new DynamicLightCouple(e, rec->providers, &manager, history));
        else if (type == "EmergencyUnit")
            twin.reset(new EmergencyUnitCouple(e, rec->providers, &manager, history));
        else
            twin.reset(new LightingAreaCouple(e, rec->providers, &manager, {}, {}));
        // Drops whatever was recorded during construction, so a test counts only what follows the
        // build. The journal is a separate store and is not emptied by this.
        manager.clear();
        return twin.get();
    }

    // The tests use the result without a null check, so they depend on the history couple having a
    // HistoryLbkResource as its loopback resource under the demo options set in the constructor.
    HistoryLbkResource* journal() const { return dynamic_cast<HistoryLbkResource*>(history->getLoopbackResource()); }

    // The order of these members matters at the end of a test, because they are destroyed from the
    // last to the first: the twin goes first, then the record it points into, then the history
    // couple, and after them the manager that both were given.
    System::CoreOptions options;
    RecordingNavoManager manager;
    QSharedPointer<HistoryCouple> history;
    std::unique_ptr<Record> rec;
    std::unique_ptr<EngineryCouple> twin;
};

// Plays the client: wraps the data in an item with a fresh key, addresses it to the bench's device
// and has the variable manager process it before returning. A test can therefore check
// acknowledgements, states and journal right after the call and match them by the returned key.
// The data may be null, which getRunsTheHandler and colourUnitKeepsItsValue use for commands
// without a value.
QUuid command(RecordingNavoManager& manager, ClassId::Enum cls, Rozodu::SynDataBase* data,
              Rozodu::Action::Enum action = Rozodu::Action::set)
{
    const QUuid key = QUuid::createUuid();
    Rozodu::SynItem item(&key, 0LL);
    item.setAction(action);
    auto* address = new Rozodu::Address;
    address->setId(kDevice);
    address->setCls(int(cls));
    // The address, like the data below, is handed to the item and not freed here, so a caller must
    // not delete or reuse the data it passed in.
    item.set_address(address);
    item.set_data(data);
    // The manager's mutex is held for the whole of processItem, so the twin's handler runs under
    // the lock as well. The lock is released when the function returns, before the caller reads
    // the recorded items.
    QMutexLocker lock(&manager.mutex());
    manager.variableManager().processItem(&item);
    return key;
}

// Writes a bare JSON value as text. The document needs an array or object at its top, so the value
// is put into an array and the brackets are cut off again: false becomes "[false]" and then
// "false". A string keeps its quotes, so the mode Normal comes out as "Normal" with the quotation
// marks, and expected values must contain them.
QString text(const QJsonValue& value)
{
    const QJsonDocument doc = QJsonDocument(QJsonArray{value});
    const QByteArray json = doc.toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The twin's state items, as "class=value", the journal's own items left out.
QStringList states(const RecordingNavoManager& manager)
{
    // The order of sending is kept, and the tests compare the whole list, so a row fixes the
    // sequence as well as the values: "off before level 0" is a real check.
    QStringList out;
    for (const Rozodu::SynItem* item : manager.synItems()) {
        const int cls = item->get_address()->cls();
        // A recorded command also puts the journal's live record on the same manager. It is
        // skipped here so that the rows can list the twin's own answers; itemCommands checks the
        // live record separately.
        if (cls == int(ClassId::History_Current))
            continue;
        out << QStringLiteral("%1=%2").arg(cls).arg(text(item->getRawData().value("value")));
    }
    return out;
}

// A legacy value as text: a structure as [a,b,c].
QString shown(const QVariant& value)
{
    // Anything but a list uses the variant's own text, so a boolean reads "false" and a level
    // "50". A colour structure of 50, 0, 0 reads "[50,0,0]".
    if (value.type() != QVariant::List)
        return value.toString();
    QStringList members;
    for (const QVariant& member : value.toList())
        members << member.toString();
    return QStringLiteral("[%1]").arg(members.join(','));
}

// A known scene value for each colour light, so that the colours it answers can be written
// down: level 60, red, white 128; the tunable-white light at 60 and 4000 K.
QVariant knownScene(const QString& type)
{
    // The type still carries its recipe, as in "RgbwLight:Simple", so the colour lights are
    // matched by prefix. Neither prefix is the start of the other, because they differ at the
    // fourth letter.
    if (type.startsWith("RgbwLight"))
        return QVariant::fromValue(QRGBWData(60, QColor::fromRgb(255, 0, 0), 128));
    if (type.startsWith("RgbLight"))
        return QVariant::fromValue(QRGBPair(60, QColor::fromRgb(255, 0, 0)));
    if (type == "TunableWhiteLight")
        return QVariant::fromValue(QTWPair(60, 4000));
    // An invalid variant tells legacyCommands that this type needs no known scene and keeps its
    // start value.
    return QVariant();
}

// The legacy counterpart of states(): all variables of all sends, in order, as "index=value". The
// low byte of the id is the index, so id 5380 with value 50 reads "4=50". The device part is
// dropped here; startState checks it.
QStringList variables(const RecordingNavoManager& manager)
{
    QStringList out;
    for (const auto& send : manager.variableSends)
        for (const auto& v : send.variables)
            out << QStringLiteral("%1=%2").arg(v.getId() & 0xFFu).arg(shown(LightTest::plain(v.getVal())));
    return out;
}

// A colour as its JSON object: {"red", "green", "blue"} and "white" for RGBW, 0..10000 each.
QJsonObject rgb(int red, int green, int blue)
{
    return QJsonObject{{"red", red}, {"green", green}, {"blue", blue}};
}

QJsonObject rgbw(int red, int green, int blue, int white)
{
    QJsonObject o = rgb(red, green, blue);
    o.insert("white", white);
    return o;
}

// Picks the packet type from the JSON type: a boolean gives a boolean atom, an object a colour and
// a number an integer atom. For an object the presence of "white" decides between the
// three-channel and the four-channel colour, so a white of 0 must be written out, as rgbw(10000,
// 0, 0, 0) does.
Rozodu::SynDataBase* atom(const QJsonValue& value, int cls)
{
    if (value.isBool())
        return Rozodu::createAtom(value.toBool());
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        const QRGBBase base(o.value("red").toInt(), o.value("green").toInt(), o.value("blue").toInt());
        if (!o.contains("white"))
            return Rozodu::createAtom(base);
        return Rozodu::createAtom(QRGBWhite(base.r(), base.g(), base.b(), o.value("white").toInt()));
    }
    // These classes take 16-bit numbers. Sent as a byte, a temperature of 4000 would arrive as
    // 4000 - 15 * 256 = 160. Other numbers go out as one byte, so a level in the rows must not
    // exceed 255.
    if (cls == int(ClassId::LightingArea_TargetLuminosity) || cls == int(ClassId::LightingArea_HoldTime)
        || cls == int(ClassId::TunableWhiteLight_Temperature))
        return Rozodu::createAtom(static_cast<unsigned short>(value.toInt()));
    return Rozodu::createAtom(static_cast<unsigned char>(value.toInt()));
}

// Builds an expected answer in the form that states() produces, so both sides of the comparison
// share one notation.
QString s(ClassId::Enum cls, const QString& value)
{
    return QStringLiteral("%1=%2").arg(int(cls)).arg(value);
}

// The widest level range, 0 to 100, so the limits leave the start draw of 90..100 untouched. The
// power is there for sceneItems, which compares it with powerValue().
const QJsonObject kLimits{{"lowerLimit", 0}, {"upperLimit", 100}, {"power", 40}};

} // namespace

// Most tests are pairs: the slot ending in _data fills a table and its partner runs once for each
// row. Tests build their own Bench, so no twin, journal or recorded message passes from one row to
// the next; the application timer is the one member they share.
class TestLightTwins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test calls this slot once before the first test. The timer and the history makers are
        // therefore in place before any Bench creates its history couple.
        m_timer.reset(new AppTimer);
        registerHistoryMakers();
    }

    void itemCommands_data();
    void itemCommands();
    void legacyCommands_data();
    void legacyCommands();
    void startState_data();
    void startState();
    void dimmableDraws_data();
    void dimmableDraws();
    void dynamicFallback_data();
    void dynamicFallback();
    void sceneItems_data();
    void sceneItems();
    void recalledLevelIsAnnounced();
    void recalledColourIsAnnounced_data();
    void recalledColourIsAnnounced();
    void colourFormIsCompared();
    void colourSubscriptions_data();
    void colourSubscriptions();
    void colourUnitKeepsItsValue();
    void tunableWhiteDraws_data();
    void tunableWhiteDraws();
    void getRunsTheHandler();
    void unhandledActionIsRefused();
    void emergencyTests_data();
    void emergencyTests();
    void emergencyUnloadSendsNothingLater();
    void areaEchoes_data();
    void areaEchoes();
    void areaStartList();

private:
    // Held by the test object and not by a bench, so it outlives the couples that the single tests
    // create and destroy.
    std::unique_ptr<AppTimer> m_timer;
};

// Rows: a state reached through earlier commands, then one item command and what it gives.
void TestLightTwins::itemCommands_data()
{
    // Each row is one run of itemCommands. "ack" says whether the command is acknowledged, "unit"
    // is the name expected in the journal record, and "answers" lists the states in the order they
    // must be sent. In these rows the group commands and the emergency function test get no
    // acknowledgement; the others do.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonObject>("attributes");
    // Earlier commands as (class id, value), run before the one looked at.
    QTest::addColumn<QVariantList>("before");
    QTest::addColumn<int>("cls");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("ack");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("answers");

    const QJsonObject three{{"scenarios", scenarios(3)}};
    const QJsonObject lower5{{"lowerLimit", 5}, {"upperLimit", 100}};
    const QString t = "true", f = "false";
    using C = ClassId;

    QTest::newRow("dimmable off") << "DimmingLight" << kLimits << QVariantList{} << int(C::DimmingLight_On)
                                  << QJsonValue(false) << true << "On"
                                  << QStringList{s(C::DimmingLight_On, f), s(C::DimmingLight_BrightnessLevel, "0")};
    // Switching on goes to the upper limit and not back to an earlier level: the light was at 50
    // before it went dark, yet the answer is 100. Level 0 had switched it off, so the on state is
    // sent again as well.
    QTest::newRow("dimmable 50, 0, on: the upper limit")
        << "DimmingLight" << kLimits
        << QVariantList{int(C::DimmingLight_BrightnessLevel), 50, int(C::DimmingLight_BrightnessLevel), 0}
        << int(C::DimmingLight_On) << QJsonValue(true) << true << "On"
        << QStringList{s(C::DimmingLight_On, t), s(C::DimmingLight_BrightnessLevel, "100")};
    // A level that is not above the lower limit counts as dark: 3 is under 5, so the light goes
    // off and reports 0 and not 3.
    QTest::newRow("dimmable 3 under lower 5: off before level 0")
        << "DimmingLight" << lower5 << QVariantList{} << int(C::DimmingLight_BrightnessLevel) << QJsonValue(3) << true
        << "BrightnessLevel" << QStringList{s(C::DimmingLight_On, f), s(C::DimmingLight_BrightnessLevel, "0")};
    // The first command takes the light to 50 because the start level is drawn from 90..100 and
    // may already be 100. From 50, the limited result of 100 is always a change and must be
    // reported.
    QTest::newRow("dimmable 150: the upper limit")
        << "DimmingLight" << kLimits << QVariantList{int(C::DimmingLight_BrightnessLevel), 50}
        << int(C::DimmingLight_BrightnessLevel) << QJsonValue(150) << true << "BrightnessLevel"
        << QStringList{s(C::DimmingLight_BrightnessLevel, "100")};
    QTest::newRow("dimmable same level: recorded, no state")
        << "DimmingLight" << kLimits << QVariantList{int(C::DimmingLight_BrightnessLevel), 50}
        << int(C::DimmingLight_BrightnessLevel) << QJsonValue(50) << true << "BrightnessLevel" << QStringList{};
    QTest::newRow("dimmable group 100 from off: no ack")
        << "DimmingLight" << kLimits << QVariantList{int(C::DimmingLight_On), false} << int(C::DimmingLight_GroupLevel)
        << QJsonValue(100) << false << "GroupLevel"
        << QStringList{s(C::DimmingLight_On, t), s(C::DimmingLight_BrightnessLevel, "100")};
    // The start level may already be 100, so this row also requires the level to be sent when
    // switching on does not change it. That differs from a level command, where an equal value is
    // recorded but not answered.
    QTest::newRow("dimmable on while on: the level only")
        << "DimmingLight" << kLimits << QVariantList{} << int(C::DimmingLight_On) << QJsonValue(true) << true << "On"
        << QStringList{s(C::DimmingLight_BrightnessLevel, "100")};

    QTest::newRow("switched on while on: record, no state")
        << "SwitchingLight" << QJsonObject() << QVariantList{} << int(C::SwitchingLight_On) << QJsonValue(true) << true
        << "On" << QStringList{};
    QTest::newRow("switched off") << "SwitchingLight" << QJsonObject() << QVariantList{} << int(C::SwitchingLight_On)
                                  << QJsonValue(false) << true << "On" << QStringList{s(C::SwitchingLight_On, f)};
    // A switching light reduces a group level to on or off: 0 is off and any other number, like
    // the 7 below, is on.
    QTest::newRow("switched group 0: off, no ack")
        << "SwitchingLight" << QJsonObject() << QVariantList{} << int(C::SwitchingLight_GroupLevel) << QJsonValue(0)
        << false << "GroupLevel" << QStringList{s(C::SwitchingLight_On, f)};
    QTest::newRow("switched group 7 from off: on")
        << "SwitchingLight" << QJsonObject() << QVariantList{int(C::SwitchingLight_On), false}
        << int(C::SwitchingLight_GroupLevel) << QJsonValue(7) << false << "GroupLevel"
        << QStringList{s(C::SwitchingLight_On, t)};

    // On selects the last of the three scenarios, index 2. The start index is 1 or 2, so the index
    // is expected here even if the light was showing it already.
    QTest::newRow("dynamic on while on: the last index only")
        << "DynamicLight" << three << QVariantList{} << int(C::DynamicLight_On) << QJsonValue(true) << true << "On"
        << QStringList{s(C::DynamicLight_ScenarioIndex, "2")};
    QTest::newRow("dynamic off") << "DynamicLight" << three << QVariantList{} << int(C::DynamicLight_On)
                                 << QJsonValue(false) << true << "On"
                                 << QStringList{s(C::DynamicLight_On, f), s(C::DynamicLight_ScenarioIndex, "0")};
    QTest::newRow("dynamic index 1 from off: on")
        << "DynamicLight" << three << QVariantList{int(C::DynamicLight_On), false} << int(C::DynamicLight_ScenarioIndex)
        << QJsonValue(1) << true << "ScenarioIndex"
        << QStringList{s(C::DynamicLight_On, t), s(C::DynamicLight_ScenarioIndex, "1")};
    // Index 9 is cut to the highest index, 2. Starting from 1 makes sure that the result is a
    // change, since the start draw could have given 2.
    QTest::newRow("dynamic index 9 at 1: clamped, index only")
        << "DynamicLight" << three << QVariantList{int(C::DynamicLight_ScenarioIndex), 1}
        << int(C::DynamicLight_ScenarioIndex) << QJsonValue(9) << true << "ScenarioIndex"
        << QStringList{s(C::DynamicLight_ScenarioIndex, "2")};
    // Index 0 switches a dynamic light off, so the following on command has to report both states.
    // It selects the last index, 2, and not the 1 that was shown earlier.
    QTest::newRow("dynamic at 1, index 0, then on: index 2")
        << "DynamicLight" << three
        << QVariantList{int(C::DynamicLight_ScenarioIndex), 1, int(C::DynamicLight_ScenarioIndex), 0}
        << int(C::DynamicLight_On) << QJsonValue(true) << true << "On"
        << QStringList{s(C::DynamicLight_On, t), s(C::DynamicLight_ScenarioIndex, "2")};
    QTest::newRow("dynamic group on from off: no ack")
        << "DynamicLight" << three << QVariantList{int(C::DynamicLight_On), false} << int(C::DynamicLight_GroupOn)
        << QJsonValue(true) << false << "GroupOn"
        << QStringList{s(C::DynamicLight_On, t), s(C::DynamicLight_ScenarioIndex, "2")};

    // Colour lights: simple ones dim by their level, colour-dimmed ones by the colour alone.
    const QString rs = "RgbLight:Simple", rc = "RgbLight:Rgb", ws = "RgbwLight:Simple", wc = "RgbwLight:Rgbw";
    const QJsonObject red = rgb(10000, 0, 0), black = rgb(0, 0, 0), white = rgb(10000, 10000, 10000);
    // Item colours run from 0 to 10000 per channel. A white of 128 out of 255 is 128 * 10000 / 255
    // = 5019.6, rounded to 5020.
    const QJsonObject redW = rgbw(10000, 0, 0, 5020), whiteW = rgbw(10000, 10000, 10000, 10000);
    const auto j = [](const QJsonObject& o) { return text(o); };
    QTest::newRow("rgb simple level 0: off, then level 0")
        << rs << QJsonObject() << QVariantList{} << int(C::RgbLight_BrightnessLevel) << QJsonValue(0) << true
        << "BrightnessLevel" << QStringList{s(C::RgbLight_On, f), s(C::RgbLight_BrightnessLevel, "0")};
    QTest::newRow("rgb simple level 0, then 30: on")
        << rs << QJsonObject() << QVariantList{int(C::RgbLight_BrightnessLevel), 0} << int(C::RgbLight_BrightnessLevel)
        << QJsonValue(30) << true << "BrightnessLevel"
        << QStringList{s(C::RgbLight_On, t), s(C::RgbLight_BrightnessLevel, "30")};
    // Unlike the dimming and tunable-white lights, a simple colour light does not cut a level to
    // 100: 150 is stored and reported as it came.
    QTest::newRow("rgb simple level 150: not limited")
        << rs << QJsonObject() << QVariantList{} << int(C::RgbLight_BrightnessLevel) << QJsonValue(150) << true
        << "BrightnessLevel" << QStringList{s(C::RgbLight_BrightnessLevel, "150")};
    // An on command to a light that is on sends the level alone. The rows below show that a change
    // between on and off also sends the colour, although the colour itself has not changed.
    QTest::newRow("rgb simple on while on at 40: level 100 only")
        << rs << QJsonObject() << QVariantList{int(C::RgbLight_BrightnessLevel), 40} << int(C::RgbLight_On)
        << QJsonValue(true) << true << "On" << QStringList{s(C::RgbLight_BrightnessLevel, "100")};
    QTest::newRow("rgb simple red, off, on: the colour kept")
        << rs << QJsonObject() << QVariantList{int(C::RgbLight_Color), red, int(C::RgbLight_On), false}
        << int(C::RgbLight_On) << QJsonValue(true) << true << "On"
        << QStringList{s(C::RgbLight_On, t), s(C::RgbLight_BrightnessLevel, "100"), s(C::RgbLight_Color, j(red))};
    QTest::newRow("rgb simple off: the colour kept")
        << rs << QJsonObject() << QVariantList{int(C::RgbLight_Color), red} << int(C::RgbLight_On) << QJsonValue(false)
        << true << "On"
        << QStringList{s(C::RgbLight_On, f), s(C::RgbLight_BrightnessLevel, "0"), s(C::RgbLight_Color, j(red))};
    // In a simple light the level alone decides between on and off, so black is just another
    // colour and no off state is sent. The colour-dimmed row for black further down expects the
    // opposite.
    QTest::newRow("rgb simple black: the colour only, still on")
        << rs << QJsonObject() << QVariantList{} << int(C::RgbLight_Color) << QJsonValue(black) << true << "Color"
        << QStringList{s(C::RgbLight_Color, j(black))};
    QTest::newRow("rgb simple same colour: recorded, no state")
        << rs << QJsonObject() << QVariantList{int(C::RgbLight_Color), red} << int(C::RgbLight_Color) << QJsonValue(red)
        << true << "Color" << QStringList{};
    QTest::newRow("rgb simple group level 0: no ack")
        << rs << QJsonObject() << QVariantList{} << int(C::RgbLight_GroupLevel) << QJsonValue(0) << false
        << "GroupLevel" << QStringList{s(C::RgbLight_On, f), s(C::RgbLight_BrightnessLevel, "0")};
    QTest::newRow("rgb dimmed black: off, then black")
        << rc << QJsonObject() << QVariantList{} << int(C::RgbLight_Color) << QJsonValue(black) << true << "Color"
        << QStringList{s(C::RgbLight_On, f), s(C::RgbLight_Color, j(black))};
    // A colour-dimmed light has no level to raise, so on means full white on all channels. An
    // earlier colour is not brought back, while the simple light in the row "red, off, on" keeps
    // its red.
    QTest::newRow("rgb dimmed black, on: white")
        << rc << QJsonObject() << QVariantList{int(C::RgbLight_Color), black} << int(C::RgbLight_On) << QJsonValue(true)
        << true << "On" << QStringList{s(C::RgbLight_On, t), s(C::RgbLight_Color, j(white))};
    QTest::newRow("rgb dimmed on while on: white only")
        << rc << QJsonObject() << QVariantList{} << int(C::RgbLight_On) << QJsonValue(true) << true << "On"
        << QStringList{s(C::RgbLight_Color, j(white))};
    QTest::newRow("rgb dimmed off: black") << rc << QJsonObject() << QVariantList{} << int(C::RgbLight_On)
                                           << QJsonValue(false) << true << "On"
                                           << QStringList{s(C::RgbLight_On, f), s(C::RgbLight_Color, j(black))};
    // Switching off has already made the colour black, so the black that follows is equal to the
    // current value: it is recorded and acknowledged, but no state goes out.
    QTest::newRow("rgb dimmed off, then black: the same black")
        << rc << QJsonObject() << QVariantList{int(C::RgbLight_On), false} << int(C::RgbLight_Color)
        << QJsonValue(black) << true << "Color" << QStringList{};
    QTest::newRow("rgb dimmed off, red: on")
        << rc << QJsonObject() << QVariantList{int(C::RgbLight_On), false} << int(C::RgbLight_Color) << QJsonValue(red)
        << true << "Color" << QStringList{s(C::RgbLight_On, t), s(C::RgbLight_Color, j(red))};

    QTest::newRow("rgbw simple at 50, group 100: level only, no ack")
        << ws << QJsonObject() << QVariantList{int(C::RgbwLight_BrightnessLevel), 50} << int(C::RgbwLight_GroupLevel)
        << QJsonValue(100) << false << "GroupLevel" << QStringList{s(C::RgbwLight_BrightnessLevel, "100")};
    QTest::newRow("rgbw simple off, group 100: on")
        << ws << QJsonObject() << QVariantList{int(C::RgbwLight_On), false} << int(C::RgbwLight_GroupLevel)
        << QJsonValue(100) << false << "GroupLevel"
        << QStringList{s(C::RgbwLight_On, t), s(C::RgbwLight_BrightnessLevel, "100")};
    QTest::newRow("rgbw simple level 0: off, then level 0")
        << ws << QJsonObject() << QVariantList{} << int(C::RgbwLight_BrightnessLevel) << QJsonValue(0) << true
        << "BrightnessLevel" << QStringList{s(C::RgbwLight_On, f), s(C::RgbwLight_BrightnessLevel, "0")};
    QTest::newRow("rgbw simple same level: recorded, no state")
        << ws << QJsonObject() << QVariantList{int(C::RgbwLight_BrightnessLevel), 60} << int(C::RgbwLight_BrightnessLevel)
        << QJsonValue(60) << true << "BrightnessLevel" << QStringList{};
    QTest::newRow("rgbw simple colour: the colour only")
        << ws << QJsonObject() << QVariantList{} << int(C::RgbwLight_Color) << QJsonValue(redW) << true << "Color"
        << QStringList{s(C::RgbwLight_Color, j(redW))};
    QTest::newRow("rgbw simple off, on: on, level, colour")
        << ws << QJsonObject() << QVariantList{int(C::RgbwLight_Color), redW, int(C::RgbwLight_On), false}
        << int(C::RgbwLight_On) << QJsonValue(true) << true << "On"
        << QStringList{s(C::RgbwLight_On, t), s(C::RgbwLight_BrightnessLevel, "100"), s(C::RgbwLight_Color, j(redW))};
    // A colour-dimmed RGBW light is on only while its colour is not black and its white is not 0.
    // This row has red with white 0 and the next one black with full white, and both switch it
    // off; the colour is still stored and reported as sent.
    QTest::newRow("rgbw dimmed white 0: off, then the colour")
        << wc << QJsonObject() << QVariantList{} << int(C::RgbwLight_Color) << QJsonValue(rgbw(10000, 0, 0, 0)) << true
        << "Color" << QStringList{s(C::RgbwLight_On, f), s(C::RgbwLight_Color, j(rgbw(10000, 0, 0, 0)))};
    QTest::newRow("rgbw dimmed black with white: off")
        << wc << QJsonObject() << QVariantList{} << int(C::RgbwLight_Color) << QJsonValue(rgbw(0, 0, 0, 10000)) << true
        << "Color" << QStringList{s(C::RgbwLight_On, f), s(C::RgbwLight_Color, j(rgbw(0, 0, 0, 10000)))};
    QTest::newRow("rgbw dimmed off, on: white and white 10000")
        << wc << QJsonObject() << QVariantList{int(C::RgbwLight_On), false} << int(C::RgbwLight_On) << QJsonValue(true)
        << true << "On" << QStringList{s(C::RgbwLight_On, t), s(C::RgbwLight_Color, j(whiteW))};
    QTest::newRow("rgbw dimmed off: black, white 0")
        << wc << QJsonObject() << QVariantList{} << int(C::RgbwLight_On) << QJsonValue(false) << true << "On"
        << QStringList{s(C::RgbwLight_On, f), s(C::RgbwLight_Color, j(rgbw(0, 0, 0, 0)))};
    QTest::newRow("rgbw dimmed off, colour and white: on")
        << wc << QJsonObject() << QVariantList{int(C::RgbwLight_On), false} << int(C::RgbwLight_Color)
        << QJsonValue(redW) << true << "Color" << QStringList{s(C::RgbwLight_On, t), s(C::RgbwLight_Color, j(redW))};

    // These limits are narrower than the start draw of 90..100, so such a light starts at exactly
    // 80. The temperature may lie between 2700 and 6500.
    const QJsonObject tw{{"lowerLimit", 10}, {"upperLimit", 80}, {"warmestColor", 2700}, {"coolestColor", 6500}};
    const QString tt = "TunableWhiteLight";
    // The lower limit itself is already dark: a level has to be above 10 to light the lamp, so 10
    // gives off and 0.
    QTest::newRow("tw level 10, the lower limit: off")
        << tt << tw << QVariantList{} << int(C::TunableWhiteLight_BrightnessLevel) << QJsonValue(10) << true
        << "BrightnessLevel" << QStringList{s(C::TunableWhiteLight_On, f), s(C::TunableWhiteLight_BrightnessLevel, "0")};
    QTest::newRow("tw at 50, level 95: the upper limit")
        << tt << tw << QVariantList{int(C::TunableWhiteLight_BrightnessLevel), 50}
        << int(C::TunableWhiteLight_BrightnessLevel) << QJsonValue(95) << true << "BrightnessLevel"
        << QStringList{s(C::TunableWhiteLight_BrightnessLevel, "80")};
    QTest::newRow("tw at 50, on: the upper limit only")
        << tt << tw << QVariantList{int(C::TunableWhiteLight_BrightnessLevel), 50} << int(C::TunableWhiteLight_On)
        << QJsonValue(true) << true << "On" << QStringList{s(C::TunableWhiteLight_BrightnessLevel, "80")};
    // Off takes the level to 0 and leaves the temperature alone, but the temperature is still sent
    // with the other two. The first command fixes it at 4000 because the start temperature is
    // drawn at random.
    QTest::newRow("tw off: the temperature stays")
        << tt << tw << QVariantList{int(C::TunableWhiteLight_Temperature), 4000} << int(C::TunableWhiteLight_On)
        << QJsonValue(false) << true << "On"
        << QStringList{s(C::TunableWhiteLight_On, f), s(C::TunableWhiteLight_BrightnessLevel, "0"),
                       s(C::TunableWhiteLight_Temperature, "4000")};
    // The temperature is set to 4000 first so that the limited result is sure to be a change; a
    // start value that happened to be 2700 would give no state.
    QTest::newRow("tw 1800 K: the warmest")
        << tt << tw << QVariantList{int(C::TunableWhiteLight_Temperature), 4000} << int(C::TunableWhiteLight_Temperature)
        << QJsonValue(1800) << true << "Temperature" << QStringList{s(C::TunableWhiteLight_Temperature, "2700")};
    QTest::newRow("tw 9000 K: the coolest")
        << tt << tw << QVariantList{int(C::TunableWhiteLight_Temperature), 4000} << int(C::TunableWhiteLight_Temperature)
        << QJsonValue(9000) << true << "Temperature" << QStringList{s(C::TunableWhiteLight_Temperature, "6500")};
    // The value is limited before it is compared. The first command, 1800, becomes 2700, and 2000
    // becomes 2700 too, so the second one changes nothing and no state is sent.
    QTest::newRow("tw at 2700 K, 2000 K: equal after limiting")
        << tt << tw << QVariantList{int(C::TunableWhiteLight_Temperature), 1800} << int(C::TunableWhiteLight_Temperature)
        << QJsonValue(2000) << true << "Temperature" << QStringList{};
    QTest::newRow("tw group level 5: off, no ack")
        << tt << tw << QVariantList{} << int(C::TunableWhiteLight_GroupLevel) << QJsonValue(5) << false << "GroupLevel"
        << QStringList{s(C::TunableWhiteLight_On, f), s(C::TunableWhiteLight_BrightnessLevel, "0")};
    // A missing upper limit counts as 0, so on and level 60 both end at level 0. The light was
    // dark from the start, hence no state, though the command is still recorded and acknowledged.
    QTest::newRow("tw without upper limit: every level dark")
        << tt << QJsonObject{{"coolestColor", 6500}} << QVariantList{int(C::TunableWhiteLight_On), true}
        << int(C::TunableWhiteLight_BrightnessLevel) << QJsonValue(60) << true << "BrightnessLevel" << QStringList{};

    QTest::newRow("emergency lamp as it is: ack only")
        << "EmergencyUnit" << QJsonObject() << QVariantList{} << int(C::EmergencyUnit_On) << QJsonValue(true) << true
        << "On" << QStringList{};
    QTest::newRow("emergency lamp off") << "EmergencyUnit" << QJsonObject() << QVariantList{} << int(C::EmergencyUnit_On)
                                        << QJsonValue(false) << true << "On" << QStringList{s(C::EmergencyUnit_On, f)};
    QTest::newRow("emergency group 0: off, no ack")
        << "EmergencyUnit" << QJsonObject() << QVariantList{} << int(C::EmergencyUnit_GroupLevel) << QJsonValue(0)
        << false << "GroupLevel" << QStringList{s(C::EmergencyUnit_On, f)};
    QTest::newRow("emergency group 5 from off: on")
        << "EmergencyUnit" << QJsonObject() << QVariantList{int(C::EmergencyUnit_On), false}
        << int(C::EmergencyUnit_GroupLevel) << QJsonValue(5) << false << "GroupLevel"
        << QStringList{s(C::EmergencyUnit_On, t)};
    // Stopping a test when none is running leaves the mode as it is. The command goes into the
    // journal but gets neither an acknowledgement nor a state.
    QTest::newRow("emergency test stop: recorded only")
        << "EmergencyUnit" << QJsonObject() << QVariantList{} << int(C::EmergencyUnit_FunctionTest) << QJsonValue(false)
        << false << "FunctionTest" << QStringList{};
}

void TestLightTwins::itemCommands()
{
    QFETCH(QString, type);
    QFETCH(QJsonObject, attributes);
    QFETCH(QVariantList, before);
    QFETCH(int, cls);
    QFETCH(QJsonValue, value);
    QFETCH(bool, ack);
    QFETCH(QString, unit);
    QFETCH(QStringList, answers);

    Bench bench(true);
    EngineryCouple* twin = bench.build(type, attributes);
    // The list is flat, class id and value in turn, so the loop moves two entries at a time. A
    // trailing class id without a value would be skipped.
    for (int i = 0; i + 1 < before.size(); i += 2)
        command(bench.manager, ClassId::Enum(before.at(i).toInt()),
                atom(QJsonValue::fromVariant(before.at(i + 1)), before.at(i).toInt()));
    // Removes the answers to the earlier commands. The journal keeps its records, so its size is
    // taken here and the test asks for exactly one more.
    bench.manager.clear();
    const int recordsBefore = bench.journal()->records().size();

    // At the signal, everything else is out already.
    int sentAtSignal = -1;
    QByteArray detail;
    // The connection ends with this object. It is declared after the variables that the lambda
    // writes to, so it is destroyed before them, and a signal from the twin during the bench's
    // teardown cannot reach dead locals.
    QObject context;
    connect(twin, &IEquipment::stateChanged, &context, [&](const QObject*, const QByteArray& d) {
        sentAtSignal = bench.manager.synItems().size();
        detail = d;
    });
    // The two clock readings enclose the command. A time stamp set a fixed delay ahead must lie
    // between both readings plus that delay, however long the command takes.
    const QDateTime sent = QDateTime::currentDateTime();
    const QUuid key = command(bench.manager, ClassId::Enum(cls), atom(value, cls));
    const QDateTime done = QDateTime::currentDateTime();

    const auto acks = bench.manager.ackItems();
    QCOMPARE(acks.size(), ack ? 1 : 0);
    if (ack) {
        // The acknowledgement repeats the command's key and is stamped 10 ms ahead, earlier than
        // the states with their 40 ms, so by time stamp a client sees it first.
        QCOMPARE(acks.first()->keyValue(), key);
        QVERIFY(acks.first()->timestamp() >= sent.addMSecs(10) && acks.first()->timestamp() <= done.addMSecs(10));
    }
    const JournalRecords records = bench.journal()->records();
    QCOMPARE(records.size(), recordsBefore + 1);
    const auto* e = dynamic_cast<const Zir::JournalEquipmentRecordData*>(records.last()->get_data());
    QVERIFY(e);
    QCOMPARE(e->get_engineryID()->value(), kDevice);
    QCOMPARE(e->unit, unit);
    // The journal stores the value as it was commanded and not the limited one: for the dimmable
    // level 150 the record says 150 while the state says 100.
    QCOMPARE(e->data, (QJsonObject{{"value", value}}));

    QCOMPARE(states(bench.manager), answers);
    const auto items = bench.manager.synItems();
    // The journal's live record leads; the states follow with the command's key, 40 ms ahead.
    QCOMPARE(items.first()->get_address()->cls(), int(ClassId::History_Current));
    for (const Rozodu::SynItem* item : items.mid(1)) {
        QCOMPARE(item->keyValue(), key);
        QCOMPARE(item->action(), Rozodu::Action::state);
        QVERIFY(item->timestamp() >= sent.addMSecs(40) && item->timestamp() <= done.addMSecs(40));
    }
    // The count taken inside the handler equals the final count, so stateChanged is emitted after
    // the last item has gone out. Its detail is the command's key in text form.
    QCOMPARE(sentAtSignal, items.size());
    QCOMPARE(detail, key.toByteArray());
    // With the item protocol selected, nothing may also go out as a legacy variable.
    QVERIFY(bench.manager.variableSends.isEmpty());
}

void TestLightTwins::legacyCommands_data()
{
    // Each row is one incoming variable. "index" picks the command and "valid" is the variable's
    // valid bit. "answers" uses the "index=value" form of variables(), "signal" tells whether
    // stateChanged is expected, and "warning" is the exact log text, empty for none.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonObject>("attributes");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("signal");
    QTest::addColumn<QString>("warning");

    const QJsonObject three{{"scenarios", scenarios(3)}};
    QTest::newRow("dimmable off (1)") << "DimmingLight" << kLimits << 1 << QVariant(true) << true
                                      << QStringList{"2=false", "4=0"} << true << "";
    // For levels, colours and temperatures the answer comes on the index after the command's:
    // level 3 is answered on 4. The on state is reported on index 2.
    QTest::newRow("dimmable level 50 (3)") << "DimmingLight" << kLimits << 3 << QVariant(50) << true
                                           << QStringList{"4=50"} << true << "";
    QTest::newRow("dimmable group level 0 (7)") << "DimmingLight" << kLimits << 7 << QVariant(0) << true
                                                << QStringList{"2=false", "4=0"} << true << "";
    QTest::newRow("dimmable on while on (0): level only") << "DimmingLight" << kLimits << 0 << QVariant(true) << true
                                                          << QStringList{"4=100"} << true << "";
    // A value of the wrong type is logged and leaves the light unchanged, yet stateChanged is
    // still expected. A cleared valid bit or an index the twin does not listen to gives neither
    // log nor signal, as the next rows show.
    QTest::newRow("dimmable level of another type") << "DimmingLight" << kLimits << 3 << QVariant(true) << true
                                                    << QStringList{} << true << "Wrong value type: 2";
    QTest::newRow("dimmable valid bit clear") << "DimmingLight" << kLimits << 1 << QVariant(true) << false
                                              << QStringList{} << false << "";
    QTest::newRow("dimmable state index 4") << "DimmingLight" << kLimits << 4 << QVariant(3) << true << QStringList{}
                                            << false << "";
    QTest::newRow("switched group on while on (3)") << "SwitchingLight" << QJsonObject() << 3 << QVariant(true) << true
                                                    << QStringList{} << true << "";
    // The index decides the direction and not the boolean: here false on the group-off index
    // switches off, just as true on index 1 does for the dimming light.
    QTest::newRow("switched group off (4)") << "SwitchingLight" << QJsonObject() << 4 << QVariant(false) << true
                                            << QStringList{"2=false"} << true << "";
    QTest::newRow("switched foreign index") << "SwitchingLight" << QJsonObject() << 9 << QVariant(true) << true
                                            << QStringList{} << false << "";
    QTest::newRow("dynamic group off (6)") << "DynamicLight" << three << 6 << QVariant(true) << true
                                           << QStringList{"2=false", "4=0"} << true << "";
    QTest::newRow("dynamic index of another type") << "DynamicLight" << three << 3 << QVariant("x") << true
                                                   << QStringList{} << true << "Wrong value type: 4";
    // The colour lights answer from their known scene value: level 60, red, white 128.
    const QString rs = "RgbLight:Simple", rc = "RgbLight:Rgb", ws = "RgbwLight:Simple", wc = "RgbwLight:Rgbw";
    const QJsonObject tw{{"lowerLimit", 10}, {"upperLimit", 80}, {"warmestColor", 2700}, {"coolestColor", 6500}};
    // Legacy colours are whole percents, so 50, 0, 0 is half red. In the four-member form the last
    // value is white, which keeps its 0..255 scale; the 200 below is therefore a legal white and
    // comes back unchanged.
    const QVariant structure = QVariant::fromValue(QVector<int>{50, 0, 0});
    const QVariant structureW = QVariant::fromValue(QVector<int>{0, 100, 0, 200});
    // Off still reports the level on 8 and the kept red on 4. The sequence is on, level, colour,
    // so the indices do not rise from left to right.
    QTest::newRow("rgb simple group off (6)") << rs << QJsonObject() << 6 << QVariant(true) << true
                                              << QStringList{"2=false", "8=0", "4=[100,0,0]"} << true << "";
    QTest::newRow("rgb simple level 150 (7): not limited") << rs << QJsonObject() << 7 << QVariant(150) << true
                                                           << QStringList{"8=150"} << true << "";
    QTest::newRow("rgb simple group level 0 (9)") << rs << QJsonObject() << 9 << QVariant(0) << true
                                                  << QStringList{"2=false", "8=0"} << true << "";
    QTest::newRow("rgb simple colour 50 % (3)") << rs << QJsonObject() << 3 << structure << true
                                                << QStringList{"4=[50,0,0]"} << true << "";
    // The number of members must fit the light: four for an RGB light are refused with a warning,
    // and so are three for an RGBW light further down.
    QTest::newRow("rgb colour of four members (3)") << rs << QJsonObject() << 3 << structureW << true
                                                    << QStringList{} << true << "Wrong value type: 0";
    QTest::newRow("rgb colour of another type (3)") << rc << QJsonObject() << 3 << QVariant(7) << true
                                                    << QStringList{} << true << "Wrong value type: 1";
    QTest::newRow("rgb dimmed group on while on (5): white") << rc << QJsonObject() << 5 << QVariant(true) << true
                                                             << QStringList{"4=[100,100,100]"} << true << "";
    QTest::newRow("rgb dimmed black (3): off") << rc << QJsonObject() << 3
                                               << QVariant::fromValue(QVector<int>{0, 0, 0}) << true
                                               << QStringList{"2=false", "4=[0,0,0]"} << true << "";
    // A colour-dimmed light does not subscribe to the level index at all. That is why, unlike for
    // a wrong type, neither a signal nor a warning is expected.
    QTest::newRow("rgb dimmed level (7): not listened to") << rc << QJsonObject() << 7 << QVariant(30) << true
                                                           << QStringList{} << false << "";
    QTest::newRow("rgbw simple level 0 (3)") << ws << QJsonObject() << 3 << QVariant(0) << true
                                             << QStringList{"2=false", "4=0"} << true << "";
    QTest::newRow("rgbw simple group level 30 (9)") << ws << QJsonObject() << 9 << QVariant(30) << true
                                                    << QStringList{"4=30"} << true << "";
    QTest::newRow("rgbw simple colour and white (5)") << ws << QJsonObject() << 5 << structureW << true
                                                      << QStringList{"6=[0,100,0,200]"} << true << "";
    QTest::newRow("rgbw colour of three members (5)") << ws << QJsonObject() << 5 << structure << true
                                                      << QStringList{} << true << "Wrong value type: 0";
    QTest::newRow("rgbw dimmed group off (8)") << wc << QJsonObject() << 8 << QVariant(true) << true
                                               << QStringList{"2=false", "6=[0,0,0,0]"} << true << "";
    QTest::newRow("rgbw dimmed white 0 (5): off") << wc << QJsonObject() << 5
                                                  << QVariant::fromValue(QVector<int>{100, 0, 0, 0}) << true
                                                  << QStringList{"2=false", "6=[100,0,0,0]"} << true << "";
    QTest::newRow("rgbw dimmed level (3): not listened to") << wc << QJsonObject() << 3 << QVariant(30) << true
                                                            << QStringList{} << false << "";
    // The known scene puts the temperature at 4000, so the limit of 6500 is sure to be a change
    // and must be answered.
    QTest::newRow("tw temperature 9000 (5): the coolest") << "TunableWhiteLight" << tw << 5 << QVariant(9000) << true
                                                          << QStringList{"6=6500"} << true << "";
    QTest::newRow("tw level 10 (3): off") << "TunableWhiteLight" << tw << 3 << QVariant(10) << true
                                          << QStringList{"2=false", "4=0"} << true << "";
    QTest::newRow("tw group on while on (7): the upper limit") << "TunableWhiteLight" << tw << 7 << QVariant(true)
                                                               << true << QStringList{"4=80"} << true << "";
    QTest::newRow("tw temperature of another type (5)") << "TunableWhiteLight" << tw << 5 << QVariant(true) << true
                                                        << QStringList{} << true << "Wrong value type: 2";
    QTest::newRow("emergency off (1)") << "EmergencyUnit" << QJsonObject() << 1 << QVariant(true) << true
                                       << QStringList{"2=false"} << true << "";
    // Starting a function test reports the new mode on index 6. The mode's number is also 6, the
    // value that emergencyTests uses for a function test.
    QTest::newRow("emergency function test (7)") << "EmergencyUnit" << QJsonObject() << 7 << QVariant(true) << true
                                                 << QStringList{"6=6"} << true << "";
    QTest::newRow("emergency test of another type") << "EmergencyUnit" << QJsonObject() << 10 << QVariant(1) << true
                                                    << QStringList{} << true << "Wrong value type: 1";
}

void TestLightTwins::legacyCommands()
{
    QFETCH(QString, type);
    QFETCH(QJsonObject, attributes);
    QFETCH(int, index);
    QFETCH(QVariant, value);
    QFETCH(bool, valid);
    QFETCH(QStringList, answers);
    QFETCH(bool, signal);
    QFETCH(QString, warning);

    Bench bench(false);
    EngineryCouple* twin = bench.build(type, attributes);
    if (type == "DynamicLight")
        QVERIFY(twin->isActive());
    // The start values of colour lights are drawn at random and could not be written into a table.
    // Recalling a fixed scene makes them known, and clearing the manager drops the states which
    // that recall sent itself.
    if (const QVariant scene = knownScene(type); scene.isValid()) {
        dynamic_cast<ILightingCouple*>(twin)->setSceneItem(scene);
        bench.manager.clear();
    }
    QList<QByteArray> changed;
    QObject context;
    connect(twin, &IEquipment::stateChanged, &context, [&](const QObject*, const QByteArray& d) { changed << d; });
    BelvoTest::MessageCapture cap;
    // The type of the row's variant selects the type of the legacy value, so a row can send a
    // wrong type just by holding one. A variant that is neither boolean, integer nor integer list
    // goes out as text.
    Synchronizer::Value v = value.type() == QVariant::Bool  ? LightTest::boolValue(value.toBool())
                            : value.type() == QVariant::Int ? LightTest::intValue(value.toInt())
                            : value.canConvert<QVector<int>>() ? LightTest::structValue(value.value<QVector<int>>())
                                                               : LightTest::textValue(value.toString());
    LightTest::deliverVariable(bench.manager, kDevice, index, v, valid);

    QCOMPARE(variables(bench.manager), answers);
    // A command that is listened to emits the signal exactly once, even if nothing changed. Its
    // detail is empty, where an item command passes its key.
    QCOMPARE(changed.count(), signal ? 1 : 0);
    if (signal)
        QCOMPARE(changed.first(), QByteArray());
    QCOMPARE(cap.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    // Legacy commands answer through variables alone: no items are sent and, unlike item commands,
    // nothing is written to the journal.
    QCOMPARE(bench.manager.synItems().size(), 0);
    QCOMPARE(bench.journal()->records().size(), 0);
}

// What a new session is told, in each protocol, right after the twin is built.
void TestLightTwins::startState_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonObject>("attributes");
    QTest::addColumn<bool>("items");
    QTest::addColumn<QList<int>>("reported");

    const QJsonObject three{{"scenarios", scenarios(3)}};
    using C = ClassId;
    // Both protocols share the rows. "reported" holds class ids for items and variable indices for
    // legacy, in the same order of meaning: for the simple RGB light 2, 8, 4 are on, level and
    // colour.
    for (bool items : {true, false}) {
        const char* mode = items ? "items" : "legacy";
        QTest::addRow("dimmable, %s", mode)
            << "DimmingLight" << kLimits << items
            << (items ? QList<int>{C::DimmingLight_On, C::DimmingLight_BrightnessLevel} : QList<int>{2, 4});
        QTest::addRow("switched, %s", mode) << "SwitchingLight" << QJsonObject() << items
                                            << (items ? QList<int>{C::SwitchingLight_On} : QList<int>{2});
        QTest::addRow("dynamic, %s", mode)
            << "DynamicLight" << three << items
            << (items ? QList<int>{C::DynamicLight_On, C::DynamicLight_ScenarioIndex} : QList<int>{2, 4});
        QTest::addRow("rgb simple, %s", mode)
            << "RgbLight:Simple" << QJsonObject() << items
            << (items ? QList<int>{C::RgbLight_On, C::RgbLight_BrightnessLevel, C::RgbLight_Color} : QList<int>{2, 8, 4});
        QTest::addRow("rgb colour-dimmed, %s", mode) << "RgbLight:Rgb" << QJsonObject() << items
                                                     << (items ? QList<int>{C::RgbLight_On, C::RgbLight_Color}
                                                               : QList<int>{2, 4});
        QTest::addRow("rgbw simple, %s", mode)
            << "RgbwLight:Simple" << QJsonObject() << items
            << (items ? QList<int>{C::RgbwLight_On, C::RgbwLight_BrightnessLevel, C::RgbwLight_Color}
                      : QList<int>{2, 4, 6});
        QTest::addRow("rgbw colour-dimmed, %s", mode) << "RgbwLight:Rgbw" << QJsonObject() << items
                                                      << (items ? QList<int>{C::RgbwLight_On, C::RgbwLight_Color}
                                                                : QList<int>{2, 6});
        QTest::addRow("tunable white, %s", mode)
            << "TunableWhiteLight"
            << QJsonObject{{"lowerLimit", 10}, {"upperLimit", 80}, {"warmestColor", 2700}, {"coolestColor", 6500}}
            << items
            << (items ? QList<int>{C::TunableWhiteLight_On, C::TunableWhiteLight_BrightnessLevel,
                                   C::TunableWhiteLight_Temperature}
                      : QList<int>{2, 4, 6});
        QTest::addRow("emergency, %s", mode)
            << "EmergencyUnit" << QJsonObject() << items
            << (items ? QList<int>{C::EmergencyUnit_On, C::EmergencyUnit_ChargeLevel, C::EmergencyUnit_Mode}
                      : QList<int>{2, 5, 6});
    }
}

void TestLightTwins::startState()
{
    QFETCH(QString, type);
    QFETCH(QJsonObject, attributes);
    QFETCH(bool, items);
    QFETCH(QList<int>, reported);

    Bench bench(items);
    EngineryCouple* twin = bench.build(type, attributes);
    // Both start lists are requested whatever the protocol, and their entries are collected into
    // one list. The comparison with "reported" therefore also proves that the list of the protocol
    // not in use is empty.
    const QVector<Rozodu::SynItem*> synItems = twin->initialRozodu();
    const QVector<Synchronizer::Variable> vars = twin->initialVariables();
    QList<int> got;
    QVariantList values;
    for (Rozodu::SynItem* item : synItems) {
        QCOMPARE(item->action(), Rozodu::Action::state);
        QCOMPARE(item->get_address()->id(), kDevice);
        got << item->get_address()->cls();
        values << item->getRawData().value("value").toVariant();
        // The start items belong to the caller, so each test that asks for them has to delete
        // them.
        delete item;
    }
    for (const Synchronizer::Variable& v : vars) {
        // The bits above the low byte carry the device, here 21; the low byte is the index
        // compared below.
        QCOMPARE(int(v.getId() >> 8), kDevice);
        got << int(v.getId() & 0xFFu);
        values << LightTest::plain(v.getVal());
    }
    QCOMPARE(got, reported);
    // Every light starts on; the dimmable one at 90..100, the dynamic one at 1 or 2; the
    // emergency unit with a charge of 0..10000 in mode Normal.
    QVERIFY(twin->isActive());
    QCOMPARE(values.at(0).toBool(), true);
    if (type == "DimmingLight")
        QVERIFY(values.at(1).toInt() >= 90 && values.at(1).toInt() <= 100);
    if (type == "DynamicLight")
        QVERIFY(values.at(1).toInt() == 1 || values.at(1).toInt() == 2);
    // Colour lights: level 90..100, every channel 128..255 (5020..10000 in items, whole percent
    // 50..100 in legacy structures, white 0..255 unchanged); the tunable-white light at its
    // upper limit 80 and 2700..6500 K.
    if (type.contains(":Simple"))
        QVERIFY(values.at(1).toInt() >= 90 && values.at(1).toInt() <= 100);
    // The prefix covers RGB and RGBW lights with either recipe. The colour is always the last
    // value, at position 2 for a simple light and 1 for a colour-dimmed one, hence values.last().
    if (type.startsWith("Rgb")) {
        QList<int> channels;
        if (items) {
            const QJsonObject colour = QJsonValue::fromVariant(values.last()).toObject();
            for (const char* key : {"red", "green", "blue", "white"})
                if (colour.contains(key))
                    channels << colour.value(key).toInt();
        } else {
            for (const QVariant& member : values.last().toList())
                channels << member.toInt();
        }
        QCOMPARE(channels.size(), type.startsWith("RgbwLight") ? 4 : 3);
        for (int i = 0; i < channels.size(); ++i) {
            const bool white = i == 3;
            // The lower bounds come from the smallest channel, 128 of 255: 5020 of 10000 in items
            // and 50 percent in legacy form. White, the fourth channel, is not scaled in legacy
            // form, so there it runs from 128 to 255.
            const int low = items ? 5020 : (white ? 128 : 50), high = items ? 10000 : (white ? 255 : 100);
            QVERIFY2(channels.at(i) >= low && channels.at(i) <= high, qPrintable(QString::number(channels.at(i))));
        }
    }
    if (type == "TunableWhiteLight") {
        QCOMPARE(values.at(1).toInt(), 80);
        QVERIFY(values.at(2).toInt() >= 2700 && values.at(2).toInt() <= 6500);
    }
    if (type == "EmergencyUnit") {
        QVERIFY(values.at(1).toInt() >= 0 && values.at(1).toInt() <= 10000);
        QCOMPARE(items ? values.at(2).toString() : values.at(2).toString(), items ? QString("Normal") : QString("1"));
    }
}

// The draw of 90..100 within the limits: every value the limits allow turns up in a few
// hundred draws, and none other.
void TestLightTwins::dimmableDraws_data()
{
    QTest::addColumn<QJsonObject>("attributes");
    QTest::addColumn<QList<uint>>("allowed");
    QTest::newRow("0..100") << kLimits << QList<uint>{90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100};
    // Draws of 96 to 100 are cut to 95, so no value above it may turn up. The missing lower limit
    // counts as 0.
    QTest::newRow("upper 95: above is 95") << QJsonObject{{"upperLimit", 95}} << QList<uint>{90, 91, 92, 93, 94, 95};
    // 90 to 95 are not above the lower limit and turn into 0; 96 to 100 pass unchanged.
    QTest::newRow("lower 95: not above is off")
        << QJsonObject{{"lowerLimit", 95}, {"upperLimit", 100}} << QList<uint>{0, 96, 97, 98, 99, 100};
    QTest::newRow("no attributes: 0") << QJsonObject() << QList<uint>{0};
}

void TestLightTwins::dimmableDraws()
{
    QFETCH(QJsonObject, attributes);
    QFETCH(QList<uint>, allowed);
    Bench bench(true);
    auto* light = static_cast<DimmingLightCouple*>(bench.build("DimmingLight", attributes));
    // The light is on exactly when its start level is not 0, which also covers the rows where the
    // limits can make the draw dark.
    QCOMPARE(light->isActive(), light->currentLevel() != 0);
    QSet<uint> seen;
    // With eleven values drawn evenly, one given value is missed in all 400 draws with a chance of
    // (10/11)^400, about 3 in 10^17, so the check for every allowed value does not fail by bad
    // luck.
    for (int i = 0; i < 400; ++i) {
        const QVariant draw = light->rand();
        QCOMPARE(draw.userType(), int(QMetaType::UInt));
        seen.insert(draw.toUInt());
    }
    QCOMPARE(seen, QSet<uint>(allowed.begin(), allowed.end()));
}

// Fewer than two scenarios give no range to draw from: such a light starts at 0 and off, and
// nothing divides by zero.
void TestLightTwins::dynamicFallback_data()
{
    QTest::addColumn<QJsonObject>("attributes");
    QTest::addColumn<int>("count");
    // The highest index is the count less one, but never below 0: two scenarios give 1, while one
    // or none gives 0, the same as no range.
    QTest::addColumn<uint>("max");
    QTest::newRow("no attributes") << QJsonObject() << 0 << 0u;
    QTest::newRow("no scenario") << QJsonObject{{"scenarios", scenarios(0)}} << 0 << 0u;
    QTest::newRow("one scenario") << QJsonObject{{"scenarios", scenarios(1)}} << 1 << 0u;
    QTest::newRow("two scenarios") << QJsonObject{{"scenarios", scenarios(2)}} << 2 << 1u;
}

void TestLightTwins::dynamicFallback()
{
    QFETCH(QJsonObject, attributes);
    QFETCH(int, count);
    QFETCH(uint, max);
    Bench bench(true);
    auto* light = static_cast<DynamicLightCouple*>(bench.build("DynamicLight", attributes));
    QCOMPARE(light->scenarioCount(), count);
    QCOMPARE(light->maxValue(), max);
    for (int i = 0; i < 50; ++i) {
        const uint draw = light->rand().toUInt();
        // With a range the draw leaves out 0, because index 0 means off. Two scenarios therefore
        // leave 1 as the only possible draw, which is why the start index below can be compared
        // exactly.
        QVERIFY(max == 0 ? draw == 0 : (draw >= 1 && draw <= max));
    }
    QCOMPARE(light->isActive(), max > 0);
    QCOMPARE(light->currentIndex(), max > 0 ? 1u : 0u);
    // An index command stays inside the range.
    command(bench.manager, ClassId::DynamicLight_ScenarioIndex, Rozodu::createAtom(static_cast<unsigned char>(9)));
    // 9 is cut to the highest index: 1 with two scenarios and 0 with fewer, where the light stays
    // off.
    QCOMPARE(light->currentIndex(), max);
}

void TestLightTwins::sceneItems_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonObject>("attributes");
    // "item" is what the scene hands to the light and "stored" what the light returns afterwards,
    // which may differ in type or value. "answers" lists the states sent by the recall.
    QTest::addColumn<QVariant>("item");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("answers");

    const QJsonObject three{{"scenarios", scenarios(3)}};
    using C = ClassId;
    // A scene value is not held against the limits: 250 stays 250, although a level command of
    // that size would be cut to 100. No on state is expected, since the light is on already.
    QTest::newRow("dimmable 250: unclamped") << "DimmingLight" << kLimits << QVariant(250u) << QVariant(250u)
                                             << QStringList{s(C::DimmingLight_BrightnessLevel, "250")};
    QTest::newRow("dimmable 0: off") << "DimmingLight" << kLimits << QVariant(0u) << QVariant(0u)
                                     << QStringList{s(C::DimmingLight_On, "false"), s(C::DimmingLight_BrightnessLevel, "0")};
    // A value that cannot be read as a level counts as 0 and switches the light off. The colour
    // and tunable-white lights likewise fall back to their empty value.
    QTest::newRow("dimmable text: 0") << "DimmingLight" << kLimits << QVariant("bright") << QVariant(0u)
                                      << QStringList{s(C::DimmingLight_On, "false"),
                                                     s(C::DimmingLight_BrightnessLevel, "0")};
    QTest::newRow("dynamic 7: unclamped") << "DynamicLight" << three << QVariant(7) << QVariant(7u)
                                          << QStringList{s(C::DynamicLight_ScenarioIndex, "7")};
    QTest::newRow("switched false") << "SwitchingLight" << QJsonObject() << QVariant(false) << QVariant(false)
                                    << QStringList{s(C::SwitchingLight_On, "false")};
    // A recall reports the state even if it is the same as before, unlike a command with an equal
    // value.
    QTest::newRow("switched true: reported though unchanged")
        << "SwitchingLight" << QJsonObject() << QVariant(true) << QVariant(true)
        << QStringList{s(C::SwitchingLight_On, "true")};
    const QColor red = QColor::fromRgb(255, 0, 0);
    // This black is in HSV form, and the row below expects it back in that form, since comparing
    // scene colours includes the form.
    const QColor hsvBlack = QColor(Qt::black).toHsv();
    const auto v = [](const auto& value) { return QVariant::fromValue(value); };
    const QString redText = text(QJsonObject{{"red", 10000}, {"green", 0}, {"blue", 0}});
    const QString blackText = text(QJsonObject{{"red", 0}, {"green", 0}, {"blue", 0}});
    QTest::newRow("rgb simple level 0: off, colour kept")
        << "RgbLight:Simple" << QJsonObject{{"power", 24}} << v(QRGBPair(0, red)) << v(QRGBPair(0, red))
        << QStringList{s(C::RgbLight_On, "false"), s(C::RgbLight_BrightnessLevel, "0"), s(C::RgbLight_Color, redText)};
    QTest::newRow("rgb simple text: the empty pair")
        << "RgbLight:Simple" << QJsonObject() << QVariant("red") << v(QRGBPair())
        << QStringList{s(C::RgbLight_On, "false"), s(C::RgbLight_BrightnessLevel, "0"), s(C::RgbLight_Color, blackText)};
    // A colour-dimmed light stores the level of 250 with the scene but neither uses nor reports
    // it: black alone makes the light go off.
    QTest::newRow("rgb colour-dimmed black, level 250: off, no level")
        << "RgbLight:Rgb" << QJsonObject() << v(QRGBPair(250, hsvBlack)) << v(QRGBPair(250, hsvBlack))
        << QStringList{s(C::RgbLight_On, "false"), s(C::RgbLight_Color, blackText)};
    QTest::newRow("rgbw simple 250, red, 128: unclamped")
        << "RgbwLight:Simple" << QJsonObject{{"power", 30}} << v(QRGBWData(250, red, 128)) << v(QRGBWData(250, red, 128))
        << QStringList{s(C::RgbwLight_BrightnessLevel, "250"),
                       s(C::RgbwLight_Color, text(QJsonObject{{"red", 10000}, {"green", 0}, {"blue", 0}, {"white", 5020}}))};
    QTest::newRow("rgbw colour-dimmed white 0: off")
        << "RgbwLight:Rgbw" << QJsonObject() << v(QRGBWData(-1, red, 0)) << v(QRGBWData(-1, red, 0))
        << QStringList{s(C::RgbwLight_On, "false"),
                       s(C::RgbwLight_Color, text(QJsonObject{{"red", 10000}, {"green", 0}, {"blue", 0}, {"white", 0}}))};
    QTest::newRow("rgbw text: the empty value")
        << "RgbwLight:Rgbw" << QJsonObject() << QVariant(3) << v(QRGBWData())
        << QStringList{s(C::RgbwLight_On, "false"),
                       s(C::RgbwLight_Color, text(QJsonObject{{"red", 0}, {"green", 0}, {"blue", 0}, {"white", 0}}))};
    const QJsonObject twLimits{{"lowerLimit", 10}, {"upperLimit", 80}, {"warmestColor", 2700}, {"coolestColor", 6500}};
    // Commands would limit these to 80 and 6500; the recall keeps and reports 95 and 9000.
    QTest::newRow("tw 95 and 9000 K: kept outside the limits")
        << "TunableWhiteLight" << twLimits << v(QTWPair(95, 9000)) << v(QTWPair(95, 9000))
        << QStringList{s(C::TunableWhiteLight_BrightnessLevel, "95"), s(C::TunableWhiteLight_Temperature, "9000")};
    QTest::newRow("tw text: 0 and 0")
        << "TunableWhiteLight" << twLimits << QVariant("warm") << v(QTWPair())
        << QStringList{s(C::TunableWhiteLight_On, "false"), s(C::TunableWhiteLight_BrightnessLevel, "0"),
                       s(C::TunableWhiteLight_Temperature, "0")};
    QTest::newRow("emergency false") << "EmergencyUnit" << QJsonObject() << QVariant(false) << QVariant(false)
                                     << QStringList{s(C::EmergencyUnit_On, "false")};
}

void TestLightTwins::sceneItems()
{
    QFETCH(QString, type);
    QFETCH(QJsonObject, attributes);
    QFETCH(QVariant, item);
    QFETCH(QVariant, stored);
    QFETCH(QStringList, answers);
    Bench bench(true);
    auto* light = dynamic_cast<ILightingCouple*>(bench.build(type, attributes));
    QVERIFY(light);
    light->setSceneItem(item);
    QCOMPARE(light->getSceneItem(), stored);
    // Checked on its own because comparing variants can convert between number types: an int 7
    // equals an unsigned 7, although the light is meant to store the unsigned form.
    QCOMPARE(light->getSceneItem().userType(), stored.userType());
    QVERIFY(light->isMatchSceneItem(stored));
    // Builds a value that must not match: the opposite boolean or the next number. The colour and
    // temperature values do not convert to a number, so for them the result is a plain 1, and the
    // test is that a value of another type does not match.
    QVERIFY(!light->isMatchSceneItem(stored.userType() == QMetaType::Bool ? QVariant(!stored.toBool())
                                                                          : QVariant(stored.toUInt() + 1)));
    QCOMPARE(states(bench.manager), answers);
    // A recall is not the answer to a command, so its states carry no key, and nothing is written
    // to the journal either.
    for (const Rozodu::SynItem* i : bench.manager.synItems())
        QVERIFY(i->keyValue().isNull());
    QCOMPARE(bench.journal()->records().size(), 0);
    // A row without a power attribute expects 0.
    QCOMPARE(light->powerValue(), uint(attributes.value("power").toInt()));
}

// A scene recall leaves the level unit behind; a resumed session is still told the level the
// light shows.
void TestLightTwins::recalledLevelIsAnnounced()
{
    Bench bench(true);
    auto* light = static_cast<DimmingLightCouple*>(bench.build("DimmingLight", kLimits));
    // The light holds two levels: that of its level unit, which commands set, and the one it
    // shows. The recall to 33 moves the second alone, and the start list must be built from that
    // one.
    const unsigned char unitBefore = light->level();
    light->setSceneItem(QVariant(33u));
    QCOMPARE(light->level(), unitBefore);
    const QVector<Rozodu::SynItem*> items = light->initialRozodu();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(1)->getRawData().value("value").toInt(), 33);
    qDeleteAll(items);
}

// The same for the colour twins, in both protocols: what a new session is told is the recalled
// scene, level, colour and white or temperature, not what the units last took.
void TestLightTwins::recalledColourIsAnnounced_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("items");
    QTest::addColumn<QVariant>("scene");
    QTest::addColumn<QVariantList>("announced");
    // Chosen to convert without rounding: 51, 102 and 204 of 255 are 20, 40 and 80 percent, so
    // 2000, 4000 and 8000 in items. The white of 40 becomes 40 * 10000 / 255 = 1568.6, rounded to
    // 1569, in items and stays 40 in legacy form.
    const QColor colour = QColor::fromRgb(51, 102, 204);
    const QVariantMap rgbForm{{"red", 2000}, {"green", 4000}, {"blue", 8000}};
    QVariantMap rgbwForm = rgbForm;
    rgbwForm.insert("white", 1569);
    for (bool items : {true, false}) {
        const char* mode = items ? "items" : "legacy";
        QTest::addRow("rgbw simple, %s", mode)
            << "RgbwLight:Simple" << items << QVariant::fromValue(QRGBWData(33, colour, 40))
            << (items ? QVariantList{true, 33, rgbwForm} : QVariantList{true, 33, QVariantList{20, 40, 80, 40}});
        QTest::addRow("rgbw colour-dimmed, %s", mode)
            << "RgbwLight:Rgbw" << items << QVariant::fromValue(QRGBWData(-1, colour, 40))
            << (items ? QVariantList{true, rgbwForm} : QVariantList{true, QVariantList{20, 40, 80, 40}});
        QTest::addRow("rgb simple, %s", mode)
            << "RgbLight:Simple" << items << QVariant::fromValue(QRGBPair(33, colour))
            << (items ? QVariantList{true, 33, rgbForm} : QVariantList{true, 33, QVariantList{20, 40, 80}});
        QTest::addRow("tunable white, %s", mode)
            << "TunableWhiteLight" << items << QVariant::fromValue(QTWPair(33, 3100))
            << QVariantList{true, 33, 3100};
    }
}

void TestLightTwins::recalledColourIsAnnounced()
{
    QFETCH(QString, type);
    QFETCH(bool, items);
    QFETCH(QVariant, scene);
    QFETCH(QVariantList, announced);
    Bench bench(items);
    // All types get the same attributes, although the limits are there for the tunable-white
    // light: 33 and 3100 lie inside them.
    EngineryCouple* twin = bench.build(type, QJsonObject{{"lowerLimit", 0}, {"upperLimit", 100},
                                                         {"warmestColor", 2700}, {"coolestColor", 6500}});
    // Switched off first: the scene turns it on again through its level or colour.
    twin->setActive(false, true, QUuid());
    auto* light = dynamic_cast<ILightingCouple*>(twin);
    light->setSceneItem(scene);
    QCOMPARE(light->getSceneItem(), scene);
    QVariantList got;
    // As in startState, both lists go into one, so an entry in the protocol that is not in use
    // would make the comparison fail.
    for (Rozodu::SynItem* item : twin->initialRozodu()) {
        got << item->getRawData().value("value").toVariant();
        delete item;
    }
    for (const Synchronizer::Variable& v : twin->initialVariables())
        got << LightTest::plain(v.getVal());
    QCOMPARE(got, announced);
}

// Scene values match field by field, the colour's form included: the same red in HSV form is
// another colour, and so is another white.
void TestLightTwins::colourFormIsCompared()
{
    Bench bench(true);
    auto* rgb = dynamic_cast<ILightingCouple*>(bench.build("RgbLight:Rgb"));
    const QColor red = QColor::fromRgb(255, 0, 0);
    rgb->setSceneItem(QVariant::fromValue(QRGBPair(-1, red)));
    QVERIFY(rgb->isMatchSceneItem(QVariant::fromValue(QRGBPair(-1, red))));
    // Converting to HSV keeps the visible colour but changes the QColor's spec, which its
    // comparison includes. The two reds are therefore different scene values.
    QVERIFY(!rgb->isMatchSceneItem(QVariant::fromValue(QRGBPair(-1, red.toHsv()))));
    // The level is compared even for a colour-dimmed light, which does not use it: -1 and 0 do not
    // match. The next line shows that an RGBW value does not match an RGB light at all.
    QVERIFY(!rgb->isMatchSceneItem(QVariant::fromValue(QRGBPair(0, red))));
    QVERIFY(!rgb->isMatchSceneItem(QVariant::fromValue(QRGBWData(-1, red, 0))));

    Bench other(true);
    auto* rgbw = dynamic_cast<ILightingCouple*>(other.build("RgbwLight:Simple"));
    rgbw->setSceneItem(QVariant::fromValue(QRGBWData(50, red, 100)));
    QVERIFY(rgbw->isMatchSceneItem(QVariant::fromValue(QRGBWData(50, red, 100))));
    QVERIFY(!rgbw->isMatchSceneItem(QVariant::fromValue(QRGBWData(50, red, 101))));
    QVERIFY(!rgbw->isMatchSceneItem(QVariant::fromValue(QRGBWData(50, red.toHsv(), 100))));
    QVERIFY(!rgbw->isMatchSceneItem(QVariant(50)));
}

// What each colour twin listens to, per protocol and simple flag: a colour-dimmed light has
// no level or group-level reader and no legacy level variables; the last release removes all.
void TestLightTwins::colourSubscriptions_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("items");
    // Passed to registrations() together with the device, to look up what the twin has registered.
    // It differs for the three kinds of light in this table.
    QTest::addColumn<int>("firstClass");
    QTest::addColumn<QVector<int>>("indices");
    QTest::addColumn<QVector<int>>("classes");
    using C = ClassId;
    const QVector<int> none;
    QTest::newRow("rgb simple, items") << "RgbLight:Simple" << true << 1010300 << none
                                       << QVector<int>{C::RgbLight_On, C::RgbLight_BrightnessLevel, C::RgbLight_Color,
                                                       C::RgbLight_GroupLevel};
    QTest::newRow("rgb colour-dimmed, items") << "RgbLight:Rgb" << true << 1010300 << none
                                              << QVector<int>{C::RgbLight_On, C::RgbLight_Color};
    // Here 7 is the level and 9 the group level, the two indices missing from the colour-dimmed
    // row. For the RGBW light the level is on 3, so its colour-dimmed row lacks 3 and 9 instead.
    QTest::newRow("rgb simple, legacy") << "RgbLight:Simple" << false << 1010300 << QVector<int>{0, 1, 3, 5, 6, 7, 9}
                                        << none;
    QTest::newRow("rgb colour-dimmed, legacy") << "RgbLight:Rgb" << false << 1010300 << QVector<int>{0, 1, 3, 5, 6}
                                               << none;
    QTest::newRow("rgbw simple, items") << "RgbwLight:Simple" << true << 1010900 << none
                                        << QVector<int>{C::RgbwLight_On, C::RgbwLight_BrightnessLevel,
                                                        C::RgbwLight_Color, C::RgbwLight_GroupLevel};
    QTest::newRow("rgbw colour-dimmed, items") << "RgbwLight:Rgbw" << true << 1010900 << none
                                               << QVector<int>{C::RgbwLight_On, C::RgbwLight_Color};
    QTest::newRow("rgbw simple, legacy") << "RgbwLight:Simple" << false << 1010900
                                         << QVector<int>{0, 1, 3, 5, 7, 8, 9} << none;
    QTest::newRow("rgbw colour-dimmed, legacy") << "RgbwLight:Rgbw" << false << 1010900
                                                << QVector<int>{0, 1, 5, 7, 8} << none;
    QTest::newRow("tunable white, items")
        << "TunableWhiteLight" << true << 1010800 << none
        << QVector<int>{C::TunableWhiteLight_On, C::TunableWhiteLight_BrightnessLevel, C::TunableWhiteLight_Temperature,
                        C::TunableWhiteLight_GroupLevel};
    QTest::newRow("tunable white, legacy") << "TunableWhiteLight" << false << 1010800
                                           << QVector<int>{0, 1, 3, 5, 7, 8, 9} << none;
}

void TestLightTwins::colourSubscriptions()
{
    QFETCH(QString, type);
    QFETCH(bool, items);
    QFETCH(int, firstClass);
    QFETCH(QVector<int>, indices);
    QFETCH(QVector<int>, classes);
    Bench bench(items);
    EngineryCouple* twin = bench.build(type);
    // A newly built twin already counts one reference and has its registrations. An extra addRef
    // and release must leave them alone, and the step to 0 removes them. The object itself
    // survives that step, because the bench's pointer still owns it and destroys it at the end.
    QCOMPARE(twin->refCount(), 1);
    QCOMPARE(LightTest::registrations(bench.manager, kDevice, firstClass), LightTest::Registrations(indices, classes));
    QCOMPARE(twin->addRef(), 2);
    QCOMPARE(twin->release(), 1);
    QCOMPARE(LightTest::registrations(bench.manager, kDevice, firstClass), LightTest::Registrations(indices, classes));
    QCOMPARE(twin->release(), 0);
    QCOMPARE(LightTest::registrations(bench.manager, kDevice, firstClass), LightTest::Registrations());
}

// A colour unit given a set without a value, or with a colour of the other kind, keeps its
// value: the command is recorded with that value, nothing changes and nothing fails.
void TestLightTwins::colourUnitKeepsItsValue()
{
    Bench bench(true);
    auto* light = static_cast<RgbwLightCouple*>(bench.build("RgbwLight:Simple"));
    const QVariant before = light->getSceneItem();
    const QRGBWhite unit = light->color();
    BelvoTest::MessageCapture cap;
    // The first command has no data at all and the second a three-channel black, which an RGBW
    // unit does not accept. Had that black been taken, the colour would have changed and a state
    // would have gone out.
    command(bench.manager, ClassId::RgbwLight_Color, nullptr);
    command(bench.manager, ClassId::RgbwLight_Color, Rozodu::createAtom(QRGBBase(0, 0, 0)));
    const JournalRecords records = bench.journal()->records();
    QCOMPARE(records.size(), 2);
    for (const auto& record : records) {
        const auto* e = dynamic_cast<const Zir::JournalEquipmentRecordData*>(record->get_data());
        QVERIFY(e);
        // With no usable value in the command, the journal gets the unit's own colour, in the same
        // JSON form as an accepted one.
        QCOMPARE(e->data.value("value").toObject(), Rozodu::jsonValueOf(unit).toObject());
    }
    QCOMPARE(states(bench.manager), QStringList());
    QCOMPARE(light->getSceneItem(), before);
    QCOMPARE(light->color(), unit);
}

// The tunable-white start draw within the limits: every level the limits allow turns up in a
// few hundred draws and none other; the temperature stays within warmest and coolest.
void TestLightTwins::tunableWhiteDraws_data()
{
    QTest::addColumn<QJsonObject>("attributes");
    QTest::addColumn<QList<int>>("levels");
    // All draws of 90 to 100 lie above the upper limit and are cut to 80, so a single level
    // remains.
    QTest::newRow("10..80: the upper limit")
        << QJsonObject{{"lowerLimit", 10}, {"upperLimit", 80}, {"warmestColor", 2700}, {"coolestColor", 6500}}
        << QList<int>{80};
    QTest::newRow("lower 95: not above is off")
        << QJsonObject{{"lowerLimit", 95}, {"upperLimit", 100}, {"warmestColor", 2700}, {"coolestColor", 6500}}
        << QList<int>{0, 96, 97, 98, 99, 100};
    // Even the highest draw, 100, is not above a lower limit of 100, so each draw turns into 0.
    QTest::newRow("lower 100: always off")
        << QJsonObject{{"lowerLimit", 100}, {"upperLimit", 100}, {"warmestColor", 2000}, {"coolestColor", 9000}}
        << QList<int>{0};
    // Warmest and coolest are equal, so the temperature range has a single value, 3000. The row
    // without attributes does the same at 0.
    QTest::newRow("no upper limit: always dark") << QJsonObject{{"warmestColor", 3000}, {"coolestColor", 3000}}
                                                 << QList<int>{0};
    QTest::newRow("no attributes: every limit 0") << QJsonObject() << QList<int>{0};
}

void TestLightTwins::tunableWhiteDraws()
{
    QFETCH(QJsonObject, attributes);
    QFETCH(QList<int>, levels);
    Bench bench(true);
    auto* light = static_cast<TunableWhiteLightCouple*>(bench.build("TunableWhiteLight", attributes));
    const QTWPair start = light->getSceneItem().value<QTWPair>();
    QCOMPARE(light->isActive(), start.level() != 0);
    QSet<int> seen;
    for (int i = 0; i < 400; ++i) {
        const QVariant draw = light->rand();
        QCOMPARE(draw.userType(), qMetaTypeId<QTWPair>());
        const QTWPair pair = draw.value<QTWPair>();
        seen.insert(pair.level());
        // The temperature is checked for rows with a dark level too: the draw stays in range
        // whatever the level becomes.
        QVERIFY(pair.temperature() >= light->warmestColor() && pair.temperature() <= light->coolestColor());
    }
    QCOMPARE(seen, QSet<int>(levels.begin(), levels.end()));
}

void TestLightTwins::getRunsTheHandler()
{
    Bench bench(true);
    auto* light = static_cast<DimmingLightCouple*>(bench.build("DimmingLight", kLimits));
    command(bench.manager, ClassId::DimmingLight_BrightnessLevel, Rozodu::createAtom(static_cast<unsigned char>(50)));
    // Empties the manager but not the journal, so the record of the command above still counts:
    // the get brings the total to 2, and the set without a value further down to 3.
    bench.manager.clear();
    // A get acts as a set of the unit's value: acknowledged and recorded, nothing changes.
    command(bench.manager, ClassId::DimmingLight_BrightnessLevel, nullptr, Rozodu::Action::get);
    QCOMPARE(bench.manager.ackItems().size(), 1);
    QCOMPARE(bench.journal()->records().size(), 2);
    QCOMPARE(states(bench.manager), QStringList());
    QCOMPARE(light->currentLevel(), 50u);
    // A set without a value keeps the unit's value and runs the handler the same way.
    BelvoTest::MessageCapture cap;
    command(bench.manager, ClassId::DimmingLight_BrightnessLevel, nullptr);
    QCOMPARE(bench.journal()->records().size(), 3);
    QCOMPARE(light->currentLevel(), 50u);
}

void TestLightTwins::unhandledActionIsRefused()
{
    Bench bench(true);
    bench.build("SwitchingLight");
    BelvoTest::MessageCapture cap;
    // The light starts on, so a value of false would be a visible change if the action were
    // accepted. Empty lists of items and records below thus show that the command was refused
    // before it reached the handler.
    command(bench.manager, ClassId::SwitchingLight_On, Rozodu::createAtom(false), Rozodu::Action::state);
    QVERIFY(cap.contains(QStringLiteral("invalid Action:")));
    QCOMPARE(bench.manager.ackItems().size(), 0);
    QCOMPARE(bench.manager.synItems().size(), 0);
    QCOMPARE(bench.journal()->records().size(), 0);
}

// One test run of 1 s in each protocol; the mode unit refuses to be set.
void TestLightTwins::emergencyTests_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<bool>("duration");
    QTest::newRow("function test, items") << true << false;
    QTest::newRow("duration test, items") << true << true;
    QTest::newRow("function test, legacy") << false << false;
    QTest::newRow("duration test, legacy") << false << true;
}

void TestLightTwins::emergencyTests()
{
    QFETCH(bool, items);
    QFETCH(bool, duration);
    Bench bench(items);
    auto* unit = static_cast<EmergencyUnitCouple*>(bench.build("EmergencyUnit"));
    const QUuid key = QUuid::createUuid();
    const QDateTime started = QDateTime::currentDateTime();
    // Calls the twin directly, with a run time of 1 second. The key is kept because the result
    // record must carry it when the test ends.
    unit->updateMode(key, 1, duration ? Rozodu::EmergencyMode::DurationTest : Rozodu::EmergencyMode::FunctionTest,
                     true);
    const int test = duration ? 7 : 6;
    QCOMPARE(unit->currentMode(), Rozodu::EmergencyMode::Enum(test));
    if (items)
        QCOMPARE(states(bench.manager), QStringList{s(ClassId::EmergencyUnit_Mode, duration ? "\"DurationTest\"" : "\"FunctionTest\"")});
    else
        QCOMPARE(variables(bench.manager), QStringList{QStringLiteral("6=%1").arg(test)});
    // Runs the event loop until the timer has set the mode back to Normal, for at most 3 seconds.
    // The elapsed time is checked next, so a test that ends at once would fail too.
    QTRY_COMPARE_WITH_TIMEOUT(unit->currentMode(), Rozodu::EmergencyMode::Normal, 3000);
    QVERIFY(started.msecsTo(QDateTime::currentDateTime()) >= 1000);
    if (items) {
        const auto synItems = bench.manager.synItems();
        // The sequence is the test mode, the result record and then the mode Normal. states()
        // lists all three, as none of them is a journal item.
        QCOMPARE(synItems.size(), 3);
        const Rozodu::SynItem* record = synItems.at(1);
        QCOMPARE(record->get_address()->cls(),
                 int(duration ? ClassId::EmergencyUnit_LastDurationTestInfo : ClassId::EmergencyUnit_LastFunctionTestInfo));
        QCOMPARE(record->keyValue(), key);
        // Undelayed: stamped when the timer fired.
        QVERIFY(record->timestamp() >= started.addMSecs(1000) && record->timestamp() <= QDateTime::currentDateTime());
        const QJsonObject info = record->getRawData().value("value").toObject();
        // The default of -1 stands for a missing field: a duration test reports its duration and
        // rated duration, both 1 second here, and a function test has neither.
        QCOMPARE(info.value("duration").toInt(-1), duration ? 1 : -1);
        QCOMPARE(info.value("ratedDuration").toInt(-1), duration ? 1 : -1);
        QCOMPARE(info.value("result").toString(), QString("Passed"));
        QCOMPARE(states(bench.manager).last(), s(ClassId::EmergencyUnit_Mode, "\"Normal\""));
        // The record is stamped without delay and the return to Normal at least 40 ms after it, so
        // a client that orders by time gets the result first.
        QVERIFY(synItems.at(2)->timestamp() >= record->timestamp().addMSecs(40));
    } else {
        const QStringList sent = variables(bench.manager);
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.last(), QString("6=1"));
        // The middle one of the three sends is the result record. It goes to index 12 for a
        // duration test and 9 for a function test.
        const auto& recordVar = bench.manager.variableSends.at(1).variables.first();
        QCOMPARE(int(recordVar.getId() & 0xFFu), duration ? 12 : 9);
        const QVector<Synchronizer::Value> members = recordVar.getVal().GetStruct();
        // The function test's record is the pair the live unit reads.
        QCOMPARE(members.size(), duration ? 4 : 2);
        QVERIFY(members.at(0).GetDateTime() >= started.addMSecs(1000));
        // The result is the last member in both layouts: time and result for a function test, and
        // time, two durations and result for a duration test. That is why last() is used and not a
        // fixed position.
        QCOMPARE(members.last().GetInt(), int(QTestResult::Passed));
        if (duration)
            QCOMPARE((QList<int>{members.at(1).GetInt(), members.at(2).GetInt()}), (QList<int>{1, 1}));
    }

    if (items) {
        bench.manager.clear();
        BelvoTest::MessageCapture cap;
        // The mode changes through test runs and not through a client's set: the command is logged
        // as an invalid action, gets no acknowledgement and leaves the mode at Normal.
        command(bench.manager, ClassId::EmergencyUnit_Mode, Rozodu::createEnum(Rozodu::EmergencyMode::Rest, QString()));
        QVERIFY(cap.contains(QStringLiteral("invalid Action:")));
        QCOMPARE(unit->mode(), Rozodu::EmergencyMode::Normal);
        QCOMPARE(bench.manager.ackItems().size(), 0);
    }
}

// A test timer belongs to its twin: unloaded mid-test, nothing is sent afterwards.
void TestLightTwins::emergencyUnloadSendsNothingLater()
{
    Bench bench(true);
    auto* unit = static_cast<EmergencyUnitCouple*>(bench.build("EmergencyUnit"));
    // Started twice, so the check also covers a test that is begun again while the first is still
    // running.
    unit->updateMode(QUuid::createUuid(), 1, Rozodu::EmergencyMode::FunctionTest, true);
    unit->updateMode(QUuid::createUuid(), 1, Rozodu::EmergencyMode::FunctionTest, true);
    bench.twin.reset();
    // Removes the mode states sent at the start. The wait of 1300 ms is longer than the 1 second
    // run, so a timer that outlived the twin would have fired and left an item by then.
    bench.manager.clear();
    QTest::qWait(1300);
    QCOMPARE(bench.manager.synItems().size(), 0);
}

void TestLightTwins::areaEchoes_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<int>("cls");
    QTest::addColumn<int>("action");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QJsonValue>("answer");

    using C = ClassId;
    // The first three rows run with both protocol options and expect the same answer, since the
    // area replies with items in either case.
    for (bool items : {true, false}) {
        const char* mode = items ? "items" : "legacy";
        QTest::addRow("target luminosity 450, %s", mode) << items << int(C::LightingArea_TargetLuminosity)
                                                         << int(Rozodu::Action::set) << QJsonValue(450) << QJsonValue(450);
        // A reset carries no value and is answered with the default hold time, 10. Likewise the
        // get below is answered with the current presence, false.
        QTest::addRow("reset of the hold time, %s", mode) << items << int(C::LightingArea_HoldTime)
                                                          << int(Rozodu::Action::reset) << QJsonValue() << QJsonValue(10);
        QTest::addRow("get of the presence, %s", mode) << items << int(C::LightingArea_Presence)
                                                       << int(Rozodu::Action::get) << QJsonValue() << QJsonValue(false);
    }
    QTest::newRow("profiles replaced whole") << true << int(C::LightingArea_Profiles) << int(Rozodu::Action::set)
                                             << QJsonValue(QJsonObject{{"Profile1", QJsonObject{{"HoldTime", 5}}}})
                                             << QJsonValue(QJsonObject{{"Profile1", QJsonObject{{"HoldTime", 5}}}});
    QTest::newRow("current profile") << true << int(C::LightingArea_CurrentProfile) << int(Rozodu::Action::set)
                                     << QJsonValue("Profile3") << QJsonValue("Profile3");
}

void TestLightTwins::areaEchoes()
{
    QFETCH(bool, items);
    QFETCH(int, cls);
    QFETCH(int, action);
    QFETCH(QJsonValue, value);
    QFETCH(QJsonValue, answer);
    Bench bench(items);
    auto* area = static_cast<LightingAreaCouple*>(bench.build("LightingArea"));
    // Stays null for rows with a null value, the reset and the get. Strings always become
    // Profile3, so a new row naming another profile would need a change here.
    Rozodu::SynDataBase* data = nullptr;
    if (value.isObject())
        data = Rozodu::createAtom(value.toObject());
    else if (value.isString())
        data = Rozodu::createEnum(Rozodu::Profiles::Profile3, QString());
    else if (!value.isNull())
        data = Rozodu::createAtom(static_cast<unsigned short>(value.toInt()));
    const QDateTime sent = QDateTime::currentDateTime();
    const QUuid key = command(bench.manager, ClassId::Enum(cls), data, Rozodu::Action::Enum(action));
    const QDateTime done = QDateTime::currentDateTime();
    QCOMPARE(bench.manager.ackItems().size(), 1);
    // The area answers more slowly than the lights: the acknowledgement is stamped 300 ms ahead
    // and the state 1200 ms, against 10 and 40 ms in itemCommands.
    QVERIFY(bench.manager.ackItems().first()->timestamp() >= sent.addMSecs(300)
            && bench.manager.ackItems().first()->timestamp() <= done.addMSecs(300));
    const auto synItems = bench.manager.synItems();
    // One state and nothing more: with no journal involved, no live record stands in front of it
    // as it does for the lights.
    QCOMPARE(synItems.size(), 1);
    QCOMPARE(synItems.first()->keyValue(), key);
    QVERIFY(synItems.first()->timestamp() >= sent.addMSecs(1200) && synItems.first()->timestamp() <= done.addMSecs(1200));
    QCOMPARE(synItems.first()->getRawData().value("value"), answer);
    // No function moves another; nothing is recorded.
    QCOMPARE(int(area->holdTime()), 10);
    QCOMPARE(area->occupancyAction(), Rozodu::OccupancyAction::Scene);
    QCOMPARE(bench.journal()->records().size(), 0);
    // Switching the area on directly changes its state silently: the count below is still the
    // single item from the command.
    area->setActive(true, true, QUuid());
    QVERIFY(area->isActive());
    QCOMPARE(bench.manager.synItems().size(), 1);
}

void TestLightTwins::areaStartList()
{
    for (bool items : {true, false}) {
        Bench bench(items);
        EngineryCouple* area = bench.build("LightingArea");
        // The area announces itself through items alone, so its variable list is empty even on the
        // legacy bench.
        QVERIFY(area->initialVariables().isEmpty());
        const QVector<Rozodu::SynItem*> list = area->initialRozodu();
        QCOMPARE(list.size(), 19);
        QJsonArray values;
        QList<int> classes;
        for (Rozodu::SynItem* item : list) {
            classes << item->get_address()->cls();
            values.append(item->getRawData().value("value"));
        }
        qDeleteAll(list);
        using C = ClassId;
        // The order is part of the check. The expected values below follow the same sequence, so a
        // class added in the middle has to be added to both lists.
        QCOMPARE(classes, (QList<int>{C::LightingArea_On, C::LightingArea_Discovery, C::LightingArea_Pause,
                                      C::LightingArea_TuningType, C::LightingArea_OccupancyAction,
                                      C::LightingArea_OccupancyLevel, C::LightingArea_OccupancyScene,
                                      C::LightingArea_VacancyAction, C::LightingArea_VacancyLevel,
                                      C::LightingArea_VacancyScene, C::LightingArea_TargetLuminosity,
                                      C::LightingArea_Hysteresis, C::LightingArea_TuningSpeed, C::LightingArea_Presence,
                                      C::LightingArea_Luminosity, C::LightingArea_HoldTime,
                                      C::LightingArea_CurrentProfile, C::LightingArea_Profiles, C::LightingArea_Buttons}));
        // The area's own values are not taken from its current profile: Profile1 is current and
        // has tuning type Idle and a hold time of 600, yet the area reports Combo and 10. The
        // numbers before the profiles belong to the area, those inside to the single profile.
        const QJsonArray expected = QJsonDocument::fromJson(R"([false, false, false, "Combo", "Scene", 0, 1, "Scene", 0,
            2, 0, 10, 500, false, 0, 10, "Profile1",
            {"Profile1": {"TuningType": "Idle", "OccupancyAction": "LastLevel", "OccupancyScene": 2, "OccupancyLevel": 100,
                          "VacancyAction": "MinLevel", "VacancyLevel": 0, "VacancyScene": 2, "TargetLuminosity": 0,
                          "Hysteresis": 10, "TuningSpeed": 500, "HoldTime": 600},
             "Profile2": {"TuningType": "Idle", "OccupancyAction": "MaxLevel", "OccupancyScene": 2, "OccupancyLevel": 100,
                          "VacancyAction": "Level", "VacancyLevel": 0, "VacancyScene": 2, "TargetLuminosity": 0,
                          "Hysteresis": 10, "TuningSpeed": 500, "HoldTime": 120},
             "Profile3": {"TuningType": "Idle", "OccupancyAction": "Scene", "OccupancyScene": 2, "OccupancyLevel": 100,
                          "VacancyAction": "Scene", "VacancyLevel": 0, "VacancyScene": 2, "TargetLuminosity": 0,
                          "Hysteresis": 10, "TuningSpeed": 500, "HoldTime": 360},
             "Profile4": {"TuningType": "Idle", "OccupancyAction": "Scene", "OccupancyScene": 2, "OccupancyLevel": 100,
                          "VacancyAction": "Off", "VacancyLevel": 0, "VacancyScene": 2, "TargetLuminosity": 0,
                          "Hysteresis": 10, "TuningSpeed": 500, "HoldTime": 180},
             "Profile5": {"TuningType": "Idle", "OccupancyAction": "Scene", "OccupancyScene": 2, "OccupancyLevel": 100,
                          "VacancyAction": "Off", "VacancyLevel": 0, "VacancyScene": 2, "TargetLuminosity": 0,
                          "Hysteresis": 10, "TuningSpeed": 500, "HoldTime": 10}},
            [{"index": 0, "preset": 1}, {"index": 1, "preset": 3}]])").array();
        QCOMPARE(values, expected);
    }
}

// The Q_OBJECT class is defined in this source file and not in a header, so the code that moc
// generates for it has to be included after the class, as the next line does.
BELVO_TEST_MAIN(TestLightTwins)
#include "tst_lighttwins.moc"
