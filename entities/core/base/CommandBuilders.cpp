/*
 * Builds command items and appends them to the caller's vector without sending them. A shared
 * helper joins key, action, address and data into an item, and the small functions differ in the
 * action and payload they choose. Only the two bus commands carry a caller's key.
 * fillInitialBinding instead reads a simulated binder and makes its addresses from the entity.
 */
#include "entities/core/base/CommandBuilders.h"

#include "entities/core/base/IEntity.h"
#include "packets/holders/AtomData.h"
#include "packets/dali/BusGetRequestData.h"
#include "packets/dali/BusSaveRequestData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliBinder.h"
#include "packets/items/SynItem.h"

namespace Vesk::Orvel::Logic {

namespace {

// A null key pointer gives the item a new random key.
void append(QVector<Rozodu::SynItem*>& items, const QUuid* key, Rozodu::Action::Enum action,
            Rozodu::Address* address, Rozodu::SynDataBase* data)
{
    auto* item = new Rozodu::SynItem(key, 0LL);
    item->setAction(action);
    item->set_address(address);
    item->set_data(data);
    items.append(item);
}

} // namespace

void _prepareSimpleBool(bool value, QVector<Rozodu::SynItem*>& items, Rozodu::Address* address)
{
    append(items, nullptr, Rozodu::Action::set, address, Rozodu::createAtom(value));
}

void _prepareReset(QVector<Rozodu::SynItem*>& items, Rozodu::Address* address)
{
    append(items, nullptr, Rozodu::Action::reset, address, nullptr);
}

void _prepareEmptySet(QVector<Rozodu::SynItem*>& items, Rozodu::Address* address)
{
    append(items, nullptr, Rozodu::Action::set, address, nullptr);
}

void _prepareSimpleRun(QVector<Rozodu::SynItem*>& items, Rozodu::Address* address)
{
    append(items, nullptr, Rozodu::Action::run, address, nullptr);
}

void _prepareBusSave(QVector<Rozodu::SynItem*>& items, Rozodu::Address* address, const QUuid& key,
                     Rozodu::BusCommand::Enum command, Rozodu::BusActionParams* parameters)
{
    auto* request = new Rozodu::BusSaveRequestData;
    request->set_index(0);
    // Only the save request sets this flag; the get request leaves it as constructed.
    request->set_async(true);
    request->set_command(command);
    request->set_parameters(parameters);
    // Passing the key on, not null, matters here: a random key would leave the caller unable to
    // match the answers to this run.
    append(items, &key, Rozodu::Action::run, address, request);
}

void _prepareBusGet(QVector<Rozodu::SynItem*>& items, Rozodu::Address* address, const QUuid& key)
{
    auto* request = new Rozodu::BusGetRequestData;
    request->set_index(0);
    append(items, &key, Rozodu::Action::get, address, request);
}

// The binder and the entity are both read without a check, so neither may be null.
void fillInitialBinding(QVector<Rozodu::SynItem*>& items, const Rozodu::JILbkKestraDaliBinder* binder,
                        const Entities::IEntity* entity, Rozodu::ClassId::Enum groupCls,
                        Rozodu::ClassId::Enum deviceCls, Rozodu::ClassId::Enum bindingCls)
{
    const Zir::BusBinding::Enum binding = binder->binding();
    // The binding goes out first, whatever its value. Group and Device then add one item with the
    // number they are bound to, so the vector grows by two for those and by one for any other
    // binding.
    append(items, nullptr, Rozodu::Action::state, entity->makeAddress(bindingCls, false),
           Rozodu::createEnum(binding, QString()));
    // The number travels as an unsigned char, which holds 0 to 255.
    if (binding == Zir::BusBinding::Group)
        items.append(Rozodu::prepareAtomSt<unsigned char>(binder->bindingGroup(), entity->makeAddress(groupCls, false)));
    else if (binding == Zir::BusBinding::Device)
        items.append(
            Rozodu::prepareAtomSt<unsigned char>(binder->bindingDevice(), entity->makeAddress(deviceCls, false)));
}

} // namespace Vesk::Orvel::Logic
