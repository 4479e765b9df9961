import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Боковые панели" }
    HBText { font.pixelSize: page.h3Ts; text: "По левому и правому краю сцены расположены боковые панели текущей локации: слева первой — панель освещения, затем затенение и другие подсистемы здания; справа — климат. Локация показывает только панели того, что в ней есть, каждая с цветной полосой своей подсистемы." }
    HBImage { source: "../en/images/Panels1a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Открыть панель" }
    HBText { font.pixelSize: page.h3Ts; text: "Нажмите на полосу, чтобы открыть её столбцом кнопок." }
    HBImage { source: "../en/images/Panels2a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "Нажмите на открытую панель ещё раз, чтобы развернуть её в отдельную страницу: остальные панели уступят место, а сцена покажет только эту подсистему. Следующее нажатие вернёт столбец." }
    HBImage { source: "../en/images/Panels3a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Смахивание" }
    HBText { font.pixelSize: page.h3Ts; text: "Смахните от левой панели в сцену, чтобы открыть её на шаг дальше, и обратно к краю, чтобы закрывать по шагу. Одно смахивание — один шаг; движение должно быть почти горизонтальным." }
    HBImage { source: "../en/images/Panels4a.png"; tH: page.fY }
    HBImage { source: "../en/images/Panels5a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "Справа всё зеркально: влево — открыть, вправо — закрыть." }
    HBImage { source: "../en/images/Panels6a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Подписи" }
    HBText { font.pixelSize: page.h3Ts; text: "Пока панель освещения открыта страницей, фильтр подписей слева в строке состояния показывает подписи освещения: нажмите, чтобы показать или скрыть их, удерживайте, чтобы выбрать яркость, имя, адрес, настройки DALI или группы." }
    HBImage { source: "../en/images/Panels7a.png"; tH: page.fY }
}
