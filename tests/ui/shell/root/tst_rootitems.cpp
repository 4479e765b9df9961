#include "support/MessageCapture.h"
#include "ui/shell/support/SceneStandIns.h"
#include "ui/shell/support/ShellHost.h"

#include "app/OrvelApp.h"
#include "app/log/OrvelLog.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"

#include <QQmlContext>
#include <QQuickWindow>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
using BelvoShellTest::ShellHost;

// The root UI's item factory inside the real application object with the stand-in host.
class tst_RootItems : public QObject
{
    Q_OBJECT

private slots:
    void host();

private:
    ShellHost* m_host = ShellHost::instance();
};

void tst_RootItems::host()
{
    QVERIFY(m_host);
    QCOMPARE(Vesk::Orvel::GetEngine(), static_cast<QObject*>(m_host));
    QVERIFY2(m_host->loadErrors().isEmpty(), qPrintable(m_host->loadErrors()));
    QCOMPARE(m_host->requestedDocument(), QUrl(QStringLiteral("qrc:/Classic/main.qml")));
    QVERIFY(m_host->window());
    QVERIFY(m_host->rootUI());
    QCOMPARE(E::getRootUI(), m_host->rootUI());
    QCOMPARE(m_host->rootUI()->size(), QSizeF(1920, 1080));

    QQmlContext* root = m_host->rootContext();
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("rootUI")), m_host->rootUI());
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("dynBarsContainer")), nullptr);
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("ui")), m_host->grid());
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("Skin")), m_host->skin());
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("Audio")), m_host->audio());
    QCOMPARE(qvariant_cast<QObject*>(root->contextProperty("Global")), m_host->global());
    QCOMPARE(root->contextProperty("navoConnected"), QVariant(false));
    QCOMPARE(m_host->grid()->c(), 54.f);
    QCOMPARE(m_host->grid()->i(), 6.f);
    QCOMPARE(E::MessageController::m_current, m_host->messages());
    QCOMPARE(m_host->messages()->langString("applicationModeConfigOn"), QStringLiteral("Configuration Mode"));
    QTRY_COMPARE(m_host->calls, QStringList{QStringLiteral("start:")});
}

BELVO_SHELL_TEST_MAIN(tst_RootItems)

#include "tst_rootitems.moc"
