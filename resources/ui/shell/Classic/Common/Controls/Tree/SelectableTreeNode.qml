import QtQuick 2.15
import ".."

// A tree node whose row is a check box: ticked when the node and all its children are selected,
// partly when only the node is. The owner decides what a toggle selects.
TreeNode {
    id: node

    property string displayText: "CheckBox Text!"
    readonly property bool allChildSelected: {
        for (var i = 0; i < childrenNodes.length; ++i) {
            if (!childrenNodes[i].selected)
                return false
        }
        return true
    }

    signal checkboxToggled()

    function shownState() {
        if (selected && allChildSelected)
            return Qt.Checked
        return selected ? Qt.PartiallyChecked : Qt.Unchecked
    }

    viewDelegate: Component {
        OrvelCheckBox {
            objectName: "checkBox"
            implicitHeight: ui.c * 1.17
            padding: ui.c / 4
            text: node.displayText
            checkState: node.shownState()
            // The box shows the node's state; a toggle only tells the owner.
            onClicked: {
                node.checkboxToggled()
                checkState = Qt.binding(function() { return node.shownState() })
            }
        }
    }
}
