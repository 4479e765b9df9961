// The attributes class of each type key, one row per key, extracted once from the attributes
// tables of the archive format; edit rows by hand. Checked by
// tests/model/zirrecords/tst_zirrecords.cpp and tests/model/zirattributes/tst_zirattributes.cpp.
#include "model/attributes/AttributesFactory.h"

#include "model/attributes/AllAttributes.h"

namespace Vesk::Orvel::Zir {

namespace {

// The makers share one signature, no parameters and an Attributes* result, so the address of each
// fits the last column of a table row. A maker returns a new object and nothing here keeps the
// pointer, so the caller owns it and must delete it or hand it to a shared pointer. No maker reads
// JSON: the record holds no archive data until its fill is called. Plain functions are needed
// because C++ gives no way to take the address of a constructor.
Attributes* makeAirbitMgrAttributes() { return new AirbitMgrAttributes; }
Attributes* makeAirbitPvdAttributes() { return new AirbitPvdAttributes; }
// A row that points here yields an AnimeoMgrAttributes whose clone comes from XAttributes and
// copies the concrete class, with its UrlDesc, LoginDesc and PollRateDesc parts. The Attributes*
// result hides that type, so code that needs the URL or the login has to cast back to the concrete
// class.
Attributes* makeAnimeoMgrAttributes() { return new AnimeoMgrAttributes; }
Attributes* makeAnimeoRemoteAttributes() { return new AnimeoRemoteAttributes; }
// Serves three enginery keys, SwitchingLight, RgbLight and RgbwLight, so a field added to
// BasicLightAttributes reaches all three. DimmingLight, TunableWhiteLight and DynamicLight have
// makers of their own.
Attributes* makeBasicLightAttributes() { return new BasicLightAttributes; }
Attributes* makeButtonAttributes() { return new ButtonAttributes; }
Attributes* makeCameraAttributes() { return new CameraAttributes; }
// Used by the Duvovodaz table, not by the enginery table, where Thermoregulator has its own class.
Attributes* makeClimateAttributes() { return new ClimateAttributes; }
Attributes* makeCoolmasterPvdAttributes() { return new CoolmasterPvdAttributes; }
// Shared by MeetingRoom and Workplace, so the record alone does not tell which of the two it
// belongs to.
Attributes* makeCoworkingResourceAttributes() { return new CoworkingResourceAttributes; }
Attributes* makeDashboardAttributes() { return new DashboardAttributes; }
// Used by seven provider keys: the light sensor, presence sensor, push button, input and feedback
// keys of Dali, and the light sensor and presence sensor keys of KestraDali. The remaining Dali
// and KestraDali keys go to the maker below, so check the row before assuming which of the two
// classes a record has.
Attributes* makeDefaultDali2PvdAttributes() { return new DefaultDali2PvdAttributes; }
Attributes* makeDefaultDaliPvdAttributes() { return new DefaultDaliPvdAttributes; }
Attributes* makeDefaultMgrAttributes() { return new DefaultMgrAttributes; }
// The class behind eight manager keys: Dali, Mercury, Knx, KestraRelay, KestraDO, KestraDI,
// KestraAO and KestraAI. A change to its fields or to its fill affects them together. KestraDali
// is not among them, since it has KestraDaliMgrAttributes.
Attributes* makeDefaultMqttMgrAttributes() { return new DefaultMqttMgrAttributes; }
Attributes* makeDimmingLightAttributes() { return new DimmingLightAttributes; }
Attributes* makeDoorPhoneAttributes() { return new DoorPhoneAttributes; }
Attributes* makeDynamicLightAttributes() { return new DynamicLightAttributes; }
Attributes* makeEditorAttributes() { return new EditorAttributes; }
Attributes* makeEibMgrAttributes() { return new EibMgrAttributes; }
Attributes* makeEibMotorAttributes() { return new EibMotorAttributes; }
Attributes* makeEibROPvdAttributes() { return new EibROPvdAttributes; }
// Covers EibDimmer, EibRelay and EibThermoregulatorTarget, while EibTemperatureSensor uses the RO
// class above and EibMotor has a class to itself.
Attributes* makeEibRWPvdAttributes() { return new EibRWPvdAttributes; }
Attributes* makeEibThermoCtrlAbbAttributes() { return new EibThermoCtrlAbbAttributes; }
Attributes* makeEibThermoCtrlHdlMiracAttributes() { return new EibThermoCtrlHdlMiracAttributes; }
Attributes* makeEibThermoCtrlIntAttributes() { return new EibThermoCtrlIntAttributes; }
Attributes* makeEwsMailboxAttributes() { return new EwsMailboxAttributes; }
Attributes* makeEwsMgrAttributes() { return new EwsMgrAttributes; }
// Seven provider keys lead here, four from Hdl and three from Tis, the extra one being
// HdlTemperature. Scenes and sequences are shared between the two families in the same way, but
// HdlPanelAttributes and HdlSensorAttributes are used by Hdl keys alone.
Attributes* makeHdlOrTisChannelAttributes() { return new HdlOrTisChannelAttributes; }
Attributes* makeHdlOrTisMgrAttributes() { return new HdlOrTisMgrAttributes; }
Attributes* makeHdlOrTisSceneAttributes() { return new HdlOrTisSceneAttributes; }
Attributes* makeHdlOrTisSequenceAttributes() { return new HdlOrTisSequenceAttributes; }
Attributes* makeHdlPanelAttributes() { return new HdlPanelAttributes; }
Attributes* makeHdlSensorAttributes() { return new HdlSensorAttributes; }
Attributes* makeIndicatorAttributes() { return new IndicatorAttributes; }
Attributes* makeKestraDaliMgrAttributes() { return new KestraDaliMgrAttributes; }
// Relay, DO, DI, AO and AI providers of Kestra all use this class, six keys in total because the
// relay has both a single and a group key. Their managers likewise share DefaultMqttMgrAttributes.
Attributes* makeKestraIOChannelAttributes() { return new KestraIOChannelAttributes; }
Attributes* makeKnxBasePvdAttributes() { return new KnxBasePvdAttributes; }
Attributes* makeKnxControlPvdAttributes() { return new KnxControlPvdAttributes; }
Attributes* makeKnxMotorAttributes() { return new KnxMotorAttributes; }
Attributes* makeMechanicsAttributes() { return new MechanicsAttributes; }
Attributes* makeMercuryPvdAttributes() { return new MercuryPvdAttributes; }
Attributes* makeModbusGenericAttributes() { return new ModbusGenericAttributes; }
Attributes* makeModbusMgrAttributes() { return new ModbusMgrAttributes; }
Attributes* makePanelAttributes() { return new PanelAttributes; }
Attributes* makePortalAttributes() { return new PortalAttributes; }
Attributes* makeRegulatorAttributes() { return new RegulatorAttributes; }
Attributes* makeRubezh08MgrAttributes() { return new Rubezh08MgrAttributes; }
Attributes* makeRubezh08PvdAttributes() { return new Rubezh08PvdAttributes; }
Attributes* makeScenarioAttributes() { return new ScenarioAttributes; }
Attributes* makeSelectorAttributes() { return new SelectorAttributes; }
Attributes* makeSopraSrvAttributes() { return new SopraSrvAttributes; }
// Used by the dimmer, relay, temperature sensor, thermoregulator and motor keys of Teletask; its
// flag, condition, mood and process function keys use the maker below.
Attributes* makeTeletaskDevAttributes() { return new TeletaskDevAttributes; }
Attributes* makeTeletaskObjAttributes() { return new TeletaskObjAttributes; }
Attributes* makeThermoregulatorAttributes() { return new ThermoregulatorAttributes; }
Attributes* makeTunableWhiteLightAttributes() { return new TunableWhiteLightAttributes; }
Attributes* makeUbroDimmerAttributes() { return new UbroDimmerAttributes; }
Attributes* makeUbroGroupAttributes() { return new UbroGroupAttributes; }
Attributes* makeUbroMgrAttributes() { return new UbroMgrAttributes; }
Attributes* makeVentilationUnitAttributes() { return new VentilationUnitAttributes; }
Attributes* makeVintraMgrAttributes() { return new VintraMgrAttributes; }
Attributes* makeVintraPvdAttributes() { return new VintraPvdAttributes; }
Attributes* makeZwayAlarmAttributes() { return new ZwayAlarmAttributes; }
// Serves six Zway provider keys, three switches and three sensors. ZwaySensorAlarm is the
// exception and uses ZwayAlarmAttributes.
Attributes* makeZwayBaseAttributes() { return new ZwayBaseAttributes; }
Attributes* makeZwayMgrAttributes() { return new ZwayMgrAttributes; }

// A row is a type key, the class name as text and the maker of that class. The compiler cannot
// check the text against the maker, so change both together: Sopra names SopraSrvAttributes and
// points at makeSopraSrvAttributes. Where a key has no attributes class, as with Ferro, both
// columns are null, so test the maker before calling it. Keeping such a row lets a known key
// without attributes be told from a key that is not listed. Each of the five tables ends with an
// Unknown row of this null form.
const AttributesFactoryRow kServerRows[] = {
    {ServerType::Sopra, "SopraSrvAttributes", &makeSopraSrvAttributes},
    {ServerType::Ferro, nullptr, nullptr},
    {ServerType::Unknown, nullptr, nullptr},
};

// Several manager keys share a class, so a class name does not identify its key: Hdl and Tis both
// give HdlOrTisMgrAttributes, and Teletask and CoolMasterNet both give DefaultMgrAttributes.
// Nothing in the array ties the position of a row to the number of its key, so match on the key
// column and do not index by key. For example, the row with ManagerType::Animeo leads to
// makeAnimeoMgrAttributes. Bolid, Script and Unknown have no maker, so 22 of the 25 rows can
// produce a record.
const AttributesFactoryRow kManagerRows[] = {
    {ManagerType::Teletask, "DefaultMgrAttributes", &makeDefaultMgrAttributes},
    {ManagerType::Eib, "EibMgrAttributes", &makeEibMgrAttributes},
    {ManagerType::Hdl, "HdlOrTisMgrAttributes", &makeHdlOrTisMgrAttributes},
    {ManagerType::Tis, "HdlOrTisMgrAttributes", &makeHdlOrTisMgrAttributes},
    {ManagerType::Rubezh08, "Rubezh08MgrAttributes", &makeRubezh08MgrAttributes},
    {ManagerType::CoolMasterNet, "DefaultMgrAttributes", &makeDefaultMgrAttributes},
    {ManagerType::Zway, "ZwayMgrAttributes", &makeZwayMgrAttributes},
    {ManagerType::Dali, "DefaultMqttMgrAttributes", &makeDefaultMqttMgrAttributes},
    {ManagerType::Vintra, "VintraMgrAttributes", &makeVintraMgrAttributes},
    {ManagerType::KestraDali, "KestraDaliMgrAttributes", &makeKestraDaliMgrAttributes},
    {ManagerType::Mercury, "DefaultMqttMgrAttributes", &makeDefaultMqttMgrAttributes},
    {ManagerType::Ubro, "UbroMgrAttributes", &makeUbroMgrAttributes},
    {ManagerType::Ews, "EwsMgrAttributes", &makeEwsMgrAttributes},
    {ManagerType::Knx, "DefaultMqttMgrAttributes", &makeDefaultMqttMgrAttributes},
    {ManagerType::Bolid, nullptr, nullptr},
    {ManagerType::Airbit, "AirbitMgrAttributes", &makeAirbitMgrAttributes},
    {ManagerType::Animeo, "AnimeoMgrAttributes", &makeAnimeoMgrAttributes},
    {ManagerType::Script, nullptr, nullptr},
    {ManagerType::Modbus, "ModbusMgrAttributes", &makeModbusMgrAttributes},
    {ManagerType::KestraRelay, "DefaultMqttMgrAttributes", &makeDefaultMqttMgrAttributes},
    {ManagerType::KestraDO, "DefaultMqttMgrAttributes", &makeDefaultMqttMgrAttributes},
    {ManagerType::KestraDI, "DefaultMqttMgrAttributes", &makeDefaultMqttMgrAttributes},
    {ManagerType::KestraAO, "DefaultMqttMgrAttributes", &makeDefaultMqttMgrAttributes},
    {ManagerType::KestraAI, "DefaultMqttMgrAttributes", &makeDefaultMqttMgrAttributes},
    {ManagerType::Unknown, nullptr, nullptr},
};

// The prefix of a key does not settle its class, so look at each row. TeletaskMotor shares
// TeletaskDevAttributes with the dimmer and relay, while TeletaskFlag uses TeletaskObjAttributes.
// KestraDaliCombiPresence uses DefaultDaliPvdAttributes, although KestraDaliPresenceSensor uses
// DefaultDali2PvdAttributes. Seven of the 96 rows have no maker: EibThermoregulatorGira,
// EibThermoregulatorHdl, the three Bolid keys, ScriptExternal and Unknown.
// EibThermoregulatorHdlMirac does have one, so it must not be confused with the plain Hdl key.
const AttributesFactoryRow kProviderRows[] = {
    {ProviderType::TeletaskDimmer, "TeletaskDevAttributes", &makeTeletaskDevAttributes},
    {ProviderType::TeletaskRelay, "TeletaskDevAttributes", &makeTeletaskDevAttributes},
    {ProviderType::TeletaskTemperatureSensor, "TeletaskDevAttributes", &makeTeletaskDevAttributes},
    {ProviderType::TeletaskThermoregulator, "TeletaskDevAttributes", &makeTeletaskDevAttributes},
    {ProviderType::TeletaskFlag, "TeletaskObjAttributes", &makeTeletaskObjAttributes},
    {ProviderType::TeletaskCondition, "TeletaskObjAttributes", &makeTeletaskObjAttributes},
    {ProviderType::TeletaskLocalMood, "TeletaskObjAttributes", &makeTeletaskObjAttributes},
    {ProviderType::TeletaskTimedMood, "TeletaskObjAttributes", &makeTeletaskObjAttributes},
    {ProviderType::TeletaskGeneralMood, "TeletaskObjAttributes", &makeTeletaskObjAttributes},
    {ProviderType::TeletaskProcessFunction, "TeletaskObjAttributes", &makeTeletaskObjAttributes},
    {ProviderType::TeletaskMotor, "TeletaskDevAttributes", &makeTeletaskDevAttributes},
    {ProviderType::EibDimmer, "EibRWPvdAttributes", &makeEibRWPvdAttributes},
    {ProviderType::EibRelay, "EibRWPvdAttributes", &makeEibRWPvdAttributes},
    {ProviderType::EibMotor, "EibMotorAttributes", &makeEibMotorAttributes},
    {ProviderType::EibTemperatureSensor, "EibROPvdAttributes", &makeEibROPvdAttributes},
    {ProviderType::EibThermoregulatorTarget, "EibRWPvdAttributes", &makeEibRWPvdAttributes},
    {ProviderType::EibThermoregulatorAbb, "EibThermoCtrlAbbAttributes", &makeEibThermoCtrlAbbAttributes},
    {ProviderType::EibThermoregulatorIntesis, "EibThermoCtrlIntAttributes", &makeEibThermoCtrlIntAttributes},
    {ProviderType::EibThermoregulatorGira, nullptr, nullptr},
    {ProviderType::EibThermoregulatorHdl, nullptr, nullptr},
    {ProviderType::EibThermoregulatorHdlMirac, "EibThermoCtrlHdlMiracAttributes", &makeEibThermoCtrlHdlMiracAttributes},
    {ProviderType::HdlSingleChannel, "HdlOrTisChannelAttributes", &makeHdlOrTisChannelAttributes},
    {ProviderType::HdlUniversalSwitch, "HdlOrTisChannelAttributes", &makeHdlOrTisChannelAttributes},
    {ProviderType::HdlCurtainSwitch, "HdlOrTisChannelAttributes", &makeHdlOrTisChannelAttributes},
    {ProviderType::HdlTemperature, "HdlOrTisChannelAttributes", &makeHdlOrTisChannelAttributes},
    {ProviderType::HdlPanel, "HdlPanelAttributes", &makeHdlPanelAttributes},
    {ProviderType::HdlScene, "HdlOrTisSceneAttributes", &makeHdlOrTisSceneAttributes},
    {ProviderType::HdlSequence, "HdlOrTisSequenceAttributes", &makeHdlOrTisSequenceAttributes},
    {ProviderType::HdlSensor8InOne315, "HdlSensorAttributes", &makeHdlSensorAttributes},
    {ProviderType::HdlSensor8InOne314, "HdlSensorAttributes", &makeHdlSensorAttributes},
    {ProviderType::HdlSensor12InOne, "HdlSensorAttributes", &makeHdlSensorAttributes},
    {ProviderType::HdlSensorsInOne, "HdlSensorAttributes", &makeHdlSensorAttributes},
    {ProviderType::TisSingleChannel, "HdlOrTisChannelAttributes", &makeHdlOrTisChannelAttributes},
    {ProviderType::TisUniversalSwitch, "HdlOrTisChannelAttributes", &makeHdlOrTisChannelAttributes},
    {ProviderType::TisCurtainSwitch, "HdlOrTisChannelAttributes", &makeHdlOrTisChannelAttributes},
    {ProviderType::TisScene, "HdlOrTisSceneAttributes", &makeHdlOrTisSceneAttributes},
    {ProviderType::TisSequence, "HdlOrTisSequenceAttributes", &makeHdlOrTisSequenceAttributes},
    {ProviderType::Rubezh08AlarmLoop, "Rubezh08PvdAttributes", &makeRubezh08PvdAttributes},
    {ProviderType::Rubezh08FireLoop, "Rubezh08PvdAttributes", &makeRubezh08PvdAttributes},
    {ProviderType::Rubezh08ExecutableDevice, "Rubezh08PvdAttributes", &makeRubezh08PvdAttributes},
    {ProviderType::CoolMasterNetThermosensor, "CoolmasterPvdAttributes", &makeCoolmasterPvdAttributes},
    {ProviderType::CoolMasterNetIndoorUnit, "CoolmasterPvdAttributes", &makeCoolmasterPvdAttributes},
    {ProviderType::ZwaySwitchBinary, "ZwayBaseAttributes", &makeZwayBaseAttributes},
    {ProviderType::ZwaySwitchMultilevel, "ZwayBaseAttributes", &makeZwayBaseAttributes},
    {ProviderType::ZwaySwitchColor, "ZwayBaseAttributes", &makeZwayBaseAttributes},
    {ProviderType::ZwaySensorBinary, "ZwayBaseAttributes", &makeZwayBaseAttributes},
    {ProviderType::ZwaySensorTemperature, "ZwayBaseAttributes", &makeZwayBaseAttributes},
    {ProviderType::ZwaySensorLuminance, "ZwayBaseAttributes", &makeZwayBaseAttributes},
    {ProviderType::ZwaySensorAlarm, "ZwayAlarmAttributes", &makeZwayAlarmAttributes},
    {ProviderType::DaliDimmer, "DefaultDaliPvdAttributes", &makeDefaultDaliPvdAttributes},
    {ProviderType::DaliRelay, "DefaultDaliPvdAttributes", &makeDefaultDaliPvdAttributes},
    {ProviderType::DaliTunableWhite, "DefaultDaliPvdAttributes", &makeDefaultDaliPvdAttributes},
    {ProviderType::DaliLightSensor, "DefaultDali2PvdAttributes", &makeDefaultDali2PvdAttributes},
    {ProviderType::DaliPresenceSensor, "DefaultDali2PvdAttributes", &makeDefaultDali2PvdAttributes},
    {ProviderType::DaliPushButton, "DefaultDali2PvdAttributes", &makeDefaultDali2PvdAttributes},
    {ProviderType::DaliRgbwaf, "DefaultDaliPvdAttributes", &makeDefaultDaliPvdAttributes},
    {ProviderType::DaliEmergency, "DefaultDaliPvdAttributes", &makeDefaultDaliPvdAttributes},
    {ProviderType::DaliMotor, "DefaultDaliPvdAttributes", &makeDefaultDaliPvdAttributes},
    {ProviderType::DaliInput, "DefaultDali2PvdAttributes", &makeDefaultDali2PvdAttributes},
    {ProviderType::DaliFeedback, "DefaultDali2PvdAttributes", &makeDefaultDali2PvdAttributes},
    {ProviderType::VintraDimmer, "VintraPvdAttributes", &makeVintraPvdAttributes},
    {ProviderType::VintraRelay, "VintraPvdAttributes", &makeVintraPvdAttributes},
    {ProviderType::VintraCombiLight, "VintraPvdAttributes", &makeVintraPvdAttributes},
    {ProviderType::VintraCombiPresence, "VintraPvdAttributes", &makeVintraPvdAttributes},
    {ProviderType::VintraTunableWhite, "VintraPvdAttributes", &makeVintraPvdAttributes},
    {ProviderType::KestraDaliDimmer, "DefaultDaliPvdAttributes", &makeDefaultDaliPvdAttributes},
    {ProviderType::KestraDaliRelay, "DefaultDaliPvdAttributes", &makeDefaultDaliPvdAttributes},
    {ProviderType::KestraDaliCombiLight, "DefaultDaliPvdAttributes", &makeDefaultDaliPvdAttributes},
    {ProviderType::KestraDaliCombiPresence, "DefaultDaliPvdAttributes", &makeDefaultDaliPvdAttributes},
    {ProviderType::KestraDaliTunableWhite, "DefaultDaliPvdAttributes", &makeDefaultDaliPvdAttributes},
    {ProviderType::KestraDaliLightSensor, "DefaultDali2PvdAttributes", &makeDefaultDali2PvdAttributes},
    {ProviderType::KestraDaliPresenceSensor, "DefaultDali2PvdAttributes", &makeDefaultDali2PvdAttributes},
    {ProviderType::MercuryElectricMeter, "MercuryPvdAttributes", &makeMercuryPvdAttributes},
    {ProviderType::UbroDimmer, "UbroDimmerAttributes", &makeUbroDimmerAttributes},
    {ProviderType::UbroGroup, "UbroGroupAttributes", &makeUbroGroupAttributes},
    {ProviderType::EwsRoom, "EwsMailboxAttributes", &makeEwsMailboxAttributes},
    {ProviderType::EwsEquipment, "EwsMailboxAttributes", &makeEwsMailboxAttributes},
    {ProviderType::KnxDimmer, "KnxControlPvdAttributes", &makeKnxControlPvdAttributes},
    {ProviderType::KnxRelay, "KnxControlPvdAttributes", &makeKnxControlPvdAttributes},
    {ProviderType::KnxMotor, "KnxMotorAttributes", &makeKnxMotorAttributes},
    {ProviderType::KnxTemperatureSensor, "KnxBasePvdAttributes", &makeKnxBasePvdAttributes},
    {ProviderType::BolidRelay, nullptr, nullptr},
    {ProviderType::BolidFireSensor, nullptr, nullptr},
    {ProviderType::BolidIntruderSensor, nullptr, nullptr},
    {ProviderType::AirbitOrionDimmer, "AirbitPvdAttributes", &makeAirbitPvdAttributes},
    {ProviderType::AirbitUbroDimmer, "AirbitPvdAttributes", &makeAirbitPvdAttributes},
    {ProviderType::AnimeoRemote, "AnimeoRemoteAttributes", &makeAnimeoRemoteAttributes},
    {ProviderType::ScriptExternal, nullptr, nullptr},
    {ProviderType::ModbusGeneric, "ModbusGenericAttributes", &makeModbusGenericAttributes},
    {ProviderType::KestraRelaySingle, "KestraIOChannelAttributes", &makeKestraIOChannelAttributes},
    {ProviderType::KestraRelayGroup, "KestraIOChannelAttributes", &makeKestraIOChannelAttributes},
    {ProviderType::KestraDOChannel, "KestraIOChannelAttributes", &makeKestraIOChannelAttributes},
    {ProviderType::KestraDIChannel, "KestraIOChannelAttributes", &makeKestraIOChannelAttributes},
    {ProviderType::KestraAOChannel, "KestraIOChannelAttributes", &makeKestraIOChannelAttributes},
    {ProviderType::KestraAIChannel, "KestraIOChannelAttributes", &makeKestraIOChannelAttributes},
    {ProviderType::Unknown, nullptr, nullptr},
};

// A null maker is the usual case here and not an error: 23 of the 72 rows name a class and 49 hold
// nulls. Related keys can differ, as Curtain and Blind share MechanicsAttributes while Shutter and
// Screen have none. To give a key such as Fan attributes, set both null columns of its existing
// row instead of adding a second row for the same key. A class new to the tables also needs a
// maker above and a header reachable through AllAttributes.h.
const AttributesFactoryRow kEngineryRows[] = {
    {EngineryType::SwitchingLight, "BasicLightAttributes", &makeBasicLightAttributes},
    {EngineryType::DimmingLight, "DimmingLightAttributes", &makeDimmingLightAttributes},
    {EngineryType::TunableWhiteLight, "TunableWhiteLightAttributes", &makeTunableWhiteLightAttributes},
    {EngineryType::RgbLight, "BasicLightAttributes", &makeBasicLightAttributes},
    {EngineryType::RgbwLight, "BasicLightAttributes", &makeBasicLightAttributes},
    {EngineryType::DynamicLight, "DynamicLightAttributes", &makeDynamicLightAttributes},
    {EngineryType::LightSensor, nullptr, nullptr},
    {EngineryType::PresenceSensor, nullptr, nullptr},
    {EngineryType::LightingArea, nullptr, nullptr},
    {EngineryType::EmergencyUnit, nullptr, nullptr},
    {EngineryType::Door, nullptr, nullptr},
    {EngineryType::Turnstile, nullptr, nullptr},
    {EngineryType::AudioRenderer, nullptr, nullptr},
    {EngineryType::VideoRenderer, nullptr, nullptr},
    {EngineryType::Pool, nullptr, nullptr},
    {EngineryType::ColdWaterMeter, nullptr, nullptr},
    {EngineryType::HotWaterMeter, nullptr, nullptr},
    {EngineryType::WasteWaterMeter, nullptr, nullptr},
    {EngineryType::TemperatureSensor, nullptr, nullptr},
    {EngineryType::Thermoregulator, "ThermoregulatorAttributes", &makeThermoregulatorAttributes},
    {EngineryType::Fan, nullptr, nullptr},
    {EngineryType::HeatedFloor, nullptr, nullptr},
    {EngineryType::Stove, nullptr, nullptr},
    {EngineryType::Panel, "PanelAttributes", &makePanelAttributes},
    {EngineryType::Camera, "CameraAttributes", &makeCameraAttributes},
    {EngineryType::DoorPhone, "DoorPhoneAttributes", &makeDoorPhoneAttributes},
    {EngineryType::Scenario, "ScenarioAttributes", &makeScenarioAttributes},
    {EngineryType::PushSensor, nullptr, nullptr},
    {EngineryType::FireSensor, nullptr, nullptr},
    {EngineryType::IntruderSensor, nullptr, nullptr},
    {EngineryType::LeakageSensor, nullptr, nullptr},
    {EngineryType::MotionSensor, nullptr, nullptr},
    {EngineryType::Shutter, nullptr, nullptr},
    {EngineryType::Curtain, "MechanicsAttributes", &makeMechanicsAttributes},
    {EngineryType::Blind, "MechanicsAttributes", &makeMechanicsAttributes},
    {EngineryType::Screen, nullptr, nullptr},
    {EngineryType::MeetingRoom, "CoworkingResourceAttributes", &makeCoworkingResourceAttributes},
    {EngineryType::Workplace, "CoworkingResourceAttributes", &makeCoworkingResourceAttributes},
    {EngineryType::VentilationUnit, "VentilationUnitAttributes", &makeVentilationUnitAttributes},
    {EngineryType::ElectricAirHeater, nullptr, nullptr},
    {EngineryType::WaterAirHeater, nullptr, nullptr},
    {EngineryType::WaterAirCooler, nullptr, nullptr},
    {EngineryType::PlateRecuperator, nullptr, nullptr},
    {EngineryType::RotorRecuperator, nullptr, nullptr},
    {EngineryType::CoolantRecuperator, nullptr, nullptr},
    {EngineryType::BypassRecuperator, nullptr, nullptr},
    {EngineryType::InflowDuctFan, nullptr, nullptr},
    {EngineryType::OutflowDuctFan, nullptr, nullptr},
    {EngineryType::InflowAirFilter, nullptr, nullptr},
    {EngineryType::OutflowAirFilter, nullptr, nullptr},
    {EngineryType::InflowAirValve, nullptr, nullptr},
    {EngineryType::OutflowAirValve, nullptr, nullptr},
    {EngineryType::HeaterWaterValve, nullptr, nullptr},
    {EngineryType::CoolerWaterValve, nullptr, nullptr},
    {EngineryType::HeaterWaterPump, nullptr, nullptr},
    {EngineryType::CoolerWaterPump, nullptr, nullptr},
    {EngineryType::DuctTemperatureSensor, nullptr, nullptr},
    {EngineryType::ImmersionTemperatureSensor, nullptr, nullptr},
    {EngineryType::DuctHumidifier, nullptr, nullptr},
    {EngineryType::DuctHumiditySensor, nullptr, nullptr},
    {EngineryType::AirDifferentialPressureSensor, nullptr, nullptr},
    {EngineryType::CapillaryThermostat, nullptr, nullptr},
    {EngineryType::InflowAirPipe, nullptr, nullptr},
    {EngineryType::OutflowAirPipe, nullptr, nullptr},
    {EngineryType::Dashboard, "DashboardAttributes", &makeDashboardAttributes},
    {EngineryType::Portal, "PortalAttributes", &makePortalAttributes},
    {EngineryType::Button, "ButtonAttributes", &makeButtonAttributes},
    {EngineryType::Selector, "SelectorAttributes", &makeSelectorAttributes},
    {EngineryType::Indicator, "IndicatorAttributes", &makeIndicatorAttributes},
    {EngineryType::Regulator, "RegulatorAttributes", &makeRegulatorAttributes},
    {EngineryType::Editor, "EditorAttributes", &makeEditorAttributes},
    {EngineryType::Unknown, nullptr, nullptr},
};

// Climate is the one row with a maker; the other 16 hold nulls. Similar names in other tables are
// separate keys: Mechanics here is a DuvovodazType without a maker, though the enginery table uses
// makeMechanicsAttributes for Curtain and Blind. A key therefore has meaning only together with
// its table, which is why attributesFactory takes the entity kind.
const AttributesFactoryRow kDuvovodazRows[] = {
    {DuvovodazType::Lighting, nullptr, nullptr},
    {DuvovodazType::Access, nullptr, nullptr},
    {DuvovodazType::Multiroom, nullptr, nullptr},
    {DuvovodazType::Water, nullptr, nullptr},
    {DuvovodazType::Climate, "ClimateAttributes", &makeClimateAttributes},
    {DuvovodazType::Handling, nullptr, nullptr},
    {DuvovodazType::Alarm, nullptr, nullptr},
    {DuvovodazType::Mechanics, nullptr, nullptr},
    {DuvovodazType::Coworking, nullptr, nullptr},
    {DuvovodazType::Air, nullptr, nullptr},
    {DuvovodazType::Shading, nullptr, nullptr},
    {DuvovodazType::Generics, nullptr, nullptr},
    {DuvovodazType::Heating, nullptr, nullptr},
    {DuvovodazType::Cooling, nullptr, nullptr},
    {DuvovodazType::Electricity, nullptr, nullptr},
    {DuvovodazType::Gas, nullptr, nullptr},
    {DuvovodazType::Unknown, nullptr, nullptr},
};

} // namespace

// Picks the row table for one kind of entity. Getting a record takes two lookups, this one by kind
// and then a search of the returned rows for the type key, which is left to the caller. With kind
// Provider and key UbroGroup, the result is kProviderRows with a count of 96, and the maker in the
// matching row creates a UbroGroupAttributes. The result points at a static array and copies no
// rows, so it stays valid for the whole run and must not be freed.
AttributesFactoryTable attributesFactory(EntityType::Enum kind)
{
    // The tables and makers sit in an unnamed namespace, so other source files can reach them by
    // way of this switch but not by name. A new kind of entity with its own table needs a case
    // here; without one it falls to the default and looks like a kind that has no attributes.
    // Because a default is present, compilers commonly give no warning about an enumerator left
    // out.
    switch (kind) {
    case EntityType::Server:
        // The count is taken from the array itself, 3 for the server table, so adding or removing
        // a row needs no edit here. std::size accepts the array but would not compile for a bare
        // pointer, so it has to be applied to the named table. The int conversion turns its
        // unsigned result into a signed count.
        return {kServerRows, int(std::size(kServerRows))};
    case EntityType::Manager:
        return {kManagerRows, int(std::size(kManagerRows))};
    case EntityType::Provider:
        return {kProviderRows, int(std::size(kProviderRows))};
    case EntityType::Enginery:
        return {kEngineryRows, int(std::size(kEngineryRows))};
    case EntityType::Duvovodaz:
        return {kDuvovodazRows, int(std::size(kDuvovodazRows))};
    // Any other value of kind gets an empty table instead of a failure. A loop bounded by the
    // count runs zero times, but the row pointer is null, so test the count before reading a first
    // row. This differs from a null maker: here there is no row for the key, while there the row
    // exists and names no class.
    default:
        return {nullptr, 0};
    }
}

} // namespace Vesk::Orvel::Zir
