/*
 * Holds what the inspector pages share: public slots that forward to the virtual get(), set() and
 * reset(), the Info rows, and the tracking of edits. Each bound view reports to calcChanged(),
 * which folds them all into m_changed. That flag also ends a wait: sendItems() or cancel()
 * disables the page, and calcChanged() enables it again once no view holds an edit.
 */
#include "ui/inspector/base/EntityCtrl.h"

#include "entities/core/base/IEntity.h"
#include "packets/items/SynItem.h"
#include "ui/inspector/InspectorLog.h"
#include "ui/inspector/base/InspectorSession.h"
#include "ui/shell/channels/StoredChannelView.h"
#include "ui/shell/language/MessageController.h"

#include <QJsonObject>
#include <QJsonValue>

namespace Vesk::Orvel::Logic::HardwareControls {

EntityCtrl::EntityCtrl(QQuickItem* parent) : QQuickItem(parent) {}

EntityCtrl::~EntityCtrl() = default;

void EntityCtrl::setInitialGet(bool on)
{
    m_initialGet = on;
}

// Only stores the id. The derived bases look their entity up at component completion, so a later
// change doesn't switch the page to another entity.
void EntityCtrl::setEntityId(int id)
{
    m_entityId = id;
}

QJsonArray EntityCtrl::info() const
{
    QJsonArray rows;
    for (auto it = m_info.cbegin(); it != m_info.cend(); ++it)
        rows.append(QJsonObject{{QStringLiteral("key"), it.key()}, {QStringLiteral("val"), QJsonValue::fromVariant(it.value())}});
    return rows;
}

// The bytes 1, 255 and 16 give "1;255;16"; an empty vector gives an empty string.
QString EntityCtrl::toInfoValue(const QVector<unsigned char>& bytes)
{
    QStringList parts;
    parts.reserve(bytes.size());
    for (unsigned char byte : bytes)
        parts << QString::number(byte);
    return parts.join(QLatin1Char(';'));
}

void EntityCtrl::load()
{
    get(false);
}

void EntityCtrl::save()
{
    set();
}

void EntityCtrl::cancel()
{
    // Disables the page while the views go back; if some of them settle later, calcChanged() lifts
    // this when the last edit is gone.
    setIsActionPending(true);
    reset();
    // Views that held no edit leave `changed` as it was; nothing is then awaited.
    if (!m_changed)
        setIsActionPending(false);
}

// Does nothing by default, as does set(), so a page without anything to fetch or send needs no
// override.
void EntityCtrl::get(bool) {}

void EntityCtrl::set() {}

void EntityCtrl::reset()
{
    // The views belong to the QML page and may be destroyed before this element; their QPointer
    // then reads null and is skipped.
    for (const auto& view : qAsConst(m_views))
        if (view)
            view->reset();
}

void EntityCtrl::updateEntityInfo()
{
    emit infoChanged();
}

void EntityCtrl::calcChanged()
{
    bool any = false;
    for (const auto& view : qAsConst(m_views))
        any = any || (view && view->changed());
    // Only a transition goes further, so changedChanged() is not repeated for each view that joins
    // an edit already under way.
    if (any == m_changed)
        return;
    m_changed = any;
    emit changedChanged();
    // With two edited views, the first to settle leaves the page disabled, as `any` is still true;
    // the second one enables it.
    if (m_actionPending && !m_changed)
        setIsActionPending(false);
}

void EntityCtrl::addInfo(const char* key, const QVariant& value)
{
    // The row is filed under the translated text, so removeInfo() finds it only while the key
    // still resolves to that text. Adding the same caption again replaces the value.
    m_info.insert(Engine::MessageController::currentText(key), value);
}

void EntityCtrl::removeInfo(const char* key)
{
    m_info.remove(Engine::MessageController::currentText(key));
}

void EntityCtrl::addRawInfo(const char* caption, const QVariant& value)
{
    m_info.insert(QString::fromUtf8(caption), value);
}

void EntityCtrl::removeRawInfo(const char* caption)
{
    m_info.remove(QString::fromUtf8(caption));
}

Engine::StoredChannelView* EntityCtrl::bindChannel(const char* name, IStoredChannel* channel)
{
    auto* view = qobject_cast<Engine::StoredChannelView*>(property(name).value<QObject*>());
    if (!view)
        return nullptr;
    view->setChannel(channel);
    // On a first binding the view is connected after it got its channel, so an edit state caused
    // by setChannel() is picked up by the direct calcChanged() below. The unique connection keeps
    // a repeated binding from doubling the calls.
    connect(view, &Engine::StoredChannelView::changedChanged, this, &EntityCtrl::calcChanged, Qt::UniqueConnection);
    m_views.insert(QString::fromLatin1(name), view);
    calcChanged();
    return view;
}

void EntityCtrl::setIsActionPending(bool pending)
{
    m_actionPending = pending;
    setEnabled(!pending);
}

bool EntityCtrl::sendItems(Entities::IEntity* entity, const QVector<Rozodu::SynItem*>& items, bool awaitAnswer)
{
    if (items.isEmpty())
        return false;
    // The comparison relies on AccessRights being ordered from weaker to stronger. An empty list
    // has returned before this, so it logs no refusal.
    if (!entity || editRights(*entity, inspectorProject()) < Auth::AccessRights::Editor) {
        qCWarning(lcInspector).noquote() << "no right to change" << (entity ? entity->name() : QStringLiteral("(no entity)"))
                                         << (entity ? entity->devId() : m_entityId) << "; nothing is sent";
        qDeleteAll(items);
        return false;
    }
    // Raised before the send, so that an answer which settles the views while sendBundle() is
    // still running finds the wait in place and can end it.
    if (awaitAnswer)
        setIsActionPending(true);
    entity->sendBundle(items);
    return true;
}

void EntityCtrl::getItems(const Entities::IEntity* entity, const QVector<Rozodu::ClassId::Enum>& classes)
{
    if (entity && !classes.isEmpty())
        entity->getBundle(classes.constData(), classes.size());
}

} // namespace Vesk::Orvel::Logic::HardwareControls
