import QtQuick 2.15
import ".."

// A frame-only button for dark backgrounds: nothing is filled, only the border shows.
Button {
    bgNormal: "transparent"
    bgHighLight: "transparent"
    borderNormal: Skin.buttonBlackBorderNormal
    borderHighLight: Skin.buttonBlackBorderHighLight
}
