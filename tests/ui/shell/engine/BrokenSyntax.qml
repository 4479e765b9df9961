import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    width: 640
    height: {
}
