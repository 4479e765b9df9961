import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Оповещения" }
    HBText { font.pixelSize: page.h3Ts; text: "События и тревоги здания приходят в область уведомлений, каждое — строкой со временем, устройством и локацией." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "События" }
    HBText { font.pixelSize: page.h3Ts; text: "Новые события добавляются наверх панели событий. Смахните строку или нажмите на её кнопку, чтобы принять событие; принятое событие уходит из списка." }
    HBImage { source: "../en/images/Log1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Тревоги" }
    HBText { font.pixelSize: page.h3Ts; text: "Тревоги остаются в панели тревог, пока их не примут и пока не устранена причина. Тревога звучит, пока кто-нибудь её не примет. Нажмите на строку, чтобы перейти к её локации на сцене." }
    HBImage { source: "../en/images/Log2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Журнал" }
    HBText { font.pixelSize: page.h3Ts; text: "Кнопка истории в строке состояния открывает журнал проекта: все записанные события и тревоги, страница за страницей, с фильтрами по времени, локации и виду записи. Карта тревог рядом показывает, где находятся текущие тревоги." }
    HBImage { source: "../en/images/Log3.png"; tH: page.fY }
}
