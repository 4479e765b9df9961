/*
 * Routes a value for one of the instance's units to confirmValue. A setter calls its own accessor,
 * which is pure here, so virtual dispatch picks the implementing class's unit at the time of the
 * call. The class itself stores no value.
 */
#include "packets/interfaces/live/lighting/JIOVLDali2Instance.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLDali2Instance::set_group0(const unsigned char& value)
{
    confirmValue(group0(), value);
}

void JIOVLDali2Instance::set_group1(const unsigned char& value)
{
    confirmValue(group1(), value);
}

void JIOVLDali2Instance::set_group2(const unsigned char& value)
{
    confirmValue(group2(), value);
}

void JIOVLDali2Instance::set_resolution(const unsigned char& value)
{
    confirmValue(resolution(), value);
}

void JIOVLDali2Instance::set_enabled(const bool& value)
{
    confirmValue(enabled(), value);
}

// A wider argument is cut to 16 bits before the body runs: 70000 arrives as 4464.
void JIOVLDali2Instance::set_rawEvent(const unsigned short& value)
{
    confirmValue(rawEvent(), value);
}

void JIOVLDali2Instance::set_eventScheme(const EventScheme::Enum& value)
{
    confirmValue(eventScheme(), value);
}

void JIOVLDali2Instance::set_eventPriority(const unsigned char& value)
{
    confirmValue(eventPriority(), value);
}

void JIOVLDali2Instance::set_instanceIndex(const unsigned char& value)
{
    confirmValue(instanceIndex(), value);
}

void JIOVLDali2Instance::set_instanceType(const unsigned char& value)
{
    confirmValue(instanceType(), value);
}

// An empty vector goes to confirmValue just as a filled one does.
void JIOVLDali2Instance::set_featureTypes(const QVector<unsigned char>& value)
{
    confirmValue(featureTypes(), value);
}

JIOVLDali2Instance::~JIOVLDali2Instance() = default;

} // namespace Vesk::Orvel::Rozodu
