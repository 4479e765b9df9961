#pragma once

#include "model/ZirEnums.h"

#include <QString>
#include <QUrl>

namespace Vesk::Orvel::Engine {

// Which QML file shows the side bar of each duvovodaz type. The side bars belong to the device
// families, which register theirs from the composition point before the main window loads; a
// type that nobody registered shows the shell's empty bar, so every subsystem keeps its stripe.
// GUI thread only.
void setSideBarSource(Zir::DuvovodazType::Enum type, const QUrl& source);

// The registered file of the type, else the empty bar; an empty URL for a value that is no type.
QUrl sideBarSource(int type);

// The shell's empty side bar.
QUrl emptySideBarSource();

// Which QML file shows the legend beside a type's side bar while that bar is full page,
// registered by the family with its side bar; a type that nobody registered has none (an empty
// URL). GUI thread only.
void setLegendSource(Zir::DuvovodazType::Enum type, const QUrl& source);
QUrl legendSource(int type);

// The bar (by its name for the root UI's createBar) that shows a type's charts from its side
// bar, for a family whose side bar opens a chart bar of a layer above its own; empty for none.
// GUI thread only.
void setGraphBarName(Zir::DuvovodazType::Enum type, const QString& name);
QString graphBarName(int type);

// Which QML file shows each duvovodaz type's panel on the 1D page, registered by the families
// with their side bars, so that no family edits the page; a type that nobody registered has no
// panel (an empty URL). GUI thread only.
void setPanel1DSource(Zir::DuvovodazType::Enum type, const QUrl& source);
QUrl panel1DSource(int type);

// The document whose root finds a meeting room's current and next booking for the door screen,
// registered by the meeting-room controls; empty while nobody registered one. GUI thread only.
void setMeetingFinderSource(const QUrl& source);
QUrl meetingFinderSource();

} // namespace Vesk::Orvel::Engine
