import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Навигация" }
    HBText { font.pixelSize: page.h3Ts; text: "Сцена всегда показывает одну локацию проекта: всю площадку, здание, этаж или помещение. Её можно рассмотреть с любой стороны, приблизить и войти в локации, которые она содержит." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Поворот" }
    HBText { font.pixelSize: page.h3Ts; text: "Положите палец на сцену и ведите: здание поворачивается вокруг своего центра. Движение в сторону обходит здание, вверх или вниз — меняет высоту взгляда." }
    HBImage { source: "../en/images/3Dmove1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Приближение" }
    HBText { font.pixelSize: page.h3Ts; text: "Разведите два пальца, чтобы приблизить, сведите — чтобы отдалить." }
    HBImage { source: "../en/images/3Dmove2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Сдвиг" }
    HBText { font.pixelSize: page.h3Ts; text: "Ведите двумя пальцами, чтобы сдвинуть вид без поворота, например чтобы вывести угол большого этажа в середину экрана." }
    HBImage { source: "../en/images/3Dmove3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Переход в локацию" }
    HBText { font.pixelSize: page.h3Ts; text: "Нажмите на помещение, этаж или здание на сцене — оно станет текущей локацией. Камера перелетает туда, боковые панели и значки состояния показывают то, что есть в этой локации, а её имя добавляется к пути в панели навигации." }
    HBImage { source: "../en/images/3Dmove4.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Путь локаций" }
    HBText { font.pixelSize: page.h3Ts; text: "Середина панели навигации показывает, где вы находитесь: от вашей верхней локации до текущей. Нажмите на любое имя пути, чтобы вернуться туда. Если у локации есть соседи, стрелка рядом с именем открывает их дерево: нажмите на соседа, чтобы перейти к нему, или раскройте его, чтобы добраться до помещений внутри." }
    HBImage { source: "../en/images/3Dmove5.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Домой и назад" }
    HBText { font.pixelSize: page.h3Ts; text: "Кнопка <b>«Домой»</b> слева возвращает в домашнюю локацию проекта; удерживайте её, чтобы сделать текущую локацию домашней (программа попросит подтверждения). Кнопка <b>«Назад»</b> поднимается в локацию, которая содержит текущую. Если вы пришли из другого проекта, третья кнопка возвращает в него." }
    HBImage { source: "../en/images/3Dmove6.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Сохранённые виды и 1D-интерфейс" }
    HBText { font.pixelSize: page.h3Ts; text: "Если у локации несколько сохранённых видов камеры, кнопка <b>поворота</b> справа на панели навигации показывает следующий. Где это разрешено, последняя кнопка переключает в 1D-интерфейс — плоский список тех же устройств без сцены." }
    HBImage { source: "../en/images/3Dmove7.png"; tH: page.fY }
}
