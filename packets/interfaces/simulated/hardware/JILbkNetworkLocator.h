/*
 * Returns a network location as a QUrl, which can be empty or invalid, so test isValid() first.
 */
#pragma once

#include <QObject>
#include <QUrl>

namespace Vesk::Orvel::Rozodu {

class JILbkNetworkLocator
{
public:
    virtual QUrl url() const = 0;
    virtual ~JILbkNetworkLocator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkNetworkLocator, "Rozodu::JILbkNetworkLocator")
