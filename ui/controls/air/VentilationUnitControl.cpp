/*
 * Draws an air-handling unit and runs its full-screen view around a modal bar. Channel, session
 * and state signals connected in Awake() ask for repaints, and repaintAt() turns the current state
 * into colours. openBar() makes its checks first, then locks navigation, moves to the target
 * location, opens the bar and switches the members; onBarClosed(), onBarDestroyed() or the
 * destructor undoes this. These steps share m_scene, m_fullScreen, m_members and m_animationsOff,
 * which record what is still to be put back.
 */
#include "ui/controls/air/VentilationUnitControl.h"

#include "app/ErrorBoundary.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/project/Arrangement.h"
#include "entities/core/project/Project.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "history/chart/ChartAssistant.h"
#include "model/Linker.h"
#include "model/Location.h"
#include "model/ZirEnums.h"
#include "ui/controls/ControlsLog.h"
#include "ui/controls/air/AirChartCaptions.h"
#include "ui/controls/air/AirLooks.h"
#include "ui/controls/air/BaseAirControl.h"
#include "ui/controls/generic/GenericsControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QTimer>
#include <QVariantMap>

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::VentilationUnitObject;

namespace {

// The root's state entry for Air, found by using the enum value as an index. It is null without a
// root or when the list is too short, so callers have to check it.
DuvovodazState* airState()
{
    const RootUIControl* root = getRootUI();
    if (!root)
        return nullptr;
    const auto& states = root->subgStates();
    const size_t air = size_t(Zir::DuvovodazType::Air);
    return air < states.size() ? states[air] : nullptr;
}

// The picked unit's device id; -1 stands for no pick and is also the answer when there is no
// session.
int selectedUnit()
{
    const System::SessionSettings* session = GetSessionSettings();
    return session ? session->selectedVentUnit() : -1;
}

} // namespace

VentilationUnitControl::VentilationUnitControl(VentilationUnitObject* entity)
    : DadodControlTemplate(entity)
{
}

VentilationUnitControl::~VentilationUnitControl()
{
    // A control that goes while its bar is open (its model went) leaves neither a locked,
    // darkened scene nor members in full screen behind, and takes its bar along.
    if (!m_bar && !m_fullScreen && !m_animationsOff)
        return;
    // The bar's signals are cut before anything else, so that close() at the end cannot call back
    // into a control that is being destroyed.
    ModalBar* open = m_bar.data();
    if (open)
        disconnect(open, nullptr, this, nullptr);
    if (m_fullScreen) {
        highlightUnits(false);
        if (m_scene)
            m_scene->setUseNavigation(true);
        // Goes by the remembered members, with no lookup in the scene. One that has been deleted
        // reads as null here, and setMemberFullScreen() passes over null.
        for (const QPointer<DadodControl>& member : m_members)
            setMemberFullScreen(member.data(), false);
    }
    // The timer of enableAnimationsLater() dies with this control, so animation still held off at
    // this point has to be given back here.
    if (m_scene && (m_fullScreen || m_animationsOff))
        m_scene->animator()->disableAnimation(false);
    if (open)
        open->close();
}

void VentilationUnitControl::registerSurfaces()
{
    addRenderSurface('S');
    addRenderSurface('P');
    addClickSurface('S');
    addClickSurface('C');
    addClickSurface('P');
    // C takes clicks but is not registered for drawing, so depth writing concerns S and P alone.
    for (char kind : {'S', 'P'}) {
        if (DadodSurface* s = surface(kind))
            s->writeToDepth = true;
    }
}

void VentilationUnitControl::Awake()
{
    DadodControl::Awake();
    // Connections from an earlier Awake() are dropped first; otherwise a second call without a
    // Sleep() between would run each handler twice.
    for (const QMetaObject::Connection& c : m_follow)
        disconnect(c);
    m_follow.clear();
    if (DuvovodazState* state = airState())
        m_follow.push_back(connect(state, &DuvovodazState::stateChanged, this, &DadodControl::setChanged));
    m_follow.push_back(connect(object()->noInputVoltage(), &IStoredChannelProp::updated, this, &DadodControl::setChanged));
    m_follow.push_back(connect(object()->failure(), &IStoredChannelProp::updated, this, &VentilationUnitControl::onFailureChanged));
    if (System::SessionSettings* session = GetSessionSettings())
        m_follow.push_back(connect(session, &System::SessionSettings::selectedVentUnitChanged, this, &DadodControl::setChanged));
    // The signal reports later changes only, so a failure that is already set is picked up by
    // hand.
    onFailureChanged();
}

void VentilationUnitControl::Sleep()
{
    // From here until the next Awake() these signals no longer reach the control.
    for (const QMetaObject::Connection& c : m_follow)
        disconnect(c);
    m_follow.clear();
    DadodControl::Sleep();
}

ModalBar* VentilationUnitControl::bar() const
{
    return m_bar.data();
}

bool VentilationUnitControl::alarm() const
{
    const IStoredChannelProp* failure = object()->failure();
    // A failure whose channel is not valid does not count, even if its last value was true.
    return failure->state() == StoreType::IsValid && failure->value().toBool();
}

void VentilationUnitControl::onFailureChanged()
{
    // The animated state does more than keep the blink going: repaintAt() also uses it to leave
    // the still picture.
    setAnimated(alarm());
}

void VentilationUnitControl::OnClick(int)
{
    if (workState() != WorkState::Normal)
        return;
    // The target is the location already shown, so this way in changes no location, and closing
    // the bar just resets the camera's arrangement.
    if (const RootUIControl* root = getRootUI())
        openBar(root->currentLocId());
}

void VentilationUnitControl::repaint_Editor()
{
    repaintAt(qint64(blinkTimer));
}

void VentilationUnitControl::repaintAt(qint64 t)
{
    const int selected = selectedUnit();
    const DuvovodazState* state = airState();
    const bool monopoly = state && state->state() == DuvovodazState::MONOPOLY;
    // All three conditions must hold to hide the unit: one is picked, it is not this one, and Air
    // is in MONOPOLY. With unit 7 picked in that state, unit 9 gets opacity 0 and unit 7 keeps 1.
    // This comes before the skin check, so it works without a skin too.
    setOpacity(selected != -1 && selected != devId() && monopoly ? 0.0f : 1.0f);

    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return;
    const auto& air = skin->air();
    const auto& lighting = skin->lighting();
    DadodSurface* cabinet = surface('S');
    // The still picture needs both valid data and no running animation; anything else falls
    // through to the blink below.
    if (valid() && !animated()) {
        if (cabinet) {
            if (m_fullScreen) {
                // The cabinet fades so that its members show.
                cabinet->fillColor = lighting.dimmingLightInvisible;
                cabinet->edgeColor = lighting.dimmingLightInvisible;
            } else {
                cabinet->edgeColor = air.ventilationUnitSurfaceFill;
                // Only the fill tells on from off; the edge keeps the unit's colour in both.
                cabinet->fillColor = object()->on()->value().toBool() ? air.ventilationUnitSurfaceFill : air.inDisabled;
            }
        }
        if (DadodSurface* pipes = surface('P')) {
            pipes->fillColor = air.ventilationUnitPipeFill;
            pipes->edgeColor = air.ventilationUnitPipeFill;
        }
        return;
    }
    // The cabinet does not blink in full screen and keeps the colours it was last painted with.
    if (!cabinet || m_fullScreen)
        return;
    // Failure goes before missing data: a unit with both blinks in the alarm colour.
    if (alarm()) {
        cabinet->fillColor = skin->alarm().intruderSensorSign;
        cabinet->edgeColor = skin->alarm().intruderSensorSign;
    } else {
        cabinet->fillColor = lighting.dimmingLightInvisible;
        cabinet->edgeColor = lighting.lightInvalid;
    }
    // Set after the colours, since assigning a colour replaces its alpha as well. The edge is left
    // out, so just the fill pulses.
    cabinet->fillColor.setAlphaF(double(AirLooks::blinkOpacity(t)));
}

bool VentilationUnitControl::setMemberFullScreen(DadodControl* member, bool on)
{
    // qobject_cast gives null for null, so a member that was not found or has gone ends in false.
    if (auto* air = qobject_cast<BaseAirControl*>(member)) {
        air->setFullScreenMode(on);
        return true;
    }
    // A generic device among the members shows only in the unit's full view.
    if (auto* generic = qobject_cast<GenericsControl*>(member)) {
        generic->setFullScreenMode(on);
        return true;
    }
    return false;
}

void VentilationUnitControl::setFullScreenMode(bool on)
{
    // Makes a repeated call harmless, as when a bar is first closed and then destroyed.
    if (on == m_fullScreen)
        return;
    // Set before the signal, so that listeners reading fullScreenMode get the new value.
    m_fullScreen = on;
    emit fullScreenModeChanged();
    // Filled again only when switching on, so after switching off the list is empty.
    m_members.clear();
    const Dadod* scene = dadod();
    for (const auto& member : object()->subUnits()) {
        DadodControl* control = scene && member ? scene->findControl(member->devId()) : nullptr;
        if (setMemberFullScreen(control, on) && on)
            m_members.push_back(control);
    }
}

void VentilationUnitControl::highlightUnits(bool on)
{
    // The scene remembered by openBar() comes first, so that the one that was darkened is the one
    // restored.
    Dadod* scene = m_scene ? m_scene.data() : dadod();
    if (!scene)
        return;
    if (on) {
        scene->setVigettingColor(QColor(0x40, 0x40, 0x40));
        scene->setVigettingRange(QVector3D(0.3f, 0.7f, 0.0f));
        scene->setBackgroundColor(QColor(Qt::black));
    } else {
        scene->resetVigettingColor();
        // The colours have resets of their own, while the range returns to a value written here.
        scene->setVigettingRange(QVector3D(0.5f, 0.7f, 0.0f));
        scene->resetBackgroundColor();
    }
}

void VentilationUnitControl::openBar(int targetLocId)
{
    // One bar at a time: a second call would overwrite the state that closing relies on.
    if (m_fullScreen)
        return;
    RootUIControl* root = getRootUI();
    Dadod* scene = dadod();
    const Zir::Linker* linker = GridValuesResolver::currentProject().linker;
    if (!root || !scene || !linker || !model())
        return;
    // Read before the location changes; it is the way back for both a failed and a closed bar.
    const int prevLocId = root->currentLocId();
    // The record is particular to this device, location and model. Without one, or without a view
    // in it, the call ends with the scene untouched.
    const Zir::Control* record = linker->findControl(devId(), targetLocId, model()->id());
    if (!record || !record->get_controlArrangement())
        return;
    // Taken now: the project's records may be gone by the time the camera moves.
    const Logic::Entities::Arrangement arrangement(record->get_controlArrangement().constData());

    m_scene = scene;
    scene->setUseNavigation(false);
    // Animation is held off while the location changes; the flag tells the destructor that it is
    // owed back.
    if (targetLocId != prevLocId) {
        scene->animator()->disableAnimation(true);
        m_animationsOff = true;
        root->setCurrentLocId(targetLocId);
    }
    QVariantMap properties;
    properties.insert(QStringLiteral("objectName"), object()->name());
    properties.insert(QStringLiteral("object"), QVariant::fromValue<QObject*>(object()));
    properties.insert(QStringLiteral("control"), QVariant::fromValue<QObject*>(this));
    ModalBar* made = root->createBar(QLatin1String(kBar), properties);
    // Undoes the steps above. The old location returns while animation is still off, which is why
    // turning it on comes last and delayed.
    if (!made) {
        qCWarning(lcControls).noquote() << QStringLiteral("ventilation unit %1: no bar").arg(devId());
        scene->setUseNavigation(true);
        if (targetLocId != prevLocId)
            root->setCurrentLocId(prevLocId);
        enableAnimationsLater();
        return;
    }
    m_bar = made;
    // Connected before open(), so that no close can be missed. Both ids are captured by value, as
    // the handler runs long after this call.
    connect(made, &ModalBar::closed, this, [this, targetLocId, prevLocId] { onBarClosed(targetLocId, prevLocId); });
    connect(made, &QObject::destroyed, this, &VentilationUnitControl::onBarDestroyed);
    made->open();
    QTimer::singleShot(100, this, [this, arrangement] {
        Dadod* at = m_scene.data();
        // A bar closed within the 100 ms has already left full screen, and the camera must not
        // then go to the unit. The flag is set further down, but still before the timer can fire.
        if (!at || !m_fullScreen)
            return;
        at->animator()->setArrangement(arrangement, false);
        at->calcLVis();
        emit at->arrChanged();
    });
    highlightUnits(true);
    setFullScreenMode(true);
    setChanged();
}

void VentilationUnitControl::onBarClosed(int targetLocId, int prevLocId)
{
    highlightUnits(false);
    Dadod* scene = m_scene.data();
    if (scene)
        scene->setUseNavigation(true);
    setFullScreenMode(false);
    if (scene) {
        // Without a location change the camera just leaves the unit's view; otherwise the user is
        // taken back to the earlier location, again with animation off.
        if (targetLocId == prevLocId) {
            scene->animator()->resetArrangement(false);
            scene->calcLVis();
        } else {
            scene->animator()->disableAnimation(true);
            m_animationsOff = true;
            if (RootUIControl* root = getRootUI())
                root->setCurrentLocId(prevLocId);
        }
    }
    // The cabinet was faded for full screen and needs painting again.
    setChanged();
    enableAnimationsLater();
}

// Covers a bar that goes without reporting closed. After an ordinary close it runs as well, and
// the full-screen step then does nothing.
void VentilationUnitControl::onBarDestroyed()
{
    highlightUnits(false);
    if (m_scene) {
        m_scene->setUseNavigation(true);
        m_scene->animator()->disableAnimation(false);
    }
    setFullScreenMode(false);
}

void VentilationUnitControl::enableAnimationsLater()
{
    // With this as context the timer is dropped if the control goes first; the destructor then
    // turns animation back on.
    QTimer::singleShot(300, this, [this] {
        m_animationsOff = false;
        if (m_scene)
            m_scene->animator()->disableAnimation(false);
    });
}

void VentilationUnitControl::openBarInLocation()
{
    runGuarded(
        [this] {
            const Dadod* scene = dadod();
            const Logic::Entities::Project* project = scene ? scene->project() : nullptr;
            // Without a project the target is 0, for which openBar() must still find a record
            // before it changes anything.
            openBar(project ? project->locationIdWithActiveControl(devId()) : 0);
        },
        [](const QString&) { qCDebug(lcControls) << "не свезло"; });
}

void VentilationUnitControl::showGraphBar()
{
    RootUIControl* root = getRootUI();
    if (!root)
        return;
    QVariantMap properties;
    properties.insert(QStringLiteral("captionPrefix"), MessageController::currentText("engineryVentilationUnitCaption"));
    properties.insert(QStringLiteral("captionSuffix"), object()->projectName());
    properties.insert(QStringLiteral("chartDSOwners"), QVariant::fromValue(unitCharts(*object(), this)));
    // This bar is not kept in m_bar, so bar() does not report it and the scene and full-screen
    // mode stay as they are.
    if (ModalBar* made = root->createBar(QLatin1String(kGraphBar), properties))
        made->open();
}

} // namespace Vesk::Orvel::Engine::Controls
