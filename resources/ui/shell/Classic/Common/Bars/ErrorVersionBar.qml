import QtQuick 2.15
import Orvel 1.0
import "ModalBars/Centered"

// The server and the client do not fit each other: says so with where to ask for help, and lets
// the operator silence the warning for good.
ConfirmBarCheckBox {
    id: bar
    objectName: "ErrorVersionBar"

    property string serverVersion
    property string clientVersion
    // The maker's own edition points to the maker; every other edition to its customer.
    readonly property string supportAddress: ClientSettings.oem === Oem.Marwen ? ClientSettings.supportMakerEmail
                                                                               : ClientSettings.supportOemEmail

    message: Langpack.applicationWarningServerUpdate.arg(serverVersion).arg(clientVersion).arg(supportAddress)
    checkBoxLabel: Langpack.applicationErrorProjectFileVersionConfirm

    onConfirm: {
        ClientSettings.showErrorProjectVersion = !checkBoxChecked
        close()
    }
}
