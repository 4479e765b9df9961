import QtQuick 2.15
import Orvel 1.0
import ".."
import "../Controls"

// Connection settings. A session reads them when it starts, so they stay fixed while a project is
// loading or loaded; the last line ends the loaded project.
PreferencesTab {
    id: tab

    readonly property int status: typeof logic !== "undefined" && logic ? logic.projectStatus : ProjectStatus.Empty
    readonly property bool changeable: status === ProjectStatus.Empty

    function unload() {
        if (logic && logic.authData)
            logic.authData.clearPermissions()
        Global.unsetProject()
    }

    SettingsColumn {
        objectName: "networkSettings"
        allows: function(row) { return row.kind === "button" ? tab.status === ProjectStatus.Active : tab.changeable }
        onActed: {
            if (name === "unload")
                tab.unload()
        }
        rows: [
            {"key": "useProxy", "caption": Langpack.barPreferencesTabNetworkLabelUseProxy},
            {"kind": "slider", "key": "cloudConnectionAttemps", "caption": Langpack.barPreferencesTabNetworkLabelCloudConnectionAttemps,
             "from": 0, "to": 100, "step": 1},
            {"kind": "slider", "key": "iotConnectionAttemps", "caption": Langpack.barPreferencesTabNetworkLabelIoTConnectionAttemps,
             "from": 0, "to": 100, "step": 1},
            {"key": "useFerroProto", "caption": Langpack.barPreferencesTabNetworkLabelUseFerroProto},
            {"key": "useInternalChartKey", "caption": Langpack.barPreferencesTabNetworkLabelUseInternalChartKey},
            {"key": "useJSONPacketsInDemo", "caption": Langpack.barPreferencesTabNetworkLabelUseJSONPacketsInDemo},
            {"key": "useTokenLocationID", "caption": Langpack.barPreferencesTabNetworkLabelUseTokenLocationID},
            {"kind": "button", "name": "unload", "caption": Langpack.barPreferencesTabNetworkLabelUnloadProject}
        ]
    }
}
