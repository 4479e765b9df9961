#pragma once

#include <QString>

namespace Vesk::Orvel::Logic::Entities {

// One mailbox: a person, a room or a distribution list. Members are matched by email.
struct MailBoxDataItem
{
    QString name;
    QString email;
    // The picture as Base64 text and its content type; empty until loaded.
    QString image;
    QString imageType;
};

} // namespace Vesk::Orvel::Logic::Entities
