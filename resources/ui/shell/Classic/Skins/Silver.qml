import QtQuick 2.15

Light {
    lighting {
        lightingAreaGraphIsOn: "#E49600"
        lightingAreaGraphIsOff: "#8F8F8F"
    }
}
