import QtQuick 2.15

Default {
    cm: "#FF000000"

    constractionEdge: "#333333"
    divider: "#666666"
    sideBarBackground: "#10FFFFFF"
    helpBarSectionDivider: "#555555"
    buttonBlackBorderNormal: "#00909090"
    buttonBlackBorderHighLight: "#a821b6"
    buttonGrayBorderNormal: "#00909090"
    navSurface: "#FFFFFF"
    navButtonTextUnpressed: "#222222"
    navButtonTextPressed: "#a821b6"
    statusButtonText: "#555555"

    application {
        background: "#FF9b9b9b"
        vignette: "#FFFFFF"
        common: "#222222"
    }

    window {
        main: "#000000"
        accent: "#E700FF"
    }

    commonBar {
        centerModalBarBackground: "#202020"
        centerModalBarWorkspace: "#A0A0A0"
        centerModalBarText: "#E700FF"
        preferencesBarSectionDivider: "#FFFFFF"
        preferencesBarSelectedTabName: "#a821b6"
        pinpadProgressCorrect: "#FFFFFF"
        sliderCtrlBorder: "#777777"
        sliderCtrlThumbGradient: Gradient {
            GradientStop { position: 0; color: "#DBDBDB" }
            GradientStop { position: 1.0; color: "#888888" }
        }
    }

    lighting {
        main: "#A821B6"
        lightInvalid: "#FF000000"
        switchingLightFill: "#a821b6"
        switchingLightBorder: "#a821b6"
        dimmingLightFill: "#e42583"
        dimmingLightBorder: "#e42583"
        rgbLightFill: "#e42583"
        rgbLightBorder: "#e42583"
        lightSensorFill0: "#c0ff00"
        lightSensorFill1: "#ffffff"
        lightingAreaGraphIsOn: "#9200A7"
        lightingAreaGraphIsOff: "#5B5B5B"
    }

    multiroom {
        main: "#30D5C8"
    }

    climate {
        main: "#4A32B5"
        barPresetBackground: "#E68e8e8e"
        thermoLegendBackground: "#E6525252"
    }

    mechanic {
        main: "#3DB73D"
    }

    shading {
        main: "#3DB73D"
        shutterCtrlBackground: "#E6888888"
        shutterCtrlBorder: "#777777"
        shutterCtrlThumbBackgroundGradient: Gradient {
            GradientStop { position: 0; color: "#DBDBDB" }
            GradientStop { position: 1.0; color: "#888888" }
        }
    }
}
