#pragma once

#include "entities/core/alerts/IAlertController.h"

#include <QPointer>
#include <QQuickItem>

namespace Vesk::Orvel::Engine {

// Hands the alerts of a project's entities to one QML alert bar: kind 0 the events bar, kind 1
// the alarms bar. Until the bar exists, and when it has none of the bar's functions, an alert
// only goes to the log. No alert sound plays yet.
class AlertController : public Logic::IAlertController
{
public:
    explicit AlertController(int kind);
    ~AlertController() override;

    int kind() const { return m_kind; }
    QQuickItem* bar() const { return m_bar; }
    void setBar(QQuickItem* bar) { m_bar = bar; }

    void addRawMessage(Logic::Entities::IAlertNode* node, const QString& key, bool alarmed, const QString& text,
                       const QDateTime& date, const QDateTime& eventDate) override;
    void addKeyMessage(Logic::Entities::IAlertNode* node, const QString& key, bool alarmed, const QString& text,
                       const QDateTime& date, const QDateTime& eventDate) override;
    void acceptMessage(Logic::Entities::IAlertNode* node, const QString& key) override;
    void deleteMessage(Logic::Entities::IAlertNode* node, const QString& key) override;
    void clearMessages() override;

private:
    void add(const char* function, Logic::Entities::IAlertNode* node, const QString& key, bool alarmed,
             const QString& text, const QDateTime& date, const QDateTime& eventDate);

    int m_kind;
    QPointer<QQuickItem> m_bar;
};

} // namespace Vesk::Orvel::Engine
