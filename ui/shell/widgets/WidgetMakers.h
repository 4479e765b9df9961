#pragma once

#include "model/ZirEnums.h"

#include <QSharedPointer>

#include <functional>

namespace Vesk::Orvel::Zir {
class Widget;
}

namespace Vesk::Orvel::Engine {

class Widget;

// The kinds of plan widget live in the controls layer, above the shell; each registers a maker
// for the device type it shows from the composition point, before any project loads. A type
// without a maker has no widget: its records are skipped.
using WidgetMaker = std::function<QSharedPointer<Widget>(const Zir::Widget* record)>;

// An empty maker takes the type's maker away.
void setWidgetMaker(Zir::EngineryType::Enum type, WidgetMaker maker);

// The widget for the record's type, not yet given its device; null without a maker for that type.
QSharedPointer<Widget> makeWidget(const Zir::Widget* record);

} // namespace Vesk::Orvel::Engine
