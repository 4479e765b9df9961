import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Жалюзи" }
    HBText { font.pixelSize: page.h3Ts; text: "Рольставни, жалюзи и шторы — кнопки на сцене; панель затенения слева перечисляет их." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Открыть и закрыть" }
    HBText { font.pixelSize: page.h3Ts; text: "Нажмите на жалюзи, чтобы полностью открыть или закрыть их." }
    HBImage { source: "../en/images/Shutters1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Положение" }
    HBText { font.pixelSize: page.h3Ts; text: "Удерживайте жалюзи и ведите, чтобы задать, насколько они открыты; рычаг показывает положение в процентах." }
    HBImage { source: "../en/images/Shutters2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Ламели" }
    HBText { font.pixelSize: page.h3Ts; text: "Жалюзи с ламелями открывают крестовой рычаг: вверх и вниз — положение, в сторону — поворот ламелей." }
    HBImage { source: "../en/images/Shutters3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Все сразу" }
    HBText { font.pixelSize: page.h3Ts; text: "Панель затенения двигает все жалюзи локации вместе." }
    HBImage { source: "../en/images/Shutters4.png"; tH: page.fY }
}
