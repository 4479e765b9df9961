#pragma once

#include <QUrl>

namespace Vesk::Orvel::Engine {

// Which QML file makes the preferences' meeting-room account check. The check belongs to the
// inspector layer, which registers its document before the main window loads; without one the
// accounts page lists the accounts and cannot check them. GUI thread only.
void setAccountCheckSource(const QUrl& source);
QUrl accountCheckSource();

} // namespace Vesk::Orvel::Engine
