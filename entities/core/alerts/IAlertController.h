#pragma once

class QDateTime;
class QString;

namespace Vesk::Orvel::Logic {

namespace Entities {
class IAlertNode;
} // namespace Entities

// What an alert bar offers its sources. The node tells the bar which entity a message belongs
// to; the message key tells messages of one node apart.
class IAlertController
{
public:
    virtual ~IAlertController();

    // text is shown as it is.
    virtual void addRawMessage(Entities::IAlertNode* node, const QString& key, bool alarmed, const QString& text,
                               const QDateTime& date, const QDateTime& eventDate) = 0;
    // text is a language key the bar resolves.
    virtual void addKeyMessage(Entities::IAlertNode* node, const QString& key, bool alarmed, const QString& text,
                               const QDateTime& date, const QDateTime& eventDate) = 0;
    virtual void acceptMessage(Entities::IAlertNode* node, const QString& key) = 0;
    virtual void deleteMessage(Entities::IAlertNode* node, const QString& key) = 0;
    virtual void clearMessages() = 0;
};

} // namespace Vesk::Orvel::Logic
