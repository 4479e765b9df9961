import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "التنقل" }
    HBText { font.pixelSize: page.h3Ts; text: "يعرض المشهد موقعًا واحدًا من المشروع: الموقع كله أو مبنى أو طابقًا أو غرفة." }
    HBText { font.pixelSize: page.h3Ts; text: "اسحب بإصبع واحد لتدوير المبنى، وباعد بين إصبعين للتكبير أو قرّبهما للتصغير، واسحب بإصبعين لتحريك العرض جانبيًا." }
    HBImage { source: "../en/images/3Dmove1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "المس غرفة أو طابقًا لجعله الموقع الحالي. يعرض منتصف شريط التنقل مسار المواقع: المس أي اسم للعودة إليه، ويفتح السهم بجانبه المواقع المجاورة." }
    HBImage { source: "../en/images/3Dmove5.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "زر البداية يعيدك إلى موقع البداية، واضغط عليه مطولًا لحفظ الموقع الحالي بدلًا منه. زر الرجوع يصعد إلى الموقع الذي يحتوي الموقع الحالي. زر التدوير على اليمين يعرض العرض المحفوظ التالي." }
    HBImage { source: "../en/images/3Dmove6.png"; tH: page.fY }
}
