import QtQuick 2.15
import Orvel 1.0

// The on/off lever of an air device, opened at the finger on the scene and moved by the scene
// control while the finger stays down.
LeverCtrl {
    id: tumbler

    iconOnColor: Skin.goodState
    iconOffColor: Skin.application.gray
    parent: dadod
    visible: false

    // Centred on the finger, with the handle of the current value under it.
    function open(pt) {
        x = pt.x - width / 2
        const half = handle.height / 2
        if (value === LeverCtrlBase.On)
            y = pt.y - half
        else if (value === LeverCtrlBase.Off)
            y = pt.y - (height - half)
        else
            y = pt.y - height / 2
        visible = true
    }

    // 1 when the finger took the lever up, -1 when down, 0 when it changed nothing.
    function moved(ptScene) {
        const p = mapFromItem(null, ptScene.x, ptScene.y)
        if (value !== LeverCtrlBase.On && p.y < handle.height) {
            value = LeverCtrlBase.On
            setIsOn(true)
            return 1
        }
        if (value !== LeverCtrlBase.Off && p.y > height - handle.height) {
            value = LeverCtrlBase.Off
            setIsOn(false)
            return -1
        }
        return 0
    }
}
