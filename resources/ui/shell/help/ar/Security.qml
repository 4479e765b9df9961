import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "الأمان" }
    HBText { font.pixelSize: page.h3Ts; text: "مناطق الإنذار جزء من المشهد، ولونها يبيّن حالتها. المنطقة في حالة إنذار تظهر باللون الأحمر، ويظهر الإنذار في شريط الإنذارات مع صوت حتى يُقبل." }
    HBImage { source: "../en/images/Alarm1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "يتطلب التسليح وإلغاؤه رمز PIN المكوّن من أربعة أرقام." }
    HBImage { source: "../en/images/Alarm2.png"; tH: page.fY }
}
