import QtQuick 2.15

// An item that takes a value as a lever does but is none.
Item {
    property int value: 0
}
