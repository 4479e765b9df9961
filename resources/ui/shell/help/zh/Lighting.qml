import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "照明" }
    HBText { font.pixelSize: page.h3Ts; text: "每个灯具和照明区域都是场景上的按钮：开启时明亮，关闭时灰色。" }
    HBText { font.pixelSize: page.h3Ts; text: "点击灯具即可开关。长按会在手指旁打开调光杆，上下滑动调节亮度。可调白光灯具还有色温调节杆。" }
    HBImage { source: "../en/images/Light2.png"; tH: page.fY }
}
