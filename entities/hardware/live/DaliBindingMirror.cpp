/*
 * Connects each channel's permanent signal to a guarded write into the description, which is
 * captured as a bare pointer and so must stay alive as long as either channel can emit.
 */
#include "entities/hardware/live/DaliBindingMirror.h"

#include "app/ErrorBoundary.h"
#include "model/attributes/DaliBindDesc.h"

namespace Vesk::Orvel::Logic::Entities {

void mirrorDaliBinding(Rozodu::OVLFUnit<unsigned char, 0>& group, Rozodu::OVLFUnit<unsigned char, 0>& device,
                       Zir::DaliBindDesc* desc)
{
    if (!desc)
        return;
    // A direct connection runs the write inside the emit, on the emitting thread, without waiting
    // for an event loop.
    QObject::connect(&group, &IStoredChannel::permanent, &group, [&group, desc] {
        runGuarded(QStringLiteral("group write-back"), [&group, desc] {
            // An invalid value is skipped, so a group of 5 stays 5.
            if (group.stored().isValid())
                desc->set_group(group.stored().value());
        });
    }, Qt::DirectConnection);
    QObject::connect(&device, &IStoredChannel::permanent, &device, [&device, desc] {
        runGuarded(QStringLiteral("address write-back"), [&device, desc] {
            if (device.stored().isValid())
                desc->set_device(device.stored().value());
        });
    }, Qt::DirectConnection);
}

} // namespace Vesk::Orvel::Logic::Entities
