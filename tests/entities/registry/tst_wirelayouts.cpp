// Every device and subsystem kind the factory tables build on both sides, live and twin over the
// same record, and what the two meet on: the functions the live side reads and commands against
// those its twin answers and publishes. A kind added to the tables with classes on both sides is
// a row here without a line of this file; a number changed on one side only fails its row.
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "app/values/QRGBBase.h"
#include "app/values/QRGBPair.h"
#include "entities/core/base/IEntity.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/FactoryTables.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/tiers/DuvovodazCouple.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "entities/lighting/live/ISensorObject.h"
#include "entities/registration/EntityRegistration.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/IChartAssistantMgr.h"
#include "history/demo/LoopbackResource.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/chart/ChartRequest.h"
#include "packets/classid/ClassId.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "sync/variables/VariableManager.h"

#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QSet>

#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kRecord = 41;
constexpr int kHistory = 9;

// One function as the two sides meet on it: a class id with no legacy index (-1) for items, a
// legacy index with no class (0) for legacy variables (id = record id * 256 + index).
using Meeting = QPair<int, int>;
using Meetings = QSet<Meeting>;

QString describe(const Meetings& meetings)
{
    QList<Meeting> sorted = meetings.values();
    std::sort(sorted.begin(), sorted.end());
    QStringList out;
    for (const Meeting& m : sorted)
        out << (m.second < 0 ? QStringLiteral("class %1").arg(m.first) : QStringLiteral("legacy %1").arg(m.second));
    return out.join(QStringLiteral(", "));
}

// What the record's id has registered with the session: readers by class id (class 0 is no
// function: a unit left there answers on nothing) and legacy variables by index.
Meetings registered(BelvoTest::RecordingNavoManager& manager)
{
    Meetings out;
    const Synchronizer::VariableManager& vm = manager.variableManager();
    const QMetaEnum classes = QMetaEnum::fromType<Rozodu::ClassId::Enum>();
    for (int i = 0; i < classes.keyCount(); ++i) {
        const int cls = classes.value(i);
        if (cls != 0 && vm.classIdReader(qMakePair(kRecord, cls)))
            out.insert({cls, -1});
    }
    for (int index = 0; index < 256; ++index)
        if (vm.variableProcessor(uint(kRecord) * 256u + uint(index)))
            out.insert({0, index});
    return out;
}

// What was sent under the record's id: items by class id, legacy variables by index.
Meetings sent(const BelvoTest::RecordingNavoManager& manager)
{
    Meetings out;
    for (const Rozodu::SynItem* item : manager.synItems())
        if (item->get_address() && item->get_address()->id() == kRecord && item->get_address()->cls() != 0)
            out.insert({item->get_address()->cls(), -1});
    for (const auto& send : manager.variableSends)
        for (const Synchronizer::Variable& v : send.variables)
            if (v.getId() / 256u == uint(kRecord))
                out.insert({0, int(v.getId() % 256u)});
    return out;
}

// A function of a demo resource's channel table: a class id, or in the legacy dialect a legacy
// index (those run below 256); -1 for none, and class 0 is no function.
void insertResourceId(Meetings& out, int id, bool items)
{
    if (id >= 256)
        out.insert({id, -1});
    else if (id >= 0 && !items)
        out.insert({0, id});
}

// What a twin announces at a session start, and what its demo resources report and answer.
template<class Twin>
Meetings published(Twin& twin, bool items)
{
    Meetings out;
    for (const E::LoopbackResource* resource : twin.template findChildren<E::LoopbackResource*>()) {
        for (const QPair<int, int>& channel : resource->entries()) {
            insertResourceId(out, channel.first, items);
            insertResourceId(out, channel.second, items);
        }
    }
    for (Rozodu::SynItem* item : twin.initialRozodu()) {
        if (item->get_address() && item->get_address()->cls() != 0)
            out.insert({item->get_address()->cls(), -1});
        delete item;
    }
    for (const Synchronizer::Variable& v : twin.initialVariables())
        if (v.getId() / 256u == uint(kRecord))
            out.insert({0, int(v.getId() % 256u)});
    return out;
}

// Argument values for the commands of a live entity, by parameter type; false when a method
// takes a type none is given for.
bool argumentsFor(const QMetaMethod& method, int combination, QVector<QVariant>& values)
{
    values.clear();
    for (int p = 0; p < method.parameterCount(); ++p) {
        const int type = method.parameterType(p);
        // Every bool parameter takes both values over the combinations: a light alone and its
        // group, a load and a save.
        if (type == QMetaType::Bool)
            values << QVariant((combination >> p) & 1);
        else if (type == QMetaType::UInt)
            values << QVariant(1u);
        else if (type == QMetaType::Int)
            values << QVariant(1);
        else if (type == QMetaType::QColor)
            values << QVariant(QColor(Qt::red));
        else
            return false;
    }
    return true;
}

// Everything the live entity can be told: each public void method of its own classes with every
// combination of its bool arguments, and each function channel written with values of every
// shape a command takes.
void commandEverything(QObject& live, QObject& owner)
{
    const QMetaObject* meta = live.metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.access() != QMetaMethod::Public || method.methodType() == QMetaMethod::Signal
            || method.returnType() != QMetaType::Void || method.parameterCount() > 2)
            continue;
        for (int combination = 0; combination < (1 << method.parameterCount()); ++combination) {
            QVector<QVariant> values;
            if (!argumentsFor(method, combination, values))
                break;
            QGenericArgument args[2];
            for (int p = 0; p < values.size(); ++p)
                args[p] = QGenericArgument(values[p].typeName(), values[p].constData());
            method.invoke(&live, Qt::DirectConnection, args[0], args[1]);
        }
    }
    // A light's switch and level carry whether the light alone or its group is meant.
    const QVariant shapes[] = {true,
                               false,
                               1,
                               50,
                               QVariantList{true, true},
                               QVariantList{false, true},
                               QVariantList{true, false},
                               QVariantList{false, false},
                               QVariantList{50, true},
                               QVariantList{50, false},
                               QVariant::fromValue(QColor(Qt::red)),
                               QVariant::fromValue(QRGBPair(60, QColor(Qt::red)))};
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        auto* channel = qobject_cast<IStoredChannelProp*>(meta->property(i).read(&live).value<QObject*>());
        if (!channel)
            continue;
        for (const QVariant& shape : shapes)
            channel->setValue(shape);
    }
    // A sensor is switched by the scene's controls through its interface, not through a channel.
    if (auto* sensor = dynamic_cast<E::ISensorObject*>(&live)) {
        sensor->sensorOn();
        sensor->sensorOff();
    }
    // A chart is asked for through its assistant.
    if (auto* charted = qobject_cast<E::IChartAssistantMgr*>(&live)) {
        if (E::ChartAssistant* assistant = charted->assistant(&owner))
            assistant->send(Zir::ChartRequest());
    }
}

// One side of a row: the session it speaks to, the record and what the factory built.
struct Side
{
    explicit Side(E::FactorySide side)
        : factory(side)
        , history(new E::HistoryCouple(kHistory, QStringLiteral("History"), &manager))
    {
    }

    E::EntityFactory factory;
    BelvoTest::RecordingNavoManager manager;
    QSharedPointer<E::IEntity> history;
    Zir::Enginery device;
    Zir::Duvovodaz subsystem;
    E::ProviderList providers;
    E::MemberList members;
    E::VentilationUnitSet units;
    QSet<int> areaIds;
    E::ProviderUsage usage;
    QSharedPointer<QObject> built;
};

// The factory's arguments of a device, named by a class rather than by the record's type.
template<E::ArgKind Kind>
struct NamedDevice : E::DeviceArgs
{
    static constexpr E::ArgKind kind = Kind;
};

QJsonObject recordOf(E::EntityTier tier, const QString& type, const QJsonObject& extra)
{
    QJsonObject object{{"id", kRecord},
                       {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(kRecord, 12, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("%1 %2").arg(type).arg(kRecord)},
                       {"type", type}};
    if (tier == E::EntityTier::Subsystem)
        object.insert("locationID", kRecord);
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

E::DeviceArgs deviceArgs(Side& side)
{
    E::DeviceArgs args{&side.device, side.providers, &side.manager};
    args.history = &side.history;
    args.areaIds = &side.areaIds;
    args.usage = &side.usage;
    args.members = &side.members;
    return args;
}

// Builds the side's class: the one the tables give the record's type, or, with a class name,
// that class over the record whatever its type.
void build(Side& side, E::EntityTier tier, const QString& type, const QJsonObject& extra, const char* className)
{
    const QJsonObject record = recordOf(tier, type, extra);
    if (tier == E::EntityTier::Subsystem) {
        side.subsystem.fill(record);
        const E::SubsystemArgs args{&side.subsystem, side.members, &side.manager, &side.units};
        side.built = side.factory.build(int(side.subsystem.get_type()), kRecord, args);
        return;
    }
    side.device.fill(record);
    if (!className) {
        side.built = side.factory.build(int(side.device.get_type()), kRecord, deviceArgs(side));
        return;
    }
    NamedDevice<E::ArgKind::Device> args{deviceArgs(side)};
    side.built = side.factory.make(className, args);
}

// The differences found between the two sides today, by row; every other row meets on every
// function. A change on one side of any row changes its difference, listed or not, and fails.
QString knownDifference(const QString& row)
{
    static const QHash<QString, QString> known{
        // The lights' power, which the live lights read and their twins neither answer nor announce.
        {"SwitchingLight items", "live side only: [class 1010102]; twin only: []"},
        {"DimmingLight items", "live side only: [class 1010203]; twin only: []"},
        {"TunableWhiteLight items", "live side only: [class 1010803]; twin only: []"},
        {"SwitchingLight legacy", "live side only: [legacy 5]; twin only: []"},
        {"DimmingLight legacy", "live side only: [legacy 8]; twin only: []"},
        {"TunableWhiteLight legacy", "live side only: [legacy 10]; twin only: []"},
        {"RgbLight simple items", "live side only: [class 1010303]; twin only: []"},
        {"RgbwLight simple items", "live side only: [class 1010903]; twin only: []"},
        {"RgbLight simple legacy", "live side only: [legacy 10]; twin only: []"},
        {"RgbwLight simple legacy", "live side only: [legacy 10]; twin only: []"},
        // A colour light of a record without a recipe: the live light reads a level and its power, the
        // twin has neither (of a simple recipe, only the power is missing, above).
        {"RgbLight items", "live side only: [class 1010302, class 1010303, class 1010312]; twin only: []"},
        {"RgbwLight items", "live side only: [class 1010902, class 1010903, class 1010912]; twin only: []"},
        {"RgbLight legacy", "live side only: [legacy 7, legacy 9, legacy 10]; twin only: []"},
        {"RgbwLight legacy", "live side only: [legacy 3, legacy 9, legacy 10]; twin only: []"},
        // The lighting area's scene loads and saves and its virtual presence and luminosity, which the
        // live area sends and its twin does not answer.
        {"LightingArea items", "live side only: [class 1010778, class 1010779, class 1010780, class 1010781, class 1010785, class 1010786]; twin only: []"},
        {"LightingArea legacy", "live side only: [class 1010778, class 1010779, class 1010780, class 1010781, class 1010785, class 1010786]; twin only: []"},
        // The emergency lamp's automatic tests and test records, which its twin does not have.
        {"EmergencyUnit items", "live side only: [class 1011032, class 1011033, class 1011035, class 1011036]; twin only: []"},
        {"EmergencyUnit legacy", "live side only: [legacy 8, legacy 9, legacy 11, legacy 12]; twin only: []"},
        // The demo's own trigger of an alarm sensor, which no live sensor has.
        {"FireSensor items", "live side only: []; twin only: [legacy 255]"},
        {"IntruderSensor items", "live side only: []; twin only: [legacy 255]"},
        {"LeakageSensor items", "live side only: []; twin only: [legacy 255]"},
        {"FireSensor legacy", "live side only: []; twin only: [legacy 255]"},
        {"IntruderSensor legacy", "live side only: []; twin only: [legacy 255]"},
        {"LeakageSensor legacy", "live side only: []; twin only: [legacy 255]"},
        // The generic indicator's charts, which its twin does not answer.
        {"Indicator items", "live side only: [class 1120505]; twin only: []"},
        {"Indicator legacy", "live side only: [class 1120505]; twin only: []"},
        // The second-generation group's level and angle, which its twin does not answer.
        {"Shading items", "live side only: [class 1110002, class 1110004]; twin only: []"},
        {"Shading legacy", "live side only: [class 1110002, class 1110004]; twin only: []"},
        // The chart request at its legacy index, which the twin answers: the live assistant asks for
        // charts in items while the interface option of version 5 is on, as it is by default (also the
        // 23 of the climate subsystem and the 11 of the lighting subsystem below).
        {"TemperatureSensor legacy", "live side only: []; twin only: [legacy 1]"},
        {"Climate described legacy", "live side only: []; twin only: [legacy 23]"},
        // The first generation's indices 8 and 18, which the twins announce and the live devices do not
        // use.
        {"Shutter legacy", "live side only: []; twin only: [legacy 8]"},
        {"Curtain legacy", "live side only: []; twin only: [legacy 8]"},
        {"Blind legacy", "live side only: []; twin only: [legacy 8, legacy 18]"},
        // The climate dimensions of a bare record in the legacy dialect: the live side commands them and
        // reads none, the twin announces them and answers none (of a described one, they meet); and the
        // chart request, as above.
        {"Thermoregulator legacy", "live side only: [legacy 3, legacy 5, legacy 7, legacy 9, legacy 11]; twin only: [legacy 4, legacy 6, legacy 8, legacy 10, legacy 12]"},
        {"Climate legacy", "live side only: [legacy 5, legacy 7, legacy 9, legacy 11, legacy 13]; twin only: [legacy 6, legacy 8, legacy 10, legacy 12, legacy 14, legacy 23]"},
        // The lighting subsystem in the legacy dialect: its live side reads its items as well, which its
        // twin does not answer there; and the chart request, as above.
        {"Lighting legacy", "live side only: [class 1010001, class 1010002, class 1010003, class 1010004, class 1010005, class 1010006, class 1010007, class 1010008, class 1010009, class 1010013]; twin only: [legacy 11]"},
    };
    return known.value(row, QStringLiteral("live side only: []; twin only: []"));
}

// The kinds that the tables build on both sides, in the current source and options.
struct Kind
{
    E::EntityTier tier;
    QString type;
};

QVector<Kind> kindsBuiltOnBothSides(const E::EntityFactory& live, const E::EntityFactory& simulated)
{
    QVector<Kind> kinds;
    for (E::EntityTier tier : {E::EntityTier::Device, E::EntityTier::Subsystem}) {
        for (const E::FactoryRow& row : E::FactoryTables::rows(tier)) {
            const E::FactoryCell& l = row.live;
            const E::FactoryCell& s = row.simulated;
            const auto builds = [](const E::FactoryCell& cell, const E::EntityFactory& factory, E::FactorySide side) {
                return (cell.outcome == E::BuildOutcome::Build || cell.outcome == E::BuildOutcome::Deferred)
                    && factory.contains(QString::fromLatin1(E::EntityFactory::chosenClass(cell, side)));
            };
            if (builds(l, live, E::FactorySide::Live) && builds(s, simulated, E::FactorySide::Simulated))
                kinds.append({tier, QString::fromLatin1(row.keyName)});
        }
    }
    return kinds;
}

} // namespace

class TestWireLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerValueTypes();
        qRegisterMetaType<const QObject*>("const QObject*");
    }

    void liveAndTwinMeet_data()
    {
        QTest::addColumn<bool>("items");
        QTest::addColumn<int>("tier");
        QTest::addColumn<QString>("type");
        // What the record carries beyond its id, name and type: a recipe, attributes.
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("liveClass");
        QTest::addColumn<QString>("twinClass");

        // The kinds of both dialects: the second-generation shading and every family that
        // speaks items in the demo, then the first generation and the legacy variables.
        for (bool items : {true, false}) {
            System::CoreOptions options;
            options.setProjectSrc(ProjectSrc::Demo);
            options.setUseJSONPacketsInDemo(items);
            E::EntityFactory live(E::FactorySide::Live);
            E::EntityFactory simulated(E::FactorySide::Simulated);
            E::registerEntityClasses(live, simulated);
            for (const Kind& kind : kindsBuiltOnBothSides(live, simulated)) {
                const QString name = QStringLiteral("%1 %2").arg(kind.type, items ? "items" : "legacy");
                QTest::newRow(qPrintable(name)) << items << int(kind.tier) << kind.type << QJsonObject()
                                                << QString() << QString();
            }
            // Records that carry more: a colour light of a simple recipe has a level of its own, a
            // thermoregulator and the climate subsystem of a described thermoregulator every
            // dimension.
            const QJsonObject simple{{"recipe", QJsonObject{{"type", "Simple"}, {"ingredients", QJsonArray()}}}};
            const QJsonObject thermoregulator{
                {"target", QJsonObject{{"min", 278.15}, {"max", 308.15}, {"step", 0.5}}},
                {"presets", QJsonArray{"Manual", "Auto", "Comfort"}},
                {"modes", QJsonArray{"Auto", "Heating"}},
                {"fanSpeedModes", QJsonArray{"Auto", "Low"}},
                {"louverModes", QJsonArray{"Auto", "Vertical"}},
            };
            const QJsonObject climate{{"fan", QJsonObject()},
                                      {"heatedFloor", QJsonObject()},
                                      {"temperatureSensor", QJsonObject()},
                                      {"thermoregulator", thermoregulator}};
            const struct
            {
                const char* name;
                E::EntityTier tier;
                const char* type;
                QJsonObject extra;
            } fuller[] = {
                {"RgbLight simple", E::EntityTier::Device, "RgbLight", simple},
                {"RgbwLight simple", E::EntityTier::Device, "RgbwLight", simple},
                {"Thermoregulator described", E::EntityTier::Device, "Thermoregulator",
                 QJsonObject{{"attributes", thermoregulator}}},
                {"Climate described", E::EntityTier::Subsystem, "Climate", QJsonObject{{"attributes", climate}}},
            };
            for (const auto& row : fuller) {
                const QString name = QStringLiteral("%1 %2").arg(row.name, items ? "items" : "legacy");
                QTest::newRow(qPrintable(name)) << items << int(row.tier) << QString::fromLatin1(row.type)
                                                << row.extra << QString() << QString();
            }
        }
        // A class built over a record of another type meets nothing on either side: it serves
        // no function of its own and never one of the record's kind.
        const auto foreign = [](const char* name, const QString& type, const char* live, const char* twin) {
            QTest::newRow(name) << true << int(E::EntityTier::Device) << type << QJsonObject() << live << twin;
        };
        foreign("foreign: duct fan of a dimming light's record", "DimmingLight", "DuctFanObject", "DuctFanCouple");
        foreign("foreign: water pump of a fan's record", "Fan", "WaterPumpObject", "WaterPumpCouple");
        foreign("foreign: temperature sensor of a pump's record", "HeaterWaterPump", "ThermoSensorObject",
                "ThermoSensorCouple");
        foreign("foreign: humidity sensor of a fan's record", "Fan", "DuctHumiditySensorObject",
                "DuctHumiditySensorCouple");
        foreign("foreign: electric heater of a cooler's record", "WaterAirCooler", "ElectricAirHeaterObject",
                "ElectricAirHeaterCouple");
    }

    void liveAndTwinMeet()
    {
        QFETCH(bool, items);
        QFETCH(int, tier);
        QFETCH(QString, type);
        QFETCH(QJsonObject, extra);
        QFETCH(QString, liveClass);
        QFETCH(QString, twinClass);

        System::CoreOptions options;
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(items);
        Side live(E::FactorySide::Live);
        Side twin(E::FactorySide::Simulated);
        E::registerEntityClasses(live.factory, twin.factory);

        const auto entityTier = E::EntityTier(tier);
        const QByteArray liveName = liveClass.toLatin1();
        const QByteArray twinName = twinClass.toLatin1();
        build(live, entityTier, type, extra, liveClass.isEmpty() ? nullptr : liveName.constData());
        build(twin, entityTier, type, extra, twinClass.isEmpty() ? nullptr : twinName.constData());
        QVERIFY2(live.built, "live side not built");
        QVERIFY2(twin.built, "twin not built");

        // The live side with the editor right, listening as its location has it.
        if (auto* device = qobject_cast<E::EngineryShell*>(live.built.data()))
            device->invalidateAccessRights(false);
        if (auto* subsystem = qobject_cast<E::DuvovodazShell*>(live.built.data())) {
            subsystem->invalidateAccessRights(false);
            subsystem->attach();
        }
        Meetings liveSide = registered(live.manager);
        QObject chartOwner;
        commandEverything(*live.built, chartOwner);
        liveSide += sent(live.manager);

        Meetings twinSide = registered(twin.manager);
        if (auto* device = qobject_cast<E::EngineryCouple*>(twin.built.data()))
            twinSide += published(*device, items);
        else if (auto* subsystem = qobject_cast<E::DuvovodazCouple*>(twin.built.data()))
            twinSide += published(*subsystem, items);
        else
            QFAIL("the twin is no device or subsystem twin");

        // A live device of the legacy dialect may read items as well, whichever comes: only a
        // twin that speaks items meets it there.
        const auto itemsOf = [](const Meetings& meetings) {
            Meetings out;
            for (const Meeting& m : meetings)
                if (m.second < 0)
                    out.insert(m);
            return out;
        };
        if (!items && itemsOf(twinSide).isEmpty())
            liveSide -= itemsOf(liveSide);
        const QString difference = QStringLiteral("live side only: [%1]; twin only: [%2]")
                                       .arg(describe(liveSide - twinSide), describe(twinSide - liveSide));
        QCOMPARE(difference, knownDifference(QString::fromLatin1(QTest::currentDataTag())));
        if (!liveClass.isEmpty())
            QVERIFY2(liveSide.isEmpty(), qPrintable(describe(liveSide)));

        if (auto* subsystem = qobject_cast<E::DuvovodazShell*>(live.built.data()))
            subsystem->detach();
    }
};

BELVO_TEST_MAIN(TestWireLayouts)
#include "tst_wirelayouts.moc"
