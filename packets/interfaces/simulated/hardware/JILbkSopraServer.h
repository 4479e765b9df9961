/*
 * Returns the server's properties as one QString, leaving any splitting of the text to the caller.
 */
#pragma once

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Rozodu {

class JILbkSopraServer
{
public:
    virtual QString properties() const = 0;
    virtual ~JILbkSopraServer() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkSopraServer, "Rozodu::JILbkSopraServer")
