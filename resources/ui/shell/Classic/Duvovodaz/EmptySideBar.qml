import QtQuick 2.15

// The side bar of a subsystem whose family has not registered one of its own: the stripe and
// the states, with nothing in the column.
SideExpandBar {
}
