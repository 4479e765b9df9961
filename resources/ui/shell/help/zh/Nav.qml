import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "导航" }
    HBText { font.pixelSize: page.h3Ts; text: "场景显示项目的一个位置：整个园区、一栋建筑、一层楼或一个房间。" }
    HBText { font.pixelSize: page.h3Ts; text: "单指拖动可旋转建筑，双指张开放大、捏合缩小，双指拖动可平移视图。" }
    HBImage { source: "../en/images/3Dmove1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "点击房间或楼层即可进入该位置。导航栏中间显示位置路径：点击任一名称即可返回，名称旁的箭头会打开相邻位置。" }
    HBImage { source: "../en/images/3Dmove5.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "主页按钮返回主页位置，长按可将当前位置设为主页。返回按钮上升到包含当前位置的位置。" }
    HBImage { source: "../en/images/3Dmove6.png"; tH: page.fY }
}
