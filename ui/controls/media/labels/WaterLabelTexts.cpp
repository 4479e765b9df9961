/*
 * Turns a meter's type and raw count into the label's header and row text, without keeping state.
 */
#include "ui/controls/media/labels/WaterLabelTexts.h"

#include "ui/controls/labels/LabelSupport.h"
#include "ui/shell/skin/Skin.h"

namespace Vesk::Orvel::Engine::Controls::WaterLabelTexts {

Header header(Zir::EngineryType::Enum type, const Logic::Skin* skin)
{
    using T = Zir::EngineryType;
    // Takes a pointer to member so each case names just its colour; without a skin the result is
    // an invalid QColor.
    const auto colour = [skin](QColor Logic::WaterDuvovodazColors::*member) {
        return skin ? skin->water().*member : QColor();
    };
    switch (type) {
    case T::ColdWaterMeter:
        return {Labels::lang("waterMeterLabelColdCaption"), colour(&Logic::WaterDuvovodazColors::waterMeterColdFill)};
    case T::HotWaterMeter:
        return {Labels::lang("waterMeterLabelHotCaption"), colour(&Logic::WaterDuvovodazColors::waterMeterHotFill)};
    case T::WasteWaterMeter:
        return {Labels::lang("waterMeterLabelWasteCaption"), colour(&Logic::WaterDuvovodazColors::waterMeterWasteFill)};
    default:
        return {};
    }
}

QString volume(std::optional<quint32> raw)
{
    if (!raw)
        return QStringLiteral("---");
    // The count goes through double for the 'g' format: 123456 stays 123456, while 12345678
    // becomes 1.23457e+07.
    return Labels::lang("waterMeterVolumeCount").arg(QString::number(double(*raw), 'g', 6));
}

} // namespace Vesk::Orvel::Engine::Controls::WaterLabelTexts
