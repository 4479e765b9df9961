/*
 * Two separate demos run over lists of lights and alarm sensors that updateProject gathers by
 * location from the current project. The lighting timer follows the user: the idle check starts it
 * when nobody is active and stops it when someone is. The alarm timer follows the button, through
 * clicked, start and stop, and its running is what counts as the demo being on. A change or loss
 * of the project stops both timers and empties the lists before anything else is decided.
 */
#include "ui/controls/status/DemoModeControl.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "app/values/Conversions.h"
#include "entities/core/alerts/IAlertObjectWDemo.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/IModel.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/live/ILightingObject.h"
#include "model/ZirEnums.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/root/RootUIControl.h"

#include <QTimerEvent>

#include <algorithm>

namespace Vesk::Orvel::Engine::Controls {

namespace {

constexpr int kLightingMs = 1000;
constexpr int kAlarmMs = 10000;
constexpr int kIdleCheckMs = 500;

template<class Face>
Face* faceOf(const QSharedPointer<Logic::Entities::EngineryObject>& device)
{
    // A cast of null gives null, so callers can pass a device that is already gone and need only
    // test the result.
    return dynamic_cast<Face*>(device.data());
}

QString demoText(const char* key)
{
    // Without a message controller the key itself is shown.
    return MessageController::m_current ? MessageController::m_current->langString(key) : QString::fromLatin1(key);
}

} // namespace

DemoModeControl::DemoModeControl(QObject* parent, System::SessionSettings* session, RandomSource random)
    : StatusControl(parent)
    , m_session(session)
    , m_random(random ? std::move(random) : RandomSource(&__qrand))
{
    m_lightingTimer.setInterval(kLightingMs);
    connect(&m_lightingTimer, &QTimer::timeout, this, &DemoModeControl::onLightingDemoTimer);
    m_alarmTimer.setInterval(kAlarmMs);
    connect(&m_alarmTimer, &QTimer::timeout, this, &DemoModeControl::onAlarmDemoTimer);
    // Runs from construction on, whether or not the project is a demo one; userAway decides
    // whether a tour may start.
    m_idle.start(kIdleCheckMs, Qt::CoarseTimer, this);
    if (RootUIControl* root = getRootUI())
        connect(root, &RootUIControl::projectChanged, this, &DemoModeControl::updateProject);
    setLogo(QStringLiteral("image://orvel/Classic/Images/demo_mode.svg"));
    setLabel(QString());
    // The signal tells of later projects only; one that is already loaded is picked up here.
    updateProject();
}

DemoModeControl::~DemoModeControl() = default;

void DemoModeControl::setReadyToDemo(bool value)
{
    m_readyToDemo = value;
    emit readyToDemoChanged();
}

int DemoModeControl::lightCount() const
{
    // Counts list entries, not devices: a light on two models counts twice.
    int count = 0;
    for (const auto& list : m_lights)
        count += int(list.size());
    return count;
}

int DemoModeControl::alarmCount() const
{
    int count = 0;
    for (const auto& list : m_alarms)
        count += int(list.size());
    return count;
}

void DemoModeControl::forget()
{
    // Leaves the ready flag and the icon alone, so callers must set those themselves afterwards.
    m_lightingTimer.stop();
    m_alarmTimer.stop();
    m_lights.clear();
    m_alarms.clear();
}

void DemoModeControl::updateProject()
{
    namespace L = Logic::Entities;
    forget();
    // Otherwise the end of the previous project, coming after the new one was set, would empty the
    // new project's lists.
    disconnect(m_projectGone);
    RootUIControl* root = getRootUI();
    m_project = root ? root->project() : nullptr;
    if (m_project) {
        // The registry goes with the project: so do the lists, and the button with them.
        m_projectGone = connect(m_project.data(), &QObject::destroyed, this, [this] {
            // With the alarm timer already stopped by forget, stop skips its sensor loop and only
            // puts out the icon, so no device is touched while its project is being destroyed.
            forget();
            setReadyToDemo(false);
            stop();
        });
        // May be null; the loop condition below tests it, and the lists then stay empty.
        const QSharedPointer<L::OVLEntities> registry = m_project->getEntities();
        const auto& locations = m_project->userLocations();
        for (auto place = locations.cbegin(); registry && place != locations.cend(); ++place) {
            for (L::IModel* model : place.value()->iModels()) {
                const auto& shown = model->ctrlActiveMap();
                for (auto entry = shown.cbegin(); entry != shown.cend(); ++entry) {
                    if (!entry.value())
                        continue;
                    const QSharedPointer<L::EngineryObject> device = registry->getEnginery(int(entry.key()));
                    if (!device)
                        continue;
                    // A device on two models is listed twice, and so twice as likely to be picked.
                    const int group = device->group();
                    // Group and interface must both fit. A device of the lighting group without
                    // the light interface is left out, since the tour could not switch it and
                    // would waste ticks on it.
                    if (group == Zir::DuvovodazType::Lighting && faceOf<L::ILightingObject>(device))
                        m_lights[place.key()].push_back(device);
                    else if (group == Zir::DuvovodazType::Alarm && faceOf<L::IAlertObjectWDemo>(device))
                        m_alarms[place.key()].push_back(device);
                }
            }
        }
    }
    const System::CoreOptions* options = GetCoreOptions();
    const bool demoSource = options && options->projectSrc() == ProjectSrc::Demo;
    setReadyToDemo(demoSource && (!m_lights.isEmpty() || !m_alarms.isEmpty()));
    // The alarm timer was stopped at the top, so this only brings the icon in line.
    stop();
}

void DemoModeControl::timerEvent(QTimerEvent* event)
{
    // The basic timer m_idle leads here; the two QTimer members receive their own events and
    // report by signal.
    Q_UNUSED(event)
    const System::SessionSettings* session = m_session ? m_session.data() : GetSessionSettings();
    // Without a session nobody counts as active, so the tour may run.
    if (session && session->userActive())
        userBack();
    else
        userAway();
}

void DemoModeControl::userAway()
{
    const System::CoreOptions* options = GetCoreOptions();
    // The test for a running timer is essential: starting a QTimer again restarts its interval,
    // and as this is called every 500 ms, the 1000 ms tick would never come.
    if (m_readyToDemo && options && options->start3D() && !options->korvCity() && !m_lightingTimer.isActive())
        m_lightingTimer.start();
}

void DemoModeControl::userBack()
{
    // The tick count is kept, so the next tour goes on in the same beat of three.
    m_lightingTimer.stop();
}

void DemoModeControl::onLightingDemoTimer()
{
    namespace L = Logic::Entities;
    RootUIControl* root = getRootUI();
    L::Project* project = root ? root->project() : nullptr;
    if (!project)
        return;
    ++m_tickCount;
    const int here = root->currentLocId();
    const L::ILocation* location = project->location(here);
    const std::vector<qint32> children = location ? location->childrenLocations() : std::vector<qint32>();
    const std::vector<Held> lights = m_lights.value(here);
    // At the user's top location without children there is nowhere to go, so there each tick goes
    // to the lights.
    const bool topLeaf = here == project->userLocId() && children.empty();
    // Ticks 1 and 2 switch a light, tick 3 moves, 4 and 5 switch, 6 moves. Where the location has
    // no lights, a switching tick passes without effect.
    if (m_tickCount % 3 != 0 || topLeaf) {
        if (lights.empty())
            return;
        // The remainder keeps the index in range: a draw of 7 among 3 lights takes index 1. The
        // strong reference holds the device through the switching; if it is gone already, the cast
        // below yields null and the tick ends.
        const QSharedPointer<L::EngineryObject> device = lights[size_t(m_random()) % lights.size()].toStrongRef();
        L::ILightingObject* light = faceOf<L::ILightingObject>(device);
        if (!light)
            return;
        if (light->isOff())
            light->lightOn(false);
        else
            light->lightOff(false);
        return;
    }
    // An odd draw goes down if there are children, with a second draw to choose which; an even
    // draw, or a location without children, goes back.
    if (m_random() % 2 == 1 && !children.empty())
        root->setCurrentLocId(children[size_t(m_random()) % children.size()]);
    else
        root->navigationBack();
}

void DemoModeControl::onAlarmDemoTimer()
{
    namespace L = Logic::Entities;
    // Gathered anew at each tick, because sensors change state between ticks. All locations take
    // part, not just the one on screen.
    std::vector<QSharedPointer<L::EngineryObject>> candidates;
    for (const auto& list : m_alarms) {
        for (const Held& held : list) {
            const QSharedPointer<L::EngineryObject> device = held.toStrongRef();
            const L::IAlertObjectWDemo* sensor = faceOf<L::IAlertObjectWDemo>(device);
            // Duplicates are dropped, so a sensor on two models has the same chance as any other,
            // unlike the lights.
            if (!sensor || std::find(candidates.cbegin(), candidates.cend(), device) != candidates.cend())
                continue;
            if (!sensor->isTriggered() && sensor->isActivated())
                candidates.push_back(device);
        }
    }
    // Once every armed sensor is raised, further ticks do nothing.
    if (candidates.empty())
        return;
    // The cast cannot fail here: only devices that passed it were gathered, and the list holds
    // them strongly.
    faceOf<L::IAlertObjectWDemo>(candidates[size_t(m_random()) % candidates.size()])->setTriggered(true);
}

void DemoModeControl::clicked()
{
    if (!m_alarmTimer.isActive())
        start();
    else
        stop();
    setActive(m_alarmTimer.isActive());
    // Comes after the switch, so that the message names the mode just entered.
    if (RootUIControl* root = getRootUI())
        emit root->showMessage(demoText(active() ? "applicationModeDemo" : "applicationModeNormal"), QColor(Qt::white));
}

// Empty on purpose of effect: a call leaves a running alarm demo and its lit icon as they are.
void DemoModeControl::closed()
{
}

void DemoModeControl::start()
{
    // The first alarm comes one full interval, ten seconds, after this.
    m_alarmTimer.start();
    setActive(true);
}

void DemoModeControl::stop()
{
    namespace L = Logic::Entities;
    // Sensors and messages are touched only if the alarm demo was running; a stop without a start
    // just sets the icon.
    if (m_alarmTimer.isActive()) {
        m_alarmTimer.stop();
        std::vector<QSharedPointer<L::EngineryObject>> reset;
        for (const auto& list : m_alarms) {
            for (const Held& held : list) {
                const QSharedPointer<L::EngineryObject> device = held.toStrongRef();
                L::IAlertObjectWDemo* sensor = faceOf<L::IAlertObjectWDemo>(device);
                // Goes by the sensor's present state, not by a record of what the demo raised. The
                // reset list makes sure that a sensor listed twice is told once.
                if (!sensor || !sensor->isTriggered() || std::find(reset.cbegin(), reset.cend(), device) != reset.cend())
                    continue;
                reset.push_back(device);
                sensor->setTriggered(false);
            }
        }
        // With an engine of another class the cast gives null and the messages stay.
        if (auto* host = qobject_cast<VeskView*>(GetEngine()))
            host->eventController()->clearMessages();
    }
    setActive(m_alarmTimer.isActive());
}

} // namespace Vesk::Orvel::Engine::Controls
