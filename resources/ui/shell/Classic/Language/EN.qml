import QtQuick 2.15
import Orvel 1.0

Base {
    locale: "en_EN"

    applicationModeDemo: 'Demo mode on'
    applicationModeNormal: 'Demo mode off'
    applicationModeConfigOn: 'Configuration Mode'
    applicationModeConfigOff: 'User Mode'

    applicationErrorProjectFilePath: 'Project file is not found'
    applicationErrorProjectFileVersion: 'Wrong format or version of project file format'
    applicationErrorProjectFileVersionConfirm: 'The project file was made for another version of the program. Load it anyway?'

    applicationErrorProjectFailed: 'Failed to load project'
    applicationErrorWebPagesMissing: 'The web pages cannot be shown: %1'
    applicationErrorSideBarMissing: 'A side bar cannot be shown: %1'

    applicationErrorNoServer: 'Server unreachable'
    applicationErrorNoNet: 'No network'
    applicationErrorCloudCode: 'The project code is wrong: BELVO Cloud has no project with this code'
    applicationErrorClientAccessDenied: 'Client access denied'
    applicationErrorServerPassword: 'Invalid server password'

    applicationProjectEmbeddedProjectMarwen1: 'House'
    applicationProjectEmbeddedProjectMarwen2: 'Dream House'
    applicationProjectEmbeddedProjectMarwen3: 'College'
    applicationProjectEmbeddedProjectMarwen4: 'Residence'
    applicationProjectEmbeddedProjectMarwen5: 'Office'
    applicationProjectEmbeddedProjectMarwen6: 'Warehouse'

    applicationProjectEmbeddedProjectBelvo1: 'Office'
    applicationProjectEmbeddedProjectBelvo2: 'School'
    applicationProjectEmbeddedProjectBelvo3: 'Factory'
    applicationProjectEmbeddedProjectBelvo4: 'Warehouse'
    applicationProjectEmbeddedProjectBelvo5: 'Park'
    applicationProjectEmbeddedProjectBelvo6: 'Architectural lighting'

    applicationProjectEmbeddedProjectWEX1: 'Office'
    applicationProjectEmbeddedProjectWEX2: 'Station'
    applicationProjectEmbeddedProjectWEX3: 'Depot'

    applicationProjectLoadingTypeIoT: 'Server'
    applicationProjectLoadingTypeEmbedded: 'Demo'
    applicationProjectLoadingTypeServer: 'Sopra Server'
    applicationProjectLoadingTypeFile: 'File'
    applicationProjectLoadingTypeCloud: 'BELVO Cloud'
    applicationProjectLoadingTypeAuth: 'Auth'

    applicationSkinDefault: 'Standard'
    applicationSkinLight: 'Light'
    applicationSkinWhite: 'White'
    applicationSkinFendo: 'Fendo'
    applicationSkinDrin: 'DRIN'
    applicationSkinWex: 'Wex'

    applicationMessageProjectLoading: 'Loading project'
    applicationMessageLoadingCancelled: 'Project loading cancelled'
    applicationMessageProjectLoaded: 'Project successfully loaded'

    applicationDevOn: 'Development mode on'
    applicationDevOff: 'Development mode off'
    applicationWarningServerUpdate: 'Warning!\nServer version: v%1\nClient version: v%2\nServer must be updated to v%2\nContact our support: %3'
    applicationWarningClientUpdate: 'Warning!\nServer version: v%1\nClient version: v%2\nClient must be updated to v%1\nContact our support: %3'

    commonOnOff: 'On/Off'

    authInvalidRequestURL: 'Invalid sign-in address'
    authNetworkError: 'Network error during sign-in'
    authDataReadingError: 'The sign-in answer could not be read'

    enumAccessStatusEmpty: 'No access rights'
    enumAccessStatusProcessing: 'Checking access rights'
    enumAccessStatusCalculated: 'Access rights received'
    enumAccessStatusUnknown: 'Access rights unknown'

    enumProviderDaliLightingFadeTime0: '0'
    enumProviderDaliLightingFadeTime7: '0.7'
    enumProviderDaliLightingFadeTime10: '1.0'
    enumProviderDaliLightingFadeTime14: '1.4'
    enumProviderDaliLightingFadeTime20: '2.0'
    enumProviderDaliLightingFadeTime28: '2.8'
    enumProviderDaliLightingFadeTime40: '4.0'
    enumProviderDaliLightingFadeTime57: '5.7'
    enumProviderDaliLightingFadeTime80: '8.0'
    enumProviderDaliLightingFadeTime113: '11.3'
    enumProviderDaliLightingFadeTime160: '16.0'
    enumProviderDaliLightingFadeTime226: '22.6'
    enumProviderDaliLightingFadeTime320: '32.0'
    enumProviderDaliLightingFadeTime453: '45.3'
    enumProviderDaliLightingFadeTime640: '64.0'
    enumProviderDaliLightingFadeTime905: '90.5'

    enumProviderDaliLightingFadeRate28: '2.8 steps/s'
    enumProviderDaliLightingFadeRate40: '4 steps/s'
    enumProviderDaliLightingFadeRate56: '5.6 steps/s'
    enumProviderDaliLightingFadeRate79: '7.9 steps/s'
    enumProviderDaliLightingFadeRate112: '11.2 steps/s'
    enumProviderDaliLightingFadeRate158: '15.8 steps/s'
    enumProviderDaliLightingFadeRate224: '22.4 steps/s'
    enumProviderDaliLightingFadeRate316: '31.6 steps/s'
    enumProviderDaliLightingFadeRate447: '44.7 steps/s'
    enumProviderDaliLightingFadeRate633: '63.3 steps/s'
    enumProviderDaliLightingFadeRate894: '89.4 steps/s'
    enumProviderDaliLightingFadeRate1270: '127 steps/s'
    enumProviderDaliLightingFadeRate1790: '179 steps/s'
    enumProviderDaliLightingFadeRate2530: '253 steps/s'
    enumProviderDaliLightingFadeRate3580: '358 steps/s'

    enumProviderDaliLightingDimmingCurveLogarithmic: 'Logarithmic'
    enumProviderDaliLightingDimmingCurveLinear: 'Linear'

    enumProviderDali2InstanceEventShemeIndexAndType: 'Instance number and type'
    enumProviderDali2InstanceEventShemeAddressAndType: 'Device address and instance type'
    enumProviderDali2InstanceEventShemeAddressAndIndex: 'Device address and instance number'
    enumProviderDali2InstanceEventShemeLowestGroupAndType: 'Lowest group and instance type'

    enumProviderDali2InstanceEventFilterLongPressStartEvents: 'Long press start'
    enumProviderDali2InstanceEventFilterLongPressRepeatEvents: 'Long press repeat'
    enumProviderDali2InstanceEventFilterLongPressStopEvents: 'Long press stop'

    enumProviderDali2InstanceEventFilterLevelEvents: 'Level changes'
    enumProviderDali2InstanceEventFilterOccupiedEvents: 'Occupied'
    enumProviderDali2InstanceEventFilterVacantEvents: 'Vacant'
    enumProviderDali2InstanceEventFilterRepeatEvents: 'Repeats'
    enumProviderDali2InstanceEventFilterMovementEvents: 'Movement'
    enumProviderDali2InstanceEventFilterNoMovementEvents: 'No movement'
    enumProviderDali2InstanceEventFilterReleasedEvents: 'Button released'
    enumProviderDali2InstanceEventFilterPressedEvents: 'Button pressed'
    enumProviderDali2InstanceEventFilterShortPressEvents: 'Short press'
    enumProviderDali2InstanceEventFilterDoublePressEvents: 'Double press'
    enumProviderDali2InstanceEventFilterStuckFreeEvents: 'Stuck and free'

    enumProviderDali2InstancePrimaryGroupAndType: 'Primary group and instance type'

    enumProviderDaliEmergencyEmergencyStatusInhibitMode: 'Inhibit mode'
    enumProviderDaliEmergencyEmergencyStatusFunctionTestDoneAndResultValid: 'Function test done, result valid'
    enumProviderDaliEmergencyEmergencyStatusDurationTestDoneAndResultValid: 'Duration test done, result valid'
    enumProviderDaliEmergencyEmergencyStatusBatteryFullyCharged: 'Battery fully charged'
    enumProviderDaliEmergencyEmergencyStatusFunctionTestPending: 'Function test pending'
    enumProviderDaliEmergencyEmergencyStatusDurationTestPending: 'Duration test pending'
    enumProviderDaliEmergencyEmergencyStatusIdentificationActive: 'Identification active'
    enumProviderDaliEmergencyEmergencyStatusPhysicallySelected: 'Physically selected'

    enumProviderDaliEmergencyFailureStatusCircuitFailure: 'Circuit failure'
    enumProviderDaliEmergencyFailureStatusBatteryDurationFailure: 'Battery duration failure'
    enumProviderDaliEmergencyFailureStatusBatteryFailure: 'Battery failure'
    enumProviderDaliEmergencyFailureStatusEmergencyLampFailure: 'Emergency lamp failure'
    enumProviderDaliEmergencyFailureStatusFunctionTestMaxDelayExceeded: 'Function test delayed too long'
    enumProviderDaliEmergencyFailureStatusDurationTestMaxDelayExceeded: 'Duration test delayed too long'
    enumProviderDaliEmergencyFailureStatusFunctionTestFailed: 'Function test failed'
    enumProviderDaliEmergencyFailureStatusDurationTestFailed: 'Duration test failed'

    enumProviderDaliEmergencyHardwiredSettingsHardwiredInhibit: 'Hardwired inhibit'
    enumProviderDaliEmergencyHardwiredSettingsHardwiredSwitchOn: 'Hardwired switch on'

    enumProviderDaliCombiSensTuningSpeed1Hz: '1 Hz'
    enumProviderDaliCombiSensTuningSpeed1div2Hz: '1/2 Hz'
    enumProviderDaliCombiSensTuningSpeed1div3Hz: '1/3 Hz'
    enumProviderDaliCombiSensTuningSpeed1div5Hz: '1/5 Hz'

    enumProviderDaliCombiSensTuningSpeed10Hz: '10 Hz'
    enumProviderDaliCombiSensTuningSpeed5Hz: '5 Hz'
    enumProviderDaliCombiSensTuningSpeed4Hz: '4 Hz'
    enumProviderDaliCombiSensTuningSpeed2Hz: '2 Hz'

    enumProviderDaliCombiSensDelay30s: '30 s'
    enumProviderDaliCombiSensDelay1m: '1 min'
    enumProviderDaliCombiSensDelay2m: '2 min'
    enumProviderDaliCombiSensDelay5m: '5 min'
    enumProviderDaliCombiSensDelay10m: '10 min'
    enumProviderDaliCombiSensDelay15m: '15 min'
    enumProviderDaliCombiSensDelay30m: '30 min'
    enumProviderDaliCombiSensDelay60m: '60 min'

    enumProviderDaliCombiSensModeThreshold: 'Threshold'
    enumProviderDaliCombiSensModeConstant: 'Constant light'

    enumEngineryLightingAreaTuningTypeCombo: 'Presence and luminosity'
    enumEngineryLightingAreaTuningTypePresence: 'Presence'
    enumEngineryLightingAreaTuningTypeLuminosity: 'Luminosity'
    enumEngineryLightingAreaTuningTypeIdle: 'Idle'
    enumEngineryLightingAreaTuningTypeUnknown: 'Unknown'

    enumEngineryCoworkingResStatusUnknown: 'unknown'
    enumEngineryCoworkingResStatusNoData: 'no data'
    enumEngineryCoworkingResStatusFree: 'free'
    enumEngineryCoworkingResStatusTentative: 'tentative'
    enumEngineryCoworkingResStatusBusy: 'busy'

    enumAlertCommandReset: 'Reset'
    enumAlertCommandAlarm: 'Raise alarm'
    enumAlertCommandAccept: 'Acknowledge'

    enumAlertStatusNormal: 'Normal'
    enumAlertStatusAlarmed: 'Alarm'
    enumAlertStatusAccepted: 'Acknowledged'
    enumAlertStatusUnaccepted: 'Not acknowledged'

    enumAlarmsMapStatusAlarmed: 'Alarm'
    enumAlarmsMapStatusAccepted: 'Acknowledged'
    enumAlarmsMapStatusUnaccepted: 'Not acknowledged'
    enumAlarmsMapStatusNormal: 'Normal'
    enumAlarmsMapStatusInvalid: 'Invalid'
    enumAlarmsMapStatusEmpty: 'No data'

    barLightAreaHoldTime: 'Hold time'
    barLightAreaOccupation: 'When occupied'
    barLightAreaVacation: 'When vacant'
    barLightAreaLightSensor: 'Light sensor'
    barLightAreaPresenceSensor: 'Presence sensor'
    barLightAreaLuminosity: 'Luminosity'
    barLightAreaTargetLuminosity: 'Target luminosity'
    barLightAreaCaption: 'Lighting area'

    barLightConfirmSceneLabel: 'Save the current levels to the scene?'
    barLightConfirmLevel: 'Level'
    barLightConfirmDaliMin: 'Set the DALI minimum level of the area lights to %1%?'
    barLightConfirmDaliMax: 'Set the DALI maximum level of the area lights to %1%?'

    barLightGraphInterval4Hours: '4 hours'
    barLightGraphIntervalDay: 'Day'
    barLightGraphIntervalWeek: 'Week'
    barLightGraphIntervalMonth: 'Month'
    barLightGraphIntervalYear: 'Year'

    barLightGraphCaption: 'Lighting chart'
    barLightGraphLowGraphLegend: 'Level'
    barLightGraphHiGraphLegend: 'Luminosity'
    barLightGraphYAxisCaption: 'Level, %'
    barLightGraphBaseLine0Caption: 'Off'
    barLightGraphBaseLine1Caption: 'On'
    barLightGraphSelectorCurVal: 'Current value: %1'

    barLightStateOff: 'Off'
    barLightRGBColor: 'Colour'
    barLightSaturation: 'Saturation'
    barLightRGBWColor: 'Colour and white'

    barHelpTabInformationTitle: 'Information'

    barHelpTabSidebarsTitle: 'Side bars'

    barHelpTabLightingTitle: 'Lighting'

    barHelpTabNavigationTitle: 'Navigation'
    barHelpTabClimateTitle: 'Climate'
    barHelpTabSecurityTitle: 'Security'
    barHelpTabAlertsTitle: 'Alerts'
    barHelpTabCamerasTitle: 'Cameras'
    barHelpTabDoorphonesTitle: 'Door phones'
    barHelpTabShuttersTitle: 'Shutters'
    barHelpTabPreferencesTitle: 'Preferences'

    barHelpTitle: 'Help'

    barPreferencesTabProjectButtonLoad: 'Load'
    barPreferencesTabProjectButtonSelectFile: 'Select file'
    barPreferencesTabProjectButtonLoadProjectCode: 'Load project'
    barPreferencesTabProjectButtonAddProjectCode: 'Add'
    barPreferencesTabProjectButtonEditProjectCode: 'Edit'
    barPreferencesTabProjectButtonDeleteProjectCode: 'Delete'
    barPreferencesTabProjectButtonLoginProjectCode: 'Sign in'
    barPreferencesTabProjectButtonLogoutProjectCode: 'Sign out'

    barPreferencesTabProjectLabelServerHost: 'Server address'
    barPreferencesTabProjectLabelServerPort: 'Port'
    barPreferencesTabProjectLabelServerPassword: 'Password'
    barPreferencesTabProjectLabelServerInvalidPassword: 'Wrong password'
    barPreferencesTabProjectLabelServerCheckPassword: 'Check password'

    barPreferencesTabProjectLabelBrokerHost: 'Broker address'
    barPreferencesTabProjectLabelBrokerPort: 'Port'
    barPreferencesTabProjectLabelBrokerWebPort: 'Web port'
    barPreferencesTabProjectLabelBrokerSsl: 'Use SSL'
    barPreferencesTabProjectLabelBrokerUser: 'User name'
    barPreferencesTabProjectLabelBrokerPassword: 'Password'

    barPreferencesTabProjectLabelAuthUrl: 'Sign-in address'
    barPreferencesTabProjectLabelAuthLogin: 'Login'
    barPreferencesTabProjectLabelAuthPassword: 'Password'
    barPreferencesTabProjectLabelAuthUser: 'User'
    barPreferencesTabProjectLabelAuthServer: 'Server'
    barPreferencesTabProjectLabelAuthSaveAndLoad: 'Save and load'
    barPreferencesTabProjectLabelAuthSave: 'Save'
    barPreferencesTabProjectLabelAuthDelete: 'Delete'

    barPreferencesTabProjectLabelFilePath: 'Project file'
    barPreferencesTabProjectLabelCloud: 'Cloud project code'
    barPreferencesTabProjectLabelRecent: 'Recent projects'

    barPreferencesTabProjectTitle: 'Project'
    barPreferencesTabProjectServerDelete: 'Delete server'
    barPreferencesTabProjectAuthServers: 'Servers'
    barPreferencesTabProjectAuthProjects: 'Projects'
    barPreferencesTabProjectSettingsLabelProperties: 'Properties'
    barPreferencesTabProjectSettingsShowLog: 'Show log'

    barPreferencesTabGraphicsLabelUseAntialiasing: 'Smooth edges'
    barPreferencesTabGraphicsLabelUseHelpMode: 'Show hints'
    barPreferencesTabGraphicsLabelUseFullScreen: 'Full screen'
    barPreferencesTabGraphicsLabelUseExternalBrowser: 'Open web pages in the browser'

    barPreferencesTabGraphicsLabelShowLabelsEverywhere: 'Labels on every floor'
    barPreferencesTabGraphicsLabelShowLightAreasEverywhere: 'Lighting areas on every floor'
    barPreferencesTabGraphicsLabelShowIntro: 'Introduction at start'

    barPreferencesTabGraphicsLabelAntialiasingSamples: 'Smoothing samples'
    barPreferencesTabGraphicsLabelInterfaceV5: 'Classic interface'
    barPreferencesTabGraphicsLabelBaloonScale: 'Label size'
    barPreferencesTabGraphicsLabelIgnoreLabelable: 'Label every device'
    barPreferencesTabGraphicsLabelUIHeight: 'Interface height'
    barPreferencesTabGraphicsLabelAlarmsListSize: 'Alarms in the list'
    barPreferencesTabGraphicsLabelDadodAnimated: 'Animated scene'
    barPreferencesTabGraphicsLabelHideClientNotifications: 'Hide client notifications'
    barPreferencesTabGraphicsLabelHideServerNotifications: 'Hide server notifications'

    barPreferencesTabGraphicsTitle: 'Graphics'

    barPreferencesTabNetworkLabelUseProxy: 'Use the system proxy'
    barPreferencesTabNetworkLabelUseFerroProto: 'Flat broker topics'
    barPreferencesTabNetworkLabelUseInternalChartKey: 'Internal chart key'
    barPreferencesTabNetworkLabelUseJSONPacketsInDemo: 'Text packets in demo mode'
    barPreferencesTabNetworkLabelUseTokenLocationID: 'Location from the access token'

    barPreferencesTabNetworkLabelCloudConnectionAttemps: 'Cloud connection attempts'
    barPreferencesTabNetworkLabelIoTConnectionAttemps: 'Broker connection attempts'
    barPreferencesTabNetworkLabelUnloadProject: 'Unload the project when the connection is lost'

    barPreferencesTabNetworkTitle: 'Network'

    barPreferencesTabEngineryLabelEntity: 'Devices'
    barPreferencesTabEngineryLabelEws: 'Exchange accounts'
    barPreferencesTabEngineryLabelStart3D: 'Start in 3D'
    barPreferencesTabEngineryLabelSettings1D: 'Simple interface'

    barPreferencesTabEngineryEwsActionActivate: 'Activate'
    barPreferencesTabEngineryEwsActionDiscard: 'Discard'
    barPreferencesTabEngineryEwsActionValidate: 'Validate'

    barPreferencesTabEngineryTitle: 'Devices'
    barPreferencesTabEngineryDisableDeviceControl: 'Disable device control'
    barPreferencesTabEngineryDisableSwitch1Dto3D: 'Disable switching from the simple interface to 3D'
    barPreferencesTabEngineryClientNameCaption: 'Client name'
    barPreferencesTabEngineryApplyCaption: 'Apply'

    barPreferencesTabAboutLabelPhoneMarwen: 'Marwen phone'
    barPreferencesTabAboutLabelPhoneBelvo: 'BELVO phone'
    barPreferencesTabAboutLabelPhoneFree: 'Free phone line'

    barPreferencesTabAboutLabelSupport: 'Support'
    barPreferencesTabAboutLabelSiteMarwen: 'Marwen website'
    barPreferencesTabAboutLabelSiteBelvo: 'BELVO website'
    barPreferencesTabAboutLabelMailMarwen: 'Marwen e-mail'
    barPreferencesTabAboutLabelMailBelvo: 'BELVO e-mail'

    barPreferencesTabAboutTitle: 'About'

    barPreferencesTabLanguageTitle: 'Language'
    barPreferencesTabCursorTitle: 'Cursor'
    barPreferencesTabSkinTitle: 'Theme'
    barPreferencesTabSipTitle: 'SIP account'
    barPreferencesTabLanguageLabelShowKeys: 'Show text keys'
    barPreferencesTabCoworkingAccountsLabel: 'Meeting room accounts'
    barPreferencesTabSipItemNone: 'None'
    barPreferencesTabCursorLabelShowCursor: 'Show cursor'
    barPreferencesTabMuteSound: 'Mute sounds'

    barPreferencesTitle: 'Preferences'

    barPinpadTitle: 'Enter PIN'
    barPinpadLabelUsing: 'Enter the PIN code to continue'
    barPinpadLabelError: 'Wrong PIN code'

    barInspectorLabelEngineryLightingAreaOccupancyAction: 'Action when occupied'
    barInspectorLabelEngineryLightingAreaOccupancyLevel: 'Level when occupied'
    barInspectorLabelEngineryLightingAreaOccupancyScene: 'Scene when occupied'

    barInspectorLabelEngineryLightingAreaVacancyAction: 'Action when vacant'
    barInspectorLabelEngineryLightingAreaVacancyLevel: 'Level when vacant'
    barInspectorLabelEngineryLightingAreaVacancyScene: 'Scene when vacant'

    barInspectorLabelEngineryLightingAreaOn: 'On'
    barInspectorLabelEngineryLightingAreaDiscovery: 'Discovery'
    barInspectorLabelEngineryLightingAreaTuningType: 'Control type'
    barInspectorLabelEngineryLightingAreaTargetLuminosity: 'Target luminosity'
    barInspectorLabelEngineryLightingAreaHysteresis: 'Hysteresis, %'
    barInspectorLabelEngineryLightingAreaHoldTime: 'HoldTime, s'
    barInspectorLabelEngineryLightingAreaTuningSpeed: 'TuningSpeed, ms'
    barInspectorLabelEngineryLightingAreaPresence: 'Presence'
    barInspectorLabelEngineryLightingAreaLuminosity: 'Luminosity'
    barInspectorLabelEngineryLightingAreaCustomScene: 'Custom scene'
    barInspectorLabelEngineryLightingAreaMakeCurrentProfile: 'Make current'

    barInspectorLabelGroup: 'Group'
    barInspectorLabelScenes: 'Scenes'
    barInspectorLabelMode: 'Mode'
    barInspectorLabelTuningSpeed: 'Control speed'
    barInspectorLabelTargetLuminosity: 'Target luminosity'
    barInspectorLabelCurrentLuminosity: 'Current luminosity'
    barInspectorLabelDelay: 'Delay'
    barInspectorLabelSensitivity: 'Sensitivity'
    barInspectorLabelTargetLevel: 'Target level'
    barInspectorLabelTestTarget: 'Test target'

    barInspectorDaliInstancesNumber: 'Number of instances'
    barInspectorDaliBroadcast: 'DALI Broadcast'
    barInspectorDaliGroup: 'DALI Group'
    barInspectorDaliAddress: 'DALI Address'
    barInspectorDaliGtin: 'Gtin'
    barInspectorDaliGtinOem: 'Gtin Oem'
    barInspectorDaliSerial: 'Serial'
    barInspectorDaliSerialOem: 'Serial Oem'
    barInspectorDaliFirmwareVersion: 'Firmware Version'
    barInspectorDaliHardwareVersion: 'Hardware Version'
    barInspectorDaliInstanceIndex: 'Instance number'
    barInspectorDaliInstanceType: 'Instance type'
    barInspectorDaliFeatureTypes: 'Feature types'
    barInspectorDaliVersion: 'Version'
    barInspectorDaliTypes: 'Types'

    barInspectorUbroTemp: 'Temperature, °C'
    barInspectorUbroTempMin: 'Temperature Min, °C'
    barInspectorUbroTempMax: 'Temperature Max, °C'

    barInspectorUbroSsl: 'Use SSL'
    barInspectorUbroLogin: 'Login'
    barInspectorUbroUpLink: 'Packets Topic'
    barInspectorUbroDownLink: 'Commands Topic'
    barInspectorUbroEuiAddress: 'EUI64 Address'
    barInspectorUbroTime: 'Time'
    barInspectorUbroOperTime: 'Operation Time, s'
    barInspectorUbroLatitude: 'Latitude, °'
    barInspectorUbroLongitude: 'Longitude, °'
    barInspectorUbroAltitude: 'UbroAltitude, M'
    barInspectorUbroTilt: 'Tilt, °'
    barInspectorUbroIllumination: 'Illumination, Lx'

    barInspectorEwsLogin: 'Login'
    barInspectorEwsDomain: 'Domain'
    barInspectorEwsDistributionGroup: 'Distribution Group'
    barInspectorEwsTimeZone: 'Time Zone'
    barInspectorEwsResAlias: 'Alias'

    barInspectorKnxStateAddress: 'State Address'
    barInspectorKnxControlAddress: 'Control Address'
    barInspectorKnxStopAddress: 'Stop Address'

    barInspectorAnimeoUrl: 'URL'
    barInspectorAnimeoLogin: 'Login'
    barInspectorAnimeoOidAddress: 'OID Address'

    barInspectorModbusDelayTime: 'Delay Time'
    barInspectorModbusErrorCheck: 'Error Check'
    barInspectorModbusSingleRegisterPoll: 'Single Register Poll'
    barInspectorModbusGenericDevice: 'Device'
    barInspectorModbusGenericEUnit: 'Enginery Unit'

    barInspectorKestraIORelay: 'Relay'
    barInspectorKestraIOGroup: 'Group'
    barInspectorKestraIOChannel: 'Channel'

    barInspectorTitle: 'Inspector'
    barInspectorType: 'Type'
    barInspectorName: 'Name'
    barInspectorId: 'Id'
    barInspectorPollRate: 'Poll Rate'
    barInspectorBusTopic: 'Bus Topic'

    barEmergencyTableMode: 'Mode'
    barEmergencyTableModeRest: 'Rest'
    barEmergencyTableModeNormal: 'Normal'
    barEmergencyTableModeInhibit: 'Inhibit'
    barEmergencyTableModeHardwiredInhibit: 'Hardwired inhibit'
    barEmergencyTableModeEmergency: 'Emergency'
    barEmergencyTableModeExtendedEmergency: 'Extended emergency'
    barEmergencyTableModeFunctionTest: 'Function test'
    barEmergencyTableModeDurationTest: 'Duration test'
    barEmergencyTableModeUnknown: 'Unknown'

    barEmergencyTableTestResult: 'Test result'
    barEmergencyTableTestResultFailed: 'Failed'
    barEmergencyTableTestResultFailedAndTimeOut: 'Failed, overdue'
    barEmergencyTableTestResultInterrupted: 'Interrupted'
    barEmergencyTableTestResultInterruptedAndTimeOut: 'Interrupted, overdue'
    barEmergencyTableTestResultPending: 'Pending'
    barEmergencyTableTestResultPendingAndTimeOut: 'Pending, overdue'
    barEmergencyTableTestResultInProgress: 'In progress'
    barEmergencyTableTestResultInProgressAndTimeOut: 'In progress, overdue'
    barEmergencyTableTestResultPassed: 'Passed'
    barEmergencyTableTestResultPassedAndTimeOut: 'Passed, overdue'
    barEmergencyTableTestResultUnknown: 'Unknown'

    barEmergencyTableTestStart: 'Start test'

    barEmergencyTableName: 'Name'
    barEmergencyTableLocation: 'Location'
    barEmergencyTableLocationUnknown: 'Location unknown'
    barEmergencyTableCharge: 'Charge'
    barEmergencyTableLighting: 'Lamp'
    barEmergencyTableBattery: 'Battery'
    barEmergencyTableLastTest: 'Last test'
    barEmergencyTableTime: 'Time'
    barEmergencyTableChargeLevelUndefined: 'Charge level unknown'

    barEmergencyUnitsCaption: 'Emergency lights'

    barMeetingInfoOrganizer: 'Organizer'
    barMeetingInfoSubject: 'Subject'
    barMeetingInfoAttendees: 'Participants'
    barMeetingInfoRequired: 'Required'
    barMeetingInfoOptional: 'Optional'

    barVentilationUnitIsOn: 'Running'
    barVentilationUnitCharts: 'Charts'
    barVentilationUnitBarCaption: 'Ventilation unit control - '
    barVentilationUnitOpeationModeCaption: 'Operation mode'
    barVentilationUnitTargetTemperatureCaption: 'Target temperature'
    barVentilationUnitAlarmDescription: 'Alarm description'
    barVentilationUnitAlarmCaption: 'Alarm'
    barVentilationUnitCaption: 'Ventilation unit'

    barVentilationOperationModeCaption: 'Season'
    barVentilationOperationModeAuto: 'Automatic'
    barVentilationOperationModeWinter: 'Winter'
    barVentilationOperationModeSummer: 'Summer'

    barVentilationThermalModeCaption: 'Thermal mode'
    barVentilationThermalModeNone: 'None'
    barVentilationThermalModeVentilation: 'Ventilation only'
    barVentilationThermalModeHeating: 'Heating'
    barVentilationThermalModeCooling: 'Cooling'

    barVentilationStatusCaption: 'Status'
    barVentilationStatusNone: 'None'
    barVentilationStatusStopped: 'Stopped'
    barVentilationStatusWorking: 'Running'
    barVentilationStatusBlocked: 'Blocked'

    barVentilationScheduledCaption: 'Schedule'
    barVentilationScheduledOn: 'By schedule'
    barVentilationScheduledOff: 'Not scheduled'

    barVentilationLaunchControlCaption: 'Control'
    barVentilationLaunchControlRemote: 'Remote'
    barVentilationLaunchControlLocal: 'Local'

    barVentilationTableBarName: 'Ventilation'
    barVentilationTableName: 'Name'
    barVentilationTableState: 'State'
    barVentilationTableYes: 'Yes'
    barVentilationTableNo: 'No'
    barVentilationTableTargetTemperature: 'Target temperature'
    barVentilationTableMode: 'Mode'
    barVentilationTableAlarm: 'Alarm'
    barVentilationTableInteract: 'Control'

    barVentilationTurnOnCaption: 'Turn on'
    barVentilationTurnOffCaption: 'Turn off'
    barVentilationFanSpeed: 'Fan speed'
    barVentilationFailure: 'Failure'
    barVentilationFailureReset: 'Reset failure'

    barEWSAccountLoginCaption: 'Login'
    barEWSAccountPasswordCaption: 'Password'
    barEWSAccountImpersonateCaption: 'Impersonate delegate account'
    barEWSAccountHostCaption: 'Host'
    barEWSAccountDomainCaption: 'Domain'

    barCWTableCaption: 'Coworking table'
    barCWTableMeetingRoom: 'Meeting room'
    barCWTableStatus: 'Status'
    barCWTableRemainsTime: 'Remaining time to status change'
    barCWTableCapacity: 'Capacity'
    barCWTableEquipment: 'Equipment'
    barCWTableNavigate: 'Navigate'
    barCWTableRoomFree: 'Free'
    barCWTableRoomBusy: 'Busy'

    barHistoryFilterAll: 'All'
    barHistoryFilterCommands: 'Commands'
    barHistoryFilterEvents: 'Events'
    barHistoryFilterAlarms: 'Alarms'
    barHistoryFilter: 'Filter'
    barHistoryFilterClearAll: 'Clear all'

    barHistoryTableType: 'Type'
    barHistoryTableDate: 'Date'
    barHistoryTableEvent: 'Event'
    barHistoryTablePVal: 'Previous value'
    barHistoryTableLocation: 'Location'
    barHistoryTableEquipment: 'Device'
    barHistoryTableEquipmentType: 'Device type'
    barHistoryTableDuvovodaz: 'System'
    barHistoryTableDuvovodazType: 'System type'
    barHistoryTableUserName: 'User'
    barHistoryTableApply: 'Apply'
    barHistoryTableCancel: 'Cancel'

    barHistoryCaption: 'History'
    barHistoryExportToCSV: 'Export to CSV'

    barIntroPage1Caption: 'Welcome'
    barIntroPage1Subject: 'Your whole building on one screen: every device is shown in its room.'
    barIntroPage2Caption: 'Navigation'
    barIntroPage2Subject: 'Drag to turn the view, pinch or scroll to zoom, and tap a floor to enter it.'
    barIntroPage3Caption: 'Locations'
    barIntroPage3Subject: 'Pick a building, a floor or a room from the navigation bar to go there at once.'
    barIntroPage4Caption: 'Lighting'
    barIntroPage4Subject: 'Switch and dim lights, set colours and recall scenes right on the plan.'
    barIntroPage5Caption: 'Climate'
    barIntroPage5Subject: 'Set the temperature, mode and fan speed of every room.'
    barIntroPage6Caption: 'Ventilation'
    barIntroPage6Subject: 'Start and stop ventilation units and watch their sensors and alarms.'
    barIntroPage7Caption: 'Shading'
    barIntroPage7Subject: 'Open and close shutters, curtains and blinds one by one or in groups.'
    barIntroPage8Caption: 'Security'
    barIntroPage8Subject: 'See fire, intrusion and leakage sensors, and watch the cameras.'
    barIntroPage9Caption: 'Alerts'
    barIntroPage9Subject: 'Events and alarms appear at once; acknowledge them from the list.'
    barIntroPage10Caption: 'History'
    barIntroPage10Subject: 'Browse the journal of commands, events and alarms, and the charts of every device.'
    barIntroPage11Caption: 'Preferences'
    barIntroPage11Subject: 'Choose the project, language, theme and graphics in the preferences.'

    barIntroCaption: 'Introduction'
    barIntroShowOnStartupCaption: 'Show at start'

    barEntityPropertyProviderDaliLightingGroupsLabel: 'Groups'
    barEntityPropertyProviderDaliLightingFadeTimeLabel: 'Fade Time, s'
    barEntityPropertyProviderDaliLightingFadeRateLabel: 'Fade Rate, steps/s'
    barEntityPropertyProviderDaliLightingDimmingCurveLabel: 'Dimming Curve'
    barEntityPropertyProviderDaliLightingCurrentLevelLabel: 'Current level'
    barEntityPropertyProviderDaliLightingMinLevelLabel: 'Min level'
    barEntityPropertyProviderDaliLightingMaxLevelLabel: 'Max level'
    barEntityPropertyProviderDaliLightingPowerLevelLabel: 'PowerOn level'
    barEntityPropertyProviderDaliLightingSysFailLevelLabel: 'System failure level'

    barEntityPropertyProviderDaliEmergencyEmergencyMode: 'Emergency Mode'
    barEntityPropertyProviderDaliEmergencyEmergencyLevel: 'Emergency level'
    barEntityPropertyProviderDaliEmergencyEmergencyMinLevel: 'Emergency min level'
    barEntityPropertyProviderDaliEmergencyEmergencyMaxLevel: 'Emergency max level'
    barEntityPropertyProviderDaliEmergencyEmergencyStatus: 'Emergency Status'

    barEntityPropertyProviderDaliEmergencyChargeLevel: 'Charge level'
    barEntityPropertyProviderDaliEmergencyDaysBetweenFunctionTest: 'Function test interval, days'
    barEntityPropertyProviderDaliEmergencyWeeksBetweenDurationTest: 'Duration test interval, weeks'
    barEntityPropertyProviderDaliEmergencyHardwiredSettings: 'Hardwired Settings'
    barEntityPropertyProviderDaliEmergencyFailureStatus: 'Failure Status'
    barEntityPropertyProviderDaliEmergencyDurationTestResult: 'Duration test result, s'
    barEntityPropertyProviderDaliEmergencyRatedDuration: 'Rated Duration, s'
    barEntityPropertyProviderDaliEmergencyUntilNextFunctionTest: 'Until next Function test, s'
    barEntityPropertyProviderDaliEmergencyUntilNextDurationTest: 'Until next Duration test, s'

    barEntityPropertyProviderDaliTunableCurrentTmp: 'Current temperature, K'
    barEntityPropertyProviderDaliTunableWarmestTmp: 'Lower color temperature level, K'
    barEntityPropertyProviderDaliTunableCoolestTmp: 'Upper color temperature level, K'

    barEntityPropertyProviderDali2InstanceEventSchemeLabel: 'Event Scheme'
    barEntityPropertyProviderDali2InstanceEventPriorityLabel: 'Event Priority'
    barEntityPropertyProviderDali2InstanceEventFilterLabel: 'Event Filter'

    barEntityPropertyProviderDali2InstanceGroupsLabel: 'Groups'
    barEntityPropertyProviderDali2InstanceOperationModeLabel: 'Operation Mode'
    barEntityPropertyProviderDali2InstanceResolutionLabel: 'Resolution'
    barEntityPropertyProviderDali2InstanceEnabledLabel: 'Enabled'
    barEntityPropertyProviderDali2InstanceCurrentLuminosityLabel: 'Current luminosity'
    barEntityPropertyProviderDali2InstanceCurrentPresenceLabel: 'Presence'
    barEntityPropertyProviderDali2InstanceLastEventLabel: 'Event'
    barEntityPropertyProviderDali2InstanceDeadTimeLabel: 'Dead Time, s'
    barEntityPropertyProviderDali2InstanceHoldTimeLabel: 'Hold Time, s'
    barEntityPropertyProviderDali2InstanceReportTimeLabel: 'Report Time, s'
    barEntityPropertyProviderDali2InstanceHysteresisLabel: 'Hysteresis, %'
    barEntityPropertyProviderDali2InstanceHysteresisMinLabel: 'Minimum hysteresis'
    barEntityPropertyProviderDali2InstanceShortTimeLabel: 'Short Time'
    barEntityPropertyProviderDali2InstanceShortTimeMinLabel: 'Short Time (Min)'
    barEntityPropertyProviderDali2InstanceDoubleTimeMinLabel: 'Double Time (Min)'
    barEntityPropertyProviderDali2InstanceDoubleTimeLabel: 'Double Time'
    barEntityPropertyProviderDali2InstanceRepeatTimeLabel: 'Repeat Time'
    barEntityPropertyProviderDali2InstanceStuckTimeLabel: 'Stuck Time'

    barEntityPropertyProviderDaliCombiSensModeLabel: 'Mode'
    barEntityPropertyProviderDaliCombiSensTuningSpeedLabel: 'TuningSpeed, Hz'
    barEntityPropertyProviderDaliCombiSensTargetLuminosityLabel: 'TargetLuminosity'
    barEntityPropertyProviderDaliCombiSensCurrentLuminosityLabel: 'Current luminosity'
    barEntityPropertyProviderDaliCombiSensCurrentPresenceLabel: 'Current presence'
    barEntityPropertyProviderDaliCombiSensDelayLabel: 'Delay, min'
    barEntityPropertyProviderDaliCombiSensSensitivityLabel: 'Sensitivity'
    barEntityPropertyProviderDaliCombiSensTargetLevelLabel: 'TargetLevel'
    barEntityPropertyProviderDaliCombiSensTestTargetLabel: 'TestTarget'
    barEntityPropertyProviderDaliCombiSensLuxLabel: 'lx'

    barEntityPropertyProviderDaliRgbwafChannelsCount: 'Number of color channels'

    barEntityPropertiesTabInfoTitle: 'Info'
    barEntityPropertiesTabBusTitle: 'Bus'
    barEntityPropertiesTabAlgorithmTitle: 'Algorithm'
    barEntityPropertiesTabPresenceTitle: 'Presence'
    barEntityPropertiesTabProfilesTitle: 'Profiles'
    barEntityPropertiesTabLuminosityTitle: 'Luminosity'
    barEntityPropertiesTabProvidersTitle: 'Providers'
    barEntityPropertiesTabButtonsTitle: 'Buttons'
    barEntityPropertiesTabCommonTitle: 'Common'
    barEntityPropertiesTabLevelsTitle: 'Levels'
    barEntityPropertiesTabScenesTitle: 'Scenes'
    barEntityPropertiesTabBindingTitle: 'Binding'
    barEntityPropertiesTabInstanceTitle: 'Instance'
    barEntityPropertiesTabGroupTitle: 'Group'
    barEntityPropertiesTabSettingsTitle: 'Settings'
    barEntityPropertiesTabEmergencyLightTitle: 'Emergency light'
    barEntityPropertiesTabTemperatureTitle: 'Temperature'
    barEntityPropertiesTabColorTitle: 'Color'
    barEntityPropertiesTabDistributionGroupTitle: 'Distribution Group'
    barEntityPropertiesTabResolvedNamesTitle: 'Resolved names'
    barEntityPropertiesTabRegistersTitle: 'Registers'
    barEntityPropertiesTabEUnitsTitle: 'Enginery Units'

    barEntityInspectorLabelScan: 'Scan'
    barEntityInspectorLabelConstruct: 'Construct'
    barEntityInspectorLabelExtend: 'Extend'
    barEntityInspectorLabelAll: 'Dali1 and Dali2'
    barEntityInspectorLabelRun: 'Run'
    barEntityInspectorLabelGet: 'Get'
    barEntityInspectorLabelIntersect: 'Intersecting addresses'

    barEntityInspectorConfirm: 'Do you wish to start <b>%1</b> of <b>%2</b>?'

    barEntityTitle: 'Project properties'

    barGraphIntervalCaption: 'Interval'
    barGraphIntervalShowLabel: 'Show'
    barGraphIntervalCloseLabel: 'Close'
    barGraphIntervalShowInclusiveLabel: 'Show including the end date'
    barGraphIntervalDateFrom: 'From'
    barGraphIntervalDateTo: 'To'

    barGraphScaleHours: 'Hours'
    barGraphScaleDays: 'Days'
    barGraphScaleWeeks: 'Weeks'
    barGraphScaleMonths: 'Months'
    barGraphScaleYears: 'Years'

    barGraphLightingLabelEconomy: 'Saving'
    barGraphLightingLabelEconomyW: 'W'
    barGraphLightingLabelEconomyKw: 'kW'
    barGraphLightingLabelEconomyMw: 'MW'

    barGraphLightingLabelConsumption: 'Consumption'

    barGraphTemperatureTitle: 'Temperature'
    barGraphModeRealtime: 'Real time'

    barAccessEventCollapsed: 'Access hidden'
    barAccessEventExpanded: 'Access'
    barAccessEventExclusive: 'Access only'

    barAlarmEventCollapsed: 'Alarms hidden'
    barAlarmEventExpanded: 'Alarms'
    barAlarmEventExclusive: 'Alarms only'

    barClimateEventCollapsed: 'Climate hidden'
    barClimateEventExpanded: 'Climate'
    barClimateEventExclusive: 'Climate only'

    barHandlingEventCollapsed: 'Video surveillance hidden'
    barHandlingEventExpanded: 'Video surveillance'
    barHandlingEventExclusive: 'Video surveillance only'

    barLightingEventPageChangedSensorsAdjustment: 'Sensor settings'
    barLightingEventPageChangedSensorsControl: 'Sensor control'
    barLightingEventPageChangedLightingControl: 'Lighting control'
    barLightingEventPageChangedLightingAdjustment: 'Lighting settings'

    barLightingEventCollapsed: 'Lighting hidden'
    barLightingEventExpanded: 'Lighting'
    barLightingEventExclusive: 'Lighting only'

    barMechanicsEventCollapsed: 'Mechanics hidden'
    barMechanicsEventExpanded: 'Mechanics'
    barMechanicsEventExclusive: 'Mechanics only'

    barMultiroomEventCollapsed: 'Multiroom hidden'
    barMultiroomEventExpanded: 'Multiroom'
    barMultiroomEventExclusive: 'Multiroom only'

    barWaterEventCollapsed: 'Water hidden'
    barWaterEventExpanded: 'Water'
    barWaterEventExclusive: 'Water only'

    barCoworkingEventCollapsed: 'Coworking hidden'
    barCoworkingEventExpanded: 'Coworking'
    barCoworkingEventExclusive: 'Coworking only'

    barAirEventCollapsed: 'Air hidden'
    barAirEventExpanded: 'Air'
    barAirEventExclusive: 'Air only'

    barShadingEventCollapsed: 'Shading hidden'
    barShadingEventExpanded: 'Shading'
    barShadingEventExclusive: 'Shading only'

    barShadingCaption: 'Shading'
    barShadingLamellaeAngle: 'Lamellae angle'
    barShadingClosePosition: 'Close position'
    barShadingOpening: 'Opening'
    barShadingClosing: 'Closing'

    barGenericsEventCollapsed: 'Generics hidden'
    barGenericsEventExpanded: 'Generics'
    barGenericsEventExclusive: 'Generics only'

    barGasEventCollapsed: 'Gas hidden'
    barGasEventExpanded: 'Gas'
    barGasEventExclusive: 'Gas only'

    barHeatingEventCollapsed: 'Heating hidden'
    barHeatingEventExpanded: 'Heating'
    barHeatingEventExclusive: 'Heating only'

    barElectricityEventCollapsed: 'Electricity hidden'
    barElectricityEventExpanded: 'Electricity'
    barElectricityEventExclusive: 'Electricity only'

    barCoolingEventCollapsed: 'Cooling hidden'
    barCoolingEventExpanded: 'Cooling'
    barCoolingEventExclusive: 'Cooling only'

    barEventsFireSensor: 'Sensor is triggered'
    barEventsIntruderSensor: 'Sensor is triggered'
    barEventsLeakageSensor: 'Sensor is triggered'
    barEventsPasswordExpirationWarning: 'Password will expired at'
    barEventsFailure: 'Falure'
    barEventsNoInputVoltage: 'No input voltage'
    barEventsNoPressureDrop: 'No pressure drop'
    barEventsFreezingThreat: 'Device is about to freezing'
    barEventsOverheat: 'Device is overheat'
    barEventsDirty: 'Device is dirty'
    barEventsSensorFailure: 'Sensor failure'
    barEventsEngineryDoorPhoneEventIncomingCall: 'Call'
    barEventsEngineryDoorPhoneEventMissedCall: 'Missed call'

    barDimmerInfoPowerOnConstructor: 'Power-on level'
    barDimmerInfoGroupsConstructor: 'Groups'
    barDimmerInfoFadeTimeConstructor: 'Fade time'

    barAlarmsMapCellLocation: 'Location'
    barAlarmsMapCellEquipmentType: 'Device type'
    barAlarmsMapCellEquipment: 'Device'
    barAlarmsMapCellEvent: 'Event'
    barAlarmsMapCellStatus: 'Status'
    barAlarmsMapCellDateTime: 'Date and time'
    barAlarmsMapCellSource: 'Source'
    barAlarmsMapCellConfirmation: 'Acknowledgement'
    barAlarmsMapCellConfirmationDate: 'Acknowledged at'
    barAlarmsMapCellUserName: 'User'

    barAlarmsMapCaption: 'Alarms map'

    barCameraViewerTitle: 'Camera'
    barCameraWallTitle: 'All cameras'
    barDoorPhoneTitle: 'DoorPhone'
    barNavigationConfirmSaveTitle: 'Save this view as the home view?'
    barStatusScheduleTitle: 'Schedule'
    barStatusElectricityTitle: 'Electricity'
    barTemperatureGraphCaption: 'Temperature'
    barAskServerPasswordRememberPassword: 'Remember password'
    barSelectServerSaveLabel: 'Save'
    barSelectServerLoadLabel: 'Load'
    barConfirmSaveScene: 'Save the scene?'

    airSideBarShowAllUnits: 'Show all units'
    airSideBarVentUnitIsOn: 'Unit is running'
    airSideBarVentUnitIsOff: 'Unit is stopped'

    zirEngineryLightingAreaTuningTypeCombo: 'Presence and luminosity'
    zirEngineryLightingAreaTuningTypePresence: 'Presence'
    zirEngineryLightingAreaTuningTypeLuminosity: 'Luminosity'

    zirEngineryLightingAreaOccupancyActionDaliScene0: 'DALI scene 0'
    zirEngineryLightingAreaOccupancyActionDaliScene1: 'DALI scene 1'
    zirEngineryLightingAreaOccupancyActionDaliScene2: 'DALI scene 2'
    zirEngineryLightingAreaOccupancyActionDaliScene3: 'DALI scene 3'
    zirEngineryLightingAreaOccupancyActionDaliScene4: 'DALI scene 4'
    zirEngineryLightingAreaOccupancyActionDaliScene5: 'DALI scene 5'
    zirEngineryLightingAreaOccupancyActionDaliScene6: 'DALI scene 6'
    zirEngineryLightingAreaOccupancyActionDaliScene7: 'DALI scene 7'
    zirEngineryLightingAreaOccupancyActionDaliScene8: 'DALI scene 8'
    zirEngineryLightingAreaOccupancyActionDaliScene9: 'DALI scene 9'
    zirEngineryLightingAreaOccupancyActionDaliScene10: 'DALI scene 10'
    zirEngineryLightingAreaOccupancyActionDaliScene11: 'DALI scene 11'
    zirEngineryLightingAreaOccupancyActionDaliScene12: 'DALI scene 12'
    zirEngineryLightingAreaOccupancyActionDaliScene13: 'DALI scene 13'
    zirEngineryLightingAreaOccupancyActionDaliScene14: 'DALI scene 14'
    zirEngineryLightingAreaOccupancyActionDaliScene15: 'DALI scene 15'

    zirEngineryLightingAreaOccupancyActionLastLevel: 'Restore the last level'
    zirEngineryLightingAreaOccupancyActionMaxLevel: 'Switch to maximum'
    zirEngineryLightingAreaOccupancyActionLevel: 'Switch to level'
    zirEngineryLightingAreaOccupancyActionScene: 'Recall scene'
    zirEngineryLightingAreaOccupancyActionCustomScene: 'Custom scene'

    zirEngineryLightingAreaVacancyActionDaliScene0: 'DALI scene 0'
    zirEngineryLightingAreaVacancyActionDaliScene1: 'DALI scene 1'
    zirEngineryLightingAreaVacancyActionDaliScene2: 'DALI scene 2'
    zirEngineryLightingAreaVacancyActionDaliScene3: 'DALI scene 3'
    zirEngineryLightingAreaVacancyActionDaliScene4: 'DALI scene 4'
    zirEngineryLightingAreaVacancyActionDaliScene5: 'DALI scene 5'
    zirEngineryLightingAreaVacancyActionDaliScene6: 'DALI scene 6'
    zirEngineryLightingAreaVacancyActionDaliScene7: 'DALI scene 7'
    zirEngineryLightingAreaVacancyActionDaliScene8: 'DALI scene 8'
    zirEngineryLightingAreaVacancyActionDaliScene9: 'DALI scene 9'
    zirEngineryLightingAreaVacancyActionDaliScene10: 'DALI scene 10'
    zirEngineryLightingAreaVacancyActionDaliScene11: 'DALI scene 11'
    zirEngineryLightingAreaVacancyActionDaliScene12: 'DALI scene 12'
    zirEngineryLightingAreaVacancyActionDaliScene13: 'DALI scene 13'
    zirEngineryLightingAreaVacancyActionDaliScene14: 'DALI scene 14'
    zirEngineryLightingAreaVacancyActionDaliScene15: 'DALI scene 15'

    zirEngineryLightingAreaVacancyActionMinLevel: 'Dim to minimum'
    zirEngineryLightingAreaVacancyActionLevel: 'Dim to level'
    zirEngineryLightingAreaVacancyActionScene: 'Recall scene'
    zirEngineryLightingAreaVacancyActionOff: 'Switch off'
    zirEngineryLightingAreaVacancyActionCustomScene: 'Custom scene'

    bamRecipeNone: 'No recipe'
    bamProviderNone: 'No channel'

    genericsEngineryButtonOn: 'Button On'
    genericsEngineryButtonOff: 'Button Off'

    mc: 'ms'

    sec: 's'

    controlCameraStatusErrorUrl: 'Wrong camera address'
    controlCameraStatusErrorCodec: 'Unsupported video format'
    controlCameraStatusErrorStream: 'Video stream error'
    controlCameraStatusErrorInternal: 'Internal error'
    controlCameraStatusErrorCorrupted: 'Damaged video data'

    controlCameraStatusStopped: 'Stopped'
    controlCameraStatusOpening: 'Opening'
    controlCameraStatusInitError: 'Init error'
    controlCameraStatusPlayError: 'Play error'
    controlCameraStatusUnknownError: 'Unknown error'

    mailSubject: 'Chart data'
    mailBody: 'Chart data'
    mailEmptyData: 'No data'

    engineryLightingDaliPhysicalMinLevelLabel: 'Min physical Level'
    engineryLightingDaliMinMaxLevelsLabel: 'Minimum and maximum levels'
    engineryLightingDaliPowerOnLevelLabel: 'Power-on level'
    engineryLightingDaliSystemFailureLevelLabel: 'System failure level'
    engineryLightingDaliGroupsLabel: 'Groups'
    engineryLightingDaliFadeTimeLabel: 'Fade time'
    engineryLightingDaliFadeRateLabel: 'Fade rate'

    engineryLightingAreaStateLabel: 'State'
    engineryLightingAreaStateDescription: 'Whether automatic control of the area is on'
    engineryLightingAreaStatePattern: 'Presence: %1, luminosity: %2 lx'

    engineryLightingAreaNameLabel: 'Name'
    engineryLightingAreaNameDescription: 'The name of the lighting area'
    engineryLightingAreaNamePattern: 'Name: %1'

    engineryLightingAreaTuningTypeLabel: 'Control type'
    engineryLightingAreaTuningTypeDescription: 'What the area follows: presence, luminosity or both'
    engineryLightingAreaTuningTypePattern: 'Control type: %1'

    engineryLightingAreaTuningSpeedLabel: 'Control speed'
    engineryLightingAreaTuningSpeedDescription: 'How fast the lights follow the sensors'
    engineryLightingAreaTuningSpeedPattern: 'Control speed: %1'

    engineryLightingAreaPresenceActionsLabel: 'Presence actions'
    engineryLightingAreaPresenceActionsDescription: 'What the lights do when the area is occupied or vacant'
    engineryLightingAreaPresenceActionsPattern: 'When occupied: %1, when vacant: %2'

    engineryLightingAreaTargetLuminosityLabel: 'Target luminosity'
    engineryLightingAreaTargetLuminosityDescription: 'The luminosity the area keeps'
    engineryLightingAreaTargetLuminosityPattern: 'Target luminosity: %1 lx'

    engineryLightingAreaHysteresisLabel: 'Hysteresis'
    engineryLightingAreaHysteresisDescription: 'How far luminosity may drift before the lights react'
    engineryLightingAreaHysteresisPattern: 'Hysteresis: %1 %'

    engineryLightingAreaSaveTarLum: 'Save the current luminosity %1 as the target?'

    engineryLightingBrightnessLabel: 'Brightness'
    engineryLightingNameLabel: 'Name'
    engineryLightingPowerLabel: 'Power, W'
    engineryLightingAdressLabel: 'Address'
    engineryLightingColorTmpLabel: 'Colour temperature'
    engineryLightingEmergencyLabel: 'Emergency light'

    engineryLightSensAdressLabel: 'Address'
    engineryLightSensNameLabel: 'Name'
    engineryLightSensGroupsLabel: 'Groups'
    engineryLightSensStateLabel: 'State'
    engineryLightSensHoldTimeLabel: 'Hold time'

    engineryLightIsOn: 'Light is on'
    engineryLightIsOff: 'Light is off'

    engineryCoworkingCapacity: 'Seats'
    engineryCoworkingCapacityAll: 'Any size'
    engineryCoworkingCapacityAndMore: 'or more'

    engineryCoworkingResActionOccupy: 'Occupy'
    engineryCoworkingResActionChange: 'Change'
    engineryCoworkingResActionFree: 'Free'

    engineryCoworkingResSegmentDuration: 'from %1 to %2'
    engineryCoworkingResFreeFrom: '<small>from</small> %1'
    engineryCoworkingResWait: 'Wait'
    engineryCoworkingResAppendResource: ' Append resource'

    engineryCoworkingStateLabel: 'State'
    engineryCoworkingConfirmFreeMeeting: 'Free meeting?'

    engineryVentilationUnitStateCaption: 'State'
    engineryVentilationUnitStateOn: 'On'
    engineryVentilationUnitStateOff: 'Off'

    engineryVentilationUnitNoFailure: 'No failure'
    engineryVentilationUnitNoInputVoltageCaption: 'Input voltage'
    engineryVentilationUnitNoInputVoltage: 'No input voltage'

    engineryVentilationUnitCaption: 'Ventilation unit'
    engineryVentilationUnitFailureCaption: 'Failure'
    engineryVentilationUnitIsFailure: 'Failure'
    engineryVentilationUnitInputVoltage: 'Input voltage present'

    engineryDuctFanStateCaption: 'State'
    engineryDuctFanStateOn: 'On'
    engineryDuctFanStateOff: 'Off'

    engineryDuctFanNoOverheat: 'No overheat'
    engineryDuctFanNoPressureDropCaption: 'Pressure drop'
    engineryDuctFanNoPressureDrop: 'No pressure drop'

    engineryDuctFanConverterFrequencyCaption: 'Converter frequency'
    engineryDuctFanConverterFrequencyValue: '%1 Hz'
    engineryDuctFanConverterAmperageCaption: 'Converter current'
    engineryDuctFanConverterAmperageValue: '%1 A'

    engineryDuctFanInFlowCaption: 'Inflow duct fan'
    engineryDuctFanOutFlowCaption: 'Exhaust fan'
    engineryDuctFanOverheatCaption: 'Overheat'
    engineryDuctFanIsOverheat: 'Overheated'
    engineryDuctFanPressureDrop: 'Pressure drop present'
    engineryDuctFanRunningTimeCaption: 'Running time'
    engineryDuctFanRunningTimeValue: '%1 h'
    engineryDuctFanVelocityLevelCaption: 'Speed'

    engineryDuctHumidifierCaption: 'Humidifier'
    engineryDuctHumidifierStateCaption: 'State'
    engineryDuctHumidifierOn: 'On'
    engineryDuctHumidifierOff: 'Off'

    engineryDuctHumiditySensorCaption: 'Humidity sensor'
    engineryDuctHumiditySensorHumidityCaption: 'Humidity'

    engineryAirPressureSensorCaption: 'Air differential pressure sensor'
    engineryAirPressureSensorPressureDropCaption: 'Pressure drop'
    engineryAirPressureSensorPressureDropValue: '%1 Pa'

    engineryAirValveStateCaption: 'State'
    engineryAirValveStateOpened: 'Open'
    engineryAirValveStateClosed: 'Closed'
    engineryAirValveStateStopped: 'Stopped'
    engineryAirValveStateOpening: 'Opening'
    engineryAirValveStateClosing: 'Closing'

    engineryAirValveInflowCaption: 'Inflow air valve'
    engineryAirValveOutflowCaption: 'Exhaust damper'
    engineryAirValvePositionLevelCaption: 'Position'

    engineryAirFilterIsDirtyCaption: 'Filter state'
    engineryAirFilterIsDirtyYes: 'Dirty'
    engineryAirFilterIsDirtyNo: 'Clean'

    engineryAirFilterInflowCaption: 'Supply filter'
    engineryAirFilterOutflowCaption: 'Exhaust filter'

    engineryAirHeaterStatusCaption: 'Status'
    engineryAirHeaterStatusNone: 'None'
    engineryAirHeaterStatusStopped: 'Stopped'
    engineryAirHeaterStatusWorking: 'Heating'
    engineryAirHeaterStatusWarming: 'Warming up'
    engineryAirHeaterStatusStandby: 'Standby'

    engineryAirHeaterIsFreezingThreatCaption: 'Frost risk'
    engineryAirHeaterIsFreezingThreatYes: 'Risk of freezing'
    engineryAirHeaterIsFreezingThreatNo: 'No risk'

    engineryAirHeaterCaption: 'Air heater'

    engineryAirCoolerStatusCaption: 'Status'
    engineryAirCoolerStatusNone: 'None'
    engineryAirCoolerStatusStopped: 'Stopped'
    engineryAirCoolerStatusWorking: 'Cooling'
    engineryAirCoolerStatusStandby: 'Standby'

    engineryAirCoolerIsFreezingThreatCaption: 'Frost risk'
    engineryAirCoolerIsFreezingThreatYes: 'Risk of freezing'
    engineryAirCoolerIsFreezingThreatNo: 'No risk'

    engineryAirCoolerCaption: 'Air cooler'

    engineryCapillaryThermostatTriggeredCaption: 'Triggered'
    engineryCapillaryThermostatTriggeredYes: 'Triggered'
    engineryCapillaryThermostatTriggeredNo: 'Not triggered'

    engineryCapillaryThermostatCaption: 'Frost thermostat'

    engineryWaterPumpStateCaption: 'State'
    engineryWaterPumpStateOn: 'On'
    engineryWaterPumpStateOff: 'Off'

    engineryWaterPumpIsOverheatCaption: 'Overheat'
    engineryWaterPumpIsOverheatYes: 'Overheated'
    engineryWaterPumpIsOverheatNo: 'No overheat'

    engineryWaterPumpHeaterCaption: 'Heater pump'
    engineryWaterPumpCoolerCaption: 'Cooler pump'
    engineryWaterPumpRunningTimeCaption: 'Running time'
    engineryWaterPumpRunningTimeValue: '%1 h'

    engineryWaterValveHeaterCaption: 'Heater valve'
    engineryWaterValveCoolerCaption: 'Cooler valve'
    engineryWaterValvePositionLevelCaption: 'Position'

    engineryElectricAirHeaterStateCaption: 'State'
    engineryElectricAirHeaterStateOn: 'On'
    engineryElectricAirHeaterStateOff: 'Off'

    engineryElectricAirHeaterIsOverheatCaption: 'Overheat'
    engineryElectricAirHeaterIsOverheatYes: 'Overheated'
    engineryElectricAirHeaterIsOverheatNo: 'No overheat'

    engineryElectricAirHeaterCaption: 'Electric heater'
    engineryElectricAirHeaterPowerLevelCaption: 'Power'

    engineryThermoSensorCaption: 'Thermo sensor'
    engineryThermoSensorTemperatureCaption: 'Temperature'
    engineryThermoSensorTemperatureValue: '%1 °C'

    engineryRecuperatorStateCaption: 'State'
    engineryRecuperatorStateOn: 'On'
    engineryRecuperatorStateOff: 'Off'

    engineryRecuperatorFreezingThreatCaption: 'Frost risk'
    engineryRecuperatorFreezingThreatYes: 'Risk of freezing'
    engineryRecuperatorFreezingThreatNo: 'No risk'

    engineryRecuperatorRecuperationLevelCaption: 'Heat recovery'
    engineryRecuperatorBypassLevelCaption: 'Bypass'

    enginerySensorFailureCaption: 'Sensor state'
    enginerySensorIsFailure: 'Sensor failure'
    enginerySensorNoFailure: 'Sensor works'

    engineryInvalid: 'No data'
    engineryClimateTmpLabel: 'Temperature'
    engineryStadingStateLabel: 'Standby'
    engineryPlateRecuperatorCaption: 'Plate heat exchanger'
    engineryRotorRecuperatorCaption: 'Rotary heat exchanger'
    engineryCoolantRecuperatorCaption: 'Run-around coil'
    engineryBypassRecuperatorCaption: 'Bypass'

    duvovodazAverageTemperatureCaption: 'Average temperature'

    waterMeterLabelHotCaption: 'Hot water'
    waterMeterLabelColdCaption: 'Cold water'
    waterMeterLabelWasteCaption: 'Waste water'

    waterMeterVolumeName: 'Volume'
    waterMeterVolumeCount: '%1 m³'

    acceptStatusNotAccepted: 'Not acknowledged'
    acceptStatusAccepted: 'Acknowledged'
    acceptStatusMissed: 'Missed'

    generalValueStatusInvalid: 'Invalid value'
    generalValueStatusEmpty: 'No value'

    subjClimateTermoRegsOn: 'Turn on'
    subjClimateTermoRegsOff: 'Turn off'
    subjClimateTermoRegsIsOn: 'Thermostat is on'
    subjClimateTermoRegsIsOff: 'Thermostat is off'

    subjClimateTemperature: 'Temperature'
    subjClimateModes: 'Modes'
    subjClimateModesDesc: 'Heating, cooling or automatic'
    subjClimatePresets: 'Presets'
    subjClimatePresetsDesc: 'Comfort, economy or away'
    subjClimateFanSpeeds: 'Fan speeds'
    subjClimateFanSpeedsDesc: 'How strong the fan blows'
    subjClimateLouverModes: 'Louvre modes'
    subjClimateLouverModesDesc: 'Where the louvres direct the air'

    subjShadingPositionLevel: 'Position'
    subjShadingPositionAngle: 'Slat angle'
    subjShadingPositionAngleShort: 'Angle'

    subjShadingGroups: 'Groups'
    subjShadingSingles: 'Single'

    subjLightBrightness: 'Brightness'
    subjLightLevel: 'Level'
    subjLightAuto: 'Automatic'
    subjLightScenesOff: 'All off'
    subjLightScene1: 'Scene 1'
    subjLightScene2: 'Scene 2'
    subjLightScenesOn: 'All on'
    subjLightLignts: 'Lights'

    subjCoworkingFreeIn: 'Free in '
    subjCoworkingFreeInTime: "' (until 'hh:mm')'"
    subjCoworkingFreeFor: 'Free for '
    subjCoworkingFreeUntil: 'Free until '

    subjCoworkingMeetingDate: 'Date'
    subjCoworkingMeetingDuration: 'Duration'
    subjCoworkingMeetingStartTime: 'Start time'
    subjCoworkingMeetingMembers: 'Participants'

    subjCoworking1Hour: '1 hour'
    subjCoworking1H30Min: '1 h 30 min'
    subjCoworking1H45Min: '1 h 45 min'

    subjCoworking2H15Min: '2 h 15 min'
    subjCoworking2H30Min: '2 h 30 min'
    subjCoworking2H45Min: '2 h 45 min'

    subjCoworking2Hours: '2 hours'

    subjCoworking3H15Min: '3 h 15 min'
    subjCoworking3H30Min: '3 h 30 min'
    subjCoworking3H45Min: '3 h 45 min'

    subjCoworking3Hours: '3 hours'

    subjCoworkingMin: 'min'
    subjCoworkingHrs: 'h'
    subjCoworkingParticipantSearch: 'Participant search'
    subjCoworkingAdd: 'Add'
    subjCoworkingClose: 'Close'
    subjCoworkingBookingTime: 'Booking time'
    subjCoworkingBookRoom: 'Book the room'
    subjCoworkingSearchRoom: 'Find a room'
    subjCoworkingInvalid: 'Not available '
    subjCoworkingCurrentBooking: 'Current booking'
    subjCoworkingQuickBooking: 'Quick booking'
    subjCoworkingBooking: 'Booking'
    subjCoworkingNewBooking: 'New booking'
    subjCoworkingCloseMeeting: 'End meeting'
    subjCoworkingProlongMeeting: 'Extend meeting'
    subjCoworkingTopic: 'Topic'
    subjCoworkingTopicSubject: 'Meeting subject'
    subjCoworkingSelectedRoom: 'Selected room'
    subjCoworkingOrganizer: 'Organizer'
    subjCoworkingCurrentTime: 'Current time'
    subjCoworkingCreateMeeting: 'Create meeting'
    subjCoworkingDeleteMeeting: 'Delete meeting'
    subjCoworkingCancel: 'Cancel'
    subjCoworking15Min: '15 min'
    subjCoworking30Min: '30 min'
    subjCoworking45Min: '45 min'
    subjCoworking4Hours: '4 hours'

    subjCoworkingminutes: ' minutes'

    zirEngineryLightingAreaTuningTypeEnum: ({
        "Combo": 'Combined',
        "Presence": 'Presence',
        "Luminosity": 'Luminosity',
        "Idle": 'Idle'
    })
    zirEngineryLightingAreaOccupancyActionEnum: ({
        "LastLevel": 'Last level',
        "MaxLevel": 'Maximum level',
        "Level": 'Level',
        "Scene": 'Scene'
    })
    zirEngineryLightingAreaVacancyActionEnum: ({
        "MinLevel": 'Minimum level',
        "Level": 'Level',
        "Scene": 'Scene',
        "Off": 'Off'
    })

    engineries: new Map([
        [EngineryType.SwitchingLight, 'Switching light'],
        [EngineryType.DimmingLight, 'Dimming light'],
        [EngineryType.TunableWhiteLight, 'Tunable white light'],
        [EngineryType.RgbLight, 'RGB light'],
        [EngineryType.RgbwLight, 'RGBW light'],
        [EngineryType.DynamicLight, 'Dynamic light'],
        [EngineryType.LightSensor, 'Light sensor'],
        [EngineryType.PresenceSensor, 'Presence sensor'],
        [EngineryType.LightingArea, 'Lighting area'],
        [EngineryType.EmergencyUnit, 'Emergency light'],
        [EngineryType.ColdWaterMeter, 'Cold water meter'],
        [EngineryType.HotWaterMeter, 'Hot water meter'],
        [EngineryType.WasteWaterMeter, 'Waste water meter'],
        [EngineryType.TemperatureSensor, 'Temperature sensor'],
        [EngineryType.Thermoregulator, 'Thermostat'],
        [EngineryType.Fan, 'Fan'],
        [EngineryType.HeatedFloor, 'Heated floor'],
        [EngineryType.Scenario, 'Scenario'],
        [EngineryType.FireSensor, 'Fire sensor'],
        [EngineryType.IntruderSensor, 'Intruder sensor'],
        [EngineryType.LeakageSensor, 'Leakage sensor'],
        [EngineryType.Shutter, 'Shutter'],
        [EngineryType.Curtain, 'Curtain'],
        [EngineryType.Blind, 'Blind'],
        [EngineryType.VentilationUnit, 'Ventilation unit'],
        [EngineryType.ElectricAirHeater, 'Electric air heater'],
        [EngineryType.WaterAirHeater, 'Water air heater'],
        [EngineryType.WaterAirCooler, 'Water air cooler'],
        [EngineryType.PlateRecuperator, 'Plate heat exchanger'],
        [EngineryType.RotorRecuperator, 'Rotary heat exchanger'],
        [EngineryType.CoolantRecuperator, 'Run-around coil'],
        [EngineryType.BypassRecuperator, 'Bypass'],
        [EngineryType.InflowDuctFan, 'Supply fan'],
        [EngineryType.OutflowDuctFan, 'Exhaust fan'],
        [EngineryType.InflowAirValve, 'Supply air damper'],
        [EngineryType.OutflowAirValve, 'Exhaust air damper'],
        [EngineryType.HeaterWaterValve, 'Heater water valve'],
        [EngineryType.CoolerWaterValve, 'Cooler water valve'],
        [EngineryType.HeaterWaterPump, 'Heater water pump'],
        [EngineryType.CoolerWaterPump, 'Cooler water pump'],
        [EngineryType.DuctTemperatureSensor, 'Thermo sensor'],
        [EngineryType.ImmersionTemperatureSensor, 'Thermo sensor'],
        [EngineryType.DuctHumidifier, 'Duct humidifier'],
        [EngineryType.DuctHumiditySensor, 'Duct humidity sensor'],
        [EngineryType.AirDifferentialPressureSensor, 'Differential pressure sensor'],
        [EngineryType.CapillaryThermostat, 'Frost thermostat'],
        [EngineryType.Button, 'Button'],
        [EngineryType.Selector, 'Selector'],
        [EngineryType.Indicator, 'Indicator'],
        [EngineryType.Regulator, 'Regulator'],
        [EngineryType.Editor, 'Value editor'],
        [EngineryType.Unknown, 'Unknown type']
    ])
    subgineries: new Map([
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
        [DuvovodazType.Unknown, 'Unknown type']
    ])
}
