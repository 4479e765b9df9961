import QtQuick 2.15
import ".."
import "../Controls"

// How the program draws and behaves on this device.
PreferencesTab {
    id: tab

    readonly property bool mobile: Qt.platform.os === "android" || Qt.platform.os === "ios"
    // Entry k stands for 2^k samples, up to what the graphics allow (at least one).
    // What the graphics allow is known before any page opens and does not change.
    property int maxSamples: 1
    readonly property var sampleCounts: {
        var max = Math.max(1, maxSamples)
        var counts = []
        for (var n = 1; n <= max; n *= 2)
            counts.push(n)
        return counts
    }

    Component.onCompleted: maxSamples = sessionSettings.antialiasingMaxSamples

    SettingsColumn {
        objectName: "graphicsSettings"
        // The sample count means something only with antialiasing on.
        allows: function(row) { return row.key !== "antialiasingSamples" || ClientSettings.useAntialiasing }
        rows: [
            {"kind": "choice", "key": "orientation", "caption": "Ориентация экрана",
             "entries": ["Landscape", "LandscapeReverse", "Portrait", "PortraitReverse", "Auto"],
             "values": ["Landscape", "LandscapeReverse", "Portrait", "PortraitReverse", "Auto"],
             "shown": Qt.platform.os === "android"},
            {"key": "useHelp", "caption": Langpack.barPreferencesTabGraphicsLabelUseHelpMode},
            {"key": "useAntialiasing", "caption": Langpack.barPreferencesTabGraphicsLabelUseAntialiasing},
            {"kind": "choice", "key": "antialiasingSamples", "caption": Langpack.barPreferencesTabGraphicsLabelAntialiasingSamples,
             "entries": tab.sampleCounts.map(function(n) { return n + "x" }), "values": tab.sampleCounts},
            {"key": "fullScreen", "caption": Langpack.barPreferencesTabGraphicsLabelUseFullScreen, "shown": !tab.mobile},
            {"key": "showCursor", "caption": Langpack.barPreferencesTabCursorLabelShowCursor},
            {"key": "mute", "caption": Langpack.barPreferencesTabMuteSound},
            {"key": "interfaceV5", "caption": Langpack.barPreferencesTabGraphicsLabelInterfaceV5, "inverted": true},
            {"kind": "slider", "key": "baloonScale", "caption": Langpack.barPreferencesTabGraphicsLabelBaloonScale,
             "from": 10, "to": 100, "step": 10},
            {"key": "labelsOnAllLevels", "caption": Langpack.barPreferencesTabGraphicsLabelShowLabelsEverywhere},
            {"key": "laEweryWhere", "caption": Langpack.barPreferencesTabGraphicsLabelShowLightAreasEverywhere},
            {"key": "ignoreLabelable", "caption": Langpack.barPreferencesTabGraphicsLabelIgnoreLabelable},
            {"kind": "slider", "key": "uiHeight", "caption": Langpack.barPreferencesTabGraphicsLabelUIHeight,
             "from": 18, "to": 100, "step": 1},
            {"key": "showIntro", "caption": Langpack.barPreferencesTabGraphicsLabelShowIntro},
            {"key": "dadodAnimated", "caption": Langpack.barPreferencesTabGraphicsLabelDadodAnimated},
            {"key": "useExternalBrowser", "caption": Langpack.barPreferencesTabGraphicsLabelUseExternalBrowser},
            {"kind": "slider", "key": "alarmsListSize", "caption": Langpack.barPreferencesTabGraphicsLabelAlarmsListSize,
             "from": 2, "to": 10, "step": 1},
            {"key": "alarmsHideBar", "caption": Langpack.barPreferencesTabGraphicsLabelHideServerNotifications},
            {"key": "eventsHideBar", "caption": Langpack.barPreferencesTabGraphicsLabelHideClientNotifications}
        ]
    }
}
