import QtQuick 2.15
import ".."

HelpPage {
    id: page
    centered: true

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Добро пожаловать" }
    HBText { font.pixelSize: page.h3Ts; text: "Эта программа — окно оператора в здание. Она показывает здание трёхмерной сценой, по одной локации за раз, и размещает каждое устройство локации там, где оно установлено на самом деле: светильники, термостаты, жалюзи, камеры, домофоны, датчики и охранные зоны. Вы смотрите, нажимаете — здание отвечает." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Что на экране" }
    HBText { font.pixelSize: page.h3Ts; text: "Вверху — <b>панель навигации</b>: кнопки «Домой» и «Назад», путь локаций от здания до текущего помещения, а справа кнопки следующего сохранённого вида и плоского 1D-интерфейса. Внизу — <b>строка состояния</b>: фильтр подписей, эта справка, история, карта тревог и значки состояния текущей локации. По левому и правому краю сцены — <b>боковые панели</b>, по одной на каждую подсистему здания, каждая своего цвета." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Как устроена справка" }
    HBText { font.pixelSize: page.h3Ts; text: "Выберите раздел в списке справа — его страница откроется здесь. Каждая страница идёт по экрану сверху вниз: сначала что вы видите, затем что делают нажатие, удержание и смахивание. Длинную страницу прокручивайте одним пальцем." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Откуда берётся проект" }
    HBText { font.pixelSize: page.h3Ts; text: "Здание на экране — это проект. Это может быть один из встроенных демонстрационных проектов, файл проекта, облачный код проекта, проект с MQTT-брокера или проект сервера приложений здания. Источник выбирается в настройках; см. раздел о настройках." }
    HBText { font.pixelSize: page.h3Ts; text: "Подробнее о программе и её обновлениях: <a href=\"https://belvo.example/manual\">belvo.example/manual</a>." }
}
