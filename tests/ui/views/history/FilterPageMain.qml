import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0
import "qrc:/Classic/Common/History" as History

// The window the filter page opens in: the root UI control filling it, and in it a stand-in for
// the history frame. The stand-in holds the filter data, ties its period to the limiter both ways
// as the frame does, creates the page over its content as the frame's filter button does, and
// counts the input that reaches its content behind the page.
Window {
    width: 1280
    height: 800
    color: "black"

    RootUIControl {
        id: mainInterface
        anchors.fill: parent

        Item {
            id: frame
            objectName: "frameStandIn"
            anchors.fill: parent

            property HistoryGridPeriodLimiter limiter: null
            // Made by resetData(), so that each case can have new ones.
            property History.HistoryFiltersData filtersData: null
            property Component dataComponent: Component { History.HistoryFiltersData {} }
            property int pressesBehind: 0
            property int wheelsBehind: 0
            property int hoversBehind: 0

            // The filter data of a new frame, in place of the last ones.
            function resetData() {
                var old = filtersData
                filtersData = dataComponent.createObject(frame)
                // Connected here: a Connections element has an "enabled" of its own.
                filtersData.period.enabledChanged.connect(function() {
                    if (frame.limiter)
                        frame.limiter.isActive = frame.filtersData.period.enabled
                })
                if (old)
                    old.destroy()
                periodFromLimiter()
            }

            function openPage() {
                var component = Qt.createComponent("qrc:/Classic/Common/History/Filters/MainFrame.qml")
                if (component.status !== Component.Ready) {
                    console.warn(component.errorString())
                    return null
                }
                return component.createObject(content, {filtersData: filtersData, limiter: limiter})
            }

            function periodFromLimiter() {
                if (!limiter)
                    return
                filtersData.period.enabled = limiter.isActive
                filtersData.period.selectedRange = limiter.range
            }
            onLimiterChanged: periodFromLimiter()
            Component.onCompleted: resetData()
            Connections {
                target: frame.limiter
                function onIsActiveChanged() { frame.filtersData.period.enabled = frame.limiter.isActive }
                function onRangeChanged() { frame.filtersData.period.selectedRange = frame.limiter.range }
            }
            Connections {
                target: frame.filtersData ? frame.filtersData.period : null
                function onSelectedRangeChanged() {
                    if (frame.limiter)
                        frame.limiter.range = frame.filtersData.period.selectedRange
                }
            }

            Item {
                id: content
                objectName: "content"
                anchors.fill: parent

                MouseArea {
                    objectName: "behind"
                    anchors.fill: parent
                    acceptedButtons: Qt.AllButtons
                    hoverEnabled: true
                    onPressed: ++frame.pressesBehind
                    onWheel: ++frame.wheelsBehind
                    onPositionChanged: ++frame.hoversBehind
                }
            }
        }
    }
}
