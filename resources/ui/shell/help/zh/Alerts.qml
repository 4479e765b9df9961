import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "警报" }
    HBText { font.pixelSize: page.h3Ts; text: "事件和报警显示在通知区域，每条一行，包含时间、设备和位置。滑动该行或点击其按钮即可确认，点击该行可跳转到其位置。" }
    HBImage { source: "../en/images/Log2.png"; tH: page.fY }
}
