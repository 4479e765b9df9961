#pragma once

#include <QList>

class QObject;

namespace Vesk::Orvel::Engine {

// root and everything below it, each once, parents before children: QObject children, the child
// items of an item and the content item of a window. A QML document's visual tree is not all
// made of QObject children, so neither walk alone finds every named object.
QList<QObject*> objectTree(QObject* root);

} // namespace Vesk::Orvel::Engine
