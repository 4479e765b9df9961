import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "المناخ" }
    HBText { font.pixelSize: page.h3Ts; text: "منظمات الحرارة أزرار على المشهد، وتحت كل منها درجة حرارة الغرفة. لوحة المناخ هي الأولى على اليمين." }
    HBImage { source: "images/Climate1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "اضغط مطولًا على منظم الحرارة واسحب لتغيير درجة الضبط؛ تُرسل القيمة الجديدة عند رفع الإصبع. منظم الحرارة الأحمر يبلّغ عن عطل أو نافذة مفتوحة." }
    HBImage { source: "../en/images/Climate2.png"; tH: page.fY }
}
