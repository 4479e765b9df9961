import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "气候" }
    HBText { font.pixelSize: page.h3Ts; text: "温控器是场景上的按钮，下方显示房间温度。长按并滑动可改变设定温度，松开手指后发送新值。" }
    HBImage { source: "../en/images/Climate1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "红色温控器表示故障或窗户未关。" }
    HBImage { source: "../en/images/Climate9.png"; tH: page.fY }
}
