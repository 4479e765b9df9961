/*
 * Copies the group and address from the binding channels into the owner's binding description
 * whenever a channel signals permanent. The value is read from stored() at that moment, and an
 * invalid one leaves the previous copy in place.
 */
#include "entities/hardware/live/KestraDaliIdentity.h"

#include "app/ErrorBoundary.h"

namespace Vesk::Orvel::Logic::Entities {

KestraDaliIdentity::KestraDaliIdentity() = default;

KestraDaliIdentity::~KestraDaliIdentity() = default;

void KestraDaliIdentity::followBinding(Zir::DaliBindDesc* own)
{
    // Without a description nothing is connected. Otherwise the lambdas keep the bare pointer, so
    // own must live as long as the channels can signal.
    if (!own)
        return;
    // Only valid values reach the copy; the binding kind is never taken from the bus.
    QObject::connect(&m_bindingGroup, &IStoredChannel::permanent, &m_bindingGroup, [this, own] {
        runGuarded(QStringLiteral("group write-back"), [this, own] {
            if (m_bindingGroup.stored().isValid())
                own->set_group(m_bindingGroup.stored().value());
        });
    }, Qt::DirectConnection);
    // A direct connection runs during the emit, so the copy is up to date once that returns.
    QObject::connect(&m_bindingDevice, &IStoredChannel::permanent, &m_bindingDevice, [this, own] {
        runGuarded(QStringLiteral("address write-back"), [this, own] {
            if (m_bindingDevice.stored().isValid())
                own->set_device(m_bindingDevice.stored().value());
        });
    }, Qt::DirectConnection);
}

} // namespace Vesk::Orvel::Logic::Entities
