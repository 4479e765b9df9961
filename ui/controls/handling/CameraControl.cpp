/*
 * Flies the scene to a camera on a tap and then opens a viewer with the location's cameras.
 * OnClick() finds the arrangement stored for this control and starts the move, and the animator's
 * stopped() leads to openViewer(); when the scene already has the target aspect and stands still,
 * the viewer opens directly. Closing the viewer, or failing to create it, sends the scene back.
 * m_landing holds the one pending wait for a landing, and the rest of the code draws the camera's
 * parts in the skin's colours.
 */
#include "ui/controls/handling/CameraControl.h"

#include "entities/core/project/Arrangement.h"
#include "entities/core/project/ILocation.h"
#include "entities/security/SecurityQml.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/HandlingObject.h"
#include "model/Linker.h"
#include "model/Location.h"
#include "ui/controls/ControlsLog.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/ColorGroups.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::CameraObject;

namespace {

// The cameras of the current location's handling subsystem; the last one wins where a location
// has several.
std::vector<CameraObject*> locationCameras()
{
    std::vector<CameraObject*> cameras;
    if (Logic::Entities::ILocation* location = currentLocation()) {
        for (Logic::Entities::DuvovodazShell* subsystem : location->subgineries()) {
            if (auto* handling = dynamic_cast<Logic::Entities::HandlingObject*>(subsystem))
                cameras = handling->cameras();
        }
    }
    return cameras;
}

} // namespace

CameraControl::CameraControl(CameraObject* entity)
    : DadodControlTemplate(entity)
{
}

CameraControl::~CameraControl()
{
    disconnect(m_landing);
}

void CameraControl::registerSurfaces()
{
    for (char kind : {'F', 'Z'})
        addRenderSurface(kind);
    // 'C' takes clicks but is not registered for drawing here.
    for (char kind : {'F', 'Z', 'C'})
        addClickSurface(kind);
    // The frame and the beam hide what lies behind them, unlike other devices' parts.
    for (char kind : {'F', 'Z'}) {
        if (DadodSurface* s = surface(kind))
            s->writeToDepth = true;
    }
}

void CameraControl::repaint_Editor()
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return;
    const Logic::HandlingDuvovodazColors& colours = skin->handling();
    if (DadodSurface* s = surface('F'))
        s->fillColor = colours.cameraFrame;
    if (DadodSurface* s = surface('Z'))
        s->fillColor = colours.cameraBeam;
}

void CameraControl::OnClick(int)
{
    Dadod* scene = dadod();
    const RootUIControl* root = getRootUI();
    const Zir::Linker* linker = GridValuesResolver::currentProject().linker;
    if (!scene || !root || !linker || !model())
        return;
    // The arrangement belongs to this device in the current location and on this model, so all
    // three ids are needed to find it.
    const Zir::Control* record = linker->findControl(devId(), root->currentLocId(), model()->id());
    if (!record || !record->get_controlArrangement())
        return;
    // Copied now: the project's records may be gone by the time the scene lands.
    const Logic::Entities::Arrangement target(record->get_controlArrangement().constData());
    DadodAnimator* animator = scene->animator();
    // A second tap during the flight replaces the pending wait, so one landing does not open two
    // viewers.
    disconnect(m_landing);
    m_landing = {};
    // Already there: the animator would not move, and its stopped() would come only with some
    // later, unrelated move.
    if (!animator->running() && !(target.aspect != scene->arrangement().aspect)) {
        openViewer();
        return;
    }
    // Connected before the move starts, so a stop signalled during setArrangement() is not missed.
    m_landing = connect(animator, &DadodAnimator::stopped, this, &CameraControl::openViewer);
    animator->setArrangement(target, true);
}

void CameraControl::openViewer()
{
    // The wait is for one landing only; left connected, each later stop of the animator would open
    // the viewer again.
    disconnect(m_landing);
    m_landing = {};
    RootUIControl* root = getRootUI();
    if (!root)
        return;
    const std::vector<CameraObject*> cameras = locationCameras();
    int current = 0;
    QVariantList list;
    for (size_t n = 0; n < cameras.size(); ++n) {
        // Marks the tapped camera's place: third of three gives 2. If it is not in the list, the
        // viewer starts at 0.
        if (cameras[n] == object())
            current = int(n);
        list << QVariant::fromValue<QObject*>(cameras[n]);
    }
    // Done before the bar is created, so that the types are known when its QML is loaded.
    Logic::Entities::registerSecurityQmlTypes();
    const QVariantMap properties{{QStringLiteral("cameras"), list}, {QStringLiteral("current"), current}};
    ModalBar* bar = root->createBar(QLatin1String(kViewerBar), properties);
    // The bar can close long after this call, when the scene may be gone; the guarded pointer then
    // reads as null and the flight back is skipped.
    QPointer<Dadod> scene = dadod();
    const auto flyBack = [scene] {
        if (scene)
            scene->animator()->resetArrangement(true);
    };
    if (!bar) {
        qCWarning(lcControls).noquote() << QStringLiteral("camera %1: no viewer").arg(devId());
        // Without a bar no closed() will come, so the scene is sent back at once instead of
        // staying at the camera.
        flyBack();
        return;
    }
    connect(bar, &ModalBar::closed, this, flyBack);
    bar->open();
}

} // namespace Vesk::Orvel::Engine::Controls
