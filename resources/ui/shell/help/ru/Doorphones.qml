import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Домофоны" }
    HBText { font.pixelSize: page.h3Ts; text: "Когда кто-то звонит в дверь, открывается панель с изображением камеры у двери и звучит сигнал домофона." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Ответ" }
    HBText { font.pixelSize: page.h3Ts; text: "Ответьте, чтобы поговорить с посетителем, или отклоните вызов. Сигнал смолкает, как только вызов принят, отклонён или завершён." }
    HBImage { source: "../en/images/Intercom1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Открыть дверь" }
    HBText { font.pixelSize: page.h3Ts; text: "Во время вызова кнопка двери открывает её замок." }
    HBImage { source: "../en/images/Intercom2.png"; tH: page.fY }
}
