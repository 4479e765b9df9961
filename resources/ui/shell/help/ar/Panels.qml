import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "اللوحات الجانبية" }
    HBText { font.pixelSize: page.h3Ts; text: "لكل نظام فرعي في الموقع الحالي لوحة جانبية: الإضاءة والدخول والتظليل وغيرها على اليسار، والمناخ والهواء والماء على اليمين." }
    HBImage { source: "images/Panels1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "المس الشريط لفتح اللوحة كعمود من الأزرار، والمسها مرة أخرى لتصبح صفحة كاملة تتنحى لها اللوحات الأخرى. يعمل السحب الأفقي كذلك: نحو المشهد للفتح خطوة، ونحو الحافة للإغلاق خطوة." }
    HBImage { source: "../en/images/Panels3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "عندما تكون لوحة الإضاءة صفحة، يعرض مرشح التسميات في شريط الحالة تسميات الإضاءة؛ اضغط عليه مطولًا لاختيار ما تعرضه." }
    HBImage { source: "../en/images/Panels7.png"; tH: page.fY }
}
