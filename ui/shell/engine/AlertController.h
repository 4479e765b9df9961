#pragma once

#include "entities/core/alerts/IAlertController.h"

#include <QPair>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QString>

#include <functional>

class VeskAudio;

namespace Vesk::Orvel::Logic::Entities {
class IEntity;
}

namespace Vesk::Orvel::Engine {

// Hands the alerts of a project's entities to one QML alert bar, kind 0 the events bar, kind 1
// the alarms bar, and keeps one alert sound running per (entity, key) from its first message
// until it is accepted, deleted or cleared. Before the bar exists a message is not shown, but
// its sound starts all the same. GUI thread only.
class AlertController : public Logic::IAlertController
{
public:
    // The audio player is asked for at every sound, since the engine host makes it after its
    // controllers; a null player plays nothing but the bookkeeping goes on.
    AlertController(std::function<VeskAudio*()> audio, int kind);
    AlertController(VeskAudio* audio, int kind);
    ~AlertController() override;

    int kind() const { return m_kind; }
    QQuickItem* bar() const { return m_bar; }
    void setBar(QQuickItem* bar) { m_bar = bar; }
    // The alerts whose sound runs.
    int sounding() const { return m_sounding.size(); }

    void addRawMessage(Logic::Entities::IAlertNode* node, const QString& key, bool alarmed, const QString& text,
                       const QDateTime& date, const QDateTime& eventDate) override;
    void addKeyMessage(Logic::Entities::IAlertNode* node, const QString& key, bool alarmed, const QString& text,
                       const QDateTime& date, const QDateTime& eventDate) override;
    void acceptMessage(Logic::Entities::IAlertNode* node, const QString& key) override;
    void deleteMessage(Logic::Entities::IAlertNode* node, const QString& key) override;
    void clearMessages() override;

private:
    using Pair = QPair<Logic::Entities::IEntity*, QString>;

    void add(const char* function, Logic::Entities::IAlertNode* node, const QString& key, bool alarmed,
             const QString& text, const QDateTime& date, const QDateTime& eventDate);
    void silence(const Pair& pair);

    std::function<VeskAudio*()> m_audio;
    int m_kind;
    QPointer<QQuickItem> m_bar;
    QSet<Pair> m_sounding;
};

} // namespace Vesk::Orvel::Engine
