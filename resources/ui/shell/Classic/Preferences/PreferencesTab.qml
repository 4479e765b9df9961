import QtQuick 2.15

// The base of every page of the preferences bar: the page takes the whole area the bar's loader
// gives it.
Item {
    anchors.fill: parent
}
