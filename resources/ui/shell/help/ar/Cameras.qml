import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "الكاميرات" }
    HBText { font.pixelSize: page.h3Ts; text: "الكاميرات أزرار على المشهد في أماكن تركيبها. المس الكاميرا لفتح صورتها الحية، وسهم الرجوع في الأعلى يغلقها." }
    HBImage { source: "../en/images/Cams2.png"; tH: page.fY }
}
