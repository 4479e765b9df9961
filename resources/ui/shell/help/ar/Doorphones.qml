import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "الهواتف الداخلية" }
    HBText { font.pixelSize: page.h3Ts; text: "عندما يتصل أحد عند الباب، يُفتح شريط بصورة كاميرا الباب ويرن الهاتف الداخلي. أجب أو ارفض المكالمة، وأثناءها يفتح زر الباب قفله." }
    HBImage { source: "../en/images/Intercom1.png"; tH: page.fY }
}
