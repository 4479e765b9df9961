import QtQuick 2.15
import "qrc:/lighttest"

TestBar { kind: "inspector" }
