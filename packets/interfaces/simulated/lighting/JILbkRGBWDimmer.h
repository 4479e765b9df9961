/*
 * Like JILbkRGBDimmer, but color() returns QRGBWhite; because the return types differ, one class
 * cannot itself override both color() functions.
 */
#pragma once

#include "app/values/QRGBBase.h"
#include "packets/interfaces/simulated/lighting/JILbkRawDimmer.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkRGBWDimmer : public JILbkRawDimmer
{
public:
    virtual QRGBWhite color() const = 0;
    virtual ~JILbkRGBWDimmer() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkRGBWDimmer, "Rozodu::JILbkRGBWDimmer")
