import QtQuick 2.15

White {
    duvovodaz {
        climate: "#9AAEFF"
        mechanics: "#77DD77"
        shading: "#77DD77"
    }

    lighting {
        lightingAreaGraphIsOn: "#E49600"
        lightingAreaGraphIsOff: "#8F8F8F"
    }
}
