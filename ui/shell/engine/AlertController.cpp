#include "ui/shell/engine/AlertController.h"

#include "entities/core/alerts/IAlertNode.h"

#include <QDateTime>
#include <QVariant>

namespace Vesk::Orvel::Engine {

namespace {

QVariant nodeValue(Logic::Entities::IAlertNode* node)
{
    return QVariant::fromValue<QObject*>(node);
}

} // namespace

AlertController::AlertController(int kind)
    : m_kind(kind)
{
}

AlertController::~AlertController() = default;

void AlertController::add(const char* function, Logic::Entities::IAlertNode* node, const QString& key, bool alarmed,
                          const QString& text, const QDateTime& date, const QDateTime& eventDate)
{
    if (!m_bar) {
        qInfo("alert %s of kind %d before its bar exists: %s", qUtf8Printable(key), m_kind, qUtf8Printable(text));
        return;
    }
    QMetaObject::invokeMethod(m_bar, function, Q_ARG(QVariant, nodeValue(node)), Q_ARG(QVariant, key),
                              Q_ARG(QVariant, alarmed), Q_ARG(QVariant, text), Q_ARG(QVariant, date),
                              Q_ARG(QVariant, eventDate));
}

void AlertController::addRawMessage(Logic::Entities::IAlertNode* node, const QString& key, bool alarmed,
                                    const QString& text, const QDateTime& date, const QDateTime& eventDate)
{
    add("addRawMessage", node, key, alarmed, text, date, eventDate);
}

void AlertController::addKeyMessage(Logic::Entities::IAlertNode* node, const QString& key, bool alarmed,
                                    const QString& text, const QDateTime& date, const QDateTime& eventDate)
{
    add("addKeyMessage", node, key, alarmed, text, date, eventDate);
}

void AlertController::acceptMessage(Logic::Entities::IAlertNode*, const QString&) {}

void AlertController::deleteMessage(Logic::Entities::IAlertNode* node, const QString& key)
{
    if (m_bar)
        QMetaObject::invokeMethod(m_bar, "deleteMessage", Q_ARG(QVariant, nodeValue(node)), Q_ARG(QVariant, key));
}

void AlertController::clearMessages()
{
    if (m_bar)
        QMetaObject::invokeMethod(m_bar, "clear");
}

} // namespace Vesk::Orvel::Engine
