/*
 * Draws a valve from two channels, motion and position, and lets a lever write the motion. Motion
 * updates run followAlarm, which keeps alarmNow's answer in the animated flag; repaintAt reads
 * that flag as movement, so the valve pulses instead of taking the alarm look. Position updates
 * only repaint.
 */
#include "ui/controls/air/AirValveControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/AirValveObject.h"
#include "ui/scene/render/RenderGlobals.h"

namespace Vesk::Orvel::Engine::Controls {

namespace {

constexpr int kStopped = 0;
constexpr int kOpen = 0;
constexpr int kClose = 1;

} // namespace

AirValveControl::AirValveControl(Logic::Entities::AirValveObject* entity)
    : BaseAirControlTemplate(entity)
{
}

AirValveControl::~AirValveControl() = default;

std::vector<IStoredChannelProp*> AirValveControl::alarmChannels() const
{
    return {object()->motion()};
}

bool AirValveControl::alarmNow() const
{
    const IStoredChannelProp* motion = object()->motion();
    // An unknown motion counts as standing, whatever value it holds.
    return motion->state() == StoreType::IsValid && motion->value().toInt() != kStopped;
}

std::vector<IStoredChannelProp*> AirValveControl::repaintChannels() const
{
    // A position written elsewhere while the valve stands still changes its fill too.
    return {object()->positionLevel()};
}

AirLooks::Look AirValveControl::stillLook(const AirLooks::Keys& k) const
{
    const IStoredChannelProp* position = object()->positionLevel();
    // Stands for a valid valve at rest, a case in which the clock is not read, so 0 will do.
    return AirLooks::airValveLook(k, object()->direction(), true, false, position->state() == StoreType::IsValid,
                                  position->value().toUInt(), 0);
}

void AirValveControl::repaintAt(qint64 t)
{
    DadodSurface* symbol = surface('S');
    if (!symbol)
        return;
    const IStoredChannelProp* position = object()->positionLevel();
    paint(*symbol, AirLooks::airValveLook(keys(), object()->direction(), valid(), animated(),
                                 position->state() == StoreType::IsValid, position->value().toUInt(), t));
}

bool AirValveControl::leverAllowed() const
{
    return object()->positionLevel()->state() == StoreType::IsValid;
}

LeverCtrlBase::Value AirValveControl::leverStart() const
{
    // Tested before the position, since a reading taken in mid-travel would name an end the valve
    // is not resting near.
    if (object()->motion()->value().toInt() != kStopped)
        return LeverCtrlBase::Undef;
    // A position of 5000 starts the lever at On, 4999 at Off.
    return object()->positionLevel()->value().toUInt() >= 5000 ? LeverCtrlBase::On : LeverCtrlBase::Off;
}

void AirValveControl::leverSwitched(bool on)
{
    object()->motion()->setValue(QVariant(on ? kOpen : kClose));
}

} // namespace Vesk::Orvel::Engine::Controls
