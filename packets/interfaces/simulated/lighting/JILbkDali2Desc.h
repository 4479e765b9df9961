/*
 * Describes a simulated DALI-2 device by a raw mode byte, group flags and an instance count;
 * groups() matches the call in JILbkDaliLighting, so one override can serve both.
 */
#pragma once

#include "packets/holders/IdxVal.h"

#include <QObject>
#include <QVector>

namespace Vesk::Orvel::Rozodu {

class JILbkDali2Desc
{
public:
    virtual unsigned char operationMode() const = 0;
    virtual QVector<IdxVal<bool>> groups() const = 0;
    virtual unsigned short instancesNumber() const = 0;
    virtual ~JILbkDali2Desc() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDali2Desc, "Rozodu::JILbkDali2Desc")
