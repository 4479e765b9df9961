import QtQuick 2.15
import "qrc:/Classic/Preferences" as Classic

// The preferences of the second interface: the first interface's bar, with this interface's own
// Graphics and Enginery pages. Every other page is the first interface's file, so none drifts.
Classic.PreferencesModalBar {
    readonly property var ownPages: ["GraphicsTab", "EngineryTab"]

    function pageSource(page) {
        return ownPages.indexOf(page) >= 0 ? Qt.resolvedUrl("Tabs/" + page + ".qml")
                                           : "qrc:/Classic/Preferences/Tabs/" + page + ".qml"
    }
}
