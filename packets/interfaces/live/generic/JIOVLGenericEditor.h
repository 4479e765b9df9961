/*
 * Exposes forms as one keyed unit over QJsonValue and QString, with NamedValue as its entry class.
 */
#pragma once

#include "packets/units/live/OVLKeyedValFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLGenericEditor
{
public:
    virtual OVLKeyedValFUnit<QJsonValue, QString, NamedValue, 1>* forms() = 0;
    virtual ~JIOVLGenericEditor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLGenericEditor, "Rozodu::JIOVLGenericEditor")
