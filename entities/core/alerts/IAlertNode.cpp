/*
 * Remembers which message keys were navigated and turns an accepted key into a command for the
 * entity's device. acceptMessage only forwards to the subclass's accept, and the device hears of
 * it when that implementation calls trySend. There the key is split into a class name and a tag,
 * checked, and sent as one set item.
 */
#include "entities/core/alerts/IAlertNode.h"

#include "entities/core/EntitiesCoreLog.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/base/IEntity.h"
#include "packets/items/Address.h"
#include "packets/alerts/AlertCommand.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/EnumData.h"
#include "packets/items/SynItem.h"

#include <QMetaEnum>

namespace Vesk::Orvel::Logic::Entities {

IAlertNode::IAlertNode(QObject* parent) : QObject(parent) {}

IAlertNode::~IAlertNode() = default;

void IAlertNode::setNavigated(const QString& key)
{
    m_navigated.insert(key);
}

void IAlertNode::acceptMessage(const QString& key)
{
    accept(key);
}

bool IAlertNode::getNavigated(const QString& key) const
{
    return m_navigated.contains(key);
}

void IAlertNode::resetNavigated(const QString& key)
{
    m_navigated.remove(key);
}

void IAlertNode::trySend(const QString& key)
{
    IEntity* target = entity();
    if (!target)
        return;
    const QStringList parts = key.split(QLatin1Char('/'));
    // A bare "Indicator_Alarms" gives one part and stops here; a tag that itself holds a slash
    // gives three or more and stops too.
    if (parts.size() != 2)
        return;
    bool known = false;
    // The flag is needed because keyToValue returns -1 for an unknown name, which alone looks like
    // an ordinary number.
    const int cls =
        QMetaEnum::fromType<Rozodu::ClassId::Enum>().keyToValue(parts.first().toLatin1().constData(), &known);
    if (!known || parts.last().isEmpty())
        return;
    // The alarms bar offers acceptance only to editors of a device; any other caller is held
    // to the same rule here, whatever the QML shows.
    if (const auto* shell = qobject_cast<const EngineryShell*>(target);
        shell && shell->absAccessRights() != Auth::AccessRights::Editor) {
        qCWarning(lcEntitiesCore, "%s", qPrintable(QStringLiteral("acceptance of %1 not sent to device %2: no editor right")
                                                       .arg(key)
                                                       .arg(target->devId())));
        return;
    }
    // The null key gives the item a new random key; sendBundle takes the item over, so it is not
    // deleted here.
    auto* item = new Rozodu::SynItem(nullptr, 0LL);
    item->setAction(Rozodu::Action::set);
    item->set_address(target->makeAddress(Rozodu::ClassId::Enum(cls), parts.last(), true));
    item->set_data(Rozodu::createEnum(Rozodu::AlertCommand::Accept, QString()));
    target->sendBundle(QVector<Rozodu::SynItem*>{item});
}

} // namespace Vesk::Orvel::Logic::Entities
