/*
 * Keeps metrics and alarms as two separate QJsonValue answers; toArray() or toObject() on the
 * wrong JSON type yields an empty result.
 */
#pragma once

#include <QJsonValue>
#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkGenericIndicator
{
public:
    virtual QJsonValue metrics() const = 0;
    virtual QJsonValue alarms() const = 0;
    virtual ~JILbkGenericIndicator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkGenericIndicator, "Rozodu::JILbkGenericIndicator")
