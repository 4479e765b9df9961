import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Безопасность" }
    HBText { font.pixelSize: page.h3Ts; text: "Охранные зоны и их извещатели — часть сцены. Цвет зоны показывает её состояние: под охраной, снята с охраны или в тревоге." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Зоны" }
    HBText { font.pixelSize: page.h3Ts; text: "Нажмите на зону, чтобы увидеть её состояние и извещатели. Зона в тревоге нарисована красной, а тревога появляется в панели тревог со звуком, пока её не примут." }
    HBImage { source: "../en/images/Alarm1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Постановка и снятие" }
    HBText { font.pixelSize: page.h3Ts; text: "Постановка зоны под охрану и снятие с охраны запрашивают четырёхзначный PIN-код на цифровой панели. Неверный код ничего не меняет. Панель охраны слева перечисляет все зоны локации с их состоянием." }
    HBImage { source: "../en/images/Alarm2.png"; tH: page.fY }
}
