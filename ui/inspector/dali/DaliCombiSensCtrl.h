#pragma once

#include "packets/classid/ClassId.h"
#include "ui/inspector/dali/DaliPvdCtrl.h"

#include <QPointer>

#include <array>

namespace Vesk::Orvel::Rozodu {
class JIOVLDaliCombiSens;
class JIOVLDaliCombiLight;
class JIOVLDaliCombiPresence;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::HardwareControls {

class VintraAssistante;
class DaliRawAssistante;

// The page of one combined sensor on a DALI bus, a light controller or a presence controller
// acting on one target group: its group and the settings of its kind, read in one bundle and
// written back, only what was edited, in another; the discovery indication; and, for a presence
// controller, the run of its target test.
//
// A provider that is missing, or that lacks the combined sensor aspect or the aspect of its kind,
// leaves the page empty: nothing more bound, no assistants, and get, set, reset, setDiscovery and
// testBrightnessCP do nothing.
class DaliCombiSensCtrl : public DaliPvdCtrl
{
    Q_OBJECT
    Q_PROPERTY(bool isCLCtrl READ isCLCtrl NOTIFY providerReady)
    Q_PROPERTY(bool isCPCtrl READ isCPCtrl NOTIFY providerReady)

public:
    explicit DaliCombiSensCtrl(QQuickItem* parent = nullptr);
    ~DaliCombiSensCtrl() override;

    bool isCLCtrl() const;
    bool isCPCtrl() const;

    const VintraAssistante* vintraAssistant() const { return m_vintra; }
    const DaliRawAssistante* rawAssistant() const { return m_raw; }

public slots:
    void setDiscovery(bool on);
    // Asks a presence controller to run its target test; the device answers nothing the page
    // waits for.
    void testBrightnessCP();

private slots:
    void updateDiscovery(bool synced);

protected:
    void componentComplete() override;
    void get(bool initial) override;
    void set() override;
    void reset() override;

private:
    // The rows of the channel table that name a view.
    enum View : int;

    Rozodu::ClassId::Enum m_testTarget = Rozodu::ClassId::Enum(0);
    Rozodu::JIOVLDaliCombiSens* m_sensor = nullptr;
    Rozodu::JIOVLDaliCombiLight* m_light = nullptr;
    Rozodu::JIOVLDaliCombiPresence* m_presence = nullptr;
    // The page's views by row of the channel table, null where the kind has no such unit. They
    // belong to the QML page.
    static constexpr int kViewCount = 8;
    std::array<QPointer<Engine::StoredChannelView>, kViewCount> m_views;
    VintraAssistante* m_vintra = nullptr;
    DaliRawAssistante* m_raw = nullptr;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
