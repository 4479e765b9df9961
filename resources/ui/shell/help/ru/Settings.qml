import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Настройки" }
    HBText { font.pixelSize: page.h3Ts; text: "Нажмите на логотип в рамке окна, чтобы открыть настройки. Страницы перечислены справа; первой открывается та, что была открыта в прошлый раз." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Язык" }
    HBText { font.pixelSize: page.h3Ts; text: "Выберите язык интерфейса. Тексты меняются сразу, включая эту справку." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Проект" }
    HBText { font.pixelSize: page.h3Ts; text: "Выберите, откуда берётся проект: встроенный демонстрационный проект, файл проекта, облачный код проекта, MQTT-брокер, сервер приложений, найденный в локальной сети или введённый по адресу, или страница входа. Страница хранит недавно использованные источники." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Оформление" }
    HBText { font.pixelSize: page.h3Ts; text: "Выберите цвета интерфейса." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Графика" }
    HBText { font.pixelSize: page.h3Ts; text: "Настройки отрисовки сцены: качество, курсор и полноэкранный режим." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Сеть" }
    HBText { font.pixelSize: page.h3Ts; text: "Настройки подключений к зданию." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Устройства" }
    HBText { font.pixelSize: page.h3Ts; text: "Настройки устройств; страница открывается только после ввода PIN-кода конфигурации проекта." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "О программе" }
    HBText { font.pixelSize: page.h3Ts; text: "Версия программы и адреса поддержки: <a href=\"https://belvo.example/support\">belvo.example/support</a>." }
}
