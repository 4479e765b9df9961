#pragma once

// The set-up the lighting controls' tests share on a real scene in the program's engine host: a
// small project of real lights over the registry tests' DALI stand-ins and the recording session
// manager, the scene built from it, a configurator of its own in place of the session's, the test
// bars' log and a lighting area that records what its member lights hand it.

#include "LightItems.h"

#include "entities/lighting/LightFixture.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/core/dali/ZirBinding.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "packets/items/ActionMode.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/ControlMakers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <memory>

namespace Vesk::Orvel::Engine {
class DuvovodazState;
}
namespace Vesk::Orvel::Logic::Entities {
class EntityFactory;
}

namespace LightTestSupport {

// A lighting area's control recording the holds its member lights hand it.
class RecordingAreaControl : public O::Engine::Controls::LightingAreaControl
{
    Q_OBJECT
public:
    using LightingAreaControl::LightingAreaControl;
    void OnLongClick(int, const QPoint& point) override { longClicks << point; }
    QList<QPoint> longClicks;
};

// What the test bars tell (lighttest/*.qml, as "lightTestLog"): each bar made, with its kind, and
// the inspector's selections, as the engine host asks the inspector bar for them.
class BarLog : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void made(QObject* bar, const QString& kind);
    Q_INVOKABLE bool selectByData(const QString& what, int id);
    void clear();

    // The bars are no bars that go by themselves: the test deletes them.
    QList<QPointer<QObject>> bars;
    QStringList kinds;
    QStringList selections;
};

// The configurator's view of the test's registry: its DALI manager 7 alone.
struct OneDaliManager : O::Logic::IZirConfiguratorAccess
{
    QVector<O::Logic::ZirBinding::ManagerEntry> zirManagers() const override;
    const O::Rozodu::Scan* zirScan() const override { return nullptr; }
};

// The lighting classes as the program registers them, with their simulated side.
void registerLighting(O::Logic::Entities::EntityFactory& factory);
// The device's painted spot, a box 40 wide from x.
QJsonObject spotSurface(int device, float x);
// A concrete floor to put the spots on.
QJsonArray floorOf();

class LightSceneFixture
{
protected:
    O::Engine::DadodControl* control(int devId) const { return m_scene->findControl(devId); }
    O::Logic::Entities::EngineryObject* entity(int devId) const;
    BelvoTest::RecordingNavoManager& manager() const { return *m_project.manager(); }
    O::Engine::DuvovodazState* lightingBar() const;

    // The lighting area's row makes the recording control: the row has no maker of its own yet.
    template<typename Area = RecordingAreaControl>
    static void useRecordingArea()
    {
        O::Engine::setControlMaker(O::Zir::EngineryType::LightingArea,
                                   [](O::Logic::Entities::EngineryObject* e) -> O::Engine::DadodControl* {
                                       auto* object = dynamic_cast<O::Logic::Entities::LightingAreaObject*>(e);
                                       return object ? new Area(object) : nullptr;
                                   });
    }
    // The program's rows again, the lighting area's among them.
    static void restoreLightingMakers();

    // Model 10 with the floor and a spot of each device 60 apart, the one given (if any) clicked
    // on a surface of its own too; location 1, the office, showing it from the front.
    void placeSpots(const QVector<int>& devices, int clickOnly = -1);
    // The scene on the built project, with the log for the test bars, the program's bars opening
    // on the root UI control when asked (as in the main document) and the scene known to QML as
    // "dadod" when asked; false without a scene.
    bool openScene(bool barsOnRoot, bool asDadod);
    // Waits until the scene has that many models, is at the location (any, when negative) and
    // stands still; false when it never does.
    bool sceneBuilt(int models, int location = -1) const;
    // The test's configurator in place of the session's, and back, with the scene gone too.
    void swapConfigurator();
    void closeScene();

    // The lighting bar expanded on page 3, the version 5 interface.
    void resetLightingBar();
    // The lights in normal use, in no area, neither full screen nor pressed.
    void resetLights(const QVector<int>& devices);
    // The configurator configuring nothing, nobody signed in to it.
    void resetConfigurator();
    // Signed in to the configurator, group mode of the DALI manager, that group chosen.
    void configureDaliGroup(int group);
    // Every DALI lighting gear of the registry in the group or not.
    void setGroupMembership(int group, bool member);
    // The signed-in user only reviews the device, or has the full rights again.
    void setReviewer(int devId, bool on);
    // A state item of one function of the device (takes the holder over).
    void deliver(int devId, O::Rozodu::ClassId::Enum cls, O::Rozodu::SynDataBase* data, bool invalid = false)
    {
        LightTest::deliverFlagged(manager(), devId, cls, data, invalid ? int(O::Rozodu::ActionMode::invalid) : 0);
    }

    // Tells the logged bars that they closed, as their closing animation would at its end.
    void closeLoggedBars();
    void deleteLoggedBars();
    // The sliders of those controls taken away.
    void dropPopups(const QVector<int>& devices);

    // The text of the language pack's key.
    static QString langText(const QString& key);

    BelvoSceneTest::SceneProject m_project;
    std::unique_ptr<O::Engine::Dadod> m_scene;
    BarLog m_log;
    OneDaliManager m_access;
    std::unique_ptr<O::Logic::ZirConfigurator> m_configurator;
    O::Logic::ZirConfigurator* m_sessionConfigurator = nullptr;
};

} // namespace LightTestSupport
