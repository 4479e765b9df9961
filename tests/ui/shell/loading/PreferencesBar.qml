import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Served as the preferences bar: it records the page it is opened on and what its server page
// is asked to do.
SelfDestructiveModalBar {
    objectName: "testPreferencesBar"

    property var pages: []

    function selectPage(name) {
        pages = pages.concat([name])
    }

    Item {
        objectName: "projectSettings"

        Item {
            objectName: "SopraServerPage"
            property int passErrors: 0
            function passError() {
                passErrors += 1
            }
        }
    }
}
