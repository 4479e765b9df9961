import QtQuick 2.15

// What the DALI page shows under the manager selector for no manager, or for one that is not on
// a DALI bus: nothing.
Item {
    objectName: "noManagerConfig"
}
