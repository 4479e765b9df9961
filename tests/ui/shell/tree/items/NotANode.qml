import QtQuick 2.15

// A document whose root is no tree node.
Item {}
