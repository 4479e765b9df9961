import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Освещение" }
    HBText { font.pixelSize: page.h3Ts; text: "Каждый светильник, группа и зона освещения текущей локации — кнопка на сцене там, где они установлены. Включённый светильник нарисован ярким, выключенный — серым." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Включение" }
    HBText { font.pixelSize: page.h3Ts; text: "Нажмите на светильник, чтобы включить или выключить его. Кнопка показывает новое состояние, как только устройство его подтвердит." }
    HBImage { source: "../en/images/Light1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Диммирование" }
    HBText { font.pixelSize: page.h3Ts; text: "Удерживайте диммируемый светильник: рядом с пальцем откроется рычаг. Ведите вверх, чтобы сделать ярче, вниз — темнее; отпустите, чтобы оставить уровень." }
    HBImage { source: "../en/images/Light2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Цветовая температура" }
    HBText { font.pixelSize: page.h3Ts; text: "Светильники с настраиваемым белым открывают два рычага: уровень и цветовую температуру от тёплой к холодной." }
    HBImage { source: "../en/images/Light3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Зоны освещения" }
    HBText { font.pixelSize: page.h3Ts; text: "Зона освещения объединяет светильники помещения или участка. Её кнопка переключает их все сразу, а настройки присутствия и дневного света поддерживают освещение так, как задано." }
    HBImage { source: "../en/images/Light4.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Предустановки" }
    HBText { font.pixelSize: page.h3Ts; text: "У некоторых светильников и зон есть столбец предустановок. Одно нажатие записывает уровень предустановки в устройство." }
    HBImage { source: "../en/images/Light5.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Уровни с одного взгляда" }
    HBText { font.pixelSize: page.h3Ts; text: "Когда панель освещения открыта страницей и подписи показаны, у каждого светильника есть подпись; удерживайте фильтр подписей, чтобы выбрать яркость, имя, адрес, цветовую температуру, аварийное состояние или настройки DALI." }
    HBImage { source: "../en/images/Light6.png"; tH: page.fY }
}
