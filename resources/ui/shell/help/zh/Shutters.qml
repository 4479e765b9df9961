import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "百叶窗" }
    HBText { font.pixelSize: page.h3Ts; text: "百叶窗和窗帘是场景上的按钮。点击可完全打开或关闭，长按并滑动可设置开启的百分比；带叶片的百叶窗向侧面滑动可调节叶片角度。" }
    HBImage { source: "../en/images/Shutters3.png"; tH: page.fY }
}
