#pragma once

#include "entities/core/tiers/ServerObject.h"
#include "model/attributes/SopraSrvAttributes.h"
#include "packets/interfaces/live/hardware/JIOVLSopraServer.h"

namespace Vesk::Orvel::Logic::Entities {

// A live application server of the Sopra type: its properties text, read by the server's
// mediator and the inspector. It subscribes no topic; its first reference registers the
// properties reader, its last release removes it.
class SopraObject : public ServerObjTemplate<Zir::SopraSrvAttributes, void>, public Rozodu::JIOVLSopraServer
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLSopraServer)
public:
    SopraObject(const Zir::Server* record, Managers& managers, Synchronizer::INavoManager* manager);
    ~SopraObject() override;

    int addRef() override;
    int release() override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Sopra; }
    Rozodu::OVLFUnit<QString, 1>* properties() override { return m_properties; }

private:
    // A child, so the entity base takes its registration back before it is destroyed.
    Rozodu::OVLFUnit<QString, 1>* m_properties;
};

} // namespace Vesk::Orvel::Logic::Entities
