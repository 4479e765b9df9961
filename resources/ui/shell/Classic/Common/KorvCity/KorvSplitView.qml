import QtQuick 2.15
import QtQuick.Controls 2.15

// A split view whose handle takes no room and draws nothing.
SplitView {
    handle: Item {
        implicitWidth: 0
        implicitHeight: 0
    }
}
