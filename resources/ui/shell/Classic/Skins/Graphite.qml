import QtQuick 2.15
import Orvel 1.0

Default {
    coworking {
        main: "#30D5C8"
    }

    lighting {
        lightingAreaGraphIsOn: "#E49600"
        lightingAreaGraphIsOff: "#8F8F8F"
    }
}
