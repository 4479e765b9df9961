/*
 * Names the selected mode by a QString, so a comparison is case-sensitive unless asked otherwise.
 */
#pragma once

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

class JILbkGenericSelector
{
public:
    virtual QString mode() const = 0;
    virtual ~JILbkGenericSelector() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkGenericSelector, "Rozodu::JILbkGenericSelector")
