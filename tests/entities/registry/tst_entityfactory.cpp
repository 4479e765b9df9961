// The factory tables as data, and the factory building from them: with nothing added, with
// every name added, and through the program's composition point.
#include <QMetaEnum>
#include <QtTest>

#include "app/AppQml.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/simulated/ClimateCouple.h"
#include "entities/climate/simulated/FanCouple.h"
#include "entities/climate/simulated/HeatedFloorCouple.h"
#include "entities/climate/simulated/TmpSensorCouple.h"
#include "entities/core/base/IEventsScheduler.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/FactoryTables.h"
#include "entities/generic/live/CoolingObject.h"
#include "entities/generic/live/EditorObject.h"
#include "entities/generic/live/ElectricityObject.h"
#include "entities/generic/live/GasObject.h"
#include "entities/generic/live/GenericsObject.h"
#include "entities/generic/live/HeatingObject.h"
#include "entities/generic/live/IGenericObject.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/live/RegulatorObject.h"
#include "entities/generic/live/SelectorObject.h"
#include "entities/generic/simulated/DashboardCouple.h"
#include "entities/generic/simulated/EditorCouple.h"
#include "entities/generic/simulated/GenericsCouple.h"
#include "entities/generic/simulated/IndicatorCouple.h"
#include "entities/generic/simulated/PortalCouple.h"
#include "entities/generic/simulated/RegulatorCouple.h"
#include "entities/generic/simulated/SelectorCouple.h"
#include "entities/lighting/live/LightSensorObject.h"
#include "entities/lighting/live/PresenceSensorObject.h"
#include "entities/lighting/simulated/RgbLightCouple.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/security/live/PanelObject.h"
#include "entities/security/live/StateTopicSubsystem.h"
#include "entities/security/simulated/AlarmCouple.h"
#include "entities/security/simulated/FireSensorCouple.h"
#include "entities/security/simulated/IntruderSensorCouple.h"
#include "entities/security/simulated/LeakageSensorCouple.h"
#include "entities/security/simulated/WaterCouple.h"
#include "entities/security/simulated/WaterMeterCouple.h"
#include "entities/shading/live/CurtainObject.h"
#include "entities/shading/live/ShutterObject.h"
#include "entities/shading/simulated/BlindCouple.h"
#include "entities/shading/simulated/BlindCouple_.h"
#include "entities/shading/simulated/CurtainCouple.h"
#include "entities/shading/simulated/ShutterCouple.h"
#include "entities/shading/simulated/VeilCouple_.h"
#include "entities/shading/simulated/MechanicsCouple.h"
#include "entities/shading/simulated/ShadingCouple.h"
#include "entities/ventilation/live/AirPipeObject.h"
#include "entities/ventilation/live/DuctFanObject.h"
#include "entities/ventilation/live/ElectricAirHeaterObject.h"
#include "entities/ventilation/live/RecuperatorObject.h"
#include "entities/ventilation/live/RecuperatorParts.h"
#include "entities/ventilation/live/WaterPumpObject.h"
#include "entities/ventilation/simulated/RecuperatorCouple.h"
#include "history/HistoryQml.h"
#include "history/demo/EngLbkResource.h"
#include "history/chart/ChartAssistant.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "entities/ventilation/simulated/AirCouple.h"
#include "entities/ventilation/simulated/AirValveCouple.h"
#include "entities/ventilation/simulated/WaterValveCouple.h"
#include "entities/ventilation/simulated/DuctFanCouple.h"
#include "entities/ventilation/simulated/WaterPumpCouple.h"
#include "entities/ventilation/simulated/VentilationUnitCouple.h"
#include "entities/ventilation/simulated/ThermoSensorCouple.h"
#include "entities/ventilation/simulated/DuctHumiditySensorCouple.h"
#include "entities/ventilation/simulated/AirPressureSensorCouple.h"
#include "entities/ventilation/simulated/CapillaryThermostatCouple.h"
#include "entities/ventilation/VentilationQml.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "model/Server.h"
#include "entities/registry/GenericEntities.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"
#include "sync/variables/VariableManager.h"

#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <cmath>
#include <typeinfo>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;

// QTest::addColumn and QFETCH store values through QMetaType, so these four enumerations must be
// declared to it before the first _data function uses them. The macro specialises a global
// template, so it has to stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(EntityTier)
Q_DECLARE_METATYPE(FactorySide)
Q_DECLARE_METATYPE(BuildOutcome)
Q_DECLARE_METATYPE(ArgKind)

namespace {

// The loops that claim to cover all rows walk this array, so a tier left out of it would drop out
// of those tests without any failure. The order also fixes which running id a row gets, because
// the loops count one id up per row from servers to subsystems.
const EntityTier allTiers[] = {EntityTier::Server, EntityTier::Manager, EntityTier::Provider,
                               EntityTier::Device, EntityTier::Subsystem};

// Pairs a table tier with the enumeration that its records use for their type. tablesHoldEveryKey
// takes the number of keys, their values and their names from the result, so the tables are
// measured against the model's enumeration and not against a second list kept here.
QMetaEnum tierEnum(EntityTier tier)
{
    switch (tier) {
    case EntityTier::Server: return QMetaEnum::fromType<Zir::ServerType::Enum>();
    case EntityTier::Manager: return QMetaEnum::fromType<Zir::ManagerType::Enum>();
    case EntityTier::Provider: return QMetaEnum::fromType<Zir::ProviderType::Enum>();
    case EntityTier::Device: return QMetaEnum::fromType<Zir::EngineryType::Enum>();
    case EntityTier::Subsystem: return QMetaEnum::fromType<Zir::DuvovodazType::Enum>();
    }
    // Reached only by a value outside the cases above. A default QMetaEnum is invalid and counts 0
    // keys, so a tier without a case would fail the row count comparison as soon as its table
    // holds a row.
    return {};
}

// Gives the word that the factory's log line uses for the tier, as in "Unknown enginery type: 999
// 7". The words are not the enumerator names: Device is logged as enginery and Subsystem as
// duvovodaz.
const char* tierWord(EntityTier tier)
{
    // The tier's integer value is the index, so the words must stand in the order of the
    // EntityTier values, counted from 0. A tier put in between needs its word at the same place,
    // or the expected messages of the later tiers shift by one.
    const char* words[] = {"server", "manager", "provider", "enginery", "duvovodaz"};
    return words[int(tier)];
}

// Whether the object is of the class a row names. The sensors declare nothing to the
// meta-object system, so their meta-object is their entity base's: their C++ type tells.
bool builtAs(const QObject& object, const char* name)
{
    // typeid of a reference to a polymorphic object gives its dynamic type, and the comparison is
    // exact: an object of a class derived from the named one does not pass. Each name that the
    // class name test at the end can't tell apart needs its own branch here.
    if (qstrcmp(name, "LightSensorObject") == 0)
        return typeid(object) == typeid(LightSensorObject);
    if (qstrcmp(name, "PresenceSensorObject") == 0)
        return typeid(object) == typeid(PresenceSensorObject);
    if (qstrcmp(name, "RgbLightCouple") == 0)
        return typeid(object) == typeid(RgbLightCouple);
    if (qstrcmp(name, "FanCouple") == 0)
        return typeid(object) == typeid(FanCouple);
    if (qstrcmp(name, "HeatedFloorCouple") == 0)
        return typeid(object) == typeid(HeatedFloorCouple);
    if (qstrcmp(name, "TmpSensorCouple") == 0)
        return typeid(object) == typeid(TmpSensorCouple);
    // The air pipe has no meta-object of its own: QML sees it as its entity base.
    if (qstrcmp(name, "AirPipeObject") == 0)
        return typeid(object) == typeid(AirPipeObject);
    // The first-generation curtain and shutter are the veil under another name.
    if (qstrcmp(name, "CurtainObject") == 0)
        return typeid(object) == typeid(CurtainObject);
    if (qstrcmp(name, "ShutterObject") == 0)
        return typeid(object) == typeid(ShutterObject);
    // The curtain and shutter twins of the item protocol are the veil twin under another name.
    if (qstrcmp(name, "CurtainCouple_") == 0)
        return typeid(object) == typeid(CurtainCouple_);
    if (qstrcmp(name, "ShutterCouple_") == 0)
        return typeid(object) == typeid(ShutterCouple_);
    // So are the first-generation curtain and shutter twins.
    if (qstrcmp(name, "CurtainCouple") == 0)
        return typeid(object) == typeid(CurtainCouple);
    if (qstrcmp(name, "ShutterCouple") == 0)
        return typeid(object) == typeid(ShutterCouple);
    // The mechanics group's twin has no meta-object of its own either.
    if (qstrcmp(name, "MechanicsCouple") == 0)
        return typeid(object) == typeid(MechanicsCouple);
    // Nor have the alarm sensors' twins.
    if (qstrcmp(name, "FireSensorCouple") == 0)
        return typeid(object) == typeid(FireSensorCouple);
    if (qstrcmp(name, "IntruderSensorCouple") == 0)
        return typeid(object) == typeid(IntruderSensorCouple);
    if (qstrcmp(name, "LeakageSensorCouple") == 0)
        return typeid(object) == typeid(LeakageSensorCouple);
    // Neither has the generics subsystem.
    if (qstrcmp(name, "GenericsObject") == 0)
        return typeid(object) == typeid(GenericsObject);
    // The water meter's twin, the bare subsystems and the water twin have none, and the panel is
    // a door phone to the meta-object system.
    if (qstrcmp(name, "WaterMeterCouple") == 0)
        return typeid(object) == typeid(WaterMeterCouple);
    if (qstrcmp(name, "AccessObject") == 0)
        return typeid(object) == typeid(AccessObject);
    if (qstrcmp(name, "MultiroomObject") == 0)
        return typeid(object) == typeid(MultiroomObject);
    if (qstrcmp(name, "WaterObject") == 0)
        return typeid(object) == typeid(WaterObject);
    if (qstrcmp(name, "WaterCouple") == 0)
        return typeid(object) == typeid(WaterCouple);
    if (qstrcmp(name, "PanelObject") == 0)
        return typeid(object) == typeid(PanelObject);
    // Nor have the generic editor's twin, the generics subsystem's twin and the resource subsystems.
    if (qstrcmp(name, "EditorCouple") == 0)
        return typeid(object) == typeid(EditorCouple);
    if (qstrcmp(name, "GenericsCouple") == 0)
        return typeid(object) == typeid(GenericsCouple);
    if (qstrcmp(name, "HeatingObject") == 0)
        return typeid(object) == typeid(HeatingObject);
    if (qstrcmp(name, "CoolingObject") == 0)
        return typeid(object) == typeid(CoolingObject);
    if (qstrcmp(name, "ElectricityObject") == 0)
        return typeid(object) == typeid(ElectricityObject);
    if (qstrcmp(name, "GasObject") == 0)
        return typeid(object) == typeid(GasObject);
    // The class name carries its namespaces, and the "::" in front of the wanted name keeps one
    // name from matching the tail of a longer one. A DuctFanObject ends with "FanObject" but not
    // with "::FanObject". A class without Q_OBJECT reports its nearest base here, which is why the
    // branches above come first.
    return QByteArray(object.metaObject()->className()).endsWith(QByteArray("::") + name);
}

// Builds one record of the tier through the factory, with argument records that carry
// something for every argument kind of the tier.
QSharedPointer<QObject> buildOne(const EntityFactory& factory, EntityTier tier, int key, int id,
                                 Synchronizer::INavoManager* manager = nullptr)
{
    // The argument records below take the addresses of some of these values. As statics they are
    // set up by the first call and stay alive after it returns, while the lists declared after
    // them last only for one call.
    static const QSharedPointer<IEntity> history;
    static const QSet<int> areaIds{id};
    static const ProviderUsage usage{{1, {2}}};
    static const VentilationUnitSet units;
    // These lists stay empty, so whatever is built here has no managers, providers or members. The
    // later checks for empty groups and member lists, such as those of the climate and shading
    // twins, rest on that.
    ManagerList managers;
    ProviderList providers;
    MemberList members;
    switch (tier) {
    // The row is picked by key alone, and the record gets its id but not its type. An object that
    // looks at its record's type therefore finds the default one, which is why many checks below
    // expect units of class 0. The record is a local that ends with the call.
    case EntityTier::Server: {
        Zir::Server record;
        record.set_id(id);
        return factory.build(key, id, ServerArgs{&record, managers, manager});
    }
    case EntityTier::Manager: {
        Zir::Manager record;
        record.set_id(id);
        // A manager also gets the program's options. everyNameAddedBuildsItsRow checks that what
        // arrives here is the very object held in m_options, so the test and the classes it builds
        // look at the same settings.
        return factory.build(key, id, ManagerArgs{&record, providers, manager, GetCoreOptions()});
    }
    case EntityTier::Provider: {
        Zir::Provider record;
        record.set_id(id);
        return factory.build(key, id, ProviderArgs{&record, manager});
    }
    case EntityTier::Device: {
        Zir::Enginery record;
        record.set_id(id);
        // The common arguments go in through the braces, and the further ones are set field by
        // field. All of them are filled for every device, because the callers walk rows of
        // different argument kinds and do not say which field a given row needs.
        DeviceArgs args{&record, providers, manager};
        args.history = &history;
        args.areaIds = &areaIds;
        args.usage = &usage;
        args.members = &members;
        return factory.build(key, id, args);
    }
    case EntityTier::Subsystem: {
        Zir::Duvovodaz record;
        record.set_id(id);
        // Only the live Air row is listed in rows_data with the units argument kind, while other
        // subsystems take the plain one. The set is passed for every subsystem, and it is empty.
        SubsystemArgs args{&record, members, manager};
        args.units = &units;
        return factory.build(key, id, args);
    }
    }
    // No listed tier gets here. A null pointer is also what the factory returns for a row it
    // skips, so callers have a single test for "nothing built".
    return {};
}

// A device class with the plain device constructor, for the checks of add<T>.
class PlainDevice : public EngineryObject
{
    Q_OBJECT
public:
    // The parameter list is what add<T> looks for: record, providers and manager, the plain device
    // arguments. That is why PlainDevice is accepted under FanObject and refused under
    // LightingAreaObject, whose rows carry another argument kind. Q_OBJECT gives it a meta-object
    // of its own, which the qobject_cast in addRefusals needs.
    PlainDevice(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : EngineryObject(record, providers, manager)
    {
    }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, on one object. The tests share
// the options in m_options, so a test that depends on the project source or on the packet options
// sets them itself, and those that move the source away from Demo put it back at their end.
class TestEntityFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test pairs a function with the one of the same name plus _data and runs it once per row
    // added there. Renaming one of the two alone breaks the pair, and the QFETCH calls then find
    // no data.
    void tablesHoldEveryKey_data();
    void tablesHoldEveryKey();
    void rows_data();
    void rows();
    void aClassHasOneArgumentKind();
    void valueOutsideTheEnumerationGetsUnknown();

    void nothingAddedOnlySkips_data();
    void nothingAddedOnlySkips();
    void classChoice_data();
    void classChoice();

    void everyNameAddedBuildsItsRow_data();
    void everyNameAddedBuildsItsRow();
    void addRefusals();
    void compositionPointBuildsItsClasses();

private:
    // Held for the whole run, because buildOne hands the program's options to every manager it
    // builds. It is filled in initTestCase and destroyed with the test object.
    std::unique_ptr<System::CoreOptions> m_options;
};

// Runs once before the first test. The options have to exist before a factory is asked for a
// class, since the choice between two class names depends on them.
void TestEntityFactory::initTestCase()
{
    m_options = std::make_unique<System::CoreOptions>();
    m_options->setProjectSrc(ProjectSrc::Demo);
}

// The numbers count the cells that build a class, at once or deferred. They are kept by hand, so a
// change to the tables that adds or removes a building cell must change them here too. For devices
// that means 62 live cells and 55 simulated ones.
void TestEntityFactory::tablesHoldEveryKey_data()
{
    QTest::addColumn<EntityTier>("tier");
    QTest::addColumn<int>("liveBuilds");
    QTest::addColumn<int>("simulatedBuilds");
    QTest::newRow("servers") << EntityTier::Server << 2 << 2;
    QTest::newRow("managers") << EntityTier::Manager << 9 << 4;
    QTest::newRow("providers") << EntityTier::Provider << 30 << 20;
    QTest::newRow("devices") << EntityTier::Device << 62 << 55;
    QTest::newRow("subsystems") << EntityTier::Subsystem << 16 << 9;
}

// Checks the tables against the enumerations first, then each cell against itself, and last the
// number of building cells. No factory takes part, so a failure here points to the table data
// alone.
void TestEntityFactory::tablesHoldEveryKey()
{
    QFETCH(EntityTier, tier);
    QFETCH(int, liveBuilds);
    QFETCH(int, simulatedBuilds);

    const QMetaEnum meta = tierEnum(tier);
    const FactoryTables::Rows rows = FactoryTables::rows(tier);
    // Equal counts together with the loop below, which wants each key exactly once, leave no room
    // for a row whose key is outside the enumeration. Either check alone would let one through: a
    // stray row could stand in for an absent one, or come on top of a full set.
    QCOMPARE(rows.count, meta.keyCount());
    for (int i = 0; i < meta.keyCount(); ++i) {
        int found = 0;
        for (const FactoryRow& row : rows) {
            // The search goes on after a match so that a duplicate row is noticed: found would
            // then be 2 and the check after the loop fails. The name is compared as well, because
            // the factory writes the row's own keyName into its messages.
            if (row.key == meta.value(i)) {
                ++found;
                QCOMPARE(QByteArray(row.keyName), QByteArray(meta.key(i)));
            }
        }
        QVERIFY2(found == 1, meta.key(i));
    }

    int live = 0;
    int simulated = 0;
    for (const FactoryRow& row : rows) {
        for (FactorySide side : {FactorySide::Live, FactorySide::Simulated}) {
            const FactoryCell& cell = row.cell(side);
            const bool builds = cell.outcome == BuildOutcome::Build || cell.outcome == BuildOutcome::Deferred;
            // A cell names a class exactly when it builds one, and an argument kind with it.
            QCOMPARE(cell.className != nullptr, builds);
            // An argument kind without a class, or a class without one, would leave the factory
            // unable to call a constructor. In the same way a second class name and a rule for
            // choosing between the two must come together: a Single cell has no alternative, and
            // any other choice must have one.
            QCOMPARE(cell.args != ArgKind::None, builds);
            QCOMPARE(cell.altClassName != nullptr, cell.choice != ClassChoice::Single);
            // The conditional picks one of two int variables of the same type, so its result is
            // the variable itself and the increment lands in live or in simulated.
            if (builds)
                ++(side == FactorySide::Live ? live : simulated);
        }
    }
    QCOMPARE(live, liveBuilds);
    QCOMPARE(simulated, simulatedBuilds);
}

// Samples each tier and each outcome with hand-written expectations, where the loops of the other
// tests take their expectations from the tables themselves. A change to a row that keeps the table
// consistent is noticed only here. The columns run from the live outcome, class, alternative and
// arguments to the same four of the simulated side.
void TestEntityFactory::rows_data()
{
    QTest::addColumn<EntityTier>("tier");
    QTest::addColumn<int>("key");
    QTest::addColumn<BuildOutcome>("liveOutcome");
    QTest::addColumn<QString>("liveClass");
    QTest::addColumn<QString>("liveAlt");
    QTest::addColumn<ArgKind>("liveArgs");
    QTest::addColumn<BuildOutcome>("simOutcome");
    QTest::addColumn<QString>("simClass");
    QTest::addColumn<QString>("simAlt");
    QTest::addColumn<ArgKind>("simArgs");

    using O = BuildOutcome;
    using A = ArgKind;
    // A null string stands for a cell without a class name. QString::fromLatin1 turns a null
    // pointer into a null string too, so rows() can compare both kinds of cell in the same way.
    const QString none;
    QTest::newRow("Sopra") << EntityTier::Server << int(Zir::ServerType::Sopra) << O::Build << "SopraObject" << none
                           << A::Server << O::Build << "SopraCouple" << none << A::Server;
    QTest::newRow("server Unknown") << EntityTier::Server << int(Zir::ServerType::Unknown) << O::Log << none << none
                                    << A::None << O::Log << none << none << A::None;
    // The live cell has two classes. classChoice shows the rule: the demo source takes
    // EwsDemoObject, and the MQTT and Sopra sources take EwsHostObject. The simulated side builds
    // nothing and says nothing.
    QTest::newRow("Ews") << EntityTier::Manager << int(Zir::ManagerType::Ews) << O::Build << "EwsDemoObject"
                         << "EwsHostObject" << A::ManagerOptions << O::Silent << none << none << A::None;
    QTest::newRow("KestraRelay") << EntityTier::Manager << int(Zir::ManagerType::KestraRelay) << O::Build
                                 << "DefaultMqttMgrObject" << none << A::Manager << O::Silent << none << none << A::None;
    QTest::newRow("Mercury") << EntityTier::Manager << int(Zir::ManagerType::Mercury) << O::Silent << none << none
                             << A::None << O::Silent << none << none << A::None;
    QTest::newRow("KestraAI") << EntityTier::Manager << int(Zir::ManagerType::KestraAI) << O::Log << none << none
                              << A::None << O::Log << none << none << A::None;
    QTest::newRow("KestraDaliTunableWhite") << EntityTier::Provider << int(Zir::ProviderType::KestraDaliTunableWhite)
                                            << O::Build << "JointDaliDmRlObject" << none << A::Provider << O::Build
                                            << "JointDaliDmRlCouple" << none << A::Provider;
    QTest::newRow("DaliPushButton") << EntityTier::Provider << int(Zir::ProviderType::DaliPushButton) << O::Build
                                    << "JointDali2BtnObject" << none << A::Provider << O::Build
                                    << "JointDali2BtnCouple" << none << A::Provider;
    QTest::newRow("KestraRelayGroup") << EntityTier::Provider << int(Zir::ProviderType::KestraRelayGroup) << O::Build
                                      << "KestraIOChannelObject" << none << A::Provider << O::Silent << none << none
                                      << A::None;
    QTest::newRow("ScriptExternal") << EntityTier::Provider << int(Zir::ProviderType::ScriptExternal) << O::Silent
                                    << none << none << A::None << O::Silent << none << none << A::None;
    QTest::newRow("VintraTunableWhite") << EntityTier::Provider << int(Zir::ProviderType::VintraTunableWhite) << O::Log
                                        << none << none << A::None << O::Log << none << none << A::None;
    QTest::newRow("DimmingLight") << EntityTier::Device << int(Zir::EngineryType::DimmingLight) << O::Build
                                  << "DimmingLightObject" << none << A::Device << O::Build << "DimmingLightCouple"
                                  << none << A::DeviceHistory;
    QTest::newRow("LightingArea") << EntityTier::Device << int(Zir::EngineryType::LightingArea) << O::Deferred
                                  << "LightingAreaObject" << none << A::LightingArea << O::Deferred
                                  << "LightingAreaCouple" << none << A::LightingArea;
    // The two sides may differ in outcome as well as in class. The live door phone is deferred
    // with its own argument kind, while the simulated one has the IdList outcome, which builds
    // nothing and, as nothingAddedOnlySkips shows, logs nothing.
    QTest::newRow("DoorPhone") << EntityTier::Device << int(Zir::EngineryType::DoorPhone) << O::Deferred
                               << "DoorPhoneObject" << none << A::DoorPhone << O::IdList << none << none << A::None;
    // The first name is the second generation, with the trailing underscore, and the alternative
    // is the first generation. Both must take the same arguments, because the cell has only one
    // argument kind for the two of them.
    QTest::newRow("Blind") << EntityTier::Device << int(Zir::EngineryType::Blind) << O::Build << "BlindObject_"
                           << "BlindObject" << A::Device << O::Build << "BlindCouple_" << "BlindCouple" << A::Device;
    QTest::newRow("Workplace") << EntityTier::Device << int(Zir::EngineryType::Workplace) << O::Build
                               << "WorkplaceObject" << none << A::Device << O::Silent << none << none << A::None;
    QTest::newRow("VentilationUnit") << EntityTier::Device << int(Zir::EngineryType::VentilationUnit) << O::Deferred
                                     << "VentilationUnitObject" << none << A::VentilationUnit << O::Deferred
                                     << "VentilationUnitCouple" << none << A::VentilationUnit;
    // One class can serve rows of several keys, so the key name and the class name need not
    // resemble each other. Only the live side builds the pipe.
    QTest::newRow("OutflowAirPipe") << EntityTier::Device << int(Zir::EngineryType::OutflowAirPipe) << O::Build
                                    << "AirPipeObject" << none << A::Device << O::IdList << none << none << A::None;
    QTest::newRow("Screen") << EntityTier::Device << int(Zir::EngineryType::Screen) << O::Log << none << none
                            << A::None << O::Log << none << none << A::None;
    QTest::newRow("Air") << EntityTier::Subsystem << int(Zir::DuvovodazType::Air) << O::Build << "AirObject" << none
                         << A::SubsystemUnits << O::Build << "AirCouple" << none << A::Subsystem;
    QTest::newRow("Coworking") << EntityTier::Subsystem << int(Zir::DuvovodazType::Coworking) << O::Build
                               << "CoworkingObject" << none << A::Subsystem << O::Silent << none << none << A::None;
    QTest::newRow("duvovodaz Unknown") << EntityTier::Subsystem << int(Zir::DuvovodazType::Unknown) << O::Log << none
                                       << none << A::None << O::Log << none << none << A::None;
}

// Reads one row by its key and compares every field of both cells. The columns are fetched by
// name, so their order in rows_data matters only for the values streamed in there.
void TestEntityFactory::rows()
{
    QFETCH(EntityTier, tier);
    QFETCH(int, key);
    const FactoryRow& row = FactoryTables::row(tier, key);
    // row() answers a key it does not know with the Unknown row instead of failing. Comparing the
    // key first makes such a fallback visible as a wrong key, before the cell comparisons report a
    // puzzling class name.
    QCOMPARE(row.key, key);

    QFETCH(BuildOutcome, liveOutcome);
    QFETCH(QString, liveClass);
    QFETCH(QString, liveAlt);
    QFETCH(ArgKind, liveArgs);
    QFETCH(BuildOutcome, simOutcome);
    QFETCH(QString, simClass);
    QFETCH(QString, simAlt);
    QFETCH(ArgKind, simArgs);
    QCOMPARE(row.live.outcome, liveOutcome);
    QCOMPARE(QString::fromLatin1(row.live.className), liveClass);
    QCOMPARE(QString::fromLatin1(row.live.altClassName), liveAlt);
    QCOMPARE(row.live.args, liveArgs);
    QCOMPARE(row.simulated.outcome, simOutcome);
    QCOMPARE(QString::fromLatin1(row.simulated.className), simClass);
    QCOMPARE(QString::fromLatin1(row.simulated.altClassName), simAlt);
    QCOMPARE(row.simulated.args, simArgs);
}

// Walks all tiers of a side and remembers the argument kind under which each class name was first
// seen. Every later row with that name must carry the same kind.
void TestEntityFactory::aClassHasOneArgumentKind()
{
    // A class is added once per side, so every row that names it must agree on its arguments.
    for (FactorySide side : {FactorySide::Live, FactorySide::Simulated}) {
        // A new map per side, since the two factories are filled separately and the rule holds
        // within one side only. It spans the tiers, so a class named in two of them is compared as
        // well.
        QHash<QByteArray, ArgKind> kinds;
        for (EntityTier tier : allTiers) {
            for (const FactoryRow& row : FactoryTables::rows(tier)) {
                const FactoryCell& cell = row.cell(side);
                // The alternative name of a cell shares the cell's argument kind, so both names
                // are entered with it. Cells that build nothing have two null names and pass
                // through without an entry.
                for (const char* name : {cell.className, cell.altClassName}) {
                    if (!name)
                        continue;
                    const auto it = kinds.constFind(name);
                    // The first sighting has nothing to compare with and is only stored. From the
                    // second on, the stored kind must equal this cell's, and the insert that
                    // follows writes the same value again.
                    if (it != kinds.constEnd())
                        QVERIFY2(it.value() == cell.args, name);
                    kinds.insert(name, cell.args);
                }
            }
        }
    }
}

// A project may hold a type number that the enumeration does not know. The lookup must then still
// return a row, the tier's Unknown one, for numbers above the range such as 999 as well as for
// negative ones.
void TestEntityFactory::valueOutsideTheEnumerationGetsUnknown()
{
    QCOMPARE(QByteArray(FactoryTables::row(EntityTier::Device, 999).keyName), QByteArray("Unknown"));
    QCOMPARE(QByteArray(FactoryTables::row(EntityTier::Subsystem, -1).keyName), QByteArray("Unknown"));
    QCOMPARE(QByteArray(FactoryTables::row(EntityTier::Provider, -7).keyName), QByteArray("Unknown"));
}

// One run per side. The rows of a table carry both sides in one record, so the same loop serves
// both and only the cell it looks at changes.
void TestEntityFactory::nothingAddedOnlySkips_data()
{
    QTest::addColumn<FactorySide>("side");
    QTest::newRow("live") << FactorySide::Live;
    QTest::newRow("simulated") << FactorySide::Simulated;
}

// With no class added, every row of every tier must give a null object and exactly the message its
// outcome calls for. This pins down the log texts, which the later tests use as their means of
// seeing what the factory chose.
void TestEntityFactory::nothingAddedOnlySkips()
{
    QFETCH(FactorySide, side);
    m_options->setProjectSrc(ProjectSrc::Demo);
    const EntityFactory factory(side);
    // The id is raised before each build, so the first row gets 101 and no two rows share one.
    // Since the id is part of the message, a message left over from another row can't pass for
    // this one's.
    int id = 100;
    for (EntityTier tier : allTiers) {
        for (const FactoryRow& row : FactoryTables::rows(tier)) {
            const FactoryCell& cell = row.cell(side);
            // The capture is created anew for each row, so the texts compared below are those of
            // this one build.
            BelvoTest::MessageCapture cap(false);
            QVERIFY(buildOne(factory, tier, row.key, ++id).isNull());
            QStringList expected;
            // The expected text follows from the cell's outcome alone. Build and Deferred give the
            // same message here, since a class that has not been added can't be built in either
            // way.
            switch (cell.outcome) {
            case BuildOutcome::Build:
            case BuildOutcome::Deferred:
                // The two-string form of arg replaces %1 and %2 in one pass, and the id goes in
                // afterwards as %3. chosenClass is asked for the name because a cell with two
                // classes must report the one that the current options select.
                expected << QStringLiteral("class not built yet: %1 (%2, id %3)")
                                .arg(QLatin1String(EntityFactory::chosenClass(cell, side)), QLatin1String(row.keyName))
                                .arg(id);
                break;
            case BuildOutcome::Log:
                expected << QStringLiteral("Unknown %1 type: %2 %3")
                                .arg(QLatin1String(tierWord(tier)), QLatin1String(row.keyName))
                                .arg(id);
                break;
            // These two outcomes stay quiet, so the expected list is left empty and any message at
            // all fails the comparison.
            case BuildOutcome::Silent:
            case BuildOutcome::IdList:
                break;
            }
            // The first comparison covers messages of every level and the second only the debug
            // ones. Both equal the same list only if nothing was logged as a warning or worse.
            QCOMPARE(cap.texts(), expected);
            QCOMPARE(cap.texts(QtDebugMsg), expected);
        }
    }

    BelvoTest::MessageCapture cap(false);
    // For a number outside the enumeration there is no key name to print, so the message shows the
    // number itself: 999 is the type and 7 the id. The row behind it is the Unknown one, but its
    // name does not appear.
    QVERIFY(buildOne(factory, EntityTier::Device, 999, 7).isNull());
    QCOMPARE(cap.texts(QtDebugMsg), QStringList{QStringLiteral("Unknown enginery type: 999 7")});
}

// In the first four live rows the two flags are opposed, so the expected Blind class tells which
// flag was read. The demo follows the JSON option, the broker follows the Ferro option, and the
// server source takes the first generation with both on. The mail manager depends on the source
// only.
void TestEntityFactory::classChoice_data()
{
    QTest::addColumn<FactorySide>("side");
    QTest::addColumn<ProjectSrc::Enum>("source");
    QTest::addColumn<bool>("jsonInDemo");
    QTest::addColumn<bool>("ferro");
    QTest::addColumn<QString>("blind");
    QTest::addColumn<QString>("ews");

    const auto live = FactorySide::Live;
    const auto sim = FactorySide::Simulated;
    QTest::newRow("live demo json") << live << ProjectSrc::Demo << true << false << "BlindObject_" << "EwsDemoObject";
    QTest::newRow("live demo legacy") << live << ProjectSrc::Demo << false << true << "BlindObject" << "EwsDemoObject";
    QTest::newRow("live broker ferro") << live << ProjectSrc::MQTT << false << true << "BlindObject_" << "EwsHostObject";
    QTest::newRow("live broker rozodu") << live << ProjectSrc::MQTT << true << false << "BlindObject" << "EwsHostObject";
    QTest::newRow("live server") << live << ProjectSrc::Sopra << true << true << "BlindObject" << "EwsHostObject";
    // The mail manager has no class on the simulated side and its outcome there is silent. An
    // empty name in the last column therefore means that no second message is expected.
    QTest::newRow("simulated demo json") << sim << ProjectSrc::Demo << true << false << "BlindCouple_" << QString();
    QTest::newRow("simulated demo legacy") << sim << ProjectSrc::Demo << false << true << "BlindCouple" << QString();
    // The gateway's twins follow the demo option alone, whatever the broker options say.
    QTest::newRow("simulated broker ferro") << sim << ProjectSrc::MQTT << true << true << "BlindCouple" << QString();
}

// Nothing is added to the factory on purpose. It then reports the class it would have built, and
// the message shows the choice without a real object and its needs.
void TestEntityFactory::classChoice()
{
    QFETCH(FactorySide, side);
    QFETCH(ProjectSrc::Enum, source);
    QFETCH(bool, jsonInDemo);
    QFETCH(bool, ferro);
    QFETCH(QString, blind);
    QFETCH(QString, ews);

    // All three options are set on every run, because the values left by the previous row would
    // otherwise decide part of the result.
    m_options->setProjectSrc(source);
    m_options->setUseJSONPacketsInDemo(jsonInDemo);
    m_options->setUseFerroProto(ferro);
    const EntityFactory factory(side);

    BelvoTest::MessageCapture cap(false);
    // The results are not kept, since both builds are bound to return null here. The ids 5 and 6
    // tie each expected message to its build.
    buildOne(factory, EntityTier::Device, Zir::EngineryType::Blind, 5);
    buildOne(factory, EntityTier::Manager, Zir::ManagerType::Ews, 6);
    QStringList expected{QStringLiteral("class not built yet: %1 (Blind, id 5)").arg(blind)};
    if (!ews.isEmpty())
        expected << QStringLiteral("class not built yet: %1 (Ews, id 6)").arg(ews);
    QCOMPARE(cap.texts(), expected);
    // Puts the source back for the tests that follow. The two packet flags keep the values of the
    // last row, and the later tests that depend on them set their own.
    m_options->setProjectSrc(ProjectSrc::Demo);
}

// The simulated side runs with the demo source only, as classChoice has shown that with another
// source its twins fall back to the first generation. The live side runs with two sources, so that
// both mail manager classes are built once.
void TestEntityFactory::everyNameAddedBuildsItsRow_data()
{
    QTest::addColumn<FactorySide>("side");
    QTest::addColumn<ProjectSrc::Enum>("source");
    QTest::newRow("live demo") << FactorySide::Live << ProjectSrc::Demo;
    QTest::newRow("live broker") << FactorySide::Live << ProjectSrc::MQTT;
    QTest::newRow("simulated demo") << FactorySide::Simulated << ProjectSrc::Demo;
}

void TestEntityFactory::everyNameAddedBuildsItsRow()
{
    QFETCH(FactorySide, side);
    QFETCH(ProjectSrc::Enum, source);
    m_options->setProjectSrc(source);
    // With both flags on, the second shading generation is chosen for the demo as well as for the
    // broker, so the expectation for Blind at the end is the same for both live runs.
    m_options->setUseJSONPacketsInDemo(true);
    m_options->setUseFerroProto(true);
    EntityFactory factory(side);
    RegistryTest::addGenericClasses(factory);
    BelvoTest::RecordingNavoManager manager;

    // Counted up before each build, so every object gets its own id and the recorded id proves
    // that the record belongs to this very call.
    int id = 2000;
    for (EntityTier tier : allTiers) {
        for (const FactoryRow& row : FactoryTables::rows(tier)) {
            const FactoryCell& cell = row.cell(side);
            BelvoTest::MessageCapture cap(false);
            const QSharedPointer<QObject> object = buildOne(factory, tier, row.key, ++id, &manager);
            const bool builds = cell.outcome == BuildOutcome::Build || cell.outcome == BuildOutcome::Deferred;
            // The two sides of the comparison are opposites when all is well: a row that builds
            // gives an object, and a row that does not gives null. Both errors, an object too many
            // and one too few, fail in this line.
            QVERIFY2(object.isNull() != builds, row.keyName);
            if (builds) {
                const RegistryTest::Probe* probe = RegistryTest::probe(object.data());
                QVERIFY(probe);
                QCOMPARE(probe->built.name, QByteArray(EntityFactory::chosenClass(cell, side)));
                QCOMPARE(probe->built.kind, cell.args);
                QCOMPARE(probe->built.recordId, id);
                // The cast brings the recording manager to the interface type that the probe
                // stores, so both sides of the comparison are pointers of the same type.
                QCOMPARE(probe->built.manager, static_cast<Synchronizer::INavoManager*>(&manager));
                QCOMPARE(cap.texts(), QStringList());
            } else if (cell.outcome == BuildOutcome::Log) {
                QCOMPARE(cap.texts(QtDebugMsg), QStringList{QStringLiteral("Unknown %1 type: %2 %3")
                                                                .arg(QLatin1String(tierWord(tier)), QLatin1String(row.keyName))
                                                                .arg(id)});
                // The check above looks at debug messages only. Counting all texts here makes sure
                // that no message of another level came with it.
                QCOMPARE(cap.texts().size(), 1);
            } else {
                QCOMPARE(cap.texts(), QStringList());
            }
        }
    }

    // The shading generation and the mailbox class follow the source and options of this run.
    const QSharedPointer<QObject> blind = buildOne(factory, EntityTier::Device, Zir::EngineryType::Blind, 1, &manager);
    // True for each run listed above: the live ones have both flags on, and the simulated one has
    // the demo source. A simulated run with another source would expect BlindCouple.
    const bool second = side == FactorySide::Live || source == ProjectSrc::Demo;
    QCOMPARE(RegistryTest::probe(blind.data())->built.name,
             QByteArray(side == FactorySide::Live ? (second ? "BlindObject_" : "BlindObject")
                                                  : (second ? "BlindCouple_" : "BlindCouple")));
    // Only the live side has a mail manager class, so a simulated run would get null here and have
    // no probe to read.
    if (side == FactorySide::Live) {
        const QSharedPointer<QObject> ews = buildOne(factory, EntityTier::Manager, Zir::ManagerType::Ews, 2, &manager);
        QCOMPARE(RegistryTest::probe(ews.data())->built.name,
                 QByteArray(source == ProjectSrc::Demo ? "EwsDemoObject" : "EwsHostObject"));
        // Proves that the options reach a class of the ManagerOptions kind and are the same object
        // that the test changes. A copy would not follow later changes.
        QCOMPARE(RegistryTest::probe(ews.data())->built.options, static_cast<QObject*>(m_options.get()));
    }
    m_options->setProjectSrc(ProjectSrc::Demo);
}

// Goes through the reasons for which add refuses a class, each with its own message, and then
// checks that a refusal leaves the factory as it was.
void TestEntityFactory::addRefusals()
{
    EntityFactory live(FactorySide::Live);
    EntityFactory simulated(FactorySide::Simulated);
    BelvoTest::MessageCapture cap(false);
    // The same C++ class may be added under two names. What is registered is the name of a table
    // cell, and the class only has to fit the rows that carry it.
    QVERIFY(live.add<PlainDevice>("FanObject"));
    QVERIFY(live.add<PlainDevice>("DimmingLightObject"));
    QCOMPARE(cap.texts(), QStringList());

    // Each call is refused for one reason: the name is taken, no row has it, only the other side
    // has it, its rows belong to another tier's base class, or its rows want other constructor
    // arguments. The last call repeats the base class check on the simulated side, whose devices
    // have a base of their own.
    QVERIFY(!live.add<PlainDevice>("FanObject"));
    QVERIFY(!live.add<PlainDevice>("NoSuchObject"));
    QVERIFY(!live.add<PlainDevice>("FanCouple"));
    QVERIFY(!live.add<PlainDevice>("SopraObject"));
    QVERIFY(!live.add<PlainDevice>("LightingAreaObject"));
    QVERIFY(!simulated.add<PlainDevice>("FanCouple"));
    // The expected messages stand in the order of the calls above, so moving a call means moving
    // its message too.
    QCOMPARE(cap.texts(QtCriticalMsg),
             (QStringList{QStringLiteral("Entity factory: FanObject added twice"),
                          QStringLiteral("Entity factory: no live row builds NoSuchObject"),
                          QStringLiteral("Entity factory: no live row builds FanCouple"),
                          QStringLiteral("Entity factory: SopraObject does not derive from the base of its live rows"),
                          QStringLiteral("Entity factory: LightingAreaObject has no constructor for the arguments of its rows"),
                          QStringLiteral("Entity factory: FanCouple does not derive from the base of its simulated rows")}));
    // Only the two accepted names remain. The refused second FanObject must neither replace the
    // first nor be counted.
    QCOMPARE(live.names().size(), 2);
    QVERIFY(simulated.names().isEmpty());

    // What was added builds, with the record it was given.
    const QSharedPointer<QObject> fan = buildOne(live, EntityTier::Device, Zir::EngineryType::Fan, 9);
    // A null result, from a failed build or another class, gives a null cast and stops the test
    // here, before the next line reads through the pointer. The id 9 comes from the record that
    // buildOne made.
    QVERIFY(qobject_cast<PlainDevice*>(fan.data()));
    QCOMPARE(qobject_cast<PlainDevice*>(fan.data())->devId(), 9);
}

void TestEntityFactory::compositionPointBuildsItsClasses()
{
    // Every name the program adds builds its own class; every other row is a skip. The demo
    // speaks in items, so a cell with two generations builds its second.
    m_options->setProjectSrc(ProjectSrc::Demo);
    m_options->setUseJSONPacketsInDemo(true);
    EntityFactory live(FactorySide::Live);
    EntityFactory simulated(FactorySide::Simulated);
    BelvoTest::MessageCapture cap(false);
    registerEntityClasses(live, simulated);
    // add reports each refusal as a critical message, as addRefusals shows. An empty list
    // therefore means that every class the program registers was accepted under its name.
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
    QCOMPARE(cap.texts(QtWarningMsg), QStringList());

    // Declared before the objects that register readers with it. Locals are destroyed in reverse
    // order, so the manager is still there when those objects go and take their readers out.
    BelvoTest::RecordingNavoManager manager;
    for (const EntityFactory* factory : {&live, &simulated}) {
        int id = 1000;
        for (EntityTier tier : allTiers) {
            for (const FactoryRow& row : FactoryTables::rows(tier)) {
                const FactoryCell& cell = row.cell(factory->side());
                // Deferred rows are left out here. The ventilation unit is one of them, and it is
                // built further down by a direct call with the arguments it needs.
                if (cell.outcome != BuildOutcome::Build)
                    continue;
                const char* name = EntityFactory::chosenClass(cell, factory->side());
                const QSharedPointer<QObject> object = buildOne(*factory, tier, row.key, ++id, &manager);
                // A row whose class the program does not register must give null, and a registered
                // one must give an object. Asking the factory keeps the loop right when a class is
                // added to the program or taken out.
                QCOMPARE(object.isNull(), !factory->contains(QLatin1String(name)));
                // An object alone does not prove that the right class stands behind the name.
                // builtAs compares the actual class, so two names swapped at registration would
                // fail here.
                if (object)
                    QVERIFY2(builtAs(*object, name), name);
            }
        }
    }
    // The hardware tiers' managers without functions and their providers are among them, each
    // built above from a record that carries nothing but its id.
    for (const char* name : {"DefaultMqttMgrObject", "AnimeoObject", "UbroObject", "ModbusObject", "KnxDmRlObject",
                             "KnxMotorObject", "KnxTmpSensorObject", "UbroDmObject", "EwsResourceObject",
                             "AnimeoRemoteObject", "ModbusGenericObject", "KestraIOChannelObject"})
        QVERIFY2(live.contains(QLatin1String(name)), name);
    // So are the demo twins of the DALI gear, the gateway's channels, the bus managers, the
    // combined sensors, the street-light dimmer and the DALI-2 instances.
    for (const char* name : {"JointDaliDmRlCouple", "VintraDmRlCouple", "DaliCouple", "VintraCouple",
                             "KestraDaliCouple", "UbroCouple", "VintraCLCouple", "VintraCPCouple",
                             "KestraDaliCLCouple", "KestraDaliCPCouple", "UbroDmCouple", "JointDali2LSCouple",
                             "JointDali2PSCouple", "JointDali2BtnCouple"})
        QVERIFY2(simulated.contains(QLatin1String(name)), name);

    // The demo mail manager of a record without attributes: no address, no mailbox, polling off.
    {
        // The explicit id 2100 goes into the record, which carries nothing else. The scheduler
        // interface is then checked for a mailbox that is not being filled and a poll rate of 0.
        const QSharedPointer<QObject> mail =
            buildOne(live, EntityTier::Manager, int(Zir::ManagerType::Ews), 2100, &manager);
        QVERIFY(mail);
        QVERIFY(builtAs(*mail, "EwsDemoObject"));
        auto* scheduler = qobject_cast<IEventsScheduler*>(mail.data());
        QVERIFY(scheduler);
        QVERIFY(!scheduler->filling);
        QCOMPARE(scheduler->pollRate(), 0u);
    }

    // With the option off the demo speaks in legacy variables: the cells with two generations
    // build their first, each its own class.
    {
        // The two factories were created and filled while the option was on, and they are used
        // again unchanged. The builds below can give the first generation only if the class is
        // chosen at each build and not once at construction.
        m_options->setUseJSONPacketsInDemo(false);
        QStringList firstGeneration;
        for (const EntityFactory* factory : {&live, &simulated}) {
            int id = 1500;
            for (EntityTier tier : allTiers) {
                for (const FactoryRow& row : FactoryTables::rows(tier)) {
                    const FactoryCell& cell = row.cell(factory->side());
                    // Cells with another rule of choice, such as the mail manager's choice by
                    // source, do not react to this option and are passed over.
                    if (cell.outcome != BuildOutcome::Build || cell.choice != ClassChoice::ByGeneration)
                        continue;
                    const char* name = EntityFactory::chosenClass(cell, factory->side());
                    QCOMPARE(QByteArray(name), QByteArray(cell.altClassName));
                    const QSharedPointer<QObject> object = buildOne(*factory, tier, row.key, ++id, &manager);
                    QCOMPARE(object.isNull(), !factory->contains(QLatin1String(name)));
                    if (object) {
                        QVERIFY2(builtAs(*object, name), name);
                        firstGeneration << QLatin1String(name);
                    }
                }
            }
        }
        // Back to the second generation before anything else is built, since the blocks below
        // expect the item classes wherever a cell has two.
        m_options->setUseJSONPacketsInDemo(true);
        // The names were collected in table order, live first. Sorting makes the comparison
        // independent of the order of the rows. Three kinds on two sides give the six names.
        firstGeneration.sort();
        QCOMPARE(firstGeneration, (QStringList{"BlindCouple", "BlindObject", "CurtainCouple", "CurtainObject",
                                                "ShutterCouple", "ShutterObject"}));
    }

    // A climate device of a record without attributes: no target and empty sets, never a null
    // attributes record read; a fan builds all the same.
    const QSharedPointer<QObject> thermostat =
        buildOne(live, EntityTier::Device, int(Zir::EngineryType::Thermoregulator), 2001, &manager);
    QVERIFY(thermostat);
    QCOMPARE(thermostat->property("hasTarget").toBool(), false);
    for (const char* constant : {"minTmp", "maxTmp", "step", "presets", "modes", "fanSpeeds", "louverModes"})
        QVERIFY2(thermostat->property(constant).toDouble() == 0.0, constant);
    QVERIFY(buildOne(live, EntityTier::Device, int(Zir::EngineryType::Fan), 2002, &manager));

    // The climate twins of records that carry nothing but their id: no target and empty sets,
    // the subsystem with empty groups at its marks.
    const QSharedPointer<QObject> regulator =
        buildOne(simulated, EntityTier::Device, int(Zir::EngineryType::Thermoregulator), 2003, &manager);
    auto* facility = dynamic_cast<IThermoControlFacility*>(regulator.data());
    QVERIFY(facility && facility->m_data);
    // The two kinds of value have different starting marks: the target is a plain 0.0, while a
    // preset that has not been chosen is -1, so that 0 stays free as a real index. The group
    // values of the subsystem below follow the same pattern.
    QCOMPARE(facility->m_data->value(ThermoDims::Target), QVariant(0.0));
    QCOMPARE(facility->m_data->value(ThermoDims::Preset), QVariant(-1));
    const QSharedPointer<QObject> climate =
        buildOne(simulated, EntityTier::Subsystem, int(Zir::DuvovodazType::Climate), 2004, &manager);
    auto* subsystem = qobject_cast<ClimateCouple*>(climate.data());
    QVERIFY(subsystem);
    QVERIFY(subsystem->thermoregulators().isEmpty() && subsystem->fans().isEmpty()
            && subsystem->heatedFloors().isEmpty());
    QCOMPARE(subsystem->groupValue(ThermoDims::Target), QVariant(0.0));
    for (ThermoDims::Enum dim : {ThermoDims::Preset, ThermoDims::Mode, ThermoDims::FanSpeedMode, ThermoDims::LouverMode})
        QCOMPARE(subsystem->groupValue(dim), QVariant(-1));
    // All three kinds use the id 2005. That works because each object lives only in the temporary
    // pointer of its own check and is gone before the next one is built.
    for (Zir::EngineryType::Enum type : {Zir::EngineryType::Fan, Zir::EngineryType::HeatedFloor,
                                         Zir::EngineryType::TemperatureSensor})
        QVERIFY(dynamic_cast<EngineryCouple*>(buildOne(simulated, EntityTier::Device, int(type), 2005, &manager).data()));

    // The ventilation unit of a record that carries nothing but its id, built as the link pass
    // builds it: no type it serves, so no reader under class 0, where readers would replace one
    // another; no members.
    {
        Zir::Enginery record;
        record.set_id(2006);
        ProviderList providers;
        MemberList members;
        // The unit is built by a direct call because its row is deferred and the loop over all
        // rows passed it by. Of the optional device arguments only the member list is set.
        DeviceArgs args{&record, providers, &manager};
        args.members = &members;
        const QSharedPointer<QObject> unit = live.build(int(Zir::EngineryType::VentilationUnit), 2006, args);
        QVERIFY(qobject_cast<VentilationUnitObject*>(unit.data()));
        // Readers are found by the pair of device id and class id, here 2006 and 0. An entry under
        // class 0 would be shared by every function that has no class yet.
        QVERIFY(!manager.variableManager().classIdReader(qMakePair(2006, 0)));
        QVERIFY(qobject_cast<VentilationUnitObject*>(unit.data())->subUnits().isEmpty());
    }

    // The ventilation twins of records that carry nothing but their id: the unit's twin as the
    // link pass builds it, with its ten functions and no members, and the air subsystem's.
    {
        Zir::Enginery record;
        record.set_id(2007);
        ProviderList providers;
        MemberList members;
        DeviceArgs args{&record, providers, &manager};
        args.members = &members;
        const QSharedPointer<QObject> unit = simulated.build(int(Zir::EngineryType::VentilationUnit), 2007, args);
        auto* twin = qobject_cast<VentilationUnitCouple*>(unit.data());
        QVERIFY(twin && twin->unitMembers().isEmpty());
        // findChildren searches the whole tree below the twin, so function units held by a child
        // object are counted as well. Adding a function to the twin changes this number.
        QCOMPARE(twin->findChildren<Rozodu::LbkFUnitBase*>().size(), 10);
        // QCOMPARE wants both sides of the same type, hence the cast. The value 28315 fits into an
        // unsigned short, which reaches 65535.
        QCOMPARE(twin->targetTemperature(), static_cast<unsigned short>(28315));
        const QSharedPointer<QObject> air =
            buildOne(simulated, EntityTier::Subsystem, int(Zir::DuvovodazType::Air), 2008, &manager);
        QVERIFY(qobject_cast<AirCouple*>(air.data()));
    }

    // The other devices of the air path, of records that carry nothing but their id: each keeps
    // its functions at Unknown and registers no reader under class 0 either, and is invalid.
    {
        // Raised before each build, so the nineteen devices take the ids 2011 to 2029 and stay
        // below the 2040 at which the recuperator block starts.
        int airId = 2010;
        for (Zir::EngineryType::Enum type :
             {Zir::EngineryType::InflowAirFilter, Zir::EngineryType::OutflowAirValve,
              Zir::EngineryType::HeaterWaterValve, Zir::EngineryType::DuctTemperatureSensor,
              Zir::EngineryType::DuctHumiditySensor, Zir::EngineryType::AirDifferentialPressureSensor,
              Zir::EngineryType::CapillaryThermostat, Zir::EngineryType::InflowDuctFan,
              Zir::EngineryType::OutflowDuctFan, Zir::EngineryType::DuctHumidifier,
              Zir::EngineryType::ElectricAirHeater, Zir::EngineryType::WaterAirHeater,
              Zir::EngineryType::WaterAirCooler, Zir::EngineryType::PlateRecuperator,
              Zir::EngineryType::RotorRecuperator, Zir::EngineryType::CoolantRecuperator,
              Zir::EngineryType::BypassRecuperator, Zir::EngineryType::HeaterWaterPump,
              Zir::EngineryType::CoolerWaterPump}) {
            const QSharedPointer<QObject> device = buildOne(live, EntityTier::Device, int(type), ++airId, &manager);
            // Each class is checked only through the interface they have in common. On failure the
            // name of the type is printed, since the line itself is the same for every device in
            // the list.
            auto* equipment = qobject_cast<IEquipment*>(device.data());
            QVERIFY2(equipment, QMetaEnum::fromType<Zir::EngineryType::Enum>().valueToKey(int(type)));
            QVERIFY(!equipment->valid());
            QVERIFY(!manager.variableManager().classIdReader(qMakePair(airId, 0)));
        }
    }

    // A recuperator of each type's row, of a record that carries nothing but its id: its type is
    // none of the four, so it makes no part.
    {
        int airId = 2040;
        for (Zir::EngineryType::Enum type : {Zir::EngineryType::PlateRecuperator, Zir::EngineryType::RotorRecuperator,
                                             Zir::EngineryType::CoolantRecuperator,
                                             Zir::EngineryType::BypassRecuperator}) {
            const QSharedPointer<QObject> device = buildOne(live, EntityTier::Device, int(type), ++airId, &manager);
            auto* recuperator = qobject_cast<RecuperatorObject*>(device.data());
            QVERIFY2(recuperator, QMetaEnum::fromType<Zir::EngineryType::Enum>().valueToKey(int(type)));
            // The part objects are looked for in two ways: through the interfaces that the
            // recuperator hands out and among its children. A part that was created but not
            // published would still be found by the second way.
            QVERIFY(!recuperator->arInterface() && !recuperator->brInterface());
            QVERIFY(recuperator->findChildren<ActiveRecuperatorPart*>().isEmpty());
            QVERIFY(recuperator->findChildren<BypassRecuperatorObject*>().isEmpty());
        }
    }

    // The twins of the air path's devices, of records that carry nothing but their id: none
    // matches its kind's row, so every unit keeps class 0, as the live side reads nothing, and a
    // recuperator makes no kind object. Each goes with its readers.
    {
        struct TwinRow
        {
            // A row gives the type to build, the class expected and the class id of each function
            // unit in the order in which the twin creates them.
            Zir::EngineryType::Enum type;
            const char* name;
            QVector<int> classes;
        };
        using C = Rozodu::ClassId;
        // The same class may stand behind several types, as with the four recuperators. The length
        // of a class list is the number of units: the electric heater has three, all without a
        // class because the record names no type.
        const QVector<TwinRow> twins{
            {Zir::EngineryType::InflowAirFilter, "AirFilterCouple", {C::Unknown}},
            {Zir::EngineryType::OutflowAirFilter, "AirFilterCouple", {C::Unknown}},
            {Zir::EngineryType::DuctHumidifier, "DuctHumidifierCouple", {C::Unknown}},
            {Zir::EngineryType::PlateRecuperator, "RecuperatorCouple", {C::Unknown}},
            {Zir::EngineryType::RotorRecuperator, "RecuperatorCouple", {C::Unknown}},
            {Zir::EngineryType::CoolantRecuperator, "RecuperatorCouple", {C::Unknown}},
            {Zir::EngineryType::BypassRecuperator, "RecuperatorCouple", {C::Unknown}},
            {Zir::EngineryType::ElectricAirHeater, "ElectricAirHeaterCouple", {C::Unknown, C::Unknown, C::Unknown}},
            {Zir::EngineryType::WaterAirHeater, "WaterAirHeaterCouple", {C::Unknown, C::Unknown}},
            {Zir::EngineryType::WaterAirCooler, "WaterAirCoolerCouple", {C::Unknown, C::Unknown}},
        };
        int airId = 2060;
        for (const TwinRow& row : twins) {
            // Not const, because the twin is released by hand further down to see what its
            // destruction does.
            QSharedPointer<QObject> twin = buildOne(simulated, EntityTier::Device, int(row.type), ++airId, &manager);
            QVERIFY2(twin && qstrcmp(twin->metaObject()->className(),
                                     QByteArray("Vesk::Orvel::Logic::Entities::") + row.name)
                                 == 0,
                     row.name);
            // findChildren returns children in the order in which they were added, so the
            // comparison checks number, values and order together. A unit created in another place
            // in the constructor would show here once the classes differ.
            QVector<int> classes;
            for (const Rozodu::LbkFUnitBase* unit : twin->findChildren<Rozodu::LbkFUnitBase*>())
                classes << unit->clsId();
            QCOMPARE(classes, row.classes);
            QVERIFY(twin->findChildren<RecuperatorKindCouple*>().isEmpty());
            for (int cls : row.classes)
                QVERIFY2(manager.variableManager().classIdReader(qMakePair(airId, cls)), row.name);
            // This pointer is the only owner, so the twin is destroyed here and its units with it.
            // The lookups before and after the line together show that the reader was there and
            // was taken out by the destruction.
            twin.reset();
            for (int cls : row.classes)
                QVERIFY2(!manager.variableManager().classIdReader(qMakePair(airId, cls)), row.name);
        }
    }

    // The duct fan and water pump twins of records that carry nothing but their id: no family,
    // so every unit keeps class 0 and only the first takes the one reader there; the motor, the
    // chart unit and the on/off resource are children all the same, the resource on a generated
    // series, and nothing is logged on the way. Each goes with its reader.
    {
        // Covers the whole block. The two checks at its end look at warnings and critical messages
        // only, so debug output does not count.
        BelvoTest::MessageCapture quiet(false);
        int airId = 2080;
        for (Zir::EngineryType::Enum type : {Zir::EngineryType::InflowDuctFan, Zir::EngineryType::OutflowDuctFan,
                                             Zir::EngineryType::HeaterWaterPump, Zir::EngineryType::CoolerWaterPump}) {
            QSharedPointer<QObject> twin = buildOne(simulated, EntityTier::Device, int(type), ++airId, &manager);
            const bool fan = type == Zir::EngineryType::InflowDuctFan || type == Zir::EngineryType::OutflowDuctFan;
            // Exactly one of the two casts is expected to succeed, and the flag fan says which.
            // Every later use of the pointers goes through the same flag, so the null one is not
            // read.
            auto* fanTwin = qobject_cast<DuctFanCouple*>(twin.data());
            auto* pumpTwin = qobject_cast<WaterPumpCouple*>(twin.data());
            QVERIFY(fan ? fanTwin != nullptr : pumpTwin != nullptr);
            QVector<int> classes;
            for (const Rozodu::LbkFUnitBase* unit : twin->findChildren<Rozodu::LbkFUnitBase*>())
                classes << unit->clsId();
            // The round brackets matter: they ask for seven or three elements that all hold the
            // Unknown class. With braces it would be a list of the two numbers.
            QCOMPARE(classes, QVector<int>(fan ? 7 : 3, Rozodu::ClassId::Unknown));
            // The chart unit is searched for by its own type. It does not show up in the search
            // for function units above, so it is not part of the seven or three.
            QCOMPARE(twin->findChildren<Rozodu::LbkDataSetFUnit*>().size(), 1);
            QCOMPARE(twin->findChildren<LoopbackEngine*>().size(), fan ? 1 : 0);
            const OnOffLbkResource* resource = fan ? fanTwin->resource() : pumpTwin->resource();
            QVERIFY(resource && resource->parent() == twin.data() && !resource->series().isEmpty());
            // With no type in the record neither the direction of a fan nor the subtype of a pump
            // can be known, and -1 stands for that. 0 would not do as a mark if it is a valid
            // value of either.
            QCOMPARE(fan ? fanTwin->direction() : pumpTwin->subtype(), -1);
            QVERIFY(manager.variableManager().classIdReader(qMakePair(airId, 0)));
            twin.reset();
            QVERIFY(!manager.variableManager().classIdReader(qMakePair(airId, 0)));
        }
        QCOMPARE(quiet.texts(QtWarningMsg), QStringList());
        QCOMPARE(quiet.texts(QtCriticalMsg), QStringList());
    }

    // The sensor and capillary thermostat twins of records that carry nothing but their id: none
    // matches its kind's row, so their units keep class 0 (the failure takes the one reader
    // there), as their live sides read nothing. The measuring twins' resources are their children
    // on a generated series; nothing is logged on the way. Each goes with its readers.
    {
        struct SensorRow
        {
            // failure and chart are the class ids expected for the two units of a sensor twin. A
            // chart of -1 means that the twin has no chart unit at all, which differs from the
            // Unknown class of a chart unit that has not found its place.
            Zir::EngineryType::Enum type;
            int failure;
            int chart;
        };
        using C = Rozodu::ClassId;
        BelvoTest::MessageCapture quiet(false);
        int airId = 2100;
        for (const SensorRow& row : {SensorRow{Zir::EngineryType::DuctTemperatureSensor, C::Unknown, C::Unknown},
                                     SensorRow{Zir::EngineryType::DuctHumiditySensor, C::Unknown, C::Unknown},
                                     SensorRow{Zir::EngineryType::AirDifferentialPressureSensor, C::Unknown,
                                               C::Unknown},
                                     SensorRow{Zir::EngineryType::CapillaryThermostat, C::Unknown, -1}}) {
            QSharedPointer<QObject> twin = buildOne(simulated, EntityTier::Device, int(row.type), ++airId, &manager);
            // Stays null for the capillary thermostat, which has no resource. Only the rows with a
            // chart read it below.
            const ChartResource* resource = nullptr;
            if (auto* t = qobject_cast<ThermoSensorCouple*>(twin.data())) {
                resource = t->resource();
                QCOMPARE(t->subtype(), -1);
            } else if (auto* h = qobject_cast<DuctHumiditySensorCouple*>(twin.data()))
                resource = h->resource();
            else if (auto* p = qobject_cast<AirPressureSensorCouple*>(twin.data()))
                resource = p->resource();
            else
                QVERIFY(qobject_cast<CapillaryThermostatCouple*>(twin.data()));
            QVector<int> classes;
            for (const Rozodu::LbkFUnitBase* unit : twin->findChildren<Rozodu::LbkFUnitBase*>())
                classes << unit->clsId();
            // Here braces are right: the list has the one element given, the class of the failure
            // unit.
            QCOMPARE(classes, QVector<int>{row.failure});
            const QList<Rozodu::LbkDataSetFUnit*> charts = twin->findChildren<Rozodu::LbkDataSetFUnit*>();
            // A row with the chart mark -1 must have no chart unit. The Unknown class is not below
            // 0, so the three measuring sensors expect exactly one.
            QCOMPARE(charts.size(), row.chart < 0 ? 0 : 1);
            if (row.chart >= 0) {
                QCOMPARE(charts.first()->clsId(), row.chart);
                QVERIFY(resource && resource->parent() == twin.data() && !resource->series().isEmpty());
            }
            QVERIFY(manager.variableManager().classIdReader(qMakePair(airId, row.failure)));
            twin.reset();
            QVERIFY(!manager.variableManager().classIdReader(qMakePair(airId, row.failure)));
            if (row.chart >= 0)
                QVERIFY(!manager.variableManager().classIdReader(qMakePair(airId, row.chart)));
        }
        QCOMPARE(quiet.texts(QtWarningMsg), QStringList());
        QCOMPARE(quiet.texts(QtCriticalMsg), QStringList());
    }

    // The twins of both shading groups, of records that carry nothing but their id, in both
    // generations: no members; the shading group's two units read where it is addressed, the
    // mechanics group's three command variables are registered and its three flags listed;
    // nothing logged.
    for (bool items : {true, false}) {
        // The option is set at the head of each round, so both subsystems of a round are built in
        // the same generation. The rounds use the ids 2190 and 2191, then 2192 and 2193.
        m_options->setUseJSONPacketsInDemo(items);
        BelvoTest::MessageCapture quiet(false);
        const int shadingId = items ? 2190 : 2192;
        const QSharedPointer<QObject> shading =
            buildOne(simulated, EntityTier::Subsystem, int(Zir::DuvovodazType::Shading), shadingId, &manager);
        auto* group = qobject_cast<ShadingCouple*>(shading.data());
        QVERIFY(group && group->couples().isEmpty());
        QCOMPARE(group->findChildren<Rozodu::LbkFUnitBase*>().size(), 2);
        // A subsystem's reader is filed under devClassId() and not under the id of its record, so
        // a lookup with shadingId would ask for the wrong entry.
        QVERIFY(manager.variableManager().classIdReader(
            qMakePair(group->devClassId(), int(Rozodu::ClassId::Shading_Motion))));
        QVERIFY(group->initialRozodu().isEmpty() && group->initialVariables().isEmpty());
        const QSharedPointer<QObject> mechanics =
            buildOne(simulated, EntityTier::Subsystem, int(Zir::DuvovodazType::Mechanics), shadingId + 1, &manager);
        QCOMPARE(typeid(*mechanics), typeid(MechanicsCouple));
        // The exact type was compared in the line above and a mismatch has left the function, so
        // the static cast is sound. qobject_cast can't be used, as it needs a class with its own
        // meta-object.
        auto* legacy = static_cast<MechanicsCouple*>(mechanics.data());
        QVERIFY(legacy->couples().isEmpty());
        // A legacy variable is addressed by the device id times 256 plus an index. For the first
        // round that is 2191 * 256 + 4 = 560900. The index must stay below 256, or it would run
        // into the next device.
        QVERIFY(manager.variableManager().variableProcessor(uint((shadingId + 1) * 256 + 4)));
        QCOMPARE(legacy->initialVariables().size(), 3);
        QCOMPARE(quiet.texts(QtWarningMsg), QStringList());
        QCOMPARE(quiet.texts(QtCriticalMsg), QStringList());
    }
    // The loop ends with the option off, and the valve twins and the item shading twins below are
    // built for the item protocol.
    m_options->setUseJSONPacketsInDemo(true);

    // The air and water valve twins of records that carry nothing but their id: no family, so
    // every unit keeps class 0 and only the first takes the one reader there; the motor stands
    // at 0, and the chart unit and the valve resource are children all the same, the resource on
    // a generated series; nothing is logged on the way. Each goes with its reader.
    {
        BelvoTest::MessageCapture quiet(false);
        int airId = 2120;
        for (Zir::EngineryType::Enum type : {Zir::EngineryType::InflowAirValve, Zir::EngineryType::OutflowAirValve,
                                             Zir::EngineryType::HeaterWaterValve, Zir::EngineryType::CoolerWaterValve}) {
            QSharedPointer<QObject> twin = buildOne(simulated, EntityTier::Device, int(type), ++airId, &manager);
            // Tells the air valves from the water valves. As in the fan and pump block, it decides
            // which of the two cast pointers may be read.
            const bool flap = type == Zir::EngineryType::InflowAirValve || type == Zir::EngineryType::OutflowAirValve;
            auto* flapTwin = qobject_cast<AirValveCouple*>(twin.data());
            auto* valveTwin = qobject_cast<WaterValveCouple*>(twin.data());
            QVERIFY(flap ? flapTwin != nullptr : valveTwin != nullptr);
            QVector<int> classes;
            for (const Rozodu::LbkFUnitBase* unit : twin->findChildren<Rozodu::LbkFUnitBase*>())
                classes << unit->clsId();
            // Two units for an air valve and one for a water valve, all of the Unknown class.
            // Since they share the id and class 0, they compete for one reader entry, so the
            // lookup below can only ask whether there is one.
            QCOMPARE(classes, QVector<int>(flap ? 2 : 1, Rozodu::ClassId::Unknown));
            const QList<Rozodu::LbkDataSetFUnit*> charts = twin->findChildren<Rozodu::LbkDataSetFUnit*>();
            QCOMPARE(charts.size(), 1);
            QCOMPARE(charts.first()->clsId(), int(Rozodu::ClassId::Unknown));
            const LoopbackEngine* motor = flap ? flapTwin->motor() : valveTwin->motor();
            QVERIFY(motor && motor->parent() == twin.data() && motor->value() == 0);
            // The two valve classes return different resource types. The conditional needs one
            // common type for both branches, so each is cast to the shared base first.
            const EngLbkResource* resource = flap ? static_cast<const EngLbkResource*>(flapTwin->resource())
                                                  : static_cast<const EngLbkResource*>(valveTwin->resource());
            QVERIFY(resource && resource->parent() == twin.data() && !resource->series().isEmpty());
            QCOMPARE(flap ? flapTwin->direction() : valveTwin->subtype(), -1);
            QVERIFY(manager.variableManager().classIdReader(qMakePair(airId, 0)));
            twin.reset();
            QVERIFY(!manager.variableManager().classIdReader(qMakePair(airId, 0)));
        }
        QCOMPARE(quiet.texts(QtWarningMsg), QStringList());
        QCOMPARE(quiet.texts(QtCriticalMsg), QStringList());
    }

    // The shading twins of the item protocol, of records that carry nothing but their id: each
    // its own class, on its kind's functions whatever the record holds, its motors at rest at
    // their start, told as new, reachable by the drive interface the groups use; nothing logged
    // on the way. Each goes with its readers.
    {
        BelvoTest::MessageCapture quiet(false);
        int shadeId = 2140;
        struct ShadeRow
        {
            // The expected function classes stand in the order in which the twin creates its
            // units, movement before position, and for the blind the rotation and angle after
            // them.
            Zir::EngineryType::Enum type;
            QVector<int> classes;
        };
        using C = Rozodu::ClassId;
        const QVector<ShadeRow> shades{
            {Zir::EngineryType::Shutter, {C::Shutter_Motion, C::Shutter_PositionLevel}},
            {Zir::EngineryType::Curtain, {C::Curtain_Motion, C::Curtain_PositionLevel}},
            {Zir::EngineryType::Blind,
             {C::Blind_Motion, C::Blind_PositionLevel, C::Blind_Rotation, C::Blind_PositionAngle}}};
        for (const ShadeRow& row : shades) {
            QSharedPointer<QObject> twin = buildOne(simulated, EntityTier::Device, int(row.type), ++shadeId, &manager);
            QVERIFY(twin);
            const bool blind = row.type == Zir::EngineryType::Blind;
            // Compared by exact type because the curtain and shutter twins can't be told apart by
            // their class names. A cast to a common base would accept either of them.
            QVERIFY(row.type == Zir::EngineryType::Shutter   ? typeid(*twin) == typeid(ShutterCouple_)
                    : row.type == Zir::EngineryType::Curtain ? typeid(*twin) == typeid(CurtainCouple_)
                                                             : typeid(*twin) == typeid(BlindCouple_));
            QVector<int> classes;
            for (const Rozodu::LbkFUnitBase* unit : twin->findChildren<Rozodu::LbkFUnitBase*>()) {
                classes << unit->clsId();
                // Not only is a reader there, it is this very unit. With a class id of its own
                // each unit has its own entry, unlike the twins above that share class 0.
                QVERIFY(manager.variableManager().classIdReader(qMakePair(shadeId, unit->clsId())) == unit);
            }
            QCOMPARE(classes, row.classes);
            const QList<LoopbackEngine*> motors = twin->findChildren<LoopbackEngine*>();
            // A blind has a second motor for its slats. Motors come back in the order of creation,
            // so the first one is the position, which starts at 0, and the second is the angle,
            // which starts at -9000.
            QCOMPARE(motors.size(), blind ? 2 : 1);
            QVERIFY(motors.at(0)->state() == LoopbackEngine::Rest && motors.at(0)->value() == 0);
            if (blind)
                QVERIFY(motors.at(1)->state() == LoopbackEngine::Rest && motors.at(1)->value() == -9000);
            // The two drive interfaces exclude each other: a blind offers the one for two motors
            // only, a shutter or curtain the one for one motor only. A twin with both would be
            // addressed in two ways by its group.
            QCOMPARE(blind, qobject_cast<EngineFacility2*>(twin.data()) != nullptr);
            QCOMPARE(!blind, qobject_cast<EngineFacility*>(twin.data()) != nullptr);
            auto* couple = qobject_cast<EngineryCouple*>(twin.data());
            QVERIFY(couple && couple->isActive() && couple->initialVariables().isEmpty());
            // One item is expected per function, so two for a shutter or curtain and four for a
            // blind. The list belongs to the caller, which is why the items are deleted here.
            const QVector<Rozodu::SynItem*> initial = couple->initialRozodu();
            QCOMPARE(initial.size(), row.classes.size());
            qDeleteAll(initial);
            twin.reset();
            for (int cls : row.classes)
                QVERIFY(!manager.variableManager().classIdReader(qMakePair(shadeId, cls)));
        }
        QCOMPARE(quiet.texts(QtWarningMsg), QStringList());
        QCOMPARE(quiet.texts(QtCriticalMsg), QStringList());
    }

    // The first-generation shading twins of records that carry nothing but their id, built with
    // the item option off: each its own class, active, its drives at rest at their start, told
    // as new in legacy variables only, reachable by the drive interface the mechanics group
    // uses, listening on its command indices from birth; nothing logged. Each goes with them.
    {
        BelvoTest::MessageCapture quiet(false);
        // Must come before the builds, since the class is chosen at each call. The ids 2151 to
        // 2153 are separate from those of the item twins above.
        m_options->setUseJSONPacketsInDemo(false);
        int shadeId = 2150;
        for (Zir::EngineryType::Enum type :
             {Zir::EngineryType::Shutter, Zir::EngineryType::Curtain, Zir::EngineryType::Blind}) {
            QSharedPointer<QObject> twin = buildOne(simulated, EntityTier::Device, int(type), ++shadeId, &manager);
            QVERIFY(twin);
            const bool blind = type == Zir::EngineryType::Blind;
            QVERIFY(type == Zir::EngineryType::Shutter   ? typeid(*twin) == typeid(ShutterCouple)
                    : type == Zir::EngineryType::Curtain ? typeid(*twin) == typeid(CurtainCouple)
                                                         : typeid(*twin) == typeid(BlindCouple));
            const QList<LoopbackEngine*> motors = twin->findChildren<LoopbackEngine*>();
            QCOMPARE(motors.size(), blind ? 2 : 1);
            QVERIFY(motors.at(0)->state() == LoopbackEngine::Rest && motors.at(0)->value() == 0);
            if (blind)
                QVERIFY(motors.at(1)->state() == LoopbackEngine::Rest && motors.at(1)->value() == -90);
            // The first generation splits the interfaces in the same way as the second, so a group
            // can drive either generation. Only the scale differs: the angle starts at -90 here
            // and at -9000 there.
            QCOMPARE(blind, qobject_cast<EngineFacility2*>(twin.data()) != nullptr);
            QCOMPARE(!blind, qobject_cast<EngineFacility*>(twin.data()) != nullptr);
            auto* couple = qobject_cast<EngineryCouple*>(twin.data());
            QVERIFY(couple && couple->isActive() && couple->initialRozodu().isEmpty());
            // The start state goes out as legacy variables: six for one motor, twelve for the two
            // of a blind. The item list must be empty, or a session would be told the same state
            // twice.
            QCOMPARE(couple->initialVariables().size(), blind ? 12 : 6);
            // The blind repeats the four command indices of the first motor for the second, moved
            // up by 10: 0, 3, 6, 8 become 10, 13, 16, 18. For the shutter with id 2151, index 3 is
            // variable 2151 * 256 + 3 = 550659.
            const QVector<int> commands = blind ? QVector<int>{0, 3, 6, 8, 10, 13, 16, 18} : QVector<int>{0, 3, 6, 8};
            for (int index : commands)
                QVERIFY(manager.variableManager().variableProcessor(uint(shadeId * 256 + index)));
            twin.reset();
            for (int index : commands)
                QVERIFY(!manager.variableManager().variableProcessor(uint(shadeId * 256 + index)));
        }
        // Switched back as soon as the loop is done, before the log checks and the blocks that
        // build item classes again.
        m_options->setUseJSONPacketsInDemo(true);
        QCOMPARE(quiet.texts(QtWarningMsg), QStringList());
        QCOMPARE(quiet.texts(QtCriticalMsg), QStringList());
    }

    // The security subsystem and its sensors, of records that carry nothing but their id: the
    // subsystem has no intruder sensors, so it is valid at once, and listens to nothing before its
    // location attaches it; each sensor reads its own functions from birth and each twin answers
    // on its own, the detectors active, the intruder disarmed, the subsystem's twin disarmed with
    // its guard off; nothing logged. Each goes with its readers.
    {
        using C = Rozodu::ClassId;
        BelvoTest::MessageCapture quiet(false);
        const QSharedPointer<QObject> alarm =
            buildOne(live, EntityTier::Subsystem, int(Zir::DuvovodazType::Alarm), 2200, &manager);
        auto* subsystem = qobject_cast<AlarmObject*>(alarm.data());
        QVERIFY(subsystem && !subsystem->hasIntruderSensors() && subsystem->valid());
        // The guard function is looked up under devClassId(), the address of the subsystem. No
        // reader may be there yet, because the object has not been attached to a location.
        QVERIFY(!manager.variableManager().classIdReader(
            qMakePair(subsystem->devClassId(), int(C::Alarm_IntruderSensorsGuard))));
        const QSharedPointer<QObject> twinAlarm =
            buildOne(simulated, EntityTier::Subsystem, int(Zir::DuvovodazType::Alarm), 2201, &manager);
        auto* twinSubsystem = qobject_cast<AlarmCouple*>(twinAlarm.data());
        QVERIFY(twinSubsystem && twinSubsystem->intruderSensors().isEmpty());
        // With no intruder sensors the twin counts as disarmed and not as armed. Both questions
        // could be answered with yes for an empty set, so the expected answer is fixed here.
        QVERIFY(!twinSubsystem->guard() && !twinSubsystem->allArmed() && twinSubsystem->allDisarmed());
        struct SensorRow
        {
            Zir::EngineryType::Enum type;
            QVector<int> classes;
        };
        // Counted up for each build and not for each row: the fire sensor and its twin get 2211
        // and 2212, the intruder pair 2213 and 2214, and the leakage pair 2215 and 2216. The live
        // sensor and its twin therefore never look for the same reader.
        int sensorId = 2210;
        for (const SensorRow& row :
             {SensorRow{Zir::EngineryType::FireSensor, {C::FireSensor_Triggered}},
              SensorRow{Zir::EngineryType::IntruderSensor, {C::IntruderSensor_Triggered, C::IntruderSensor_Guard}},
              SensorRow{Zir::EngineryType::LeakageSensor, {C::LeakageSensor_Triggered}}}) {
            for (const EntityFactory* factory : {&live, &simulated}) {
                QSharedPointer<QObject> sensor = buildOne(*factory, EntityTier::Device, int(row.type), ++sensorId, &manager);
                QVERIFY(sensor);
                for (int cls : row.classes)
                    QVERIFY(manager.variableManager().classIdReader(qMakePair(sensorId, cls)));
                // The cast succeeds for the simulated objects only, so the live sensors skip this
                // check. A fire or leakage twin starts active, and an intruder twin starts
                // inactive because it is disarmed.
                if (auto* twin = dynamic_cast<EngineryCouple*>(sensor.data()))
                    QCOMPARE(twin->isActive(), row.type != Zir::EngineryType::IntruderSensor);
                sensor.reset();
                for (int cls : row.classes)
                    QVERIFY(!manager.variableManager().classIdReader(qMakePair(sensorId, cls)));
            }
        }
        QCOMPARE(quiet.texts(QtWarningMsg), QStringList());
        QCOMPARE(quiet.texts(QtCriticalMsg), QStringList());
    }

    // From QML, offscreen: devices of typed records, as the live registry builds them, written
    // through their channels by an editor.
    {
        // Unlike buildOne, this fills the record from JSON with its type, so the devices find
        // their functions and can send. The record is returned in an owning pointer because the
        // device is given a plain pointer to it, and the callers keep it beside the device.
        const auto typed = [](const char* type, int id) {
            auto record = std::make_unique<Zir::Enginery>();
            record->fill(QJsonObject{{"id", id}, {"type", QLatin1String(type)}});
            return record;
        };
        const auto buildTyped = [&](const Zir::Enginery& record) {
            ProviderList providers;
            MemberList members;
            DeviceArgs args{&record, providers, &manager};
            args.members = &members;
            // The key is taken from the record itself, so the row chosen and the type that the
            // device reads can't differ.
            const QSharedPointer<QObject> built = live.build(int(record.get_type()), record.get_id(), args);
            if (auto* shell = dynamic_cast<EngineryShell*>(built.data()))
                shell->invalidateAccessRights(false);
            return built;
        };
        // The types must be known to the QML engine before a component touches the objects, as the
        // scripts reach through properties such as fan.on to objects of other classes.
        System::registerAppQmlTypes();
        registerVentilationQmlTypes();
        const auto fanRecord = typed("InflowDuctFan", 2050);
        const auto heaterRecord = typed("ElectricAirHeater", 2051);
        const QSharedPointer<QObject> fan = buildTyped(*fanRecord);
        const QSharedPointer<QObject> heater = buildTyped(*heaterRecord);
        QVERIFY(qobject_cast<DuctFanObject*>(fan.data()) && qobject_cast<ElectricAirHeaterObject*>(heater.data()));
        QQmlEngine engine;
        // A context property does not take ownership, so the shared pointers above remain the
        // owners of both devices.
        engine.rootContext()->setContextProperty("fan", fan.data());
        engine.rootContext()->setContextProperty("heater", heater.data());
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nQtObject {\n"
                          "function fanOn() { fan.on.value = true }\n"
                          "function heaterLevel() { heater.powerLevel.value = 5000 }\n"
                          "}\n",
                          QUrl());
        const std::unique_ptr<QObject> root(component.create());
        // A mistake in the inline QML shows up as a null root object. The component's error text
        // is printed, because nothing else would say what was wrong with the script.
        QVERIFY2(root, qPrintable(component.errorString()));
        // Returns an empty object when nothing has been sent. The comparisons that use it then
        // fail in the normal way instead of reading the last element of an empty list.
        const auto lastSent = [&] {
            const auto items = manager.synItems();
            return items.isEmpty() ? QJsonObject() : items.last()->save();
        };
        // The manager has served all blocks above, so its list may already hold items. Only the
        // growth counts: one item after the first write, two after the second.
        const int before = manager.synItems().size();
        QVERIFY(QMetaObject::invokeMethod(root.get(), "fanOn"));
        QCOMPARE(manager.synItems().size(), before + 1);
        QCOMPARE(lastSent().value("address").toObject().value("class").toInt(), int(Rozodu::ClassId::InflowDuctFan_On));
        QCOMPARE(lastSent().value("data").toObject().value("value"), QJsonValue(true));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "heaterLevel"));
        QCOMPARE(manager.synItems().size(), before + 2);
        // The item is checked as it would be saved: the class in its address names the function
        // that was written, and the value must arrive unchanged, 5000 in and 5000 out.
        QCOMPARE(lastSent().value("address").toObject().value("class").toInt(),
                 int(Rozodu::ClassId::ElectricAirHeater_PowerLevel));
        QCOMPARE(lastSent().value("data").toObject().value("value"), QJsonValue(5000));

        // A recuperator's freezing threat reads what the device reports; a pump's chart
        // for a QML owner is a chart assistant, owned by it.
        registerHistoryQmlTypes();
        const auto recuperatorRecord = typed("RotorRecuperator", 2052);
        const auto pumpRecord = typed("HeaterWaterPump", 2053);
        const QSharedPointer<QObject> recuperator = buildTyped(*recuperatorRecord);
        const QSharedPointer<QObject> pump = buildTyped(*pumpRecord);
        QVERIFY(qobject_cast<RecuperatorObject*>(recuperator.data()) && qobject_cast<WaterPumpObject*>(pump.data()));
        engine.rootContext()->setContextProperty("recuperator", recuperator.data());
        engine.rootContext()->setContextProperty("pump", pump.data());
        QQmlComponent readers(&engine);
        // threat is a binding, so it is evaluated at creation and again when the channel reports a
        // change. page only serves as the owner that is passed to the chart function.
        readers.setData("import QtQml 2.15\nQtObject {\n"
                        "property var threat: recuperator.freezingThreat.value\n"
                        "property QtObject page: QtObject {}\n"
                        "function chart() { return pump.assistant(page) }\n"
                        "}\n",
                        QUrl());
        const std::unique_ptr<QObject> reader(readers.create());
        QVERIFY2(reader, qPrintable(readers.errorString()));
        // The value before any report, which makes the change to true after the item below
        // meaningful.
        QCOMPARE(reader->property("threat"), QVariant(false));
        {
            const QUuid key = QUuid::createUuid();
            Rozodu::SynItem item(&key, 0LL);
            // The item is marked as a state, as a report from the device, and addressed by device
            // id 2052 and the class of the freezing threat. Both must match the reader that the
            // recuperator registered, or the value would not change.
            item.setAction(Rozodu::Action::state);
            auto* address = new Rozodu::Address;
            address->setId(2052);
            address->setCls(int(Rozodu::ClassId::RotorRecuperator_FreezingThreat));
            item.set_address(address);
            item.set_data(Rozodu::createAtom(true));
            // The manager's mutex is held while the item is processed. The enclosing block ends
            // the lock before the property is read again.
            QMutexLocker lock(&manager.mutex());
            manager.variableManager().processItem(&item);
        }
        // No event loop runs between processing the item and this check, so the new value must
        // travel to the binding directly on this thread.
        QCOMPARE(reader->property("threat"), QVariant(true));
        QVariant chart;
        // A function written in QML returns its result as a QVariant, so the return argument has
        // to be of that type. The object pointer is taken out of it in the next line.
        QVERIFY(QMetaObject::invokeMethod(reader.get(), "chart", Q_RETURN_ARG(QVariant, chart)));
        auto* assistant = qvariant_cast<ChartAssistant*>(chart);
        QVERIFY(assistant);
        // The assistant must be a child of the page it was asked for, so that it goes when the
        // page goes.
        QCOMPARE(assistant->parent(), reader->property("page").value<QObject*>());
        QCOMPARE(assistant->chartClass(), Rozodu::ClassId::HeaterWaterPump_Chart);
    }

    // The generic devices and their twins of records that carry nothing but their id: the
    // kind's empty record, so no title, no surfaces, a shown label; the twins' links are their
    // defaults and the portal twin's location is none.
    {
        // Each kind uses two ids, one for the device and one for its twin, so the loop takes 2061
        // to 2066.
        int genericId = 2060;
        for (Zir::EngineryType::Enum type :
             {Zir::EngineryType::Button, Zir::EngineryType::Dashboard, Zir::EngineryType::Portal}) {
            const char* name = QMetaEnum::fromType<Zir::EngineryType::Enum>().valueToKey(int(type));
            const QSharedPointer<QObject> device = buildOne(live, EntityTier::Device, int(type), ++genericId, &manager);
            auto* generic = dynamic_cast<IGenericObject*>(device.data());
            QVERIFY2(generic, name);
            // The surfaces are read in two forms, the list taken from the record and the model
            // offered to QML, and both must be empty.
            QVERIFY(!generic->hideLabel() && generic->zirSurfaces().empty() && generic->surfaces()->tags().isEmpty());
            QCOMPARE(generic->title()->value(), QVariant(QString()));
            const QSharedPointer<QObject> twin = buildOne(simulated, EntityTier::Device, int(type), ++genericId, &manager);
            auto* couple = dynamic_cast<IJenericCouple*>(twin.data());
            QVERIFY2(couple && !couple->hideLabel() && couple->title().isEmpty(), name);
        }
        const QSharedPointer<QObject> portal =
            buildOne(simulated, EntityTier::Device, int(Zir::EngineryType::Portal), 2070, &manager);
        // -1 stands for a portal without a target location, as the record names none.
        QCOMPARE(qobject_cast<PortalCouple*>(portal.data())->locationID(), -1);
        QCOMPARE(qobject_cast<PortalCouple*>(portal.data())->url(),
                 QUrl(QStringLiteral("belvo://loadProject?cloudCode=612093706151")));
        const QSharedPointer<QObject> dashboard =
            buildOne(simulated, EntityTier::Device, int(Zir::EngineryType::Dashboard), 2071, &manager);
        QCOMPARE(qobject_cast<DashboardCouple*>(dashboard.data())->url(), QUrl(QStringLiteral("http://127.0.0.1:58080/fmtLog")));

        // The editor, indicator, regulator and selector of such records describe nothing and
        // accept no name; the editor and the indicator are valid, the other two not yet.
        const auto liveOne = [&](Zir::EngineryType::Enum type) {
            return buildOne(live, EntityTier::Device, int(type), ++genericId, &manager);
        };
        const auto twinOne = [&](Zir::EngineryType::Enum type) {
            return buildOne(simulated, EntityTier::Device, int(type), ++genericId, &manager);
        };
        const QSharedPointer<QObject> editor = liveOne(Zir::EngineryType::Editor);
        auto* editorObject = qobject_cast<EditorObject*>(editor.data());
        // Both the description and the model built from it must be empty. An editor without forms
        // is still valid, since there is nothing it would have to wait for, and the same holds for
        // the indicator below.
        QVERIFY(editorObject->formsParams().empty() && editorObject->forms()->tags().isEmpty());
        QVERIFY(editorObject->valid());
        const QSharedPointer<QObject> indicator = liveOne(Zir::EngineryType::Indicator);
        auto* indicatorObject = qobject_cast<IndicatorObject*>(indicator.data());
        QVERIFY(indicatorObject->metricsParams().empty() && indicatorObject->alarmsParams().empty());
        QVERIFY(indicatorObject->assistantMgrs().empty() && indicatorObject->metrics()->tags().isEmpty()
                && indicatorObject->alarms()->tags().isEmpty() && indicatorObject->valid());
        const QSharedPointer<QObject> regulator = liveOne(Zir::EngineryType::Regulator);
        const RegulatorParams params = qobject_cast<RegulatorObject*>(regulator.data())->params();
        // Limits that the record does not give are NaN and not 0, since 0 could be a real limit.
        // NaN is not equal to itself, so only std::isnan can test for it. The precision is an
        // integer and uses -1 instead.
        QVERIFY(std::isnan(params.min()) && std::isnan(params.max()) && std::isnan(params.step())
                && std::isnan(params.base()) && params.precision() == -1);
        const QSharedPointer<QObject> selector = liveOne(Zir::EngineryType::Selector);
        QVERIFY(qobject_cast<SelectorObject*>(selector.data())->modesParams().empty());
        QVERIFY(!qobject_cast<SelectorObject*>(selector.data())->valid());
        const QSharedPointer<QObject> editorTwin = twinOne(Zir::EngineryType::Editor);
        QVERIFY(dynamic_cast<EditorCouple*>(editorTwin.data())->forms().isNull());
        for (Zir::EngineryType::Enum type : {Zir::EngineryType::Indicator, Zir::EngineryType::Selector}) {
            const QSharedPointer<QObject> quiet = twinOne(type);
            QVERIFY(qobject_cast<EngineryCouple*>(quiet.data())->initialRozodu().isEmpty());
        }
        const QSharedPointer<QObject> regulatorTwin = twinOne(Zir::EngineryType::Regulator);
        QCOMPARE(qobject_cast<RegulatorCouple*>(regulatorTwin.data())->level(), 0.0);
        // The regulator twin tells a new session one item even without a described range, while
        // the indicator and selector twins tell nothing. The caller owns the item and deletes it.
        const QVector<Rozodu::SynItem*> level = qobject_cast<RegulatorCouple*>(regulatorTwin.data())->initialRozodu();
        QCOMPARE(level.size(), 1);
        qDeleteAll(level);
    }

    // The generics subsystem's twin is referenced from birth and tells a session nothing; the
    // resource subsystems answer their class ids and wait for their location.
    {
        const QSharedPointer<QObject> generics =
            buildOne(simulated, EntityTier::Subsystem, int(Zir::DuvovodazType::Generics), 2090, &manager);
        auto* couple = dynamic_cast<GenericsCouple*>(generics.data());
        // A reference count of 1 right after construction sets this twin apart from the live
        // containers below, which start at 0 until a location refers to them.
        QVERIFY(couple && couple->refCount() == 1 && couple->initialRozodu().isEmpty()
                && couple->initialVariables().isEmpty());
        QCOMPARE(int(couple->self()), 1120000);
        int containerId = 2090;
        // Each container answers with a fixed number that depends on its type and not on the id of
        // its record: Heating gives 1121000 whether the record says 2091 or something else.
        for (const auto& row : {qMakePair(Zir::DuvovodazType::Heating, 1121000),
                                qMakePair(Zir::DuvovodazType::Cooling, 1122000),
                                qMakePair(Zir::DuvovodazType::Electricity, 1123000),
                                qMakePair(Zir::DuvovodazType::Gas, 1124000)}) {
            const QSharedPointer<QObject> container =
                buildOne(live, EntityTier::Subsystem, int(row.first), ++containerId, &manager);
            auto* shell = dynamic_cast<ContainerObject*>(container.data());
            QVERIFY(shell && shell->refCount() == 0);
            QCOMPARE(int(shell->self()), row.second);
            // These subsystems have no twin, so the simulated factory must return null for the
            // same type.
            QVERIFY(buildOne(simulated, EntityTier::Subsystem, int(row.first), ++containerId, &manager).isNull());
        }
    }

    // The objects built for no record: this layer's own history entities are among them.
    QVERIFY(live.contains(QStringLiteral("HistoryObject")));
    QVERIFY(simulated.contains(QStringLiteral("HistoryCouple")));
    int count = 0;
    // The table is a plain array whose length comes back through the pointer, so count has to be
    // read after the call.
    const FactoryTables::CompanionClass* companions = FactoryTables::companions(&count);
    for (int i = 0; i < count; ++i) {
        const FactoryTables::CompanionClass& row = companions[i];
        // Only companions built from the entity arguments are tried, as those arguments are all
        // that this loop prepares.
        if (row.args != ArgKind::Entity)
            continue;
        const EntityFactory& factory = row.side == FactorySide::Live ? live : simulated;
        // Companions have no type key, so they are made by class name. As with the table rows, an
        // object is expected exactly when the factory of that side holds the name.
        const QSharedPointer<QObject> object =
            factory.make(row.className, EntityArgs{7, QStringLiteral("History"), &manager});
        QCOMPARE(object.isNull(), !factory.contains(QLatin1String(row.className)));
        if (object)
            QVERIFY(QByteArray(object->metaObject()->className()).endsWith(QByteArray("::") + row.className));
    }
}

// The moc file is included after the classes because PlainDevice and TestEntityFactory declare
// Q_OBJECT in this source file. Without it their meta-object code would not be compiled and the
// program would not link.
BELVO_TEST_MAIN(TestEntityFactory)
#include "tst_entityfactory.moc"
