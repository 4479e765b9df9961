/*
 * Adds an unsigned short temperature to the one-byte level of JILbkRawDimmer, where the RGB
 * variants add a colour.
 */
#pragma once

#include "packets/interfaces/simulated/lighting/JILbkRawDimmer.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkTWDimmer : public JILbkRawDimmer
{
public:
    virtual unsigned short temperature() const = 0;
    virtual ~JILbkTWDimmer() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkTWDimmer, "Rozodu::JILbkTWDimmer")
