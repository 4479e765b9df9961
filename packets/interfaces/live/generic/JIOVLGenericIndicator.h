/*
 * Exposes metrics as a keyed unit, of the same type as forms in JIOVLGenericEditor, with alarms
 * kept apart in a group alert unit.
 */
#pragma once

#include "packets/units/live/OVLGroupAlertFUnit.h"
#include "packets/units/live/OVLKeyedValFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLGenericIndicator
{
public:
    virtual OVLKeyedValFUnit<QJsonValue, QString, NamedValue, 1>* metrics() = 0;
    virtual OVLGroupAlertFUnit* alarms() = 0;
    virtual ~JIOVLGenericIndicator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLGenericIndicator, "Rozodu::JIOVLGenericIndicator")
