/*
 * Hands push button times, the event filter and the last event to confirmValue, each with the unit
 * from the accessor of the same name.
 */
#include "packets/interfaces/live/lighting/JIOVLDali2PushButton.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLDali2PushButton::set_eventFilterBtn(const QFlags<BtnEventFilter::Enum>& value)
{
    confirmValue(eventFilterBtn(), value);
}

void JIOVLDali2PushButton::set_shortTime(const unsigned char& value)
{
    confirmValue(shortTime(), value);
}

// Not compared here with shortTime(); the two reach confirmValue in separate calls, in whatever
// order the caller makes them.
void JIOVLDali2PushButton::set_shortTimeMin(const unsigned char& value)
{
    confirmValue(shortTimeMin(), value);
}

void JIOVLDali2PushButton::set_doubleTime(const unsigned char& value)
{
    confirmValue(doubleTime(), value);
}

// As with the short times, doubleTime() is not read or changed in this body.
void JIOVLDali2PushButton::set_doubleTimeMin(const unsigned char& value)
{
    confirmValue(doubleTimeMin(), value);
}

void JIOVLDali2PushButton::set_repeatTime(const unsigned char& value)
{
    confirmValue(repeatTime(), value);
}

void JIOVLDali2PushButton::set_stuckTime(const unsigned char& value)
{
    confirmValue(stuckTime(), value);
}

void JIOVLDali2PushButton::set_lastEvent(const PBEvent::Enum& value)
{
    confirmValue(lastEvent(), value);
}

JIOVLDali2PushButton::~JIOVLDali2PushButton() = default;

} // namespace Vesk::Orvel::Rozodu
