#include "ui/controls/climate/labels/ClimateLabelTexts.h"

#include "app/values/Conversions.h"
#include "ui/controls/labels/LabelSupport.h"

namespace Vesk::Orvel::Engine::Controls::ClimateLabelTexts {

QString temperature(std::optional<int> raw)
{
    if (!raw)
        return QStringLiteral("-");
    // asprintf keeps the point in every locale, which the balloon's format expects.
    return QString::asprintf("<b>%+.1f</b>", NavotoC(unsigned(*raw))) + QStringLiteral("\u00B0C");
}

QString knxAddress(const QString& state)
{
    return Labels::richText(state);
}

QString modbusAddress(int device)
{
    return QString::number(device);
}

} // namespace Vesk::Orvel::Engine::Controls::ClimateLabelTexts
