import QtQuick 2.15
import ".."

HelpPage {
    id: page
    centered: true

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "مرحبًا" }
    HBText { font.pixelSize: page.h3Ts; text: "يعرض هذا البرنامج المبنى كمشهد ثلاثي الأبعاد، موقعًا واحدًا في كل مرة، ويضع كل جهاز في مكانه الحقيقي: الأضواء ومنظمات الحرارة والستائر والكاميرات والهواتف الداخلية ومناطق الإنذار." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "ما تراه" }
    HBText { font.pixelSize: page.h3Ts; text: "في الأعلى <b>شريط التنقل</b>: زر البداية وزر الرجوع ومسار المواقع. في الأسفل <b>شريط الحالة</b>: مرشح التسميات وهذه المساعدة والسجل وأيقونات حالة الموقع. وعلى جانبي المشهد <b>اللوحات الجانبية</b>، لوحة لكل نظام فرعي بلونه الخاص." }
    HBText { font.pixelSize: page.h3Ts; text: "اختر قسمًا من القائمة على اليمين لفتح صفحته هنا. المزيد: <a href=\"https://belvo.example/manual\">belvo.example/manual</a>." }
}
