import QtQuick 2.15
import Orvel 1.0

// A node two rows high, for a tree told to use another node file.
TreeItem {
    property alias items: container
    height: ui.c * 2
    width: ui.c * 4
    Item { id: container; anchors.top: parent.bottom }
}
