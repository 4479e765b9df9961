/*
 * Checks that stored channels work from QML: bindings on a channel follow its signals, a write
 * from QML goes to the assigned setter, and colours and lists of records can be read in
 * JavaScript. Each test puts a channel into the root context of a new engine, builds a small QML
 * object from one of the source strings, feeds the channel through setData and reads the result
 * back as properties or method results. The channel has to be in the context before the object is
 * created, since the bindings look it up by name.
 */
#include "app/AppQml.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/channels/IStoredChannelPropInc.h"
#include "app/ListMetaType.h"
#include "app/values/QRGBBase.h"
#include "app/channels/StoredValue.h"
#include "support/TestMain.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

namespace O = Vesk::Orvel;

namespace Probe {

// A small record of the kind keyed channels show as lists.
class Entry
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int n MEMBER n)
public:
    QString name;
    int n = 0;
    bool operator==(const Entry& other) const { return name == other.name && n == other.n; }
};

} // namespace Probe

Q_DECLARE_METATYPE(Probe::Entry)

namespace {

class GroupChannel : public O::IStoredChannelPropInc
{
public:
    // The base is constructed before the member, so at that point it can only be given the address
    // of stored. init() copies the stored value into the channel and therefore has to wait for the
    // constructor body, where stored exists.
    GroupChannel() : O::IStoredChannelPropInc(&stored) { init(); }
    O::StoredValue<int> stored;
};

class EntriesChannel : public O::IStoredChannelProp
{
public:
    EntriesChannel() : O::IStoredChannelProp(&stored)
    {
        // Registered ahead of init(), so that the list type is known under this name before the
        // channel first copies its value; listIteratesInJavaScript checks that the name leads to
        // the same meta type id.
        O::registerListMetaType<Probe::Entry>("QList<Probe::Entry>");
        init();
    }
    O::StoredValue<QList<Probe::Entry>> stored;
};

class ColorChannel : public O::IStoredChannelProp
{
public:
    ColorChannel() : O::IStoredChannelProp(&stored) { init(); }
    O::StoredValue<O::QRGBBase> stored;
};

const QDateTime T0(QDate(2020, 1, 1), QTime(12, 0));

// The shown properties are bindings and change only when the channel signals. senderId falls back
// to -1 while the sender has no id, and updates counts the updated signals that arrive after the
// object is built. validNow also proves that the StoreType enum is reachable through the Orvel
// import.
const char* viewSource = R"(
import QtQml 2.15
import Orvel 1.0
QtObject {
    property var shownValue: channel.value
    property int shownState: channel.state
    property bool shownInconsistent: channel.isInconsistent
    property int senderId: channel.sender.id !== undefined ? channel.sender.id : -1
    property bool validNow: channel.state === StoreType.IsValid
    property int updates: 0
    property QtObject watcher: Connections {
        target: channel
        function onUpdated() { updates++ }
    }
    function write(v) { channel.value = v }
}
)";

const char* listSource = R"(
import QtQml 2.15
QtObject {
    property var list: entries.value
    function total() {
        var s = 0
        for (var i = 0; i < list.length; ++i)
            s += list[i].n
        return s
    }
    function names() {
        var out = []
        for (var e of list)
            out.push(e.name)
        return out.join(",")
    }
}
)";

const char* colorSource = R"(
import QtQml 2.15
QtObject {
    property int red: color.value.r
    property int green: color.value.g
    property int blue: color.value.b
}
)";

} // namespace

class TestChannelQml : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QObject> create(QQmlEngine& engine, const char* source)
    {
        QQmlComponent component(&engine);
        component.setData(source, QUrl("qrc:/probe.qml"));
        // Created without a context of its own, the object sees the engine's root context. It
        // outlives the local component and belongs to the caller, who must drop it before the
        // engine. A source that does not compile gives null, with the errors printed for the test
        // log.
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning() << component.errors();
        return object;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The Orvel import and StoreType in the view source depend on this registration, so it
        // runs once before the tests.
        O::System::registerAppQmlTypes();
    }

    void bindingsFollowUpdated_data()
    {
        QTest::addColumn<bool>("duplicates");
        QTest::addColumn<int>("updates");
        // Of the five setData calls in the test, the first value, the inconsistent flag and the
        // invalid state are changes, which gives 3. With duplicate updates on, the two repeats
        // count as well, which gives 5.
        QTest::newRow("only changes") << false << 3;
        QTest::newRow("duplicate updates") << true << 5;
    }

    void bindingsFollowUpdated()
    {
        QFETCH(bool, duplicates);
        QFETCH(int, updates);
        GroupChannel channel;
        channel.setDuplicateUpdates(duplicates);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("channel", &channel);
        auto view = create(engine, viewSource);
        QVERIFY(view);
        QCOMPARE(view->property("shownValue"), QVariant(0));
        QCOMPARE(view->property("shownState").toInt(), int(O::StoreType::IsEmpty));
        QCOMPARE(view->property("senderId").toInt(), -1);

        // The sender has a signal of its own: senderId follows it, while the updates counter
        // checked at the end does not grow.
        channel.setSender(QJsonObject{{"id", 42}});
        QCOMPARE(view->property("senderId").toInt(), 42);

        // A value, the same again, an inconsistent one, the same again, then invalid.
        channel.setData<int>(QUuid(), T0, 7, false, false, false);
        QCOMPARE(view->property("shownValue"), QVariant(7));
        QCOMPARE(view->property("shownState").toInt(), int(O::StoreType::IsValid));
        QVERIFY(view->property("validNow").toBool());
        QVERIFY(!view->property("shownInconsistent").toBool());
        channel.setData<int>(QUuid(), T0, 7, false, false, false);
        channel.setData<int>(QUuid(), T0, 7, true, false, false);
        QVERIFY(view->property("shownInconsistent").toBool());
        channel.setData<int>(QUuid(), T0, 7, true, false, false);
        channel.setData<int>(QUuid(), T0, 7, true, false, true);
        QCOMPARE(view->property("shownState").toInt(), int(O::StoreType::IsInvalid));
        QVERIFY(!view->property("validNow").toBool());
        QCOMPARE(view->property("updates").toInt(), updates);
    }

    void writeGoesToSetter()
    {
        GroupChannel channel;
        channel.setData<int>(QUuid(), T0, 2, false, false, false);
        QVariantList sent;
        channel.assignSetter([&](const QVariant& v) { sent << v; });
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("channel", &channel);
        auto view = create(engine, viewSource);
        QVERIFY(view);
        QSignalSpy updated(&channel, &O::IStoredChannelProp::updated);
        // An untyped parameter of a QML function is a QVariant to the meta-object system, so the
        // argument has to be wrapped as one for the method to be found.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "write", Q_ARG(QVariant, QVariant(5))));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().toInt(), 5);
        // A write is only a request: the setter gets 5, while the shown value, the channel's copy
        // and the stored value stay at 2 until new data arrives.
        QCOMPARE(view->property("shownValue"), QVariant(2));
        QCOMPARE(channel.value(), QVariant(2));
        QCOMPARE(channel.stored.value(), 2);
        QCOMPARE(updated.count(), 0);
    }

    void colorChannelReadsRgbBase()
    {
        ColorChannel color;
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("color", &color);
        auto view = create(engine, colorSource);
        QVERIFY(view);
        QCOMPARE(view->property("red").toInt(), 0);
        QSignalSpy updated(&color, &O::IStoredChannelProp::updated);
        color.setData<O::QRGBBase>(QUuid(), T0, O::QRGBBase(10000, 5020, 1), false, false, false);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(view->property("red").toInt(), 10000);
        QCOMPARE(view->property("green").toInt(), 5020);
        QCOMPARE(view->property("blue").toInt(), 1);
        // An equal colour built anew is no change.
        color.setData<O::QRGBBase>(QUuid(), T0, O::QRGBBase(10000, 5020, 1), false, false, false);
        QCOMPARE(updated.count(), 1);
        color.setData<O::QRGBBase>(QUuid(), T0, O::QRGBBase(10000, 5020, 2), false, false, false);
        QCOMPARE(updated.count(), 2);
        QCOMPARE(view->property("blue").toInt(), 2);
    }

    void listIteratesInJavaScript()
    {
        EntriesChannel entries;
        QCOMPARE(QMetaType::type("QList<Probe::Entry>"), qMetaTypeId<QList<Probe::Entry>>());
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("entries", &entries);
        auto view = create(engine, listSource);
        QVERIFY(view);
        // The data arrives after the view is built, so the list binding has to follow the update.
        // The numbers use separate decimal places, so 321 shows that each entry was read exactly
        // once.
        entries.setData<QList<Probe::Entry>>(QUuid(), T0, {{"a", 1}, {"b", 20}, {"c", 300}}, false, false, false);
        QVariant total;
        QVERIFY(QMetaObject::invokeMethod(view.get(), "total", Q_RETURN_ARG(QVariant, total)));
        QCOMPARE(total.toInt(), 321);
        QVariant names;
        QVERIFY(QMetaObject::invokeMethod(view.get(), "names", Q_RETURN_ARG(QVariant, names)));
        QCOMPARE(names.toString(), QString("a,b,c"));
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file rather than a header.
BELVO_TEST_MAIN(TestChannelQml)
#include "tst_channelqml.moc"
