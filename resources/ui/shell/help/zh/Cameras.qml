import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "摄像机" }
    HBText { font.pixelSize: page.h3Ts; text: "摄像机是场景上的按钮。点击摄像机可打开实时画面，右上角的返回箭头将其关闭。" }
    HBImage { source: "../en/images/Cams1.png"; tH: page.fY }
}
