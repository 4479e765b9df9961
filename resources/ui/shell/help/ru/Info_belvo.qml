import QtQuick 2.15
import ".."

HelpPage {
    id: page
    centered: true

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Добро пожаловать" }
    HBText { font.pixelSize: page.h3Ts; text: "Программа показывает здание трёхмерной сценой и позволяет управлять его освещением прямо с неё. Каждую локацию проекта, от всей площадки до отдельного помещения, можно открыть, повернуть и приблизить, а каждый светильник, зона освещения и датчик стоят на сцене там, где они установлены." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Вокруг сцены" }
    HBText { font.pixelSize: page.h3Ts; text: "Вверху — <b>панель навигации</b>: «Домой», «Назад», путь локаций и кнопка следующего сохранённого вида. Внизу — <b>строка состояния</b>: фильтр подписей, эта справка и значки состояния локации. По краям сцены — <b>боковые панели</b>; панель освещения — первая слева." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Разделы справки" }
    HBText { font.pixelSize: page.h3Ts; text: "<b>Навигация</b> объясняет, как переходить между локациями и двигаться по сцене. <b>Освещение</b> — включение, диммирование, цветовая температура, зоны и предустановки. <b>Боковые панели</b> показывают, как панели открываются, разворачиваются в страницу и закрываются. Выберите раздел в списке справа." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Попробовать" }
    HBText { font.pixelSize: page.h3Ts; text: "Если здания под рукой нет, откройте настройки (нажмите на логотип) и загрузите один из встроенных демонстрационных проектов: всё, что описано в справке, работает там с имитируемыми устройствами." }
    HBText { font.pixelSize: page.h3Ts; text: "Вопросы и обновления: <a href=\"https://belvo.example/support\">belvo.example/support</a>." }
}
