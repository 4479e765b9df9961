/*
 * Adds a QRGBBase colour to the one-byte level of JILbkRawDimmer, so a colour dimmer also serves
 * callers that need only the level.
 */
#pragma once

#include "app/values/QRGBBase.h"
#include "packets/interfaces/simulated/lighting/JILbkRawDimmer.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkRGBDimmer : public JILbkRawDimmer
{
public:
    virtual QRGBBase color() const = 0;
    virtual ~JILbkRGBDimmer() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkRGBDimmer, "Rozodu::JILbkRGBDimmer")
