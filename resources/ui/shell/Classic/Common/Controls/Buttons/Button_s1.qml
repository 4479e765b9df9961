import QtQuick 2.15
import ".."

// The square-cornered grey button of the settings pages.
Button {
    radius: 0
    bgNormal: "#808080"
    textItem.color: Skin.settingsMain
}
