import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "الستائر" }
    HBText { font.pixelSize: page.h3Ts; text: "الستائر أزرار على المشهد. المسها لفتحها أو إغلاقها بالكامل، واضغط مطولًا واسحب لضبط موضعها بالنسبة المئوية." }
    HBImage { source: "../en/images/Shutters2.png"; tH: page.fY }
}
