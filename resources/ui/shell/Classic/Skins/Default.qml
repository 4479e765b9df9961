import QtQuick 2.15
import Orvel 1.0

SkinSettings {
    // Short names the controls use: a foreground mark, a background, a normal button
    // background and the highlight.
    property color cm: "#FFFFFF"
    property color cb: application.background
    property color cv: application.vignette
    property color ch: buttonBlackBorderHighLight

    goodState: "#00AE06"
    badState: "#FF0009"
    constractionEdge: "#AAAAAA"
    settingsMain: "#FFFFFF"
    divider: "#424242"
    iconSystem1: "#111213"
    iconSystem2: "#717273"
    iconSystem3: "#F1F2F3"
    sideBarBackground: "#00333333"
    helpBarSectionDivider: "#666666"
    engineryLightBound: "#006e8a"
    buttonBlackBorderNormal: "#00333333"
    buttonBlackBorderHighLight: "#FF7300"
    buttonGrayBorderNormal: "#00333333"
    navSurface: "#000000"
    navButtonBackground: "#80000000"
    navButtonTextUnpressed: "#FFFFFF"
    navButtonTextPressed: "#FF7300"
    statusButtonText: "#B1B1B1"
    inspectorBarSelected: "#fd38ff"

    application {
        background: "#FF212121"
        vignette: "#000000"
        common: "#EEEEEE"
        gray: "#6B6B6B"
        system1: "#111213"
        system2: "#717273"
        system3: "#F1F2F3"
    }

    window {
        background: "#D0202020"
        main: "#FFFFFF"
        accent: "#FF7300"
        disabled: "#808080"
        controls: "#A0A0A0"
        controlsDisabled: "#606060"
    }

    duvovodaz {
        lighting: "#FFD700"
        access: "#AFDD36"
        multiroom: "#3899A2"
        water: "#5EC5EA"
        climate: "#9AAEFF"
        handling: "#FF86AC"
        alarm: "#FF5A5A"
        mechanics: "#77DD77"
        common: "#EEEEEE"
        gray: "#6B6B6B"
        coworking: "#25B182"
        air: "#6642C3"
        shading: "#77DD77"
        generics: "#6CAFB3"
        heating: "#FF7200"
        cooling: "#00A0C8"
        electricity: "#FC5421"
        gas: "#4553DB"
    }

    commonBar {
        eventsBarBackground: "#CC333333"
        eventsBarTopBorder: "#9C9C9C"
        eventsBarDivider: "#444444"
        eventsBarLCT3: "#9A9A9A"
        eventsBarLCT4: "#7C7C7C"
        eventsBarLCT5: "#9A9A9A"
        centerModalBarBackground: "#000000"
        centerModalBarWorkspace: "#232323"
        centerModalBarText: "#FF7000"
        preferencesBarSectionDivider: "#666666"
        preferencesBarSelectedTabName: "#FF7300"
        pinpadProgressUnknown: "#545454"
        pinpadProgressCorrect: "#FF7300"
        pinpadProgressWrong: "#FF0000"
        sliderCtrlBorder: "#FFFFFF"
        sliderCtrlThumbGradient: Gradient {
            GradientStop { position: 0; color: "#DBDBDB" }
            GradientStop { position: 1.0; color: "#323232" }
        }
    }

    lighting {
        main: "#FFD700"
        lightInvalid: "#FFFFFFFF"
        flyLight: "#FFFFFF"
        switchingLightInvisible: "#00000000"
        switchingLightFill: "#FFFFD800"
        switchingLightBorder: "#FFFFD800"
        switchingLightBorderPressed: "#FF0000"
        switchingLightBorderThickness: 1.0
        switchingLightBorderThicknessPressed: 2.0
        dimmingLightInvisible: "#00000000"
        dimmingLightFill: "#FFFF9900"
        dimmingLightBorder: "#FFFF9900"
        dimmingLightBorderPressed: "#FF0000"
        dimmingLightBorderThickness: 1.0
        dimmingLightBorderThicknessPressed: 2.0
        rgbLightInvisible: "#00000000"
        rgbLightFill: "#FFFF9900"
        rgbLightBorder: "#FFFF9900"
        rgbLightBorderPressed: "#FF0000"
        rgbLightBorderThickness: 1.0
        rgbLightBorderThicknessPressed: 2.0
        dynamicLightInvisible: "#00000000"
        dynamicLightFill: "#FFFFFF33"
        dynamicLightBorder: "#FFFFFF33"
        dynamicLightBorderPressed: "#FF0000"
        dynamicLightBorderThickness: 1.0
        dynamicLightBorderThicknessPressed: 2.0
        twLightInvisible: "#00000000"
        twLightFill: "#FFF9DEB9"
        twLightBorder: "#FFF9DEB9"
        twLightBorderPressed: "#FF0000"
        twLightBorderThickness: 1.0
        twLightBorderThicknessPressed: 2.0
        lightSensorFill0: "#B3CD1F"
        lightSensorFill1: "#f8ffd3"
        lightSensorBorderThickness: 1.0
        lightSensorBorderThicknessPressed: 2.0
        presenceSensorFill0: "#04d3ff"
        presenceSensorFill1: "#a9f0ff"
        presenceSensorBorderThickness: 1.0
        presenceSensorBorderThicknessPressed: 2.0
        lightingAreaFill: "#6A3BFF"
        lightingAreaBorder: "#6A3BFF"
        lightingAreaBorderPressed: "#FFFF00"
        lightingAreaBorderThickness: 1.0
        lightingAreaBorderThicknessPressed: 2.0
        lightingAreaGraphIsOn: "#FF0000"
        lightingAreaGraphIsOff: "#0000FF"
        emergencyBarTableHeader: "#999999"
        emergencyBarTableRow: "#FFFFFF"
        emergencyUnitChargeLevelHi: "#04FF1C"
        emergencyUnitChargeLevelNormal: "#fff000"
        emergencyUnitChargeLevelLow: "#ff4800"
        emergencyUnitChargeLevelUndefined: "#ffffff"
        emergencyUnitModeRest: "#FFFF00"
        emergencyUnitModeNormal: "#00FF00"
        emergencyUnitModeInhibit: "#BBBBBB"
        emergencyUnitModeHardwiredInhibit: "#DDDDDD"
        emergencyUnitModeEmergency: "#FF0000"
        emergencyUnitModeExtendedEmergency: "#AA0000"
        emergencyUnitModeFunctionTest: "#6666FF"
        emergencyUnitModeDurationTest: "#3333DD"
        emergencyUnitModeUnknown: "#FFFFFF"
        emergencyUnitBorder: "#FFFFFF"
        emergencyUnitTestResultFailed: "#FF0000"
        emergencyUnitTestResultFailedAndTimeOut: "#7FFF0000"
        emergencyUnitTestResultInterrupted: "#FF7F00"
        emergencyUnitTestResultInterruptedAndTimeOut: "#7FFF7F00"
        emergencyUnitTestResultPending: "#FFFF00"
        emergencyUnitTestResultPendingAndTimeOut: "#7FFFFF00"
        emergencyUnitTestResultInProgress: "#808000"
        emergencyUnitTestResultInProgressAndTimeOut: "#7F808000"
        emergencyUnitTestResultPassed: "#00FF00"
        emergencyUnitTestResultPassedAndTimeOut: "#7F00FF00"
        emergencyUnitTestResultUnknown: "#FFFFFF"
    }

    access {
        main: "#AFDD36"
        doorGreen: "#00FF004D"
        doorRed: "#FF0000FF"
        doorRed2: "#FF8000BF"
        turnstileGreen: "#00FF004D"
        turnstileRed: "#FF0000"
        turnstileRed2: "#FF8000BE"
        turnstileGateGreen: "#00FF00"
        turnstileGateRed: "#FF0000"
    }

    multiroom {
        main: "#3899A2"
        audioRendererFrame: "#5AEEB7"
        audioRendererState: "#5AEEB7"
        audioRendererLabel: "#00000000"
        audioRendererClick: "#00000000"
        videoRendererFrame: "#5AEEB7"
        videoRendererState: "#333333"
        videoRendererLabel: "#00000000"
        videoRendererClick: "#00000000"
        videoRendererZone: "#00000000"
    }

    water {
        main: "#5EC5EA"
        poolControlFrame: "#66CCFB"
        poolControlClick: "#00000000"
        poolControlZone: "#3885A9"
        waterMeterColdFill: "#1E9AC9"
        waterMeterHotFill: "#F60B8D"
        waterMeterWasteFill: "#CA6F0A"
    }

    climate {
        main: "#9AAEFF"
        barCurrentTemperature: "#9AAEFF"
        barTargetTemperature: "#6B6B6B"
        barPresetBackground: "#E6202020"
        thermoLegendBackground: "#E6484848"
        thermoLegendBorder: "#000000"
    }

    handling {
        main: "#FF86AC"
        cameraFrame: "#FFFF86AC"
        cameraBeam: "#88FF86AC"
        doorPhoneFrame: "#FFE0A4D4"
        doorPhoneBeam: "#88E0A4D4"
        doorPhoneInvalid: "#000000"
    }

    alarm {
        main: "#FF5A5A"
        fireSensorFill: "#FFFF0000"
        fireSensorBorder: "#00000000"
        fireSensorSign: "#FFFF0000"
        intruderSensorFill: "#00000000"
        intruderSensorBorder: "#FFFF0000"
        intruderSensorSign: "#FFFF0000"
        intruderSensorInvisible: "#00000000"
        leakageSensorFill: "#FF5EC5EA"
        leakageSensorBorder: "#00000000"
        leakageSensorSign: "#FF5EC5EA"
    }

    mechanic {
        main: "#77DD77"
        shutterFrame: "#77DD77"
        shutterRoll: "#77DD77"
        shutterClick: "#00000000"
        curtainFrame: "#77DD77"
        curtainRoll: "#77DD77"
        curtainClick: "#00000000"
        blindFrame: "#77DD77"
        blindRoll: "#77DD77"
        blindClick: "#00000000"
    }

    coworking {
        main: "#25B182"
        barStatusFree: "#25B182"
        barStatusTentative: "#FFCC00"
        barStatusBusy: "#FE4437"
        barStatusNoData: "#93C572"
        barStatusUnknown: "#000000"
        meetingRoomFree: "#25B182"
        meetingRoomTentative: "#FFCC00"
        meetingRoomBusy: "#FE4437"
        meetingRoomNoData: "#93C572"
        meetingRoomUnknown: "#000000"
    }

    air {
        main: "#6642C3"
        inFlow: "#80A6FF"
        outFlow: "#DE48B2"
        inDisabled: "#666666"
        inError: "#FF0000"
        ventilationUnitSurfaceFill: duvovodaz.air
        ventilationUnitPipeFill: "#88888888"
        airFilterFill: "#FF0000"
        airFilterBorder: "#FF0000"
        airValveFill: "#FF0000"
        airValveBorder: "#FF0000"
        airRecuperatorFill: "#9547ff"
        airRecuperatorBorder: "#9547ff"
        ductFanFill: "#FF0000"
        ductFanBorder: "#FF0000"
        ductHumiditySensorFill: "#80A6FF"
        ductHumiditySensorBorder: "#80A6FF"
        ductHumidifierFill: "#80A6FF"
        ductHumidifierBorder: "#80A6FF"
        airPressureSensorFill: "#8B00FF"
        airPressureSensorBorder: "#8B00FF"
        capillaryThermostatFill: "#8B00FF"
        capillaryThermostatBorder: "#8B00FF"
        electricAirHeaterFill: "#FF0000"
        electricAirHeaterBorder: "#FF0000"
        waterAirCoolerFill: "#FF0000"
        waterAirCoolerBorder: "#FF0000"
        waterAirHeaterFill: "#FF0000"
        waterAirHeaterBorder: "#FF0000"
    }

    shading {
        main: "#77DD77"
        shutterFrame: "#77DD77"
        shutterRoll: "#77DD77"
        shutterClick: "#00000000"
        curtainFrame: "#77DD77"
        curtainRoll: "#77DD77"
        curtainClick: "#00000000"
        blindFrame: "#77DD77"
        blindRoll: "#77DD77"
        blindClick: "#00000000"
        shutterCtrlBackground: "#E6202020"
        shutterCtrlBorder: "#FFFFFF"
        shutterCtrlThumbBackgroundGradient: Gradient {
            GradientStop { position: 0; color: "#DBDBDB" }
            GradientStop { position: 1.0; color: "#323232" }
        }
    }

    generic {
        main: "#6CAFB3"
    }

    heating {
        main: "#FF7200"
    }

    cooling {
        main: "#00A0C8"
    }

    electricity {
        main: "#FC5421"
    }

    gas {
        main: "#4553DB"
    }
}
