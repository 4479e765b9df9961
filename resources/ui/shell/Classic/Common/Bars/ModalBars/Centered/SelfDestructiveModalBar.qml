import QtQuick 2.15

// The usual form of a bar created on demand: nobody keeps it, so it goes once it has closed.
CenterModalBar {
    onClosed: destroyBar()
}
