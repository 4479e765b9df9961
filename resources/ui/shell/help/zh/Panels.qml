import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "侧边栏" }
    HBText { font.pixelSize: page.h3Ts; text: "当前位置的每个子系统都有一个侧边栏：照明、门禁、遮阳等在左侧，气候、空气、用水等在右侧。" }
    HBImage { source: "../en/images/Panels1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "点击色条打开侧边栏，再次点击则展开为整页，其他侧边栏让出位置。水平滑动同样有效：向场景滑动打开一级，向边缘滑动关闭一级。" }
    HBImage { source: "../en/images/Panels3.png"; tH: page.fY }
}
