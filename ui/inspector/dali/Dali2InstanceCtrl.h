#pragma once

#include "ui/inspector/dali/DaliPvdCtrl.h"

#include <QPointer>

#include <array>

namespace Vesk::Orvel::Rozodu {
class JIOVLDali2Desc;
class JIOVLDali2Instance;
class JIOVLDali2LightSensor;
class JIOVLDali2PresenceSensor;
class JIOVLDali2PushButton;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::HardwareControls {

class DaliRawAssistante;

// The page of one DALI-2 input device instance (a light sensor, presence sensor or push button):
// the device's operation mode and groups, the instance's groups, scheme, priority, event filter
// and the timings of its kind, read in one bundle and written back, only what was edited, in
// another; and the device's discovery indication switched on and off.
//
// A provider that is missing, or that lacks the device or instance aspect, leaves the page empty:
// nothing bound, no assistant, and get, set, reset and setDiscovery do nothing. One that lacks
// the aspect of its kind binds and sends only the common part.
class Dali2InstanceCtrl : public DaliPvdCtrl
{
    Q_OBJECT
    Q_PROPERTY(bool isLSCtrl READ isLSCtrl NOTIFY providerReady)
    Q_PROPERTY(bool isPSCtrl READ isPSCtrl NOTIFY providerReady)
    Q_PROPERTY(bool isPBCtrl READ isPBCtrl NOTIFY providerReady)

public:
    explicit Dali2InstanceCtrl(QQuickItem* parent = nullptr);
    ~Dali2InstanceCtrl() override;

    bool isLSCtrl() const;
    bool isPSCtrl() const;
    bool isPBCtrl() const;

    const DaliRawAssistante* rawAssistant() const { return m_raw; }

public slots:
    void setDiscovery(bool on);

private slots:
    void updateDiscovery(bool synced);
    void updateInstancesNumber(bool synced);
    void updateInstanceIndex(bool synced);
    void updateInstanceType(bool synced);
    void updateFeatureTypes(bool synced);

protected:
    void componentComplete() override;
    void get(bool initial) override;
    void set() override;
    void reset() override;

private:
    // The rows of the channel table that name a view.
    enum View : int;
    void bindAll();

    Rozodu::JIOVLDali2Desc* m_desc = nullptr;
    Rozodu::JIOVLDali2Instance* m_instance = nullptr;
    Rozodu::JIOVLDali2LightSensor* m_ls = nullptr;
    Rozodu::JIOVLDali2PresenceSensor* m_ps = nullptr;
    Rozodu::JIOVLDali2PushButton* m_pb = nullptr;
    // The page's views by row of the channel table, null where the kind has no such unit. They
    // belong to the QML page.
    static constexpr int kViewCount = 24;
    std::array<QPointer<Engine::StoredChannelView>, kViewCount> m_views;
    DaliRawAssistante* m_raw = nullptr;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
