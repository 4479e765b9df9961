#pragma once

#include <QColor>
#include <QMetaObject>
#include <QPoint>
#include <QVariant>
#include <QWeakPointer>

#include <optional>
#include <vector>

#include "packets/enums/FadeTime.h"
#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel::Rozodu {
class JIOVLDaliLighting;
}

namespace Vesk::Orvel::Logic {
class LightingDuvovodazColors;
}

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
class ILightingObject;
class ProviderShell;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine::Controls {

class LightingAreaControl;

// What every light's scene control shares: whether a command goes to the light alone or to its
// group, what a tap does while DALI is being configured, on which pages of the lighting bar the
// light is drawn, and the DALI limits and fade time of its first provider, which the light bars
// show and set. A light belongs to at most one lighting area, whose control tells it so.
//
// Built on the thread that builds its model (no GUI objects are made there); everything else on
// the GUI thread.
class BaseLightControl : public DadodControlTemplate<Logic::Entities::EngineryObject>
{
    Q_OBJECT
    // The provider list of a device does not change: neither does this.
    Q_PROPERTY(bool isDali READ isDali CONSTANT)
    Q_PROPERTY(int daliMin READ daliMin WRITE setDaliMin NOTIFY daliMinChanged)
    Q_PROPERTY(int daliMax READ daliMax WRITE setDaliMax NOTIFY daliMaxChanged)
    Q_PROPERTY(Vesk::Orvel::Rozodu::FadeTime::Enum daliFadeTime READ daliFadeTime WRITE setDaliFadeTime
                   NOTIFY daliFadeTimeChanged)

public:
    static constexpr uint kNoArea = 0xffffffffu;
    // The small slider the dimmable kinds put under a held finger.
    static constexpr const char* kSlider = "Classic/Duvovodaz/Lighting/Controls/DimmingSlider";

    explicit BaseLightControl(Logic::Entities::EngineryObject* entity);
    ~BaseLightControl() override;

    // The entity as a light; null when it is none.
    Logic::Entities::ILightingObject* getLightObject() const;
    // The DALI aspect of the first provider, the only one consulted; null without one.
    Rozodu::JIOVLDaliLighting* getIfaceLT() const;
    bool isDali() const { return getIfaceLT() != nullptr; }

    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool on);
    uint laId() const { return m_laId; }
    void setLAId(uint id) { m_laId = id; }

    // This light alone while its area is shown full screen or its group's bar is full page.
    bool isSingleAction() const;
    // Drawn on the lighting bar's light pages (3 and 4) while that bar is full page or the
    // light's area is full screen; always otherwise.
    bool isPageActive() const;
    void switchOnOff();

    // Percent by the device's curve, and the fade time, as the device last reported them; 0 when
    // the light is not DALI.
    int daliMin() const;
    int daliMax() const;
    Rozodu::FadeTime::Enum daliFadeTime() const;
    // Commands to the first provider; the properties follow when the device reports back.
    // Nothing when the light is not DALI.
    void setDaliMin(int percent);
    void setDaliMax(int percent);
    void setDaliFadeTime(Rozodu::FadeTime::Enum time);

    // One subscription reference on each provider while a bar shows their values; closing
    // returns exactly the references opening took.
    Q_INVOKABLE void openProviders();
    Q_INVOKABLE void closeProviders();
    Q_INVOKABLE uint power() const;

    void OnClick(int signature) override;
    void Awake() override;
    void Sleep() override;

signals:
    void daliMinChanged();
    void daliMaxChanged();
    void daliFadeTimeChanged();
    void fullScreenModeChanged();

public slots:
    // The page opacity; the concrete lights call it after they set their colours.
    void repaint_Editor() override;

protected slots:
    virtual void onWorkStateChanged();

protected:
    // What the light kinds' colour rules share, over each kind's own skin keys: the painted
    // surface "S" gets the invisible fill with the blinking invalid border while the light has
    // no valid data or is inactive, the design colours in DALI configuration (a bound light
    // outlined in the bound colour at three times the width, an unbound one in the kind's border,
    // both unfilled), the kind's own colours in normal use; then the page opacity.
    struct LightKeys
    {
        QColor invisible;
        QColor border;
        double thickness = 0.0;
    };
    using LightingColours = Logic::LightingDuvovodazColors;
    // A kind's keys, named by their members of the skin's lighting set; none without a skin.
    static LightKeys skinKeys(QColor LightingColours::*invisible, QColor LightingColours::*border,
                              qreal LightingColours::*thickness);
    void paintLight(const LightKeys& keys, qint64 t);
    // The kind's colours in normal use and in DALI configuration.
    virtual void updateDefaultColors() {}
    virtual void updateDesignColors() {}
    // The design colours when the first provider is of a type the kind recolours (`ofKind`).
    void paintDesign(bool ofKind, const LightKeys& keys);
    void paintZir(bool bound, const LightKeys& keys);

    // The surfaces every light's spot has: "S" drawn, "C" then "S" clickable, "S" unshaded so that
    // its colours show as they are.
    void registerSpot();
    // What a 300 ms hold does before the kind's own gesture: in DALI configuration it opens the
    // inspector; in the interface-version-5 group situation it goes to the light's area as that
    // area's long click (nothing without the area's control). True when the press was taken so.
    bool pressTakenElsewhere(const QPoint& point);

    // The dimming slider at the press point, whose "dimmer" is the light as the kind types it;
    // the kind has decided that the light may be dimmed. At most one: an earlier one goes.
    // Nothing without a root UI or when the item cannot be made.
    void showSlider(const QPoint& point, const QVariant& dimmer);
    void moveSlider(const QPoint& point);
    // The release: the slider's level goes to the light when it differs from the light's own,
    // then the slider goes.
    template<class Light>
    void releaseSliderTo(Light* light);
    void releaseSlider();

    // Whether the light's group bar is full page (its duvovodaz state MONOPOLY).
    bool monopoly() const;
    // A bar over the scene as it is: no highlight, no camera move, nothing done on its closing.
    // Nothing without a root UI or when the bar cannot be made.
    void openPlainBar(const char* document, const QVariantMap& properties);

    // The control of the light's lighting area on the same scene; null when there is none.
    LightingAreaControl* areaControl() const;
    // The first provider; null without one.
    Logic::Entities::ProviderShell* firstProvider() const;
    // The record type of the first provider (a Zir::ProviderType value); -1 without one.
    int firstProviderType() const;
    // Whether the DALI configurator counts the first provider as bound to its choice.
    bool zirBound() const;
    void openInspector() const;
    // The light's full bar (a modal bar document) with this control and its entity, the light
    // alone highlighted and the camera on its painted surface; the bar's closing brings back the
    // highlight and the camera of before. Nothing while the entity is not valid, nor while a
    // dimming slider the user has moved is up (its release sends the level); an unmoved one
    // makes way for the bar.
    void openFullBar(const char* document);

private:
    // The whole level the slider shows; none without a slider or when it shows no level.
    std::optional<uint> sliderLevel() const;
    bool daliLinear() const;
    void sendDaliLevel(int percent, bool maximum);

    bool m_fullScreen = false;
    uint m_laId = kNoArea;
    std::vector<QWeakPointer<Logic::Entities::ProviderShell>> m_opened;
    QMetaObject::Connection m_awake[4];
    QMetaObject::Connection m_groups;
};

template<class Light>
void BaseLightControl::releaseSliderTo(Light* light)
{
    // The comparison is with the device's level, not with where the slider started.
    if (const std::optional<uint> level = sliderLevel(); level && *level != light->getLevel())
        light->setLevel(*level, isSingleAction());
    releaseSlider();
}

// A light control over one entity class: its entity typed as that class.
template<class Entity>
class BaseLightControlTemplate : public BaseLightControl
{
public:
    using EntityType = Entity;

    explicit BaseLightControlTemplate(Entity* entity)
        : BaseLightControl(entity)
    {
    }

    Entity* object() const { return static_cast<Entity*>(entity()); }
};

} // namespace Vesk::Orvel::Engine::Controls
