import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "التفضيلات" }
    HBText { font.pixelSize: page.h3Ts; text: "المس الشعار لفتح التفضيلات. اختر فيها لغة الواجهة، ومصدر المشروع (مشروع تجريبي مدمج أو ملف أو رمز سحابي أو وسيط MQTT أو خادم تطبيقات)، والألوان، وإعدادات الرسوم والشبكة." }
    HBText { font.pixelSize: page.h3Ts; text: "الدعم: <a href=\"https://belvo.example/support\">belvo.example/support</a>." }
}
