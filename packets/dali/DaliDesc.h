#pragma once

#include "app/json/JsonItem.h"
#include "packets/enums/CLMode.h"
#include "packets/enums/CLTuningSpeed.h"
#include "packets/enums/CPDelay.h"
#include "packets/enums/DMCurve.h"
#include "packets/dali/DaliRecordMacros.h"
#include "packets/enums/FadeRate.h"
#include "packets/enums/FadeTime.h"

namespace Vesk::Orvel::Rozodu {

// The configuration of a DALI control gear or combined sensor as a scan reports it. Copies
// share every box and list; a change through one copy replaces or detaches its own.
class DaliDesc : public JsonItem
{
public:
    // Reading appends to the lists already held, so a record is filled once.
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    BELVO_DALI_FIELD(DaliFields::Bytes, types)
    BELVO_DALI_OPT(unsigned char, phMinLevelRaw)
    BELVO_DALI_OPT(unsigned char, minLevelRaw)
    BELVO_DALI_OPT(unsigned char, maxLevelRaw)
    BELVO_DALI_OPT(unsigned char, powerOnLevelRaw)
    BELVO_DALI_OPT(unsigned char, sysFailLevelRaw)
    BELVO_DALI_OPT(FadeTime::Enum, fadeTime)
    BELVO_DALI_OPT(FadeRate::Enum, fadeRate)
    BELVO_DALI_OPT(DMCurve::Enum, dimmingCurve)
    BELVO_DALI_FIELD(DaliFields::Pairs<unsigned char>, sceneLevelsRaw)
    BELVO_DALI_FIELD(DaliFields::Pairs<bool>, groups)
    BELVO_DALI_FIELD(DaliFields::Opt<unsigned char>, targetGroup)
    BELVO_DALI_OPT(CPDelay::Enum, delay)
    BELVO_DALI_OPT(unsigned char, sensitivity)
    BELVO_DALI_OPT(unsigned char, tarLevelRaw)
    BELVO_DALI_OPT(double, tarLevel)
    BELVO_DALI_OPT(CLMode::Enum, mode)
    BELVO_DALI_OPT(CLTuningSpeed::Enum, tuningSpeed)
    BELVO_DALI_OPT(unsigned short, tarLuminosity)
};

} // namespace Vesk::Orvel::Rozodu
