import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "التنبيهات" }
    HBText { font.pixelSize: page.h3Ts; text: "تصل الأحداث والإنذارات إلى منطقة الإشعارات، كل منها في صف بالوقت والجهاز والموقع. اسحب الصف أو المس زره لقبوله، والمس الصف للانتقال إلى موقعه." }
    HBImage { source: "../en/images/Log1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "يفتح زر السجل في شريط الحالة دفتر المشروع مع مرشحات للوقت والموقع والنوع." }
    HBImage { source: "../en/images/Log3.png"; tH: page.fY }
}
