#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "entities/security/live/CardReaderObject.h"
#include "entities/security/live/IDoorObject.h"

#include <QTimer>

namespace Vesk::Orvel::Logic::Entities {

// A door of access control with its two card records. No registry builds one; the door's scene
// control is written against it: a click passes, and the control colours the door from closed
// and secondState. A pass opens the door and only the close callback closes it again; nothing
// starts the card event timer, and a door subscribes nothing.
class DoorObject : public EngineryObject, public CardReaderObject, public IDoorObject
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::CardReaderObject Vesk::Orvel::Logic::Entities::IDoorObject)

public:
    DoorObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
               Synchronizer::INavoManager* manager);
    // The numbers are not used.
    DoorObject(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers, unsigned, unsigned,
               unsigned, unsigned, unsigned, unsigned, unsigned, Synchronizer::INavoManager* manager);
    ~DoorObject() override;

    void Pass() override;
    void LoopbackPass();
    // Closes the door; always true.
    bool CloseEventCallback();
    void Block() override;
    void Unblock() override;

    bool closed = true;
    bool secondState = false;
    QTimer cardEventTimer;

private Q_SLOTS:
    void cardEventGenerator();
};

} // namespace Vesk::Orvel::Logic::Entities
