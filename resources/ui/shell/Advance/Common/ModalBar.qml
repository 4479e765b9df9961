import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// The bar of the second interface: the first interface's dialog page, except that bars are
// never chained here; a closed bar goes.
CenterModalBar {
    switchTarget: null
    onClosed: destroyBar()
}
