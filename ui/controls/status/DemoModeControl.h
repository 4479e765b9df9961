#pragma once

#include "entities/core/base/StatusControl.h"

#include <QBasicTimer>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QWeakPointer>

#include <functional>
#include <vector>

namespace Vesk::Orvel::System {
class SessionSettings;
}

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
class Project;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine::Controls {

// The status bar's demo button on a project of simulated devices. While nobody touches the
// screen it tours the locations once a second, toggling a light of the current one on two ticks
// of three and moving to a child location or back on the third; a tap starts or stops raising a
// random armed alarm sensor every ten seconds, and stopping resets the raised ones and clears
// the events bar. The button shows only while the project is a demo one with lights or alarm
// sensors on its models.
//
// The lists hold the devices weakly: they are the registry's, and a tick that comes after the
// project went finds nothing to touch.
class DemoModeControl : public StatusControl
{
    Q_OBJECT
    Q_PROPERTY(bool readyToDemo READ readyToDemo NOTIFY readyToDemoChanged)

public:
    // A number 0..32766 per call.
    using RandomSource = std::function<int()>;

    // session: whose user activity the idle check reads (the application's when null); random:
    // the application's generator when empty.
    explicit DemoModeControl(QObject* parent = nullptr, System::SessionSettings* session = nullptr,
                             RandomSource random = {});
    ~DemoModeControl() override;

    bool readyToDemo() const { return m_readyToDemo; }
    // Stores and always tells.
    void setReadyToDemo(bool value);

    void start();
    void stop();

    // What the tour and the alarms are given to, by location id.
    int lightCount() const;
    int alarmCount() const;
    unsigned int tickCount() const { return m_tickCount; }
    bool touring() const { return m_lightingTimer.isActive(); }

signals:
    void readyToDemoChanged();

public slots:
    void clicked();
    void closed();

private slots:
    void userAway();
    void userBack();
    void updateProject();
    void onLightingDemoTimer();
    void onAlarmDemoTimer();

protected:
    // The idle check, twice a second.
    void timerEvent(QTimerEvent* event) override;

private:
    using Held = QWeakPointer<Logic::Entities::EngineryObject>;

    void forget();

    QPointer<System::SessionSettings> m_session;
    RandomSource m_random;
    QPointer<Logic::Entities::Project> m_project;
    bool m_readyToDemo = false;
    quint32 m_tickCount = 0;
    QTimer m_lightingTimer;
    QTimer m_alarmTimer;
    QBasicTimer m_idle;
    QMap<int, std::vector<Held>> m_lights;
    QMap<int, std::vector<Held>> m_alarms;
    QMetaObject::Connection m_projectGone;
};

} // namespace Vesk::Orvel::Engine::Controls
