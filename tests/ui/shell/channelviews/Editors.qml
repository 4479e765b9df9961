import QtQuick 2.15
import "qrc:/Classic/Common/Controls/StoredChannelViews" as V

// Every editor once, on a black backdrop; `bar` is the bar a click opened, set by the test.
Rectangle {
    id: group
    color: "black"
    anchors.fill: parent

    property var bar: null
    // A valid and an invalid stored channel, for binding from QML.
    property var lamp: null
    property var invalidSwitch: null

    function find(item, name) {
        if (item.objectName === name)
            return item
        for (var n = 0; n < item.children.length; ++n) {
            var found = find(item.children[n], name)
            if (found)
                return found
        }
        return null
    }

    function prepareSlider(curve, current) {
        slider.curveType = curve
        slider.mask = NaN
        slider.viewMul = 1
        slider.viewPrecision = 0
        slider.suffix = ""
        slider.min = 0
        slider.max = 255
        slider.step = 1
        slider.current = current
    }

    V.CheckBox { id: check; objectName: "check"; x: 20; y: 20; ignoreChannel: true; input.text: "Desk <b>lamp</b>" }
    V.CheckBox { id: readOnlyCheck; objectName: "readOnlyCheck"; x: 20; y: 60; ignoreChannel: true; readOnly: true }
    V.CheckBox { id: boundCheck; objectName: "boundCheck"; x: 20; y: 100 }
    V.Slider { id: slider; objectName: "slider"; x: 200; y: 20; ignoreChannel: true; label.text: "Level" }
    V.Slider { id: idleSlider; objectName: "idleSlider"; x: 200; y: 60 }
    V.SelectList { id: list; objectName: "list"; x: 200; y: 100; ignoreChannel: true; label.text: "Mode"; model: ["Off", "On", "Auto"] }
    V.SelectEnum { id: enumSel; objectName: "enumSel"; x: 200; y: 140; ignoreChannel: true; label.text: "Speed"; dictionary: ({"1": "Low", "2": "High"}) }
    V.FlagsTab { id: flags; objectName: "flags"; x: 20; y: 180; width: 150; ignoreChannel: true; model: [{"flag": 1, "caption": "A"}, {"flag": 4, "caption": "C"}] }
    V.RadioGroup { id: radio; objectName: "radio"; x: 200; y: 180; count: 8; ignoreChannel: true; soft: true }
    V.SingleGroup { id: single; objectName: "single"; x: 350; y: 180; count: 8 }
    V.MultiGroup { id: multi; objectName: "multi"; x: 600; y: 20; count: 16 }
    V.ScenesEQ { id: scenes; objectName: "scenes"; x: 450; y: 350 }
}
