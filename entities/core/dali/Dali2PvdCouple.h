#pragma once

#include "entities/core/tiers/ProviderCouple.h"
#include "packets/dali/BusBinder.h"

namespace Vesk::Orvel::Logic::Entities {

class JointDali2Header;

// Base of the simulated DALI-2 input devices, which share one device header with every other
// DALI-2 device at the same binding of the same manager.
class Dali2PvdCouple : public ProviderCouple
{
    Q_OBJECT
public:
    using ProviderCouple::ProviderCouple;
    ~Dali2PvdCouple() override;

    // The binding the device answers at now.
    virtual Rozodu::BusBinder binder() const = 0;
    virtual void setHeader(JointDali2Header* header);
    virtual void unsetHeader();
    JointDali2Header* header() const { return m_header; }

Q_SIGNALS:
    // Emitted with false just before and with true just after the group or device address
    // changes.
    void bindingChanged(bool bound);

private:
    JointDali2Header* m_header = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
