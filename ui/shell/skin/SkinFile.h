#pragma once

#include <QString>

class QObject;
class QQmlEngine;

namespace Vesk::Orvel::Logic {
class Skin;
}

namespace Vesk::Orvel::Engine {

// The skin file "qrc:/Classic/Skins/<name>.qml", created in engine with parent as its owner.
// Null when the file does not load or its root is no skin; error then says why.
Logic::Skin* createSkin(QQmlEngine& engine, const QString& name, QObject* parent, QString* error = nullptr);

} // namespace Vesk::Orvel::Engine
