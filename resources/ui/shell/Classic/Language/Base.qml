import QtQuick 2.15
import Orvel 1.0

// The key set of the interface texts. A text is the key itself until a language pack
// translates it, so that "show keys" can display this pack with another language's locale.
// Every language extends English, and English extends this pack.
Item {
    property string locale: "en_EN"

    property string applicationModeDemo: 'applicationModeDemo'
    property string applicationModeNormal: 'applicationModeNormal'
    property string applicationModeConfigOn: 'applicationModeConfigOn'
    property string applicationModeConfigOff: 'applicationModeConfigOff'

    property string applicationErrorProjectFilePath: 'applicationErrorProjectFilePath'
    property string applicationErrorProjectFileVersion: 'applicationErrorProjectFileVersion'
    property string applicationErrorProjectFileVersionConfirm: 'applicationErrorProjectFileVersionConfirm'

    property string applicationErrorProjectFailed: 'applicationErrorProjectFailed'
    property string applicationErrorWebPagesMissing: 'applicationErrorWebPagesMissing'
    property string applicationErrorSideBarMissing: 'applicationErrorSideBarMissing'

    property string applicationErrorNoServer: 'applicationErrorNoServer'
    property string applicationErrorNoNet: 'applicationErrorNoNet'
    property string applicationErrorCloudCode: 'applicationErrorCloudCode'
    property string applicationErrorClientAccessDenied: 'applicationErrorClientAccessDenied'
    property string applicationErrorServerPassword: 'applicationErrorServerPassword'

    property string applicationProjectEmbeddedProjectMarwen1: 'applicationProjectEmbeddedProjectMarwen1'
    property string applicationProjectEmbeddedProjectMarwen2: 'applicationProjectEmbeddedProjectMarwen2'
    property string applicationProjectEmbeddedProjectMarwen3: 'applicationProjectEmbeddedProjectMarwen3'
    property string applicationProjectEmbeddedProjectMarwen4: 'applicationProjectEmbeddedProjectMarwen4'
    property string applicationProjectEmbeddedProjectMarwen5: 'applicationProjectEmbeddedProjectMarwen5'
    property string applicationProjectEmbeddedProjectMarwen6: 'applicationProjectEmbeddedProjectMarwen6'

    property string applicationProjectEmbeddedProjectBelvo1: 'applicationProjectEmbeddedProjectBelvo1'
    property string applicationProjectEmbeddedProjectBelvo2: 'applicationProjectEmbeddedProjectBelvo2'
    property string applicationProjectEmbeddedProjectBelvo3: 'applicationProjectEmbeddedProjectBelvo3'
    property string applicationProjectEmbeddedProjectBelvo4: 'applicationProjectEmbeddedProjectBelvo4'
    property string applicationProjectEmbeddedProjectBelvo5: 'applicationProjectEmbeddedProjectBelvo5'
    property string applicationProjectEmbeddedProjectBelvo6: 'applicationProjectEmbeddedProjectBelvo6'

    property string applicationProjectEmbeddedProjectWEX1: 'applicationProjectEmbeddedProjectWEX1'
    property string applicationProjectEmbeddedProjectWEX2: 'applicationProjectEmbeddedProjectWEX2'
    property string applicationProjectEmbeddedProjectWEX3: 'applicationProjectEmbeddedProjectWEX3'

    property string applicationProjectLoadingTypeIoT: 'applicationProjectLoadingTypeIoT'
    property string applicationProjectLoadingTypeEmbedded: 'applicationProjectLoadingTypeEmbedded'
    property string applicationProjectLoadingTypeServer: 'applicationProjectLoadingTypeServer'
    property string applicationProjectLoadingTypeFile: 'applicationProjectLoadingTypeFile'
    property string applicationProjectLoadingTypeCloud: 'applicationProjectLoadingTypeCloud'
    property string applicationProjectLoadingTypeAuth: 'applicationProjectLoadingTypeAuth'

    property string applicationSkinDefault: 'applicationSkinDefault'
    property string applicationSkinLight: 'applicationSkinLight'
    property string applicationSkinWhite: 'applicationSkinWhite'
    property string applicationSkinFendo: 'applicationSkinFendo'
    property string applicationSkinDrin: 'applicationSkinDrin'
    property string applicationSkinWex: 'applicationSkinWex'

    property string applicationMessageProjectLoading: 'applicationMessageProjectLoading'
    property string applicationMessageLoadingCancelled: 'applicationMessageLoadingCancelled'
    property string applicationMessageProjectLoaded: 'applicationMessageProjectLoaded'

    property string applicationDevOn: 'applicationDevOn'
    property string applicationDevOff: 'applicationDevOff'
    property string applicationWarningServerUpdate: 'applicationWarningServerUpdate'
    property string applicationWarningClientUpdate: 'applicationWarningClientUpdate'

    property string commonOnOff: 'commonOnOff'

    property string authInvalidRequestURL: 'authInvalidRequestURL'
    property string authNetworkError: 'authNetworkError'
    property string authDataReadingError: 'authDataReadingError'

    property string enumAccessStatusEmpty: 'enumAccessStatusEmpty'
    property string enumAccessStatusProcessing: 'enumAccessStatusProcessing'
    property string enumAccessStatusCalculated: 'enumAccessStatusCalculated'
    property string enumAccessStatusUnknown: 'enumAccessStatusUnknown'

    property string enumProviderDaliLightingFadeTime0: 'enumProviderDaliLightingFadeTime0'
    property string enumProviderDaliLightingFadeTime7: 'enumProviderDaliLightingFadeTime7'
    property string enumProviderDaliLightingFadeTime10: 'enumProviderDaliLightingFadeTime10'
    property string enumProviderDaliLightingFadeTime14: 'enumProviderDaliLightingFadeTime14'
    property string enumProviderDaliLightingFadeTime20: 'enumProviderDaliLightingFadeTime20'
    property string enumProviderDaliLightingFadeTime28: 'enumProviderDaliLightingFadeTime28'
    property string enumProviderDaliLightingFadeTime40: 'enumProviderDaliLightingFadeTime40'
    property string enumProviderDaliLightingFadeTime57: 'enumProviderDaliLightingFadeTime57'
    property string enumProviderDaliLightingFadeTime80: 'enumProviderDaliLightingFadeTime80'
    property string enumProviderDaliLightingFadeTime113: 'enumProviderDaliLightingFadeTime113'
    property string enumProviderDaliLightingFadeTime160: 'enumProviderDaliLightingFadeTime160'
    property string enumProviderDaliLightingFadeTime226: 'enumProviderDaliLightingFadeTime226'
    property string enumProviderDaliLightingFadeTime320: 'enumProviderDaliLightingFadeTime320'
    property string enumProviderDaliLightingFadeTime453: 'enumProviderDaliLightingFadeTime453'
    property string enumProviderDaliLightingFadeTime640: 'enumProviderDaliLightingFadeTime640'
    property string enumProviderDaliLightingFadeTime905: 'enumProviderDaliLightingFadeTime905'

    property string enumProviderDaliLightingFadeRate28: 'enumProviderDaliLightingFadeRate28'
    property string enumProviderDaliLightingFadeRate40: 'enumProviderDaliLightingFadeRate40'
    property string enumProviderDaliLightingFadeRate56: 'enumProviderDaliLightingFadeRate56'
    property string enumProviderDaliLightingFadeRate79: 'enumProviderDaliLightingFadeRate79'
    property string enumProviderDaliLightingFadeRate112: 'enumProviderDaliLightingFadeRate112'
    property string enumProviderDaliLightingFadeRate158: 'enumProviderDaliLightingFadeRate158'
    property string enumProviderDaliLightingFadeRate224: 'enumProviderDaliLightingFadeRate224'
    property string enumProviderDaliLightingFadeRate316: 'enumProviderDaliLightingFadeRate316'
    property string enumProviderDaliLightingFadeRate447: 'enumProviderDaliLightingFadeRate447'
    property string enumProviderDaliLightingFadeRate633: 'enumProviderDaliLightingFadeRate633'
    property string enumProviderDaliLightingFadeRate894: 'enumProviderDaliLightingFadeRate894'
    property string enumProviderDaliLightingFadeRate1270: 'enumProviderDaliLightingFadeRate1270'
    property string enumProviderDaliLightingFadeRate1790: 'enumProviderDaliLightingFadeRate1790'
    property string enumProviderDaliLightingFadeRate2530: 'enumProviderDaliLightingFadeRate2530'
    property string enumProviderDaliLightingFadeRate3580: 'enumProviderDaliLightingFadeRate3580'

    property string enumProviderDaliLightingEmergencyModeRest: barEmergencyTableModeRest
    property string enumProviderDaliLightingEmergencyModeNormal: barEmergencyTableModeNormal
    property string enumProviderDaliLightingEmergencyModeInhibit: barEmergencyTableModeInhibit
    property string enumProviderDaliLightingEmergencyModeEmergency: barEmergencyTableModeEmergency
    property string enumProviderDaliLightingEmergencyModeExtendedEmergency: barEmergencyTableModeExtendedEmergency
    property string enumProviderDaliLightingEmergencyModeFunctionTest: barEmergencyTableModeFunctionTest
    property string enumProviderDaliLightingEmergencyModeDurationTest: barEmergencyTableModeDurationTest

    property string enumProviderDaliLightingDimmingCurveLogarithmic: 'enumProviderDaliLightingDimmingCurveLogarithmic'
    property string enumProviderDaliLightingDimmingCurveLinear: 'enumProviderDaliLightingDimmingCurveLinear'

    property string enumProviderDali2InstanceEventShemeIndexAndType: 'enumProviderDali2InstanceEventShemeIndexAndType'
    property string enumProviderDali2InstanceEventShemeAddressAndType: 'enumProviderDali2InstanceEventShemeAddressAndType'
    property string enumProviderDali2InstanceEventShemeAddressAndIndex: 'enumProviderDali2InstanceEventShemeAddressAndIndex'
    property string enumProviderDali2InstanceEventShemeLowestGroupAndType: 'enumProviderDali2InstanceEventShemeLowestGroupAndType'

    property string enumProviderDali2InstanceEventFilterLongPressStartEvents: 'enumProviderDali2InstanceEventFilterLongPressStartEvents'
    property string enumProviderDali2InstanceEventFilterLongPressRepeatEvents: 'enumProviderDali2InstanceEventFilterLongPressRepeatEvents'
    property string enumProviderDali2InstanceEventFilterLongPressStopEvents: 'enumProviderDali2InstanceEventFilterLongPressStopEvents'

    property string enumProviderDali2InstanceEventFilterLevelEvents: 'enumProviderDali2InstanceEventFilterLevelEvents'
    property string enumProviderDali2InstanceEventFilterOccupiedEvents: 'enumProviderDali2InstanceEventFilterOccupiedEvents'
    property string enumProviderDali2InstanceEventFilterVacantEvents: 'enumProviderDali2InstanceEventFilterVacantEvents'
    property string enumProviderDali2InstanceEventFilterRepeatEvents: 'enumProviderDali2InstanceEventFilterRepeatEvents'
    property string enumProviderDali2InstanceEventFilterMovementEvents: 'enumProviderDali2InstanceEventFilterMovementEvents'
    property string enumProviderDali2InstanceEventFilterNoMovementEvents: 'enumProviderDali2InstanceEventFilterNoMovementEvents'
    property string enumProviderDali2InstanceEventFilterReleasedEvents: 'enumProviderDali2InstanceEventFilterReleasedEvents'
    property string enumProviderDali2InstanceEventFilterPressedEvents: 'enumProviderDali2InstanceEventFilterPressedEvents'
    property string enumProviderDali2InstanceEventFilterShortPressEvents: 'enumProviderDali2InstanceEventFilterShortPressEvents'
    property string enumProviderDali2InstanceEventFilterDoublePressEvents: 'enumProviderDali2InstanceEventFilterDoublePressEvents'
    property string enumProviderDali2InstanceEventFilterStuckFreeEvents: 'enumProviderDali2InstanceEventFilterStuckFreeEvents'

    property string enumProviderDali2InstancePrimaryGroupAndType: 'enumProviderDali2InstancePrimaryGroupAndType'

    property string enumProviderDaliEmergencyEmergencyStatusInhibitMode: 'enumProviderDaliEmergencyEmergencyStatusInhibitMode'
    property string enumProviderDaliEmergencyEmergencyStatusFunctionTestDoneAndResultValid: 'enumProviderDaliEmergencyEmergencyStatusFunctionTestDoneAndResultValid'
    property string enumProviderDaliEmergencyEmergencyStatusDurationTestDoneAndResultValid: 'enumProviderDaliEmergencyEmergencyStatusDurationTestDoneAndResultValid'
    property string enumProviderDaliEmergencyEmergencyStatusBatteryFullyCharged: 'enumProviderDaliEmergencyEmergencyStatusBatteryFullyCharged'
    property string enumProviderDaliEmergencyEmergencyStatusFunctionTestPending: 'enumProviderDaliEmergencyEmergencyStatusFunctionTestPending'
    property string enumProviderDaliEmergencyEmergencyStatusDurationTestPending: 'enumProviderDaliEmergencyEmergencyStatusDurationTestPending'
    property string enumProviderDaliEmergencyEmergencyStatusIdentificationActive: 'enumProviderDaliEmergencyEmergencyStatusIdentificationActive'
    property string enumProviderDaliEmergencyEmergencyStatusPhysicallySelected: 'enumProviderDaliEmergencyEmergencyStatusPhysicallySelected'

    property string enumProviderDaliEmergencyFailureStatusCircuitFailure: 'enumProviderDaliEmergencyFailureStatusCircuitFailure'
    property string enumProviderDaliEmergencyFailureStatusBatteryDurationFailure: 'enumProviderDaliEmergencyFailureStatusBatteryDurationFailure'
    property string enumProviderDaliEmergencyFailureStatusBatteryFailure: 'enumProviderDaliEmergencyFailureStatusBatteryFailure'
    property string enumProviderDaliEmergencyFailureStatusEmergencyLampFailure: 'enumProviderDaliEmergencyFailureStatusEmergencyLampFailure'
    property string enumProviderDaliEmergencyFailureStatusFunctionTestMaxDelayExceeded: 'enumProviderDaliEmergencyFailureStatusFunctionTestMaxDelayExceeded'
    property string enumProviderDaliEmergencyFailureStatusDurationTestMaxDelayExceeded: 'enumProviderDaliEmergencyFailureStatusDurationTestMaxDelayExceeded'
    property string enumProviderDaliEmergencyFailureStatusFunctionTestFailed: 'enumProviderDaliEmergencyFailureStatusFunctionTestFailed'
    property string enumProviderDaliEmergencyFailureStatusDurationTestFailed: 'enumProviderDaliEmergencyFailureStatusDurationTestFailed'

    property string enumProviderDaliEmergencyHardwiredSettingsHardwiredInhibit: 'enumProviderDaliEmergencyHardwiredSettingsHardwiredInhibit'
    property string enumProviderDaliEmergencyHardwiredSettingsHardwiredSwitchOn: 'enumProviderDaliEmergencyHardwiredSettingsHardwiredSwitchOn'

    property string enumProviderDaliCombiSensTuningSpeed1Hz: 'enumProviderDaliCombiSensTuningSpeed1Hz'
    property string enumProviderDaliCombiSensTuningSpeed1div2Hz: 'enumProviderDaliCombiSensTuningSpeed1div2Hz'
    property string enumProviderDaliCombiSensTuningSpeed1div3Hz: 'enumProviderDaliCombiSensTuningSpeed1div3Hz'
    property string enumProviderDaliCombiSensTuningSpeed1div5Hz: 'enumProviderDaliCombiSensTuningSpeed1div5Hz'

    property string enumProviderDaliCombiSensTuningSpeed10Hz: 'enumProviderDaliCombiSensTuningSpeed10Hz'
    property string enumProviderDaliCombiSensTuningSpeed5Hz: 'enumProviderDaliCombiSensTuningSpeed5Hz'
    property string enumProviderDaliCombiSensTuningSpeed4Hz: 'enumProviderDaliCombiSensTuningSpeed4Hz'
    property string enumProviderDaliCombiSensTuningSpeed2Hz: 'enumProviderDaliCombiSensTuningSpeed2Hz'

    property string enumProviderDaliCombiSensDelay30s: 'enumProviderDaliCombiSensDelay30s'
    property string enumProviderDaliCombiSensDelay1m: 'enumProviderDaliCombiSensDelay1m'
    property string enumProviderDaliCombiSensDelay2m: 'enumProviderDaliCombiSensDelay2m'
    property string enumProviderDaliCombiSensDelay5m: 'enumProviderDaliCombiSensDelay5m'
    property string enumProviderDaliCombiSensDelay10m: 'enumProviderDaliCombiSensDelay10m'
    property string enumProviderDaliCombiSensDelay15m: 'enumProviderDaliCombiSensDelay15m'
    property string enumProviderDaliCombiSensDelay30m: 'enumProviderDaliCombiSensDelay30m'
    property string enumProviderDaliCombiSensDelay60m: 'enumProviderDaliCombiSensDelay60m'

    property string enumProviderDaliCombiSensModeThreshold: 'enumProviderDaliCombiSensModeThreshold'
    property string enumProviderDaliCombiSensModeConstant: 'enumProviderDaliCombiSensModeConstant'

    property string enumManagerTypeEib
    property string enumManagerTypeHdl
    property string enumManagerTypeTeletask
    property string enumManagerTypeVeskSopra
    property string enumManagerTypeRubezh08
    property string enumManagerTypeCoolMasterNet
    property string enumManagerTypeTis
    property string enumManagerTypeVintra
    property string enumManagerTypeZway

    property string enumTeletaskProviderTypeCondition
    property string enumTeletaskProviderTypeDimmer
    property string enumTeletaskProviderTypeFlag
    property string enumTeletaskProviderTypeGeneralMood
    property string enumTeletaskProviderTypeLocalMood
    property string enumTeletaskProviderTypeMotor
    property string enumTeletaskProviderTypeRelay
    property string enumTeletaskProviderTypeTimedMood
    property string enumTeletaskProviderTypeProcessFunction
    property string enumTeletaskProviderTypeTemperatureSensor
    property string enumTeletaskProviderTypeThermoregulator

    property string enumEibProviderTypeThermoregulatorAbb
    property string enumEibProviderTypeThermoregulatorIntesis
    property string enumEibProviderTypeThermoregulatorTarget

    property string enumEibProviderTypeDimmer
    property string enumEibProviderTypeRelay
    property string enumEibProviderTypeTemperatureSensor
    property string enumEibProviderTypeMotor

    property string enumRubezh08ProviderTypeExecutableDevice
    property string enumRubezh08ProviderTypeFireLoop
    property string enumRubezh08ProviderTypeAlarmLoop

    property string enumHdlProviderTypeSensor8InOne315
    property string enumHdlProviderTypeSensor8InOne314
    property string enumHdlProviderTypeSensor12InOne

    property string enumHdlProviderTypeSingleChannel
    property string enumHdlProviderTypeUniversalSwitch
    property string enumHdlProviderTypeCurtainSwitch
    property string enumHdlProviderTypeTemperature
    property string enumHdlProviderTypePanel
    property string enumHdlProviderTypeScene
    property string enumHdlProviderTypeSequence
    property string enumHdlProviderTypeSensorsInOne

    property string enumTisProviderTypeSingleChannel
    property string enumTisProviderTypeUniversalSwitch
    property string enumTisProviderTypeCurtainSwitch
    property string enumTisProviderTypeScene
    property string enumTisProviderTypeSequence

    property string enumZwayProviderTypeSwitchBinary
    property string enumZwayProviderTypeSwitchMultilevel
    property string enumZwayProviderTypeSwitchColor

    property string enumZwayProviderTypeSensorBinary
    property string enumZwayProviderTypeSensorTemperature
    property string enumZwayProviderTypeSensorLuminance
    property string enumZwayProviderTypeSensorAlarm

    property string enumVintraProviderTypeDimmer
    property string enumVintraProviderTypeRelay
    property string enumVintraProviderTypeCombiLight
    property string enumVintraProviderTypeCombiPresence

    property string enumEngineryLightingAreaTuningTypeCombo: 'enumEngineryLightingAreaTuningTypeCombo'
    property string enumEngineryLightingAreaTuningTypePresence: 'enumEngineryLightingAreaTuningTypePresence'
    property string enumEngineryLightingAreaTuningTypeLuminosity: 'enumEngineryLightingAreaTuningTypeLuminosity'
    property string enumEngineryLightingAreaTuningTypeIdle: 'enumEngineryLightingAreaTuningTypeIdle'
    property string enumEngineryLightingAreaTuningTypeUnknown: 'enumEngineryLightingAreaTuningTypeUnknown'

    property string enumEngineryCoworkingResStatusUnknown: 'enumEngineryCoworkingResStatusUnknown'
    property string enumEngineryCoworkingResStatusNoData: 'enumEngineryCoworkingResStatusNoData'
    property string enumEngineryCoworkingResStatusFree: 'enumEngineryCoworkingResStatusFree'
    property string enumEngineryCoworkingResStatusTentative: 'enumEngineryCoworkingResStatusTentative'
    property string enumEngineryCoworkingResStatusBusy: 'enumEngineryCoworkingResStatusBusy'

    property string enumAlertCommandReset: 'enumAlertCommandReset'
    property string enumAlertCommandAlarm: 'enumAlertCommandAlarm'
    property string enumAlertCommandAccept: 'enumAlertCommandAccept'

    property string enumAlertStatusNormal: 'enumAlertStatusNormal'
    property string enumAlertStatusAlarmed: 'enumAlertStatusAlarmed'
    property string enumAlertStatusAccepted: 'enumAlertStatusAccepted'
    property string enumAlertStatusUnaccepted: 'enumAlertStatusUnaccepted'

    property string enumAlarmsMapStatusAlarmed: 'enumAlarmsMapStatusAlarmed'
    property string enumAlarmsMapStatusAccepted: 'enumAlarmsMapStatusAccepted'
    property string enumAlarmsMapStatusUnaccepted: 'enumAlarmsMapStatusUnaccepted'
    property string enumAlarmsMapStatusNormal: 'enumAlarmsMapStatusNormal'
    property string enumAlarmsMapStatusInvalid: 'enumAlarmsMapStatusInvalid'
    property string enumAlarmsMapStatusEmpty: 'enumAlarmsMapStatusEmpty'

    property string enumCoolMasterNetProviderTypeIndoorUnit
    property string enumCoolMasterNetProviderTypeThermosensor

    property string barLightAreaHoldTime: 'barLightAreaHoldTime'
    property string barLightAreaOccupation: 'barLightAreaOccupation'
    property string barLightAreaVacation: 'barLightAreaVacation'
    property string barLightAreaLightSensor: 'barLightAreaLightSensor'
    property string barLightAreaPresenceSensor: 'barLightAreaPresenceSensor'
    property string barLightAreaLuminosity: 'barLightAreaLuminosity'
    property string barLightAreaTargetLuminosity: 'barLightAreaTargetLuminosity'
    property string barLightAreaCaption: 'barLightAreaCaption'

    property string barLightConfirmSceneLabel: 'barLightConfirmSceneLabel'
    property string barLightConfirmLevel: 'barLightConfirmLevel'
    property string barLightConfirmDaliMin: 'barLightConfirmDaliMin'
    property string barLightConfirmDaliMax: 'barLightConfirmDaliMax'

    property string barLightGraphInterval4Hours: 'barLightGraphInterval4Hours'
    property string barLightGraphIntervalDay: 'barLightGraphIntervalDay'
    property string barLightGraphIntervalWeek: 'barLightGraphIntervalWeek'
    property string barLightGraphIntervalMonth: 'barLightGraphIntervalMonth'
    property string barLightGraphIntervalYear: 'barLightGraphIntervalYear'

    property string barLightGraphCaption: 'barLightGraphCaption'
    property string barLightGraphLowGraphLegend: 'barLightGraphLowGraphLegend'
    property string barLightGraphHiGraphLegend: 'barLightGraphHiGraphLegend'
    property string barLightGraphYAxisCaption: 'barLightGraphYAxisCaption'
    property string barLightGraphBaseLine0Caption: 'barLightGraphBaseLine0Caption'
    property string barLightGraphBaseLine1Caption: 'barLightGraphBaseLine1Caption'
    property string barLightGraphSelectorCurVal: 'barLightGraphSelectorCurVal'

    property string barLightStateOff: 'barLightStateOff'
    property string barLightRGBColor: 'barLightRGBColor'
    property string barLightSaturation: 'barLightSaturation'
    property string barLightRGBWColor: 'barLightRGBWColor'

    property string barHelpTabInformationTitle: 'barHelpTabInformationTitle'
    property string barHelpTabInformationUrl: 'qrc:/help/en/Info.qml'
    property string barHelpTabInformationBelvoUrl: 'qrc:/help/en/Info_belvo.qml'

    property string barHelpTabSidebarsTitle: 'barHelpTabSidebarsTitle'
    property string barHelpTabSidebarsUrl: 'qrc:/help/en/Panels.qml'
    property string barHelpTabSidebarsBelvoUrl: 'qrc:/help/en/Panels_belvo.qml'

    property string barHelpTabLightingTitle: 'barHelpTabLightingTitle'
    property string barHelpTabLightingUrl: 'qrc:/help/en/Lighting.qml'
    property string barHelpTabLightingBelvoUrl: 'qrc:/help/en/Lighting_belvo.qml'

    property string barHelpTabNavigationTitle: 'barHelpTabNavigationTitle'
    property string barHelpTabClimateTitle: 'barHelpTabClimateTitle'
    property string barHelpTabSecurityTitle: 'barHelpTabSecurityTitle'
    property string barHelpTabAlertsTitle: 'barHelpTabAlertsTitle'
    property string barHelpTabCamerasTitle: 'barHelpTabCamerasTitle'
    property string barHelpTabDoorphonesTitle: 'barHelpTabDoorphonesTitle'
    property string barHelpTabShuttersTitle: 'barHelpTabShuttersTitle'
    property string barHelpTabPreferencesTitle: 'barHelpTabPreferencesTitle'
    property string barHelpTabNavigationUrl: 'qrc:/help/en/Nav.qml'
    property string barHelpTabClimateUrl: 'qrc:/help/en/Climate.qml'
    property string barHelpTabSecurityUrl: 'qrc:/help/en/Security.qml'
    property string barHelpTabAlertsUrl: 'qrc:/help/en/Alerts.qml'
    property string barHelpTabCamerasUrl: 'qrc:/help/en/Cameras.qml'
    property string barHelpTabDoorphonesUrl: 'qrc:/help/en/Doorphones.qml'
    property string barHelpTabShuttersUrl: 'qrc:/help/en/Shutters.qml'
    property string barHelpTabPreferencesUrl: 'qrc:/help/en/Settings.qml'

    property string barHelpTitle: 'barHelpTitle'

    property string barPreferencesTabProjectButtonLoad: 'barPreferencesTabProjectButtonLoad'
    property string barPreferencesTabProjectButtonSelectFile: 'barPreferencesTabProjectButtonSelectFile'
    property string barPreferencesTabProjectButtonLoadProjectCode: 'barPreferencesTabProjectButtonLoadProjectCode'
    property string barPreferencesTabProjectButtonAddProjectCode: 'barPreferencesTabProjectButtonAddProjectCode'
    property string barPreferencesTabProjectButtonEditProjectCode: 'barPreferencesTabProjectButtonEditProjectCode'
    property string barPreferencesTabProjectButtonDeleteProjectCode: 'barPreferencesTabProjectButtonDeleteProjectCode'
    property string barPreferencesTabProjectButtonLoginProjectCode: 'barPreferencesTabProjectButtonLoginProjectCode'
    property string barPreferencesTabProjectButtonLogoutProjectCode: 'barPreferencesTabProjectButtonLogoutProjectCode'

    property string barPreferencesTabProjectLabelServerHost: 'barPreferencesTabProjectLabelServerHost'
    property string barPreferencesTabProjectLabelServerPort: 'barPreferencesTabProjectLabelServerPort'
    property string barPreferencesTabProjectLabelServerPassword: 'barPreferencesTabProjectLabelServerPassword'
    property string barPreferencesTabProjectLabelServerInvalidPassword: 'barPreferencesTabProjectLabelServerInvalidPassword'
    property string barPreferencesTabProjectLabelServerCheckPassword: 'barPreferencesTabProjectLabelServerCheckPassword'

    property string barPreferencesTabProjectLabelBrokerHost: 'barPreferencesTabProjectLabelBrokerHost'
    property string barPreferencesTabProjectLabelBrokerPort: 'barPreferencesTabProjectLabelBrokerPort'
    property string barPreferencesTabProjectLabelBrokerWebPort: 'barPreferencesTabProjectLabelBrokerWebPort'
    property string barPreferencesTabProjectLabelBrokerSsl: 'barPreferencesTabProjectLabelBrokerSsl'
    property string barPreferencesTabProjectLabelBrokerUser: 'barPreferencesTabProjectLabelBrokerUser'
    property string barPreferencesTabProjectLabelBrokerPassword: 'barPreferencesTabProjectLabelBrokerPassword'

    property string barPreferencesTabProjectLabelAuthUrl: 'barPreferencesTabProjectLabelAuthUrl'
    property string barPreferencesTabProjectLabelAuthLogin: 'barPreferencesTabProjectLabelAuthLogin'
    property string barPreferencesTabProjectLabelAuthPassword: 'barPreferencesTabProjectLabelAuthPassword'
    property string barPreferencesTabProjectLabelAuthUser: 'barPreferencesTabProjectLabelAuthUser'
    property string barPreferencesTabProjectLabelAuthServer: 'barPreferencesTabProjectLabelAuthServer'
    property string barPreferencesTabProjectLabelAuthSaveAndLoad: 'barPreferencesTabProjectLabelAuthSaveAndLoad'
    property string barPreferencesTabProjectLabelAuthSave: 'barPreferencesTabProjectLabelAuthSave'
    property string barPreferencesTabProjectLabelAuthDelete: 'barPreferencesTabProjectLabelAuthDelete'

    property string barPreferencesTabProjectLabelFilePath: 'barPreferencesTabProjectLabelFilePath'
    property string barPreferencesTabProjectLabelCloud: 'barPreferencesTabProjectLabelCloud'
    property string barPreferencesTabProjectLabelRecent: 'barPreferencesTabProjectLabelRecent'

    property string barPreferencesTabProjectTitle: 'barPreferencesTabProjectTitle'
    property string barPreferencesTabProjectServerDelete: 'barPreferencesTabProjectServerDelete'
    property string barPreferencesTabProjectAuthServers: 'barPreferencesTabProjectAuthServers'
    property string barPreferencesTabProjectAuthProjects: 'barPreferencesTabProjectAuthProjects'
    property string barPreferencesTabProjectSettingsLabelProperties: 'barPreferencesTabProjectSettingsLabelProperties'
    property string barPreferencesTabProjectSettingsShowLog: 'barPreferencesTabProjectSettingsShowLog'

    property string barPreferencesTabGraphicsLabelUseAntialiasing: 'barPreferencesTabGraphicsLabelUseAntialiasing'
    property string barPreferencesTabGraphicsLabelUseHelpMode: 'barPreferencesTabGraphicsLabelUseHelpMode'
    property string barPreferencesTabGraphicsLabelUseFullScreen: 'barPreferencesTabGraphicsLabelUseFullScreen'
    property string barPreferencesTabGraphicsLabelUseExternalBrowser: 'barPreferencesTabGraphicsLabelUseExternalBrowser'

    property string barPreferencesTabGraphicsLabelShowLabelsEverywhere: 'barPreferencesTabGraphicsLabelShowLabelsEverywhere'
    property string barPreferencesTabGraphicsLabelShowLightAreasEverywhere: 'barPreferencesTabGraphicsLabelShowLightAreasEverywhere'
    property string barPreferencesTabGraphicsLabelShowIntro: 'barPreferencesTabGraphicsLabelShowIntro'

    property string barPreferencesTabGraphicsLabelAntialiasingSamples: 'barPreferencesTabGraphicsLabelAntialiasingSamples'
    property string barPreferencesTabGraphicsLabelInterfaceV5: 'barPreferencesTabGraphicsLabelInterfaceV5'
    property string barPreferencesTabGraphicsLabelBaloonScale: 'barPreferencesTabGraphicsLabelBaloonScale'
    property string barPreferencesTabGraphicsLabelIgnoreLabelable: 'barPreferencesTabGraphicsLabelIgnoreLabelable'
    property string barPreferencesTabGraphicsLabelUIHeight: 'barPreferencesTabGraphicsLabelUIHeight'
    property string barPreferencesTabGraphicsLabelAlarmsListSize: 'barPreferencesTabGraphicsLabelAlarmsListSize'
    property string barPreferencesTabGraphicsLabelDadodAnimated: 'barPreferencesTabGraphicsLabelDadodAnimated'
    property string barPreferencesTabGraphicsLabelHideClientNotifications: 'barPreferencesTabGraphicsLabelHideClientNotifications'
    property string barPreferencesTabGraphicsLabelHideServerNotifications: 'barPreferencesTabGraphicsLabelHideServerNotifications'

    property string barPreferencesTabGraphicsTitle: 'barPreferencesTabGraphicsTitle'

    property string barPreferencesTabNetworkLabelUseProxy: 'barPreferencesTabNetworkLabelUseProxy'
    property string barPreferencesTabNetworkLabelUseFerroProto: 'barPreferencesTabNetworkLabelUseFerroProto'
    property string barPreferencesTabNetworkLabelUseInternalChartKey: 'barPreferencesTabNetworkLabelUseInternalChartKey'
    property string barPreferencesTabNetworkLabelUseJSONPacketsInDemo: 'barPreferencesTabNetworkLabelUseJSONPacketsInDemo'
    property string barPreferencesTabNetworkLabelUseTokenLocationID: 'barPreferencesTabNetworkLabelUseTokenLocationID'

    property string barPreferencesTabNetworkLabelCloudConnectionAttemps: 'barPreferencesTabNetworkLabelCloudConnectionAttemps'
    property string barPreferencesTabNetworkLabelIoTConnectionAttemps: 'barPreferencesTabNetworkLabelIoTConnectionAttemps'
    property string barPreferencesTabNetworkLabelUnloadProject: 'barPreferencesTabNetworkLabelUnloadProject'

    property string barPreferencesTabNetworkTitle: 'barPreferencesTabNetworkTitle'

    property string barPreferencesTabEngineryLabelEntity: 'barPreferencesTabEngineryLabelEntity'
    property string barPreferencesTabEngineryLabelEws: 'barPreferencesTabEngineryLabelEws'
    property string barPreferencesTabEngineryLabelStart3D: 'barPreferencesTabEngineryLabelStart3D'
    property string barPreferencesTabEngineryLabelSettings1D: 'barPreferencesTabEngineryLabelSettings1D'

    property string barPreferencesTabEngineryEwsActionActivate: 'barPreferencesTabEngineryEwsActionActivate'
    property string barPreferencesTabEngineryEwsActionDiscard: 'barPreferencesTabEngineryEwsActionDiscard'
    property string barPreferencesTabEngineryEwsActionValidate: 'barPreferencesTabEngineryEwsActionValidate'

    property string barPreferencesTabEngineryTitle: 'barPreferencesTabEngineryTitle'
    property string barPreferencesTabEngineryDisableDeviceControl: 'barPreferencesTabEngineryDisableDeviceControl'
    property string barPreferencesTabEngineryDisableSwitch1Dto3D: 'barPreferencesTabEngineryDisableSwitch1Dto3D'
    property string barPreferencesTabEngineryClientNameCaption: 'barPreferencesTabEngineryClientNameCaption'
    property string barPreferencesTabEngineryApplyCaption: 'barPreferencesTabEngineryApplyCaption'

    property string barPreferencesTabAboutLabelPhoneMarwen: 'barPreferencesTabAboutLabelPhoneMarwen'
    property string barPreferencesTabAboutLabelPhoneBelvo: 'barPreferencesTabAboutLabelPhoneBelvo'
    property string barPreferencesTabAboutLabelPhoneFree: 'barPreferencesTabAboutLabelPhoneFree'

    property string barPreferencesTabAboutLabelSupport: 'barPreferencesTabAboutLabelSupport'
    property string barPreferencesTabAboutLabelSiteMarwen: 'barPreferencesTabAboutLabelSiteMarwen'
    property string barPreferencesTabAboutLabelSiteBelvo: 'barPreferencesTabAboutLabelSiteBelvo'
    property string barPreferencesTabAboutLabelMailMarwen: 'barPreferencesTabAboutLabelMailMarwen'
    property string barPreferencesTabAboutLabelMailBelvo: 'barPreferencesTabAboutLabelMailBelvo'

    property string barPreferencesTabAboutTitle: 'barPreferencesTabAboutTitle'

    property string barPreferencesTabLanguageTitle: 'barPreferencesTabLanguageTitle'
    property string barPreferencesTabCursorTitle: 'barPreferencesTabCursorTitle'
    property string barPreferencesTabSkinTitle: 'barPreferencesTabSkinTitle'
    property string barPreferencesTabSipTitle: 'barPreferencesTabSipTitle'
    property string barPreferencesTabLanguageLabelShowKeys: 'barPreferencesTabLanguageLabelShowKeys'
    property string barPreferencesTabCoworkingAccountsLabel: 'barPreferencesTabCoworkingAccountsLabel'
    property string barPreferencesTabSipItemNone: 'barPreferencesTabSipItemNone'
    property string barPreferencesTabCursorLabelShowCursor: 'barPreferencesTabCursorLabelShowCursor'
    property string barPreferencesTabMuteSound: 'barPreferencesTabMuteSound'

    property string barPreferencesTitle: 'barPreferencesTitle'

    property string barPinpadTitle: 'barPinpadTitle'
    property string barPinpadLabelUsing: 'barPinpadLabelUsing'
    property string barPinpadLabelError: 'barPinpadLabelError'

    property string barInspectorLabelEngineryLightingAreaOccupancyAction: 'barInspectorLabelEngineryLightingAreaOccupancyAction'
    property string barInspectorLabelEngineryLightingAreaOccupancyLevel: 'barInspectorLabelEngineryLightingAreaOccupancyLevel'
    property string barInspectorLabelEngineryLightingAreaOccupancyScene: 'barInspectorLabelEngineryLightingAreaOccupancyScene'

    property string barInspectorLabelEngineryLightingAreaVacancyAction: 'barInspectorLabelEngineryLightingAreaVacancyAction'
    property string barInspectorLabelEngineryLightingAreaVacancyLevel: 'barInspectorLabelEngineryLightingAreaVacancyLevel'
    property string barInspectorLabelEngineryLightingAreaVacancyScene: 'barInspectorLabelEngineryLightingAreaVacancyScene'

    property string barInspectorLabelEngineryLightingAreaOn: 'barInspectorLabelEngineryLightingAreaOn'
    property string barInspectorLabelEngineryLightingAreaDiscovery: 'barInspectorLabelEngineryLightingAreaDiscovery'
    property string barInspectorLabelEngineryLightingAreaTuningType: 'barInspectorLabelEngineryLightingAreaTuningType'
    property string barInspectorLabelEngineryLightingAreaTargetLuminosity: 'barInspectorLabelEngineryLightingAreaTargetLuminosity'
    property string barInspectorLabelEngineryLightingAreaHysteresis: 'barInspectorLabelEngineryLightingAreaHysteresis'
    property string barInspectorLabelEngineryLightingAreaHoldTime: 'barInspectorLabelEngineryLightingAreaHoldTime'
    property string barInspectorLabelEngineryLightingAreaTuningSpeed: 'barInspectorLabelEngineryLightingAreaTuningSpeed'
    property string barInspectorLabelEngineryLightingAreaPresence: 'barInspectorLabelEngineryLightingAreaPresence'
    property string barInspectorLabelEngineryLightingAreaLuminosity: 'barInspectorLabelEngineryLightingAreaLuminosity'
    property string barInspectorLabelEngineryLightingAreaCustomScene: 'barInspectorLabelEngineryLightingAreaCustomScene'
    property string barInspectorLabelEngineryLightingAreaMakeCurrentProfile: 'barInspectorLabelEngineryLightingAreaMakeCurrentProfile'

    property string barInspectorLabelGroup: 'barInspectorLabelGroup'
    property string barInspectorLabelScenes: 'barInspectorLabelScenes'
    property string barInspectorLabelMode: 'barInspectorLabelMode'
    property string barInspectorLabelTuningSpeed: 'barInspectorLabelTuningSpeed'
    property string barInspectorLabelTargetLuminosity: 'barInspectorLabelTargetLuminosity'
    property string barInspectorLabelCurrentLuminosity: 'barInspectorLabelCurrentLuminosity'
    property string barInspectorLabelDelay: 'barInspectorLabelDelay'
    property string barInspectorLabelSensitivity: 'barInspectorLabelSensitivity'
    property string barInspectorLabelTargetLevel: 'barInspectorLabelTargetLevel'
    property string barInspectorLabelTestTarget: 'barInspectorLabelTestTarget'

    property string barInspectorDaliInstancesNumber: 'barInspectorDaliInstancesNumber'
    property string barInspectorDaliBroadcast: 'barInspectorDaliBroadcast'
    property string barInspectorDaliGroup: 'barInspectorDaliGroup'
    property string barInspectorDaliAddress: 'barInspectorDaliAddress'
    property string barInspectorDaliGtin: 'barInspectorDaliGtin'
    property string barInspectorDaliGtinOem: 'barInspectorDaliGtinOem'
    property string barInspectorDaliSerial: 'barInspectorDaliSerial'
    property string barInspectorDaliSerialOem: 'barInspectorDaliSerialOem'
    property string barInspectorDaliFirmwareVersion: 'barInspectorDaliFirmwareVersion'
    property string barInspectorDaliHardwareVersion: 'barInspectorDaliHardwareVersion'
    property string barInspectorDaliInstanceIndex: 'barInspectorDaliInstanceIndex'
    property string barInspectorDaliInstanceType: 'barInspectorDaliInstanceType'
    property string barInspectorDaliFeatureTypes: 'barInspectorDaliFeatureTypes'
    property string barInspectorDaliVersion: 'barInspectorDaliVersion'
    property string barInspectorDaliTypes: 'barInspectorDaliTypes'

    property string barInspectorUbroTemp: 'barInspectorUbroTemp'
    property string barInspectorUbroTempMin: 'barInspectorUbroTempMin'
    property string barInspectorUbroTempMax: 'barInspectorUbroTempMax'

    property string barInspectorUbroSsl: 'barInspectorUbroSsl'
    property string barInspectorUbroLogin: 'barInspectorUbroLogin'
    property string barInspectorUbroUpLink: 'barInspectorUbroUpLink'
    property string barInspectorUbroDownLink: 'barInspectorUbroDownLink'
    property string barInspectorUbroEuiAddress: 'barInspectorUbroEuiAddress'
    property string barInspectorUbroTime: 'barInspectorUbroTime'
    property string barInspectorUbroOperTime: 'barInspectorUbroOperTime'
    property string barInspectorUbroLatitude: 'barInspectorUbroLatitude'
    property string barInspectorUbroLongitude: 'barInspectorUbroLongitude'
    property string barInspectorUbroAltitude: 'barInspectorUbroAltitude'
    property string barInspectorUbroTilt: 'barInspectorUbroTilt'
    property string barInspectorUbroIllumination: 'barInspectorUbroIllumination'

    property string barInspectorEwsLogin: 'barInspectorEwsLogin'
    property string barInspectorEwsDomain: 'barInspectorEwsDomain'
    property string barInspectorEwsDistributionGroup: 'barInspectorEwsDistributionGroup'
    property string barInspectorEwsTimeZone: 'barInspectorEwsTimeZone'
    property string barInspectorEwsResAlias: 'barInspectorEwsResAlias'

    property string barInspectorKnxStateAddress: 'barInspectorKnxStateAddress'
    property string barInspectorKnxControlAddress: 'barInspectorKnxControlAddress'
    property string barInspectorKnxStopAddress: 'barInspectorKnxStopAddress'

    property string barInspectorAnimeoUrl: 'barInspectorAnimeoUrl'
    property string barInspectorAnimeoLogin: 'barInspectorAnimeoLogin'
    property string barInspectorAnimeoOidAddress: 'barInspectorAnimeoOidAddress'

    property string barInspectorModbusDelayTime: 'barInspectorModbusDelayTime'
    property string barInspectorModbusErrorCheck: 'barInspectorModbusErrorCheck'
    property string barInspectorModbusSingleRegisterPoll: 'barInspectorModbusSingleRegisterPoll'
    property string barInspectorModbusGenericDevice: 'barInspectorModbusGenericDevice'
    property string barInspectorModbusGenericEUnit: 'barInspectorModbusGenericEUnit'

    property string barInspectorKestraIORelay: 'barInspectorKestraIORelay'
    property string barInspectorKestraIOGroup: 'barInspectorKestraIOGroup'
    property string barInspectorKestraIOChannel: 'barInspectorKestraIOChannel'

    property string barInspectorTitle: 'barInspectorTitle'
    property string barInspectorType: 'barInspectorType'
    property string barInspectorName: 'barInspectorName'
    property string barInspectorId: 'barInspectorId'
    property string barInspectorPollRate: 'barInspectorPollRate'
    property string barInspectorBusTopic: 'barInspectorBusTopic'

    property string barEmergencyTableMode: 'barEmergencyTableMode'
    property string barEmergencyTableModeRest: 'barEmergencyTableModeRest'
    property string barEmergencyTableModeNormal: 'barEmergencyTableModeNormal'
    property string barEmergencyTableModeInhibit: 'barEmergencyTableModeInhibit'
    property string barEmergencyTableModeHardwiredInhibit: 'barEmergencyTableModeHardwiredInhibit'
    property string barEmergencyTableModeEmergency: 'barEmergencyTableModeEmergency'
    property string barEmergencyTableModeExtendedEmergency: 'barEmergencyTableModeExtendedEmergency'
    property string barEmergencyTableModeFunctionTest: 'barEmergencyTableModeFunctionTest'
    property string barEmergencyTableModeDurationTest: 'barEmergencyTableModeDurationTest'
    property string barEmergencyTableModeUnknown: 'barEmergencyTableModeUnknown'

    property string barEmergencyTableTestResult: 'barEmergencyTableTestResult'
    property string barEmergencyTableTestResultFailed: 'barEmergencyTableTestResultFailed'
    property string barEmergencyTableTestResultFailedAndTimeOut: 'barEmergencyTableTestResultFailedAndTimeOut'
    property string barEmergencyTableTestResultInterrupted: 'barEmergencyTableTestResultInterrupted'
    property string barEmergencyTableTestResultInterruptedAndTimeOut: 'barEmergencyTableTestResultInterruptedAndTimeOut'
    property string barEmergencyTableTestResultPending: 'barEmergencyTableTestResultPending'
    property string barEmergencyTableTestResultPendingAndTimeOut: 'barEmergencyTableTestResultPendingAndTimeOut'
    property string barEmergencyTableTestResultInProgress: 'barEmergencyTableTestResultInProgress'
    property string barEmergencyTableTestResultInProgressAndTimeOut: 'barEmergencyTableTestResultInProgressAndTimeOut'
    property string barEmergencyTableTestResultPassed: 'barEmergencyTableTestResultPassed'
    property string barEmergencyTableTestResultPassedAndTimeOut: 'barEmergencyTableTestResultPassedAndTimeOut'
    property string barEmergencyTableTestResultUnknown: 'barEmergencyTableTestResultUnknown'

    property string barEmergencyTableTestStart: 'barEmergencyTableTestStart'

    property string barEmergencyTableName: 'barEmergencyTableName'
    property string barEmergencyTableLocation: 'barEmergencyTableLocation'
    property string barEmergencyTableLocationUnknown: 'barEmergencyTableLocationUnknown'
    property string barEmergencyTableCharge: 'barEmergencyTableCharge'
    property string barEmergencyTableLighting: 'barEmergencyTableLighting'
    property string barEmergencyTableBattery: 'barEmergencyTableBattery'
    property string barEmergencyTableLastTest: 'barEmergencyTableLastTest'
    property string barEmergencyTableTime: 'barEmergencyTableTime'
    property string barEmergencyTableChargeLevelUndefined: 'barEmergencyTableChargeLevelUndefined'

    property string barEmergencyUnitsCaption: 'barEmergencyUnitsCaption'

    property string barMeetingInfoOrganizer: 'barMeetingInfoOrganizer'
    property string barMeetingInfoSubject: 'barMeetingInfoSubject'
    property string barMeetingInfoAttendees: 'barMeetingInfoAttendees'
    property string barMeetingInfoRequired: 'barMeetingInfoRequired'
    property string barMeetingInfoOptional: 'barMeetingInfoOptional'

    property string barVentilationUnitIsOn: 'barVentilationUnitIsOn'
    property string barVentilationUnitCharts: 'barVentilationUnitCharts'
    property string barVentilationUnitBarCaption: 'barVentilationUnitBarCaption'
    property string barVentilationUnitOpeationModeCaption: 'barVentilationUnitOpeationModeCaption'
    property string barVentilationUnitTargetTemperatureCaption: 'barVentilationUnitTargetTemperatureCaption'
    property string barVentilationUnitAlarmDescription: 'barVentilationUnitAlarmDescription'
    property string barVentilationUnitAlarmCaption: 'barVentilationUnitAlarmCaption'
    property string barVentilationUnitCaption: 'barVentilationUnitCaption'

    property string barVentilationOperationModeCaption: 'barVentilationOperationModeCaption'
    property string barVentilationOperationModeAuto: 'barVentilationOperationModeAuto'
    property string barVentilationOperationModeWinter: 'barVentilationOperationModeWinter'
    property string barVentilationOperationModeSummer: 'barVentilationOperationModeSummer'

    property string barVentilationThermalModeCaption: 'barVentilationThermalModeCaption'
    property string barVentilationThermalModeNone: 'barVentilationThermalModeNone'
    property string barVentilationThermalModeVentilation: 'barVentilationThermalModeVentilation'
    property string barVentilationThermalModeHeating: 'barVentilationThermalModeHeating'
    property string barVentilationThermalModeCooling: 'barVentilationThermalModeCooling'

    property string barVentilationStatusCaption: 'barVentilationStatusCaption'
    property string barVentilationStatusNone: 'barVentilationStatusNone'
    property string barVentilationStatusStopped: 'barVentilationStatusStopped'
    property string barVentilationStatusWorking: 'barVentilationStatusWorking'
    property string barVentilationStatusBlocked: 'barVentilationStatusBlocked'

    property string barVentilationScheduledCaption: 'barVentilationScheduledCaption'
    property string barVentilationScheduledOn: 'barVentilationScheduledOn'
    property string barVentilationScheduledOff: 'barVentilationScheduledOff'

    property string barVentilationLaunchControlCaption: 'barVentilationLaunchControlCaption'
    property string barVentilationLaunchControlRemote: 'barVentilationLaunchControlRemote'
    property string barVentilationLaunchControlLocal: 'barVentilationLaunchControlLocal'

    property string barVentilationTableBarName: 'barVentilationTableBarName'
    property string barVentilationTableName: 'barVentilationTableName'
    property string barVentilationTableState: 'barVentilationTableState'
    property string barVentilationTableYes: 'barVentilationTableYes'
    property string barVentilationTableNo: 'barVentilationTableNo'
    property string barVentilationTableTargetTemperature: 'barVentilationTableTargetTemperature'
    property string barVentilationTableMode: 'barVentilationTableMode'
    property string barVentilationTableAlarm: 'barVentilationTableAlarm'
    property string barVentilationTableInteract: 'barVentilationTableInteract'

    property string barVentilationTurnOnCaption: 'barVentilationTurnOnCaption'
    property string barVentilationTurnOffCaption: 'barVentilationTurnOffCaption'
    property string barVentilationFanSpeed: 'barVentilationFanSpeed'
    property string barVentilationFailure: 'barVentilationFailure'
    property string barVentilationFailureReset: 'barVentilationFailureReset'

    property string barEWSAccountLoginCaption: 'barEWSAccountLoginCaption'
    property string barEWSAccountPasswordCaption: 'barEWSAccountPasswordCaption'
    property string barEWSAccountImpersonateCaption: 'barEWSAccountImpersonateCaption'
    property string barEWSAccountHostCaption: 'barEWSAccountHostCaption'
    property string barEWSAccountDomainCaption: 'barEWSAccountDomainCaption'

    property string barCWTableCaption: 'barCWTableCaption'
    property string barCWTableMeetingRoom: 'barCWTableMeetingRoom'
    property string barCWTableStatus: 'barCWTableStatus'
    property string barCWTableRemainsTime: 'barCWTableRemainsTime'
    property string barCWTableCapacity: 'barCWTableCapacity'
    property string barCWTableEquipment: 'barCWTableEquipment'
    property string barCWTableNavigate: 'barCWTableNavigate'
    property string barCWTableRoomFree: 'barCWTableRoomFree'
    property string barCWTableRoomBusy: 'barCWTableRoomBusy'

    property string barHistoryFilterAll: 'barHistoryFilterAll'
    property string barHistoryFilterCommands: 'barHistoryFilterCommands'
    property string barHistoryFilterEvents: 'barHistoryFilterEvents'
    property string barHistoryFilterAlarms: 'barHistoryFilterAlarms'
    property string barHistoryFilter: 'barHistoryFilter'
    property string barHistoryFilterClearAll: 'barHistoryFilterClearAll'

    property string barHistoryTableType: 'barHistoryTableType'
    property string barHistoryTableDate: 'barHistoryTableDate'
    property string barHistoryTableEvent: 'barHistoryTableEvent'
    property string barHistoryTablePVal: 'barHistoryTablePVal'
    property string barHistoryTableLocation: 'barHistoryTableLocation'
    property string barHistoryTableEquipment: 'barHistoryTableEquipment'
    property string barHistoryTableEquipmentType: 'barHistoryTableEquipmentType'
    property string barHistoryTableDuvovodaz: 'barHistoryTableDuvovodaz'
    property string barHistoryTableDuvovodazType: 'barHistoryTableDuvovodazType'
    property string barHistoryTableUserName: 'barHistoryTableUserName'
    property string barHistoryTableApply: 'barHistoryTableApply'
    property string barHistoryTableCancel: 'barHistoryTableCancel'

    property string barHistoryCaption: 'barHistoryCaption'
    property string barHistoryExportToCSV: 'barHistoryExportToCSV'

    property string barIntroPage1Caption: 'barIntroPage1Caption'
    property string barIntroPage1Subject: 'barIntroPage1Subject'
    property string barIntroPage2Caption: 'barIntroPage2Caption'
    property string barIntroPage2Subject: 'barIntroPage2Subject'
    property string barIntroPage3Caption: 'barIntroPage3Caption'
    property string barIntroPage3Subject: 'barIntroPage3Subject'
    property string barIntroPage4Caption: 'barIntroPage4Caption'
    property string barIntroPage4Subject: 'barIntroPage4Subject'
    property string barIntroPage5Caption: 'barIntroPage5Caption'
    property string barIntroPage5Subject: 'barIntroPage5Subject'
    property string barIntroPage6Caption: 'barIntroPage6Caption'
    property string barIntroPage6Subject: 'barIntroPage6Subject'
    property string barIntroPage7Caption: 'barIntroPage7Caption'
    property string barIntroPage7Subject: 'barIntroPage7Subject'
    property string barIntroPage8Caption: 'barIntroPage8Caption'
    property string barIntroPage8Subject: 'barIntroPage8Subject'
    property string barIntroPage9Caption: 'barIntroPage9Caption'
    property string barIntroPage9Subject: 'barIntroPage9Subject'
    property string barIntroPage10Caption: 'barIntroPage10Caption'
    property string barIntroPage10Subject: 'barIntroPage10Subject'
    property string barIntroPage11Caption: 'barIntroPage11Caption'
    property string barIntroPage11Subject: 'barIntroPage11Subject'

    property string barIntroCaption: 'barIntroCaption'
    property string barIntroShowOnStartupCaption: 'barIntroShowOnStartupCaption'

    property string barEntityPropertyProviderDaliLightingGroupsLabel: 'barEntityPropertyProviderDaliLightingGroupsLabel'
    property string barEntityPropertyProviderDaliLightingFadeTimeLabel: 'barEntityPropertyProviderDaliLightingFadeTimeLabel'
    property string barEntityPropertyProviderDaliLightingFadeRateLabel: 'barEntityPropertyProviderDaliLightingFadeRateLabel'
    property string barEntityPropertyProviderDaliLightingDimmingCurveLabel: 'barEntityPropertyProviderDaliLightingDimmingCurveLabel'
    property string barEntityPropertyProviderDaliLightingCurrentLevelLabel: 'barEntityPropertyProviderDaliLightingCurrentLevelLabel'
    property string barEntityPropertyProviderDaliLightingMinLevelLabel: 'barEntityPropertyProviderDaliLightingMinLevelLabel'
    property string barEntityPropertyProviderDaliLightingMaxLevelLabel: 'barEntityPropertyProviderDaliLightingMaxLevelLabel'
    property string barEntityPropertyProviderDaliLightingPowerLevelLabel: 'barEntityPropertyProviderDaliLightingPowerLevelLabel'
    property string barEntityPropertyProviderDaliLightingSysFailLevelLabel: 'barEntityPropertyProviderDaliLightingSysFailLevelLabel'
    property string barEntityPropertyProviderDaliLightingPhMinLevelLabel: engineryLightingDaliPhysicalMinLevelLabel

    property string barEntityPropertyProviderDaliEmergencyEmergencyMode: 'barEntityPropertyProviderDaliEmergencyEmergencyMode'
    property string barEntityPropertyProviderDaliEmergencyEmergencyLevel: 'barEntityPropertyProviderDaliEmergencyEmergencyLevel'
    property string barEntityPropertyProviderDaliEmergencyEmergencyMinLevel: 'barEntityPropertyProviderDaliEmergencyEmergencyMinLevel'
    property string barEntityPropertyProviderDaliEmergencyEmergencyMaxLevel: 'barEntityPropertyProviderDaliEmergencyEmergencyMaxLevel'
    property string barEntityPropertyProviderDaliEmergencyEmergencyStatus: 'barEntityPropertyProviderDaliEmergencyEmergencyStatus'

    property string barEntityPropertyProviderDaliEmergencyChargeLevel: 'barEntityPropertyProviderDaliEmergencyChargeLevel'
    property string barEntityPropertyProviderDaliEmergencyDaysBetweenFunctionTest: 'barEntityPropertyProviderDaliEmergencyDaysBetweenFunctionTest'
    property string barEntityPropertyProviderDaliEmergencyWeeksBetweenDurationTest: 'barEntityPropertyProviderDaliEmergencyWeeksBetweenDurationTest'
    property string barEntityPropertyProviderDaliEmergencyHardwiredSettings: 'barEntityPropertyProviderDaliEmergencyHardwiredSettings'
    property string barEntityPropertyProviderDaliEmergencyFailureStatus: 'barEntityPropertyProviderDaliEmergencyFailureStatus'
    property string barEntityPropertyProviderDaliEmergencyDurationTestResult: 'barEntityPropertyProviderDaliEmergencyDurationTestResult'
    property string barEntityPropertyProviderDaliEmergencyRatedDuration: 'barEntityPropertyProviderDaliEmergencyRatedDuration'
    property string barEntityPropertyProviderDaliEmergencyUntilNextFunctionTest: 'barEntityPropertyProviderDaliEmergencyUntilNextFunctionTest'
    property string barEntityPropertyProviderDaliEmergencyUntilNextDurationTest: 'barEntityPropertyProviderDaliEmergencyUntilNextDurationTest'

    property string barEntityPropertyProviderDaliTunableCurrentTmp: 'barEntityPropertyProviderDaliTunableCurrentTmp'
    property string barEntityPropertyProviderDaliTunableWarmestTmp: 'barEntityPropertyProviderDaliTunableWarmestTmp'
    property string barEntityPropertyProviderDaliTunableCoolestTmp: 'barEntityPropertyProviderDaliTunableCoolestTmp'

    property string barEntityPropertyProviderDali2InstanceEventSchemeLabel: 'barEntityPropertyProviderDali2InstanceEventSchemeLabel'
    property string barEntityPropertyProviderDali2InstanceEventPriorityLabel: 'barEntityPropertyProviderDali2InstanceEventPriorityLabel'
    property string barEntityPropertyProviderDali2InstanceEventFilterLabel: 'barEntityPropertyProviderDali2InstanceEventFilterLabel'

    property string barEntityPropertyProviderDali2InstanceGroupsLabel: 'barEntityPropertyProviderDali2InstanceGroupsLabel'
    property string barEntityPropertyProviderDali2InstanceOperationModeLabel: 'barEntityPropertyProviderDali2InstanceOperationModeLabel'
    property string barEntityPropertyProviderDali2InstanceResolutionLabel: 'barEntityPropertyProviderDali2InstanceResolutionLabel'
    property string barEntityPropertyProviderDali2InstanceEnabledLabel: 'barEntityPropertyProviderDali2InstanceEnabledLabel'
    property string barEntityPropertyProviderDali2InstanceCurrentLuminosityLabel: 'barEntityPropertyProviderDali2InstanceCurrentLuminosityLabel'
    property string barEntityPropertyProviderDali2InstanceCurrentPresenceLabel: 'barEntityPropertyProviderDali2InstanceCurrentPresenceLabel'
    property string barEntityPropertyProviderDali2InstanceLastEventLabel: 'barEntityPropertyProviderDali2InstanceLastEventLabel'
    property string barEntityPropertyProviderDali2InstanceDeadTimeLabel: 'barEntityPropertyProviderDali2InstanceDeadTimeLabel'
    property string barEntityPropertyProviderDali2InstanceHoldTimeLabel: 'barEntityPropertyProviderDali2InstanceHoldTimeLabel'
    property string barEntityPropertyProviderDali2InstanceReportTimeLabel: 'barEntityPropertyProviderDali2InstanceReportTimeLabel'
    property string barEntityPropertyProviderDali2InstanceHysteresisLabel: 'barEntityPropertyProviderDali2InstanceHysteresisLabel'
    property string barEntityPropertyProviderDali2InstanceHysteresisMinLabel: 'barEntityPropertyProviderDali2InstanceHysteresisMinLabel'
    property string barEntityPropertyProviderDali2InstanceShortTimeLabel: 'barEntityPropertyProviderDali2InstanceShortTimeLabel'
    property string barEntityPropertyProviderDali2InstanceShortTimeMinLabel: 'barEntityPropertyProviderDali2InstanceShortTimeMinLabel'
    property string barEntityPropertyProviderDali2InstanceDoubleTimeMinLabel: 'barEntityPropertyProviderDali2InstanceDoubleTimeMinLabel'
    property string barEntityPropertyProviderDali2InstanceDoubleTimeLabel: 'barEntityPropertyProviderDali2InstanceDoubleTimeLabel'
    property string barEntityPropertyProviderDali2InstanceRepeatTimeLabel: 'barEntityPropertyProviderDali2InstanceRepeatTimeLabel'
    property string barEntityPropertyProviderDali2InstanceStuckTimeLabel: 'barEntityPropertyProviderDali2InstanceStuckTimeLabel'

    property string barEntityPropertyProviderDaliCombiSensModeLabel: 'barEntityPropertyProviderDaliCombiSensModeLabel'
    property string barEntityPropertyProviderDaliCombiSensTuningSpeedLabel: 'barEntityPropertyProviderDaliCombiSensTuningSpeedLabel'
    property string barEntityPropertyProviderDaliCombiSensTargetLuminosityLabel: 'barEntityPropertyProviderDaliCombiSensTargetLuminosityLabel'
    property string barEntityPropertyProviderDaliCombiSensCurrentLuminosityLabel: 'barEntityPropertyProviderDaliCombiSensCurrentLuminosityLabel'
    property string barEntityPropertyProviderDaliCombiSensCurrentPresenceLabel: 'barEntityPropertyProviderDaliCombiSensCurrentPresenceLabel'
    property string barEntityPropertyProviderDaliCombiSensDelayLabel: 'barEntityPropertyProviderDaliCombiSensDelayLabel'
    property string barEntityPropertyProviderDaliCombiSensSensitivityLabel: 'barEntityPropertyProviderDaliCombiSensSensitivityLabel'
    property string barEntityPropertyProviderDaliCombiSensTargetLevelLabel: 'barEntityPropertyProviderDaliCombiSensTargetLevelLabel'
    property string barEntityPropertyProviderDaliCombiSensTestTargetLabel: 'barEntityPropertyProviderDaliCombiSensTestTargetLabel'
    property string barEntityPropertyProviderDaliCombiSensLuxLabel: 'barEntityPropertyProviderDaliCombiSensLuxLabel'

    property string barEntityPropertyProviderDaliRgbwafChannelsCount: 'barEntityPropertyProviderDaliRgbwafChannelsCount'

    property string barEntityPropertyProviderUbroDimmerLatitude: barInspectorUbroLatitude
    property string barEntityPropertyProviderUbroDimmerLongitude: barInspectorUbroLongitude
    property string barEntityPropertyProviderUbroDimmerAltitude: barInspectorUbroAltitude

    property string barEntityPropertiesTabInfoTitle: 'barEntityPropertiesTabInfoTitle'
    property string barEntityPropertiesTabBusTitle: 'barEntityPropertiesTabBusTitle'
    property string barEntityPropertiesTabAlgorithmTitle: 'barEntityPropertiesTabAlgorithmTitle'
    property string barEntityPropertiesTabPresenceTitle: 'barEntityPropertiesTabPresenceTitle'
    property string barEntityPropertiesTabProfilesTitle: 'barEntityPropertiesTabProfilesTitle'
    property string barEntityPropertiesTabLuminosityTitle: 'barEntityPropertiesTabLuminosityTitle'
    property string barEntityPropertiesTabProvidersTitle: 'barEntityPropertiesTabProvidersTitle'
    property string barEntityPropertiesTabButtonsTitle: 'barEntityPropertiesTabButtonsTitle'
    property string barEntityPropertiesTabCommonTitle: 'barEntityPropertiesTabCommonTitle'
    property string barEntityPropertiesTabLevelsTitle: 'barEntityPropertiesTabLevelsTitle'
    property string barEntityPropertiesTabScenesTitle: 'barEntityPropertiesTabScenesTitle'
    property string barEntityPropertiesTabBindingTitle: 'barEntityPropertiesTabBindingTitle'
    property string barEntityPropertiesTabInstanceTitle: 'barEntityPropertiesTabInstanceTitle'
    property string barEntityPropertiesTabGroupTitle: 'barEntityPropertiesTabGroupTitle'
    property string barEntityPropertiesTabSettingsTitle: 'barEntityPropertiesTabSettingsTitle'
    property string barEntityPropertiesTabEmergencyLightTitle: 'barEntityPropertiesTabEmergencyLightTitle'
    property string barEntityPropertiesTabTemperatureTitle: 'barEntityPropertiesTabTemperatureTitle'
    property string barEntityPropertiesTabColorTitle: 'barEntityPropertiesTabColorTitle'
    property string barEntityPropertiesTabDistributionGroupTitle: 'barEntityPropertiesTabDistributionGroupTitle'
    property string barEntityPropertiesTabResolvedNamesTitle: 'barEntityPropertiesTabResolvedNamesTitle'
    property string barEntityPropertiesTabRegistersTitle: 'barEntityPropertiesTabRegistersTitle'
    property string barEntityPropertiesTabEUnitsTitle: 'barEntityPropertiesTabEUnitsTitle'

    property string barEntityInspectorLabelScan: 'barEntityInspectorLabelScan'
    property string barEntityInspectorLabelConstruct: 'barEntityInspectorLabelConstruct'
    property string barEntityInspectorLabelExtend: 'barEntityInspectorLabelExtend'
    property string barEntityInspectorLabelAll: 'barEntityInspectorLabelAll'
    property string barEntityInspectorLabelRun: 'barEntityInspectorLabelRun'
    property string barEntityInspectorLabelGet: 'barEntityInspectorLabelGet'
    property string barEntityInspectorLabelIntersect: 'barEntityInspectorLabelIntersect'

    property string barEntityInspectorConfirm: 'barEntityInspectorConfirm'

    property string barEntityTitle: 'barEntityTitle'

    property string barGraphIntervalCaption: 'barGraphIntervalCaption'
    property string barGraphIntervalShowLabel: 'barGraphIntervalShowLabel'
    property string barGraphIntervalCloseLabel: 'barGraphIntervalCloseLabel'
    property string barGraphIntervalShowInclusiveLabel: 'barGraphIntervalShowInclusiveLabel'
    property string barGraphIntervalDateFrom: 'barGraphIntervalDateFrom'
    property string barGraphIntervalDateTo: 'barGraphIntervalDateTo'

    property string barGraphScaleHours: 'barGraphScaleHours'
    property string barGraphScaleDays: 'barGraphScaleDays'
    property string barGraphScaleWeeks: 'barGraphScaleWeeks'
    property string barGraphScaleMonths: 'barGraphScaleMonths'
    property string barGraphScaleYears: 'barGraphScaleYears'

    property string barGraphLightingLabelEconomy: 'barGraphLightingLabelEconomy'
    property string barGraphLightingLabelEconomyW: 'barGraphLightingLabelEconomyW'
    property string barGraphLightingLabelEconomyKw: 'barGraphLightingLabelEconomyKw'
    property string barGraphLightingLabelEconomyMw: 'barGraphLightingLabelEconomyMw'

    property string barGraphLightingLabelConsumption: 'barGraphLightingLabelConsumption'

    property string barGraphTemperatureTitle: 'barGraphTemperatureTitle'
    property string barGraphModeRealtime: 'barGraphModeRealtime'

    property string barAccessEventCollapsed: 'barAccessEventCollapsed'
    property string barAccessEventExpanded: 'barAccessEventExpanded'
    property string barAccessEventExclusive: 'barAccessEventExclusive'

    property string barAlarmEventCollapsed: 'barAlarmEventCollapsed'
    property string barAlarmEventExpanded: 'barAlarmEventExpanded'
    property string barAlarmEventExclusive: 'barAlarmEventExclusive'

    property string barClimateEventCollapsed: 'barClimateEventCollapsed'
    property string barClimateEventExpanded: 'barClimateEventExpanded'
    property string barClimateEventExclusive: 'barClimateEventExclusive'

    property string barHandlingEventCollapsed: 'barHandlingEventCollapsed'
    property string barHandlingEventExpanded: 'barHandlingEventExpanded'
    property string barHandlingEventExclusive: 'barHandlingEventExclusive'

    property string barLightingEventPageChangedSensorsAdjustment: 'barLightingEventPageChangedSensorsAdjustment'
    property string barLightingEventPageChangedSensorsControl: 'barLightingEventPageChangedSensorsControl'
    property string barLightingEventPageChangedLightingControl: 'barLightingEventPageChangedLightingControl'
    property string barLightingEventPageChangedLightingAdjustment: 'barLightingEventPageChangedLightingAdjustment'

    property string barLightingEventCollapsed: 'barLightingEventCollapsed'
    property string barLightingEventExpanded: 'barLightingEventExpanded'
    property string barLightingEventExclusive: 'barLightingEventExclusive'

    property string barMechanicsEventCollapsed: 'barMechanicsEventCollapsed'
    property string barMechanicsEventExpanded: 'barMechanicsEventExpanded'
    property string barMechanicsEventExclusive: 'barMechanicsEventExclusive'

    property string barMultiroomEventCollapsed: 'barMultiroomEventCollapsed'
    property string barMultiroomEventExpanded: 'barMultiroomEventExpanded'
    property string barMultiroomEventExclusive: 'barMultiroomEventExclusive'

    property string barWaterEventCollapsed: 'barWaterEventCollapsed'
    property string barWaterEventExpanded: 'barWaterEventExpanded'
    property string barWaterEventExclusive: 'barWaterEventExclusive'

    property string barCoworkingEventCollapsed: 'barCoworkingEventCollapsed'
    property string barCoworkingEventExpanded: 'barCoworkingEventExpanded'
    property string barCoworkingEventExclusive: 'barCoworkingEventExclusive'

    property string barAirEventCollapsed: 'barAirEventCollapsed'
    property string barAirEventExpanded: 'barAirEventExpanded'
    property string barAirEventExclusive: 'barAirEventExclusive'

    property string barShadingEventCollapsed: 'barShadingEventCollapsed'
    property string barShadingEventExpanded: 'barShadingEventExpanded'
    property string barShadingEventExclusive: 'barShadingEventExclusive'

    property string barShadingCaption: 'barShadingCaption'
    property string barShadingLamellaeAngle: 'barShadingLamellaeAngle'
    property string barShadingClosePosition: 'barShadingClosePosition'
    property string barShadingOpening: 'barShadingOpening'
    property string barShadingClosing: 'barShadingClosing'

    property string barGenericsEventCollapsed: 'barGenericsEventCollapsed'
    property string barGenericsEventExpanded: 'barGenericsEventExpanded'
    property string barGenericsEventExclusive: 'barGenericsEventExclusive'

    property string barGasEventCollapsed: 'barGasEventCollapsed'
    property string barGasEventExpanded: 'barGasEventExpanded'
    property string barGasEventExclusive: 'barGasEventExclusive'

    property string barHeatingEventCollapsed: 'barHeatingEventCollapsed'
    property string barHeatingEventExpanded: 'barHeatingEventExpanded'
    property string barHeatingEventExclusive: 'barHeatingEventExclusive'

    property string barElectricityEventCollapsed: 'barElectricityEventCollapsed'
    property string barElectricityEventExpanded: 'barElectricityEventExpanded'
    property string barElectricityEventExclusive: 'barElectricityEventExclusive'

    property string barCoolingEventCollapsed: 'barCoolingEventCollapsed'
    property string barCoolingEventExpanded: 'barCoolingEventExpanded'
    property string barCoolingEventExclusive: 'barCoolingEventExclusive'

    property string barEventsFireSensor: 'barEventsFireSensor'
    property string barEventsIntruderSensor: 'barEventsIntruderSensor'
    property string barEventsLeakageSensor: 'barEventsLeakageSensor'
    property string barEventsPasswordExpirationWarning: 'barEventsPasswordExpirationWarning'
    property string barEventsFailure: 'barEventsFailure'
    property string barEventsNoInputVoltage: 'barEventsNoInputVoltage'
    property string barEventsNoPressureDrop: 'barEventsNoPressureDrop'
    property string barEventsFreezingThreat: 'barEventsFreezingThreat'
    property string barEventsOverheat: 'barEventsOverheat'
    property string barEventsDirty: 'barEventsDirty'
    property string barEventsSensorFailure: 'barEventsSensorFailure'
    property string barEventsEngineryDoorPhoneEventIncomingCall: 'barEventsEngineryDoorPhoneEventIncomingCall'
    property string barEventsEngineryDoorPhoneEventMissedCall: 'barEventsEngineryDoorPhoneEventMissedCall'

    property string barDimmerInfoPowerOnConstructor: 'barDimmerInfoPowerOnConstructor'
    property string barDimmerInfoGroupsConstructor: 'barDimmerInfoGroupsConstructor'
    property string barDimmerInfoFadeTimeConstructor: 'barDimmerInfoFadeTimeConstructor'

    property string barAlarmsMapCellLocation: 'barAlarmsMapCellLocation'
    property string barAlarmsMapCellEquipmentType: 'barAlarmsMapCellEquipmentType'
    property string barAlarmsMapCellEquipment: 'barAlarmsMapCellEquipment'
    property string barAlarmsMapCellEvent: 'barAlarmsMapCellEvent'
    property string barAlarmsMapCellStatus: 'barAlarmsMapCellStatus'
    property string barAlarmsMapCellDateTime: 'barAlarmsMapCellDateTime'
    property string barAlarmsMapCellSource: 'barAlarmsMapCellSource'
    property string barAlarmsMapCellConfirmation: 'barAlarmsMapCellConfirmation'
    property string barAlarmsMapCellConfirmationDate: 'barAlarmsMapCellConfirmationDate'
    property string barAlarmsMapCellUserName: 'barAlarmsMapCellUserName'

    property string barAlarmsMapCaption: 'barAlarmsMapCaption'

    property string barCameraViewerTitle: 'barCameraViewerTitle'
    property string barCameraWallTitle: 'barCameraWallTitle'
    property string barDoorPhoneTitle: 'barDoorPhoneTitle'
    property string barNavigationConfirmSaveTitle: 'barNavigationConfirmSaveTitle'
    property string barStatusScheduleTitle: 'barStatusScheduleTitle'
    property string barStatusElectricityTitle: 'barStatusElectricityTitle'
    property string barTemperatureGraphCaption: 'barTemperatureGraphCaption'
    property string barAskServerPasswordRememberPassword: 'barAskServerPasswordRememberPassword'
    property string barSelectServerSaveLabel: 'barSelectServerSaveLabel'
    property string barSelectServerLoadLabel: 'barSelectServerLoadLabel'
    property string barConfirmSaveScene: 'barConfirmSaveScene'

    property string airSideBarShowAllUnits: 'airSideBarShowAllUnits'
    property string airSideBarVentUnitIsOn: 'airSideBarVentUnitIsOn'
    property string airSideBarVentUnitIsOff: 'airSideBarVentUnitIsOff'

    property string zirEngineryLightingAreaTuningTypeCombo: 'zirEngineryLightingAreaTuningTypeCombo'
    property string zirEngineryLightingAreaTuningTypePresence: 'zirEngineryLightingAreaTuningTypePresence'
    property string zirEngineryLightingAreaTuningTypeLuminosity: 'zirEngineryLightingAreaTuningTypeLuminosity'

    property string zirEngineryLightingAreaOccupancyActionDaliScene0: 'zirEngineryLightingAreaOccupancyActionDaliScene0'
    property string zirEngineryLightingAreaOccupancyActionDaliScene1: 'zirEngineryLightingAreaOccupancyActionDaliScene1'
    property string zirEngineryLightingAreaOccupancyActionDaliScene2: 'zirEngineryLightingAreaOccupancyActionDaliScene2'
    property string zirEngineryLightingAreaOccupancyActionDaliScene3: 'zirEngineryLightingAreaOccupancyActionDaliScene3'
    property string zirEngineryLightingAreaOccupancyActionDaliScene4: 'zirEngineryLightingAreaOccupancyActionDaliScene4'
    property string zirEngineryLightingAreaOccupancyActionDaliScene5: 'zirEngineryLightingAreaOccupancyActionDaliScene5'
    property string zirEngineryLightingAreaOccupancyActionDaliScene6: 'zirEngineryLightingAreaOccupancyActionDaliScene6'
    property string zirEngineryLightingAreaOccupancyActionDaliScene7: 'zirEngineryLightingAreaOccupancyActionDaliScene7'
    property string zirEngineryLightingAreaOccupancyActionDaliScene8: 'zirEngineryLightingAreaOccupancyActionDaliScene8'
    property string zirEngineryLightingAreaOccupancyActionDaliScene9: 'zirEngineryLightingAreaOccupancyActionDaliScene9'
    property string zirEngineryLightingAreaOccupancyActionDaliScene10: 'zirEngineryLightingAreaOccupancyActionDaliScene10'
    property string zirEngineryLightingAreaOccupancyActionDaliScene11: 'zirEngineryLightingAreaOccupancyActionDaliScene11'
    property string zirEngineryLightingAreaOccupancyActionDaliScene12: 'zirEngineryLightingAreaOccupancyActionDaliScene12'
    property string zirEngineryLightingAreaOccupancyActionDaliScene13: 'zirEngineryLightingAreaOccupancyActionDaliScene13'
    property string zirEngineryLightingAreaOccupancyActionDaliScene14: 'zirEngineryLightingAreaOccupancyActionDaliScene14'
    property string zirEngineryLightingAreaOccupancyActionDaliScene15: 'zirEngineryLightingAreaOccupancyActionDaliScene15'

    property string zirEngineryLightingAreaOccupancyActionLastLevel: 'zirEngineryLightingAreaOccupancyActionLastLevel'
    property string zirEngineryLightingAreaOccupancyActionMaxLevel: 'zirEngineryLightingAreaOccupancyActionMaxLevel'
    property string zirEngineryLightingAreaOccupancyActionLevel: 'zirEngineryLightingAreaOccupancyActionLevel'
    property string zirEngineryLightingAreaOccupancyActionScene: 'zirEngineryLightingAreaOccupancyActionScene'
    property string zirEngineryLightingAreaOccupancyActionCustomScene: 'zirEngineryLightingAreaOccupancyActionCustomScene'

    property string zirEngineryLightingAreaVacancyActionDaliScene0: 'zirEngineryLightingAreaVacancyActionDaliScene0'
    property string zirEngineryLightingAreaVacancyActionDaliScene1: 'zirEngineryLightingAreaVacancyActionDaliScene1'
    property string zirEngineryLightingAreaVacancyActionDaliScene2: 'zirEngineryLightingAreaVacancyActionDaliScene2'
    property string zirEngineryLightingAreaVacancyActionDaliScene3: 'zirEngineryLightingAreaVacancyActionDaliScene3'
    property string zirEngineryLightingAreaVacancyActionDaliScene4: 'zirEngineryLightingAreaVacancyActionDaliScene4'
    property string zirEngineryLightingAreaVacancyActionDaliScene5: 'zirEngineryLightingAreaVacancyActionDaliScene5'
    property string zirEngineryLightingAreaVacancyActionDaliScene6: 'zirEngineryLightingAreaVacancyActionDaliScene6'
    property string zirEngineryLightingAreaVacancyActionDaliScene7: 'zirEngineryLightingAreaVacancyActionDaliScene7'
    property string zirEngineryLightingAreaVacancyActionDaliScene8: 'zirEngineryLightingAreaVacancyActionDaliScene8'
    property string zirEngineryLightingAreaVacancyActionDaliScene9: 'zirEngineryLightingAreaVacancyActionDaliScene9'
    property string zirEngineryLightingAreaVacancyActionDaliScene10: 'zirEngineryLightingAreaVacancyActionDaliScene10'
    property string zirEngineryLightingAreaVacancyActionDaliScene11: 'zirEngineryLightingAreaVacancyActionDaliScene11'
    property string zirEngineryLightingAreaVacancyActionDaliScene12: 'zirEngineryLightingAreaVacancyActionDaliScene12'
    property string zirEngineryLightingAreaVacancyActionDaliScene13: 'zirEngineryLightingAreaVacancyActionDaliScene13'
    property string zirEngineryLightingAreaVacancyActionDaliScene14: 'zirEngineryLightingAreaVacancyActionDaliScene14'
    property string zirEngineryLightingAreaVacancyActionDaliScene15: 'zirEngineryLightingAreaVacancyActionDaliScene15'

    property string zirEngineryLightingAreaVacancyActionMinLevel: 'zirEngineryLightingAreaVacancyActionMinLevel'
    property string zirEngineryLightingAreaVacancyActionLevel: 'zirEngineryLightingAreaVacancyActionLevel'
    property string zirEngineryLightingAreaVacancyActionScene: 'zirEngineryLightingAreaVacancyActionScene'
    property string zirEngineryLightingAreaVacancyActionOff: 'zirEngineryLightingAreaVacancyActionOff'
    property string zirEngineryLightingAreaVacancyActionCustomScene: 'zirEngineryLightingAreaVacancyActionCustomScene'

    property string bamRecipeNone: 'bamRecipeNone'
    property string bamProviderNone: 'bamProviderNone'

    property string genericsEngineryButtonOn: 'genericsEngineryButtonOn'
    property string genericsEngineryButtonOff: 'genericsEngineryButtonOff'

    property string mc: 'mc'

    property string sec: 'sec'

    property string controlCameraStatusErrorUrl: 'controlCameraStatusErrorUrl'
    property string controlCameraStatusErrorCodec: 'controlCameraStatusErrorCodec'
    property string controlCameraStatusErrorStream: 'controlCameraStatusErrorStream'
    property string controlCameraStatusErrorInternal: 'controlCameraStatusErrorInternal'
    property string controlCameraStatusErrorCorrupted: 'controlCameraStatusErrorCorrupted'

    property string controlCameraStatusStopped: 'controlCameraStatusStopped'
    property string controlCameraStatusOpening: 'controlCameraStatusOpening'
    property string controlCameraStatusInitError: 'controlCameraStatusInitError'
    property string controlCameraStatusPlayError: 'controlCameraStatusPlayError'
    property string controlCameraStatusUnknownError: 'controlCameraStatusUnknownError'

    property string mailSubject: 'mailSubject'
    property string mailBody: 'mailBody'
    property string mailEmptyData: 'mailEmptyData'

    property string engineryLightingDaliPhysicalMinLevelLabel: 'engineryLightingDaliPhysicalMinLevelLabel'
    property string engineryLightingDaliMinMaxLevelsLabel: 'engineryLightingDaliMinMaxLevelsLabel'
    property string engineryLightingDaliPowerOnLevelLabel: 'engineryLightingDaliPowerOnLevelLabel'
    property string engineryLightingDaliSystemFailureLevelLabel: 'engineryLightingDaliSystemFailureLevelLabel'
    property string engineryLightingDaliGroupsLabel: 'engineryLightingDaliGroupsLabel'
    property string engineryLightingDaliFadeTimeLabel: 'engineryLightingDaliFadeTimeLabel'
    property string engineryLightingDaliFadeRateLabel: 'engineryLightingDaliFadeRateLabel'

    property string engineryLightingAreaStateLabel: 'engineryLightingAreaStateLabel'
    property string engineryLightingAreaStateDescription: 'engineryLightingAreaStateDescription'
    property string engineryLightingAreaStatePattern: 'engineryLightingAreaStatePattern'

    property string engineryLightingAreaNameLabel: 'engineryLightingAreaNameLabel'
    property string engineryLightingAreaNameDescription: 'engineryLightingAreaNameDescription'
    property string engineryLightingAreaNamePattern: 'engineryLightingAreaNamePattern'

    property string engineryLightingAreaTuningTypeLabel: 'engineryLightingAreaTuningTypeLabel'
    property string engineryLightingAreaTuningTypeDescription: 'engineryLightingAreaTuningTypeDescription'
    property string engineryLightingAreaTuningTypePattern: 'engineryLightingAreaTuningTypePattern'

    property string engineryLightingAreaTuningSpeedLabel: 'engineryLightingAreaTuningSpeedLabel'
    property string engineryLightingAreaTuningSpeedDescription: 'engineryLightingAreaTuningSpeedDescription'
    property string engineryLightingAreaTuningSpeedPattern: 'engineryLightingAreaTuningSpeedPattern'

    property string engineryLightingAreaPresenceActionsLabel: 'engineryLightingAreaPresenceActionsLabel'
    property string engineryLightingAreaPresenceActionsDescription: 'engineryLightingAreaPresenceActionsDescription'
    property string engineryLightingAreaPresenceActionsPattern: 'engineryLightingAreaPresenceActionsPattern'

    property string engineryLightingAreaTargetLuminosityLabel: 'engineryLightingAreaTargetLuminosityLabel'
    property string engineryLightingAreaTargetLuminosityDescription: 'engineryLightingAreaTargetLuminosityDescription'
    property string engineryLightingAreaTargetLuminosityPattern: 'engineryLightingAreaTargetLuminosityPattern'

    property string engineryLightingAreaHysteresisLabel: 'engineryLightingAreaHysteresisLabel'
    property string engineryLightingAreaHysteresisDescription: 'engineryLightingAreaHysteresisDescription'
    property string engineryLightingAreaHysteresisPattern: 'engineryLightingAreaHysteresisPattern'

    property string engineryLightingAreaSaveTarLum: 'engineryLightingAreaSaveTarLum'

    property string engineryLightingBrightnessLabel: 'engineryLightingBrightnessLabel'
    property string engineryLightingNameLabel: 'engineryLightingNameLabel'
    property string engineryLightingPowerLabel: 'engineryLightingPowerLabel'
    property string engineryLightingAdressLabel: 'engineryLightingAdressLabel'
    property string engineryLightingColorTmpLabel: 'engineryLightingColorTmpLabel'
    property string engineryLightingEmergencyLabel: 'engineryLightingEmergencyLabel'

    property string engineryLightSensAdressLabel: 'engineryLightSensAdressLabel'
    property string engineryLightSensNameLabel: 'engineryLightSensNameLabel'
    property string engineryLightSensGroupsLabel: 'engineryLightSensGroupsLabel'
    property string engineryLightSensStateLabel: 'engineryLightSensStateLabel'
    property string engineryLightSensHoldTimeLabel: 'engineryLightSensHoldTimeLabel'

    property string engineryLightIsOn: 'engineryLightIsOn'
    property string engineryLightIsOff: 'engineryLightIsOff'

    property string engineryCoworkingCapacity: 'engineryCoworkingCapacity'
    property string engineryCoworkingCapacityAll: 'engineryCoworkingCapacityAll'
    property string engineryCoworkingCapacityAndMore: 'engineryCoworkingCapacityAndMore'

    property string engineryCoworkingResActionOccupy: 'engineryCoworkingResActionOccupy'
    property string engineryCoworkingResActionChange: 'engineryCoworkingResActionChange'
    property string engineryCoworkingResActionFree: 'engineryCoworkingResActionFree'

    property string engineryCoworkingResSegmentDuration: 'engineryCoworkingResSegmentDuration'
    property string engineryCoworkingResFreeFrom: 'engineryCoworkingResFreeFrom'
    property string engineryCoworkingResWait: 'engineryCoworkingResWait'
    property string engineryCoworkingResAppendResource: ' engineryCoworkingResAppendResource'

    property string engineryCoworkingStateLabel: 'engineryCoworkingStateLabel'
    property string engineryCoworkingConfirmFreeMeeting: 'engineryCoworkingConfirmFreeMeeting'

    property string engineryVentilationUnitStateCaption: 'engineryVentilationUnitStateCaption'
    property string engineryVentilationUnitStateOn: 'engineryVentilationUnitStateOn'
    property string engineryVentilationUnitStateOff: 'engineryVentilationUnitStateOff'

    property string engineryVentilationUnitNoFailure: 'engineryVentilationUnitNoFailure'
    property string engineryVentilationUnitNoInputVoltageCaption: 'engineryVentilationUnitNoInputVoltageCaption'
    property string engineryVentilationUnitNoInputVoltage: 'engineryVentilationUnitNoInputVoltage'

    property string engineryVentilationUnitCaption: 'engineryVentilationUnitCaption'
    property string engineryVentilationUnitFailureCaption: 'engineryVentilationUnitFailureCaption'
    property string engineryVentilationUnitIsFailure: 'engineryVentilationUnitIsFailure'
    property string engineryVentilationUnitInputVoltage: 'engineryVentilationUnitInputVoltage'

    property string engineryDuctFanStateCaption: 'engineryDuctFanStateCaption'
    property string engineryDuctFanStateOn: 'engineryDuctFanStateOn'
    property string engineryDuctFanStateOff: 'engineryDuctFanStateOff'

    property string engineryDuctFanNoOverheat: 'engineryDuctFanNoOverheat'
    property string engineryDuctFanNoPressureDropCaption: 'engineryDuctFanNoPressureDropCaption'
    property string engineryDuctFanNoPressureDrop: 'engineryDuctFanNoPressureDrop'

    property string engineryDuctFanConverterFrequencyCaption: 'engineryDuctFanConverterFrequencyCaption'
    property string engineryDuctFanConverterFrequencyValue: 'engineryDuctFanConverterFrequencyValue'
    property string engineryDuctFanConverterAmperageCaption: 'engineryDuctFanConverterAmperageCaption'
    property string engineryDuctFanConverterAmperageValue: 'engineryDuctFanConverterAmperageValue'

    property string engineryDuctFanInFlowCaption: 'engineryDuctFanInFlowCaption'
    property string engineryDuctFanOutFlowCaption: 'engineryDuctFanOutFlowCaption'
    property string engineryDuctFanOverheatCaption: 'engineryDuctFanOverheatCaption'
    property string engineryDuctFanIsOverheat: 'engineryDuctFanIsOverheat'
    property string engineryDuctFanPressureDrop: 'engineryDuctFanPressureDrop'
    property string engineryDuctFanRunningTimeCaption: 'engineryDuctFanRunningTimeCaption'
    property string engineryDuctFanRunningTimeValue: 'engineryDuctFanRunningTimeValue'
    property string engineryDuctFanVelocityLevelCaption: 'engineryDuctFanVelocityLevelCaption'

    property string engineryDuctHumidifierCaption: 'engineryDuctHumidifierCaption'
    property string engineryDuctHumidifierStateCaption: 'engineryDuctHumidifierStateCaption'
    property string engineryDuctHumidifierOn: 'engineryDuctHumidifierOn'
    property string engineryDuctHumidifierOff: 'engineryDuctHumidifierOff'

    property string engineryDuctHumiditySensorCaption: 'engineryDuctHumiditySensorCaption'
    property string engineryDuctHumiditySensorHumidityCaption: 'engineryDuctHumiditySensorHumidityCaption'

    property string engineryAirPressureSensorCaption: 'engineryAirPressureSensorCaption'
    property string engineryAirPressureSensorPressureDropCaption: 'engineryAirPressureSensorPressureDropCaption'
    property string engineryAirPressureSensorPressureDropValue: 'engineryAirPressureSensorPressureDropValue'

    property string engineryAirValveStateCaption: 'engineryAirValveStateCaption'
    property string engineryAirValveStateOpened: 'engineryAirValveStateOpened'
    property string engineryAirValveStateClosed: 'engineryAirValveStateClosed'
    property string engineryAirValveStateStopped: 'engineryAirValveStateStopped'
    property string engineryAirValveStateOpening: 'engineryAirValveStateOpening'
    property string engineryAirValveStateClosing: 'engineryAirValveStateClosing'

    property string engineryAirValveInflowCaption: 'engineryAirValveInflowCaption'
    property string engineryAirValveOutflowCaption: 'engineryAirValveOutflowCaption'
    property string engineryAirValvePositionLevelCaption: 'engineryAirValvePositionLevelCaption'

    property string engineryAirFilterIsDirtyCaption: 'engineryAirFilterIsDirtyCaption'
    property string engineryAirFilterIsDirtyYes: 'engineryAirFilterIsDirtyYes'
    property string engineryAirFilterIsDirtyNo: 'engineryAirFilterIsDirtyNo'

    property string engineryAirFilterInflowCaption: 'engineryAirFilterInflowCaption'
    property string engineryAirFilterOutflowCaption: 'engineryAirFilterOutflowCaption'

    property string engineryAirHeaterStatusCaption: 'engineryAirHeaterStatusCaption'
    property string engineryAirHeaterStatusNone: 'engineryAirHeaterStatusNone'
    property string engineryAirHeaterStatusStopped: 'engineryAirHeaterStatusStopped'
    property string engineryAirHeaterStatusWorking: 'engineryAirHeaterStatusWorking'
    property string engineryAirHeaterStatusWarming: 'engineryAirHeaterStatusWarming'
    property string engineryAirHeaterStatusStandby: 'engineryAirHeaterStatusStandby'

    property string engineryAirHeaterIsFreezingThreatCaption: 'engineryAirHeaterIsFreezingThreatCaption'
    property string engineryAirHeaterIsFreezingThreatYes: 'engineryAirHeaterIsFreezingThreatYes'
    property string engineryAirHeaterIsFreezingThreatNo: 'engineryAirHeaterIsFreezingThreatNo'

    property string engineryAirHeaterCaption: 'engineryAirHeaterCaption'

    property string engineryAirCoolerStatusCaption: 'engineryAirCoolerStatusCaption'
    property string engineryAirCoolerStatusNone: 'engineryAirCoolerStatusNone'
    property string engineryAirCoolerStatusStopped: 'engineryAirCoolerStatusStopped'
    property string engineryAirCoolerStatusWorking: 'engineryAirCoolerStatusWorking'
    property string engineryAirCoolerStatusStandby: 'engineryAirCoolerStatusStandby'

    property string engineryAirCoolerIsFreezingThreatCaption: 'engineryAirCoolerIsFreezingThreatCaption'
    property string engineryAirCoolerIsFreezingThreatYes: 'engineryAirCoolerIsFreezingThreatYes'
    property string engineryAirCoolerIsFreezingThreatNo: 'engineryAirCoolerIsFreezingThreatNo'

    property string engineryAirCoolerCaption: 'engineryAirCoolerCaption'

    property string engineryCapillaryThermostatTriggeredCaption: 'engineryCapillaryThermostatTriggeredCaption'
    property string engineryCapillaryThermostatTriggeredYes: 'engineryCapillaryThermostatTriggeredYes'
    property string engineryCapillaryThermostatTriggeredNo: 'engineryCapillaryThermostatTriggeredNo'

    property string engineryCapillaryThermostatCaption: 'engineryCapillaryThermostatCaption'

    property string engineryWaterPumpStateCaption: 'engineryWaterPumpStateCaption'
    property string engineryWaterPumpStateOn: 'engineryWaterPumpStateOn'
    property string engineryWaterPumpStateOff: 'engineryWaterPumpStateOff'

    property string engineryWaterPumpIsOverheatCaption: 'engineryWaterPumpIsOverheatCaption'
    property string engineryWaterPumpIsOverheatYes: 'engineryWaterPumpIsOverheatYes'
    property string engineryWaterPumpIsOverheatNo: 'engineryWaterPumpIsOverheatNo'

    property string engineryWaterPumpHeaterCaption: 'engineryWaterPumpHeaterCaption'
    property string engineryWaterPumpCoolerCaption: 'engineryWaterPumpCoolerCaption'
    property string engineryWaterPumpRunningTimeCaption: 'engineryWaterPumpRunningTimeCaption'
    property string engineryWaterPumpRunningTimeValue: 'engineryWaterPumpRunningTimeValue'

    property string engineryWaterValveHeaterCaption: 'engineryWaterValveHeaterCaption'
    property string engineryWaterValveCoolerCaption: 'engineryWaterValveCoolerCaption'
    property string engineryWaterValvePositionLevelCaption: 'engineryWaterValvePositionLevelCaption'

    property string engineryElectricAirHeaterStateCaption: 'engineryElectricAirHeaterStateCaption'
    property string engineryElectricAirHeaterStateOn: 'engineryElectricAirHeaterStateOn'
    property string engineryElectricAirHeaterStateOff: 'engineryElectricAirHeaterStateOff'

    property string engineryElectricAirHeaterIsOverheatCaption: 'engineryElectricAirHeaterIsOverheatCaption'
    property string engineryElectricAirHeaterIsOverheatYes: 'engineryElectricAirHeaterIsOverheatYes'
    property string engineryElectricAirHeaterIsOverheatNo: 'engineryElectricAirHeaterIsOverheatNo'

    property string engineryElectricAirHeaterCaption: 'engineryElectricAirHeaterCaption'
    property string engineryElectricAirHeaterPowerLevelCaption: 'engineryElectricAirHeaterPowerLevelCaption'

    property string engineryThermoSensorCaption: 'engineryThermoSensorCaption'
    property string engineryThermoSensorTemperatureCaption: 'engineryThermoSensorTemperatureCaption'
    property string engineryThermoSensorTemperatureValue: 'engineryThermoSensorTemperatureValue'

    property string engineryRecuperatorStateCaption: 'engineryRecuperatorStateCaption'
    property string engineryRecuperatorStateOn: 'engineryRecuperatorStateOn'
    property string engineryRecuperatorStateOff: 'engineryRecuperatorStateOff'

    property string engineryRecuperatorFreezingThreatCaption: 'engineryRecuperatorFreezingThreatCaption'
    property string engineryRecuperatorFreezingThreatYes: 'engineryRecuperatorFreezingThreatYes'
    property string engineryRecuperatorFreezingThreatNo: 'engineryRecuperatorFreezingThreatNo'

    property string engineryRecuperatorRecuperationLevelCaption: 'engineryRecuperatorRecuperationLevelCaption'
    property string engineryRecuperatorBypassLevelCaption: 'engineryRecuperatorBypassLevelCaption'

    property string enginerySensorFailureCaption: 'enginerySensorFailureCaption'
    property string enginerySensorIsFailure: 'enginerySensorIsFailure'
    property string enginerySensorNoFailure: 'enginerySensorNoFailure'

    property string engineryInvalid: 'engineryInvalid'
    property string engineryClimateTmpLabel: 'engineryClimateTmpLabel'
    property string engineryStadingStateLabel: 'engineryStadingStateLabel'
    property string engineryPlateRecuperatorCaption: 'engineryPlateRecuperatorCaption'
    property string engineryRotorRecuperatorCaption: 'engineryRotorRecuperatorCaption'
    property string engineryCoolantRecuperatorCaption: 'engineryCoolantRecuperatorCaption'
    property string engineryBypassRecuperatorCaption: 'engineryBypassRecuperatorCaption'

    property string duvovodazAverageTemperatureCaption: 'duvovodazAverageTemperatureCaption'

    property string waterMeterLabelHotCaption: 'waterMeterLabelHotCaption'
    property string waterMeterLabelColdCaption: 'waterMeterLabelColdCaption'
    property string waterMeterLabelWasteCaption: 'waterMeterLabelWasteCaption'

    property string waterMeterVolumeName: 'waterMeterVolumeName'
    property string waterMeterVolumeCount: 'waterMeterVolumeCount'

    property string acceptStatusNotAccepted: 'acceptStatusNotAccepted'
    property string acceptStatusAccepted: 'acceptStatusAccepted'
    property string acceptStatusMissed: 'acceptStatusMissed'

    property string generalValueStatusInvalid: 'generalValueStatusInvalid'
    property string generalValueStatusEmpty: 'generalValueStatusEmpty'

    property string subjClimateTermoRegsOn: 'subjClimateTermoRegsOn'
    property string subjClimateTermoRegsOff: 'subjClimateTermoRegsOff'
    property string subjClimateTermoRegsIsOn: 'subjClimateTermoRegsIsOn'
    property string subjClimateTermoRegsIsOff: 'subjClimateTermoRegsIsOff'

    property string subjClimateTemperature: 'subjClimateTemperature'
    property string subjClimateModes: 'subjClimateModes'
    property string subjClimateModesDesc: 'subjClimateModesDesc'
    property string subjClimatePresets: 'subjClimatePresets'
    property string subjClimatePresetsDesc: 'subjClimatePresetsDesc'
    property string subjClimateFanSpeeds: 'subjClimateFanSpeeds'
    property string subjClimateFanSpeedsDesc: 'subjClimateFanSpeedsDesc'
    property string subjClimateLouverModes: 'subjClimateLouverModes'
    property string subjClimateLouverModesDesc: 'subjClimateLouverModesDesc'

    property string subjShadingPositionLevel: 'subjShadingPositionLevel'
    property string subjShadingPositionAngle: 'subjShadingPositionAngle'
    property string subjShadingPositionAngleShort: 'subjShadingPositionAngleShort'

    property string subjShadingGroups: 'subjShadingGroups'
    property string subjShadingSingles: 'subjShadingSingles'

    property string subjLightBrightness: 'subjLightBrightness'
    property string subjLightLevel: 'subjLightLevel'
    property string subjLightAuto: 'subjLightAuto'
    property string subjLightScenesOff: 'subjLightScenesOff'
    property string subjLightScene1: 'subjLightScene1'
    property string subjLightScene2: 'subjLightScene2'
    property string subjLightScenesOn: 'subjLightScenesOn'
    property string subjLightLignts: 'subjLightLignts'

    property string subjCoworkingFreeIn: 'subjCoworkingFreeIn '
    property string subjCoworkingFreeInTime: 'subjCoworkingFreeInTime'
    property string subjCoworkingFreeFor: 'subjCoworkingFreeFor '
    property string subjCoworkingFreeUntil: 'subjCoworkingFreeUntil '

    property string subjCoworkingMeetingDate: 'subjCoworkingMeetingDate'
    property string subjCoworkingMeetingDuration: 'subjCoworkingMeetingDuration'
    property string subjCoworkingMeetingStartTime: 'subjCoworkingMeetingStartTime'
    property string subjCoworkingMeetingMembers: 'subjCoworkingMeetingMembers'

    property string subjCoworking1Hour: 'subjCoworking1Hour'
    property string subjCoworking1H30Min: 'subjCoworking1H30Min'
    property string subjCoworking1H45Min: 'subjCoworking1H45Min'

    property string subjCoworking2H15Min: 'subjCoworking2H15Min'
    property string subjCoworking2H30Min: 'subjCoworking2H30Min'
    property string subjCoworking2H45Min: 'subjCoworking2H45Min'

    property string subjCoworking2Hours: 'subjCoworking2Hours'

    property string subjCoworking3H15Min: 'subjCoworking3H15Min'
    property string subjCoworking3H30Min: 'subjCoworking3H30Min'
    property string subjCoworking3H45Min: 'subjCoworking3H45Min'

    property string subjCoworking3Hours: 'subjCoworking3Hours'

    property string subjCoworkingMin: 'subjCoworkingMin'
    property string subjCoworkingHrs: 'subjCoworkingHrs'
    property string subjCoworkingParticipantSearch: 'subjCoworkingParticipantSearch'
    property string subjCoworkingAdd: 'subjCoworkingAdd'
    property string subjCoworkingClose: 'subjCoworkingClose'
    property string subjCoworkingBookingTime: 'subjCoworkingBookingTime'
    property string subjCoworkingBookRoom: 'subjCoworkingBookRoom'
    property string subjCoworkingSearchRoom: 'subjCoworkingSearchRoom'
    property string subjCoworkingInvalid: 'subjCoworkingInvalid '
    property string subjCoworkingCurrentBooking: 'subjCoworkingCurrentBooking'
    property string subjCoworkingQuickBooking: 'subjCoworkingQuickBooking'
    property string subjCoworkingBooking: 'subjCoworkingBooking'
    property string subjCoworkingNewBooking: 'subjCoworkingNewBooking'
    property string subjCoworkingCloseMeeting: 'subjCoworkingCloseMeeting'
    property string subjCoworkingProlongMeeting: 'subjCoworkingProlongMeeting'
    property string subjCoworkingTopic: 'subjCoworkingTopic'
    property string subjCoworkingTopicSubject: 'subjCoworkingTopicSubject'
    property string subjCoworkingSelectedRoom: 'subjCoworkingSelectedRoom'
    property string subjCoworkingOrganizer: 'subjCoworkingOrganizer'
    property string subjCoworkingCurrentTime: 'subjCoworkingCurrentTime'
    property string subjCoworkingCreateMeeting: 'subjCoworkingCreateMeeting'
    property string subjCoworkingDeleteMeeting: 'subjCoworkingDeleteMeeting'
    property string subjCoworkingCancel: 'subjCoworkingCancel'
    property string subjCoworking15Min: 'subjCoworking15Min'
    property string subjCoworking30Min: 'subjCoworking30Min'
    property string subjCoworking45Min: 'subjCoworking45Min'
    property string subjCoworking4Hours: 'subjCoworking4Hours'

    property string subjCoworkingminutes: ' subjCoworkingminutes'

    property var zirEngineryLightingAreaTuningTypeEnum: ({
        "Combo": 'enumEngineryLightingAreaTuningTypeCombo',
        "Presence": 'enumEngineryLightingAreaTuningTypePresence',
        "Luminosity": 'enumEngineryLightingAreaTuningTypeLuminosity',
        "Idle": 'enumEngineryLightingAreaTuningTypeIdle'
    })
    property var zirEngineryLightingAreaOccupancyActionEnum: ({
        "LastLevel": 'zirEngineryLightingAreaOccupancyActionLastLevel',
        "MaxLevel": 'zirEngineryLightingAreaOccupancyActionMaxLevel',
        "Level": 'zirEngineryLightingAreaOccupancyActionLevel',
        "Scene": 'zirEngineryLightingAreaOccupancyActionScene'
    })
    property var zirEngineryLightingAreaVacancyActionEnum: ({
        "MinLevel": 'zirEngineryLightingAreaVacancyActionMinLevel',
        "Level": 'zirEngineryLightingAreaVacancyActionLevel',
        "Scene": 'zirEngineryLightingAreaVacancyActionScene',
        "Off": 'zirEngineryLightingAreaVacancyActionOff'
    })

    property var engineries: new Map([
        [EngineryType.SwitchingLight, 'SwitchingLight'],
        [EngineryType.DimmingLight, 'DimmingLight'],
        [EngineryType.TunableWhiteLight, 'TunableWhiteLight'],
        [EngineryType.RgbLight, 'RGBLight'],
        [EngineryType.RgbwLight, 'RGBWLight'],
        [EngineryType.DynamicLight, 'DynamicLight'],
        [EngineryType.LightSensor, 'LightSensor'],
        [EngineryType.PresenceSensor, 'PresenceSensor'],
        [EngineryType.LightingArea, 'LightingArea'],
        [EngineryType.EmergencyUnit, 'EmergencyUnit'],
        [EngineryType.ColdWaterMeter, 'ColdWaterMeter'],
        [EngineryType.HotWaterMeter, 'HotWaterMeter'],
        [EngineryType.WasteWaterMeter, 'WasteWaterMeter'],
        [EngineryType.TemperatureSensor, 'TemperatureSensor'],
        [EngineryType.Thermoregulator, 'Thermoregulator'],
        [EngineryType.Fan, 'Fan'],
        [EngineryType.HeatedFloor, 'HeatedFloor'],
        [EngineryType.Scenario, 'Scenario'],
        [EngineryType.FireSensor, 'FireSensor'],
        [EngineryType.IntruderSensor, 'IntruderSensor'],
        [EngineryType.LeakageSensor, 'LeakageSensor'],
        [EngineryType.Shutter, 'Shutter'],
        [EngineryType.Curtain, 'Curtain'],
        [EngineryType.Blind, 'Blind'],
        [EngineryType.VentilationUnit, 'VentilationUnit'],
        [EngineryType.ElectricAirHeater, 'ElectricAirHeater'],
        [EngineryType.WaterAirHeater, 'WaterAirHeater'],
        [EngineryType.WaterAirCooler, 'WaterAirCooler'],
        [EngineryType.PlateRecuperator, 'PlateRecuperator'],
        [EngineryType.RotorRecuperator, 'RotorRecuperator'],
        [EngineryType.CoolantRecuperator, 'CoolantRecuperator'],
        [EngineryType.BypassRecuperator, 'BypassRecuperator'],
        [EngineryType.InflowDuctFan, 'InflowDuctFan'],
        [EngineryType.OutflowDuctFan, 'OutflowDuctFan'],
        [EngineryType.InflowAirValve, 'InflowAirValve'],
        [EngineryType.OutflowAirValve, 'OutflowAirValve'],
        [EngineryType.HeaterWaterValve, 'HeaterWaterValve'],
        [EngineryType.CoolerWaterValve, 'CoolerWaterValve'],
        [EngineryType.HeaterWaterPump, 'HeaterWaterPump'],
        [EngineryType.CoolerWaterPump, 'CoolerWaterPump'],
        [EngineryType.DuctTemperatureSensor, 'DuctTemperatureSensor'],
        [EngineryType.ImmersionTemperatureSensor, 'ImmersionTemperatureSensor'],
        [EngineryType.DuctHumidifier, 'DuctHumidifier'],
        [EngineryType.DuctHumiditySensor, 'DuctHumiditySensor'],
        [EngineryType.AirDifferentialPressureSensor, 'AirDifferentialPressureSensor'],
        [EngineryType.CapillaryThermostat, 'CapillaryThermostat'],
        [EngineryType.Button, 'Button'],
        [EngineryType.Selector, 'Selector'],
        [EngineryType.Indicator, 'Indicator'],
        [EngineryType.Regulator, 'Regulator'],
        [EngineryType.Editor, 'Editor'],
        [EngineryType.Unknown, 'Unknown']
    ])
    property var subgineries: new Map([
        [DuvovodazType.Lighting, 'Lighting'],
        [DuvovodazType.Access, 'Access'],
        [DuvovodazType.Multiroom, 'Multiroom'],
        [DuvovodazType.Water, 'Water'],
        [DuvovodazType.Climate, 'Climate'],
        [DuvovodazType.Handling, 'Handling'],
        [DuvovodazType.Alarm, 'Alarm'],
        [DuvovodazType.Mechanics, 'Mechanics'],
        [DuvovodazType.Coworking, 'Coworking'],
        [DuvovodazType.Air, 'Air'],
        [DuvovodazType.Shading, 'Shading'],
        [DuvovodazType.Generics, 'Generics'],
        [DuvovodazType.Heating, 'Heating'],
        [DuvovodazType.Cooling, 'Cooling'],
        [DuvovodazType.Electricity, 'Electricity'],
        [DuvovodazType.Gas, 'Gas'],
        [DuvovodazType.Unknown, 'Unknown']
    ])
}
