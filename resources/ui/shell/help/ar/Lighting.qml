import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "الإضاءة" }
    HBText { font.pixelSize: page.h3Ts; text: "كل ضوء ومنطقة إضاءة زر على المشهد في مكان تركيبه: ساطع عند التشغيل ورمادي عند الإطفاء." }
    HBText { font.pixelSize: page.h3Ts; text: "المس الضوء لتشغيله أو إطفائه. اضغط عليه مطولًا لفتح ذراع التعتيم بجانب إصبعك، ثم اسحب للأعلى أو للأسفل." }
    HBImage { source: "../en/images/Light2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "الأضواء ذات الأبيض القابل للضبط تضيف ذراعًا لدرجة حرارة اللون من الدافئ إلى البارد. منطقة الإضاءة تشغّل جميع أضوائها معًا." }
    HBImage { source: "../en/images/Light3.png"; tH: page.fY }
}
