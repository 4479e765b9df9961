/*
 * Makes chart answers and feeds them to a variable manager as state items. The steps are separate,
 * so a test can alter the object before it is wrapped in an atom.
 */
#include "ChartAnswers.h"

#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "sync/variables/VariableManager.h"

namespace BelvoTest::ChartAnswers {

using namespace Vesk::Orvel;

QJsonObject answer(const QString& algorithm, const QString& encoding, const QJsonValue& data, const QUuid& key)
{
    QJsonObject o{{"algorithm", algorithm}, {"encoding", encoding}, {"data", data}};
    if (!key.isNull())
        o.insert("key", key.toString(QUuid::WithoutBraces));
    return o;
}

void deliver(Synchronizer::VariableManager& manager, int entity, const QString& tag, const QJsonObject& answer,
             const QDateTime& time, Rozodu::ClassId::Enum cls)
{
    // The item's own key, new on each call and unrelated to the "key" inside the answer.
    const QUuid key = QUuid::createUuid();
    Rozodu::SynItem item(&key, time);
    item.setAction(Rozodu::Action::state);
    auto* address = new Rozodu::Address;
    address->setId(entity);
    address->setCls(int(cls));
    address->setTag(tag);
    item.set_address(address);
    item.set_data(Rozodu::createAtom(answer));
    // The item lives on the stack, so its pointer is good only until this function returns.
    manager.processItem(&item);
}

} // namespace BelvoTest::ChartAnswers
