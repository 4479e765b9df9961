import QtQuick 2.15

// A widget document that cannot be created: its one property is given a value of the wrong type.
Item {
    property int corner: "left"
}
