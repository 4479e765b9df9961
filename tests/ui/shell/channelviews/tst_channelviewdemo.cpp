// The demo project through the program's own engine host, real UI session and in-process
// gateway: a channel view and a check box on the first dimming light's on/off channel follow the
// light's twin through a switching command.
#include "entities/demo/StandInTwins.h"
#include "ui/shell/support/VeskRun.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"
#include "packets/units/live/OVLFUnit.h"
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
namespace R = Vesk::Orvel::Rozodu;
using Vesk::Orvel::Engine::StoredChannelView;

namespace {

// The demo's first dimming light.
constexpr int kLight = 2;

// The live side of the demo's dimming lights until their family exists: its on/off function is a
// live unit, which reads the acknowledgements and states of that function and is the channel
// the views bind to.
class UnitLight : public E::EngineryObject
{
    Q_OBJECT
public:
    UnitLight(const Vesk::Orvel::Zir::Enginery* record, const Providers& providers,
              Vesk::Orvel::Synchronizer::INavoManager* manager)
        : EngineryObject(record, providers, manager)
        , onOff(new R::OVLFUnit<bool, 0>)
    {
        // A child, so it moves to the GUI thread with the light.
        onOff->setParent(this);
        onOff->setClsId(DemoTest::lightClass);
        referenceFromBirth();
    }

    int addRef() override
    {
        const int count = EngineryObject::addRef();
        if (count == 1)
            listen(int(DemoTest::lightClass), onOff);
        return count;
    }

    int release() override
    {
        const int count = EngineryObject::release();
        if (count == 0)
            shutdown(int(DemoTest::lightClass));
        return count;
    }

    void switchTo(bool on)
    {
        const QUuid key = QUuid::createUuid();
        auto* item = new R::SynItem(&key, 0LL);
        item->setAction(R::Action::set);
        item->set_address(makeAddress(DemoTest::lightClass, false));
        item->set_data(R::createAtom(on));
        sendBundle({item});
    }

    R::OVLFUnit<bool, 0>* const onOff;
};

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
    QPointer<UnitLight> light = qobject_cast<UnitLight*>(entities->getEnginery(kLight).data());
    QVERIFY(light);
    auto* view = m_editors->findChild<StoredChannelView*>(QStringLiteral("view"));
    auto* check = m_editors->findChild<StoredChannelView*>(QStringLiteral("check"));
    QVERIFY(view && check);
    view->setChannel(light->onOff);
    check->setChannel(light->onOff);
    // The twin's initial state: off.
    QTRY_VERIFY_WITH_TIMEOUT(view->valid() && view->isEnabled(), 10000);
    QCOMPARE(view->current(), QVariant(false));
    QCOMPARE(check->value(), QVariant(false));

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
    light->switchTo(true);
    // Disabled while the command is pending, then enabled with the twin's state as current.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 6, 30000);
    QCOMPARE(seen, (QStringList{"view enabled 0", "check enabled 0 0.3", "view enabled 1", "view current 1",
                                "check enabled 1 1", "check value 1"}));
    QVERIFY(view->isSyn());
    QVERIFY(!view->changed());
    QVERIFY(!check->changed());
    // The light's unit and the views agree.
    QCOMPARE(light->onOff->stored().value(), true);
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = [] {
        if (!E::EntityFactory::live().add<UnitLight>("DimmingLightObject"))
            qFatal("the demo light's class is taken");
        DemoTest::addStandInTwins(E::EntityFactory::simulated());
    };
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_ChannelViewDemo>(); }, setup);
}

#include "tst_channelviewdemo.moc"
