/*
 * Exposes one flag telling whether a filter is dirty, with no degree of soiling.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkFilter
{
public:
    virtual bool dirty() const = 0;
    virtual ~JILbkFilter() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkFilter, "Rozodu::JILbkFilter")
