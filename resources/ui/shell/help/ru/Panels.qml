import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Боковые панели" }
    HBText { font.pixelSize: page.h3Ts; text: "У каждой подсистемы здания в текущей локации есть боковая панель: освещение, доступ, механика, затенение, управление, охрана, электричество и газ слева; климат, воздух, вода, мультирум, коворкинг, общие устройства, охлаждение и отопление справа. Локация показывает только панели своих подсистем, каждая отмечена цветной полосой подсистемы." }
    HBImage { source: "images/Panels1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Три ширины" }
    HBText { font.pixelSize: page.h3Ts; text: "Боковая панель бывает узкой полосой, открытым столбцом кнопок или отдельной страницей. Нажмите на полосу, чтобы открыть её." }
    HBImage { source: "../en/images/Panels2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "Нажмите на открытую панель ещё раз — она станет страницей: вытянется вдоль всего края, а остальные панели уступят место, так что сцена и подписи показывают только эту подсистему. Ещё одно нажатие возвращает столбец." }
    HBImage { source: "../en/images/Panels3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Смахивание" }
    HBText { font.pixelSize: page.h3Ts; text: "Смахивание работает так же, как нажатие. На левой панели смахните от панели в сцену, чтобы открыть её на шаг дальше; смахните обратно к краю, чтобы закрыть на шаг. Одно смахивание — один шаг, и считается только почти горизонтальное движение, поэтому прокрутка сцены никогда не открывает панель случайно." }
    HBImage { source: "../en/images/Panels4.png"; tH: page.fY }
    HBImage { source: "../en/images/Panels5.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "Правые панели зеркальны: открываются смахиванием влево, в сцену, и закрываются смахиванием вправо." }
    HBImage { source: "../en/images/Panels6.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Подписи подсистемы" }
    HBText { font.pixelSize: page.h3Ts; text: "Когда панель подсистемы открыта страницей, фильтр подписей слева в строке состояния относится к ней. Нажмите на фильтр, чтобы показать или скрыть подписи на сцене; удерживайте, чтобы выбрать, что они показывают, — для освещения, например, яркость, имя, адрес или группы каждого светильника." }
    HBImage { source: "../en/images/Panels7.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Права" }
    HBText { font.pixelSize: page.h3Ts; text: "Что предлагает панель, решают ваши права: с правом просмотра кнопки показывают состояние, но не переключают; без прав на подсистему её панель остаётся закрытой." }
}
