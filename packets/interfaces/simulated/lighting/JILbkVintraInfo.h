/*
 * Exposes one version as text; no format is fixed here, so ordering two versions needs parsing by
 * the caller.
 */
#pragma once

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

class JILbkVintraInfo
{
public:
    virtual QString version() const = 0;
    virtual ~JILbkVintraInfo() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkVintraInfo, "Rozodu::JILbkVintraInfo")
