import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Климат" }
    HBText { font.pixelSize: page.h3Ts; text: "Термостаты и комнатные блоки текущей локации — кнопки на сцене, под каждой температура помещения. Панель климата — первая боковая панель справа." }
    HBImage { source: "images/Climate1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Уставка" }
    HBText { font.pixelSize: page.h3Ts; text: "Удерживайте термостат и ведите, чтобы изменить поддерживаемую температуру. Новая уставка отправляется, когда вы отпускаете палец." }
    HBImage { source: "../en/images/Climate2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Режим" }
    HBText { font.pixelSize: page.h3Ts; text: "Если блок это позволяет, выберите, как поддерживать уставку: нагрев, охлаждение или автоматически." }
    HBImage { source: "../en/images/Climate3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Вентилятор" }
    HBText { font.pixelSize: page.h3Ts; text: "Фанкойлы показывают скорость вентилятора и позволяют её выбрать." }
    HBImage { source: "../en/images/Climate4.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Панель климата" }
    HBText { font.pixelSize: page.h3Ts; text: "Нажмите на полосу климата справа, чтобы открыть панель с климатическими устройствами локации." }
    HBImage { source: "../en/images/Climate5.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "Откройте её страницей, чтобы увидеть все помещения локации с температурой и уставкой." }
    HBImage { source: "../en/images/Climate6.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Подписи" }
    HBText { font.pixelSize: page.h3Ts; text: "Когда панель климата открыта страницей, фильтр подписей показывает температуру или адрес каждого устройства на сцене." }
    HBImage { source: "../en/images/Climate7.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "История" }
    HBText { font.pixelSize: page.h3Ts; text: "Устройство с графиком показывает, как менялась температура: ведите график, чтобы двигаться во времени, сводите и разводите пальцы, чтобы менять масштаб, а интервал выбирайте в панели графика." }
    HBImage { source: "../en/images/Climate8.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Неисправности" }
    HBText { font.pixelSize: page.h3Ts; text: "Красный термостат сообщает о неисправности, например об открытом окне или потерянном датчике. Тревога появляется и в панели тревог." }
    HBImage { source: "../en/images/Climate9.png"; tH: page.fY }
}
