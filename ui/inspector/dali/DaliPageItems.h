#pragma once

#include "entities/core/base/IEntity.h"
#include "ui/inspector/builders/InspectorBuilders.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <QVector>

#include <type_traits>

namespace Vesk::Orvel::Logic::HardwareControls {

// The set items of a DALI page's save, gathered for one send: each call compares one unit with
// the view bound to it and adds an item only when the view holds another value; a view the page
// did not bind adds none. Every item is addressed with its path.
class DaliPageItems
{
public:
    explicit DaliPageItems(Entities::IEntity* entity) : m_entity(entity) {}

    Rozodu::Address* address(const Rozodu::JIItemReader* unit) const
    {
        return m_entity->makeAddress(Rozodu::ClassId::Enum(unit->clsId()), true);
    }

    template<typename Unit>
    void atom(Unit* unit, Engine::StoredChannelView* view)
    {
        using Value = std::decay_t<decltype(unit->stored().value())>;
        if (view)
            _prepare_Atom<Value>(unit->stored().value(), view, "value", m_items, address(unit));
    }

    // By key, the prefix cut from it.
    template<typename Unit>
    void enumerated(Unit* unit, Engine::StoredChannelView* view, const QString& prefix = QString())
    {
        if (view)
            _prepare_Enum(unit->stored().value(), view, "value", m_items, address(unit), prefix);
    }

    template<typename Unit>
    void flags(Unit* unit, Engine::StoredChannelView* view)
    {
        if (view)
            _prepare_Flags(unit->stored().value(), view, "value", m_items, address(unit));
    }

    QVector<Rozodu::SynItem*>& items() { return m_items; }

private:
    Entities::IEntity* m_entity;
    QVector<Rozodu::SynItem*> m_items;
};

} // namespace Vesk::Orvel::Logic::HardwareControls
