#pragma once

#include "ui/inspector/hardware/UbroPvdCtrl.h"

namespace Vesk::Orvel::Rozodu {
class JIOVLUbroEnvironment;
class JIOVLUbroPosition;
class JIOVLUbroTiming;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::HardwareControls {

// One street-light dimmer: its clock, operating time, position, tilt, illumination and
// temperatures as info rows that follow the device. A row appears with the first final value of
// its function and is replaced by each later one; a preliminary value changes nothing. "Get" asks
// for all ten functions in one packet; the page writes nothing. A dimmer without a timing or a
// position aspect shows no rows at all.
class UbroDimmerCtrl : public UbroPvdCtrl
{
    Q_OBJECT
public:
    using UbroPvdCtrl::UbroPvdCtrl;

    void releaseEntity() override;

protected:
    void componentComplete() override;
    void get(bool atStart) override;
    void reset() override;

private slots:
    void updateTime(bool synced);
    void updateOperTime(bool synced);
    void updateLatitude(bool synced);
    void updateLongitude(bool synced);
    void updateAltitude(bool synced);
    void updateTilt(bool synced);
    void updateIllumination(bool synced);
    void updateTemp(bool synced);
    void updateTempMin(bool synced);
    void updateTempMax(bool synced);

private:
    // The row of the key with the value, then the change signal.
    void showRow(const char* key, const QVariant& value);

    // The provider's aspects, owned by it; null without a bound provider.
    Rozodu::JIOVLUbroTiming* m_timing = nullptr;
    Rozodu::JIOVLUbroPosition* m_position = nullptr;
    Rozodu::JIOVLUbroEnvironment* m_environment = nullptr;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
