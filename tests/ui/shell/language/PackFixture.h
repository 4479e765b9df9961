#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QtTest>

#include <memory>

#include "model/ZirQml.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"

namespace LanguageTest {

// What the engine host has in place before it loads a pack: the module "Orvel" (whose
// enumerations key the packs' maps) and the shell's resources.
inline void prepareShell()
{
    Vesk::Orvel::Zir::registerZirQmlTypes();
    Vesk::Orvel::Engine::registerShellQmlTypes();
    Vesk::Orvel::Engine::initShellResources();
}

// One pack object, created the way the controller creates it.
inline std::unique_ptr<QObject> createPack(QQmlEngine& engine, const QString& file)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Classic/Language/%1.qml").arg(file)));
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning().noquote() << component.errorString();
    return object;
}

} // namespace LanguageTest
