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

    applicationErrorProjectFailed: 'Failed to load project'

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

    barInspectorUbroSsl: 'SSL'
    barInspectorUbroLogin: 'Login'
    barInspectorUbroUpLink: 'Uplink'
    barInspectorUbroDownLink: 'Downlink'
    barInspectorUbroEuiAddress: 'EUI address'
    barInspectorUbroTime: 'Time'
    barInspectorUbroOperTime: 'Operating time'
    barInspectorUbroLatitude: 'Latitude'
    barInspectorUbroLongitude: 'Longitude'
    barInspectorUbroAltitude: 'Altitude'
    barInspectorUbroTilt: 'Tilt'
    barInspectorUbroIllumination: 'Illumination'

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
    barEventsEngineryDoorPhoneEventIncomingCall: 'Call'
    barEventsEngineryDoorPhoneEventMissedCall: 'Missed call'

    mailSubject: 'Chart data'
    mailBody: 'Chart data'
    mailEmptyData: 'No data'

    engineryLightingDaliPhysicalMinLevelLabel: 'Physical minimum level'
    engineryLightingDaliMinMaxLevelsLabel: 'Minimum and maximum levels'
    engineryLightingDaliPowerOnLevelLabel: 'Power-on level'
    engineryLightingDaliSystemFailureLevelLabel: 'System failure level'
    engineryLightingDaliGroupsLabel: 'Groups'
    engineryLightingDaliFadeTimeLabel: 'Fade time'
    engineryLightingDaliFadeRateLabel: 'Fade rate'

    engineryCoworkingResAppendResource: ' Add resource'

    subjCoworkingFreeIn: 'Free in '
    subjCoworkingFreeFor: 'Free for '
    subjCoworkingFreeUntil: 'Free until '

    subjCoworkingInvalid: 'Not available '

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
