/*
 * Exposes the current journal content as one live JSON object, whose keys the type does not fix.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLHistoryJournal
{
public:
    virtual OVLFUnit<QJsonObject, 1>* current() = 0;
    virtual ~JIOVLHistoryJournal() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLHistoryJournal, "Rozodu::JIOVLHistoryJournal")
