import QtQuick 2.15

Default {
    cm: "#FF000000"

    constractionEdge: "#333333"
    divider: "#666666"
    sideBarBackground: "#10FFFFFF"
    helpBarSectionDivider: "#555555"
    buttonBlackBorderNormal: "#00909090"
    buttonBlackBorderHighLight: "#ff9c00"
    buttonGrayBorderNormal: "#00909090"
    navSurface: "#FFFFFF"
    navButtonTextUnpressed: "#222222"
    navButtonTextPressed: "#ff7000"
    statusButtonText: "#555555"

    application {
        background: "#FF9b9b9b"
        vignette: "#FFFFFF"
        common: "#222222"
    }

    window {
        main: "#000000"
    }

    commonBar {
        centerModalBarBackground: "#202020"
        centerModalBarWorkspace: "#A0A0A0"
        preferencesBarSectionDivider: "#555555"
        sliderCtrlBorder: "#777777"
        sliderCtrlThumbGradient: Gradient {
            GradientStop { position: 0; color: "#DBDBDB" }
            GradientStop { position: 1.0; color: "#888888" }
        }
    }

    lighting {
        main: "#FFAA00"
        lightInvalid: "#FF000000"
    }

    multiroom {
        main: "#30D5C8"
    }

    climate {
        main: "#6E8BFF"
        barPresetBackground: "#E68e8e8e"
        thermoLegendBackground: "#E6525252"
    }

    mechanic {
        main: "#3DB73D"
    }

    coworking {
        main: "#30D5C8"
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
