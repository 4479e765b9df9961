import QtQuick 2.15
import Orvel 1.0 as Orvel

// Where the bars of the second interface go: no blur and no waiting well; the last child is the
// active bar.
Item {
    id: area
    objectName: "CenterBarContainer"

    anchors.fill: parent

    function closeAllBars() {
        var bars = []
        for (var n = 0; n < children.length; ++n)
            if (children[n] instanceof Orvel.ModalBar)
                bars.push(children[n])
        for (var m = 0; m < bars.length; ++m)
            bars[m].destroyBar()
    }

    function closeActiveBar() {
        if (children.length === 0)
            return false
        var last = children[children.length - 1]
        if (!(last instanceof Orvel.ModalBar))
            return false
        last.doClose()
        return true
    }
}
