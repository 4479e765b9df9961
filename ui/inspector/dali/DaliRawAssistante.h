#pragma once

#include "ui/inspector/dali/DaliAssistante.h"

namespace Vesk::Orvel::Rozodu {
class JIOVLDaliTypeInfo;
class JIOVLKestraDaliInfo;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::HardwareControls {

// The identity a DALI device reports of itself: its device types when the provider has them, its
// GTINs, serial numbers and versions. Rows and requests only for a provider that stands for one
// short address; bound to a group or the broadcast it counts as active yet shows and asks
// nothing, as no single device would answer.
class DaliRawAssistante : public DaliAssistante
{
    Q_OBJECT
public:
    explicit DaliRawAssistante(DaliPvdCtrl* page);

    // One bundle: the types (when the provider has them), then the six identity functions.
    void get(bool initial) override;

private slots:
    void updateTypes(bool synced);
    void updateGtin(bool synced);
    void updateGtinOem(bool synced);
    void updateSerial(bool synced);
    void updateSerialOem(bool synced);
    void updateFirmwareVersion(bool synced);
    void updateHardwareVersion(bool synced);

private:
    bool boundToDevice() const;

    Rozodu::JIOVLDaliTypeInfo* m_typeInfo = nullptr;
    Rozodu::JIOVLKestraDaliInfo* m_deviceInfo = nullptr;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
