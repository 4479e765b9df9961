// The demo project through the program's own engine host, real UI session and in-process
// gateway: a channel view and a check box on the first dimming light's on/off channel follow the
// light's twin through a switching command of that light alone.
#include "ui/shell/support/VeskRun.h"

#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "ui/shell/channels/StoredChannelView.h"
#include "ui/shell/engine/VeskView.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Logic::Entities;
namespace L = Vesk::Orvel::Logic;
using Vesk::Orvel::Engine::StoredChannelView;

namespace {

// The demo's first dimming light.
constexpr int kLight = 2;

L::LNavoUISession* session()
{
    return BelvoShellTest::veskView()->logic();
}

QQuickWindow* mainWindow()
{
    return qobject_cast<QQuickWindow*>(BelvoShellTest::veskView()->mainWindow());
}

} // namespace

class tst_ChannelViewDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void followsTheTwin();

private:
    std::unique_ptr<QQuickItem> m_editors;
};

void tst_ChannelViewDemo::initTestCase()
{
    QVERIFY(BelvoShellTest::veskView());
    QVERIFY(mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QTRY_VERIFY_WITH_TIMEOUT(session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching(),
                             30000);
    QQmlComponent component(BelvoShellTest::veskView());
    component.setData("import QtQuick 2.15\n"
                      "import Orvel 1.0\n"
                      "import \"qrc:/Classic/Common/Controls/StoredChannelViews\" as V\n"
                      "Item {\n"
                      "    StoredChannelView { objectName: \"view\" }\n"
                      "    V.CheckBox { objectName: \"check\"; x: 100; y: 100; input.text: \"Desk lamp\" }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/channelviewdemo/Editors.qml")));
    m_editors.reset(qobject_cast<QQuickItem*>(component.create()));
    QVERIFY2(m_editors, qPrintable(component.errorString()));
    m_editors->setParentItem(mainWindow()->contentItem());
}

void tst_ChannelViewDemo::cleanupTestCase()
{
    m_editors.reset();
}

void tst_ChannelViewDemo::followsTheTwin()
{
    const auto& entities = session()->entities();
    QVERIFY(entities);
    QPointer<E::DimmingLightObject> light = qobject_cast<E::DimmingLightObject*>(entities->getEnginery(kLight).data());
    QVERIFY(light);
    auto* view = m_editors->findChild<StoredChannelView*>(QStringLiteral("view"));
    auto* check = m_editors->findChild<StoredChannelView*>(QStringLiteral("check"));
    QVERIFY(view && check);
    view->setChannel(light->on());
    check->setChannel(light->on());
    // The twin's initial state, whichever the demo gives it.
    QTRY_VERIFY_WITH_TIMEOUT(view->valid() && view->isEnabled(), 10000);
    const bool before = light->isOn();
    QCOMPARE(view->current(), QVariant(before));
    QCOMPARE(check->value(), QVariant(before));

    // What the view and the check box show, in the order they change.
    QStringList seen;
    connect(view, &QQuickItem::enabledChanged, this,
            [&] { seen << QStringLiteral("view enabled %1").arg(view->isEnabled()); });
    connect(view, &StoredChannelView::currentChanged, this,
            [&] { seen << QStringLiteral("view current %1").arg(view->current().toBool()); });
    connect(check, &QQuickItem::enabledChanged, this, [&] {
        seen << QStringLiteral("check enabled %1 %2").arg(check->isEnabled()).arg(check->property("opacity").toReal());
    });
    connect(check, &StoredChannelView::valueChanged, this,
            [&] { seen << QStringLiteral("check value %1").arg(check->value().toBool()); });
    light->switchOn(true);
    // Disabled while the command is pending, then enabled with the twin's state as current.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 6, 30000);
    const QString after = QString::number(int(!before));
    QCOMPARE(seen, (QStringList{"view enabled 0", "check enabled 0 0.3", "view enabled 1", "view current " + after,
                                "check enabled 1 1", "check value " + after}));
    QVERIFY(view->isSyn());
    QVERIFY(!view->changed());
    QVERIFY(!check->changed());
    // The light's unit and the views agree.
    QCOMPARE(light->on()->stored().value(), !before);
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_ChannelViewDemo>(); }, {});
}

#include "tst_channelviewdemo.moc"
