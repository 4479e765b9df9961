#pragma once

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QVarLengthArray>
#include <QVariantMap>
#include <QtGlobal>

#include <vector>

#include "packets/holders/GenericSurface.h"
#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel {
class IStoredChannelProp;
}

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace Vesk::Orvel::Engine::Controls {

// What the scene controls of the user-defined generic devices share: every surface but the
// click area 'C' is drawn in the subsystem's colour, then in the project's description of the
// surface, then in what the device last reported for it; 'S' and 'C' take taps. While awake the
// control re-registers its surfaces whenever the device reports them and follows the one state
// channel its kind paints (none for most kinds).
class GenericsControl : public DadodControlTemplate<Logic::Entities::EngineryObject>
{
    Q_OBJECT
    // Written by the ventilation unit that holds the device as a member.
    Q_PROPERTY(bool fullScreenMode READ fullScreenMode WRITE setFullScreenMode NOTIFY fullScreenModeChanged)

public:
    explicit GenericsControl(Logic::Entities::EngineryObject* entity);
    ~GenericsControl() override;

    bool fullScreenMode() const { return m_fullScreenMode; }
    // Shows the control when it becomes true and hides it when it becomes false; nothing when
    // the value stays.
    void setFullScreenMode(bool on);

    void Awake() override;
    void Sleep() override;

    // The project's descriptions, taken once at construction; empty for a device that is no
    // generic one.
    const std::vector<Rozodu::GenericSurface>& projectSurfaces() const { return m_projectSurfaces; }
    // What the device last reported of its surfaces; empty for a device that is no generic one.
    const QList<Rozodu::GenericSurface>& liveSurfaces() const;

    // Drawn: every signature but 'C', once each in model order; then the colours; then 'S' and
    // 'C' take taps.
    void registerSurfacesList(const QList<Rozodu::GenericSurface>& list);
    // The subsystem's colour and border width on every surface but 'C', then the descriptions,
    // then the live list over them: a valid colour replaces, a use-light switch present sets it,
    // each entry makes its surface write depth. An entry of no surface's signature is skipped.
    void calcColors(const QList<Rozodu::GenericSurface>& list);

signals:
    void fullScreenModeChanged();

public slots:
    void registerSurfaces() override;
    void repaint_Editor() override;

protected:
    // The gesture's popup (a slider, a list) created by the root UI at the press point and
    // opened there by its QML function open(point); an earlier one goes first. Nothing without
    // a root UI or when the item cannot be made.
    QQuickItem* showPopup(const char* document, const QVariantMap& properties, const QPoint& point);
    // Hands the popup back to the root UI; the control's destruction does too, so that a scene
    // that goes during a hold leaves no popup behind.
    void releasePopup();

    // The channel whose reports change the kind's picture; null when only the surfaces do.
    virtual IStoredChannelProp* stateChannel() const { return nullptr; }
    // Whether the picture moves with the blink clock in the state the device is in.
    virtual bool blinks() const { return false; }
    // Takes from the state channel what the kind's picture needs of it. While awake the channel's
    // reports call it, so a repaint need not reach into the channel (far from the control in
    // memory) for an answer that changes only with them; asleep, the repaint calls it itself.
    virtual void readState() {}
    // The live list a repaint paints: while awake, the one the surfaces channel last reported
    // (registerSurfaces() took it), so that a repaint need not reach into the device for it;
    // asleep, the device's own.
    const QList<Rozodu::GenericSurface>& paintedSurfaces() const { return m_surfacesFollowed ? m_lookedLive : liveSurfaces(); }
    // Whether readState() follows the channel's reports: awake, with a state channel.
    bool stateFollowed() const { return m_stateFollowed; }

private:
    // What the colour rules gave one surface, and which of its fields they wrote.
    struct Look
    {
        enum Field : quint8 { Fill = 1, Edge = 2, Width = 4, UseLight = 8, Depth = 16 };
        QColor fill;
        QColor edge;
        float width = 0.0f;
        quint8 written = 0;
    };
    void followState();
    void computeLooks(const QColor& main, float width, const QList<Rozodu::GenericSurface>& list);

    // The device's surfaces channel and its list, which live as long as the device, looked up
    // once (a cast across the layers' libraries compares type names); null without them.
    const IStoredChannelProp* m_surfacesChannel = nullptr;
    const QList<Rozodu::GenericSurface>* m_live = nullptr;
    // The device's subsystem, whose colour comes first: fixed for the device's life, where
    // group() reads the project and the settings at every call.
    int m_group = 0;
    std::vector<Rozodu::GenericSurface> m_projectSurfaces;
    // The looks of the last colouring and what they were made from: a repaint over the same skin
    // colours and the same live list (the channel makes a new one at every report) writes them
    // again without walking the descriptions.
    QVarLengthArray<Look, 4> m_looks;
    QList<Rozodu::GenericSurface> m_lookedLive;
    QColor m_lookedMain;
    float m_lookedWidth = -1.0f;
    QMetaObject::Connection m_watched[2];
    bool m_fullScreenMode = false;
    bool m_stateFollowed = false;
    bool m_surfacesFollowed = false;
};

// A generic control over one entity class: its entity typed as that class.
template<class Entity>
class BaseGenericsControlTemplate : public GenericsControl
{
public:
    using EntityType = Entity;

    explicit BaseGenericsControlTemplate(Entity* entity)
        : GenericsControl(entity)
    {
    }

    Entity* object() const { return static_cast<Entity*>(entity()); }
};

} // namespace Vesk::Orvel::Engine::Controls
