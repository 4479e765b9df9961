import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "安防" }
    HBText { font.pixelSize: page.h3Ts; text: "报警防区是场景的一部分，颜色表示其状态。处于报警状态的防区显示为红色，报警会出现在报警栏中并持续响铃，直到被确认。布防和撤防需要输入四位 PIN 码。" }
    HBImage { source: "../en/images/Alarm2.png"; tH: page.fY }
}
