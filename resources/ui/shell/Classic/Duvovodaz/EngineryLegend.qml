import QtQuick 2.15

// The base of the legends a subsystem's side bar shows beside its group.
Item {
    property var engGroup: null
    property bool destroyOnClose: false
}
