/*
 * Lists a device's types as a vector, which leaves room for several on one device and may also be
 * empty.
 */
#pragma once

#include <QObject>
#include <QVector>

namespace Vesk::Orvel::Rozodu {

class JILbkDaliTypeInfo
{
public:
    virtual QVector<unsigned char> types() const = 0;
    virtual ~JILbkDaliTypeInfo() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDaliTypeInfo, "Rozodu::JILbkDaliTypeInfo")
