import QtQuick 2.15
import ".."

HelpPage {
    id: page
    centered: true

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "欢迎" }
    HBText { font.pixelSize: page.h3Ts; text: "本程序以三维场景显示建筑，每次显示一个位置，并把每个设备放在其真实位置：灯具、温控器、百叶窗、摄像机、门禁对讲和报警防区。" }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "屏幕组成" }
    HBText { font.pixelSize: page.h3Ts; text: "顶部是<b>导航栏</b>：主页、返回按钮和位置路径。底部是<b>状态栏</b>：标签筛选、本帮助、历史记录和当前位置的状态图标。场景左右两侧是<b>侧边栏</b>，每个子系统一个，各有其颜色。" }
    HBText { font.pixelSize: page.h3Ts; text: "在右侧列表中选择一个章节，其页面会在这里打开。更多信息：<a href=\"https://belvo.example/manual\">belvo.example/manual</a>。" }
}
