import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Камеры" }
    HBText { font.pixelSize: page.h3Ts; text: "Камеры текущей локации — кнопки на сцене в местах установки." }
    HBImage { source: "../en/images/Cams1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Живое изображение" }
    HBText { font.pixelSize: page.h3Ts; text: "Нажмите на камеру, чтобы открыть её изображение в отдельной панели." }
    HBImage { source: "../en/images/Cams2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Лента камер" }
    HBText { font.pixelSize: page.h3Ts; text: "Откройте панель управления слева страницей: лента перечисляет все камеры локации, и между ними можно переключаться, не разыскивая их на сцене." }
    HBImage { source: "../en/images/Cams3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Закрыть" }
    HBText { font.pixelSize: page.h3Ts; text: "Стрелка «Назад» справа вверху закрывает изображение и возвращает к сцене." }
    HBImage { source: "../en/images/Cams4.png"; tH: page.fY }
}
