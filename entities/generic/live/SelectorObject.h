#pragma once

#include "entities/generic/live/GGenericObject.h"
#include "entities/generic/live/ModeParams.h"
#include "model/attributes/SelectorAttributes.h"
#include "packets/interfaces/live/generic/JIOVLGenericSelector.h"

#include <vector>

class QVariant;

namespace Vesk::Orvel::Logic::Entities {

// A user-defined device that is in one of the project's named modes: the building reports the
// mode's name and the user chooses another. A written name goes out as one set item whether the
// project lists it or not, and shows once the device answers.
class SelectorObject : public GGenericObject<Zir::SelectorAttributes>, public Rozodu::JIOVLGenericSelector
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLGenericSelector)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* mode READ modeChannel CONSTANT FINAL)
    Q_PROPERTY(std::vector<Vesk::Orvel::Logic::Entities::ModeParams> modesParams READ modesParams CONSTANT FINAL)

public:
    SelectorObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~SelectorObject() override;

    Rozodu::OVLFUnit<QString, 1>* mode() override { return m_mode; }

    // Computed at every call from the project's "modes", in their order; callers sort.
    std::vector<ModeParams> modesParams() const;

private:
    IStoredChannelProp* modeChannel() const { return m_mode; }
    void command(const QVariant& input);

    Rozodu::OVLFUnit<QString, 1>* m_mode = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
