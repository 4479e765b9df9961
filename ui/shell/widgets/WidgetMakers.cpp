/*
 * Keeps a table of maker functions keyed by device type and uses it to turn a record into its
 * widget.
 */
#include "ui/shell/widgets/WidgetMakers.h"

#include "model/Widget.h"
#include "ui/shell/widgets/Widget.h"

#include <QHash>

namespace Vesk::Orvel::Engine {

namespace {

QHash<int, WidgetMaker>& makers()
{
    // Built on first use, so a maker can be registered even during static initialisation.
    static QHash<int, WidgetMaker> all;
    return all;
}

} // namespace

void setWidgetMaker(Zir::EngineryType::Enum type, WidgetMaker maker)
{
    if (maker)
        makers().insert(int(type), std::move(maker));
    else
        makers().remove(int(type));
}

QSharedPointer<Widget> makeWidget(const Zir::Widget* record)
{
    if (!record)
        return {};
    const auto it = makers().constFind(int(record->get_type()));
    if (it == makers().constEnd())
        return {};
    return it.value()(record);
}

} // namespace Vesk::Orvel::Engine
