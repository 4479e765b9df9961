// The live generic devices on the recording session manager: what every kind shares (its
// construction, the title fallback, the descriptor's surfaces and label, the surfaces channel,
// its subscription), the button's commands and parameters, the dashboard's and the portal's
// project values, the generics subsystem, and the family's types as QML sees them.
#include "GenericFixture.h"

#include "app/QmlTypes.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/generic/GenericQml.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/DashboardObject.h"
#include "entities/generic/live/GenericsObject.h"
#include "entities/generic/live/PortalObject.h"
#include "model/Duvovodaz.h"
#include "packets/items/ActionMode.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/QmlCreation.h"
#include "support/TestMain.h"
#include "sync/topics/MQTTManagerObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
using C = R::ClassId;
using BelvoTest::RecordingNavoManager;
using LightTest::Mode;

namespace {

constexpr int kDevice = 91;

// The descriptor of the surfaces tests: S and T, S a second time, and a signature no item can name.
QJsonObject surfacesDesc()
{
    return QJsonObject{{"title", "Coffee"},
                       {"surfaces", QJsonArray{QJsonObject{{"signature", "S"}, {"fillColor", "#111111"}},
                                               QJsonObject{{"signature", "T"}, {"edgeColor", "#222222"},
                                                           {"useLight", true}, {"writeToDepth", false}},
                                               QJsonObject{{"signature", "S"}},
                                               QJsonObject{{"signature", QString::fromUtf8("\xc3\xa9")}}}}};
}

QString stateName(const IStoredChannel* channel)
{
    switch (channel->storedValue()->state()) {
    case StoreType::IsEmpty:
        return QStringLiteral("empty");
    case StoreType::IsInvalid:
        return QStringLiteral("invalid");
    case StoreType::IsValid:
        return QStringLiteral("valid");
    }
    return QString();
}

QString switchText(const QSharedPointer<bool>& value)
{
    return value ? (*value ? QStringLiteral("1") : QStringLiteral("0")) : QStringLiteral("-");
}

// "S(fill,edge,light,depth)" with "!" for a record of an invalid item; "-" for a part not given.
QString recordText(const R::GenericSurface& r)
{
    const auto colour = [](const QColor& c) { return c.isValid() ? c.name() : QStringLiteral("-"); };
    return QStringLiteral("%1(%2,%3,%4,%5)%6")
        .arg(QChar::fromLatin1(r.key()))
        .arg(colour(r.fillColor()), colour(r.edgeColor()), switchText(r.useLight()), switchText(r.writeToDepth()),
             r.invalid() ? QStringLiteral("!") : QString());
}

QString listText(const QList<R::GenericSurface>& list)
{
    QStringList parts;
    for (const R::GenericSurface& r : list)
        parts << recordText(r);
    return parts.join(' ');
}

QString listText(const std::vector<R::GenericSurface>& list)
{
    return listText(QList<R::GenericSurface>(list.begin(), list.end()));
}

// "S=Ann T=Bob": the display name of each tag's sender.
QString sendersText(const IStoredChannel* channel)
{
    const QJsonObject senders = channel->senderObject();
    QStringList parts;
    for (auto it = senders.begin(); it != senders.end(); ++it)
        parts << it.key() + '='
                + it.value().toObject().value("data").toObject().value("displayName").toString();
    return parts.join(' ');
}

int modeFlags(const QStringList& names)
{
    int modes = 0;
    for (const QString& name : names) {
        if (name == "invalid")
            modes |= int(R::ActionMode::invalid);
        else if (name == "preliminary")
            modes |= int(R::ActionMode::preliminary);
        else if (name == "inconsistent")
            modes |= int(R::ActionMode::inconsistent);
    }
    return modes;
}

// One step of a surfaces row:
//   "TAG|JSON[|flag...][|@sender]"  a state item at the surfaces function; TAG "~" is the empty
//                                   tag and "none" none at all; JSON "nodata" an item without data
//   "wait MS"                       the event loop runs for MS
//   "reset"                         a general reset of the session
void runStep(RecordingNavoManager& manager, const QString& step, int cls)
{
    if (step.startsWith("wait ")) {
        QTest::qWait(step.mid(5).toInt());
        return;
    }
    if (step == "reset") {
        manager.variableManager().clear();
        return;
    }
    const QStringList parts = step.split('|');
    const QString tag = parts.at(0) == "none" ? QString() : parts.at(0) == "~" ? QString("") : parts.at(0);
    QStringList flags;
    QString sender;
    for (const QString& part : parts.mid(2)) {
        if (part.startsWith('@'))
            sender = part.mid(1);
        else
            flags << part;
    }
    const QJsonObject item = GenericTest::state(kDevice, cls, tag, modeFlags(flags), sender);
    if (parts.value(1) == "nodata") {
        GenericTest::deliver(manager, item);
        return;
    }
    const QJsonDocument value = QJsonDocument::fromJson("[" + parts.value(1).toUtf8() + "]");
    GenericTest::deliver(manager, GenericTest::withValue(item, value.array().first()));
}

// A device of the kind with the given attributes on a manager, editor right installed.
struct Bench
{
    explicit Bench(const QString& type, const QJsonObject& attributes = QJsonObject(), bool topics = false)
        : manager(topics)
    {
        rec = LightTest::record(type, kDevice, attributes);
        device = GenericTest::buildLive(*rec, &manager);
        if (device)
            device->invalidateAccessRights(false);
    }

    E::IGenericObject* generic() const { return GenericTest::generic(device.get()); }
    template<class T>
    T* as() const
    {
        return qobject_cast<T*>(device.get());
    }

    RecordingNavoManager manager;
    std::unique_ptr<LightTest::Record> rec;
    std::unique_ptr<E::EngineryObject> device;
};

} // namespace

class TestGenericObjects : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        GenericTest::registerGenericTypes();
        // A second call changes nothing.
        E::registerGenericQmlTypes();
    }

    void cleanup() { LightTest::useMode(*m_options, Mode::DemoItems); }

    // Every kind in every mode: its units built and adopted title, surfaces and its own in that
    // order, registered from birth and taken back by the last release, never a legacy variable
    // or a topic; the surfaces limited to the descriptor's signatures, the title shown from the
    // descriptor while empty; no validity from the title or the surfaces.
    void construction_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        const QVector<QPair<const char*, Mode>> modes{{"server", Mode::Server},
                                                      {"demo legacy", Mode::Demo},
                                                      {"demo items", Mode::DemoItems},
                                                      {"broker legacy", Mode::Broker},
                                                      {"broker Ferro", Mode::BrokerItems}};
        for (const GenericTest::Kind& kind : GenericTest::kinds())
            for (const auto& mode : modes)
                QTest::newRow(qPrintable(kind.type + ", " + mode.first)) << kind.type << int(mode.second);
    }

    void construction()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);
        LightTest::useMode(*m_options, Mode(mode));
        const GenericTest::Kind kind = GenericTest::kind(type);
        Bench b(type, surfacesDesc(), true);
        QVERIFY(b.generic());

        // The units in registration order, each a child of the device with the kind's class id.
        QVector<int> classes;
        for (const R::JIItemReader* reader : b.generic()->functions())
            classes << reader->clsId();
        QCOMPARE(classes, kind.functions());
        QVector<int> children;
        for (QObject* child : b.device->children())
            if (auto* reader = dynamic_cast<R::JIItemReader*>(child))
                children << reader->clsId();
        QCOMPARE(children, kind.functions());
        QCOMPARE(b.generic()->title()->clsId(), int(kind.base.title));
        QCOMPARE(b.generic()->surfaces()->clsId(), int(kind.base.surfaces));

        QCOMPARE(b.generic()->surfaces()->tags(), (QSet<QString>{"S", "T", QString::fromLatin1("\xc3")}));
        QCOMPARE(b.generic()->title()->value(), QVariant(QStringLiteral("Coffee")));
        QVERIFY(b.generic()->title()->stored().isEmpty());
        QVERIFY(!b.device->valid());

        const LightTest::Registrations expected{{}, kind.functions()};
        const QString fault =
            LightTest::subscriptionFault(*b.device, b.manager, int(kind.base.title) / 100 * 100, expected);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // A later first reference registers every function again.
        QCOMPARE(b.device->addRef(), 1);
        QCOMPARE(LightTest::registrations(b.manager, kDevice, int(kind.base.title) / 100 * 100), expected);
        QVERIFY(b.manager.topics()->subscribed.isEmpty());
        QVERIFY(b.manager.topics()->unsubscribed.isEmpty());
        QVERIFY(b.manager.variableSends.isEmpty());
    }

    // The first reference waits for the session's lock.
    void firstReferenceUnderTheLock()
    {
        RecordingNavoManager manager;
        auto rec = LightTest::record("Portal", kDevice, surfacesDesc());
        std::unique_ptr<E::EngineryObject> device;
        QVERIFY(!LightTest::finishesWhileLocked(manager.mutex(), [&] { device = GenericTest::buildLive(*rec, &manager); }));
        QCOMPARE(device->refCount(), 1);
        QVERIFY(manager.variableManager().classIdReader({kDevice, int(C::Portal_LocationID)}));
    }

    // A device built on a loader thread and moved, as the live registry does, brings its project
    // values back after a general reset: the fallbacks moved with their channels.
    void builtOnALoaderThread()
    {
        RecordingNavoManager manager;
        auto rec = LightTest::record("Button", kDevice, surfacesDesc());
        const std::unique_ptr<E::EngineryObject> device =
            LightTest::onLoaderThread([&] { return GenericTest::buildLive(*rec, &manager); });
        QCOMPARE(device->thread(), QThread::currentThread());
        auto* title = GenericTest::generic(device.get())->title();
        QCOMPARE(title->thread(), QThread::currentThread());
        GenericTest::deliverValue(manager, kDevice, C::Button_Title, "Tea");
        QCOMPARE(title->value(), QVariant(QStringLiteral("Tea")));
        manager.variableManager().clear();
        QCOMPARE(title->value(), QVariant(QStringLiteral("Coffee")));
        QVERIFY(title->stored().isEmpty());
        // A preliminary title reverts once its window closes on this thread.
        GenericTest::deliverValue(manager, kDevice, C::Button_Title, "Brewing", QString(),
                                  int(R::ActionMode::preliminary));
        QCOMPARE(title->value(), QVariant(QStringLiteral("Brewing")));
        QTRY_COMPARE(title->value(), QVariant(QStringLiteral("Coffee")));
    }

    // The title: the descriptor's while nothing came, what the building sends afterwards, the
    // descriptor's again after a general reset; a final empty text stays.
    void titleFallback_data()
    {
        QTest::addColumn<QString>("descTitle");
        QTest::addColumn<QStringList>("steps"); // a text, "nodata", or "reset"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("state");

        QTest::newRow("seeded") << "Coffee" << QStringList() << "Coffee" << "empty";
        QTest::newRow("received") << "Coffee" << QStringList{"Tea"} << "Tea" << "valid";
        QTest::newRow("reset brings it back") << "Coffee" << QStringList{"Tea", "reset"} << "Coffee" << "empty";
        QTest::newRow("empty text stays") << "Coffee" << QStringList{""} << "" << "valid";
        QTest::newRow("item without data") << "Coffee" << QStringList{"nodata"} << "Coffee" << "invalid";
        QTest::newRow("no descriptor title") << "" << QStringList{"Tea", "reset"} << "" << "empty";
    }

    void titleFallback()
    {
        QFETCH(QString, descTitle);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QString, state);
        Bench b("Dashboard", descTitle.isEmpty() ? QJsonObject{{"icon", 1}} : QJsonObject{{"title", descTitle}});
        auto* title = b.generic()->title();
        for (const QString& step : steps) {
            if (step == "reset")
                b.manager.variableManager().clear();
            else if (step == "nodata")
                GenericTest::deliver(b.manager, GenericTest::state(kDevice, C::Dashboard_Title));
            else
                GenericTest::deliverValue(b.manager, kDevice, C::Dashboard_Title, step);
        }
        QCOMPARE(title->value().toString(), shown);
        QCOMPARE(stateName(title), state);
    }

    // What the descriptor says: the surfaces in its order, every call anew, and the label.
    void descriptor_data()
    {
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QString>("surfaces");
        QTest::addColumn<bool>("hideLabel");

        // The non-ASCII signature keeps the first byte of its UTF-8 form.
        QTest::newRow("four surfaces") << surfacesDesc()
                                       << QStringLiteral("S(#111111,-,-,-) T(-,#222222,1,0) S(-,-,-,-) ") + QChar(0xc3)
                + QStringLiteral("(-,-,-,-)")
                                       << false;
        // A surface without a signature is read with the key 0.
        QTest::newRow("no signature") << QJsonObject{{"surfaces", QJsonArray{QJsonObject{{"fillColor", "#010203"}}}}}
                                      << QString(QChar(0)) + QStringLiteral("(#010203,-,-,-)") << false;
        QTest::newRow("no surfaces") << QJsonObject{{"title", "x"}} << "" << false;
        QTest::newRow("hideLabel true") << QJsonObject{{"hideLabel", true}} << "" << true;
        QTest::newRow("hideLabel false") << QJsonObject{{"hideLabel", false}} << "" << false;
        // The registry's empty record: no attributes at all.
        QTest::newRow("no attributes") << QJsonObject() << "" << false;
    }

    void descriptor()
    {
        QFETCH(QJsonObject, attributes);
        QFETCH(QString, surfaces);
        QFETCH(bool, hideLabel);
        for (const GenericTest::Kind& kind : GenericTest::kinds()) {
            Bench b(kind.type, attributes);
            QCOMPARE(listText(b.generic()->zirSurfaces()), surfaces);
            // Built anew at every call.
            QCOMPARE(listText(b.generic()->zirSurfaces()), surfaces);
            QCOMPARE(b.generic()->hideLabel(), hideLabel);
        }
    }

    // The surfaces channel: one record per accepted key in key order, each replaced whole by
    // its key's next item, its state from every key's last item, a change window that reverts
    // the shown list only, a sender per tag; items for other tags and values that are no surface
    // record change nothing.
    void surfaces_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("senders");

        const QString red = "{\"fillColor\":\"#ff0000\"}", green = "{\"fillColor\":\"#00ff00\"}",
                      blue = "{\"fillColor\":\"#0000ff\"}";
        QTest::newRow("key order") << QStringList{"T|" + green, "S|" + red} << "S(#ff0000,-,-,-) T(#00ff00,-,-,-)"
                                   << "valid" << "";
        QTest::newRow("whole record replaced")
            << QStringList{"S|" + red, "S|{\"edgeColor\":\"#0000ff\",\"useLight\":true,\"writeToDepth\":false}"}
            << "S(-,#0000ff,1,0)" << "valid" << "";
        QTest::newRow("empty tag") << QStringList{"~|" + red} << "" << "empty" << "";
        QTest::newRow("no tag") << QStringList{"none|" + red} << "" << "empty" << "";
        QTest::newRow("two characters") << QStringList{"ST|" + red} << "" << "empty" << "";
        QTest::newRow("not a signature") << QStringList{"S|" + red, "X|" + green} << "S(#ff0000,-,-,-)" << "valid"
                                         << "";
        QTest::newRow("non-ASCII signature") << QStringList{QString::fromUtf8("\xc3\xa9|") + red} << "" << "empty"
                                             << "";
        QTest::newRow("invalid key") << QStringList{"S|" + red + "|invalid", "T|" + green}
                                     << "S(#ff0000,-,-,-)! T(#00ff00,-,-,-)" << "invalid" << "";
        QTest::newRow("valid again") << QStringList{"S|" + red + "|invalid", "T|" + green, "S|" + blue}
                                     << "S(#0000ff,-,-,-) T(#00ff00,-,-,-)" << "valid" << "";
        QTest::newRow("preliminary reverts") << QStringList{"S|" + red, "T|" + green + "|preliminary", "wait 300"}
                                             << "S(#ff0000,-,-,-)" << "valid" << "";
        QTest::newRow("preliminary kept in the map")
            << QStringList{"S|" + red, "T|" + green + "|preliminary", "wait 300", "S|" + blue}
            << "S(#0000ff,-,-,-) T(#00ff00,-,-,-)" << "valid" << "";
        // The same with a key the list already shows: the reverted list is not the one built
        // last, so the next item builds it from the records again.
        QTest::newRow("preliminary of a shown key")
            << QStringList{"S|" + red, "T|" + green, "T|" + blue + "|preliminary", "wait 300",
                           "S|{\"fillColor\":\"#ffff00\"}"}
            << "S(#ffff00,-,-,-) T(#0000ff,-,-,-)" << "valid" << "";
        QTest::newRow("item without data") << QStringList{"S|" + red, "T|nodata"} << "S(#ff0000,-,-,-)" << "invalid"
                                           << "";
        // A value that is no surface record would read as a surface without parts.
        QTest::newRow("value not a record") << QStringList{"S|" + red, "S|\"red\"", "S|17"} << "S(#ff0000,-,-,-)"
                                            << "valid" << "";
        QTest::newRow("senders per tag") << QStringList{"S|" + red + "|@Ann", "T|" + green + "|@Bob", "S|" + blue}
                                         << "S(#0000ff,-,-,-) T(#00ff00,-,-,-)" << "valid" << "T=Bob";
        QTest::newRow("general reset") << QStringList{"S|" + red + "|@Ann", "T|" + green, "reset"} << "" << "empty"
                                       << "S=Ann";
        QTest::newRow("after a reset") << QStringList{"S|" + red, "T|" + green, "reset", "T|" + blue}
                                       << "S(#ff0000,-,-,-) T(#0000ff,-,-,-)" << "valid" << "";
    }

    void surfaces()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, list);
        QFETCH(QString, state);
        QFETCH(QString, senders);
        Bench b("Button", surfacesDesc());
        auto* surfaces = b.generic()->surfaces();
        for (const QString& step : steps)
            runStep(b.manager, step, C::Button_Surfaces);
        QCOMPARE(listText(surfaces->stored().value()), list);
        QCOMPARE(stateName(surfaces), state);
        QCOMPARE(sendersText(surfaces), senders);
        // The surfaces never count for the device.
        QVERIFY(!b.device->valid());
    }

    // The generics subsystem answers its class id and holds its state subtree only over a broker
    // with the Ferro protocol, from the first reference to the last.
    void genericsSubsystem_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("subscribes");
        QTest::newRow("demo items") << int(Mode::DemoItems) << false;
        QTest::newRow("demo legacy") << int(Mode::Demo) << false;
        QTest::newRow("server") << int(Mode::Server) << false;
        QTest::newRow("broker legacy") << int(Mode::Broker) << false;
        QTest::newRow("broker Ferro") << int(Mode::BrokerItems) << true;
    }

    void genericsSubsystem()
    {
        QFETCH(int, mode);
        QFETCH(bool, subscribes);
        LightTest::useMode(*m_options, Mode(mode));
        RecordingNavoManager manager(true);
        manager.topics()->setProjectID(5);
        Zir::Duvovodaz record;
        record.fill(QJsonObject{{"id", 110}, {"type", "Generics"}, {"locationID", 3}, {"engineries", QJsonArray()}});
        QVector<QSharedPointer<E::EngineryShell>> members;
        E::GenericsObject generics(&record, members, &manager);
        QCOMPARE(int(generics.self()), 1120000);
        QCOMPARE(generics.refCount(), 0);
        const QStringList topic{QStringLiteral("Ferro/State/5/Location/3/Generics/#")};
        QCOMPARE(generics.addRef(), 1);
        QCOMPARE(generics.addRef(), 2);
        QCOMPARE(manager.topics()->subscribed, subscribes ? QVector<QStringList>{topic} : QVector<QStringList>());
        QCOMPARE(generics.release(), 1);
        QVERIFY(manager.topics()->unsubscribed.isEmpty());
        QCOMPARE(generics.release(), 0);
        QCOMPARE(manager.topics()->unsubscribed, subscribes ? QVector<QStringList>{topic} : QVector<QStringList>());
        QCOMPARE(generics.release(), -1);
        QCOMPARE(manager.topics()->unsubscribed.size(), subscribes ? 1 : 0);
    }

    // A write to the button's on channel: one set item for its on function, addressed with its
    // path, for whatever converts to a bool; silence for what has no bool form; a warning and
    // nothing for a failed conversion or a device the user may not command.
    void buttonWrites_data()
    {
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QJsonValue>("sent"); // undefined: nothing
        QTest::addColumn<int>("warnings");

        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("true") << QVariant(true) << true << QJsonValue(true) << 0;
        QTest::newRow("false") << QVariant(false) << true << QJsonValue(false) << 0;
        QTest::newRow("int 0") << QVariant(0) << true << QJsonValue(false) << 0;
        QTest::newRow("int 5") << QVariant(5) << true << QJsonValue(true) << 0;
        QTest::newRow("double 0.5") << QVariant(0.5) << true << QJsonValue(true) << 0;
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << true << QJsonValue(true) << 0;
        QTest::newRow("text false") << QVariant(QStringLiteral("false")) << true << QJsonValue(false) << 0;
        QTest::newRow("text abc") << QVariant(QStringLiteral("abc")) << true << none << 1;
        QTest::newRow("JSON true") << QVariant::fromValue(QJsonValue(true)) << true << QJsonValue(true) << 0;
        QTest::newRow("JSON text") << QVariant::fromValue(QJsonValue(QStringLiteral("on"))) << true << none << 1;
        QTest::newRow("list") << QVariant(QVariantList{true}) << true << none << 0;
        QTest::newRow("map") << QVariant(QVariantMap{{"on", true}}) << true << none << 0;
        QTest::newRow("nothing") << QVariant() << true << none << 0;
        QTest::newRow("reviewer") << QVariant(true) << false << none << 1;
    }

    void buttonWrites()
    {
        QFETCH(QVariant, input);
        QFETCH(bool, editor);
        QFETCH(QJsonValue, sent);
        QFETCH(int, warnings);
        Bench b("Button", surfacesDesc());
        // A hardware parent, so that the path shows.
        auto parentRec = LightTest::record("Dashboard", 500);
        const QSharedPointer<E::IEntity> parent(GenericTest::buildLive(*parentRec, &b.manager).release());
        b.device->setZirParent(parent);
        if (!editor) {
            b.manager.initAR(Synchronizer::INavoManager::AbsRights{{kDevice, Auth::AccessRights::Reviewer}});
            b.device->invalidateAccessRights(true);
        }
        auto* button = b.as<E::ButtonObject>();
        BelvoTest::MessageCapture cap(false);
        button->on()->setValue(input);
        if (sent.isUndefined()) {
            const QString fault = LightTest::refusalFault(b.manager, cap.texts(QtWarningMsg), "Button 91", warnings);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            return;
        }
        QCOMPARE(b.manager.synItems().size(), 1);
        const R::SynItem* item = b.manager.synItems().first();
        QCOMPARE(item->action(), R::Action::set);
        QVERIFY(!item->keyValue().isNull());
        const QJsonObject json = item->save();
        QCOMPARE(json.value("address").toObject(),
                 (QJsonObject{{"id", kDevice}, {"class", int(C::Button_On)}, {"path", QJsonArray{500}}}));
        QCOMPARE(json.value("data").toObject(), (QJsonObject{{"value", sent}}));
        QVERIFY(cap.texts(QtWarningMsg).isEmpty());
        // The write is a command: nothing changes until the device answers.
        QVERIFY(button->on()->stored().isEmpty());
    }

    // Every write goes out, whatever is pending or shown.
    void buttonSendsEveryWrite()
    {
        Bench b("Button");
        auto* on = b.as<E::ButtonObject>()->on();
        on->setValue(true);
        on->setValue(true);
        GenericTest::deliverValue(b.manager, kDevice, C::Button_On, true);
        on->setValue(true);
        GenericTest::deliverValue(b.manager, kDevice, C::Button_On, false, QString(), int(R::ActionMode::invalid));
        on->setValue(false);
        QCOMPARE(b.manager.synItems().size(), 4);
    }

    // The device is valid exactly while its on value is; each change of the value announces the
    // device's state.
    void buttonValidity_data()
    {
        QTest::addColumn<QStringList>("steps"); // "true", "false", "invalid", "preliminary", "wait", "reset"
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("validChanges");

        QTest::newRow("nothing yet") << QStringList() << false << 0;
        QTest::newRow("a value") << QStringList{"false"} << true << 1;
        QTest::newRow("an invalid value") << QStringList{"true", "invalid"} << false << 2;
        QTest::newRow("preliminary on empty") << QStringList{"preliminary"} << true << 1;
        QTest::newRow("preliminary reverts") << QStringList{"preliminary", "wait"} << true << 1;
        QTest::newRow("reset") << QStringList{"true", "reset"} << false << 2;
    }

    void buttonValidity()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, valid);
        QFETCH(int, validChanges);
        Bench b("Button", surfacesDesc());
        QSignalSpy changes(b.device.get(), &E::IEquipment::validChanged);
        QSignalSpy announced(b.device.get(), &E::IEquipment::stateChanged);
        int values = 0;
        for (const QString& step : steps) {
            if (step == "reset") {
                b.manager.variableManager().clear();
            } else if (step == "wait") {
                QTest::qWait(300);
            } else {
                const int modes = step == "invalid" ? int(R::ActionMode::invalid)
                    : step == "preliminary"         ? int(R::ActionMode::preliminary)
                                                    : 0;
                GenericTest::deliverValue(b.manager, kDevice, C::Button_On, step == "true", QString(), modes);
                ++values;
            }
        }
        // Title and surfaces items never make the button valid.
        runStep(b.manager, "S|{\"fillColor\":\"#ff0000\"}", C::Button_Surfaces);
        GenericTest::deliverValue(b.manager, kDevice, C::Button_Title, "x");
        QCOMPARE(b.device->valid(), valid);
        QCOMPARE(changes.count(), validChanges);
        QVERIFY(announced.count() >= values);
    }

    // The state descriptions: the project's text and colour per state, empty and invalid for what
    // it leaves out.
    void buttonParams_data()
    {
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");

        QTest::newRow("both") << QJsonObject{{"on", QJsonObject{{"title", "Brewing"}, {"color", "#2e7d32"}}},
                                             {"off", QJsonObject{{"title", "Idle"}, {"color", "#9e9e9e"}}}}
                              << "Brewing #2e7d32" << "Idle #9e9e9e";
        QTest::newRow("neither") << QJsonObject{{"title", "x"}} << " invalid" << " invalid";
        QTest::newRow("title without colour") << QJsonObject{{"on", QJsonObject{{"title", "Brewing"}}}}
                                              << "Brewing invalid" << " invalid";
        QTest::newRow("no attributes") << QJsonObject() << " invalid" << " invalid";
    }

    void buttonParams()
    {
        QFETCH(QJsonObject, attributes);
        QFETCH(QString, on);
        QFETCH(QString, off);
        Bench b("Button", attributes);
        const auto text = [](const E::ButtonParams& p) {
            return p.title() + ' ' + (p.color().isValid() ? p.color().name() : QStringLiteral("invalid"));
        };
        auto* button = b.as<E::ButtonObject>();
        QCOMPARE(text(button->onParams()), on);
        QCOMPARE(text(button->offParams()), off);
    }

    // The dashboard's address: the project's while nothing came and after a general reset, what
    // the building sends otherwise; surfaces items never reach it.
    void dashboardUrl_data()
    {
        QTest::addColumn<QString>("projectUrl");
        QTest::addColumn<QStringList>("steps"); // "url <text>", "preliminary <text>", "wait", "reset", "surface"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("state");

        const QString page = "http://127.0.0.1:58080/fmtLog";
        QTest::newRow("seeded") << page << QStringList() << page << "empty";
        QTest::newRow("received") << page << QStringList{"url http://127.0.0.1/a"} << "http://127.0.0.1/a" << "valid";
        QTest::newRow("surfaces never reach it") << page << QStringList{"surface"} << page << "empty";
        QTest::newRow("preliminary reverts") << page << QStringList{"url http://127.0.0.1/a", "preliminary x:b", "wait"}
                                             << "http://127.0.0.1/a" << "valid";
        QTest::newRow("reset") << page << QStringList{"url http://127.0.0.1/a", "reset"} << page << "empty";
        QTest::newRow("no project address") << "" << QStringList{"url http://127.0.0.1/a", "reset"} << "" << "empty";
        QTest::newRow("not a valid address") << "http://[::1" << QStringList() << "" << "empty";
    }

    void dashboardUrl()
    {
        QFETCH(QString, projectUrl);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QString, state);
        Bench b("Dashboard", QJsonObject{{"title", "Energy"}, {"url", projectUrl}, {"surfaces", QJsonArray{QJsonObject{{"signature", "S"}}}}});
        auto* url = b.as<E::DashboardObject>()->url();
        for (const QString& step : steps) {
            const QString arg = step.section(' ', 1);
            if (step == "reset")
                b.manager.variableManager().clear();
            else if (step == "wait")
                QTest::qWait(300);
            else if (step == "surface")
                runStep(b.manager, "S|{\"fillColor\":\"#ff0000\"}", C::Dashboard_Surfaces);
            else
                GenericTest::deliverValue(b.manager, kDevice, C::Dashboard_Url, arg, QString(),
                                          step.startsWith("preliminary") ? int(R::ActionMode::preliminary) : 0);
        }
        QCOMPARE(url->value().toUrl().toString(), shown);
        QCOMPARE(stateName(url), state);
        QVERIFY(!b.device->valid());
    }

    // The portal's link and location: the project's while nothing came and after a general
    // reset (-1 without a location), what the building sends otherwise, each on its own channel.
    void portalValues_data()
    {
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QStringList>("steps"); // "url <text>", "location <n>", "preliminary <n>", "wait", "reset"
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("states"); // url's, then location's

        const QJsonObject both{{"url", "http://127.0.0.1/p"}, {"locationID", 7}};
        QTest::newRow("seeded") << both << QStringList() << "http://127.0.0.1/p" << 7 << "empty empty";
        QTest::newRow("no location") << QJsonObject{{"title", "x"}} << QStringList() << "" << -1 << "empty empty";
        QTest::newRow("location received") << both << QStringList{"location 12"} << "http://127.0.0.1/p" << 12
                                           << "empty valid";
        QTest::newRow("reset") << both << QStringList{"location 12", "url http://127.0.0.1/q", "reset"}
                               << "http://127.0.0.1/p" << 7 << "empty empty";
        QTest::newRow("reset without a location") << QJsonObject() << QStringList{"location 12", "reset"} << "" << -1
                                                  << "empty empty";
        QTest::newRow("url received") << both << QStringList{"url http://127.0.0.1/q"} << "http://127.0.0.1/q" << 7
                                      << "valid empty";
        QTest::newRow("preliminary reverts") << both << QStringList{"location 12", "preliminary 13", "wait"}
                                             << "http://127.0.0.1/p" << 12 << "empty valid";
    }

    void portalValues()
    {
        QFETCH(QJsonObject, attributes);
        QFETCH(QStringList, steps);
        QFETCH(QString, url);
        QFETCH(int, location);
        QFETCH(QString, states);
        Bench b("Portal", attributes);
        auto* portal = b.as<E::PortalObject>();
        for (const QString& step : steps) {
            const QString arg = step.section(' ', 1);
            if (step == "reset")
                b.manager.variableManager().clear();
            else if (step == "wait")
                QTest::qWait(300);
            else if (step.startsWith("url"))
                GenericTest::deliverValue(b.manager, kDevice, C::Portal_Url, arg);
            else
                GenericTest::deliverValue(b.manager, kDevice, C::Portal_LocationID, arg.toInt(), QString(),
                                          step.startsWith("preliminary") ? int(R::ActionMode::preliminary) : 0);
        }
        QCOMPARE(portal->url()->value().toUrl().toString(), url);
        QCOMPARE(portal->locationID()->value(), QVariant(location));
        QCOMPARE(stateName(portal->url()) + ' ' + stateName(portal->locationID()), states);
        QVERIFY(!b.device->valid());
    }

    // The interfaces answer casts by their names, each with the device's own channel.
    void casts()
    {
        Bench button("Button"), dashboard("Dashboard"), portal("Portal");
        auto* on = qobject_cast<R::JIOVLOn*>(button.device.get());
        QVERIFY(on && on->on() == button.as<E::ButtonObject>()->on());
        QVERIFY(button.device->qt_metacast("Rozodu::JIOVLOn"));
        QVERIFY(dashboard.device->qt_metacast("Rozodu::JIOVLNetworkLocator"));
        auto* locator = static_cast<R::JIOVLNetworkLocator*>(portal.device->qt_metacast("Rozodu::JIOVLNetworkLocator"));
        auto* navigator = static_cast<R::JIOVLNavigator*>(portal.device->qt_metacast("Rozodu::JIOVLNavigator"));
        QVERIFY(locator && navigator);
        QCOMPARE(locator->url(), portal.as<E::PortalObject>()->url());
        QCOMPARE(navigator->locationID(), portal.as<E::PortalObject>()->locationID());
        QVERIFY(!dashboard.device->qt_metacast("Rozodu::JIOVLNavigator"));
    }

    // A device destroyed while subscribed (two references held) leaves no reader behind: its
    // items find nobody.
    void destroyedWhileSubscribed()
    {
        for (const GenericTest::Kind& kind : GenericTest::kinds()) {
            Bench b(kind.type, surfacesDesc());
            b.device->addRef();
            b.device.reset();
            for (int cls : kind.functions()) {
                QVERIFY(!b.manager.variableManager().classIdReader({kDevice, cls}));
                GenericTest::deliver(b.manager, GenericTest::state(kDevice, cls, "S"));
            }
        }
    }

    // The family's names as a document sees them, and what the ledger holds for them.
    void qmlTypes_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("error");
        // Qt's own text for a type registered without a reason.
        QTest::newRow("ButtonObject") << "ButtonObject" << "Element is not creatable.";
        QTest::newRow("DashboardObject") << "DashboardObject" << "Element is not creatable.";
        for (const char* name : {"PortalObject", "GenericsObject", "ButtonCouple", "DashboardCouple", "PortalCouple"})
            QTest::newRow(name) << name << QStringLiteral("%1 is not a type").arg(QLatin1String(name));
    }

    void qmlTypes()
    {
        QFETCH(QString, element);
        QFETCH(QString, error);
        const QString text = BelvoTest::creationError(element);
        QVERIFY2(text.contains(error), qPrintable(text));
    }

    void qmlLedger()
    {
        QMap<QString, QmlTypes::Registration> rows;
        for (const QmlTypes::Registration& row : QmlTypes::ledger())
            if (row.name == "ButtonObject" || row.name == "ButtonParams" || row.name == "DashboardObject")
                rows.insert(row.name, row);
        QCOMPARE(rows.keys(), (QStringList{"ButtonObject", "ButtonParams", "DashboardObject"}));
        for (const QmlTypes::Registration& row : rows) {
            QCOMPARE(int(row.kind), int(QmlTypes::Kind::Empty));
            QVERIFY(row.reason.isEmpty());
        }
        QCOMPARE(rows.value("ButtonParams").className, QStringLiteral("Vesk::Orvel::Logic::Entities::ButtonParams"));
        QVERIFY(QMetaType::type("Vesk::Orvel::Logic::Entities::ButtonParams") != QMetaType::UnknownType);
    }

    // From a script: a write to the button's on value sends, its state descriptions read, and the
    // dashboard's and portal's channels take no writes.
    void qmlChannels()
    {
        Bench button("Button", QJsonObject{{"on", QJsonObject{{"title", "Brewing"}, {"color", "#2e7d32"}}}});
        Bench dashboard("Dashboard", QJsonObject{{"url", "http://127.0.0.1/d"}});
        Bench portal("Portal", QJsonObject{{"locationID", 4}});
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("button"), button.device.get());
        engine.rootContext()->setContextProperty(QStringLiteral("dashboard"), dashboard.device.get());
        engine.rootContext()->setContextProperty(QStringLiteral("portal"), portal.device.get());
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport Orvel 1.0\nQtObject {\n"
                          "    property string onTitle: button.onParams.title\n"
                          "    property var onColor: button.onParams.color\n"
                          "    property string offTitle: button.offParams.title\n"
                          "    property string url: dashboard.url.value\n"
                          "    property int location: portal.locationID.value\n"
                          "    function press() { button.on.value = true }\n"
                          "    function writeOthers() { dashboard.url.value = 'http://127.0.0.1/x';"
                          " portal.url.value = 'http://127.0.0.1/y'; portal.locationID.value = 9 }\n"
                          "}\n",
                          QUrl());
        const std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("onTitle").toString(), QStringLiteral("Brewing"));
        QCOMPARE(root->property("onColor").value<QColor>(), QColor("#2e7d32"));
        QCOMPARE(root->property("offTitle").toString(), QString());
        QCOMPARE(root->property("url").toString(), QStringLiteral("http://127.0.0.1/d"));
        QCOMPARE(root->property("location").toInt(), 4);

        QVERIFY(QMetaObject::invokeMethod(root.get(), "press"));
        const LightTest::Sent out = LightTest::sent(button.manager);
        QCOMPARE(out.items, 1);
        QCOMPARE(out.item.value("data").toObject().value("value"), QJsonValue(true));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "writeOthers"));
        QVERIFY(dashboard.manager.synItems().isEmpty());
        QVERIFY(portal.manager.synItems().isEmpty());
        QCOMPARE(dashboard.as<E::DashboardObject>()->url()->value().toUrl(), QUrl("http://127.0.0.1/d"));
        QCOMPARE(portal.as<E::PortalObject>()->locationID()->value(), QVariant(4));
    }
};

BELVO_TEST_MAIN(TestGenericObjects)
#include "tst_genericobjects.moc"
