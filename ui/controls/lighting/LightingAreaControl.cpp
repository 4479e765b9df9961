/*
 * Shows a lighting area in the scene and works its member controls as a group. collectControls
 * fills the member lists, and Awake then links the lighting bar's state, the area's pause and the
 * members' changes to visibility, redrawing and the bar's mean level. The bar's state and the
 * full-screen flag decide between graph and surface. A hold may run openBarV5, which changes the
 * scene, the members and the area's pause together; barClosed takes that back, guarded by
 * m_areaBarOpen. Area bar and confirmation share m_bar, so code that reads it must cope with
 * either.
 */
#include "ui/controls/lighting/LightingAreaControl.h"

#include <QQuickItem>
#include <QSet>
#include <QVariantMap>
#include <QVector3D>

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/Aspect.h"
#include "entities/core/project/ILocation.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/BaseLightControl.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/controls/lighting/LightSensorControl.h"
#include "ui/controls/lighting/PresenceSensorControl.h"
#include "ui/controls/lighting/RgbLightControl.h"
#include "ui/controls/lighting/RgbwLightControl.h"
#include "ui/controls/lighting/TunableWhiteLightControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/DadodGraph.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::LightingAreaObject;

namespace {

constexpr int kAreaLightingState = int(Zir::DuvovodazType::Lighting);
// The lighting side bar's page of lighting areas.
constexpr int kAreasPage = 2;

// Null while there is no root or its list is too short to hold the lighting state. Callers take
// null as neither page nor graph showing.
DuvovodazState* areaLightingState()
{
    RootUIControl* root = getRootUI();
    if (!root || int(root->subgStates().size()) <= kAreaLightingState)
        return nullptr;
    return root->subgStates()[size_t(kAreaLightingState)];
}

// What the bar's level dimmer stands for: the lights with a level of their own. Calls `step` with
// the light entity typed as its kind; false for the other kinds.
template<class Step>
bool withLevelledLight(BaseLightControl* control, Step step)
{
    // The first cast that succeeds wins. The step is a generic callable compiled once for each
    // entity type, so it can use level calls without the entities sharing a base class that
    // declares them.
    if (auto* c = qobject_cast<DimmingLightControl*>(control)) {
        step(c->object());
        return true;
    }
    if (auto* c = qobject_cast<TunableWhiteLightControl*>(control)) {
        step(c->object());
        return true;
    }
    if (auto* c = qobject_cast<RgbLightControl*>(control)) {
        step(c->object());
        return true;
    }
    if (auto* c = qobject_cast<RgbwLightControl*>(control)) {
        step(c->object());
        return true;
    }
    return false;
}

} // namespace

LightingAreaControl::LightingAreaControl(LightingAreaObject* entity)
    : DadodControlTemplate<LightingAreaObject>(entity)
{
    // This link lasts as long as the control, unlike those in m_awake, so a change of interface
    // version is followed even between Sleep and Awake.
    if (System::CoreOptions* options = GetCoreOptions())
        connect(options, &System::CoreOptions::interfaceV5Changed, this, &LightingAreaControl::registerSurfaces);
}

LightingAreaControl::~LightingAreaControl() = default;

void LightingAreaControl::setFullScreen(bool on)
{
    // An unchanged flag emits nothing. While awake, the signal leads to updateVisible, because the
    // graph gives way as soon as the area is full screen.
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    emit fullScreenModeChanged();
}

void LightingAreaControl::setFullScreenMode(bool on)
{
    setFullScreen(on);
    for (BaseLightControl* light : qAsConst(m_lights))
        light->setFullScreen(on);
    for (LightSensorControl* sensor : qAsConst(m_lightSensors))
        sensor->setFullScreen(on);
    for (PresenceSensorControl* sensor : qAsConst(m_presenceSensors))
        sensor->setFullScreen(on);
}

bool LightingAreaControl::isPageActive() const
{
    const DuvovodazState* lighting = areaLightingState();
    return lighting && lighting->state() == DuvovodazState::MONOPOLY && lighting->layer() == kAreasPage;
}

bool LightingAreaControl::isGraphVisible() const
{
    const DuvovodazState* lighting = areaLightingState();
    return lighting && lighting->state() == DuvovodazState::EXPANDED && !m_fullScreen;
}

// The lists are only appended to, so a second run on the same control would enter each member
// twice. It must also come before Awake, which connects to the lights it finds in m_lights.
void LightingAreaControl::collectControls()
{
    const LightingAreaObject* area = object();
    const DadodModel* own = model();
    if (!area || !own)
        return;
    m_lights.reserve(area->lightIds().size());
    m_lightSensors.reserve(area->lightSensorIds().size());
    m_presenceSensors.reserve(area->presenceSensorIds().size());
    const uint id = uint(devId());
    for (DadodControl* control : own->controls()) {
        const int member = control->devId();
        // The id alone picks the branch: if it is among the lights but the control is of another
        // class, the control is left out and the sensor sets are not tried.
        if (area->lightIds().contains(member)) {
            if (auto* light = qobject_cast<BaseLightControl*>(control)) {
                light->setLAId(id);
                m_lights.append(light);
            }
        } else if (area->lightSensorIds().contains(member)) {
            if (auto* sensor = qobject_cast<LightSensorControl*>(control)) {
                sensor->setLAId(id);
                m_lightSensors.append(sensor);
            }
        } else if (area->presenceSensorIds().contains(member)) {
            if (auto* sensor = qobject_cast<PresenceSensorControl*>(control)) {
                sensor->setLAId(id);
                m_presenceSensors.append(sensor);
            }
        }
    }
}

void LightingAreaControl::updateVisible()
{
    const System::CoreOptions* options = GetCoreOptions();
    const bool graph = isGraphVisible();
    // The && terms bind before the ?: operator, so this reads: visible if version 5 is on and the
    // graph is due, otherwise visible only on the areas page.
    setVisible(options && options->interfaceV5() && graph ? true : isPageActive());
    // The surfaces give way whenever the bar is expanded and the area is not full screen, whatever
    // the interface version; disabling both keeps outline and surface from showing together.
    const bool drawn = active() && !graph;
    if (DadodSurface* s = surface('S'))
        s->enable(drawn);
    if (DadodSurface* c = surface('C'))
        c->enable(drawn);
}

void LightingAreaControl::registerSurfaces()
{
    // Clearing first lets this run again on each Awake and each interface change without piling up
    // surfaces. The visibility is worked out anew at the end for the same reason.
    clearRenderSurfaces();
    clearClickSurfaces();
    addRenderSurface('S');
    addClickSurface('C');
    addClickSurface('S');
    updateVisible();
    setChanged();
}

void LightingAreaControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

void LightingAreaControl::repaintAt(qint64 t)
{
    const Logic::Skin* skin = skinSettings();
    LightingAreaObject* area = object();
    if (!skin || !area)
        return;
    const Logic::LightingDuvovodazColors& colours = skin->lighting();
    const System::CoreOptions* options = GetCoreOptions();
    // With this option on, the graph is coloured even for an area that is not active; the areas
    // page is unaffected, as the surface below does not look at this flag.
    const bool shown = options && options->laEweryWhere() ? true : active();
    const bool areaValid = valid();
    const std::shared_ptr<DadodGraph> graph = DadodControl::graph();
    bool pulsing = false;

    if (graph && options && options->interfaceV5()) {
        if (areaValid && shown && isGraphVisible()) {
            if (area->pause()->value().toBool()) {
                // Out to the off colour and back within the first 300 ms of each blink period.
                graph->colorWave = ColourWave::beat(colours.lightingAreaGraphIsOn, colours.lightingAreaGraphIsOff,
                                                    LightLooks::kBlinkPeriod);
                // The colour at t is set along with the wave so that this frame already matches
                // the pulse.
                graph->color = graph->colorWave.at(t);
                pulsing = true;
            } else {
                graph->color = area->on()->value().toBool() ? colours.lightingAreaGraphIsOn
                                                           : colours.lightingAreaGraphIsOff;
            }
        } else {
            // Clears a colour left from an earlier paint, so an outline does not linger once the
            // bar leaves its expanded state.
            graph->color = Qt::transparent;
        }
    }

    if (DadodSurface* painted = surface('S')) {
        // Off the page both colours become the invisible one; the thickness is left as it was,
        // since the page branches set it when they need it.
        if (!isPageActive()) {
            painted->edgeColor = colours.switchingLightInvisible;
            painted->fillColor = colours.switchingLightInvisible;
        } else if (areaValid) {
            painted->fillColor = area->on()->value().toBool() ? colours.lightingAreaFill : colours.switchingLightInvisible;
            if (pressed()) {
                painted->edgeColor = colours.lightingAreaBorderPressed;
                painted->edgeThickness = float(colours.lightingAreaBorderThicknessPressed);
            } else {
                painted->edgeColor = colours.lightingAreaBorder;
                painted->edgeThickness = float(colours.lightingAreaBorderThickness);
            }
        } else {
            painted->edgeWave = LightLooks::blink(colours.lightInvalid);
            painted->edgeColor = painted->edgeWave.at(t);
            painted->fillColor = colours.switchingLightInvisible;
            // The graph takes the same wave and colour as the border, so both blink in step. This
            // has to follow the graph block above, whose transparent colour it replaces.
            if (graph) {
                graph->colorWave = painted->edgeWave;
                graph->color = painted->edgeColor;
            }
        }
    }

    // The scene's clock keeps the pulse going once painted; it stops with the pause.
    if (animated() != pulsing)
        setAnimated(pulsing);
}

void LightingAreaControl::OnClick(int)
{
    LightingAreaObject* area = object();
    // An invalid area is not switched, because its stored on state may not be the real one and
    // inverting it could send the wrong command.
    if (workState() != WorkState::Normal || !valid() || !area)
        return;
    IStoredChannelProp* on = area->on();
    on->setValue(QVariant(!on->value().toBool()));
}

void LightingAreaControl::OnLongClick(int, const QPoint&)
{
    if (workState() != WorkState::Normal) {
        // repaintAt picks the border by the pressed flag, so it is cleared here to keep the area
        // from looking held while the inspector is open.
        setPressed(false);
        if (auto* host = qobject_cast<VeskView*>(GetEngine()))
            host->openInspectorBar(devId());
        return;
    }
    if (!valid())
        return;
    const System::CoreOptions* options = GetCoreOptions();
    if (options && options->interfaceV5()) {
        // The scene lets go of its input before the bar opens, while the hold is still in
        // progress.
        if (Dadod* scene = dadod())
            scene->releaseInput();
        openBarV5();
        return;
    }
    setPressed(false);
    openConfirmation();
}

void LightingAreaControl::openConfirmation()
{
    RootUIControl* root = getRootUI();
    LightingAreaObject* area = object();
    if (!root || !area)
        return;
    // Without a message controller the key itself serves as the text, so the question still opens.
    // The measured level is put into the text's place marker.
    const QString text = MessageController::m_current
                             ? MessageController::m_current->langString("engineryLightingAreaSaveTarLum")
                             : QStringLiteral("engineryLightingAreaSaveTarLum");
    const uint luminosity = area->luminosity()->value().toUInt();
    QVariantMap properties;
    properties.insert(QStringLiteral("message"), text.arg(luminosity, 0, 10, QLatin1Char(' ')));
    ModalBar* bar = root->createBar(QLatin1String(kConfirmBar), properties);
    if (!bar)
        return;
    // m_areaBarOpen stays false here: the confirmation changes nothing in the scene, so there is
    // nothing for barClosed to undo.
    m_bar = bar;
    // A connection by name is checked only at run time, so renaming barDone or changing its
    // parameter would still compile but break the answer.
    connect(bar, SIGNAL(done(QVariant)), this, SLOT(barDone(QVariant)));
    bar->open();
}

void LightingAreaControl::barDone(QVariant res)
{
    // A result that does not convert to true, including an empty one, counts as a refusal. The
    // area is fetched again, as time has passed since the question was asked.
    if (!res.toBool())
        return;
    if (LightingAreaObject* area = object())
        area->saveCurrentLuminocity();
}

// Changes three things: vignette colour, vignette range and background. Whatever is added here
// needs its counterpart in restoreSceneLook, which also runs when the bar cannot be created.
void LightingAreaControl::darkenScene()
{
    Dadod* scene = dadod();
    if (!scene)
        return;
    scene->setVigettingColor(QColor(64, 64, 64));
    scene->setVigettingRange(QVector3D(0.3f, 0.7f, 0.0f));
    scene->setBackgroundColor(Qt::black);
}

void LightingAreaControl::restoreSceneLook()
{
    Dadod* scene = dadod();
    if (!scene)
        return;
    scene->resetVigettingColor();
    scene->setVigettingRange(QVector3D(0.5f, 0.7f, 0.0f));
    scene->resetBackgroundColor();
}

void LightingAreaControl::openBarV5()
{
    LightingAreaObject* area = object();
    RootUIControl* root = getRootUI();
    if (!area || !root)
        return;
    // The scene is darkened before the bar exists, which is why the failure branch below has to
    // restore it.
    darkenScene();
    QString name = objectName();
    // An area without a name of its own is titled with the name of the current location, or left
    // empty if there is none.
    if (name.isEmpty()) {
        if (const Logic::Entities::ILocation* location = currentLocation())
            name = location->objectName();
    }
    QVariantMap properties;
    properties.insert(QStringLiteral("control"), QVariant::fromValue(this));
    properties.insert(QStringLiteral("object"), QVariant::fromValue<QObject*>(area));
    properties.insert(QStringLiteral("areaName"), name);
    ModalBar* bar = root->createBar(QLatin1String(kBar), properties);
    if (!bar) {
        // Nothing is kept and nothing else changes: the scene looks and behaves as before.
        restoreSceneLook();
        return;
    }
    m_bar = bar;
    // Set before the connections and before open, so that a bar closing at once is still undone in
    // full. Closing and destruction both reach barClosed; the flag makes the second call do
    // nothing.
    m_areaBarOpen = true;
    connect(bar, &ModalBar::closed, this, &LightingAreaControl::barClosed);
    // A bar that goes without closing (its window torn down) still ends the pause and the rest.
    connect(static_cast<QObject*>(bar), &QObject::destroyed, this, &LightingAreaControl::barClosed);
    // Must follow the assignment of m_bar, without which it returns at once. The same holds for
    // calcAverageLight below, which reads the slider from the bar.
    boundToControls();
    setFullScreenMode(true);
    area->setPause(true);
    bar->open();
    if (Dadod* scene = dadod())
        scene->setUseNavigation(false);
    calcAverageLight();
    setChanged();
}

void LightingAreaControl::boundToControls()
{
    Dadod* scene = dadod();
    const LightingAreaObject* area = object();
    if (!m_bar || !scene || !area)
        return;
    QSet<qint32> ids;
    for (int id : area->lightIds())
        ids.insert(id);
    for (int id : area->lightSensorIds())
        ids.insert(id);
    for (int id : area->presenceSensorIds())
        ids.insert(id);
    // The area's own id joins its members', so that its surface is highlighted with them.
    ids.insert(devId());
    scene->setHighlightControls(ids);
    // Turns the view to this area's surface "S"; barClosed resets the arrangement.
    if (const DadodModel* own = model())
        scene->boundToControl(own->id(), devId(), 'S');
}

void LightingAreaControl::barClosed()
{
    if (!m_areaBarOpen)
        return;
    // Cleared before anything else, so a call that arrives during the steps below returns at the
    // guard and the undoing is done once.
    m_areaBarOpen = false;
    if (LightingAreaObject* area = object())
        area->setPause(false);
    // Only forgets the pointer; the bar itself is not deleted here.
    m_bar.clear();
    Dadod* scene = dadod();
    if (scene)
        scene->setHighlightControls({});
    restoreSceneLook();
    setFullScreenMode(false);
    // The camera goes back before navigation is handed to the user again. Without a scene these
    // steps are skipped, but the pause and the full-screen flags have been undone already.
    if (scene) {
        scene->animator()->resetArrangement(true);
        scene->setUseNavigation(true);
    }
    setChanged();
}

QList<BaseLightControl*> LightingAreaControl::countedLights() const
{
    QList<BaseLightControl*> counted;
    for (BaseLightControl* light : m_lights) {
        // The empty step turns the helper into a plain test of whether the light has a level of
        // its own.
        if (withLevelledLight(light, [](auto*) {}))
            counted.append(light);
    }
    return counted;
}

int LightingAreaControl::meanLevel() const
{
    int sum = 0;
    int count = 0;
    for (BaseLightControl* light : m_lights) {
        // Lights without a level enter neither sum nor count, so they do not pull the mean down.
        // Levels 30, 45 and 50 give 125 / 3 = 41.
        if (withLevelledLight(light, [&sum](auto* entity) { sum += entity->level()->value().toInt(); }))
            ++count;
    }
    return count ? sum / count : 0;
}

void LightingAreaControl::calcAverageLight()
{
    if (!m_bar)
        return;
    // If the open bar has no such property, as a bar without a level dimmer would not, the cast
    // yields null and the update is skipped.
    auto* dimmer = qvariant_cast<QQuickItem*>(m_bar->property("dimSlider"));
    if (!dimmer)
        return;
    dimmer->setProperty("value", meanLevel());
}

void LightingAreaControl::setDimValues(int value)
{
    // Negative input becomes 0 before the cast; otherwise -1 would wrap to a huge unsigned level.
    // There is no upper limit here.
    const uint level = uint(qMax(value, 0));
    for (BaseLightControl* light : m_lights)
        withLevelledLight(light, [level](auto* entity) { entity->setLevel(level, true); });
}

void LightingAreaControl::saveDaliMin(int percent)
{
    for (BaseLightControl* light : qAsConst(m_lights)) {
        // Chosen by isDali, not by having a level, so the lights reached here need not be those
        // that setDimValues sets.
        if (light->isDali())
            light->setDaliMin(percent);
    }
}

void LightingAreaControl::saveDaliMax(int percent)
{
    for (BaseLightControl* light : qAsConst(m_lights)) {
        if (light->isDali())
            light->setDaliMax(percent);
    }
}

void LightingAreaControl::Awake()
{
    DadodControl::Awake();
    // Dropping the old links first means a second Awake without a Sleep between does not make each
    // signal arrive twice.
    for (const QMetaObject::Connection& c : qAsConst(m_awake))
        disconnect(c);
    m_awake.clear();
    m_awake << connect(this, &LightingAreaControl::fullScreenModeChanged, this, &LightingAreaControl::updateVisible);
    if (DuvovodazState* lighting = areaLightingState()) {
        m_awake << connect(lighting, &DuvovodazState::stateChanged, this, &LightingAreaControl::updateVisible);
        m_awake << connect(lighting, &DuvovodazState::layerChanged, this, &LightingAreaControl::updateVisible);
    }
    // The area announces only its on state; the graph's pulse follows the pause as well.
    if (LightingAreaObject* area = object())
        m_awake << connect(area->pause(), &IStoredChannelProp::updated, this, &DadodControl::setChanged);
    for (BaseLightControl* light : qAsConst(m_lights)) {
        if (Logic::Entities::EngineryShell* member = light->entity())
            m_awake << connect(member, &Logic::Entities::IEquipment::stateChanged, this,
                               &LightingAreaControl::calcAverageLight);
    }
    // Comes last to bring surfaces and visibility up to date, since the bar may have changed state
    // while the links were down.
    registerSurfaces();
}

void LightingAreaControl::Sleep()
{
    // Undoes only what Awake connected. An open area bar keeps its own links, so its closing still
    // ends the pause while the control sleeps.
    for (const QMetaObject::Connection& c : qAsConst(m_awake))
        disconnect(c);
    m_awake.clear();
    DadodControl::Sleep();
}

} // namespace Vesk::Orvel::Engine::Controls
