/*
 * Turns records, function ids and plain values into the devices and packet items the generic tests
 * work with. kinds() is the table the tests loop over, and buildLive() and buildTwin() pick a
 * class from the enginery type stored in a record. Items start as JSON in itemJson(), may gain a
 * value in withValue(), and are read back by deliver(), which passes them to the manager's
 * variable manager under the session mutex. state(), deliverValue() and request() are shorter ways
 * into that same path.
 */
#include "GenericFixture.h"

#include "app/AppQml.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/generic/GenericQml.h"
#include "history/HistoryQml.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/DashboardObject.h"
#include "entities/generic/live/EditorObject.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/live/PortalObject.h"
#include "entities/generic/live/RegulatorObject.h"
#include "entities/generic/live/SelectorObject.h"
#include "entities/generic/simulated/ButtonCouple.h"
#include "entities/generic/simulated/DashboardCouple.h"
#include "entities/generic/simulated/EditorCouple.h"
#include "entities/generic/simulated/IndicatorCouple.h"
#include "entities/generic/simulated/PortalCouple.h"
#include "entities/generic/simulated/RegulatorCouple.h"
#include "entities/generic/simulated/SelectorCouple.h"
#include "model/Sender.h"
#include "packets/items/Address.h"
#include "packets/holders/NamedValue.h"
#include "packets/items/SynItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>

namespace GenericTest {

namespace E = O::Logic::Entities;
namespace L = E::GenericLayout;

QVector<int> Kind::functions() const
{
    // The order is part of the result, since the tests compare this list with the registration
    // order. A Portal gives title, surfaces, url, locationID.
    return QVector<int>{int(base.title), int(base.surfaces)} + own;
}

QVector<int> Kind::twinFunctions() const
{
    // Filters functions() without reordering it. Only the Indicator names a live-only function, so
    // its twin list ends at alarms and lacks charts.
    QVector<int> list;
    for (int cls : functions())
        if (!liveOnly.contains(cls))
            list << cls;
    return list;
}

QVector<Kind> kinds()
{
    // The function ids are enumerators of different layout types, so the callers cast them to int
    // to share one vector type.
    const auto make = [](const char* type, const L::Kind& base, const QVector<int>& own, bool validAtBirth = false,
                         const QVector<int>& liveOnly = {}) {
        Kind k;
        k.type = QString::fromLatin1(type);
        k.base = base;
        k.own = own;
        k.validAtBirth = validAtBirth;
        k.liveOnly = liveOnly;
        return k;
    };
    return {make("Button", L::Button::kind, {int(L::Button::on)}),
            make("Dashboard", L::Dashboard::kind, {int(L::Dashboard::url)}, true),
            make("Portal", L::Portal::kind, {int(L::Portal::url), int(L::Portal::locationID)}, true),
            make("Selector", L::Selector::kind, {int(L::Selector::mode)}),
            make("Indicator", L::Indicator::kind,
                 {int(L::Indicator::metrics), int(L::Indicator::alarms), int(L::Indicator::charts)}, true,
                 {int(L::Indicator::charts)}),
            make("Regulator", L::Regulator::kind, {int(L::Regulator::level)}),
            make("Editor", L::Editor::kind, {int(L::Editor::forms)}, true)};
}

Kind kind(const QString& type)
{
    for (const Kind& k : kinds())
        if (k.type == type)
            return k;
    // An unknown name gives a Kind with an empty type and no own functions. A caller that takes
    // own.first() therefore needs a name from the table.
    return {};
}

std::unique_ptr<E::EngineryObject> buildLive(LightTest::Record& rec, O::Synchronizer::INavoManager* manager)
{
    // The constructors receive the address of a member of rec, not of a copy, so rec should be
    // kept for as long as the device.
    const O::Zir::Enginery* e = &rec.enginery;
    switch (e->get_type()) {
    case O::Zir::EngineryType::Button:
        return std::make_unique<E::ButtonObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::Dashboard:
        return std::make_unique<E::DashboardObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::Portal:
        return std::make_unique<E::PortalObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::Selector:
        return std::make_unique<E::SelectorObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::Indicator:
        return std::make_unique<E::IndicatorObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::Regulator:
        return std::make_unique<E::RegulatorObject>(e, rec.providers, manager);
    case O::Zir::EngineryType::Editor:
        return std::make_unique<E::EditorObject>(e, rec.providers, manager);
    default:
        // Types outside the family give null, which Bench checks before it touches the device.
        return nullptr;
    }
}

std::unique_ptr<E::EngineryCouple> buildTwin(LightTest::Record& rec, O::Synchronizer::INavoManager* manager)
{
    const O::Zir::Enginery* e = &rec.enginery;
    switch (e->get_type()) {
    case O::Zir::EngineryType::Button:
        return std::make_unique<E::ButtonCouple>(e, rec.providers, manager);
    case O::Zir::EngineryType::Dashboard:
        return std::make_unique<E::DashboardCouple>(e, rec.providers, manager);
    case O::Zir::EngineryType::Portal:
        return std::make_unique<E::PortalCouple>(e, rec.providers, manager);
    case O::Zir::EngineryType::Selector:
        return std::make_unique<E::SelectorCouple>(e, rec.providers, manager);
    case O::Zir::EngineryType::Indicator:
        return std::make_unique<E::IndicatorCouple>(e, rec.providers, manager);
    case O::Zir::EngineryType::Regulator:
        return std::make_unique<E::RegulatorCouple>(e, rec.providers, manager);
    case O::Zir::EngineryType::Editor:
        return std::make_unique<E::EditorCouple>(e, rec.providers, manager);
    default:
        // As with the live devices, a type outside the family gives null instead of a twin.
        return nullptr;
    }
}

E::IGenericObject* generic(QObject* device)
{
    // A cast by C++ run-time type: null when the object does not implement the interface, and also
    // when it is null itself.
    return dynamic_cast<E::IGenericObject*>(device);
}

E::IJenericCouple* genericTwin(QObject* twin)
{
    return dynamic_cast<E::IJenericCouple*>(twin);
}

namespace {

QJsonObject itemJson(int device, int cls, O::Rozodu::Action::Enum action, const QString& tag, int modes,
                     const QString& sender)
{
    // Every item gets a fresh random key, which request() later reads back from the JSON.
    const QUuid key = QUuid::createUuid();
    O::Rozodu::SynItem item(&key, 0LL);
    item.setAction(action);
    if (modes != 0)
        item.setFlags(O::Rozodu::SynItem::Flags(QFlag(modes)));
    auto* address = new O::Rozodu::Address;
    address->setId(device);
    address->setCls(cls);
    // Tests for null and not for empty, so an empty tag is still written. That keeps an item with
    // tag "" apart from an item without a tag.
    if (!tag.isNull())
        address->setTag(tag);
    item.set_address(address);
    if (!sender.isEmpty()) {
        auto* who = new O::Auth::Sender;
        auto* data = new O::Auth::SenderUserData;
        data->setDisplayName(sender);
        // The id is the same for every sender; only the display name tells two senders apart.
        data->setId(7);
        who->set_data(data);
        item.set_sender(who);
    }
    return item.save();
}

} // namespace

QJsonObject state(int device, int cls, const QString& tag, int modes, const QString& sender)
{
    return itemJson(device, cls, O::Rozodu::Action::state, tag, modes, sender);
}

QJsonObject withValue(QJsonObject item, const QJsonValue& value)
{
    // The item is taken by value, so the caller's object keeps its old content. A "data" entry
    // already present is replaced.
    item.insert(QStringLiteral("data"), QJsonObject{{"value", value}});
    return item;
}

void deliver(BelvoTest::RecordingNavoManager& manager, const QJsonObject& json)
{
    O::Rozodu::SynItem item;
    item.fill(json);
    // Locked only after the JSON has been read, then held until processItem() returns, so whatever
    // the item triggers directly runs under the session mutex. The item lives on the stack and
    // ends with this call.
    QMutexLocker lock(&manager.mutex());
    manager.variableManager().processItem(&item);
}

void deliverValue(BelvoTest::RecordingNavoManager& manager, int device, int cls, const QJsonValue& value,
                  const QString& tag, int modes)
{
    deliver(manager, withValue(state(device, cls, tag, modes), value));
}

QUuid request(BelvoTest::RecordingNavoManager& manager, int device, int cls, O::Rozodu::Action::Enum action,
              const QJsonValue& value, const QString& tag)
{
    // An undefined value leaves "data" out altogether, while a JSON null is still sent as
    // {"value": null}.
    QJsonObject json = itemJson(device, cls, action, tag, 0, QString());
    if (!value.isUndefined())
        json = withValue(json, value);
    deliver(manager, json);
    return QUuid(json.value(QStringLiteral("key")).toString());
}

QString namedText(const QList<O::Rozodu::NamedValue>& list)
{
    QStringList parts;
    // QJsonDocument holds only an array or an object at its top level, so each value is wrapped in
    // an array and the brackets are cut off again: 21 becomes "[21]" and then "21".
    for (const O::Rozodu::NamedValue& record : list)
        parts << record.name() + '='
                + QString::fromUtf8(QJsonDocument(QJsonArray{record.value()}).toJson(QJsonDocument::Compact))
                      .mid(1)
                      .chopped(1)
                + (record.invalid() ? QStringLiteral("!") : QString());
    return parts.join(' ');
}

void registerGenericTypes()
{
    qRegisterMetaType<const QObject*>("const QObject*");
    O::System::registerAppQmlTypes();
    O::Logic::Entities::registerEntityCoreQmlTypes();
    // The chart assistants the indicator's managers hand out.
    O::Logic::Entities::registerHistoryQmlTypes();
    O::Logic::Entities::registerGenericQmlTypes();
}

} // namespace GenericTest
