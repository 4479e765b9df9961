import QtQuick 2.15
import "../../Controls"

// What the one-dimensional interface offers.
Item {
    objectName: "Prop1DSubTab"

    SettingsColumn {
        rows: [
            {"key": "enableSwitchTo1D", "caption": Langpack.barPreferencesTabEngineryDisableSwitch1Dto3D},
            {"key": "p1DforceCoworking", "caption": Langpack.barCoworkingEventExclusive},
            {"key": "p1DEnableMonopoly", "caption": "Доступ в монопольный режим"},
            {"key": "korvCity", "caption": "Корв сити"}
        ]
    }
}
