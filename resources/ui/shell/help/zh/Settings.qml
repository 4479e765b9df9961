import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "首选项" }
    HBText { font.pixelSize: page.h3Ts; text: "点击徽标打开首选项，可选择界面语言、项目来源（内置演示项目、项目文件、云项目代码、MQTT 代理或应用服务器）、配色以及图形和网络设置。" }
    HBText { font.pixelSize: page.h3Ts; text: "支持：<a href=\"https://belvo.example/support\">belvo.example/support</a>。" }
}
