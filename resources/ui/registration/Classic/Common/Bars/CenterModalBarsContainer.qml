import QtQuick 2.15
import Orvel 1.0
import "ModalBars/Centered"
import "Navigation" as Navigation
import "../.."
import "../../Duvovodaz"
import "../Controls"

// The frame of the main window and the stack of open bars. The scene and everything drawn on
// it sit in the well; bars that wait behind the active one are pushed into the well too, so the
// one blur covers them all and only the active bar stays sharp.
Item {
    id: container
    objectName: "CenterBarContainer"

    property alias activeBar: holder.activeBar
    readonly property bool hasActiveBar: holder.activeBar !== null
    property alias dadod3D: dadod
    // The right edge of the navigation bar's home button while the frame shows it (0 while the
    // frame is hidden): a bar's caption starts past it.
    readonly property real homeButtonRight: staticLayer.opacity > 0
                                            ? staticLayer.x + navigationBarSlot.x + navigationBar.homeRight : 0

    // A kept bar stays in the holder after it has faded out; it no longer covers the scene.
    readonly property Item shownBar: holder.activeBar && holder.activeBar.visible ? holder.activeBar : null

    function closeActiveBar() {
        if (holder.activeBar)
            holder.activeBar.doClose()
    }

    function closeAllBars() {
        var bars = []
        for (var n = 0; n < holder.children.length; ++n)
            if (holder.children[n] instanceof CenterModalBar)
                bars.push(holder.children[n])
        for (var m = 0; m < bars.length; ++m)
            bars[m].destroyBar()
    }

    // The blur container, the blur and the holder are the container's own children; anything
    // after them has just placed itself here.
    readonly property int ownChildren: 3

    onChildrenChanged: {
        while (children.length > ownChildren) {
            var child = children[children.length - 1]
            if (child instanceof CenterModalBar) {
                child.parent = holder
            } else {
                console.error("CenterBarContainer work only with children of CenterModalBar")
                child.parent = null
                // Items place themselves here while they are being created, when they cannot
                // be destroyed yet.
                Qt.callLater(function() { child.destroy() })
            }
        }
    }

    Item {
        id: blurContainer
        anchors.fill: parent

        Item {
            id: barsWell
            objectName: "barsWell"
            anchors.fill: parent

            // Bars pushed into the well come after these two.
            readonly property int frameChildren: 2

            Dadod {
                id: dadod
                objectName: "Dadod"
                anchors.fill: parent
                project: currentProject
                ctrlsOpacity: navoConnected ? 1 : 0
                // The free area between the bars: its left edge, the top and bottom insets, and
                // its right edge measured from the left, which the scene's projection takes as
                // the end of the free width.
                innerBounds: Qt.vector4d(staticLayer.x + engGroupsSlot.x + engGroupsSlot.lbw,
                                         staticLayer.y + navigationBarSlot.y + navigationBarSlot.height,
                                         staticLayer.x + engGroupsSlot.x + engGroupsSlot.width - engGroupsSlot.rbw,
                                         height - (staticLayer.y + statusBarSlot.y))

                Behavior on ctrlsOpacity { NumberAnimation { duration: 250 } }
                Behavior on vigettingColor { ColorAnimation { duration: 500 } }
                Behavior on backgroundColor { ColorAnimation { duration: 500 } }

                onPlayTouch: Audio.playTouch()

                function showStatic(bShow) {
                    staticLayer.opacity = bShow ? 1 : 0
                }

                DadodInputAreaV2 {
                    id: inputArea
                    objectName: "inputArea"
                    anchors.fill: parent
                    visible: ClientSettings.start3D
                    enabled: !(container.shownBar && container.shownBar.bgMA.enabled) && !dadod.animated
                }

                LabelsArea {
                    id: labelsArea
                    objectName: "labelsArea"
                    anchors.fill: parent
                    visible: !(typeof _LockArea !== "undefined" && _LockArea.visible)
                             && (navoConnected || isDemoSrc)
                             && ClientSettings.showLabels
                }

                // The scene's controls: each slot keeps its place in the frame until the bar or
                // area it is meant for arrives.
                Item {
                    id: staticLayer
                    objectName: "staticLayer"
                    anchors.fill: parent
                    anchors.leftMargin: ui.xStart
                    anchors.rightMargin: ui.xStart
                    enabled: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 300 } }

                    Item {
                        id: navigationBarSlot
                        objectName: "navigationBarSlot"
                        anchors.top: parent.top
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.topMargin: ui.c / 4
                        anchors.leftMargin: ui.c / 3
                        anchors.rightMargin: ui.c / 3
                        height: ui.c * 1.5 + ui.i

                        Navigation.Bar {
                            id: navigationBar
                            anchors.fill: parent
                        }
                    }

                    Item {
                        id: widgetsAreaSlot
                        objectName: "widgetsAreaSlot"
                        x: dadod.virtualView.x - staticLayer.x
                        width: dadod.virtualView.width
                        anchors.top: navigationBarSlot.bottom
                        anchors.bottom: statusBarSlot.top
                        anchors.topMargin: ui.i
                        anchors.bottomMargin: ui.i
                        opacity: dadod.ctrlsOpacity

                        WidgetsArea {
                            id: widgetsArea
                            objectName: "widgetsArea"
                            anchors.fill: parent
                            viewport: dadod.virtualView
                        }
                    }

                    Item {
                        id: engGroupsSlot
                        objectName: "engGroupsSlot"
                        // The widths the groups reserve at the sides; the scene keeps them free.
                        property real lbw: engGroups.lbw
                        property real rbw: engGroups.rbw
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: navigationBarSlot.bottom
                        anchors.bottom: statusBarSlot.top
                        anchors.topMargin: ui.i
                        anchors.bottomMargin: ui.i
                        opacity: dadod.ctrlsOpacity

                        EngineryGroupsManager {
                            id: engGroups
                            anchors.fill: parent
                        }
                    }

                    Item {
                        id: statusBarSlot
                        objectName: "statusBarSlot"
                        anchors.bottom: parent.bottom
                        anchors.left: parent.left
                        anchors.right: userSelectorSlot.left
                        anchors.leftMargin: ui.c / 3
                        anchors.rightMargin: ui.c / 3
                        height: ui.c * 2 + ui.i

                        OrvelStatusBar {
                            id: statusBar
                            anchors.fill: parent
                            historyBar: "Classic/Common/History/HistoryTopBar"
                            alarmsMapBar: "Classic/Common/AlarmsMap/AlarmsMapTopBar"
                            historyWindow: "qrc:/Classic/Common/History/Window.qml"
                            // The demo control is a type of the controls; a window composed without them (a shell test)
                            // has no demo button rather than no window.
                            Component.onCompleted: {
                                try {
                                    demoControl = Qt.createQmlObject("import Orvel 1.0; DemoModeControl {}", statusBar, "demoModeControl")
                                } catch (missing) {
                                    demoControl = null
                                }
                            }
                        }
                    }

                    Item {
                        id: userSelectorSlot
                        objectName: "userSelectorSlot"
                        anchors.verticalCenter: logoSlot.verticalCenter
                        anchors.right: logoSlot.left
                        anchors.rightMargin: ui.c / 3
                        height: statusBarSlot.height - 4 * ui.i
                        width: userSelector.visible ? userSelector.width : 0

                        UserSelector {
                            id: userSelector
                            anchors.right: parent.right
                            height: parent.height
                        }
                    }

                    Item {
                        id: logoSlot
                        objectName: "logoSlot"
                        anchors.bottom: parent.bottom
                        anchors.right: parent.right
                        anchors.rightMargin: ui.c / 3
                        width: logoView.width
                        height: statusBarSlot.height

                        VeskLogoView {
                            id: logoView
                            objectName: "logo"
                            height: parent.height
                        }
                    }
                }
            }

            Loader {
                id: interfaceLoader
                objectName: "interfaceLoader"
                anchors.fill: parent
                source: !currentProject ? ""
                        : ClientSettings.korvCity ? "qrc:/Classic/Common/KorvCity/main.qml"
                        : !ClientSettings.start3D ? "qrc:/Classic/Common/Interface1D/main.qml"
                        : ""
            }
        }
    }

    // The well is taken and blurred at a fraction of the window's size, then drawn stretched over
    // it: under a blur this wide and the tint the picture is the same, but each frame a bar shows
    // (the loading bar animates at every one) no longer draws the sharp well and the blur's blend
    // at every window pixel, which a software GL otherwise spends holding up the start.
    Item {
        id: blur
        objectName: "blur"
        anchors.fill: blurContainer
        property real radius: container.shownBar ? container.shownBar.blurRadius : 0
        visible: radius > 0
        Behavior on radius { NumberAnimation { duration: 500 } }

        // Taken from the bar's radius, not the animated one, and kept while the blur fades out, so
        // the texture is not made again at every step. A narrow blur needs the detail a smaller
        // copy loses, so the reduction leaves the copy's own radius at the one the blur's
        // samples are laid for, or more.
        property int reduction: 1
        readonly property real target: container.shownBar ? container.shownBar.blurRadius : 0
        onTargetChanged: {
            if (target > 0)
                reduction = Math.max(1, Math.min(8, Math.floor(target / wellBlur.kernelRadius)))
        }

        ShaderEffectSource {
            id: wellCopy
            objectName: "wellCopy"
            width: Math.ceil(blur.width / blur.reduction)
            height: Math.ceil(blur.height / blur.reduction)
            textureSize: Qt.size(width, height)
            sourceItem: blurContainer
            visible: false
            live: true
            // The blurred copy covers the well, so the sharp one under it is never seen.
            hideSource: blur.visible
        }

        SoftBlur {
            id: wellBlur
            objectName: "wellBlur"
            width: wellCopy.width
            height: wellCopy.height
            source: wellCopy
            radius: blur.radius / blur.reduction
            transformOrigin: Item.TopLeft
            scale: blur.reduction
        }

        Rectangle {
            objectName: "tint"
            anchors.fill: parent
            color: Skin.commonBar.centerModalBarBackground
            opacity: 0.8 * blur.radius / 32
        }
    }

    Item {
        id: holder
        objectName: "barHolder"
        anchors.fill: parent

        property Item activeBar: children.length > 0 ? children[0] : null

        onChildrenChanged: {
            // A newer bar takes over; the earlier one waits, blurred, in the well.
            while (children.length > 1) {
                var earlier = children[0]
                earlier.focus = false
                earlier.parent = barsWell
            }
            if (children.length === 0 && barsWell.children.length > barsWell.frameChildren) {
                var waiting = barsWell.children[barsWell.children.length - 1]
                waiting.parent = holder
                waiting.focus = true
            }
        }
    }
}
