// Which entity class each record type builds, extracted once from the entity factory tables;
// edit rows by hand. Checked by tests/entities/registry/tst_entityfactory.cpp.

#include "entities/core/registry/FactoryTables.h"

#include "model/ZirEnums.h"

#include <iterator>

namespace Vesk::Orvel::Logic::Entities::FactoryTables {

namespace {

using O = BuildOutcome;
using A = ArgKind;
using C = ClassChoice;

// One row per key of the type enumeration, in declaration order; columns: live, simulated.
// Each column: outcome, argument kind, how the class is chosen, class, alternative class.

const FactoryRow serverRows[] = {
    {Zir::ServerType::Sopra, "Sopra", {O::Build, A::Server, C::Single, "SopraObject", nullptr}, {O::Build, A::Server, C::Single, "SopraCouple", nullptr}},
    {Zir::ServerType::Ferro, "Ferro", {O::Build, A::Server, C::Single, "FerroObject", nullptr}, {O::Build, A::Server, C::Single, "FerroCouple", nullptr}},
    {Zir::ServerType::Unknown, "Unknown", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
};

// Four managers build on both sides: Dali, Vintra, KestraDali and Ubro. Ews, Knx, Animeo, Modbus
// and KestraRelay build on the live side only, and their simulated column is Silent rather than
// Log. Mercury and Script are Silent on both sides; the remaining rows are Log on both. Ews is the
// one row in these tables that takes ManagerOptions and chooses BySource, so it names two live
// classes, EwsDemoObject and the alternative EwsHostObject. Knx and KestraRelay share
// DefaultMqttMgrObject, so a change to that class reaches both. A column that builds nothing keeps
// ArgKind None and null class names.
const FactoryRow managerRows[] = {
    {Zir::ManagerType::Teletask, "Teletask", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Eib, "Eib", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Hdl, "Hdl", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Tis, "Tis", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Rubezh08, "Rubezh08", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::CoolMasterNet, "CoolMasterNet", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Zway, "Zway", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Dali, "Dali", {O::Build, A::Manager, C::Single, "DaliObject", nullptr}, {O::Build, A::Manager, C::Single, "DaliCouple", nullptr}},
    {Zir::ManagerType::Vintra, "Vintra", {O::Build, A::Manager, C::Single, "VintraObject", nullptr}, {O::Build, A::Manager, C::Single, "VintraCouple", nullptr}},
    {Zir::ManagerType::KestraDali, "KestraDali", {O::Build, A::Manager, C::Single, "KestraDaliObject", nullptr}, {O::Build, A::Manager, C::Single, "KestraDaliCouple", nullptr}},
    {Zir::ManagerType::Mercury, "Mercury", {O::Silent, A::None, C::Single, nullptr, nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Ubro, "Ubro", {O::Build, A::Manager, C::Single, "UbroObject", nullptr}, {O::Build, A::Manager, C::Single, "UbroCouple", nullptr}},
    {Zir::ManagerType::Ews, "Ews", {O::Build, A::ManagerOptions, C::BySource, "EwsDemoObject", "EwsHostObject"}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Knx, "Knx", {O::Build, A::Manager, C::Single, "DefaultMqttMgrObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Bolid, "Bolid", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Airbit, "Airbit", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Animeo, "Animeo", {O::Build, A::Manager, C::Single, "AnimeoObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Script, "Script", {O::Silent, A::None, C::Single, nullptr, nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Modbus, "Modbus", {O::Build, A::Manager, C::Single, "ModbusObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::KestraRelay, "KestraRelay", {O::Build, A::Manager, C::Single, "DefaultMqttMgrObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::KestraDO, "KestraDO", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::KestraDI, "KestraDI", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::KestraAO, "KestraAO", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::KestraAI, "KestraAI", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ManagerType::Unknown, "Unknown", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
};

// Each column that builds here takes the Provider argument and a Single class, so the rows differ
// only in outcome and class name. Several keys may share a class: JointDaliDmRlObject serves
// eight, five with the Dali prefix (dimmer, relay, tunable white, RGBWAF, emergency) and three
// with KestraDali (dimmer, relay, tunable white). The two families also share the JointDali2LS and
// JointDali2PS classes, but each KestraDali combi key has a class of its own. A manager that
// builds does not mean that all its providers do: DaliMotor and UbroGroup are Silent, while
// DaliInput, DaliFeedback and VintraTunableWhite are Log.
const FactoryRow providerRows[] = {
    {Zir::ProviderType::TeletaskDimmer, "TeletaskDimmer", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TeletaskRelay, "TeletaskRelay", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TeletaskTemperatureSensor, "TeletaskTemperatureSensor", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TeletaskThermoregulator, "TeletaskThermoregulator", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TeletaskFlag, "TeletaskFlag", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TeletaskCondition, "TeletaskCondition", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TeletaskLocalMood, "TeletaskLocalMood", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TeletaskTimedMood, "TeletaskTimedMood", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TeletaskGeneralMood, "TeletaskGeneralMood", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TeletaskProcessFunction, "TeletaskProcessFunction", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TeletaskMotor, "TeletaskMotor", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EibDimmer, "EibDimmer", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EibRelay, "EibRelay", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EibMotor, "EibMotor", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EibTemperatureSensor, "EibTemperatureSensor", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EibThermoregulatorTarget, "EibThermoregulatorTarget", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EibThermoregulatorAbb, "EibThermoregulatorAbb", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EibThermoregulatorIntesis, "EibThermoregulatorIntesis", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EibThermoregulatorGira, "EibThermoregulatorGira", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EibThermoregulatorHdl, "EibThermoregulatorHdl", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EibThermoregulatorHdlMirac, "EibThermoregulatorHdlMirac", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::HdlSingleChannel, "HdlSingleChannel", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::HdlUniversalSwitch, "HdlUniversalSwitch", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::HdlCurtainSwitch, "HdlCurtainSwitch", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::HdlTemperature, "HdlTemperature", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::HdlPanel, "HdlPanel", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::HdlScene, "HdlScene", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::HdlSequence, "HdlSequence", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::HdlSensor8InOne315, "HdlSensor8InOne315", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::HdlSensor8InOne314, "HdlSensor8InOne314", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::HdlSensor12InOne, "HdlSensor12InOne", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::HdlSensorsInOne, "HdlSensorsInOne", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TisSingleChannel, "TisSingleChannel", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TisUniversalSwitch, "TisUniversalSwitch", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TisCurtainSwitch, "TisCurtainSwitch", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TisScene, "TisScene", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::TisSequence, "TisSequence", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::Rubezh08AlarmLoop, "Rubezh08AlarmLoop", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::Rubezh08FireLoop, "Rubezh08FireLoop", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::Rubezh08ExecutableDevice, "Rubezh08ExecutableDevice", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::CoolMasterNetThermosensor, "CoolMasterNetThermosensor", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::CoolMasterNetIndoorUnit, "CoolMasterNetIndoorUnit", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::ZwaySwitchBinary, "ZwaySwitchBinary", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::ZwaySwitchMultilevel, "ZwaySwitchMultilevel", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::ZwaySwitchColor, "ZwaySwitchColor", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::ZwaySensorBinary, "ZwaySensorBinary", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::ZwaySensorTemperature, "ZwaySensorTemperature", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::ZwaySensorLuminance, "ZwaySensorLuminance", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::ZwaySensorAlarm, "ZwaySensorAlarm", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::DaliDimmer, "DaliDimmer", {O::Build, A::Provider, C::Single, "JointDaliDmRlObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDaliDmRlCouple", nullptr}},
    {Zir::ProviderType::DaliRelay, "DaliRelay", {O::Build, A::Provider, C::Single, "JointDaliDmRlObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDaliDmRlCouple", nullptr}},
    {Zir::ProviderType::DaliTunableWhite, "DaliTunableWhite", {O::Build, A::Provider, C::Single, "JointDaliDmRlObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDaliDmRlCouple", nullptr}},
    {Zir::ProviderType::DaliLightSensor, "DaliLightSensor", {O::Build, A::Provider, C::Single, "JointDali2LSObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDali2LSCouple", nullptr}},
    {Zir::ProviderType::DaliPresenceSensor, "DaliPresenceSensor", {O::Build, A::Provider, C::Single, "JointDali2PSObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDali2PSCouple", nullptr}},
    {Zir::ProviderType::DaliPushButton, "DaliPushButton", {O::Build, A::Provider, C::Single, "JointDali2BtnObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDali2BtnCouple", nullptr}},
    {Zir::ProviderType::DaliRgbwaf, "DaliRgbwaf", {O::Build, A::Provider, C::Single, "JointDaliDmRlObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDaliDmRlCouple", nullptr}},
    {Zir::ProviderType::DaliEmergency, "DaliEmergency", {O::Build, A::Provider, C::Single, "JointDaliDmRlObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDaliDmRlCouple", nullptr}},
    {Zir::ProviderType::DaliMotor, "DaliMotor", {O::Silent, A::None, C::Single, nullptr, nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::DaliInput, "DaliInput", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::DaliFeedback, "DaliFeedback", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::VintraDimmer, "VintraDimmer", {O::Build, A::Provider, C::Single, "VintraDmRlObject", nullptr}, {O::Build, A::Provider, C::Single, "VintraDmRlCouple", nullptr}},
    {Zir::ProviderType::VintraRelay, "VintraRelay", {O::Build, A::Provider, C::Single, "VintraDmRlObject", nullptr}, {O::Build, A::Provider, C::Single, "VintraDmRlCouple", nullptr}},
    {Zir::ProviderType::VintraCombiLight, "VintraCombiLight", {O::Build, A::Provider, C::Single, "VintraCLObject", nullptr}, {O::Build, A::Provider, C::Single, "VintraCLCouple", nullptr}},
    {Zir::ProviderType::VintraCombiPresence, "VintraCombiPresence", {O::Build, A::Provider, C::Single, "VintraCPObject", nullptr}, {O::Build, A::Provider, C::Single, "VintraCPCouple", nullptr}},
    {Zir::ProviderType::VintraTunableWhite, "VintraTunableWhite", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::KestraDaliDimmer, "KestraDaliDimmer", {O::Build, A::Provider, C::Single, "JointDaliDmRlObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDaliDmRlCouple", nullptr}},
    {Zir::ProviderType::KestraDaliRelay, "KestraDaliRelay", {O::Build, A::Provider, C::Single, "JointDaliDmRlObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDaliDmRlCouple", nullptr}},
    {Zir::ProviderType::KestraDaliCombiLight, "KestraDaliCombiLight", {O::Build, A::Provider, C::Single, "KestraDaliCLObject", nullptr}, {O::Build, A::Provider, C::Single, "KestraDaliCLCouple", nullptr}},
    {Zir::ProviderType::KestraDaliCombiPresence, "KestraDaliCombiPresence", {O::Build, A::Provider, C::Single, "KestraDaliCPObject", nullptr}, {O::Build, A::Provider, C::Single, "KestraDaliCPCouple", nullptr}},
    {Zir::ProviderType::KestraDaliTunableWhite, "KestraDaliTunableWhite", {O::Build, A::Provider, C::Single, "JointDaliDmRlObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDaliDmRlCouple", nullptr}},
    {Zir::ProviderType::KestraDaliLightSensor, "KestraDaliLightSensor", {O::Build, A::Provider, C::Single, "JointDali2LSObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDali2LSCouple", nullptr}},
    {Zir::ProviderType::KestraDaliPresenceSensor, "KestraDaliPresenceSensor", {O::Build, A::Provider, C::Single, "JointDali2PSObject", nullptr}, {O::Build, A::Provider, C::Single, "JointDali2PSCouple", nullptr}},
    {Zir::ProviderType::MercuryElectricMeter, "MercuryElectricMeter", {O::Silent, A::None, C::Single, nullptr, nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::UbroDimmer, "UbroDimmer", {O::Build, A::Provider, C::Single, "UbroDmObject", nullptr}, {O::Build, A::Provider, C::Single, "UbroDmCouple", nullptr}},
    {Zir::ProviderType::UbroGroup, "UbroGroup", {O::Silent, A::None, C::Single, nullptr, nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EwsRoom, "EwsRoom", {O::Build, A::Provider, C::Single, "EwsResourceObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::EwsEquipment, "EwsEquipment", {O::Build, A::Provider, C::Single, "EwsResourceObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::KnxDimmer, "KnxDimmer", {O::Build, A::Provider, C::Single, "KnxDmRlObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::KnxRelay, "KnxRelay", {O::Build, A::Provider, C::Single, "KnxDmRlObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::KnxMotor, "KnxMotor", {O::Build, A::Provider, C::Single, "KnxMotorObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::KnxTemperatureSensor, "KnxTemperatureSensor", {O::Build, A::Provider, C::Single, "KnxTmpSensorObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::BolidRelay, "BolidRelay", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::BolidFireSensor, "BolidFireSensor", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::BolidIntruderSensor, "BolidIntruderSensor", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::AirbitOrionDimmer, "AirbitOrionDimmer", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::AirbitUbroDimmer, "AirbitUbroDimmer", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::AnimeoRemote, "AnimeoRemote", {O::Build, A::Provider, C::Single, "AnimeoRemoteObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::ScriptExternal, "ScriptExternal", {O::Silent, A::None, C::Single, nullptr, nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::ModbusGeneric, "ModbusGeneric", {O::Build, A::Provider, C::Single, "ModbusGenericObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::KestraRelaySingle, "KestraRelaySingle", {O::Build, A::Provider, C::Single, "KestraIOChannelObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::KestraRelayGroup, "KestraRelayGroup", {O::Build, A::Provider, C::Single, "KestraIOChannelObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::KestraDOChannel, "KestraDOChannel", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::KestraDIChannel, "KestraDIChannel", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::KestraAOChannel, "KestraAOChannel", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::KestraAIChannel, "KestraAIChannel", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::ProviderType::Unknown, "Unknown", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
};

// This table uses the widest mix of outcomes. LightingArea, DoorPhone and VentilationUnit are
// Deferred, each with an argument kind of its own, and unlike the other outcomes that are not
// Build, Deferred still names a class. IdList appears only in the simulated column, for Panel,
// Camera, DoorPhone and the two air pipes, and names no class. Six light types, LightSensor,
// PresenceSensor and EmergencyUnit take Device when live but DeviceHistory when simulated; other
// simulated builds take plain Device. Shutter, Curtain and Blind choose ByGeneration, with the
// underscore name in the class column and the plain name as the alternative, so swapping the two
// would reverse the choice.
const FactoryRow deviceRows[] = {
    {Zir::EngineryType::SwitchingLight, "SwitchingLight", {O::Build, A::Device, C::Single, "SwitchingLightObject", nullptr}, {O::Build, A::DeviceHistory, C::Single, "SwitchingLightCouple", nullptr}},
    {Zir::EngineryType::DimmingLight, "DimmingLight", {O::Build, A::Device, C::Single, "DimmingLightObject", nullptr}, {O::Build, A::DeviceHistory, C::Single, "DimmingLightCouple", nullptr}},
    {Zir::EngineryType::TunableWhiteLight, "TunableWhiteLight", {O::Build, A::Device, C::Single, "TunableWhiteLightObject", nullptr}, {O::Build, A::DeviceHistory, C::Single, "TunableWhiteLightCouple", nullptr}},
    {Zir::EngineryType::RgbLight, "RgbLight", {O::Build, A::Device, C::Single, "RgbLightObject", nullptr}, {O::Build, A::DeviceHistory, C::Single, "RgbLightCouple", nullptr}},
    {Zir::EngineryType::RgbwLight, "RgbwLight", {O::Build, A::Device, C::Single, "RgbwLightObject", nullptr}, {O::Build, A::DeviceHistory, C::Single, "RgbwLightCouple", nullptr}},
    {Zir::EngineryType::DynamicLight, "DynamicLight", {O::Build, A::Device, C::Single, "DynamicLightObject", nullptr}, {O::Build, A::DeviceHistory, C::Single, "DynamicLightCouple", nullptr}},
    {Zir::EngineryType::LightSensor, "LightSensor", {O::Build, A::Device, C::Single, "LightSensorObject", nullptr}, {O::Build, A::DeviceHistory, C::Single, "LightSensorCouple", nullptr}},
    {Zir::EngineryType::PresenceSensor, "PresenceSensor", {O::Build, A::Device, C::Single, "PresenceSensorObject", nullptr}, {O::Build, A::DeviceHistory, C::Single, "PresenceSensorCouple", nullptr}},
    {Zir::EngineryType::LightingArea, "LightingArea", {O::Deferred, A::LightingArea, C::Single, "LightingAreaObject", nullptr}, {O::Deferred, A::LightingArea, C::Single, "LightingAreaCouple", nullptr}},
    {Zir::EngineryType::EmergencyUnit, "EmergencyUnit", {O::Build, A::Device, C::Single, "EmergencyUnitObject", nullptr}, {O::Build, A::DeviceHistory, C::Single, "EmergencyUnitCouple", nullptr}},
    {Zir::EngineryType::Door, "Door", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::Turnstile, "Turnstile", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::AudioRenderer, "AudioRenderer", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::VideoRenderer, "VideoRenderer", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::Pool, "Pool", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::ColdWaterMeter, "ColdWaterMeter", {O::Build, A::Device, C::Single, "WaterMeterObject", nullptr}, {O::Build, A::Device, C::Single, "WaterMeterCouple", nullptr}},
    {Zir::EngineryType::HotWaterMeter, "HotWaterMeter", {O::Build, A::Device, C::Single, "WaterMeterObject", nullptr}, {O::Build, A::Device, C::Single, "WaterMeterCouple", nullptr}},
    {Zir::EngineryType::WasteWaterMeter, "WasteWaterMeter", {O::Build, A::Device, C::Single, "WaterMeterObject", nullptr}, {O::Build, A::Device, C::Single, "WaterMeterCouple", nullptr}},
    {Zir::EngineryType::TemperatureSensor, "TemperatureSensor", {O::Build, A::Device, C::Single, "TmpSensorObject", nullptr}, {O::Build, A::Device, C::Single, "TmpSensorCouple", nullptr}},
    {Zir::EngineryType::Thermoregulator, "Thermoregulator", {O::Build, A::Device, C::Single, "ThermoregulatorObject", nullptr}, {O::Build, A::Device, C::Single, "ThermoregulatorCouple", nullptr}},
    {Zir::EngineryType::Fan, "Fan", {O::Build, A::Device, C::Single, "FanObject", nullptr}, {O::Build, A::Device, C::Single, "FanCouple", nullptr}},
    {Zir::EngineryType::HeatedFloor, "HeatedFloor", {O::Build, A::Device, C::Single, "HeatedFloorObject", nullptr}, {O::Build, A::Device, C::Single, "HeatedFloorCouple", nullptr}},
    {Zir::EngineryType::Stove, "Stove", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::Panel, "Panel", {O::Build, A::Device, C::Single, "PanelObject", nullptr}, {O::IdList, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::Camera, "Camera", {O::Build, A::Device, C::Single, "CameraObject", nullptr}, {O::IdList, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::DoorPhone, "DoorPhone", {O::Deferred, A::DoorPhone, C::Single, "DoorPhoneObject", nullptr}, {O::IdList, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::Scenario, "Scenario", {O::Build, A::Device, C::Single, "ScenarioObject", nullptr}, {O::Build, A::Device, C::Single, "ScenarioCouple", nullptr}},
    {Zir::EngineryType::PushSensor, "PushSensor", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::FireSensor, "FireSensor", {O::Build, A::Device, C::Single, "FireSensorObject", nullptr}, {O::Build, A::Device, C::Single, "FireSensorCouple", nullptr}},
    {Zir::EngineryType::IntruderSensor, "IntruderSensor", {O::Build, A::Device, C::Single, "IntruderSensorObject", nullptr}, {O::Build, A::Device, C::Single, "IntruderSensorCouple", nullptr}},
    {Zir::EngineryType::LeakageSensor, "LeakageSensor", {O::Build, A::Device, C::Single, "LeakageSensorObject", nullptr}, {O::Build, A::Device, C::Single, "LeakageSensorCouple", nullptr}},
    {Zir::EngineryType::MotionSensor, "MotionSensor", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::Shutter, "Shutter", {O::Build, A::Device, C::ByGeneration, "ShutterObject_", "ShutterObject"}, {O::Build, A::Device, C::ByGeneration, "ShutterCouple_", "ShutterCouple"}},
    {Zir::EngineryType::Curtain, "Curtain", {O::Build, A::Device, C::ByGeneration, "CurtainObject_", "CurtainObject"}, {O::Build, A::Device, C::ByGeneration, "CurtainCouple_", "CurtainCouple"}},
    {Zir::EngineryType::Blind, "Blind", {O::Build, A::Device, C::ByGeneration, "BlindObject_", "BlindObject"}, {O::Build, A::Device, C::ByGeneration, "BlindCouple_", "BlindCouple"}},
    {Zir::EngineryType::Screen, "Screen", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::MeetingRoom, "MeetingRoom", {O::Build, A::Device, C::Single, "MeetingRoomObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::Workplace, "Workplace", {O::Build, A::Device, C::Single, "WorkplaceObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::VentilationUnit, "VentilationUnit", {O::Deferred, A::VentilationUnit, C::Single, "VentilationUnitObject", nullptr}, {O::Deferred, A::VentilationUnit, C::Single, "VentilationUnitCouple", nullptr}},
    {Zir::EngineryType::ElectricAirHeater, "ElectricAirHeater", {O::Build, A::Device, C::Single, "ElectricAirHeaterObject", nullptr}, {O::Build, A::Device, C::Single, "ElectricAirHeaterCouple", nullptr}},
    {Zir::EngineryType::WaterAirHeater, "WaterAirHeater", {O::Build, A::Device, C::Single, "WaterAirHeaterObject", nullptr}, {O::Build, A::Device, C::Single, "WaterAirHeaterCouple", nullptr}},
    {Zir::EngineryType::WaterAirCooler, "WaterAirCooler", {O::Build, A::Device, C::Single, "WaterAirCoolerObject", nullptr}, {O::Build, A::Device, C::Single, "WaterAirCoolerCouple", nullptr}},
    {Zir::EngineryType::PlateRecuperator, "PlateRecuperator", {O::Build, A::Device, C::Single, "RecuperatorObject", nullptr}, {O::Build, A::Device, C::Single, "RecuperatorCouple", nullptr}},
    {Zir::EngineryType::RotorRecuperator, "RotorRecuperator", {O::Build, A::Device, C::Single, "RecuperatorObject", nullptr}, {O::Build, A::Device, C::Single, "RecuperatorCouple", nullptr}},
    {Zir::EngineryType::CoolantRecuperator, "CoolantRecuperator", {O::Build, A::Device, C::Single, "RecuperatorObject", nullptr}, {O::Build, A::Device, C::Single, "RecuperatorCouple", nullptr}},
    {Zir::EngineryType::BypassRecuperator, "BypassRecuperator", {O::Build, A::Device, C::Single, "RecuperatorObject", nullptr}, {O::Build, A::Device, C::Single, "RecuperatorCouple", nullptr}},
    {Zir::EngineryType::InflowDuctFan, "InflowDuctFan", {O::Build, A::Device, C::Single, "DuctFanObject", nullptr}, {O::Build, A::Device, C::Single, "DuctFanCouple", nullptr}},
    {Zir::EngineryType::OutflowDuctFan, "OutflowDuctFan", {O::Build, A::Device, C::Single, "DuctFanObject", nullptr}, {O::Build, A::Device, C::Single, "DuctFanCouple", nullptr}},
    {Zir::EngineryType::InflowAirFilter, "InflowAirFilter", {O::Build, A::Device, C::Single, "AirFilterObject", nullptr}, {O::Build, A::Device, C::Single, "AirFilterCouple", nullptr}},
    {Zir::EngineryType::OutflowAirFilter, "OutflowAirFilter", {O::Build, A::Device, C::Single, "AirFilterObject", nullptr}, {O::Build, A::Device, C::Single, "AirFilterCouple", nullptr}},
    {Zir::EngineryType::InflowAirValve, "InflowAirValve", {O::Build, A::Device, C::Single, "AirValveObject", nullptr}, {O::Build, A::Device, C::Single, "AirValveCouple", nullptr}},
    {Zir::EngineryType::OutflowAirValve, "OutflowAirValve", {O::Build, A::Device, C::Single, "AirValveObject", nullptr}, {O::Build, A::Device, C::Single, "AirValveCouple", nullptr}},
    {Zir::EngineryType::HeaterWaterValve, "HeaterWaterValve", {O::Build, A::Device, C::Single, "WaterValveObject", nullptr}, {O::Build, A::Device, C::Single, "WaterValveCouple", nullptr}},
    {Zir::EngineryType::CoolerWaterValve, "CoolerWaterValve", {O::Build, A::Device, C::Single, "WaterValveObject", nullptr}, {O::Build, A::Device, C::Single, "WaterValveCouple", nullptr}},
    {Zir::EngineryType::HeaterWaterPump, "HeaterWaterPump", {O::Build, A::Device, C::Single, "WaterPumpObject", nullptr}, {O::Build, A::Device, C::Single, "WaterPumpCouple", nullptr}},
    {Zir::EngineryType::CoolerWaterPump, "CoolerWaterPump", {O::Build, A::Device, C::Single, "WaterPumpObject", nullptr}, {O::Build, A::Device, C::Single, "WaterPumpCouple", nullptr}},
    {Zir::EngineryType::DuctTemperatureSensor, "DuctTemperatureSensor", {O::Build, A::Device, C::Single, "ThermoSensorObject", nullptr}, {O::Build, A::Device, C::Single, "ThermoSensorCouple", nullptr}},
    {Zir::EngineryType::ImmersionTemperatureSensor, "ImmersionTemperatureSensor", {O::Build, A::Device, C::Single, "ThermoSensorObject", nullptr}, {O::Build, A::Device, C::Single, "ThermoSensorCouple", nullptr}},
    {Zir::EngineryType::DuctHumidifier, "DuctHumidifier", {O::Build, A::Device, C::Single, "DuctHumidifierObject", nullptr}, {O::Build, A::Device, C::Single, "DuctHumidifierCouple", nullptr}},
    {Zir::EngineryType::DuctHumiditySensor, "DuctHumiditySensor", {O::Build, A::Device, C::Single, "DuctHumiditySensorObject", nullptr}, {O::Build, A::Device, C::Single, "DuctHumiditySensorCouple", nullptr}},
    {Zir::EngineryType::AirDifferentialPressureSensor, "AirDifferentialPressureSensor", {O::Build, A::Device, C::Single, "AirPressureSensorObject", nullptr}, {O::Build, A::Device, C::Single, "AirPressureSensorCouple", nullptr}},
    {Zir::EngineryType::CapillaryThermostat, "CapillaryThermostat", {O::Build, A::Device, C::Single, "CapillaryThermostatObject", nullptr}, {O::Build, A::Device, C::Single, "CapillaryThermostatCouple", nullptr}},
    {Zir::EngineryType::InflowAirPipe, "InflowAirPipe", {O::Build, A::Device, C::Single, "AirPipeObject", nullptr}, {O::IdList, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::OutflowAirPipe, "OutflowAirPipe", {O::Build, A::Device, C::Single, "AirPipeObject", nullptr}, {O::IdList, A::None, C::Single, nullptr, nullptr}},
    {Zir::EngineryType::Dashboard, "Dashboard", {O::Build, A::Device, C::Single, "DashboardObject", nullptr}, {O::Build, A::Device, C::Single, "DashboardCouple", nullptr}},
    {Zir::EngineryType::Portal, "Portal", {O::Build, A::Device, C::Single, "PortalObject", nullptr}, {O::Build, A::Device, C::Single, "PortalCouple", nullptr}},
    {Zir::EngineryType::Button, "Button", {O::Build, A::Device, C::Single, "ButtonObject", nullptr}, {O::Build, A::Device, C::Single, "ButtonCouple", nullptr}},
    {Zir::EngineryType::Selector, "Selector", {O::Build, A::Device, C::Single, "SelectorObject", nullptr}, {O::Build, A::Device, C::Single, "SelectorCouple", nullptr}},
    {Zir::EngineryType::Indicator, "Indicator", {O::Build, A::Device, C::Single, "IndicatorObject", nullptr}, {O::Build, A::Device, C::Single, "IndicatorCouple", nullptr}},
    {Zir::EngineryType::Regulator, "Regulator", {O::Build, A::Device, C::Single, "RegulatorObject", nullptr}, {O::Build, A::Device, C::Single, "RegulatorCouple", nullptr}},
    {Zir::EngineryType::Editor, "Editor", {O::Build, A::Device, C::Single, "EditorObject", nullptr}, {O::Build, A::Device, C::Single, "EditorCouple", nullptr}},
    {Zir::EngineryType::Unknown, "Unknown", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
};

// All sixteen named subsystems build a live class, so Unknown is the only row here with outcome
// Log. Nine of them also build a simulated class; Access, Multiroom, Coworking, Heating, Cooling,
// Electricity and Gas are Silent on that side. Air is the one row whose argument kind differs
// between its two building columns: AirObject takes SubsystemUnits, while AirCouple takes plain
// Subsystem like the rest. Copying one column's kind to the other would therefore change what
// AirObject or AirCouple is built from.
const FactoryRow subsystemRows[] = {
    {Zir::DuvovodazType::Lighting, "Lighting", {O::Build, A::Subsystem, C::Single, "LightingObject", nullptr}, {O::Build, A::Subsystem, C::Single, "LightingCouple", nullptr}},
    {Zir::DuvovodazType::Access, "Access", {O::Build, A::Subsystem, C::Single, "AccessObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::DuvovodazType::Multiroom, "Multiroom", {O::Build, A::Subsystem, C::Single, "MultiroomObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::DuvovodazType::Water, "Water", {O::Build, A::Subsystem, C::Single, "WaterObject", nullptr}, {O::Build, A::Subsystem, C::Single, "WaterCouple", nullptr}},
    {Zir::DuvovodazType::Climate, "Climate", {O::Build, A::Subsystem, C::Single, "ClimateObject", nullptr}, {O::Build, A::Subsystem, C::Single, "ClimateCouple", nullptr}},
    {Zir::DuvovodazType::Handling, "Handling", {O::Build, A::Subsystem, C::Single, "HandlingObject", nullptr}, {O::Build, A::Subsystem, C::Single, "HandlingCouple", nullptr}},
    {Zir::DuvovodazType::Alarm, "Alarm", {O::Build, A::Subsystem, C::Single, "AlarmObject", nullptr}, {O::Build, A::Subsystem, C::Single, "AlarmCouple", nullptr}},
    {Zir::DuvovodazType::Mechanics, "Mechanics", {O::Build, A::Subsystem, C::Single, "MechanicsObject", nullptr}, {O::Build, A::Subsystem, C::Single, "MechanicsCouple", nullptr}},
    {Zir::DuvovodazType::Coworking, "Coworking", {O::Build, A::Subsystem, C::Single, "CoworkingObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::DuvovodazType::Air, "Air", {O::Build, A::SubsystemUnits, C::Single, "AirObject", nullptr}, {O::Build, A::Subsystem, C::Single, "AirCouple", nullptr}},
    {Zir::DuvovodazType::Shading, "Shading", {O::Build, A::Subsystem, C::Single, "ShadingObject", nullptr}, {O::Build, A::Subsystem, C::Single, "ShadingCouple", nullptr}},
    {Zir::DuvovodazType::Generics, "Generics", {O::Build, A::Subsystem, C::Single, "GenericsObject", nullptr}, {O::Build, A::Subsystem, C::Single, "GenericsCouple", nullptr}},
    {Zir::DuvovodazType::Heating, "Heating", {O::Build, A::Subsystem, C::Single, "HeatingObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::DuvovodazType::Cooling, "Cooling", {O::Build, A::Subsystem, C::Single, "CoolingObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::DuvovodazType::Electricity, "Electricity", {O::Build, A::Subsystem, C::Single, "ElectricityObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::DuvovodazType::Gas, "Gas", {O::Build, A::Subsystem, C::Single, "GasObject", nullptr}, {O::Silent, A::None, C::Single, nullptr, nullptr}},
    {Zir::DuvovodazType::Unknown, "Unknown", {O::Log, A::None, C::Single, nullptr, nullptr}, {O::Log, A::None, C::Single, nullptr, nullptr}},
};

} // namespace

// Returns a view of one tier's table, a pointer to the first row and a row count, without copying.
// The arrays have static storage, so the pointer, and the references that row() takes from it,
// stay good after the call returns. The tables sit in an unnamed namespace, which makes this
// function the way to reach them from other source files. Rows keep the order in which they are
// written, and row() scans from the front, so if two rows of a table had the same key, only the
// first would be found by it.
Rows rows(EntityTier tier)
{
    // The tier has to pick the table before a key means anything, because row() takes the key as a
    // plain int and each table is keyed by a different enumeration. The same number may stand for
    // a manager in one table and a device in another. There is no default label, so a compiler
    // that checks enum switches can point out a tier without a case. A new tier needs its own
    // array, ending in an Unknown row as the others do, and a case here.
    switch (tier) {
    case EntityTier::Server:
        // The count comes from the array itself, so adding or removing a row needs no second edit.
        // std::size accepts a real array but not a plain pointer, so turning a table into a
        // pointer would stop the build instead of giving a wrong count. Here it gives 3: Sopra,
        // Ferro and Unknown. For the Sopra key, row() stops at the first entry, which names
        // SopraObject for the live side and SopraCouple for the simulated one. Both named servers
        // build on both sides with the Server argument.
        return {serverRows, int(std::size(serverRows))};
    case EntityTier::Manager:
        // The view holds 25 rows, 24 named managers and Unknown. Tracing the Knx key through
        // row(): the scan passes the thirteen rows before it and returns the fourteenth, whose
        // live column builds DefaultMqttMgrObject and whose simulated column is Silent. The scan
        // compares keys, not positions, so reordering the rows would not change which one is found
        // as long as the keys stay distinct.
        return {managerRows, int(std::size(managerRows))};
    case EntityTier::Provider:
        // This is the longest table, with 96 rows, so it sets the worst case for row(). A key that
        // is not listed costs 96 key comparisons, and then a second pass compares names until it
        // meets Unknown, which is the last row. A listed key such as KestraDaliRelay ends within
        // the first pass and yields JointDaliDmRlObject for the live side and JointDaliDmRlCouple
        // for the simulated one.
        return {providerRows, int(std::size(providerRows))};
    case EntityTier::Device:
        // The view holds 72 rows. For the Curtain key, row() returns an entry that offers two
        // names for each side: CurtainObject_ or CurtainObject live, CurtainCouple_ or
        // CurtainCouple simulated. The lookup does not choose between them; it hands back the
        // whole row with ClassChoice ByGeneration, and the choice is left to whoever reads the
        // row. The same holds for the outcome: a Deferred row such as VentilationUnit is found and
        // returned just like a Build row.
        return {deviceRows, int(std::size(deviceRows))};
    case EntityTier::Subsystem:
        // The view holds 17 rows, the sixteen named subsystems and Unknown. For the Gas key, row()
        // returns the sixteenth entry: GasObject with the Subsystem argument on the live side,
        // Silent with no class on the simulated one. A reader of the simulated column must
        // therefore check the outcome before using the class name, which is null there.
        return {subsystemRows, int(std::size(subsystemRows))};
    }
    // Reached only when the value matches none of the five cases, for instance an integer cast to
    // EntityTier. The return keeps control from running off the end of a function that must give a
    // value. The null pointer goes with a count of 0, so a caller has to go by the count and not
    // read the first row unchecked. This view has no Unknown row for row() to fall back on, so
    // row() must be called only with a tier that has a case above.
    return {nullptr, 0};
}

} // namespace Vesk::Orvel::Logic::Entities::FactoryTables
