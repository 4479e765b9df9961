#pragma once

#include "entities/security/live/CardInfo.h"

#include <QObject>

namespace Vesk::Orvel::Logic::Entities {

// The two card records of an access point, in this order; nothing in the client fills them, so
// they keep their empty content with the status unknown.
class CardReaderObject
{
public:
    CardInfo firstCard;
    CardInfo secondCard;
};

} // namespace Vesk::Orvel::Logic::Entities

Q_DECLARE_INTERFACE(Vesk::Orvel::Logic::Entities::CardReaderObject, "CardReaderObject")
