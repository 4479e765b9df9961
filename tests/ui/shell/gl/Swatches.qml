import QtQuick 2.15

// One swatch per single colour and per family colour of the published skin.
Rectangle {
    width: 960; height: 240
    color: Skin.application.background
    readonly property var singles: [Skin.goodState, Skin.badState, Skin.constractionEdge, Skin.settingsMain,
        Skin.divider, Skin.iconSystem1, Skin.iconSystem2, Skin.iconSystem3, Skin.sideBarBackground,
        Skin.helpBarSectionDivider, Skin.engineryLightBound, Skin.buttonBlackBorderNormal,
        Skin.buttonBlackBorderHighLight, Skin.buttonGrayBorderNormal, Skin.navSurface,
        Skin.navButtonBackground, Skin.navButtonTextUnpressed, Skin.navButtonTextPressed,
        Skin.statusButtonText, Skin.inspectorBarSelected]
    Row {
        y: 0
        Repeater {
            model: singles
            Rectangle { width: 48; height: 100; color: modelData }
        }
    }
    Row {
        y: 120
        Repeater {
            model: 16
            Rectangle { objectName: "family" + index; width: 60; height: 100; color: Skin.getColorByDuvovodaz(index) }
        }
    }
}
