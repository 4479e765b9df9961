/*
 * Adds a one-byte level to JILbkGroupLevel and is the common base of the RGB, RGBW and TW dimmer
 * interfaces.
 */
#pragma once

#include "packets/interfaces/simulated/lighting/JILbkGroupLevel.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkRawDimmer : public JILbkGroupLevel
{
public:
    virtual unsigned char level() const = 0;
    virtual ~JILbkRawDimmer() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkRawDimmer, "Rozodu::JILbkRawDimmer")
