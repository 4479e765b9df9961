#pragma once

#include "entities/generic/live/GGenericObject.h"
#include "entities/generic/live/RegulatorParams.h"
#include "model/attributes/RegulatorAttributes.h"
#include "packets/interfaces/live/generic/JIOVLGenericRegulator.h"

class QVariant;

namespace Vesk::Orvel::Logic::Entities {

// A user-defined device with one numeric level that the building reports and the user sets. A
// written level goes out as one set item as it is, neither bounded nor rounded by the project's
// parameters, and shows once the device answers.
class RegulatorObject : public GGenericObject<Zir::RegulatorAttributes>, public Rozodu::JIOVLGenericRegulator
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLGenericRegulator)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* level READ levelChannel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::RegulatorParams params READ params CONSTANT FINAL)

public:
    RegulatorObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~RegulatorObject() override;

    Rozodu::OVLFUnit<double, 1>* level() override { return m_level; }

    // Computed at every call from the project.
    RegulatorParams params() const { return RegulatorParams(*attributes()); }

private:
    IStoredChannelProp* levelChannel() const { return m_level; }
    void command(const QVariant& input);

    Rozodu::OVLFUnit<double, 1>* m_level = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
