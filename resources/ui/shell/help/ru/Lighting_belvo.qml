import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Освещение" }
    HBText { font.pixelSize: page.h3Ts; text: "Светильники, группы и зоны освещения текущей локации — кнопки на сцене в местах установки: яркие, когда включены, серые, когда выключены. Панель освещения слева содержит те же устройства списком." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Включение" }
    HBText { font.pixelSize: page.h3Ts; text: "Нажмите на светильник, чтобы переключить его. Кнопка следует подтверждённому состоянию устройства." }
    HBImage { source: "../en/images/Light1a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Диммирование" }
    HBText { font.pixelSize: page.h3Ts; text: "Удерживайте светильник, чтобы открыть его рычаг рядом с пальцем; ведите вверх или вниз и отпустите на нужном уровне." }
    HBImage { source: "../en/images/Light2a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Цветовая температура" }
    HBText { font.pixelSize: page.h3Ts; text: "Светильники с настраиваемым белым добавляют второй рычаг — от тёплого света к холодному." }
    HBImage { source: "../en/images/Light3a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Зоны" }
    HBText { font.pixelSize: page.h3Ts; text: "Зона освещения переключает все светильники своего помещения или участка вместе; её настройки присутствия и целевой освещённости видны в подписях." }
    HBImage { source: "../en/images/Light4a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Предустановки" }
    HBText { font.pixelSize: page.h3Ts; text: "Столбец предустановок задаёт сохранённый уровень одним нажатием." }
    HBImage { source: "../en/images/Light5a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Подписи" }
    HBText { font.pixelSize: page.h3Ts; text: "Откройте панель освещения страницей и нажмите на фильтр подписей в строке состояния: каждый светильник покажет свою яркость. Удерживайте фильтр, чтобы вместо неё показать имена, адреса DALI, минимальный и максимальный уровни, уровни при включении и при сбое, время и скорость перехода, группы, цветовую температуру или аварийное состояние." }
    HBImage { source: "../en/images/Light6a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Датчики освещённости" }
    HBText { font.pixelSize: page.h3Ts; text: "Датчики присутствия и дневного света тоже видны на сцене; их подписи показывают адрес, имя, группы, состояние и время удержания." }
}
