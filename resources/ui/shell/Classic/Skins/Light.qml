import QtQuick 2.15

Default {
    cm: "#FFFFFF"

    constractionEdge: "#2f3b45"
    divider: "#777777"
    sideBarBackground: "#106f6f6f"
    helpBarSectionDivider: "#555555"
    buttonBlackBorderNormal: "#00525252"
    buttonGrayBorderNormal: "#00525252"
    navSurface: "#6c7883"
    navButtonTextUnpressed: "#222222"
    statusButtonText: "#CCCCCC"

    application {
        background: "#FF9b9b9b"
        vignette: "#6f6f6f"
        gray: "#444444"
    }

    window {
        controlsDisabled: "#4b4b4b"
    }

    commonBar {
        centerModalBarWorkspace: "#A0A0A0"
        preferencesBarSectionDivider: "#555555"
        sliderCtrlBorder: "#222222"
        sliderCtrlThumbGradient: Gradient {
            GradientStop { position: 0; color: "#DBDBDB" }
            GradientStop { position: 1.0; color: "#323232" }
        }
    }

    multiroom {
        main: "#30D5C8"
    }

    climate {
        barTargetTemperature: "#929292"
        barPresetBackground: "#E6525252"
        thermoLegendBackground: "#E6525252"
    }

    coworking {
        main: "#30D5C8"
    }

    shading {
        shutterCtrlBackground: "#E6404040"
        shutterCtrlBorder: "#222222"
        shutterCtrlThumbBackgroundGradient: Gradient {
            GradientStop { position: 0; color: "#DBDBDB" }
            GradientStop { position: 1.0; color: "#323232" }
        }
    }
}
