import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "门禁对讲" }
    HBText { font.pixelSize: page.h3Ts; text: "有人在门口呼叫时，会打开一个显示门口摄像机画面的栏并响起提示音。可以接听或拒绝；通话期间，开门按钮可打开门锁。" }
    HBImage { source: "../en/images/Intercom2.png"; tH: page.fY }
}
