/*
 * Does the non-template part of the prepare functions: it fills a heap-allocated SynItem and
 * returns it as a raw pointer.
 */
#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Rozodu::Detail {

SynItem* newItem(Action::Enum action, Address* address, SynDataBase* data)
{
    auto* item = new SynItem(nullptr, 0LL);
    item->setAction(action);
    item->set_address(address);
    item->set_data(data);
    return item;
}

} // namespace Vesk::Orvel::Rozodu::Detail
