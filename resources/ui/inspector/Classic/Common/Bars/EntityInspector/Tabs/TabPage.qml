import QtQuick 2.15

// One page of a tab view, named in the tab header by its caption.
Item {
    property string caption: "tab page"
}
