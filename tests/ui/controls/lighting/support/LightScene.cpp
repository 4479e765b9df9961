/*
 * Builds a small lighting scene for a test and puts the shared state back afterwards. placeSpots
 * fills the project, openScene makes a scene of it, and sceneBuilt waits until the models are
 * there, after which the lights' controls can be looked up and reset. The current configurator and
 * the host's context properties are shared beyond the fixture: swapConfigurator must run before
 * the methods that set up the configurator, and closeScene gives the session's one back. Bars made
 * in QML report to m_log, through which the test later closes and deletes them.
 */
#include "LightScene.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/registry/DaliLights.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/lighting/BaseLightControl.h"
#include "ui/controls/lighting/LightingControls.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QtTest>

namespace LightTestSupport {

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
using namespace BelvoSceneTest;

void BarLog::made(QObject* bar, const QString& kind)
{
    // Held as a QPointer, the entry turns null when its bar is deleted but keeps its place, so
    // bars and kinds still match by index.
    bars << bar;
    kinds << kind;
}

bool BarLog::selectByData(const QString& what, int id)
{
    selections << QStringLiteral("%1 %2").arg(what).arg(id);
    return true;
}

void BarLog::clear()
{
    bars.clear();
    kinds.clear();
    selections.clear();
}

QVector<L::ZirBinding::ManagerEntry> OneDaliManager::zirManagers() const
{
    L::ZirBinding::ManagerEntry dali;
    dali.id = 7;
    dali.name = QStringLiteral("dali");
    dali.type = O::Zir::ManagerType::Dali;
    return {dali};
}

void registerLighting(L::Entities::EntityFactory& factory)
{
    // A local that ends with this call; the caller keeps only what was registered in its own
    // factory.
    L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
    L::Entities::registerLightingEntities(factory, simulated);
}

QJsonObject spotSurface(int device, float x)
{
    // The box stands on z 0, the top of the slab floorOf makes.
    return enginerySurface(device, 'S', {boxSubsurface({x, -20, 0}, {x + 40, 20, 40})});
}

QJsonArray floorOf()
{
    return {construction("#808080", {boxSubsurface({-300, -100, -20}, {300, 100, 0})})};
}

L::Entities::EngineryObject* LightSceneFixture::entity(int devId) const
{
    return m_project.registry()->getEnginery(devId).data();
}

E::DuvovodazState* LightSceneFixture::lightingBar() const
{
    return rootUI()->subgStates()[size_t(O::Zir::DuvovodazType::Lighting)];
}

void LightSceneFixture::restoreLightingMakers()
{
    // Emptied first, so the recording maker does not stay behind if the registration sets none for
    // this row.
    E::setControlMaker(O::Zir::EngineryType::LightingArea, E::ControlMaker());
    E::Controls::registerLightingControls();
}

void LightSceneFixture::placeSpots(const QVector<int>& devices, int clickOnly)
{
    QJsonArray surfaces;
    QJsonArray placedDevices;
    for (int dev : devices) {
        // Device 3 starts at x 0 and device 5 at 120; spots 40 wide leave gaps of 20. Devices 1 to
        // 7 stay on the floor and clear of the click surface at -200 to -160.
        surfaces.append(spotSurface(dev, float(dev - 3) * 60.0f));
        placedDevices.append(device(dev));
    }
    // This adds a surface but no placed device, so the device has to be in the list as well.
    if (clickOnly >= 0)
        surfaces.append(enginerySurface(clickOnly, 'C', {boxSubsurface({-200, -20, 0}, {-160, 20, 40})}));
    m_project.model(model(10, floorOf(), {}, surfaces));
    m_project.location(location(1, "Office", {view("front", {0, -800, 400}, {0, 0, 0}, {placed(10)})},
                                {locationModel(10, {}, placedDevices)}));
}

bool LightSceneFixture::openScene(bool barsOnRoot, bool asDadod)
{
    host()->setContextProperty(QStringLiteral("lightTestLog"), QVariant::fromValue<QObject*>(&m_log));
    if (barsOnRoot)
        host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant::fromValue<QObject*>(rootUI()));
    m_scene = createScene();
    if (!m_scene)
        return false;
    // Needs the scene made above, yet comes before setProject, so QML loaded for the project
    // already finds the name.
    if (asDadod)
        host()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(m_scene.get()));
    m_scene->setProject(m_project.project());
    return true;
}

bool LightSceneFixture::sceneBuilt(int models, int location) const
{
    return QTest::qWaitFor(
        [&] {
            // The model count must match exactly, and openScene must have succeeded, as the scene
            // is read unconditionally.
            return int(m_scene->models().size()) == models && (location < 0 || m_scene->curLocId() == location)
                   && !m_scene->animated();
        },
        10000);
}

void LightSceneFixture::swapConfigurator()
{
    // Saved before the pointer is replaced. A second call without closeScene between would save
    // the test's own configurator as the session's.
    m_sessionConfigurator = L::ZirConfigurator::m_current;
    m_configurator = std::make_unique<L::ZirConfigurator>();
    m_configurator->setAccess(&m_access);
    L::ZirConfigurator::m_current = m_configurator.get();
}

void LightSceneFixture::closeScene()
{
    // Relies on swapConfigurator having run; otherwise the saved pointer is still null.
    L::ZirConfigurator::m_current = m_sessionConfigurator;
    // The names are emptied while the scene still exists, so QML does not reach for it during its
    // destruction.
    host()->setContextProperty(QStringLiteral("dadod"), QVariant());
    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant());
    m_scene.reset();
}

void LightSceneFixture::resetLightingBar()
{
    O::GetCoreOptions()->setInterfaceV5(true);
    lightingBar()->setState(E::DuvovodazState::EXPANDED);
    lightingBar()->setLayer(3);
}

void LightSceneFixture::resetLights(const QVector<int>& devices)
{
    for (int dev : devices) {
        // Every device given must already have a light control in the scene, so this belongs after
        // sceneBuilt.
        auto* light = qobject_cast<E::Controls::BaseLightControl*>(control(dev));
        light->setWorkState(E::WorkState::Normal);
        light->setFullScreen(false);
        light->setLAId(E::Controls::BaseLightControl::kNoArea);
        light->setPressed(false);
    }
}

void LightSceneFixture::resetConfigurator()
{
    m_configurator->setConfigType(L::ZirConfigurator::UNDEFINED);
    m_configurator->setLogged(false);
}

void LightSceneFixture::configureDaliGroup(int group)
{
    m_configurator->setLogged(true);
    // This is the index in the list of zirManagers, not the manager's id 7.
    m_configurator->setManagerIdx(0);
    m_configurator->setConfigType(L::ZirConfigurator::GROUP);
    m_configurator->setDaliGroup(group);
}

void LightSceneFixture::setGroupMembership(int group, bool member)
{
    for (const auto& provider : m_project.registry()->providers()) {
        // Providers of other types are skipped. Only the one pair of group and membership is
        // handed over, and the group must fit an unsigned char.
        if (auto* grouped = dynamic_cast<RegistryTest::DaliLightingUnits*>(provider.data()))
            grouped->set_groups({R::IdxVal<bool>{static_cast<unsigned char>(group), member}});
    }
}

void LightSceneFixture::setReviewer(int devId, bool on)
{
    if (on)
        manager().initAR(O::Synchronizer::INavoManager::AbsRights{{devId, O::Auth::AccessRights::Reviewer}});
    else
        manager().releaseAR();
    // Comes after either change, so the entity works from the rights just set or released.
    entity(devId)->invalidateAccessRights(true);
}

void LightSceneFixture::closeLoggedBars()
{
    for (const QPointer<QObject>& bar : qAsConst(m_log.bars)) {
        // Bars already deleted, and objects that are no ModalBar, give null here. Only the signal
        // is sent; the bar itself lives on until deleteLoggedBars.
        if (auto* modal = qobject_cast<E::ModalBar*>(bar.data()))
            emit modal->closed();
    }
}

void LightSceneFixture::deleteLoggedBars()
{
    // Entries whose bar has gone are null, and deleting null does nothing.
    for (const QPointer<QObject>& bar : qAsConst(m_log.bars))
        delete bar.data();
    m_log.clear();
}

void LightSceneFixture::dropPopups(const QVector<int>& devices)
{
    for (int dev : devices) {
        if (QQuickItem* slider = control(dev)->popup()) {
            // Detached first, so the control is not left pointing at a deleted slider.
            control(dev)->setPopup(nullptr);
            delete slider;
        }
    }
}

QString LightSceneFixture::langText(const QString& key)
{
    // Without a Langpack object the cast gives null and the text is empty; a key the pack does not
    // have also gives an empty text.
    auto* pack = qvariant_cast<QObject*>(host()->rootContext()->contextProperty(QStringLiteral("Langpack")));
    return pack ? pack->property(key.toLatin1().constData()).toString() : QString();
}

} // namespace LightTestSupport
