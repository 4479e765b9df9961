import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../../Controls"

// The introduction pages shown over the dimmed interface at start, until the operator closes
// them. Nothing behind them takes input meanwhile.
MouseArea {
    id: intro
    objectName: "IntroBar"

    // What shows blurred behind the pages.
    property Item source: null
    readonly property int pageCount: 11
    property alias currentPage: pages.currentIndex

    function pageSource(n) { return "qrc:/Classic/Images/Intro/IntroPage" + n + ".svg" }
    function pageCaption(n) { return Langpack["barIntroPage" + n + "Caption"] }
    function pageSubject(n) { return Langpack["barIntroPage" + n + "Subject"] }
    function arrowSource(name, atEnd) {
        return "image://orvel/Classic/Images/SwipeHelper/" + name + ".svg?application.common="
                + (atEnd ? Skin.application.gray : Skin.settingsMain)
    }

    anchors.fill: parent
    hoverEnabled: true
    acceptedButtons: Qt.AllButtons
    onWheel: wheel.accepted = true

    // The backdrop is taken and blurred at an eighth of the window's size, then drawn stretched
    // over it: under a blur this wide and the veil the picture is the same, but what animates
    // behind the pages (the loading bar, at every frame) costs a sixty-fourth of the pixels to
    // draw again, which a software GL otherwise spends holding up the whole start. At this size
    // the window's radius is the one the blur's samples are laid for.
    readonly property real backdropRadius: 32
    readonly property int reduction: Math.round(backdropRadius / backdropBlur.kernelRadius)

    // The source holds the introduction itself; each of its other children is taken on its own,
    // so the blur never feeds on its own output.
    Item {
        id: backdrop
        objectName: "backdrop"
        width: Math.ceil(intro.width / intro.reduction)
        height: Math.ceil(intro.height / intro.reduction)
        visible: false
        layer.enabled: true
        layer.smooth: true

        Repeater {
            model: intro.source ? intro.source.children : []
            delegate: ShaderEffectSource {
                readonly property bool holdsIntro: {
                    for (var item = intro; item; item = item.parent)
                        if (item === modelData)
                            return true
                    return false
                }
                x: modelData.x / intro.reduction
                y: modelData.y / intro.reduction
                width: modelData.width / intro.reduction
                height: modelData.height / intro.reduction
                // Left alone, the texture takes the size of what it shows, not of this item.
                textureSize: Qt.size(Math.ceil(width), Math.ceil(height))
                sourceItem: holdsIntro ? null : modelData
                visible: !holdsIntro
                live: true
                // The blurred copy covers the window, so the sharp one under it is never seen:
                // drawing it as well would double each frame's cost for nothing.
                hideSource: true
            }
        }
    }

    SoftBlur {
        id: backdropBlur
        objectName: "blur"
        width: backdrop.width
        height: backdrop.height
        source: backdrop
        radius: intro.backdropRadius / intro.reduction
        transformOrigin: Item.TopLeft
        scale: intro.reduction
    }

    Rectangle {
        objectName: "overlay"
        anchors.fill: parent
        color: "black"
        opacity: 0.8
    }

    Text {
        id: title
        objectName: "title"
        anchors.top: parent.top
        anchors.topMargin: ui.c * 2 + ui.i
        anchors.horizontalCenter: parent.horizontalCenter
        color: Skin.application.gray
        font.pixelSize: ui.fsm
        text: Langpack.barIntroCaption
    }

    SwipeView {
        id: pages
        objectName: "pages"
        anchors.top: title.bottom
        anchors.topMargin: ui.c
        anchors.horizontalCenter: parent.horizontalCenter
        height: intro.height / 2
        width: height * 1.75
        clip: true

        // Only the page shown and its neighbours hold their picture, drawn off the GUI thread:
        // eleven full-size pictures at start would hold up the first frame of the whole program.
        Repeater {
            model: intro.pageCount
            delegate: Loader {
                readonly property int page: index + 1
                active: SwipeView.isCurrentItem || SwipeView.isNextItem || SwipeView.isPreviousItem
                sourceComponent: OrvelImage {
                    objectName: "pageImage" + page
                    // Sized by the view, never by the picture it is about to draw.
                    width: pages.availableWidth
                    height: pages.availableHeight
                    asynchronous: true
                    source: intro.pageSource(page)
                }
            }
        }
    }

    MouseArea {
        id: leftArrow
        objectName: "leftArrow"
        anchors.right: pages.left
        anchors.rightMargin: ui.c
        anchors.verticalCenter: pages.verticalCenter
        width: ui.c * 2 + ui.i
        height: width
        onClicked: {
            if (pages.currentIndex > 0)
                pages.decrementCurrentIndex()
        }

        OrvelImage {
            objectName: "image"
            anchors.fill: parent
            source: intro.arrowSource("arrow_left", pages.currentIndex === 0)
        }
    }

    MouseArea {
        id: rightArrow
        objectName: "rightArrow"
        anchors.left: pages.right
        anchors.leftMargin: ui.c
        anchors.verticalCenter: pages.verticalCenter
        width: ui.c * 2 + ui.i
        height: width
        onClicked: {
            if (pages.currentIndex < intro.pageCount - 1)
                pages.incrementCurrentIndex()
        }

        OrvelImage {
            objectName: "image"
            anchors.fill: parent
            source: intro.arrowSource("arrow_right", pages.currentIndex === intro.pageCount - 1)
        }
    }

    Text {
        id: caption
        objectName: "caption"
        anchors.top: pages.bottom
        anchors.topMargin: ui.i
        anchors.horizontalCenter: parent.horizontalCenter
        color: Skin.lighting.main
        font.pixelSize: ui.fsn
        text: intro.pageCaption(pages.currentIndex + 1)
    }

    Text {
        objectName: "subject"
        anchors.top: caption.bottom
        anchors.topMargin: ui.i
        anchors.horizontalCenter: parent.horizontalCenter
        width: pages.width
        height: ui.c * 3 + ui.i * 2
        color: Skin.settingsMain
        font.pixelSize: ui.fsn
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        text: intro.pageSubject(pages.currentIndex + 1)
    }

    PageIndicator {
        id: dots
        objectName: "dots"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ui.c / 2
        anchors.horizontalCenter: parent.horizontalCenter
        count: intro.pageCount
        currentIndex: pages.currentIndex
        delegate: Rectangle {
            objectName: "dot" + (index + 1)
            width: ui.c / 2
            height: width
            radius: width / 2
            color: index === dots.currentIndex ? Skin.lighting.main : Skin.application.gray
        }
    }

    Check_Box {
        objectName: "showOnStart"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: ui.c / 2
        checked: ClientSettings.showIntro
        label: Langpack.barIntroShowOnStartupCaption
        caption.font.pixelSize: ui.fsn
        onClicked: ClientSettings.showIntro = !ClientSettings.showIntro
    }

    MouseArea {
        objectName: "closeButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: ui.yStart
        anchors.rightMargin: ui.xStart
        width: ui.c * 2 + ui.i
        height: width
        onClicked: intro.destroy()

        OrvelImage {
            anchors.fill: parent
            source: "image://orvel/Classic/Images/close_new.svg?application.system1=" + Skin.settingsMain
        }
    }
}
