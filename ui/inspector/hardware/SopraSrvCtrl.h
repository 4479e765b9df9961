#pragma once

#include "ui/inspector/hardware/ServerCtrl.h"

namespace Vesk::Orvel::Rozodu {
class JIOVLSopraServer;
}

namespace Vesk::Orvel::Logic::HardwareControls {

// The application server's page: its three rows, and its properties bundle read into the
// dynamic property "serverProp" (the server record of its first endpoint's entry) from the text
// the entity holds at completion and from every final answer while the page lives. With
// `initialGet` the bundle is asked for again at completion. The text comes from the network, so
// it is read with the reader of outside JSON inside the error boundary: an empty, broken or
// repeated-key text, another format version or no endpoint leaves "serverProp" as it was.
class SopraSrvCtrl : public ServerCtrl
{
    Q_OBJECT
public:
    using ServerCtrl::ServerCtrl;

    void releaseEntity() override;

protected:
    void componentComplete() override;
    void get(bool atStart) override;
    void reset() override;

private slots:
    void updateProperties(bool settled);

private:
    void readProperties();

    Rozodu::JIOVLSopraServer* m_sopra = nullptr;
    Rozodu::ClassId::Enum m_requestClass = Rozodu::ClassId::Enum(0);
};

} // namespace Vesk::Orvel::Logic::HardwareControls
