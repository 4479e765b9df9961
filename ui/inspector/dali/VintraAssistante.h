#pragma once

#include "ui/inspector/dali/DaliAssistante.h"

namespace Vesk::Orvel::Rozodu {
class JIOVLDaliTypeInfo;
class JIOVLVintraInfo;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic::HardwareControls {

// The identity of a gateway-family device: its device type codes and the gateway's version text.
class VintraAssistante : public DaliAssistante
{
    Q_OBJECT
public:
    explicit VintraAssistante(DaliPvdCtrl* page);

    // One bundle: the types, then the version.
    void get(bool initial) override;

private slots:
    void updateTypes(bool synced);
    void updateVersion(bool synced);

private:
    Rozodu::JIOVLDaliTypeInfo* m_typeInfo = nullptr;
    Rozodu::JIOVLVintraInfo* m_gatewayInfo = nullptr;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
