// The lighting subsystem's twin and the sensor twins of demo mode on the recording session
// manager, over real member twins and the real history couple: what each command answers,
// switches and reports, in both protocols.
#include "LightFixture.h"

#include "app/AppTimer.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/lighting/simulated/DimmingLightCouple.h"
#include "entities/lighting/simulated/EmergencyUnitCouple.h"
#include "entities/lighting/simulated/ILightingCouple.h"
#include "entities/lighting/simulated/LightSensorCouple.h"
#include "entities/lighting/simulated/LightingCouple.h"
#include "entities/lighting/simulated/PresenceSensorCouple.h"
#include "entities/lighting/simulated/SwitchingLightCouple.h"
#include "history/HistoryRegistration.h"
#include "history/demo/HistoryLbkResource.h"
#include "history/demo/SubgLbkResource.h"
#include "model/Duvovodaz.h"
#include "model/journal/JournalData.h"
#include "packets/holders/AtomData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QtTest>

#include <random>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::RecordingNavoManager;
using Rozodu::ClassId;
using C = Rozodu::ClassId;

namespace {

// Ids must stay apart: members count up from 21, so the longest rows, six letters, end at 26, and
// a tenth member would take the subsystem's own 30. The history couple sits below them at 9.
constexpr int kSubsystem = 30;
constexpr int kFirstMember = 21;
// Every dimmer draws a start level above 80 and so starts, and draws its scene items, at 80:
// the start is known.
const QJsonObject kDimmer{{"lowerLimit", 0}, {"upperLimit", 80}, {"power", 40}};

// An unknown class comes out as its bare number, so a failed comparison still shows what arrived
// instead of an empty name.
QString clsName(int cls)
{
    const char* key = QMetaEnum::fromType<ClassId::Enum>().valueToKey(cls);
    return key ? QString::fromLatin1(key) : QString::number(cls);
}

// "id class=value" of an item; "id index=value" of a variable.
QString s(int id, ClassId::Enum cls, const QString& value)
{
    // Class name and value go in with a single call, so a percent sign inside the value is not
    // taken for another place marker.
    return QStringLiteral("%1 %2=%3").arg(id).arg(clsName(int(cls)), value);
}

QString v(int id, int index, const QString& value)
{
    // The value goes in last for the same reason: nothing scans the text again after it.
    return QStringLiteral("%1 %2=%3").arg(id).arg(index).arg(value);
}

QString text(const QJsonValue& value)
{
    // A JSON document holds an array or an object at its top, not a bare value, so the value is
    // wrapped in an array and the brackets are cut off again: 80 becomes "[80]" and then "80". A
    // string keeps its quotes.
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// Members by letter: D dimmer, S switched light, L light sensor, P presence sensor, E
// emergency unit; ids from kFirstMember in that order. The subsystem over them last.
struct Subsystem
{
    // Builds everything in the order it depends on: options, history, then for each letter a
    // record and its twin, and the subsystem over the finished members. A letter's place gives its
    // id, so "DLS" makes a dimmer 21, a light sensor 22 and a switched light 23.
    Subsystem(bool items, const QString& letters, int location = -1)
    {
        // The options come before the first twin because the protocol decides what a twin listens
        // to and reports; construction() and sensorStart() check both sets.
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(items);
        // The subsystem is addressed by its own id, not its location's.
        options.setUseTokenLocationID(false);
        // One history couple is shared by all member twins, so journal() sees the records of every
        // one of them.
        history.reset(new HistoryCouple(9, QStringLiteral("History"), &manager));
        int id = kFirstMember;
        for (QChar letter : letters) {
            const QString type = letter == 'D'   ? QStringLiteral("DimmingLight")
                                 : letter == 'S' ? QStringLiteral("SwitchingLight")
                                 : letter == 'L' ? QStringLiteral("LightSensor")
                                 : letter == 'P' ? QStringLiteral("PresenceSensor")
                                                 : QStringLiteral("EmergencyUnit");
            // The record is held by pointer, so the address of its enginery, handed to the twin
            // below, stays good when the vector grows. Only dimmers get settings; the other types
            // start from an empty object.
            records.push_back(LightTest::record(type, id++, letter == 'D' ? kDimmer : QJsonObject()));
            LightTest::Record& rec = *records.back();
            const Zir::Enginery* e = &rec.enginery;
            EngineryCouple* twin = nullptr;
            switch (letter.toLatin1()) {
            case 'D': twin = new DimmingLightCouple(e, rec.providers, &manager, history); break;
            case 'S': twin = new SwitchingLightCouple(e, rec.providers, &manager, history); break;
            case 'L': twin = new LightSensorCouple(e, rec.providers, &manager, history); break;
            case 'P': twin = new PresenceSensorCouple(e, rec.providers, &manager, history); break;
            // Any other letter ends here and, in the type choice above, as an emergency unit too.
            // The two lists must be kept in step when a letter is added, or the record's type and
            // its twin will differ.
            default: twin = new EmergencyUnitCouple(e, rec.providers, &manager, history); break;
            }
            // The shared pointer takes over the twin. The subsystem gets this same list, so a test
            // reaches the very objects the subsystem follows.
            members.append(QSharedPointer<EngineryShell>(twin));
        }
        // The location decides whether the twin has a stock series: construction() expects none
        // for the default -1 and one for locations 3 and 4.
        record.fill(QJsonObject{{"id", kSubsystem}, {"type", "Lighting"}, {"locationID", location}});
        twin = std::make_unique<LightingCouple>(&record, members, &manager);
        // Drops what was recorded while building, so each test counts from zero. Registrations
        // have to outlast this call, since construction() reads them afterwards.
        manager.clear();
    }

    // The cast gives null for a resource of another type; callers use the result without a check,
    // so they rely on the real history couple made above.
    HistoryLbkResource* journal() const { return dynamic_cast<HistoryLbkResource*>(history->getLoopbackResource()); }

    // Every state item but the journal's, as "id class=value".
    QStringList states() const
    {
        // The order of sending is kept, and the tests compare it: a subsystem report has to stand
        // right after the member change that caused it.
        QStringList out;
        for (const Rozodu::SynItem* item : manager.synItems()) {
            const int cls = item->get_address()->cls();
            if (cls != int(C::History_Current))
                out << s(item->get_address()->id(), ClassId::Enum(cls), text(item->getRawData().value("value")));
        }
        return out;
    }

    QStringList variables() const
    {
        // A variable's id packs the device above the low byte and the index into it: 30 * 256 + 12
        // = 7692 is split again into device 30, index 12. Sends are flattened in order, so the
        // grouping into packets is not compared.
        QStringList out;
        for (const auto& send : manager.variableSends)
            for (const auto& var : send.variables)
                out << v(int(var.getId() >> 8), int(var.getId() & 0xFFu),
                         LightTest::plain(var.getVal()).toString());
        return out;
    }

    // Sends one item as a client would and returns its fresh key, by which the tests tie
    // acknowledgements, states and signals to this command. Address and data are handed to the
    // item as raw pointers; nothing here deletes them.
    QUuid command(int id, ClassId::Enum cls, Rozodu::SynDataBase* data, Rozodu::Action::Enum action = Rozodu::Action::set)
    {
        const QUuid key = QUuid::createUuid();
        Rozodu::SynItem item(&key, 0LL);
        item.setAction(action);
        auto* address = new Rozodu::Address;
        address->setId(id);
        address->setCls(int(cls));
        item.set_address(address);
        item.set_data(data);
        // The item is processed with the manager's mutex held. The lock is declared after the
        // item, so it is released before the item is destroyed. The item lives only for this call.
        QMutexLocker lock(&manager.mutex());
        manager.variableManager().processItem(&item);
        return key;
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // subsystem twin goes before its record and its members, the members before the records they
    // were built on, and the manager and options last, after everything that was given them.
    System::CoreOptions options;
    RecordingNavoManager manager;
    QSharedPointer<HistoryCouple> history;
    std::vector<std::unique_ptr<LightTest::Record>> records;
    DuvovodazShell::Members members;
    Zir::Duvovodaz record;
    std::unique_ptr<LightingCouple> twin;
};

// A command's holder: flags for the on and off functions, 16 bits for luminosity and hold
// time, a byte otherwise.
Rozodu::SynDataBase* atom(int cls, int value)
{
    // The holder has to be of the type the function expects, so the class picks it, not the value.
    // A class that is not listed is sent as a byte, whatever it stands for; a new flag or 16-bit
    // class used in a row needs its own case.
    switch (ClassId::Enum(cls)) {
    case C::Lighting_On:
    case C::Lighting_Off:
    case C::Lighting_LightSensorsOn:
    case C::Lighting_LightSensorsOff:
    case C::Lighting_PresenceSensorsOn:
    case C::Lighting_PresenceSensorsOff:
    case C::DimmingLight_On:
    case C::LightSensor_On:
    case C::PresenceSensor_On:
    case C::PresenceSensor_CurrentPresence:
        return Rozodu::createAtom(value != 0);
    // A byte would cut the luminosity the sensor rows send: 500 would arrive as 244.
    case C::LightSensor_CurrentLuminosity:
    case C::PresenceSensor_HoldTime:
        return Rozodu::createAtom(static_cast<unsigned short>(value));
    default:
        return Rozodu::createAtom(static_cast<unsigned char>(value));
    }
}

// Commands as (device id, class id, value) triples, run one after the other.
using Steps = QVector<int>;

// Sends each triple with the set action and drops the keys, since these steps only prepare a
// state. The bound leaves out an unfinished triple at the end: nine numbers give three commands,
// eight give two.
void run(Subsystem& sub, const Steps& steps)
{
    for (int i = 0; i + 2 < steps.size(); i += 3)
        sub.command(steps.at(i), ClassId::Enum(steps.at(i + 1)), atom(steps.at(i + 1), steps.at(i + 2)));
}

QJsonObject chartRequest()
{
    // The clock is read once for both ends, so the range is one day whatever time passes between
    // the lines. The milliseconds are kept in the text.
    const QDateTime end = QDateTime::currentDateTime();
    return QJsonObject{{"algorithm", "candles"},
                       {"startTime", end.addDays(-1).toString(Qt::ISODateWithMs)},
                       {"endTime", end.toString(Qt::ISODateWithMs)},
                       {"count", 24},
                       {"isOpen", false}};
}

// Reads the largest value of a stock series straight from the resource, so construction() can
// compare the twin's nominal power with it without a number written into the test. The kind
// indexes the four files and is not checked: it must be 0 to 3.
unsigned int stockMax(int kind)
{
    // The annual vectors are loaded before the series, and on each call, so the function doesn't
    // depend on a twin having loaded them earlier.
    SubgLbkResource::loadAnnualVectors();
    static const char* files[] = {":/JSONs/LightTotal.json", ":/JSONs/LightSensors.json",
                                  ":/JSONs/LightAttendance.json", ":/JSONs/LightPercentage.json"};
    // The series itself is thrown away; only the maximum that the loader hands back is wanted.
    LbkSeries series;
    unsigned int max = 0;
    SubgLbkResource::loadSubgResource(QString::fromLatin1(files[kind]), series, max);
    return max;
}

} // namespace

// Each test builds its own Subsystem, sends commands to it through the recording manager and
// compares what the manager, the twins and the stateChanged signal then show. No state passes from
// one row to the next except the timer and the registered history makers.
class TestSubsystemTwin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first test, so the timer and the history makers are there
    // before any Subsystem is built.
    void initTestCase()
    {
        m_timer.reset(new AppTimer);
        registerHistoryMakers();
    }

    // QtTest pairs a test with the function of the same name ending in _data and runs it once for
    // each row. The names must match exactly, or the test runs without rows and its QFETCH calls
    // fail.
    void construction_data();
    void construction();
    void itemReactions_data();
    void itemReactions();
    void groupStatesFollowTheMembers();
    void legacyReactions_data();
    void legacyReactions();
    void chartAnswers_data();
    void chartAnswers();
    void unloadReportsNothing();
    void sensorStart_data();
    void sensorStart();
    void sensorItems_data();
    void sensorItems();
    void sensorLegacy_data();
    void sensorLegacy();

private:
    // Lives as long as the test object and so outlasts each Subsystem, which are locals of the
    // test functions.
    std::unique_ptr<AppTimer> m_timer;
};

void TestSubsystemTwin::construction_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<int>("location");
    // The index of the expected series in stockMax(), or -1 where the nominal power has to come
    // from the lights. Location 3 expects series 3 and location 4 series 0.
    QTest::addColumn<int>("stock");
    QTest::newRow("items, no stock series") << true << -1 << -1;
    QTest::newRow("legacy, no stock series") << false << -1 << -1;
    QTest::newRow("items, location 3: LightPercentage") << true << 3 << 3;
    QTest::newRow("legacy, location 4: LightTotal") << false << 4 << 0;
}

void TestSubsystemTwin::construction()
{
    QFETCH(bool, items);
    QFETCH(int, location);
    QFETCH(int, stock);

    // Two dimmers and a switched light among sensors, an emergency unit that takes no part.
    Subsystem sub(items, QStringLiteral("DLSPDE"), location);
    LightingCouple& twin = *sub.twin;
    // Ids by letter: lights 21, 23 and 25, light sensor 22, presence sensor 24. The emergency unit
    // 26 is in none of the three lists.
    QCOMPARE(twin.lights().size(), 3);
    QCOMPARE(twin.lightSensors().size(), 1);
    QCOMPARE(twin.presenceSensors().size(), 1);
    QVERIFY(twin.sceneSaved(1) && twin.sceneSaved(2));
    // Every light starts on at the value its scenes drew: all on, both scenes matched; the
    // sensors start off. Nothing was reported.
    QVERIFY(twin.allLightsOn() && !twin.allLightsOff());
    QVERIFY(twin.sceneMatched(1) && twin.sceneMatched(2));
    QCOMPARE(sub.manager.synItems().size(), 0);
    QCOMPARE(sub.manager.variableSends.size(), 0);
    // Without a stock series the nominal power is the sum over the lights: 40 for each dimmer and
    // 0 for the switched light, whose record gives no power. With one, the largest value of the
    // series takes its place.
    const int total = stock < 0 ? 40 + 40 + 0 : int(stockMax(stock));
    QCOMPARE(twin.nominalPower(), total);

    // The resource's channels.
    const LoopbackEntries entries = twin.resource()->entries();
    // Each pair holds where a request comes in and where the answer goes out: chartAnswers() sends
    // on 11 and reads 12. With items, both are the same class. The current value has -1 in the
    // first place, as no request belongs to it.
    if (items)
        QCOMPARE(entries, (LoopbackEntries{{ChartEntry, {int(C::Lighting_Chart), int(C::Lighting_Chart)}},
                                           {CurrentEntry, {-1, int(C::Lighting_Power)}}}));
    else
        QCOMPARE(entries, (LoopbackEntries{{ChartEntry, {11, 12}}, {CurrentEntry, {-1, 10}}}));
    QCOMPARE(twin.resource()->stock(), stock >= 0);

    // What it listens to: the chart's reader in both protocols.
    const LightTest::Registrations listened = LightTest::registrations(sub.manager, kSubsystem, 1010000);
    // The first list holds variable indexes, the second item classes. An items twin listens to no
    // variable, while a legacy twin still keeps class 1010010, by which a run item for the chart
    // can reach it.
    if (items)
        QCOMPARE(listened, LightTest::Registrations({}, {1010001, 1010002, 1010006, 1010007, 1010008, 1010009,
                                                         1010010, 1010011, 1010012, 1010013}));
    else
        QCOMPARE(listened, LightTest::Registrations({0, 1, 4, 5, 7, 8, 11, 13, 14, 17, 18, 21}, {1010010}));

    // The start values.
    QStringList vars;
    for (const Synchronizer::Variable& var : twin.initialVariables()) {
        // The subsystem's start values carry no time, unlike those of the sensors, which
        // sensorStart() expects to be stamped.
        QVERIFY(var.getTimeStamp().isNull());
        QCOMPARE(int(var.getId() >> 8), kSubsystem);
        vars << v(kSubsystem, int(var.getId() & 0xFFu), LightTest::plain(var.getVal()).toString());
    }
    const QString totalText = QString::number(total);
    // With items only the nominal power, index 255, goes out as a variable. A legacy twin also
    // sends its nine states this way, in the order in which the items below list them: on, off,
    // level, two scenes, then on and off for each sensor group.
    if (items)
        QCOMPARE(vars, QStringList{v(kSubsystem, 255, totalText)});
    else
        QCOMPARE(vars, (QStringList{v(kSubsystem, 2, "true"), v(kSubsystem, 3, "false"), v(kSubsystem, 22, "0"),
                                    v(kSubsystem, 6, "true"), v(kSubsystem, 9, "true"), v(kSubsystem, 15, "false"),
                                    v(kSubsystem, 16, "true"), v(kSubsystem, 19, "false"), v(kSubsystem, 20, "true"),
                                    v(kSubsystem, 255, totalText)}));
    // The caller owns the returned items, so the loop deletes each one after reading it.
    const QVector<Rozodu::SynItem*> start = twin.initialRozodu();
    QStringList startItems;
    for (Rozodu::SynItem* item : start) {
        QCOMPARE(item->action(), Rozodu::Action::state);
        startItems << s(item->get_address()->id(), ClassId::Enum(item->get_address()->cls()),
                        text(item->getRawData().value("value")));
        delete item;
    }
    if (items)
        QCOMPARE(startItems,
                 (QStringList{s(kSubsystem, C::Lighting_On, "true"), s(kSubsystem, C::Lighting_Off, "false"),
                              s(kSubsystem, C::Lighting_BrightnessLevel, "0"), s(kSubsystem, C::Lighting_Scene1On, "true"),
                              s(kSubsystem, C::Lighting_Scene2On, "true"),
                              s(kSubsystem, C::Lighting_LightSensorsOn, "false"),
                              s(kSubsystem, C::Lighting_LightSensorsOff, "true"),
                              s(kSubsystem, C::Lighting_PresenceSensorsOn, "false"),
                              s(kSubsystem, C::Lighting_PresenceSensorsOff, "true")}));
    else
        QVERIFY(startItems.isEmpty());
    // The units of the items protocol must agree with the group queries checked above. Both scenes
    // are saved and matched by now, yet the two scene commands still read 255, as no command has
    // set them.
    if (items) {
        QCOMPARE(int(twin.saveScene()), 255);
        QCOMPARE(int(twin.sceneOn()), 255);
        QVERIFY(twin.on() && !twin.off() && !twin.lssOn() && twin.lssOff() && !twin.pssOn() && twin.pssOff());
    }
}

// Rows: members, earlier commands, then one command and everything it gives, in order.
void TestSubsystemTwin::itemReactions_data()
{
    // The commands in "before" are not checked themselves; the manager is cleared after them, so
    // "answers" lists only what the last command causes.
    QTest::addColumn<QString>("letters");
    QTest::addColumn<Steps>("before");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("cls");
    QTest::addColumn<int>("value");
    // The class of the one acknowledgement, or 0 for none.
    QTest::addColumn<int>("ack");
    QTest::addColumn<QStringList>("answers");
    // Whether the subsystem announced a change of its own.
    QTest::addColumn<bool>("signal");

    // D2 is simply the second id, 22, whatever letter stands there: in "DLL" it is the first light
    // sensor and D2 + 1 the second, in "DP" the presence sensor.
    const int S = kSubsystem, D1 = kFirstMember, D2 = kFirstMember + 1;
    const QString t = "true", f = "false";
    const Steps allOff{S, int(C::Lighting_Off), 1};
    // Both levels lie below the dimmers' limit of 80 and differ from each other and from the
    // start, so each light's saved value can be told apart. The last three numbers are the save;
    // mid(0, 6) takes the two levels without it.
    const Steps fortySixty{D1, int(C::DimmingLight_BrightnessLevel), 40, D2, int(C::DimmingLight_BrightnessLevel), 60,
                           S, int(C::Lighting_SaveScene), 1};

    // The number of lit lights goes from 2 to 1 to 0. The first step ends "all on" and both
    // scenes, the second begins "all off", so the subsystem's reports fall between those of the
    // two lights.
    QTest::newRow("all off: the lights, then on false at the first and off true at the second")
        << "DD" << Steps{} << S << int(C::Lighting_Off) << 1 << int(C::Lighting_Off)
        << QStringList{s(D1, C::DimmingLight_On, f),   s(D1, C::DimmingLight_BrightnessLevel, "0"),
                       s(S, C::Lighting_On, f),        s(S, C::Lighting_Scene1On, f),
                       s(S, C::Lighting_Scene2On, f),  s(D2, C::DimmingLight_On, f),
                       s(D2, C::DimmingLight_BrightnessLevel, "0"), s(S, C::Lighting_Off, t)}
        << true;
    // A command for a state that holds already gets no acknowledgement either, and no signal.
    QTest::newRow("all off while off: nothing")
        << "DD" << allOff << S << int(C::Lighting_Off) << 1 << 0 << QStringList{} << false;
    // The way back: one lit light is enough to end "all off", but "all on" and the scenes need
    // both. Each dimmer returns to the 80 it had before, which is also what both scenes hold.
    QTest::newRow("all on from off: the scenes match again at the last light")
        << "DD" << allOff << S << int(C::Lighting_On) << 1 << int(C::Lighting_On)
        << QStringList{s(D1, C::DimmingLight_On, t), s(D1, C::DimmingLight_BrightnessLevel, "80"),
                       s(S, C::Lighting_Off, f),     s(D2, C::DimmingLight_On, t),
                       s(D2, C::DimmingLight_BrightnessLevel, "80"), s(S, C::Lighting_On, t),
                       s(S, C::Lighting_Scene1On, t), s(S, C::Lighting_Scene2On, t)}
        << true;
    QTest::newRow("all on while on: nothing")
        << "DD" << Steps{} << S << int(C::Lighting_On) << 1 << 0 << QStringList{} << false;
    // With a single light one change both ends "all on" and begins "all off". Unit 22 stands in no
    // answer.
    QTest::newRow("the emergency unit is not switched")
        << "DE" << Steps{} << S << int(C::Lighting_Off) << 1 << int(C::Lighting_Off)
        << QStringList{s(D1, C::DimmingLight_On, f), s(D1, C::DimmingLight_BrightnessLevel, "0"),
                       s(S, C::Lighting_On, f),      s(S, C::Lighting_Scene1On, f),
                       s(S, C::Lighting_Scene2On, f), s(S, C::Lighting_Off, t)}
        << true;
    // The level is stored and signalled, but unlike the switching commands it is not acknowledged.
    QTest::newRow("level 50: reported alone, no light touched")
        << "DD" << Steps{} << S << int(C::Lighting_BrightnessLevel) << 50 << 0
        << QStringList{s(S, C::Lighting_BrightnessLevel, "50")} << true;
    // The signal still comes, although the value is the same and nothing is reported.
    QTest::newRow("the same level again: nothing reported")
        << "DD" << Steps{S, int(C::Lighting_BrightnessLevel), 50} << S << int(C::Lighting_BrightnessLevel) << 50 << 0
        << QStringList{} << true;
    // Setting 40 and 60 has moved the lights away from the 80 in both scenes. The save makes scene
    // 1 match again and is reported; scene 2 still holds 80 and stays unmatched, so it is silent.
    QTest::newRow("save scene 1 at 40 % and 60 %")
        << "DD" << fortySixty.mid(0, 6) << S << int(C::Lighting_SaveScene) << 1 << 0
        << QStringList{s(S, C::Lighting_Scene1On, t)} << true;
    // The command goes to the light, so the acknowledgement carries the light's class and the
    // subsystem gives no signal of its own, only the scene report that follows from the change.
    QTest::newRow("a light changed after the save: scene 1 no longer matched, with its key")
        << "DD" << fortySixty << D1 << int(C::DimmingLight_BrightnessLevel) << 50
        << int(C::DimmingLight_BrightnessLevel)
        << QStringList{s(D1, C::DimmingLight_BrightnessLevel, "50"), s(S, C::Lighting_Scene1On, f)} << false;
    // Light 21 goes from 50 back to 40 while light 22 is still at its saved 60 and sends nothing.
    // The acknowledgement names the scene's state class, not the recall command's.
    QTest::newRow("recall scene 1: the first light back at 40 %, the second left alone")
        << "DD" << (fortySixty + Steps{D1, int(C::DimmingLight_BrightnessLevel), 50}) << S << int(C::Lighting_SceneOn)
        << 1 << int(C::Lighting_Scene1On)
        << QStringList{s(D1, C::DimmingLight_BrightnessLevel, "40"), s(S, C::Lighting_Scene1On, t)} << true;
    QTest::newRow("recall scene 2 while matched: nothing")
        << "DD" << Steps{} << S << int(C::Lighting_SceneOn) << 2 << 0 << QStringList{} << false;
    // The lights are switched off first so that no scene matches. Otherwise the silence could also
    // come from a scene that is matched already, as in the row above.
    QTest::newRow("recall of scene 3: ignored")
        << "DD" << allOff << S << int(C::Lighting_SceneOn) << 3 << 0 << QStringList{} << false;
    // An accepted save gives a signal; here even that is missing, so the number was refused before
    // anything was stored or announced.
    QTest::newRow("save of scene 0: ignored")
        << "DD" << Steps{} << S << int(C::Lighting_SaveScene) << 0 << 0 << QStringList{} << false;
    // The same counting as for the lights, from the other side: the first sensor on ends "all
    // off", the second completes "all on".
    QTest::newRow("light sensors on: off false at the first, on true at the second")
        << "DLL" << Steps{} << S << int(C::Lighting_LightSensorsOn) << 1 << int(C::Lighting_LightSensorsOn)
        << QStringList{s(D2, C::LightSensor_On, t), s(S, C::Lighting_LightSensorsOff, f),
                       s(D2 + 1, C::LightSensor_On, t), s(S, C::Lighting_LightSensorsOn, t)}
        << true;
    // The end of "all off" was already reported when sensor 22 was switched on by itself, and that
    // report was cleared with the earlier commands. Only the second sensor and "all on" are left.
    QTest::newRow("light sensors on, one on already: it answers nothing")
        << "DLL" << Steps{D2, int(C::LightSensor_On), 1} << S << int(C::Lighting_LightSensorsOn) << 1
        << int(C::Lighting_LightSensorsOn)
        << QStringList{s(D2 + 1, C::LightSensor_On, t), s(S, C::Lighting_LightSensorsOn, t)} << true;
    QTest::newRow("light sensors off while off: nothing")
        << "DL" << Steps{} << S << int(C::Lighting_LightSensorsOff) << 1 << 0 << QStringList{} << false;
    // The only sensor settles both states at once, and then on is reported before off.
    QTest::newRow("presence sensors on")
        << "DP" << Steps{} << S << int(C::Lighting_PresenceSensorsOn) << 1 << int(C::Lighting_PresenceSensorsOn)
        << QStringList{s(D2, C::PresenceSensor_On, t), s(S, C::Lighting_PresenceSensorsOn, t),
                       s(S, C::Lighting_PresenceSensorsOff, f)}
        << true;
    QTest::newRow("presence sensors off after on")
        << "DP" << Steps{S, int(C::Lighting_PresenceSensorsOn), 1} << S << int(C::Lighting_PresenceSensorsOff) << 1
        << int(C::Lighting_PresenceSensorsOff)
        << QStringList{s(D2, C::PresenceSensor_On, f), s(S, C::Lighting_PresenceSensorsOn, f),
                       s(S, C::Lighting_PresenceSensorsOff, t)}
        << true;
    // Without lights the twin behaves as if they were off: all on is accepted and all off, in the
    // next row, is treated as done already.
    QTest::newRow("no light: all on acknowledged, nothing follows")
        << "L" << Steps{} << S << int(C::Lighting_On) << 1 << int(C::Lighting_On) << QStringList{} << true;
    QTest::newRow("no light: all off ignored")
        << "L" << Steps{} << S << int(C::Lighting_Off) << 1 << 0 << QStringList{} << false;
    // The save is accepted and signalled, but without a light no scene state changes.
    QTest::newRow("no light: saving reports nothing")
        << "L" << Steps{} << S << int(C::Lighting_SaveScene) << 1 << 0 << QStringList{} << true;
}

void TestSubsystemTwin::itemReactions()
{
    QFETCH(QString, letters);
    QFETCH(Steps, before);
    QFETCH(int, device);
    QFETCH(int, cls);
    QFETCH(int, value);
    QFETCH(int, ack);
    QFETCH(QStringList, answers);
    QFETCH(bool, signal);

    Subsystem sub(true, letters);
    run(sub, before);
    // Cleared, and the signal connected, only after the earlier commands, so neither their answers
    // nor their signals are counted.
    sub.manager.clear();
    QList<QByteArray> changed;
    // The connection ends with this object. It is declared last and so destroyed first, before the
    // list the lambda writes to and before the twin that sends the signal.
    QObject context;
    connect(sub.twin.get(), &IEquipment::stateChanged, &context,
            [&](const QObject*, const QByteArray& d) { changed << d; });

    // The exact moment of processing is unknown, so it is held between two clock readings. For a
    // command sent at 100 ms and done at 103 ms, an acknowledgement may be stamped 110 to 113 and
    // a state 140 to 143.
    const QDateTime sent = QDateTime::currentDateTime();
    const QUuid key = sub.command(device, ClassId::Enum(cls), atom(cls, value));
    const QDateTime done = QDateTime::currentDateTime();

    const auto acks = sub.manager.ackItems();
    // Nothing waits here: the answers are expected as soon as command() returns. The 10 and 40 ms
    // stand in the time stamps only.
    QCOMPARE(acks.size(), ack ? 1 : 0);
    if (ack) {
        QCOMPARE(acks.first()->get_address()->cls(), ack);
        QCOMPARE(acks.first()->keyValue(), key);
        QVERIFY(acks.first()->timestamp() >= sent.addMSecs(10) && acks.first()->timestamp() <= done.addMSecs(10));
    }
    QCOMPARE(sub.states(), answers);
    for (const Rozodu::SynItem* item : sub.manager.synItems()) {
        // Left out here as in states(), since the journal's own item is not part of what these
        // rows describe.
        if (item->get_address()->cls() == int(C::History_Current))
            continue;
        // A light given a scene value reports it under no key; the subsystem's report carries it.
        const bool loaded = cls == int(C::Lighting_SceneOn) && item->get_address()->id() != kSubsystem;
        QCOMPARE(item->keyValue(), loaded ? QUuid() : key);
        QVERIFY(item->timestamp() >= sent.addMSecs(40) && item->timestamp() <= done.addMSecs(40));
    }
    // A single signal at most, whatever number of states changed, and it carries the text of the
    // command's key.
    QCOMPARE(changed, signal ? QList<QByteArray>{key.toByteArray()} : QList<QByteArray>{});
    // With items on, no change may go out as a variable as well.
    QVERIFY(sub.manager.variableSends.isEmpty());
}

// The subsystem keeps its group states from counts of its members rather than a pass over them
// all: over a long mixed run of member and subsystem commands they must stay what a pass over
// the members gives, for the scenes against the items each save took.
void TestSubsystemTwin::groupStatesFollowTheMembers()
{
    // The lights are 21, 22, 23, 25 and 26; the light sensor 24 between them must not enter the
    // counts.
    Subsystem sub(true, "DSDLDS");
    const DuvovodazCouple::Couples& lights = sub.twin->lights();
    QCOMPARE(lights.size(), 5);
    // The scene item of each light by device id, one table for each scene. A table stays empty
    // until the run first saves that scene, because the values the twin drew for itself at the
    // start are not known here.
    QHash<int, QVariant> saved[2];
    // A fixed seed gives the same run each time, as the standard defines this generator's output.
    // A failure at some step can be repeated, but adding or moving a draw changes all the steps
    // after it.
    std::mt19937 draw(44);
    for (int step = 0; step < 400; ++step) {
        // Of twelve picks, 0 to 3 switch one light, 4 to 6 set a dimmer's level, 7 and 8 switch
        // all lights, 9 and 10 recall a scene and 11 saves one.
        const int pick = int(draw() % 12);
        EngineryCouple* light = lights.at(int(draw() % lights.size())).data();
        const bool dimmer = light->type() == Zir::EngineryType::DimmingLight;
        QString what;
        if (pick < 4) {
            what = QStringLiteral("light %1 on %2").arg(light->devId()).arg(pick % 2);
            // Both kinds of light take a flag here. The holder is asked for by the dimmer's class
            // in either case, because atom() lists only that one and would make a byte for the
            // switched light's.
            sub.command(light->devId(), dimmer ? C::DimmingLight_On : C::SwitchingLight_On, atom(int(C::DimmingLight_On), pick % 2));
        } else if (pick < 7 && dimmer) {
            // Only the levels 0, 30 and 60 are drawn, so saved values come up again by chance and
            // scenes become matched as well as lost.
            const int level = int(draw() % 3) * 30;
            what = QStringLiteral("light %1 level %2").arg(light->devId()).arg(level);
            sub.command(light->devId(), C::DimmingLight_BrightnessLevel, atom(int(C::DimmingLight_BrightnessLevel), level));
        } else if (pick < 9) {
            // Picks 4 to 6 also land here when the drawn light is a switched one, and since they
            // are not 7 they send all off.
            what = QStringLiteral("all %1").arg(pick == 7 ? "on" : "off");
            const C::Enum cls = pick == 7 ? C::Lighting_On : C::Lighting_Off;
            sub.command(kSubsystem, cls, atom(int(cls), 1));
        } else if (pick < 11) {
            // Pick 9 recalls scene 1 and pick 10 scene 2. A recall may come before the first save
            // and then uses the values drawn at the start.
            const int scene = pick - 8;
            what = QStringLiteral("recall %1").arg(scene);
            sub.command(kSubsystem, C::Lighting_SceneOn, atom(int(C::Lighting_SceneOn), scene));
        } else {
            const int scene = int(draw() % 2) + 1;
            what = QStringLiteral("save %1").arg(scene);
            // The command is finished when this returns, so the items read from the lights below
            // are the ones the save took. Reading them before or after another command would
            // compare against different values.
            sub.command(kSubsystem, C::Lighting_SaveScene, atom(int(C::Lighting_SaveScene), scene));
            for (const QSharedPointer<EngineryCouple>& member : lights)
                saved[scene - 1].insert(member->devId(), dynamic_cast<ILightingCouple*>(member.data())->getSceneItem());
        }
        // The reference result, worked out by a full pass over the lights: each flag starts true
        // and a single light that disagrees clears it. Sensors are not among these lights.
        bool allOn = true, noneOn = true, shows[2] = {true, true};
        for (const QSharedPointer<EngineryCouple>& member : lights) {
            allOn = allOn && member->isActive();
            noneOn = noneOn && !member->isActive();
            for (int k = 0; k < 2; ++k)
                shows[k] = shows[k]
                    && dynamic_cast<ILightingCouple*>(member.data())->isMatchSceneItem(saved[k].value(member->devId()));
        }
        // Names the step and its command, since the values alone would not tell which of 400 steps
        // went wrong. It is kept in a variable because the macros take a pointer into it.
        const QByteArray where = QStringLiteral("step %1: %2").arg(step).arg(what).toUtf8();
        QVERIFY2(sub.twin->allLightsOn() == allOn, where.constData());
        QVERIFY2(sub.twin->allLightsOff() == noneOn, where.constData());
        // A scene the run has not saved yet is passed over: its table is empty, so the result
        // worked out above for it means nothing.
        for (int k = 0; k < 2; ++k)
            if (!saved[k].isEmpty())
                QVERIFY2(sub.twin->sceneMatched(k + 1) == shows[k], where.constData());
    }
}

// Rows: members, earlier legacy commands as (device, index, value), then one command.
void TestSubsystemTwin::legacyReactions_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<Steps>("before");
    // There is no device column: the command under test goes to the subsystem, unlike in the item
    // rows.
    QTest::addColumn<int>("index");
    // The variant's type picks the type sent: bool and int as they are, anything else as text.
    // That is how a row sends a value of the wrong type.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("signal");
    QTest::addColumn<QString>("warning");

    const int S = kSubsystem, D1 = kFirstMember, D2 = kFirstMember + 1;
    const QString t = "true", f = "false";
    // The same course as with items, told in indexes: 2 and 4 are a light's on state and level, 2,
    // 3, 6 and 9 the subsystem's on, off and two scenes.
    QTest::newRow("1: all off")
        << "DD" << Steps{} << 1 << QVariant(true) << true
        << QStringList{v(D1, 2, f), v(D1, 4, "0"), v(S, 2, f), v(S, 6, f), v(S, 9, f), v(D2, 2, f), v(D2, 4, "0"),
                       v(S, 3, t)}
        << true << "";
    QTest::newRow("1 while off: skipped, no signal")
        << "DD" << Steps{S, 1, 1} << 1 << QVariant(true) << true << QStringList{} << false << "";
    // The index is the command, so false on index 0 still switches on. With one light the on
    // state, both scenes and the end of "all off" come from the same change.
    QTest::newRow("0 from off, whatever its value")
        << "D" << Steps{S, 1, 1} << 0 << QVariant(false) << true
        << QStringList{v(D1, 2, t), v(D1, 4, "80"), v(S, 2, t), v(S, 6, t), v(S, 9, t), v(S, 3, f)} << true << "";
    QTest::newRow("the valid bit clear: nothing")
        << "DD" << Steps{} << 1 << QVariant(true) << false << QStringList{} << false << "";
    // Commands and states have separate indexes: the level comes in on 21 and is reported on 22.
    QTest::newRow("21: level 50") << "DD" << Steps{} << 21 << QVariant(50) << true << QStringList{v(S, 22, "50")}
                                  << true << "";
    // The value is refused with a warning and no level is reported, but the signal is still given.
    QTest::newRow("21: level of another type")
        << "DD" << Steps{} << 21 << QVariant(true) << true << QStringList{} << true << "Wrong value type: 2";
    QTest::newRow("4: saves scene 1, reported even when matched")
        << "DD" << Steps{} << 4 << QVariant(true) << true << QStringList{v(S, 6, t)} << true << "";
    // Scene 1 was just saved from the present levels, so the recall finds nothing to do and gives
    // no signal.
    QTest::newRow("5 while the lights still match: nothing")
        << "DD" << Steps{S, 4, 1} << 5 << QVariant(true) << true << QStringList{} << false << "";
    // Setting light 21 to 40 breaks both scenes, as each holds 80. Recalling scene 1 brings the
    // light back to 80, and so scene 2 is matched and reported too.
    QTest::newRow("5 after a light changed: recalled")
        << "DD" << Steps{D1, 3, 40} << 5 << QVariant(true) << true << QStringList{v(D1, 4, "80"), v(S, 6, t), v(S, 9, t)} << true
        << "";
    QTest::newRow("13: light sensors on")
        << "DL" << Steps{} << 13 << QVariant(true) << true << QStringList{v(D2, 2, t), v(S, 15, t), v(S, 16, f)}
        << true << "";
    // The sensors start off, so this command has nothing to switch, like index 1 while the lights
    // are off.
    QTest::newRow("18 while off: skipped")
        << "DP" << Steps{} << 18 << QVariant(true) << true << QStringList{} << false << "";
    QTest::newRow("11: chart text of another type")
        << "DD" << Steps{} << 11 << QVariant(5) << true << QStringList{} << true << "Wrong value type: 1";
    // Index 2 is one the subsystem reports on; it is missing from the indexes construction() finds
    // it listening to.
    QTest::newRow("a state index: nothing") << "DD" << Steps{} << 2 << QVariant(true) << true << QStringList{}
                                            << false << "";
}

void TestSubsystemTwin::legacyReactions()
{
    QFETCH(QString, letters);
    QFETCH(Steps, before);
    QFETCH(int, index);
    QFETCH(QVariant, value);
    QFETCH(bool, valid);
    QFETCH(QStringList, answers);
    QFETCH(bool, signal);
    QFETCH(QString, warning);

    const auto toValue = [](const QVariant& value) {
        return value.type() == QVariant::Bool ? LightTest::boolValue(value.toBool())
               : value.type() == QVariant::Int ? LightTest::intValue(value.toInt())
                                               : LightTest::textValue(value.toString());
    };
    Subsystem sub(false, letters);
    // Earlier commands go out as whole numbers, also the switching ones, which works because those
    // act on the index whatever the value. A level keeps its number, as in light 21, index 3,
    // value 40.
    for (int i = 0; i + 2 < before.size(); i += 3)
        LightTest::deliverVariable(sub.manager, before.at(i), before.at(i + 1), LightTest::intValue(before.at(i + 2)));
    sub.manager.clear();
    QList<QByteArray> changed;
    QObject context;
    connect(sub.twin.get(), &IEquipment::stateChanged, &context,
            [&](const QObject*, const QByteArray& d) { changed << d; });
    // Capturing starts here so that warnings from the earlier commands are not counted.
    BelvoTest::MessageCapture cap;
    LightTest::deliverVariable(sub.manager, kSubsystem, index, toValue(value), valid);

    QCOMPARE(sub.variables(), answers);
    // A variable carries no key, so the signal comes with empty data.
    QCOMPARE(changed, signal ? QList<QByteArray>{QByteArray()} : QList<QByteArray>{});
    QCOMPARE(cap.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    // A legacy twin must answer in variables alone: no items, not even from the journal, and no
    // acknowledgements.
    QCOMPARE(sub.manager.synItems().size(), 0);
    QCOMPARE(sub.manager.ackItems().size(), 0);
}

// The chart request reaches the resource in both protocols; a legacy twin answers on variable
// 12, whichever way the request came.
void TestSubsystemTwin::chartAnswers_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<bool>("asVariable");
    QTest::newRow("items: a run item") << true << false;
    QTest::newRow("legacy: a run item") << false << false;
    QTest::newRow("legacy: variable 11") << false << true;
}

void TestSubsystemTwin::chartAnswers()
{
    QFETCH(bool, items);
    QFETCH(bool, asVariable);

    // Location 3 gives the twin a stock series, as construction() checks, so the chart has data to
    // answer from.
    Subsystem sub(items, QStringLiteral("DS"), 3);
    QUuid key;
    const QJsonObject request = chartRequest();
    // As a variable the request travels as JSON text; as an item it is a JSON object sent with the
    // run action, whose key the answer has to repeat.
    if (asVariable)
        LightTest::deliverVariable(sub.manager, kSubsystem, 11,
                                   LightTest::textValue(QString::fromUtf8(QJsonDocument(request).toJson())));
    else
        key = sub.command(kSubsystem, C::Lighting_Chart, Rozodu::createAtom(request), Rozodu::Action::run);

    if (items) {
        // The chart answer may come after the command has returned, so the macro keeps running the
        // event loop until it is there or its time is up.
        QTRY_COMPARE(sub.manager.synItems().size(), 1);
        const Rozodu::SynItem* answer = sub.manager.synItems().first();
        QCOMPARE(answer->get_address()->cls(), int(C::Lighting_Chart));
        QCOMPARE(answer->keyValue(), key);
        QVERIFY(!answer->getRawData().value("value").toObject().isEmpty());
        QCOMPARE(sub.manager.ackItems().size(), 1);
        return;
    }
    QTRY_COMPARE(sub.manager.variableSends.size(), 1);
    // Taking the element by value() gives an empty variable if the packet held none, and the id
    // check below then fails instead of the access.
    const Synchronizer::Variable answer = sub.manager.variableSends.first().variables.value(0);
    QCOMPARE(int(answer.getId()), kSubsystem * 256 + 12);
    QVERIFY(QJsonDocument::fromJson(answer.getVal().GetString().toUtf8()).isObject());
    // Holds for the run item too: the way a request arrives doesn't change the protocol of the
    // answer.
    QCOMPARE(sub.manager.synItems().size(), 0);
}

// The twin goes first, as the registry may order it: its members change on without it.
void TestSubsystemTwin::unloadReportsNothing()
{
    Subsystem sub(true, QStringLiteral("DD"));
    // Destroying the twin has to remove its listeners as well, or the manager would go on calling
    // an object that is gone.
    sub.twin.reset();
    QCOMPARE(LightTest::registrations(sub.manager, kSubsystem, 1010000), LightTest::Registrations());
    sub.manager.clear();
    // With the subsystem alive this would also report its on state and both scenes as false. Only
    // the light's own two states may come now.
    sub.command(kFirstMember, C::DimmingLight_On, atom(int(C::DimmingLight_On), 0));
    QCOMPARE(sub.states(), (QStringList{s(kFirstMember, C::DimmingLight_On, "false"),
                                        s(kFirstMember, C::DimmingLight_BrightnessLevel, "0")}));
}

void TestSubsystemTwin::sensorStart_data()
{
    QTest::addColumn<bool>("items");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("start");
    const int L = kFirstMember;
    QTest::newRow("light sensor, items")
        << true << "L" << QStringList{s(L, C::LightSensor_On, "false"), s(L, C::LightSensor_CurrentLuminosity, "0")};
    QTest::newRow("light sensor, legacy") << false << "L" << QStringList{v(L, 2, "false"), v(L, 3, "0")};
    QTest::newRow("presence sensor, items")
        << true << "P"
        << QStringList{s(L, C::PresenceSensor_On, "false"), s(L, C::PresenceSensor_CurrentPresence, "false"),
                       s(L, C::PresenceSensor_HoldTime, "0")};
    QTest::newRow("presence sensor, legacy")
        << false << "P" << QStringList{v(L, 2, "false"), v(L, 3, "false"), v(L, 4, "0")};
}

void TestSubsystemTwin::sensorStart()
{
    QFETCH(bool, items);
    QFETCH(QString, letter);
    QFETCH(QStringList, start);

    Subsystem sub(items, letter);
    // The one letter makes one member, so the sensor is the first entry and has id 21.
    auto* sensor = qobject_cast<EngineryCouple*>(sub.members.first().data());
    QStringList out;
    // Both lists are read into one whatever the protocol. The comparison therefore also shows that
    // the other protocol's list is empty, and that no value is given out twice.
    for (Rozodu::SynItem* item : sensor->initialRozodu()) {
        out << s(item->get_address()->id(), ClassId::Enum(item->get_address()->cls()),
                 text(item->getRawData().value("value")));
        delete item;
    }
    for (const Synchronizer::Variable& var : sensor->initialVariables()) {
        QVERIFY(var.getTimeStamp().isValid());
        out << v(int(var.getId() >> 8), int(var.getId() & 0xFFu), LightTest::plain(var.getVal()).toString());
    }
    QCOMPARE(out, start);
    const int firstClass = letter == "L" ? 1010500 : 1010600;
    const LightTest::Registrations listened = LightTest::registrations(sub.manager, kFirstMember, firstClass);
    // With items a sensor listens by class, one more for the presence sensor's hold time. In
    // legacy both kinds take only the two switching indexes.
    if (items)
        QCOMPARE(listened, LightTest::Registrations(
                               {}, letter == "L" ? QVector<int>{1010501, 1010502} : QVector<int>{1010601, 1010602, 1010603}));
    else
        QCOMPARE(listened, LightTest::Registrations({0, 1}, {}));
}

// Rows: a sensor, earlier commands to it, then one command.
void TestSubsystemTwin::sensorItems_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<Steps>("before");
    QTest::addColumn<int>("cls");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("action");
    // The delays expected in the time stamps, in milliseconds: 10 and 40 for the on function, 300
    // and 1200 for luminosity and hold time.
    QTest::addColumn<int>("ackMs");
    QTest::addColumn<int>("stateMs");
    QTest::addColumn<QStringList>("answers");
    // The journal's new record, {"value": v}, or none.
    QTest::addColumn<QJsonValue>("recorded");

    const int L = kFirstMember;
    const int set = int(Rozodu::Action::set);
    QTest::newRow("light sensor on") << "L" << Steps{} << int(C::LightSensor_On) << 1 << set << 10 << 40
                                     << QStringList{s(L, C::LightSensor_On, "true")} << QJsonValue(true);
    // Unlike the subsystem, a sensor told to take the state it has still acknowledges, records and
    // signals; only the state report is left out.
    QTest::newRow("light sensor on while on: no state")
        << "L" << Steps{L, int(C::LightSensor_On), 1} << int(C::LightSensor_On) << 1 << set << 10 << 40
        << QStringList{} << QJsonValue(true);
    // A get is answered by the acknowledgement without a state report, and the journal records the
    // present value, here false.
    QTest::newRow("light sensor get: the value as it is")
        << "L" << Steps{} << int(C::LightSensor_On) << 0 << int(Rozodu::Action::get) << 10 << 40 << QStringList{}
        << QJsonValue(false);
    // Only the unit changes: the value is reported, but there is no journal record and no signal.
    QTest::newRow("light sensor luminosity 500: the unit alone")
        << "L" << Steps{} << int(C::LightSensor_CurrentLuminosity) << 500 << set << 300 << 1200
        << QStringList{s(L, C::LightSensor_CurrentLuminosity, "500")} << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("presence sensor on") << "P" << Steps{} << int(C::PresenceSensor_On) << 1 << set << 10 << 40
                                        << QStringList{s(L, C::PresenceSensor_On, "true")} << QJsonValue(true);
    QTest::newRow("presence sensor on while on: no state")
        << "P" << Steps{L, int(C::PresenceSensor_On), 1} << int(C::PresenceSensor_On) << 1 << set << 10 << 40
        << QStringList{} << QJsonValue(true);
    QTest::newRow("presence sensor off after on")
        << "P" << Steps{L, int(C::PresenceSensor_On), 1} << int(C::PresenceSensor_On) << 0 << set << 10 << 40
        << QStringList{s(L, C::PresenceSensor_On, "false")} << QJsonValue(false);
    QTest::newRow("presence sensor hold time 30: the unit alone")
        << "P" << Steps{} << int(C::PresenceSensor_HoldTime) << 30 << set << 300 << 1200
        << QStringList{s(L, C::PresenceSensor_HoldTime, "30")} << QJsonValue(QJsonValue::Undefined);
}

void TestSubsystemTwin::sensorItems()
{
    QFETCH(QString, letter);
    QFETCH(Steps, before);
    QFETCH(int, cls);
    QFETCH(int, value);
    QFETCH(int, action);
    QFETCH(int, ackMs);
    QFETCH(int, stateMs);
    QFETCH(QStringList, answers);
    QFETCH(QJsonValue, recorded);

    Subsystem sub(true, letter);
    auto* sensor = qobject_cast<EngineryCouple*>(sub.members.first().data());
    run(sub, before);
    sub.manager.clear();
    // The earlier commands may have left records, and clearing the manager is not relied on to
    // remove them, so only the growth from here on is checked.
    const int recordsBefore = sub.journal()->records().size();
    QList<QByteArray> changed;
    QObject context;
    connect(sensor, &IEquipment::stateChanged, &context, [&](const QObject*, const QByteArray& d) { changed << d; });

    const QDateTime sent = QDateTime::currentDateTime();
    const QUuid key = sub.command(kFirstMember, ClassId::Enum(cls), atom(cls, value), Rozodu::Action::Enum(action));
    const QDateTime done = QDateTime::currentDateTime();

    const auto acks = sub.manager.ackItems();
    QCOMPARE(acks.size(), 1);
    QCOMPARE(acks.first()->keyValue(), key);
    QVERIFY(acks.first()->timestamp() >= sent.addMSecs(ackMs) && acks.first()->timestamp() <= done.addMSecs(ackMs));
    // The subsystem follows the on state with its own reports, which are not looked at here.
    QStringList own;
    // The blank after the id keeps a longer id that begins with the same digits, such as 210, from
    // passing as 21.
    for (const QString& state : sub.states())
        if (state.startsWith(QString::number(kFirstMember) + ' '))
            own << state;
    QCOMPARE(own, answers);
    for (const Rozodu::SynItem* item : sub.manager.synItems()) {
        if (item->get_address()->id() != kFirstMember)
            continue;
        QCOMPARE(item->keyValue(), key);
        QVERIFY(item->timestamp() >= sent.addMSecs(stateMs) && item->timestamp() <= done.addMSecs(stateMs));
    }
    const JournalRecords records = sub.journal()->records();
    // An undefined value in the row means that neither a record nor a signal may come; the two are
    // expected together or not at all.
    if (recorded.isUndefined()) {
        QCOMPARE(records.size(), recordsBefore);
        QVERIFY(changed.isEmpty());
    } else {
        QCOMPARE(records.size(), recordsBefore + 1);
        // The pointer cast gives null if the record holds another kind of data, which the next
        // check reports before anything is read from it.
        const auto* e = dynamic_cast<const Zir::JournalEquipmentRecordData*>(records.last()->get_data());
        QVERIFY(e);
        QCOMPARE(e->get_engineryID()->value(), kFirstMember);
        QCOMPARE(e->unit, QStringLiteral("On"));
        QCOMPARE(e->data, (QJsonObject{{"value", recorded}}));
        QCOMPARE(changed, QList<QByteArray>{key.toByteArray()});
    }
    // A reported value must also be stored: the getter and the start items given to a later client
    // have to show 500.
    if (cls == int(C::LightSensor_CurrentLuminosity)) {
        auto* light = qobject_cast<LightSensorCouple*>(sensor);
        QCOMPARE(int(light->currentLuminosity()), 500);
        const QVector<Rozodu::SynItem*> start = light->initialRozodu();
        // The luminosity is the second start item, after the on state, as sensorStart() lists
        // them.
        QCOMPARE(start.value(1)->getRawData().value("value").toInt(), 500);
        qDeleteAll(start);
    }
    if (cls == int(C::PresenceSensor_HoldTime))
        QCOMPARE(int(qobject_cast<PresenceSensorCouple*>(sensor)->holdTime()), 30);
}

// Rows: a sensor, earlier legacy commands to it as (index, value), then one.
void TestSubsystemTwin::sensorLegacy_data()
{
    QTest::addColumn<QString>("letter");
    // Only indexes are listed; sensorLegacy() sends each of them with the value true.
    QTest::addColumn<QVector<int>>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("signal");
    // Whether the sensor is on at the end. It tells an ignored command from one that was carried
    // out without a report.
    QTest::addColumn<bool>("active");

    const int L = kFirstMember;
    // Both kinds of sensor share their switching, so they get the same rows.
    for (const QString& letter : {QStringLiteral("L"), QStringLiteral("P")}) {
        const QByteArray k = letter.toLatin1();
        QTest::addRow("%s 0 while off", k.data()) << letter << QVector<int>{} << 0 << true << true
                                                 << QStringList{v(L, 2, "true")} << true << true;
        // Nothing changes and nothing is sent, yet the signal is given, as with items.
        QTest::addRow("%s 0 while on: nothing sent", k.data())
            << letter << QVector<int>{0} << 0 << true << true << QStringList{} << true << true;
        // As with the subsystem, the index decides: 1 switches off and 0 on, whatever value comes
        // with them.
        QTest::addRow("%s 1 carrying false: off", k.data())
            << letter << QVector<int>{0} << 1 << false << true << QStringList{v(L, 2, "false")} << true << false;
        QTest::addRow("%s 0 carrying false: on", k.data())
            << letter << QVector<int>{} << 0 << false << true << QStringList{v(L, 2, "true")} << true << true;
        QTest::addRow("%s 0 with the valid bit clear", k.data())
            << letter << QVector<int>{} << 0 << true << false << QStringList{} << false << false;
        // The indexes a sensor reports on, 4 only by the presence sensor; a value arriving there
        // must not switch it.
        for (int index : {2, 3, 4})
            QTest::addRow("%s index %d: nothing", k.data(), index)
                << letter << QVector<int>{} << index << true << true << QStringList{} << false << false;
    }
}

void TestSubsystemTwin::sensorLegacy()
{
    QFETCH(QString, letter);
    QFETCH(QVector<int>, before);
    QFETCH(int, index);
    QFETCH(bool, value);
    QFETCH(bool, valid);
    QFETCH(QStringList, answers);
    QFETCH(bool, signal);
    QFETCH(bool, active);

    Subsystem sub(false, letter);
    // The common base is enough here, since only the on state is looked at, and it fits both
    // letters.
    auto* sensor = qobject_cast<GSensorCouple*>(sub.members.first().data());
    for (int earlier : before)
        LightTest::deliverVariable(sub.manager, kFirstMember, earlier, LightTest::boolValue(true));
    sub.manager.clear();
    QList<QByteArray> changed;
    QObject context;
    connect(sensor, &IEquipment::stateChanged, &context, [&](const QObject*, const QByteArray& d) { changed << d; });
    LightTest::deliverVariable(sub.manager, kFirstMember, index, LightTest::boolValue(value), valid);

    // The subsystem reports its sensor groups in the same stream, so its variables are left out by
    // id.
    QStringList own;
    for (const QString& var : sub.variables())
        if (var.startsWith(QString::number(kFirstMember) + ' '))
            own << var;
    QCOMPARE(own, answers);
    QCOMPARE(changed, signal ? QList<QByteArray>{QByteArray()} : QList<QByteArray>{});
    QCOMPARE(sensor->isActive(), active);
    // The on unit holds commands only in items.
    QVERIFY(!sensor->on());
    // In legacy the journal stays empty for the earlier commands as well, so the total is
    // compared, not the growth as in sensorItems().
    QCOMPARE(sub.journal()->records().size(), 0);
    QCOMPARE(sub.manager.synItems().size(), 0);
}

// The generated meta-object code is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
BELVO_TEST_MAIN(TestSubsystemTwin)
#include "tst_subsystemtwin.moc"
