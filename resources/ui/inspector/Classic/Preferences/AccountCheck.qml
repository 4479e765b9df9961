import QtQuick 2.15
import Orvel 1.0

// The meeting-room account check the preferences' accounts page makes at run time.
CoworkingConfigurator {
    objectName: "accountCheck"
}
