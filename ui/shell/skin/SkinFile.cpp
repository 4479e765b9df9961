/*
 * Loads a skin by name from the application's resources and hands its root object over only when
 * that is a palette.
 */
#include "ui/shell/skin/SkinFile.h"

#include "ui/shell/skin/Skin.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace Vesk::Orvel::Engine {

Logic::Skin* createSkin(QQmlEngine& engine, const QString& name, QObject* parent, QString* error)
{
    QQmlComponent file(&engine, QUrl(QStringLiteral("qrc:/Classic/Skins/%1.qml").arg(name)));
    if (!file.isReady()) {
        if (error)
            *error = file.errorString();
        return nullptr;
    }
    QObject* object = file.create();
    auto* skin = qobject_cast<Logic::Skin*>(object);
    if (!skin) {
        // When creation failed, object is null and the delete does nothing. The test below
        // compares the old pointer value only to tell the two causes apart.
        delete object;
        if (error)
            *error = object ? QStringLiteral("the skin file %1 holds no skin").arg(name) : file.errorString();
        return nullptr;
    }
    // The palette belongs to its owner, never to QML's collector.
    QQmlEngine::setObjectOwnership(skin, QQmlEngine::CppOwnership);
    skin->setParent(parent);
    return skin;
}

} // namespace Vesk::Orvel::Engine
