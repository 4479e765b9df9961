/*
 * Shared base for the controls of single lights: it handles taps, the dimming slider, the bars,
 * DALI settings and the common painting. A tap is routed by work state, going to the light or its
 * area in normal work and to the configurator while this client manages the DALI setup. DALI reads
 * and writes go through the first provider alone, with raw levels converted by the light's dimming
 * curve. Awake links the settings' change signals and Sleep cuts them. Slider, provider references
 * and camera view are each taken and given back in pairs, and the destructor returns a slider or
 * references still held.
 */
#include "ui/controls/lighting/BaseLightControl.h"

#include <QDateTime>
#include <QDebug>
#include <QMutexLocker>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantMap>
#include <QVector>

#include <cmath>

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Arrangement.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/live/ILightingObject.h"
#include "entities/lighting/live/LightCommands.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "packets/holders/EnumData.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/items/Action.h"
#include "packets/items/ItemBuilders.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/ControlsLog.h"
#include "ui/controls/lighting/LightCurves.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::EngineryObject;
using Logic::Entities::ILightingObject;
using Logic::Entities::ProviderShell;

namespace {

// The raw levels a DALI device takes; the bars never ask for the 255 "mask".
constexpr int kRawLow = 0;
constexpr int kRawHigh = 254;
constexpr int kLightingState = int(Zir::DuvovodazType::Lighting);
// The lighting bar's pages on which lights are drawn while it is full page: lighting control
// and lighting adjustment.
constexpr int kFirstLightPage = 3;

// One reference of a provider, under the lock its session manager holds around a first
// subscription, so that no delivery interleaves with the registration of its readers.
template<typename Step>
void underManagerLock(ProviderShell& provider, Step step)
{
    // The mutex is held for the whole step, for the release of a reference as well as for taking
    // one. A provider without a manager has no mutex to take, so the step runs directly.
    if (Synchronizer::INavoManager* manager = provider.navoManager()) {
        QMutexLocker lock(&manager->variableManager().mutex());
        step(provider);
        return;
    }
    step(provider);
}

} // namespace

BaseLightControl::BaseLightControl(EngineryObject* entity)
    : DadodControlTemplate<EngineryObject>(entity)
{
    connect(this, &DadodControl::workStateChanged, this, &BaseLightControl::onWorkStateChanged);
}

BaseLightControl::~BaseLightControl()
{
    // A slider still up when the control goes (the scene went during a hold) goes with it.
    releaseSlider();
    // References a bar took and never returned (the control went while the bar was open) go
    // with the control.
    closeProviders();
}

ILightingObject* BaseLightControl::getLightObject() const
{
    // A cross-cast from the entity to its lighting interface; null when the entity does not
    // implement it, which callers have to check.
    return dynamic_cast<ILightingObject*>(entity());
}

ProviderShell* BaseLightControl::firstProvider() const
{
    const Logic::Entities::EngineryShell* light = entity();
    if (!light || light->providers().isEmpty())
        return nullptr;
    return light->providers().first().data();
}

int BaseLightControl::firstProviderType() const
{
    const ProviderShell* provider = firstProvider();
    return provider ? int(provider->record()->get_type()) : -1;
}

Rozodu::JIOVLDaliLighting* BaseLightControl::getIfaceLT() const
{
    return dynamic_cast<Rozodu::JIOVLDaliLighting*>(firstProvider());
}

void BaseLightControl::setFullScreen(bool on)
{
    // An unchanged value emits nothing, which spares the repaint that Awake ties to this signal.
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    emit fullScreenModeChanged();
}

bool BaseLightControl::isSingleAction() const
{
    // True when the light is to be handled alone: on a full-screen bar or while the current side
    // bar is full page. It is passed on to the light's on and off commands, and it keeps taps and
    // long presses from going to the area.
    return m_fullScreen || monopoly();
}

bool BaseLightControl::monopoly() const
{
    const DuvovodazState* state = currentDuvovodazState();
    return state && state->state() == DuvovodazState::MONOPOLY;
}

bool BaseLightControl::isPageActive() const
{
    const RootUIControl* root = getRootUI();
    // Looks at the lighting bar itself, while monopoly() looks at whichever bar is current. The
    // size check covers a root whose state list does not reach the lighting entry.
    const DuvovodazState* lighting =
        root && int(root->subgStates().size()) > kLightingState ? root->subgStates()[size_t(kLightingState)] : nullptr;
    const bool monopoly = lighting && lighting->state() == DuvovodazState::MONOPOLY;
    // Outside full page and full screen the light is always drawn. Otherwise the lighting bar's
    // layer decides: layer 2 hides the light, layer 3 and above show it.
    if (!monopoly && !m_fullScreen)
        return true;
    return lighting && lighting->layer() >= kFirstLightPage;
}

void BaseLightControl::switchOnOff()
{
    ILightingObject* light = getLightObject();
    if (!light)
        return;
    if (light->isOn())
        light->lightOff(isSingleAction());
    else
        light->lightOn(isSingleAction());
}

LightingAreaControl* BaseLightControl::areaControl() const
{
    const Dadod* scene = dadod();
    if (!scene || m_laId == kNoArea)
        return nullptr;
    // Null as well when the control found under that id is not a lighting area.
    return qobject_cast<LightingAreaControl*>(scene->findControl(int(m_laId)));
}

void BaseLightControl::OnClick(int)
{
    switch (workState()) {
    case WorkState::Normal:
        // In the V5 interface a tap switches the whole area the light belongs to, unless the light
        // is being handled alone. If no area control is found, the tap falls through to the light
        // itself.
        if (GetCoreOptions()->interfaceV5() && !isSingleAction()) {
            if (LightingAreaControl* area = areaControl()) {
                if (Logic::Entities::LightingAreaObject* object = area->object()) {
                    IStoredChannelProp* on = object->on();
                    // Toggles the area's own stored value, so the lights' individual states play
                    // no part: an area reading true is set to false even if this light is off.
                    on->setValue(QVariant(!on->value().toBool()));
                }
                return;
            }
        }
        switchOnOff();
        break;
    case WorkState::OwnManager:
        if (Logic::ZirConfigurator* configurator = Logic::ZirConfigurator::m_current)
            configurator->switchDaliLightGroup(0, entity());
        break;
    case WorkState::OtherManager:
        break;
    }
}

bool BaseLightControl::zirBound() const
{
    const Logic::ZirConfigurator* configurator = Logic::ZirConfigurator::m_current;
    return configurator && configurator->needDaliLightBound(0, entity());
}

void BaseLightControl::openInspector() const
{
    if (auto* host = qobject_cast<VeskView*>(GetEngine()))
        host->openInspectorBar(devId());
}

void BaseLightControl::registerSpot()
{
    // Clearing first lets the surfaces be registered again without doubling them. 'S' is both
    // painted and clickable, while 'C' only takes clicks.
    clearRenderSurfaces();
    clearClickSurfaces();
    addRenderSurface('S');
    addClickSurface('C');
    addClickSurface('S');
    if (DadodSurface* painted = surface('S'))
        painted->useLight = false;
}

// The pointers to members let each kind of light name its own colours and thickness in the skin
// while the lookup stays in one place. Without a skin the keys come back default-constructed.
BaseLightControl::LightKeys BaseLightControl::skinKeys(QColor LightingColours::*invisible,
                                                       QColor LightingColours::*border,
                                                       qreal LightingColours::*thickness)
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return {};
    const LightingColours& colours = skin->lighting();
    return {colours.*invisible, colours.*border, colours.*thickness};
}

bool BaseLightControl::pressTakenElsewhere(const QPoint& point)
{
    // True tells the caller that the press is used up and must not start dimming. Outside normal
    // work the inspector opens instead, since the light is then being set up and not operated.
    if (workState() != WorkState::Normal) {
        openInspector();
        return true;
    }
    if (!GetCoreOptions()->interfaceV5() || isSingleAction() || m_laId == kNoArea)
        return false;
    if (LightingAreaControl* area = areaControl())
        area->OnLongClick(0, point);
    // The press counts as taken even when the area control is not found, so a light assigned to an
    // area never starts its own dimming here.
    return true;
}

void BaseLightControl::showSlider(const QPoint& point, const QVariant& dimmer)
{
    RootUIControl* root = getRootUI();
    if (!root)
        return;
    // Only one slider is held at a time; the popup pointer would otherwise be overwritten and the
    // earlier slider left without an owner to release it.
    releaseSlider();
    QVariantMap properties;
    properties.insert(QStringLiteral("dimmer"), dimmer);
    properties.insert(QStringLiteral("cursor"), point);
    QQuickItem* slider = root->createItem(QLatin1String(kSlider), properties);
    if (!slider)
        return;
    setPopup(slider);
    slider->setVisible(true);
}

void BaseLightControl::moveSlider(const QPoint& point)
{
    // The point arrives in scene coordinates and the slider expects its own, hence the mapping.
    // Without a slider the move is ignored.
    if (QQuickItem* slider = popup())
        slider->setProperty("cursor", slider->mapFromScene(QPointF(point)));
}

std::optional<uint> BaseLightControl::sliderLevel() const
{
    const QQuickItem* slider = popup();
    if (!slider)
        return std::nullopt;
    // Read from the QML item by name, so the value may be missing or not a number; the checks
    // below also turn away NaN, infinity and negatives.
    const QVariant shown = slider->property("curVal");
    bool number = false;
    const double value = shown.toDouble(&number);
    if (!number || !std::isfinite(value) || value < 0.0) {
        // Nothing the light could take: no level is made up for it.
        qCWarning(lcControls).noquote() << QStringLiteral("dimming slider of %1: no level to send:").arg(devId()) << shown;
        return std::nullopt;
    }
    // Rounds to the nearest whole level, so 49.6 is sent as 50. A plain cast would cut it to 49.
    return uint(std::lround(value));
}

void BaseLightControl::releaseSlider()
{
    QQuickItem* slider = popup();
    if (!slider)
        return;
    if (RootUIControl* root = getRootUI()) {
        // The root takes back what it created; without a root the item is detached from its parent
        // at once, so it disappears before the deferred delete runs.
        root->releaseItem(&slider);
    } else {
        slider->setParentItem(nullptr);
        slider->deleteLater();
    }
    setPopup(nullptr);
}

void BaseLightControl::openPlainBar(const char* document, const QVariantMap& properties)
{
    RootUIControl* root = getRootUI();
    if (!root)
        return;
    if (ModalBar* bar = root->createBar(QLatin1String(document), properties))
        bar->open();
}

void BaseLightControl::openFullBar(const char* document)
{
    if (!valid())
        return;
    if (QQuickItem* slider = popup()) {
        // A slider the user has moved belongs to the release, which sends its level.
        if (slider->property("changed").toBool())
            return;
        releaseSlider();
    }
    RootUIControl* root = getRootUI();
    if (!root)
        return;
    QPointer<Dadod> scene = dadod();
    QSet<qint32> highlighted;
    Logic::Entities::Arrangement arrangement;
    if (scene) {
        // The old highlight set is kept before it is replaced, because restore puts back exactly
        // this set.
        highlighted = scene->highlightControls();
        scene->setHighlightControls({devId()});
        // Taken before the move starts: the view to come back to.
        arrangement = scene->arrangement();
        if (const DadodModel* m = model())
            scene->boundToControl(m->id(), devId(), 'S');
    }
    // The bar takes over from the press, so the pressed state is dropped here.
    setPressed(false);
    QVariantMap properties;
    properties.insert(QStringLiteral("control"), QVariant::fromValue<QObject*>(this));
    properties.insert(QStringLiteral("object"), QVariant::fromValue<QObject*>(entity()));
    ModalBar* bar = root->createBar(QLatin1String(document), properties);
    // Everything is captured by value, since the bar closes long after this method has returned.
    // The scene is held as a QPointer and may be gone by then, in which case there is nothing to
    // restore.
    const auto restore = [scene, highlighted, arrangement] {
        if (!scene)
            return;
        scene->setHighlightControls(highlighted);
        // A bar closed while the camera is still on its way to the light: the way back starts
        // where that move ends, for a move towards the view it left would be taken as no move.
        DadodAnimator* animator = scene->animator();
        if (animator->state() == QAbstractAnimation::Running)
            animator->setCurrentTime(animator->duration());
        animator->setArrangement(arrangement, true);
    };
    // The highlight and the move to the light have already begun, so a bar that could not be made
    // has to undo them at once.
    if (!bar) {
        restore();
        return;
    }
    // With this control as context, the link dies with the control and restore is then not run.
    connect(bar, &ModalBar::closed, this, restore);
    bar->open();
}

bool BaseLightControl::daliLinear() const
{
    Rozodu::JIOVLDaliLighting* aspect = getIfaceLT();
    // A missing aspect or curve unit counts as not linear, so the conversions then use the other
    // curve.
    return aspect && aspect->dimmingCurve() && aspect->dimmingCurve()->stored().value() == Rozodu::DMCurve::Linear;
}

int BaseLightControl::daliMin() const
{
    Rozodu::JIOVLDaliLighting* lighting = getIfaceLT();
    if (!lighting || !lighting->minLevelRaw())
        return 0;
    // The device holds raw levels and the bars show percent, so the value is converted on each
    // read. The result depends on the curve: the same raw level gives another percentage once the
    // curve changes.
    return rawToCurve(lighting->minLevelRaw()->stored().value(), daliLinear());
}

int BaseLightControl::daliMax() const
{
    Rozodu::JIOVLDaliLighting* lighting = getIfaceLT();
    if (!lighting || !lighting->maxLevelRaw())
        return 0;
    return rawToCurve(lighting->maxLevelRaw()->stored().value(), daliLinear());
}

Rozodu::FadeTime::Enum BaseLightControl::daliFadeTime() const
{
    Rozodu::JIOVLDaliLighting* lighting = getIfaceLT();
    if (!lighting || !lighting->fadeTime())
        return Rozodu::FadeTime::ft0;
    return lighting->fadeTime()->stored().value();
}

void BaseLightControl::sendDaliLevel(int percent, bool maximum)
{
    Rozodu::JIOVLDaliLighting* lighting = getIfaceLT();
    ProviderShell* provider = firstProvider();
    if (!lighting || !provider)
        return;
    // One path serves both limits; the flag only picks the unit whose class id goes into the
    // address.
    Rozodu::OVLFUnit<unsigned char, 0>* unit = maximum ? lighting->maxLevelRaw() : lighting->minLevelRaw();
    if (!unit)
        return;
    // The light's one gate decides whether its user may command it.
    using Logic::Entities::LightCommands::Parsed;
    if (!Logic::Entities::LightCommands::accepted(*entity(), entity()->absAccessRights(), {Parsed::Ok}, percent))
        return;
    // The inverse of the conversion in daliMin and daliMax, using the same curve choice, so that a
    // level sent reads back as about the same percentage. The result is stored in one byte, which
    // the 0 to 254 range fits.
    const auto raw = static_cast<unsigned char>(curveToRaw(kRawLow, kRawHigh, percent, daliLinear()));
    provider->sendBundle({Rozodu::prepareAtom(raw, provider->makeAddress(Rozodu::ClassId::Enum(unit->clsId()), true))});
}

void BaseLightControl::setDaliMin(int percent)
{
    sendDaliLevel(percent, false);
}

void BaseLightControl::setDaliMax(int percent)
{
    sendDaliLevel(percent, true);
}

void BaseLightControl::setDaliFadeTime(Rozodu::FadeTime::Enum time)
{
    Rozodu::JIOVLDaliLighting* lighting = getIfaceLT();
    ProviderShell* provider = firstProvider();
    if (!lighting || !provider || !lighting->fadeTime())
        return;
    using Logic::Entities::LightCommands::Parsed;
    // Goes through the same gate as the levels, with the enum's number standing in for the value.
    if (!Logic::Entities::LightCommands::accepted(*entity(), entity()->absAccessRights(), {Parsed::Ok}, int(time)))
        return;
    // The fade time is an enum, not a plain number, so the item is put together by hand where the
    // levels use prepareAtom.
    auto* item = new Rozodu::SynItem(nullptr, 0LL);
    item->setAction(Rozodu::Action::set);
    item->set_address(provider->makeAddress(Rozodu::ClassId::Enum(lighting->fadeTime()->clsId()), true));
    item->set_data(new Rozodu::EnumData<Rozodu::FadeTime::Enum>(time, QString()));
    provider->sendBundle({item});
}

void BaseLightControl::openProviders()
{
    const Logic::Entities::EngineryShell* light = entity();
    if (!light)
        return;
    for (const QSharedPointer<ProviderShell>& provider : light->providers()) {
        if (!provider)
            continue;
        // Each reference taken is noted in m_opened, so closeProviders returns exactly as many as
        // were taken, even after two calls in a row. The note is a weak pointer and does not keep
        // the provider alive.
        underManagerLock(*provider, [](ProviderShell& p) { p.addRef(); });
        m_opened.push_back(provider.toWeakRef());
    }
}

void BaseLightControl::closeProviders()
{
    std::vector<QWeakPointer<ProviderShell>> taken;
    // The list is emptied before anything is released, so a second close, such as the destructor's
    // after the bar's, finds nothing and cannot release twice.
    taken.swap(m_opened);
    for (const QWeakPointer<ProviderShell>& weak : taken) {
        if (const QSharedPointer<ProviderShell> provider = weak.toStrongRef())
            underManagerLock(*provider, [](ProviderShell& p) { p.release(); });
    }
}

uint BaseLightControl::power() const
{
    const ILightingObject* light = getLightObject();
    return light ? light->powerValue() : 0u;
}

void BaseLightControl::Awake()
{
    DadodControl::Awake();
    // Called by hand to bring the animation and the groups link in line with the present work
    // state, without waiting for the next change.
    onWorkStateChanged();
    // Old links are cut first, so a repeated Awake does not leave doubles. The slots for units the
    // light lacks simply stay unconnected.
    for (QMetaObject::Connection& c : m_awake)
        disconnect(c);
    m_awake[0] = connect(this, &BaseLightControl::fullScreenModeChanged, this, &DadodControl::setChanged);
    if (Rozodu::JIOVLDaliLighting* lighting = getIfaceLT()) {
        if (lighting->minLevelRaw())
            m_awake[1] = connect(lighting->minLevelRaw(), &QMutable::changed, this, &BaseLightControl::daliMinChanged);
        if (lighting->maxLevelRaw())
            m_awake[2] = connect(lighting->maxLevelRaw(), &QMutable::changed, this, &BaseLightControl::daliMaxChanged);
        if (lighting->fadeTime())
            m_awake[3] = connect(lighting->fadeTime(), &QMutable::changed, this, &BaseLightControl::daliFadeTimeChanged);
    }
}

void BaseLightControl::Sleep()
{
    for (QMetaObject::Connection& c : m_awake)
        disconnect(c);
    DadodControl::Sleep();
}

void BaseLightControl::onWorkStateChanged()
{
    // Only a light under another manager is animated; paintLight reads this flag and blinks it.
    setAnimated(workState() == WorkState::OtherManager);
    // Cut on every change, so the groups are followed only under this client's own management,
    // where they affect how the light is painted.
    disconnect(m_groups);
    Rozodu::JIOVLDaliLighting* lighting = getIfaceLT();
    if (lighting && lighting->groups() && workState() == WorkState::OwnManager)
        m_groups = connect(lighting->groups(), &QMutable::changed, this, &DadodControl::setChanged);
}

void BaseLightControl::repaint_Editor()
{
    // Hides by opacity alone; the surfaces stay registered.
    setOpacity(isPageActive() ? 1.0f : 0.0f);
}

void BaseLightControl::paintLight(const LightKeys& keys, qint64 t)
{
    if (DadodSurface* painted = surface('S'); painted && skinSettings()) {
        // Comes before the work states, so an invalid light blinks whatever its state. A light
        // under another manager is normally animated and ends up here too.
        if (!valid() || animated()) {
            painted->fillColor = keys.invisible;
            painted->edgeWave = LightLooks::blink(skinSettings()->lighting().lightInvalid);
            // Sets the colour for the present time t, so this repaint already shows the right
            // phase of the wave.
            painted->edgeColor = painted->edgeWave.at(t);
            painted->edgeThickness = float(keys.thickness);
        } else if (workState() == WorkState::OwnManager) {
            updateDesignColors();
        } else if (workState() == WorkState::Normal) {
            updateDefaultColors();
        }
    }
    // The qualified name bypasses virtual dispatch. A plain call would land in a derived class's
    // override, which would recurse without end if that override calls paintLight.
    BaseLightControl::repaint_Editor();
}

void BaseLightControl::paintDesign(bool ofKind, const LightKeys& keys)
{
    // A light that is not of the kind in question is left as painted before.
    if (ofKind)
        paintZir(zirBound(), keys);
}

void BaseLightControl::paintZir(bool bound, const LightKeys& keys)
{
    DadodSurface* painted = surface('S');
    const Logic::Skin* skin = skinSettings();
    if (!painted || !skin)
        return;
    // The fill is made fully transparent, so only the edge tells a bound light from an unbound
    // one.
    painted->fillColor = LightLooks::withAlpha(keys.invisible, 0.0);
    painted->edgeColor = bound ? skin->engineryLightBound() : keys.border;
    // A bound light gets a thicker edge as well as another colour; an unbound one keeps the skin's
    // thickness unchanged.
    painted->edgeThickness = (bound ? LightLooks::kBoundThicknessFactor : 1.0f) * float(keys.thickness);
}

} // namespace Vesk::Orvel::Engine::Controls
