#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QVector3D>
#include <QtGlobal>

#include <vector>

#include "ui/controls/air/AirLooks.h"
#include "ui/scene/controls/DadodControlTemplate.h"
#include "ui/shell/controls/LeverCtrlBase.h"

namespace Vesk::Orvel {
class IStoredChannelProp;
}

namespace Vesk::Orvel::Logic {
class AirDuvovodazColors;
}

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace Vesk::Orvel::Engine::Controls {

// What the members of an air-handling unit share on the scene: the symbol drawn on its first
// "S" surface (picked there and on "C"), the blinking looks of a device without data and of one
// in alarm, the turn a running fan, heater or pump makes while its unit's bar is open (the
// full-screen mode the unit's control sets), and the press-and-drag lever of the switched kinds.
//
// A kind names its alarm channels and the slot they call, the channels that only repaint, its
// still look, whether it is on for the shake, and what its lever reads and writes. The shake's
// 20 ms step and the lever have the control as their owner: both go with it.
class BaseAirControl : public DadodControlTemplate<Logic::Entities::EngineryObject>
{
    Q_OBJECT
public:
    explicit BaseAirControl(Logic::Entities::EngineryObject* entity);
    ~BaseAirControl() override;

    void registerSurfaces() override;
    void Awake() override;
    void Sleep() override;
    void repaint_Editor() override;
    void OnPressed(int signature, const QPoint& point) override;
    void OnMoved(const QPoint& point) override;
    void OnReleased() override;

    // The picture at blink time t (ms), the shake decided on the way.
    virtual void repaintAt(qint64 t);

    bool fullScreenMode() const { return m_fullScreen; }
    void setFullScreenMode(bool on);

    // The shake: started or stopped (offset and angle back at 0); one step of it.
    void doThremor(bool on);
    void makeThremor();
    bool shaking() const { return m_shaking; }
    QVector3D cachedSize() const { return m_size; }

    // The blink opacity at the scene's clock.
    static float getBlinkOpacity();
    void updateInvalid();
    void updateAlarm();

    // The open lever; null between gestures.
    LeverCtrlBase* lever() const { return m_lever; }

signals:
    void fullScreenChanged();

protected:
    // The skin's keys; the defaults without a skin.
    AirLooks::Keys keys() const;
    void paint(const AirLooks::Look& look);
    void paint(DadodSurface& symbol, const AirLooks::Look& look);
    // The channel's value is valid and true.
    static bool validTrue(const IStoredChannelProp* channel);
    // Hands a lever or slider back to the root UI, which deletes it later.
    static void releaseItem(QQuickItem* item);

    // The channels whose updates call the kind's alarm slot, which the kind names.
    virtual std::vector<IStoredChannelProp*> alarmChannels() const { return {}; }
    virtual const char* alarmSlot() const { return nullptr; }
    // The channels whose updates only repaint.
    virtual std::vector<IStoredChannelProp*> repaintChannels() const { return {}; }
    // Sets the animated flag from the alarm channels; the kinds' alarm slots call it.
    void followAlarm();
    // Whether the kind is in alarm now: its first alarm channel valid and true.
    virtual bool alarmNow() const;
    // Kinds without an alarm look stay still while animated.
    virtual bool hasAlarmLook() const { return true; }
    // Kinds that turn: whether the device is on now.
    virtual bool shakes() const { return false; }
    virtual bool runningNow() const { return false; }
    virtual AirLooks::Look stillLook(const AirLooks::Keys& keys) const = 0;

    // The switched kinds' on channel, which their lever starts from and writes; null for the rest.
    virtual IStoredChannelProp* switchChannel() const { return nullptr; }
    // Lever kinds: whether a held press may show one (a switched device needs valid data), the
    // value it starts at (on or off as stored), and what an end reached writes (on, off).
    virtual bool hasLever() const { return switchChannel() != nullptr; }
    virtual bool leverAllowed() const { return valid(); }
    virtual LeverCtrlBase::Value leverStart() const;
    virtual void leverSwitched(bool on);
    // A kind's look in two colours of the skin's air group.
    AirLooks::Look fixedLook(QColor Logic::AirDuvovodazColors::*fill, QColor Logic::AirDuvovodazColors::*border) const;

private:
    void releaseLever();
    void followChannels(bool on);

    bool m_shaking = false;
    QVector3D m_size;
    bool m_fullScreen = false;
    QPointer<LeverCtrlBase> m_lever;
    std::vector<QMetaObject::Connection> m_channels;
};

// A member control over one entity class: its entity typed as that class.
template<class Entity>
class BaseAirControlTemplate : public BaseAirControl
{
public:
    using EntityType = Entity;

    explicit BaseAirControlTemplate(Entity* entity)
        : BaseAirControl(entity)
    {
    }

    Entity* object() const { return static_cast<Entity*>(entity()); }
};

} // namespace Vesk::Orvel::Engine::Controls
