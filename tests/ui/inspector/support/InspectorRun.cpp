/*
 * Starts the shell for inspector tests, waits until its project is usable and reads what the
 * inspector shows. The readers find parts of the bar by object name and return null, an empty list
 * or a marker text when a part is absent. Tests start through runInspectorTest and call
 * awaitDemoSignedIn before they rely on the project.
 */
#include "InspectorRun.h"

#include "ui/shell/support/RunLookup.h"
#include "ui/shell/support/VeskRun.h"

#include "entities/registry/GenericEntities.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/project/Project.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

namespace BelvoInspectorTest {

using namespace BelvoShellTest::Run;

QQuickItem* inspectorBar()
{
    return shownBar(QStringLiteral("inspectorBar"));
}

QQuickItem* inspectorPage()
{
    // The loader's item is read as a property, and the result is null while nothing is loaded.
    QQuickItem* loader = inspectorBar() ? child(inspectorBar(), QStringLiteral("entityLoader")) : nullptr;
    return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
}

// Returns names without the four-character prefix, so "tab_info" gives "info". Hidden tabs are
// left out.
QStringList inspectorTabs()
{
    QStringList out;
    QQuickItem* header = inspectorBar() ? child(inspectorBar(), QStringLiteral("tabHeader")) : nullptr;
    for (QQuickItem* item : header ? header->childItems() : QList<QQuickItem*>())
        if (item->objectName().startsWith(QLatin1String("tab_")) && item->isVisible())
            out << item->objectName().mid(4);
    return out;
}

QString inspectorRow(const QString& caption)
{
    QObject* page = inspectorPage();
    const QJsonArray rows = page ? page->property("info").toJsonArray() : QJsonArray();
    for (const QJsonValue& value : rows)
        if (value.toObject().value("key").toString() == caption)
            return value.toObject().value("val").toVariant().toString();
    return QStringLiteral("<none>");
}

// Drops the expression's value: an empty string means it ran without error.
QString evaluate(const QString& expression)
{
    QQmlExpression call(host()->rootContext(), nullptr, expression);
    call.evaluate();
    return call.hasError() ? call.error().toString() : QString();
}

void awaitDemoSignedIn()
{
    QVERIFY(host());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    // Both conditions have to hold at the same moment, with up to 30 seconds allowed.
    QTRY_VERIFY_WITH_TIMEOUT(host()->logic()->projectStatus() == Vesk::Orvel::Logic::ProjectStatus::Active
                                 && !host()->logic()->isDispatching(),
                             30000);
    QTRY_VERIFY(Vesk::Orvel::Engine::getRootUI()->project());
    host()->logic()->zirCfg()->setLogged(true);
}

int runInspectorTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest)
{
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = [] {
        RegistryTest::addGenericClasses(Vesk::Orvel::Logic::Entities::EntityFactory::live());
        // The local QSettings writes its change to the file when the hook returns.
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ShowIntro"), false);
    };
    return BelvoShellTest::runVeskTest(argc, argv, makeTest, setup);
}

} // namespace BelvoInspectorTest
