#pragma once

#include "ui/inspector/dali/DaliPvdCtrl.h"

#include <QPointer>

#include <array>

namespace Vesk::Orvel::Engine {
class StoredChannelView;
}

namespace Vesk::Orvel::Rozodu {
class JIOVLDaliLighting;
class JIOVLDaliEL;
class JIOVLDaliTW;
class JIOVLDaliRGBWAF;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::HardwareControls {

class VintraAssistante;
class DaliRawAssistante;

// The page of one DALI control gear (dimmer, relay, tunable white, colour or emergency gear):
// its levels, scenes, groups, fade and curve, and the part of its device type, read from and
// written to the gear in one bundle each, and its identification switched on and off.
//
// A provider that is missing, or that is no DALI gear, leaves the page empty: nothing bound, no
// assistants, and get, set, reset and setDiscovery do nothing. A gear whose emergency, tunable
// white or colour part is missing binds only what it has.
class DaliLightingCtrl : public DaliPvdCtrl
{
    Q_OBJECT
    Q_PROPERTY(bool isELCtrl READ isELCtrl NOTIFY providerReady)
    Q_PROPERTY(bool isDmCtrl READ isDmCtrl NOTIFY providerReady)
    Q_PROPERTY(bool isRlCtrl READ isRlCtrl NOTIFY providerReady)
    Q_PROPERTY(bool isTWCtrl READ isTWCtrl NOTIFY providerReady)
    Q_PROPERTY(bool isRGBWAFCtrl READ isRGBWAFCtrl NOTIFY providerReady)

public:
    explicit DaliLightingCtrl(QQuickItem* parent = nullptr);
    ~DaliLightingCtrl() override;

    bool isELCtrl() const;
    bool isDmCtrl() const;
    bool isRlCtrl() const;
    bool isTWCtrl() const;
    bool isRGBWAFCtrl() const;

    const VintraAssistante* vintraAssistant() const { return m_vintra; }
    const DaliRawAssistante* rawAssistant() const { return m_raw; }

public slots:
    void setDiscovery(bool on);

private slots:
    void updateDiscovery(bool synced);

protected:
    void componentComplete() override;
    void get(bool initial) override;
    void set() override;
    void reset() override;

private:
    void bindAll();

    Rozodu::JIOVLDaliLighting* m_lighting = nullptr;
    Rozodu::JIOVLDaliEL* m_el = nullptr;
    Rozodu::JIOVLDaliTW* m_tw = nullptr;
    Rozodu::JIOVLDaliRGBWAF* m_rgbwaf = nullptr;
    // The page's views by row of the channel table, null where the gear has no such unit. They
    // belong to the QML page.
    static constexpr int kViewCount = 29;
    std::array<QPointer<Engine::StoredChannelView>, kViewCount> m_views;
    VintraAssistante* m_vintra = nullptr;
    DaliRawAssistante* m_raw = nullptr;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
