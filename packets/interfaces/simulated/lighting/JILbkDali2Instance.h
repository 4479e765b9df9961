/*
 * Describes one instance of a simulated DALI-2 device on top of the inherited discovery flag; its
 * type is a bare byte, so a value without a name in the program can still be returned.
 */
#pragma once

#include "packets/enums/EventScheme.h"
#include "packets/interfaces/simulated/hardware/JILbkDiscovery.h"

#include <QObject>
#include <QVector>

namespace Vesk::Orvel::Rozodu {

class JILbkDali2Instance : public JILbkDiscovery
{
public:
    // The three groups are separate calls and not a list, so a caller that wants them all has to
    // ask for each by name.
    virtual unsigned char group0() const = 0;
    virtual unsigned char group1() const = 0;
    virtual unsigned char group2() const = 0;
    virtual unsigned char resolution() const = 0;
    virtual bool enabled() const = 0;
    virtual unsigned short rawEvent() const = 0;
    virtual EventScheme::Enum eventScheme() const = 0;
    virtual unsigned char eventPriority() const = 0;
    virtual unsigned char instanceIndex() const = 0;
    virtual unsigned char instanceType() const = 0;
    // The vector may be empty, so check its size before indexing.
    virtual QVector<unsigned char> featureTypes() const = 0;
    virtual ~JILbkDali2Instance() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDali2Instance, "Rozodu::JILbkDali2Instance")
