import QtQuick 2.15

// One illustration of a help page: the whole picture, its aspect kept, inside tW x 0.8 tH and
// centred across its parent. Pages pass their fY as tH so a picture never fills the whole view.
Image {
    id: picture

    property real tW: parent ? parent.width : 0
    property real tH: 0

    readonly property real fitScale: implicitWidth > 0 && implicitHeight > 0
                                   ? Math.min(tW / implicitWidth, 0.8 * tH / implicitHeight) : 0

    width: implicitWidth * fitScale
    height: implicitHeight * fitScale
    x: parent ? (parent.width - width) / 2 : 0
    fillMode: Image.PreserveAspectFit
    smooth: true
    // A page's pictures are large and seen once per visit; they do not crowd the icons out of
    // the shared image cache.
    cache: false
}
