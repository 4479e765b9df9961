/*
 * Picks by the address's scheme how a dashboard is shown: the system's browser, a QML page created
 * under the root UI, or a modal bar for everything else, web addresses included when the external
 * browser is off.
 */
#include "ui/controls/generic/OpenDashboard.h"

#include "app/settings/CoreOptions.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"

#include <QDesktopServices>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

namespace {

constexpr const char* kDashboardBar = "Classic/Duvovodaz/Generics/DashboardModalBar";

} // namespace

void openDashboard(const QString& header, const QUrl& url)
{
    using Vesk::Orvel::Engine::RootUIControl;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (Vesk::Orvel::GetCoreOptions()->useExternalBrowser()) {
            QDesktopServices::openUrl(url);
            return;
        }
    }
    RootUIControl* root = Vesk::Orvel::Engine::getRootUI();
    if (!root)
        return;
    if (scheme == QLatin1String("qml")) {
        // The page shows itself and may close itself; until then it goes with the root.
        if (QQuickItem* page = root->createItem(url.toString())) {
            // JavaScript ownership lets the page destroy itself; the parent keeps the garbage
            // collector from taking it earlier.
            page->setParent(root);
            QQmlEngine::setObjectOwnership(page, QQmlEngine::JavaScriptOwnership);
        }
        // Left even when no page was made: a qml address never falls through to the modal bar.
        return;
    }
    QVariantMap properties;
    properties.insert(QStringLiteral("header"), header);
    properties.insert(QStringLiteral("url"), url);
    if (Vesk::Orvel::Engine::ModalBar* bar = root->createBar(QLatin1String(kDashboardBar), properties))
        bar->open();
}
