import QtQuick 2.15

// An item that grows from its collapsed to its expanded size and back; what does not fit yet is
// cut off, so the children appear as the item opens.
Item {
    id: item

    property size cs
    property size es

    clip: true
    state: "collapsed"
    states: [
        State {
            name: "collapsed"
            PropertyChanges { target: item; width: item.cs.width; height: item.cs.height }
        },
        State {
            name: "expanded"
            PropertyChanges { target: item; width: item.es.width; height: item.es.height }
        }
    ]
    transitions: Transition {
        NumberAnimation { properties: "width,height"; duration: 300; easing.type: Easing.Linear }
    }
}
