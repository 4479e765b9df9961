/*
 * Forwards alert calls to functions of the QML bar and keeps the audio player in step with them.
 * Both kinds of message go through one helper, which shows the message and then starts a sound
 * unless that entity and key already have one. Accepting and deleting both go through silence(),
 * which stops only what the set of sounding pairs still holds; clearing empties that set in one
 * go.
 */
#include "ui/shell/engine/AlertController.h"

#include "entities/core/alerts/IAlertNode.h"
#include "entities/core/base/IEntity.h"
#include "ui/shell/audio/VeskAudio.h"

#include <QDateTime>
#include <QVariant>

#include <utility>

namespace Vesk::Orvel::Engine {

namespace {

// The bar's functions are called with QVariant arguments throughout, so the node travels as a
// QObject pointer wrapped in one.
QVariant nodeValue(Logic::Entities::IAlertNode* node)
{
    return QVariant::fromValue<QObject*>(node);
}

Logic::Entities::IEntity* entityOf(Logic::Entities::IAlertNode* node)
{
    return node ? node->entity() : nullptr;
}

} // namespace

AlertController::AlertController(std::function<VeskAudio*()> audio, int kind)
    : m_audio(std::move(audio))
    , m_kind(kind)
{
}

AlertController::AlertController(VeskAudio* audio, int kind)
    : AlertController([audio] { return audio; }, kind)
{
}

AlertController::~AlertController() = default;

void AlertController::add(const char* function, Logic::Entities::IAlertNode* node, const QString& key, bool alarmed,
                          const QString& text, const QDateTime& date, const QDateTime& eventDate)
{
    Logic::Entities::IEntity* entity = entityOf(node);
    // A null key is refused, but an empty, non-null one passes and counts as a key of its own.
    if (!entity || key.isNull())
        return;
    if (m_bar)
        QMetaObject::invokeMethod(m_bar, function, Q_ARG(QVariant, nodeValue(node)), Q_ARG(QVariant, key),
                                  Q_ARG(QVariant, alarmed), Q_ARG(QVariant, text), Q_ARG(QVariant, date),
                                  Q_ARG(QVariant, eventDate));
    const Pair pair(entity, key);
    // A repeated add for the same entity and key has reached the bar by now, but starts no second
    // sound.
    if (m_sounding.contains(pair))
        return;
    m_sounding.insert(pair);
    if (VeskAudio* audio = m_audio ? m_audio() : nullptr)
        audio->playAlert(entity, key, m_kind);
}

void AlertController::silence(const Pair& pair)
{
    // False when the pair is not sounding, so accepting and then deleting one alert stops its
    // sound once.
    if (!m_sounding.remove(pair))
        return;
    if (VeskAudio* audio = m_audio ? m_audio() : nullptr)
        audio->stopAlert(pair.first, pair.second, m_kind);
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

void AlertController::acceptMessage(Logic::Entities::IAlertNode* node, const QString& key)
{
    Logic::Entities::IEntity* entity = entityOf(node);
    if (!entity || key.isNull())
        return;
    // The bar is not called here: acceptance only ends the sound.
    silence(Pair(entity, key));
}

void AlertController::deleteMessage(Logic::Entities::IAlertNode* node, const QString& key)
{
    Logic::Entities::IEntity* entity = entityOf(node);
    if (!entity || key.isNull())
        return;
    if (m_bar)
        QMetaObject::invokeMethod(m_bar, "deleteMessage", Q_ARG(QVariant, nodeValue(node)), Q_ARG(QVariant, key));
    silence(Pair(entity, key));
}

void AlertController::clearMessages()
{
    if (m_bar)
        QMetaObject::invokeMethod(m_bar, "clear");
    // Emptied before the player is asked for, so the bookkeeping is reset even when there is none.
    const QSet<Pair> sounding = std::exchange(m_sounding, {});
    VeskAudio* audio = m_audio ? m_audio() : nullptr;
    if (!audio)
        return;
    for (const Pair& pair : sounding)
        audio->stopAlert(pair.first, pair.second, m_kind);
}

} // namespace Vesk::Orvel::Engine
