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
#include "entities/generic/live/CoolingObject.h"
#include "entities/generic/live/DashboardObject.h"
#include "entities/generic/live/EditorObject.h"
#include "entities/generic/live/ElectricityObject.h"
#include "entities/generic/live/GasObject.h"
#include "entities/generic/live/GenericsObject.h"
#include "entities/generic/live/HeatingObject.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/live/PortalObject.h"
#include "entities/generic/live/RegulatorObject.h"
#include "entities/generic/live/SelectorObject.h"
#include "history/chart/ChartAssistantStorage.h"
#include "history/chart/TypedSources.h"
#include "model/chart/ChartRequest.h"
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

// The id of the device in every Bench. The refusal checks spell it out in texts such as "Button
// 91", so those have to change together with this number.
constexpr int kDevice = 91;

// The descriptor of the surfaces tests: S and T, S a second time, and a signature no item can name.
QJsonObject surfacesDesc()
{
    // The parts left out matter as much as those given: T has an explicit false for writeToDepth,
    // which must read differently from S, where the flag is missing. The last signature takes two
    // bytes in UTF-8, C3 and A9, while a record's key is a single byte.
    return QJsonObject{{"title", "Coffee"},
                       {"surfaces", QJsonArray{QJsonObject{{"signature", "S"}, {"fillColor", "#111111"}},
                                               QJsonObject{{"signature", "T"}, {"edgeColor", "#222222"},
                                                           {"useLight", true}, {"writeToDepth", false}},
                                               QJsonObject{{"signature", "S"}},
                                               QJsonObject{{"signature", QString::fromUtf8("\xc3\xa9")}}}}};
}

QString stateName(const IStoredChannel* channel)
{
    // There is no default branch, so a compiler can point out a state added later. A value outside
    // the three enumerators falls through to the null string, which matches none of the expected
    // names.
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
    // The pointer makes three cases out of a bool: null is a flag the record did not carry,
    // otherwise the flag's value is printed.
    return value ? (*value ? QStringLiteral("1") : QStringLiteral("0")) : QStringLiteral("-");
}

// "S(fill,edge,light,depth)" with "!" for a record of an invalid item; "-" for a part not given.
QString recordText(const R::GenericSurface& r)
{
    const auto colour = [](const QColor& c) { return c.isValid() ? c.name() : QStringLiteral("-"); };
    // The key goes in first through the single-character overload. The second arg() then fills the
    // five markers left, %2 to %6, in one pass. A record for S with only a red fill that came with
    // an invalid item reads "S(#ff0000,-,-,-)!".
    return QStringLiteral("%1(%2,%3,%4,%5)%6")
        .arg(QChar::fromLatin1(r.key()))
        .arg(colour(r.fillColor()), colour(r.edgeColor()), switchText(r.useLight()), switchText(r.writeToDepth()),
             r.invalid() ? QStringLiteral("!") : QString());
}

QString listText(const QList<R::GenericSurface>& list)
{
    // Keeps the order of the list it is given and does not sort, so a wrong order in a channel or
    // a descriptor shows up as a different text.
    QStringList parts;
    for (const R::GenericSurface& r : list)
        parts << recordText(r);
    return parts.join(' ');
}

QString listText(const std::vector<R::GenericSurface>& list)
{
    // Copies into a QList so that both container types end in the same text and the tests can use
    // one notation for descriptor and channel.
    return listText(QList<R::GenericSurface>(list.begin(), list.end()));
}

// "S=Ann T=Bob": the display name of each tag's sender.
QString sendersText(const IStoredChannel* channel)
{
    // A QJsonObject iterates in key order, so the text does not depend on which tag's sender
    // arrived first. A sender without a display name would show as "S=".
    const QJsonObject senders = channel->senderObject();
    QStringList parts;
    for (auto it = senders.begin(); it != senders.end(); ++it)
        parts << it.key() + '='
                + it.value().toObject().value("data").toObject().value("displayName").toString();
    return parts.join(' ');
}

int modeFlags(const QStringList& names)
{
    // The names are or'ed together, so several flags can go on one item. A name that is not listed
    // here adds nothing, which means a misspelt flag in a row quietly sends an ordinary item.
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
    // "wait " is five characters long, so mid(5) leaves the number: "wait 300" runs the event loop
    // for 300 ms. A plain sleep would not do, because timers on this thread fire only while its
    // loop runs.
    if (step.startsWith("wait ")) {
        QTest::qWait(step.mid(5).toInt());
        return;
    }
    if (step == "reset") {
        manager.variableManager().clear();
        return;
    }
    // The bar separates the parts, so the JSON of a step must not contain one itself.
    // "S|17|invalid|@Ann" gives the tag S, the JSON 17, one flag and a sender.
    const QStringList parts = step.split('|');
    // QString() is null and QString("") is empty but not null. state() leaves the tag out only for
    // the null one, so "none" and "~" really produce two different items.
    const QString tag = parts.at(0) == "none" ? QString() : parts.at(0) == "~" ? QString("") : parts.at(0);
    QStringList flags;
    QString sender;
    // Everything after the tag and the JSON is optional and may come in any order, since the "@"
    // alone marks the sender. With several senders the last one counts.
    for (const QString& part : parts.mid(2)) {
        if (part.startsWith('@'))
            sender = part.mid(1);
        else
            flags << part;
    }
    const QJsonObject item = GenericTest::state(kDevice, cls, tag, modeFlags(flags), sender);
    // value(1) gives an empty string when the step has no second part, where at(1) would assert.
    if (parts.value(1) == "nodata") {
        GenericTest::deliver(manager, item);
        return;
    }
    // Wrapped in an array for the same reason as in namedText(): a bare 17 or "red" is no document
    // for QJsonDocument, but "[17]" is, and its first element is the value wanted.
    const QJsonDocument value = QJsonDocument::fromJson("[" + parts.value(1).toUtf8() + "]");
    GenericTest::deliver(manager, GenericTest::withValue(item, value.array().first()));
}

// A device of the kind with the given attributes on a manager, editor right installed.
struct Bench
{
    // topics is passed on to the manager, and the tests that look at manager.topics() ask for it.
    // The type must be an enginery type name that buildLive() knows, or device stays null and the
    // accessors below give null too.
    explicit Bench(const QString& type, const QJsonObject& attributes = QJsonObject(), bool topics = false)
        : manager(topics)
    {
        // The record is stored in the bench before the device is built from it, because the device
        // is constructed with a pointer to the record's enginery.
        rec = LightTest::record(type, kDevice, attributes);
        device = GenericTest::buildLive(*rec, &manager);
        if (device)
            device->invalidateAccessRights(false);
    }

    // Cast again at each call instead of being stored, so it gives null and not a dangling pointer
    // once a test has reset the device.
    E::IGenericObject* generic() const { return GenericTest::generic(device.get()); }
    template<class T>
    T* as() const
    {
        // Null when the device is of another class. The tests use the result unchecked, so T has
        // to match the type name given to the bench.
        return qobject_cast<T*>(device.get());
    }

    // A hardware parent, so that a command's path shows, and the right to command or a reviewer's.
    void commandAs(bool editor)
    {
        // The parent's id, 500, is the number sentFault() expects as the only element of the path.
        // Its record is kept in the bench because the parent is built from a pointer into it.
        parentRec = LightTest::record("Dashboard", 500);
        // release() hands the parent from the unique_ptr to a QSharedPointer, the type
        // setZirParent() takes. From here on the shared pointers alone decide how long it lives.
        device->setZirParent(QSharedPointer<E::IEntity>(GenericTest::buildLive(*parentRec, &manager).release()));
        if (!editor) {
            // The rights are put into the manager first and the device is told to drop its old
            // ones afterwards. In the reverse order it could look them up again before the
            // reviewer's entry is there.
            manager.initAR(Synchronizer::INavoManager::AbsRights{{kDevice, Auth::AccessRights::Reviewer}});
            device->invalidateAccessRights(true);
        }
    }

    // Empty when the device sent one set item for the function (the tag when not null), with the
    // parent's path and {"value": value}; else what went otherwise.
    QString sentFault(int cls, const QString& tag, const QJsonValue& value) const
    {
        // Exactly one item must have gone out. The parent made by commandAs() shares this manager,
        // so an item sent by the parent would be counted as well.
        if (manager.synItems().size() != 1)
            return QStringLiteral("%1 items sent").arg(manager.synItems().size());
        const R::SynItem* item = manager.synItems().first();
        // The address is compared as a whole object. A tag on a function that has none, a missing
        // path or one more field is therefore a fault too, not only a wrong id or class.
        QJsonObject address{{"id", kDevice}, {"class", cls}, {"path", QJsonArray{500}}};
        if (!tag.isNull())
            address.insert("tag", tag);
        const QJsonObject json = item->save();
        if (item->action() != R::Action::set || item->keyValue().isNull())
            return QStringLiteral("not a set item with a key");
        // Returns the address that was really sent, so the failure message shows what differed
        // instead of just that something did.
        if (json.value("address").toObject() != address)
            return QString::fromUtf8(QJsonDocument(json.value("address").toObject()).toJson(QJsonDocument::Compact));
        if (json.value("data").toObject() != QJsonObject{{"value", value}})
            return QString::fromUtf8(QJsonDocument(json.value("data").toObject()).toJson(QJsonDocument::Compact));
        // The null string means no fault, and the callers test it with isEmpty().
        return QString();
    }

    // Members are destroyed in reverse order of declaration, so the device goes before the record
    // and the manager it was built with. Keep manager and rec above device.
    RecordingNavoManager manager;
    std::unique_ptr<LightTest::Record> rec;
    std::unique_ptr<E::EngineryObject> device;
    std::unique_ptr<LightTest::Record> parentRec;
};

// An indicator's descriptor with one metric, charted.
QJsonObject trendablePower()
{
    // The charts tests take assistantMgrs().front() on an indicator made from this, which needs at
    // least one trendable metric in it.
    return QJsonObject{{"metrics", QJsonArray{QJsonObject{{"name", "power"}, {"trendable", true}}}}};
}

// The project's descriptions of a generic device as text: "|"-separated values per
// description, "; " between descriptions, colours by name or "-", flags as 0 or 1.
QString paramsText(QObject* device)
{
    // An invalid QColor stands for a colour the project did not give; name() alone would print it
    // as black.
    const auto colour = [](const QColor& c) { return c.isValid() ? c.name() : QStringLiteral("-"); };
    // The four leading columns shared by forms, metrics, alarms and modes: name, index, title,
    // colour. An entry with only the name "boost" gives "boost|4294967295||-", the number being
    // the largest unsigned 32-bit value.
    const auto named = [&](const E::NamedParams& p) {
        return QStringList{p.name(), QString::number(p.index()), p.title(), colour(p.color())};
    };
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto number = [](double d) { return std::isnan(d) ? QStringLiteral("nan") : QString::number(d); };
    QStringList out;
    // The classes are tried one after the other and each branch returns, so a device is described
    // by the first class that fits.
    if (auto* editor = qobject_cast<E::EditorObject*>(device)) {
        for (const E::FormsParams& p : editor->formsParams())
            out << (named(p) + QStringList{flag(p.loggable()), flag(p.confirmable())}).join('|');
        return out.join("; ");
    }
    if (auto* indicator = qobject_cast<E::IndicatorObject*>(device)) {
        // After the four common columns come units, value template, loggable, trendable and
        // labelable, nine in all. An empty unit or template leaves two bars side by side.
        for (const E::MetricParams& p : indicator->metricsParams())
            out << (named(p) + QStringList{p.units(), p.valueTemplate(), flag(p.loggable()), flag(p.trendable()),
                                           flag(p.labelable())})
                       .join('|');
        // Alarms are collected in a list of their own, as their columns differ: labelable,
        // confirmable and level follow the common four.
        QStringList alarms;
        for (const E::AlarmParams& p : indicator->alarmsParams())
            alarms << (named(p) + QStringList{flag(p.labelable()), flag(p.confirmable()), QString::number(p.level())})
                          .join('|');
        // The slash is written even when both lists are empty, so an indicator without
        // descriptions reads " / " and not as an empty text.
        return out.join("; ") + " / " + alarms.join("; ");
    }
    if (auto* regulator = qobject_cast<E::RegulatorObject*>(device)) {
        // The regulator has one record instead of a list, hence no "; " here. A bound that was not
        // given is NaN and prints as "nan".
        const E::RegulatorParams p = regulator->params();
        return QStringList{number(p.min()), number(p.max()), number(p.step()), number(p.base()),
                           QString::number(p.precision())}
            .join('|');
    }
    if (auto* selector = qobject_cast<E::SelectorObject*>(device)) {
        for (const E::ModeParams& p : selector->modesParams())
            out << named(p).join('|');
        return out.join("; ");
    }
    // Reached by the kinds without such lists, for instance a Button, whose descriptions have
    // their own test. The mark cannot be mistaken for an empty list, which gives "".
    return QStringLiteral("?");
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls each test once per row
// of the function with the same name plus "_data". The options object is shared by all of them, so
// a test that changes the mode relies on cleanup() to put it back. Everything else, above all the
// manager and the devices, is built fresh inside each test.
class TestGenericObjects : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

private Q_SLOTS:
    void initTestCase()
    {
        // Made before anything else and kept as a member, because useMode() needs the same object
        // in the tests and in cleanup().
        m_options = std::make_unique<System::CoreOptions>();
        GenericTest::registerGenericTypes();
        // A second call changes nothing.
        E::registerGenericQmlTypes();
    }

    // Runs after every single row. Without it a row in broker or server mode would leave that mode
    // to the next test, and most of the tests below set none themselves.
    void cleanup() { LightTest::useMode(*m_options, Mode::DemoItems); }

    // Every kind in every mode: its units built and adopted title, surfaces and its own in that
    // order, registered from birth and taken back by the last release, never a legacy variable
    // or a topic; the surfaces limited to the descriptor's signatures, the title shown from the
    // descriptor while empty; no validity from the title or the surfaces.
    void construction_data()
    {
        QTest::addColumn<QString>("type");
        // The mode travels as an int, which QTest can store without registering the enum, and is
        // cast back in the test.
        QTest::addColumn<int>("mode");
        const QVector<QPair<const char*, Mode>> modes{{"server", Mode::Server},
                                                      {"demo legacy", Mode::Demo},
                                                      {"demo items", Mode::DemoItems},
                                                      {"broker legacy", Mode::Broker},
                                                      {"broker Ferro", Mode::BrokerItems}};
        // Seven kinds in five modes give 35 rows, named like "Portal, broker Ferro". A kind added
        // to kinds() is covered here without further work.
        for (const GenericTest::Kind& kind : GenericTest::kinds())
            for (const auto& mode : modes)
                QTest::newRow(qPrintable(kind.type + ", " + mode.first)) << kind.type << int(mode.second);
    }

    void construction()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);
        // Set before the bench exists, so that the device is already constructed in the mode under
        // test.
        LightTest::useMode(*m_options, Mode(mode));
        const GenericTest::Kind kind = GenericTest::kind(type);
        // The last argument asks for a manager with topics, which the checks at the end read.
        Bench b(type, surfacesDesc(), true);
        QVERIFY(b.generic());

        // The units in registration order, each a child of the device with the kind's class id.
        QVector<int> classes;
        // Collected as a list and not as a set, so the comparison also catches a wrong order and a
        // function that appears twice.
        for (const R::JIItemReader* reader : b.generic()->functions())
            classes << reader->clsId();
        QCOMPARE(classes, kind.functions());
        QVector<int> children;
        // QObject keeps its children in the order they were added. Comparing them with the same
        // list shows that each unit was adopted in registration order and that no further reader
        // hangs on the device.
        for (QObject* child : b.device->children())
            if (auto* reader = dynamic_cast<R::JIItemReader*>(child))
                children << reader->clsId();
        QCOMPARE(children, kind.functions());
        // The accessors are checked apart from the list, since the right set of units could still
        // be wired to the wrong accessor.
        QCOMPARE(b.generic()->title()->clsId(), int(kind.base.title));
        QCOMPARE(b.generic()->surfaces()->clsId(), int(kind.base.surfaces));

        // A set, so the descriptor's second S leaves no trace. The non-ASCII signature survives
        // only as the character for its first byte, C3, which is why that one is written as
        // Latin-1 here.
        QCOMPARE(b.generic()->surfaces()->tags(), (QSet<QString>{"S", "T", QString::fromLatin1("\xc3")}));
        QCOMPARE(b.generic()->title()->value(), QVariant(QStringLiteral("Coffee")));
        // value() gives the text to show and falls back to the descriptor, stored() gives what was
        // received. The two must differ at this point: "Coffee" is shown although nothing came.
        QVERIFY(b.generic()->title()->stored().isEmpty());
        QCOMPARE(b.device->valid(), kind.validAtBirth);

        // The first list is for legacy variables and stays empty in every mode; the second holds
        // the functions registered as item readers.
        const LightTest::Registrations expected{{}, kind.functions()};
        // Dividing by 100 and multiplying again clears the last two digits, which turns the
        // title's id into the class id the helpers work from: a title at 12345 would give 12300.
        const QString fault =
            LightTest::subscriptionFault(*b.device, b.manager, int(kind.base.title) / 100 * 100, expected);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // A later first reference registers every function again.
        QCOMPARE(b.device->addRef(), 1);
        QCOMPARE(LightTest::registrations(b.manager, kDevice, int(kind.base.title) / 100 * 100), expected);
        // Holds in the two broker modes as well, although only there one might look for a topic:
        // these devices are reached through their registered functions alone.
        QVERIFY(b.manager.topics()->subscribed.isEmpty());
        QVERIFY(b.manager.topics()->unsubscribed.isEmpty());
        QVERIFY(b.manager.variableSends.isEmpty());
    }

    // The first reference waits for the session's lock.
    void firstReferenceUnderTheLock()
    {
        // Built by hand instead of through Bench, because the construction itself has to run while
        // the session's mutex is taken.
        RecordingNavoManager manager;
        auto rec = LightTest::record("Portal", kDevice, surfacesDesc());
        std::unique_ptr<E::EngineryObject> device;
        // The helper must report that the construction did not finish under the lock. The lines
        // after it use the device, so by the time it returns the lock is free again and the device
        // assigned.
        QVERIFY(!LightTest::finishesWhileLocked(manager.mutex(), [&] { device = GenericTest::buildLive(*rec, &manager); }));
        // The birth reference is what had to wait: it counts as one, and the portal's own function
        // can be found in the manager.
        QCOMPARE(device->refCount(), 1);
        QVERIFY(manager.variableManager().classIdReader({kDevice, int(C::Portal_LocationID)}));
    }

    // A device built on a loader thread and moved, as the live registry does, brings its project
    // values back after a general reset: the fallbacks moved with their channels.
    void builtOnALoaderThread()
    {
        RecordingNavoManager manager;
        auto rec = LightTest::record("Button", kDevice, surfacesDesc());
        // The device must end up on the test's thread, because the channels are used from here
        // directly and their timers need a thread with a running event loop.
        const std::unique_ptr<E::EngineryObject> device =
            LightTest::onLoaderThread([&] { return GenericTest::buildLive(*rec, &manager); });
        QCOMPARE(device->thread(), QThread::currentThread());
        auto* title = GenericTest::generic(device.get())->title();
        // The channel is checked as well as the device, since a unit that is no child of the
        // device would stay behind when the device moves.
        QCOMPARE(title->thread(), QThread::currentThread());
        // The title first has to hold a received text. Otherwise "Coffee" after the reset would
        // prove nothing, as it would have been shown all along.
        GenericTest::deliverValue(manager, kDevice, C::Button_Title, "Tea");
        QCOMPARE(title->value(), QVariant(QStringLiteral("Tea")));
        manager.variableManager().clear();
        QCOMPARE(title->value(), QVariant(QStringLiteral("Coffee")));
        QVERIFY(title->stored().isEmpty());
        // A preliminary title reverts once its window closes on this thread.
        GenericTest::deliverValue(manager, kDevice, C::Button_Title, "Brewing", QString(),
                                  int(R::ActionMode::preliminary));
        QCOMPARE(title->value(), QVariant(QStringLiteral("Brewing")));
        // Polls and runs the event loop until the text changes or the macro's time limit passes,
        // so it depends on no exact length of the window.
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

        // Shown text and state are listed apart because they move independently: a descriptor's
        // title is shown while the channel is still empty.
        QTest::newRow("seeded") << "Coffee" << QStringList() << "Coffee" << "empty";
        QTest::newRow("received") << "Coffee" << QStringList{"Tea"} << "Tea" << "valid";
        QTest::newRow("reset brings it back") << "Coffee" << QStringList{"Tea", "reset"} << "Coffee" << "empty";
        // The text received is "", which is valid and must not be taken for a missing one that
        // would bring "Coffee" back.
        QTest::newRow("empty text stays") << "Coffee" << QStringList{""} << "" << "valid";
        // An item without data makes the channel invalid but brings no text, so the descriptor's
        // title remains on show.
        QTest::newRow("item without data") << "Coffee" << QStringList{"nodata"} << "Coffee" << "invalid";
        // After the reset there is nothing to fall back to, so the received "Tea" must not linger
        // either.
        QTest::newRow("no descriptor title") << "" << QStringList{"Tea", "reset"} << "" << "empty";
    }

    void titleFallback()
    {
        QFETCH(QString, descTitle);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QString, state);
        // For the row without a title the descriptor gets an unrelated attribute. It then exists
        // but lacks "title", which is not the same case as a title that is empty.
        Bench b("Dashboard", descTitle.isEmpty() ? QJsonObject{{"icon", 1}} : QJsonObject{{"title", descTitle}});
        auto* title = b.generic()->title();
        // "reset" and "nodata" are read as commands, so neither can be used as a title in a row.
        for (const QString& step : steps) {
            if (step == "reset")
                b.manager.variableManager().clear();
            else if (step == "nodata")
                GenericTest::deliver(b.manager, GenericTest::state(kDevice, C::Dashboard_Title));
            else
                GenericTest::deliverValue(b.manager, kDevice, C::Dashboard_Title, step);
        }
        // The state is compared after the text, so a fallback that was wrongly written into the
        // channel would show as "valid" here.
        QCOMPARE(title->value().toString(), shown);
        QCOMPARE(stateName(title), state);
    }

    // What the descriptor says: the surfaces in its order, every call anew, and the label.
    void descriptor_data()
    {
        // The first row keeps both S surfaces, the second with every part missing. This is the
        // project's list as written, unlike the channel's tags, where the same signature counts
        // once.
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
        // Without "surfaces" the text is empty, the same as for a device with no attributes;
        // neither is an error.
        QTest::newRow("no surfaces") << QJsonObject{{"title", "x"}} << "" << false;
        QTest::newRow("hideLabel true") << QJsonObject{{"hideLabel", true}} << "" << true;
        // An explicit false and a missing hideLabel must give the same answer, which is what this
        // row and the last one are for.
        QTest::newRow("hideLabel false") << QJsonObject{{"hideLabel", false}} << "" << false;
        // The registry's empty record: no attributes at all.
        QTest::newRow("no attributes") << QJsonObject() << "" << false;
    }

    void descriptor()
    {
        QFETCH(QJsonObject, attributes);
        QFETCH(QString, surfaces);
        QFETCH(bool, hideLabel);
        // All kinds run inside one row, so a failure names the row but not the kind. Each kind
        // gets a bench of its own.
        for (const GenericTest::Kind& kind : GenericTest::kinds()) {
            Bench b(kind.type, attributes);
            QCOMPARE(listText(b.generic()->zirSurfaces()), surfaces);
            // Built anew at every call.
            QCOMPARE(listText(b.generic()->zirSurfaces()), surfaces);
            // The label flag comes from the same attributes but has no channel, so there is
            // nothing a delivered item could change.
            QCOMPARE(b.generic()->hideLabel(), hideLabel);
        }
    }

    // The surfaces channel: one record per accepted key in key order, each replaced whole by
    // its key's next item, its state from every key's last item, a change window that reverts
    // the shown list only, a sender per tag; items for other tags and values that are no surface
    // record change nothing.
    void surfaces_data()
    {
        // The steps are in the notation of runStep(). The bench has the signatures S, T, a second
        // S and the non-ASCII one, so of the plain letters only S and T are accepted.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("senders");

        // Only the JSON part of a step. Each row puts the tag in front and any flags or sender
        // behind, for example "T|" + green + "|preliminary".
        const QString red = "{\"fillColor\":\"#ff0000\"}", green = "{\"fillColor\":\"#00ff00\"}",
                      blue = "{\"fillColor\":\"#0000ff\"}";
        // T is delivered first and still listed second, so the order comes from the keys and not
        // from the arrival.
        QTest::newRow("key order") << QStringList{"T|" + green, "S|" + red} << "S(#ff0000,-,-,-) T(#00ff00,-,-,-)"
                                   << "valid" << "";
        // The second record has no fill colour, and the red one must not shine through: the result
        // shows "-" there. Merging the parts of both items would give "#ff0000" instead.
        QTest::newRow("whole record replaced")
            << QStringList{"S|" + red, "S|{\"edgeColor\":\"#0000ff\",\"useLight\":true,\"writeToDepth\":false}"}
            << "S(-,#0000ff,1,0)" << "valid" << "";
        // A tag has to be exactly one of the accepted signatures. This one is empty, the next
        // missing, the one after too long; in each case the channel stays empty, not invalid.
        QTest::newRow("empty tag") << QStringList{"~|" + red} << "" << "empty" << "";
        QTest::newRow("no tag") << QStringList{"none|" + red} << "" << "empty" << "";
        QTest::newRow("two characters") << QStringList{"ST|" + red} << "" << "empty" << "";
        // X is a well-formed tag, but the descriptor has no such surface. The record of S and the
        // valid state stay as they were.
        QTest::newRow("not a signature") << QStringList{"S|" + red, "X|" + green} << "S(#ff0000,-,-,-)" << "valid"
                                         << "";
        // The tag is the character é, code E9, while the accepted signature became the character
        // C3. They do not match, so a surface with such a signature cannot be reached under its
        // real name.
        QTest::newRow("non-ASCII signature") << QStringList{QString::fromUtf8("\xc3\xa9|") + red} << "" << "empty"
                                             << "";
        // T's valid item comes last, yet the channel is invalid: its state covers the last item of
        // every key, not just the newest item.
        QTest::newRow("invalid key") << QStringList{"S|" + red + "|invalid", "T|" + green}
                                     << "S(#ff0000,-,-,-)! T(#00ff00,-,-,-)" << "invalid" << "";
        // The next valid item for S removes the only invalid record, which makes the whole channel
        // valid again without a new item for T.
        QTest::newRow("valid again") << QStringList{"S|" + red + "|invalid", "T|" + green, "S|" + blue}
                                     << "S(#0000ff,-,-,-) T(#00ff00,-,-,-)" << "valid" << "";
        // The 300 ms must be longer than the window of a preliminary value. Afterwards T is gone
        // from the shown list, as it was not there before.
        QTest::newRow("preliminary reverts") << QStringList{"S|" + red, "T|" + green + "|preliminary", "wait 300"}
                                             << "S(#ff0000,-,-,-)" << "valid" << "";
        // The revert takes T out of what is shown but not out of the records behind it. The next
        // item, for S, builds the list from those records, and T appears again.
        QTest::newRow("preliminary kept in the map")
            << QStringList{"S|" + red, "T|" + green + "|preliminary", "wait 300", "S|" + blue}
            << "S(#0000ff,-,-,-) T(#00ff00,-,-,-)" << "valid" << "";
        // The same with a key the list already shows: the reverted list is not the one built
        // last, so the next item builds it from the records again.
        QTest::newRow("preliminary of a shown key")
            << QStringList{"S|" + red, "T|" + green, "T|" + blue + "|preliminary", "wait 300",
                           "S|{\"fillColor\":\"#ffff00\"}"}
            << "S(#ffff00,-,-,-) T(#0000ff,-,-,-)" << "valid" << "";
        // T never had a value, so no record of it is listed, but its failed item still counts for
        // the state.
        QTest::newRow("item without data") << QStringList{"S|" + red, "T|nodata"} << "S(#ff0000,-,-,-)" << "invalid"
                                           << "";
        // A value that is no surface record would read as a surface without parts.
        QTest::newRow("value not a record") << QStringList{"S|" + red, "S|\"red\"", "S|17"} << "S(#ff0000,-,-,-)"
                                            << "valid" << "";
        // The last item for S has no sender and thereby clears Ann. Bob stays, because the senders
        // are kept per tag.
        QTest::newRow("senders per tag") << QStringList{"S|" + red + "|@Ann", "T|" + green + "|@Bob", "S|" + blue}
                                         << "S(#0000ff,-,-,-) T(#00ff00,-,-,-)" << "valid" << "T=Bob";
        // The reset empties list and state, while the last sender of S can still be read
        // afterwards.
        QTest::newRow("general reset") << QStringList{"S|" + red + "|@Ann", "T|" + green, "reset"} << "" << "empty"
                                       << "S=Ann";
        // Only T is sent after the reset, and S is listed with its old red again: the reset clears
        // what is shown, the records behind it survive.
        QTest::newRow("after a reset") << QStringList{"S|" + red, "T|" + green, "reset", "T|" + blue}
                                       << "S(#ff0000,-,-,-) T(#0000ff,-,-,-)" << "valid" << "";
    }

    void surfaces()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, list);
        QFETCH(QString, state);
        QFETCH(QString, senders);
        // A Button fits here because it is not valid from birth. The last check could not tell
        // anything with a Dashboard, which is valid before any item comes.
        Bench b("Button", surfacesDesc());
        auto* surfaces = b.generic()->surfaces();
        for (const QString& step : steps)
            runStep(b.manager, step, C::Button_Surfaces);
        // stored() is used and not value(), so that the text reflects the channel's content
        // without any fallback.
        QCOMPARE(listText(surfaces->stored().value()), list);
        QCOMPARE(stateName(surfaces), state);
        QCOMPARE(sendersText(surfaces), senders);
        // The surfaces never count for the device.
        QVERIFY(!b.device->valid());
    }

    // The generics subsystem and the resource subsystems answer their class ids and hold their
    // state subtree only over a broker with the Ferro protocol, from the first reference to the last.
    void containers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("self");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("subscribes");
        // The class ids are written out instead of being taken from the code under test, so a
        // changed id is noticed here.
        const QVector<QPair<const char*, int>> types{{"Generics", 1120000}, {"Heating", 1121000},
                                                     {"Cooling", 1122000}, {"Electricity", 1123000},
                                                     {"Gas", 1124000}};
        // Five types in five modes; only the five rows for the broker with items carry true.
        for (const auto& type : types) {
            const QString t = QString::fromLatin1(type.first);
            QTest::newRow(qPrintable(t + ", demo items")) << t << type.second << int(Mode::DemoItems) << false;
            QTest::newRow(qPrintable(t + ", demo legacy")) << t << type.second << int(Mode::Demo) << false;
            QTest::newRow(qPrintable(t + ", server")) << t << type.second << int(Mode::Server) << false;
            QTest::newRow(qPrintable(t + ", broker legacy")) << t << type.second << int(Mode::Broker) << false;
            QTest::newRow(qPrintable(t + ", broker Ferro")) << t << type.second << int(Mode::BrokerItems) << true;
        }
    }

    void containers()
    {
        QFETCH(QString, type);
        QFETCH(int, self);
        QFETCH(int, mode);
        QFETCH(bool, subscribes);
        // Comes before the container is built, and the same mode holds through all the references
        // and releases below.
        LightTest::useMode(*m_options, Mode(mode));
        RecordingNavoManager manager(true);
        // The project id becomes the 5 in the expected topic, just as the location id 3 of the
        // record becomes the 3.
        manager.topics()->setProjectID(5);
        Zir::Duvovodaz record;
        // The subsystem has no devices, in the record and in the members list alike. Any topic
        // recorded later therefore belongs to the container itself.
        record.fill(QJsonObject{{"id", 110}, {"type", type}, {"locationID", 3}, {"engineries", QJsonArray()}});
        QVector<QSharedPointer<E::EngineryShell>> members;
        std::unique_ptr<E::ContainerObject> container;
        if (type == "Generics")
            container = std::make_unique<E::GenericsObject>(&record, members, &manager);
        else if (type == "Heating")
            container = std::make_unique<E::HeatingObject>(&record, members, &manager);
        else if (type == "Cooling")
            container = std::make_unique<E::CoolingObject>(&record, members, &manager);
        else if (type == "Electricity")
            container = std::make_unique<E::ElectricityObject>(&record, members, &manager);
        else
            container = std::make_unique<E::GasObject>(&record, members, &manager);
        QCOMPARE(int(container->self()), self);
        // Unlike the devices, which are built with one reference, a container starts at 0 and
        // subscribes to nothing until somebody refers to it.
        QCOMPARE(container->refCount(), 0);
        // For Heating this gives "Ferro/State/5/Location/3/Heating/#". The "#" is MQTT's wildcard
        // for everything below that level, so one subscription covers the whole subtree.
        const QStringList topic{QStringLiteral("Ferro/State/5/Location/3/%1/#").arg(type)};
        QCOMPARE(container->addRef(), 1);
        QCOMPARE(container->addRef(), 2);
        // Two references have been taken and the list holds one topic: only the step from 0 to 1
        // subscribes.
        QCOMPARE(manager.topics()->subscribed, subscribes ? QVector<QStringList>{topic} : QVector<QStringList>());
        QCOMPARE(container->release(), 1);
        // One reference is still held, so the subscription has to stay until the next release.
        QVERIFY(manager.topics()->unsubscribed.isEmpty());
        QCOMPARE(container->release(), 0);
        QCOMPARE(manager.topics()->unsubscribed, subscribes ? QVector<QStringList>{topic} : QVector<QStringList>());
        // A release too many takes the count below zero. The important part is the next line: the
        // topic must not be given back a second time.
        QCOMPARE(container->release(), -1);
        QCOMPARE(manager.topics()->unsubscribed.size(), subscribes ? 1 : 0);
        // No function of its own.
        QVERIFY(!manager.variableManager().classIdReader({3, self}));
    }

    // A write to the button's on channel: one set item for its on function, addressed with its
    // path, for whatever converts to a bool; silence for what has no bool form; a warning and
    // nothing for a failed conversion or a device the user may not command.
    void buttonWrites_data()
    {
        // "sent" holds the expected value in the item's data, and undefined stands for no item at
        // all. JSON null could not play that role, as it is a value that can be sent.
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QJsonValue>("sent"); // undefined: nothing
        QTest::addColumn<int>("warnings");

        const QJsonValue none(QJsonValue::Undefined);
        // A bool passes unchanged. For numbers zero is false and all others shown are true, 0.5
        // included, so nothing is rounded to an integer first.
        QTest::newRow("true") << QVariant(true) << true << QJsonValue(true) << 0;
        QTest::newRow("false") << QVariant(false) << true << QJsonValue(false) << 0;
        QTest::newRow("int 0") << QVariant(0) << true << QJsonValue(false) << 0;
        QTest::newRow("int 5") << QVariant(5) << true << QJsonValue(true) << 0;
        QTest::newRow("double 0.5") << QVariant(0.5) << true << QJsonValue(true) << 0;
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << true << QJsonValue(true) << 0;
        QTest::newRow("text false") << QVariant(QStringLiteral("false")) << true << QJsonValue(false) << 0;
        // QVariant's own toBool() would make "abc" true. The channel has to be stricter: only a
        // text that reads as a bool is sent, and others cause a warning.
        QTest::newRow("text abc") << QVariant(QStringLiteral("abc")) << true << none << 1;
        QTest::newRow("JSON true") << QVariant::fromValue(QJsonValue(true)) << true << QJsonValue(true) << 0;
        // The text "on" is refused although it may look like a switch position; wrapping it in a
        // JSON value makes no difference.
        QTest::newRow("JSON text") << QVariant::fromValue(QJsonValue(QStringLiteral("on"))) << true << none << 1;
        // A list has no bool form at all, so it is passed over in silence. A warning is kept for
        // values of a usable shape that fail to convert.
        QTest::newRow("list") << QVariant(QVariantList{true}) << true << none << 0;
        QTest::newRow("map") << QVariant(QVariantMap{{"on", true}}) << true << none << 0;
        QTest::newRow("nothing") << QVariant() << true << none << 0;
        // The value is fine and the right to command is missing. Nothing is sent, and the user's
        // missing right costs one warning.
        QTest::newRow("reviewer") << QVariant(true) << false << none << 1;
    }

    void buttonWrites()
    {
        QFETCH(QVariant, input);
        QFETCH(bool, editor);
        QFETCH(QJsonValue, sent);
        QFETCH(int, warnings);
        // The parent is held by a local variable here, so it is certain to live until the write
        // has been checked.
        Bench b("Button", surfacesDesc());
        // A hardware parent, so that the path shows.
        auto parentRec = LightTest::record("Dashboard", 500);
        const QSharedPointer<E::IEntity> parent(GenericTest::buildLive(*parentRec, &b.manager).release());
        b.device->setZirParent(parent);
        if (!editor) {
            // Lowers the right for this device only; the entry is installed first, then the device
            // is made to look again.
            b.manager.initAR(Synchronizer::INavoManager::AbsRights{{kDevice, Auth::AccessRights::Reviewer}});
            b.device->invalidateAccessRights(true);
        }
        auto* button = b.as<E::ButtonObject>();
        // Starts after the setup, so only messages caused by the write itself are counted.
        BelvoTest::MessageCapture cap(false);
        button->on()->setValue(input);
        if (sent.isUndefined()) {
            // Checks that nothing was sent and that the warnings match in number and name the
            // device, here "Button 91". A silent refusal is a row with 0 warnings.
            const QString fault = LightTest::refusalFault(b.manager, cap.texts(QtWarningMsg), "Button 91", warnings);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            return;
        }
        QCOMPARE(b.manager.synItems().size(), 1);
        const R::SynItem* item = b.manager.synItems().first();
        QCOMPARE(item->action(), R::Action::set);
        // The key is what an answer can refer to, so a command without one would be of no use to
        // the sender.
        QVERIFY(!item->keyValue().isNull());
        const QJsonObject json = item->save();
        // The whole address is compared: id, class and the path with the parent, and no tag, since
        // the on function has only one value.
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
        // Four writes, four items. The second repeats a command still unanswered, the third
        // repeats the value already confirmed, the last follows an invalid report. The delivered
        // items are incoming and do not appear in synItems().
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
        // The number of changes is listed too, so a device that flickers between valid and invalid
        // on the way to the right end state fails.
        QTest::addColumn<QStringList>("steps"); // "true", "false", "invalid", "preliminary", "wait", "reset"
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("validChanges");

        QTest::newRow("nothing yet") << QStringList() << false << 0;
        // The value is false and still makes the button valid: what counts is that a value came,
        // not that the button is on.
        QTest::newRow("a value") << QStringList{"false"} << true << 1;
        QTest::newRow("an invalid value") << QStringList{"true", "invalid"} << false << 2;
        // A preliminary value is enough to make the button valid, even with nothing stored before
        // it.
        QTest::newRow("preliminary on empty") << QStringList{"preliminary"} << true << 1;
        // When the window closes there is no earlier value to return to. The button remains valid
        // and no second change is announced.
        QTest::newRow("preliminary reverts") << QStringList{"preliminary", "wait"} << true << 1;
        // Valid with the value, invalid with the reset, which makes two changes.
        QTest::newRow("reset") << QStringList{"true", "reset"} << false << 2;
    }

    void buttonValidity()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, valid);
        QFETCH(int, validChanges);
        Bench b("Button", surfacesDesc());
        // Both spies are attached after construction, so signals from building the device do not
        // enter the counts.
        QSignalSpy changes(b.device.get(), &E::IEquipment::validChanged);
        QSignalSpy announced(b.device.get(), &E::IEquipment::stateChanged);
        int values = 0;
        for (const QString& step : steps) {
            if (step == "reset") {
                b.manager.variableManager().clear();
            } else if (step == "wait") {
                QTest::qWait(300);
            } else {
                // Only the word "true" sends true. "invalid" and "preliminary" both carry false
                // and differ in the flag alone.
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
        // A lower bound, because a reset, a revert, the title or the surfaces may add
        // announcements of their own. What must not happen is a delivered value without one.
        QVERIFY(announced.count() >= values);
    }

    // The state descriptions: the project's text and colour per state, empty and invalid for what
    // it leaves out.
    void buttonParams_data()
    {
        // The expected texts are title, blank and colour. With neither part given, that leaves a
        // blank followed by "invalid".
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");

        QTest::newRow("both") << QJsonObject{{"on", QJsonObject{{"title", "Brewing"}, {"color", "#2e7d32"}}},
                                             {"off", QJsonObject{{"title", "Idle"}, {"color", "#9e9e9e"}}}}
                              << "Brewing #2e7d32" << "Idle #9e9e9e";
        QTest::newRow("neither") << QJsonObject{{"title", "x"}} << " invalid" << " invalid";
        // The two parts are independent of each other, and so are the two states: a title for "on"
        // gives neither a colour nor anything for "off".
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
        // Spells out an invalid colour, since name() would return a black that looks like a colour
        // chosen by the project.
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

        // The project's address is shown as it is in three of the rows while the state stays
        // "empty", so showing it never counts as having received it.
        const QString page = "http://127.0.0.1:58080/fmtLog";
        QTest::newRow("seeded") << page << QStringList() << page << "empty";
        QTest::newRow("received") << page << QStringList{"url http://127.0.0.1/a"} << "http://127.0.0.1/a" << "valid";
        QTest::newRow("surfaces never reach it") << page << QStringList{"surface"} << page << "empty";
        // Goes back to the address received before and not to the project's: the fallback is for
        // an empty channel only.
        QTest::newRow("preliminary reverts") << page << QStringList{"url http://127.0.0.1/a", "preliminary x:b", "wait"}
                                             << "http://127.0.0.1/a" << "valid";
        QTest::newRow("reset") << page << QStringList{"url http://127.0.0.1/a", "reset"} << page << "empty";
        QTest::newRow("no project address") << "" << QStringList{"url http://127.0.0.1/a", "reset"} << "" << "empty";
        // The bracket is never closed, so QUrl cannot parse the address. An invalid url prints as
        // an empty text, and nothing is shown.
        QTest::newRow("not a valid address") << "http://[::1" << QStringList() << "" << "empty";
    }

    void dashboardUrl()
    {
        QFETCH(QString, projectUrl);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QString, state);
        // The key "url" is present in every row, even with an empty text. The surface S is needed
        // as well, because without it the "surface" step would be dropped for its tag and prove
        // nothing.
        Bench b("Dashboard", QJsonObject{{"title", "Energy"}, {"url", projectUrl}, {"surfaces", QJsonArray{QJsonObject{{"signature", "S"}}}}});
        auto* url = b.as<E::DashboardObject>()->url();
        for (const QString& step : steps) {
            // Everything after the first blank: the address of "url ..." or "preliminary ...", and
            // an empty text for the one-word steps, which do not use it.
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
        // Compared as text after a conversion to QUrl, which is what makes the malformed address
        // an empty string.
        QCOMPARE(url->value().toUrl().toString(), shown);
        QCOMPARE(stateName(url), state);
        // Valid whatever the address does: it always has one to show.
        QVERIFY(b.device->valid());
    }

    // The portal's link and location: the project's while nothing came and after a general
    // reset (-1 without a location), what the building sends otherwise, each on its own channel.
    void portalValues_data()
    {
        // Url and location are listed with one state each, so an item that reached the wrong
        // channel would show in both columns.
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QStringList>("steps"); // "url <text>", "location <n>", "preliminary <n>", "wait", "reset"
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("states"); // url's, then location's

        const QJsonObject both{{"url", "http://127.0.0.1/p"}, {"locationID", 7}};
        QTest::newRow("seeded") << both << QStringList() << "http://127.0.0.1/p" << 7 << "empty empty";
        // Without a location the channel shows -1, so 0 remains usable as an ordinary id.
        QTest::newRow("no location") << QJsonObject{{"title", "x"}} << QStringList() << "" << -1 << "empty empty";
        QTest::newRow("location received") << both << QStringList{"location 12"} << "http://127.0.0.1/p" << 12
                                           << "empty valid";
        // Both channels hold received values before the reset, and each has to find its own
        // project value again.
        QTest::newRow("reset") << both << QStringList{"location 12", "url http://127.0.0.1/q", "reset"}
                               << "http://127.0.0.1/p" << 7 << "empty empty";
        // The fallback of -1 also has to return after a reset, or the received 12 would stay on
        // show.
        QTest::newRow("reset without a location") << QJsonObject() << QStringList{"location 12", "reset"} << "" << -1
                                                  << "empty empty";
        QTest::newRow("url received") << both << QStringList{"url http://127.0.0.1/q"} << "http://127.0.0.1/q" << 7
                                      << "valid empty";
        // The preliminary 13 gives way to 12, the last final value, although the project says 7.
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
            // The words are tested in this order, and whatever is left, "location" or
            // "preliminary", goes to the location channel as a number.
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
        // Compared as a QVariant, so the type counts along with the number: the location has to be
        // an int.
        QCOMPARE(portal->locationID()->value(), QVariant(location));
        QCOMPARE(stateName(portal->url()) + ' ' + stateName(portal->locationID()), states);
        // Holds in every row, empty channels and resets included, because a portal has project
        // values to show in any case.
        QVERIFY(b.device->valid());
    }

    // What the user interface reads of the project's descriptions, computed at every read: in
    // project order, duplicates kept, empty slots of JSON nulls passed over; a missing index is all
    // 32 bits, a missing colour invalid, missing flags false, missing bounds NaN, a missing
    // precision -1 and 0 a precision of its own.
    void params_data()
    {
        // The expected texts are in the column order of paramsText(), which differs between the
        // kinds.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonObject>("attributes");
        QTest::addColumn<QString>("params");

        QTest::newRow("forms") << "Editor"
                               << QJsonObject{{"forms",
                                               QJsonArray{QJsonObject{{"name", "comfort"}, {"title", "Comfort"},
                                                                      {"color", "#ff0000"}, {"index", 2},
                                                                      {"loggable", true}, {"confirmable", true}},
                                                          QJsonObject{{"name", "note"}}}}}
                               << "comfort|2|Comfort|#ff0000|1|1; note|4294967295||-|0|0";
        // Index 0 is a real index and must not be taken for a missing one, which reads 4294967295.
        // The null between the entries vanishes, and the second "a" is kept beside the first.
        QTest::newRow("forms twice and a null")
            << "Editor"
            << QJsonObject{{"forms", QJsonArray{QJsonObject{{"name", "a"}, {"index", 0}}, QJsonValue(),
                                                QJsonObject{{"name", "a"}, {"title", "again"}, {"loggable", false}}}}}
            << "a|0||-|0|0; a|4294967295|again|-|0|0";
        QTest::newRow("no forms") << "Editor" << QJsonObject{{"title", "x"}} << "";
        // A null in place of the whole list is treated like a list that is not there.
        QTest::newRow("forms null") << "Editor" << QJsonObject{{"forms", QJsonValue()}} << "";
        QTest::newRow("no attributes") << "Editor" << QJsonObject() << "";
        // The first metric gives loggable as false and the others leave it out, and both print 0.
        // The second "state" has no template, so it must not inherit "OK" from the one before.
        QTest::newRow("metrics and alarms")
            << "Indicator"
            << QJsonObject{{"metrics",
                            QJsonArray{QJsonObject{{"name", "power"}, {"title", "Power"}, {"color", "#00ff00"},
                                                   {"index", 1}, {"units", "kW"}, {"loggable", false},
                                                   {"trendable", true}, {"labelable", true}},
                                       QJsonValue(), QJsonObject{{"name", "state"}, {"template", "OK"}},
                                       QJsonObject{{"name", "state"}}}},
                           {"alarms", QJsonArray{QJsonObject{{"name", "overload"}, {"title", "Overload"},
                                                             {"labelable", true}, {"confirmable", true},
                                                             {"level", 2}},
                                                 QJsonValue(), QJsonObject{{"name", "smoke"}, {"index", 7}}}}}
            << "power|1|Power|#00ff00|kW||0|1|1; state|4294967295||-||OK|0|0|0; state|4294967295||-|||0|0|0"
               " / overload|4294967295|Overload|-|1|1|2; smoke|7||-|0|0|0";
        // One list is null and the other is missing; both end up empty, and only the separator
        // remains.
        QTest::newRow("neither") << "Indicator" << QJsonObject{{"metrics", QJsonValue()}} << " / ";
        QTest::newRow("every bound") << "Regulator"
                                     << QJsonObject{{"min", -5}, {"max", 100}, {"step", 2.5}, {"base", 20},
                                                    {"precision", 1}}
                                     << "-5|100|2.5|20|1";
        // Precision 0 means something other than no precision, which the next row shows as -1.
        QTest::newRow("precision 0") << "Regulator" << QJsonObject{{"precision", 0}} << "nan|nan|nan|nan|0";
        QTest::newRow("no bounds") << "Regulator" << QJsonObject{{"title", "x"}} << "nan|nan|nan|nan|-1";
        QTest::newRow("regulator without attributes") << "Regulator" << QJsonObject() << "nan|nan|nan|nan|-1";
        // The repeated "eco" has neither title, colour nor index. It is listed as it stands,
        // without filling the gaps from the first one.
        QTest::newRow("modes") << "Selector"
                               << QJsonObject{{"modes", QJsonArray{QJsonObject{{"name", "eco"}, {"title", "Eco"},
                                                                               {"color", "#0000ff"}, {"index", 3}},
                                                                   QJsonValue(), QJsonObject{{"name", "boost"}},
                                                                   QJsonObject{{"name", "eco"}}}}}
                               << "eco|3|Eco|#0000ff; boost|4294967295||-; eco|4294967295||-";
        QTest::newRow("no modes") << "Selector" << QJsonObject{{"title", "x"}} << "";
    }

    void params()
    {
        QFETCH(QString, type);
        QFETCH(QJsonObject, attributes);
        QFETCH(QString, params);
        Bench b(type, attributes);
        // Read twice on purpose: the descriptions are computed anew each time, so a second read
        // must neither add entries to the first result nor lose any.
        QCOMPARE(paramsText(b.device.get()), params);
        QCOMPARE(paramsText(b.device.get()), params);
    }

    // A write of a form's value: one set item for the forms function tagged with the target,
    // carrying the value's JSON form; nothing for an empty target or a value of no JSON shape; a
    // warning and nothing for a target the project does not list, a number without a JSON form,
    // or a device the user may not command. The value shows only once the device answers.
    void editorWrites_data()
    {
        // There are two ways to the same item: setting a target and then the channel's value, or
        // write() with both at once.
        QTest::addColumn<QString>("via"); // "channel": target, then the channel's value; "write"
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QJsonValue>("sent"); // undefined: nothing
        QTest::addColumn<int>("warnings");

        const QJsonValue none(QJsonValue::Undefined);
        const QJsonObject note{{"text", "hi"}};
        QTest::newRow("number") << "channel" << "comfort" << QVariant(21.5) << true << QJsonValue(21.5) << 0;
        // Written as an int and compared as a JSON number, where 21 and 21.0 are the same.
        QTest::newRow("whole number") << "channel" << "comfort" << QVariant(21) << true << QJsonValue(21) << 0;
        QTest::newRow("text") << "channel" << "note" << QVariant("hi") << true << QJsonValue("hi") << 0;
        QTest::newRow("bool") << "channel" << "note" << QVariant(true) << true << QJsonValue(true) << 0;
        // A script's object arrives as a QVariantMap and has to leave as a JSON object, nested
        // under "value".
        QTest::newRow("script object") << "channel" << "note" << QVariant(QVariantMap{{"text", "hi"}}) << true
                                       << QJsonValue(note) << 0;
        QTest::newRow("script array") << "channel" << "note" << QVariant(QVariantList{1, "a"}) << true
                                      << QJsonValue(QJsonArray{1, "a"}) << 0;
        // A null is a value that can be sent. It is told apart from an empty QVariant and from
        // JSON undefined, which are both passed over without a word further down.
        QTest::newRow("script null") << "channel" << "note" << QVariant::fromValue(nullptr) << true << QJsonValue()
                                     << 0;
        QTest::newRow("JSON object") << "channel" << "note" << QVariant::fromValue(QJsonValue(note)) << true
                                     << QJsonValue(note) << 0;
        QTest::newRow("JSON null") << "channel" << "note" << QVariant::fromValue(QJsonValue()) << true << QJsonValue()
                                   << 0;
        // No target means no form was chosen, which is taken as nothing to do. A target that is
        // not in the project's list, as in the next row, is a mistake and gets a warning.
        QTest::newRow("empty target") << "channel" << "" << QVariant(5) << true << none << 0;
        QTest::newRow("target not a form") << "channel" << "other" << QVariant(5) << true << none << 1;
        // JSON has no notation for infinity or NaN. The next row shows that a single such number
        // inside a list stops the whole write.
        QTest::newRow("infinite") << "channel" << "comfort" << QVariant(qInf()) << true << none << 1;
        QTest::newRow("NaN in a list") << "channel" << "note" << QVariant(QVariantList{1, qQNaN()}) << true << none
                                       << 1;
        QTest::newRow("nothing") << "channel" << "note" << QVariant() << true << none << 0;
        QTest::newRow("JSON undefined") << "channel" << "note" << QVariant::fromValue(QJsonValue(QJsonValue::Undefined))
                                        << true << none << 0;
        // QColor is a value Qt can turn into text, but it has no JSON shape, so the channel leaves
        // it alone instead of sending its name.
        QTest::newRow("colour") << "channel" << "note" << QVariant(QColor(Qt::red)) << true << none << 0;
        QTest::newRow("reviewer") << "channel" << "comfort" << QVariant(5) << false << none << 1;
        // write() takes a JSON value directly, so its rows cover the target and the rights and not
        // the conversions again.
        QTest::newRow("write") << "write" << "comfort" << QVariant::fromValue(QJsonValue(5)) << true << QJsonValue(5)
                               << 0;
        QTest::newRow("write object") << "write" << "note" << QVariant::fromValue(QJsonValue(note)) << true
                                      << QJsonValue(note) << 0;
        QTest::newRow("write to no form") << "write" << "other" << QVariant::fromValue(QJsonValue(5)) << true << none
                                          << 1;
        QTest::newRow("write by a reviewer") << "write" << "note" << QVariant::fromValue(QJsonValue(5)) << false
                                             << none << 1;
    }

    void editorWrites()
    {
        QFETCH(QString, via);
        QFETCH(QString, target);
        QFETCH(QVariant, input);
        QFETCH(bool, editor);
        QFETCH(QJsonValue, sent);
        QFETCH(int, warnings);
        // Only "comfort" and "note" are listed, which makes the target "other" the unknown one.
        Bench b("Editor", QJsonObject{{"forms", QJsonArray{QJsonObject{{"name", "comfort"}},
                                                             QJsonObject{{"name", "note"}}}}});
        // Comes before the capture begins, so that messages from changing the rights are not
        // counted among the warnings.
        b.commandAs(editor);
        auto* object = b.as<E::EditorObject>();
        BelvoTest::MessageCapture cap(false);
        if (via == "write") {
            // The input is stored as a QVariant in the row and unpacked here, as write() has no
            // use for any other type.
            object->write(target, input.toJsonValue());
        } else {
            object->setTarget(target);
            object->forms()->setValue(input);
        }
        // The target stays for the next write.
        QCOMPARE(object->target(), target);
        QVERIFY(object->forms()->stored().isEmpty());
        // No key is waiting, whether the write went out or was refused, so the channel does not
        // hold later items back for an answer.
        QVERIFY(object->forms()->pendingKeys().isEmpty());
        if (sent.isUndefined()) {
            const QString fault = LightTest::refusalFault(b.manager, cap.texts(QtWarningMsg), "Editor 91", warnings);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            return;
        }
        const QString fault = b.sentFault(C::Editor_Forms, target, sent);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(cap.texts(QtWarningMsg).isEmpty());
        // The next write of the channel goes to the same form.
        object->forms()->setValue(QVariant(1));
        QCOMPARE(b.manager.synItems().size(), 2);
        QCOMPARE(b.manager.synItems().last()->get_address()->tag(), target);
    }

    // The forms channel (the keyed channel of JSON values): one record per listed form in name
    // order, each replaced whole by its name's next item, its state from every name's last item,
    // a change window that reverts the shown list only; items for other names change nothing and
    // leave the last accepted tag. The editor is valid from birth and then exactly while the
    // channel is.
    void formsChannel_data()
    {
        // The forms are "comfort" and "note". A tag here is a whole name and not a single
        // character as with the surfaces.
        QTest::addColumn<QStringList>("steps"); // as the surfaces rows, at the forms function
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("senders");
        QTest::addColumn<QString>("lastTag");
        QTest::addColumn<bool>("valid");

        QTest::newRow("nothing yet") << QStringList() << "" << "empty" << "" << "" << true;
        // Sorted by name, "comfort" before "note", although "note" came first. The last tag tells
        // which one was accepted last.
        QTest::newRow("name order") << QStringList{"note|\"b\"", "comfort|21"} << "comfort=21 note=\"b\"" << "valid"
                                    << "" << "comfort" << true;
        QTest::newRow("replaced") << QStringList{"comfort|1", "comfort|2", "note|{\"text\":\"hi\"}"}
                                  << "comfort=2 note={\"text\":\"hi\"}" << "valid" << "" << "note" << true;
        // The item for "other" is dropped before it can touch anything, so the last tag is still
        // "comfort".
        QTest::newRow("not a form") << QStringList{"comfort|1", "other|2"} << "comfort=1" << "valid" << ""
                                    << "comfort" << true;
        // An unknown, an empty and a missing tag in turn. The channel is as new afterwards, and
        // the editor keeps the validity it was born with.
        QTest::newRow("only other names") << QStringList{"other|2", "~|3", "none|4"} << "" << "empty" << "" << ""
                                          << true;
        // The newer item is valid, but the one for "comfort" still counts, and the editor follows
        // the channel into the invalid state.
        QTest::newRow("invalid, then another") << QStringList{"comfort|1|invalid", "note|2"} << "comfort=1! note=2"
                                               << "invalid" << "" << "note" << false;
        QTest::newRow("valid again") << QStringList{"comfort|1|invalid", "note|2", "comfort|3"}
                                     << "comfort=3 note=2" << "valid" << "" << "comfort" << true;
        // The list goes back to what it was, while the last tag stays at "note": it records which
        // item was accepted, not what is shown.
        QTest::newRow("preliminary reverts") << QStringList{"comfort|1", "note|2|preliminary", "wait 300"}
                                             << "comfort=1" << "valid" << "" << "note" << true;
        // The records keep the preliminary 2, so the next item for another name brings it into the
        // list again.
        QTest::newRow("preliminary shown again")
            << QStringList{"comfort|1", "note|2|preliminary", "wait 300", "comfort|3"} << "comfort=3 note=2"
            << "valid" << "" << "comfort" << true;
        // Since the 2 is still preliminary, showing it opens a window once more. At its end the
        // list returns to the one before both, and the newer 3 for "comfort" leaves the list with
        // it.
        QTest::newRow("reverted again") << QStringList{"comfort|1", "note|2|preliminary", "wait 300", "comfort|3",
                                                       "wait 300"}
                                        << "comfort=1" << "valid" << "" << "comfort" << true;
        // A final item for "note" replaces the preliminary record. Nothing is left to revert, and
        // waiting longer changes nothing.
        QTest::newRow("closed for good") << QStringList{"comfort|1", "note|2|preliminary", "wait 300", "comfort|3",
                                                        "note|4", "wait 300"}
                                         << "comfort=3 note=4" << "valid" << "" << "note" << true;
        // The item turns the channel invalid but is not taken as the last accepted one, since it
        // brought no value.
        QTest::newRow("item without data") << QStringList{"comfort|1", "note|nodata"} << "comfort=1" << "invalid"
                                           << "" << "comfort" << false;
        QTest::newRow("senders per name") << QStringList{"comfort|1|@Ann", "note|2|@Bob", "comfort|3"}
                                          << "comfort=3 note=2" << "valid" << "note=Bob" << "comfort" << true;
        // Empty after a reset is not the same as empty at birth: the editor was valid then and is
        // not any more.
        QTest::newRow("general reset") << QStringList{"comfort|1", "reset"} << "" << "empty" << "" << "comfort"
                                       << false;
        // As with the surfaces, the records outlive the reset, so "comfort=1" is listed again as
        // soon as "note" receives an item.
        QTest::newRow("after a reset") << QStringList{"comfort|1", "note|2", "reset", "note|3"}
                                       << "comfort=1 note=3" << "valid" << "" << "note" << true;
    }

    void formsChannel()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, list);
        QFETCH(QString, state);
        QFETCH(QString, senders);
        QFETCH(QString, lastTag);
        QFETCH(bool, valid);
        Bench b("Editor", QJsonObject{{"forms", QJsonArray{QJsonObject{{"name", "comfort"}},
                                                             QJsonObject{{"name", "note"}}}}});
        auto* forms = b.as<E::EditorObject>()->forms();
        for (const QString& step : steps)
            runStep(b.manager, step, C::Editor_Forms);
        // namedText() adds "!" to a record from an invalid item, which is how the rows tell a
        // single bad record from a bad channel.
        QCOMPARE(GenericTest::namedText(forms->stored().value()), list);
        QCOMPARE(stateName(forms), state);
        QCOMPARE(sendersText(forms), senders);
        QCOMPARE(forms->lastTag(), lastTag);
        QCOMPARE(b.device->valid(), valid);
    }

    // The indicator is valid from birth; its metrics and its alarms each make it invalid while
    // theirs are, independently; items under names the project does not list are dropped.
    void indicatorValidity_data()
    {
        // A step names the channel and the flag; "-" is a placeholder for none and only has to be
        // something other than "invalid".
        QTest::addColumn<QStringList>("steps"); // "metric|flag" or "alarm|flag" (flag "-" for none), "other", "reset"
        QTest::addColumn<bool>("valid");

        QTest::newRow("new") << QStringList() << true;
        QTest::newRow("invalid metric") << QStringList{"metric|invalid"} << false;
        QTest::newRow("a valid metric after it") << QStringList{"metric|invalid", "metric|-"} << true;
        QTest::newRow("invalid alarm") << QStringList{"alarm|invalid"} << false;
        // A valid metric must not heal the device while an alarm is invalid, as would happen if
        // the newest item alone decided.
        QTest::newRow("alarm stays invalid") << QStringList{"alarm|invalid", "metric|-"} << false;
        QTest::newRow("a valid alarm after it") << QStringList{"alarm|invalid", "metric|-", "alarm|-"} << true;
        QTest::newRow("unlisted names") << QStringList{"other"} << true;
        // The reset makes the device invalid although no item ever did, the same as with the
        // editor.
        QTest::newRow("reset") << QStringList{"metric|-", "reset"} << false;
    }

    void indicatorValidity()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, valid);
        // One metric and one alarm are enough, as only the link between the two channels and the
        // device is looked at here.
        Bench b("Indicator", QJsonObject{{"metrics", QJsonArray{QJsonObject{{"name", "power"}}}},
                                         {"alarms", QJsonArray{QJsonObject{{"name", "overload"}}}}});
        for (const QString& step : steps) {
            const int modes = step.endsWith("invalid") ? int(R::ActionMode::invalid) : 0;
            if (step == "reset") {
                b.manager.variableManager().clear();
            } else if (step == "other") {
                // Both items are flagged invalid on purpose. If they were accepted under the
                // unlisted name, the device would turn invalid and the row would fail.
                GenericTest::deliverValue(b.manager, kDevice, C::Indicator_Metrics, 1, "x",
                                          int(R::ActionMode::invalid));
                GenericTest::deliverValue(b.manager, kDevice, C::Indicator_Alarms, QJsonObject{{"status", "Alarmed"}},
                                          "x", int(R::ActionMode::invalid));
            } else if (step.startsWith("metric")) {
                GenericTest::deliverValue(b.manager, kDevice, C::Indicator_Metrics, 1, "power", modes);
            } else {
                // An alarm's value is an object with a status, while a metric is a plain number;
                // the flag is applied to both in the same way.
                GenericTest::deliverValue(b.manager, kDevice, C::Indicator_Alarms, QJsonObject{{"status", "Alarmed"}},
                                          "overload", modes);
            }
        }
        QCOMPARE(b.device->valid(), valid);
    }

    // Every trendable metric has a manager, in project order (the same name twice gives two); a
    // manager's assistant is the storage's for its owner under the metric's name, made over plain
    // numbers with its requests at the charts function under that name, and gone with its
    // owner. A metric's number reaches its chart live; what is no number, or a metric without a
    // chart, changes the list only.
    void indicatorCharts()
    {
        // Four of these seven entries are trendable: power, temp, power again and flow. "state"
        // does not mention the flag, "count" denies it, and the null is no metric at all.
        const QJsonArray metrics{QJsonObject{{"name", "power"}, {"trendable", true}},
                                 QJsonObject{{"name", "state"}, {"labelable", true}},
                                 QJsonObject{{"name", "temp"}, {"trendable", true}},
                                 QJsonObject{{"name", "count"}, {"trendable", false}}, QJsonValue(),
                                 QJsonObject{{"name", "power"}, {"trendable", true}},
                                 QJsonObject{{"name", "flow"}, {"trendable", true}}};
        Bench b("Indicator", QJsonObject{{"metrics", metrics}});
        auto* indicator = b.as<E::IndicatorObject>();
        QStringList tags;
        for (E::MetricsAssistantMgr* manager : indicator->assistantMgrs()) {
            tags << manager->getTag();
            // The managers belong to the indicator and go with it, whereas an assistant belongs to
            // the owner passed in.
            QCOMPARE(manager->parent(), indicator);
            QVERIFY(qobject_cast<E::IChartAssistantMgr*>(manager));
        }
        QCOMPARE(tags, (QStringList{"power", "temp", "power", "flow"}));
        QCOMPARE(indicator->charts()->clsId(), int(C::Indicator_Charts));

        // On the heap so that it can be destroyed in the middle of the test, which has to take the
        // assistants along.
        auto owner = std::make_unique<QObject>();
        // Index 0 is the first "power" and index 1 "temp", because the entry between them has no
        // manager.
        E::ChartAssistant* power = indicator->assistantMgrs().at(0)->assistant(owner.get());
        E::ChartAssistant* temp = indicator->assistantMgrs().at(1)->assistant(owner.get());
        QVERIFY(power && temp && power != temp);
        // Asking again for the same owner gives the chart that already exists instead of a second
        // one.
        QCOMPARE(indicator->assistantMgrs().at(0)->assistant(owner.get()), power);
        // The same name is one chart.
        QCOMPARE(indicator->assistantMgrs().at(2)->assistant(owner.get()), power);
        QCOMPARE(power->parent(), owner.get());
        QCOMPARE(power->equipment(), static_cast<E::EquipmentShell*>(indicator));
        // A chart has no legacy variable to send its requests to; -1 says so, and the class and
        // the path beside it name the function and the tag used instead.
        QCOMPARE(power->commandVariable(), -1);
        QCOMPARE(power->chartClass(), C::Indicator_Charts);
        QCOMPARE(power->path(), QStringLiteral("power"));
        QCOMPARE(int(power->chartDS()->dataType()), int(E::ChartDSrcReader::DOUBLE));
        QCOMPARE(power->chartDS()->dataPrec(), 2);
        QCOMPARE(power->chartDS()->dataUnits(), QString());
        QVERIFY(power->rawDBDS());
        QVERIFY(qobject_cast<E::DoubleDS*>(power->chartDS()));
        // The charts function finds the assistant under the metric's name, so an answer tagged
        // "power" can be taken to the right chart.
        QCOMPARE(indicator->charts()->object("power"), power);

        // Four cases in a row: a number for an open chart, a text for an open chart, a number for
        // a metric that has no chart, and a number for a chart nobody asked for. Only the first
        // may reach a chart.
        GenericTest::deliverValue(b.manager, kDevice, C::Indicator_Metrics, 5.5, "power");
        GenericTest::deliverValue(b.manager, kDevice, C::Indicator_Metrics, "warm", "temp");
        GenericTest::deliverValue(b.manager, kDevice, C::Indicator_Metrics, 7, "state");
        // A trendable metric whose chart nobody opened.
        GenericTest::deliverValue(b.manager, kDevice, C::Indicator_Metrics, 2, "flow");
        QCOMPARE(power->chartDS()->currentValue().value(), 5.5);
        QVERIFY(power->chartDS()->currentValue().isValid());
        // A chart's live value starts invalid and undated.
        QVERIFY(temp->chartDS()->currentValue().timestamp().isNull());
        // An invalid number does reach the chart, marked as invalid. This differs from a text,
        // which is kept away from it.
        GenericTest::deliverValue(b.manager, kDevice, C::Indicator_Metrics, 21, "temp", int(R::ActionMode::invalid));
        QCOMPARE(temp->chartDS()->currentValue().value(), 21.0);
        QVERIFY(!temp->chartDS()->currentValue().isValid());
        QCOMPARE(power->chartDS()->currentValue().value(), 5.5);
        // All four metrics are listed, those without a chart too. temp has lost "warm" to the
        // invalid 21, and the names are in order.
        QCOMPARE(GenericTest::namedText(indicator->metrics()->stored().value()), "flow=2 power=5.5 state=7 temp=21!");

        // Gone with its owner, and a new one for the next.
        const QPointer<E::ChartAssistant> watched(power);
        owner.reset();
        QVERIFY(!watched);
        // The storage must forget the chart as well. Otherwise the name would lead to a destroyed
        // object at the next answer.
        QVERIFY(!indicator->charts()->object("power"));
        QObject next;
        QVERIFY(indicator->assistantMgrs().at(0)->assistant(&next));
    }

    // A chart still open when its indicator goes (the view's assistant outlives the device) sends
    // nothing from then on.
    void assistantOutlivesItsIndicator()
    {
        // Declared outside the inner block, so the assistant it owns lives on after the device and
        // then the manager are gone.
        QObject view;
        E::ChartAssistant* assistant = nullptr;
        {
            Bench b("Indicator", trendablePower());
            assistant = b.as<E::IndicatorObject>()->assistantMgrs().front()->assistant(&view);
            // One request goes out while the device lives, to prove that the silence afterwards is
            // due to the device's end and not to a chart that never sends.
            assistant->send(Zir::ChartRequest());
            QCOMPARE(b.manager.synItems().size(), 1);
            const R::SynItem* item = b.manager.synItems().first();
            QCOMPARE(item->action(), R::Action::run);
            QCOMPARE(item->get_address()->cls(), int(C::Indicator_Charts));
            QCOMPARE(item->get_address()->tag(), QStringLiteral("power"));
            // Only the device is destroyed here. The manager is still there to count, so an item
            // sent through it would be seen.
            b.device.reset();
            assistant->send(Zir::ChartRequest());
            QCOMPARE(b.manager.synItems().size(), 1);
        }
        // By now the bench and its manager are gone too. The assistant has to know that it has no
        // equipment, because the last send could otherwise reach into destroyed objects.
        QVERIFY(!assistant->equipment());
        assistant->send(Zir::ChartRequest());
    }

    // A chart that throws while it takes a live value stops at the indicator's boundary: the
    // failure is logged, the metric is shown, and the next value is taken.
    void metricHandlerBoundary()
    {
        Bench b("Indicator", trendablePower());
        auto* indicator = b.as<E::IndicatorObject>();
        QObject view;
        E::ChartAssistant* assistant = indicator->assistantMgrs().front()->assistant(&view);
        int calls = 0;
        // Sender and receiver are on one thread, so the slot runs directly inside the delivery,
        // and its exception travels up through the chart into the indicator's handler. It throws
        // on the first call only.
        connect(assistant->chartDS()->jsonChartProxy(), &System::JsonChartProxy::updateCurrent, &view, [&calls] {
            if (++calls == 1)
                throw std::runtime_error("chart broke");
        });
        BelvoTest::MessageCapture cap(false);
        GenericTest::deliverValue(b.manager, kDevice, C::Indicator_Metrics, 1, "power");
        // Exactly one critical message with the exception's own text: the failure is caught once
        // and not passed on to the code that delivered the item.
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{QStringLiteral("indicator metric failed: chart broke")});
        // The value is in the channel in spite of the failure, so a broken chart does not cost the
        // metric itself.
        QCOMPARE(GenericTest::namedText(indicator->metrics()->stored().value()), "power=1");
        GenericTest::deliverValue(b.manager, kDevice, C::Indicator_Metrics, 2, "power");
        // The second call proves that the connection between metric and chart survived the first
        // failure.
        QCOMPARE(calls, 2);
        QCOMPARE(assistant->chartDS()->currentValue().value(), 2.0);
    }

    // A write of the regulator's level or the selector's mode: one set item for its function
    // with the path, the number or text as it is, outside the project's bounds and modes too;
    // silence for a value of another shape; a warning and nothing for a value of the right shape
    // that does not convert, or a device the user may not command.
    void levelAndModeWrites_data()
    {
        // Both kinds share a test because their rules are alike, but what counts as the right
        // shape differs: numbers and texts for the level, texts, numbers and bools for the mode.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QJsonValue>("sent"); // undefined: nothing
        QTest::addColumn<int>("warnings");

        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("level") << "Regulator" << QVariant(37.5) << true << QJsonValue(37.5) << 0;
        // The bench sets a maximum of 100, and 150 is sent unchanged: the bounds describe the
        // control and do not limit the command.
        QTest::newRow("level above max") << "Regulator" << QVariant(150) << true << QJsonValue(150) << 0;
        QTest::newRow("level text") << "Regulator" << QVariant("12.5") << true << QJsonValue(12.5) << 0;
        // A text is a shape the level accepts, and "12.5" above is converted. "ten" fails to
        // convert, so it gets a warning where the bool two rows down is silently ignored.
        QTest::newRow("level not a number") << "Regulator" << QVariant("ten") << true << none << 1;
        QTest::newRow("level NaN") << "Regulator" << QVariant(qQNaN()) << true << none << 1;
        QTest::newRow("level bool") << "Regulator" << QVariant(true) << true << none << 0;
        QTest::newRow("level list") << "Regulator" << QVariant(QVariantList{1}) << true << none << 0;
        // A JSON value is not unpacked for the level, not even when it holds a number. The mode
        // does accept one, provided it holds a text.
        QTest::newRow("level JSON") << "Regulator" << QVariant::fromValue(QJsonValue(3)) << true << none << 0;
        QTest::newRow("level nothing") << "Regulator" << QVariant() << true << none << 0;
        QTest::newRow("level by a reviewer") << "Regulator" << QVariant(5) << false << none << 1;
        QTest::newRow("mode") << "Selector" << QVariant("boost") << true << QJsonValue("boost") << 0;
        QTest::newRow("mode not listed") << "Selector" << QVariant("turbo") << true << QJsonValue("turbo") << 0;
        // The mode is always sent as text, so the number 2 becomes "2" and true becomes "true".
        QTest::newRow("mode number") << "Selector" << QVariant(2) << true << QJsonValue("2") << 0;
        QTest::newRow("mode real") << "Selector" << QVariant(2.5) << true << QJsonValue("2.5") << 0;
        QTest::newRow("mode bool") << "Selector" << QVariant(true) << true << QJsonValue("true") << 0;
        QTest::newRow("mode JSON text") << "Selector" << QVariant::fromValue(QJsonValue("eco")) << true
                                        << QJsonValue("eco") << 0;
        // JSON is a shape the mode knows, but this one holds a number and not a text, so it counts
        // as a failed conversion and is warned about.
        QTest::newRow("mode JSON number") << "Selector" << QVariant::fromValue(QJsonValue(5)) << true << none << 1;
        QTest::newRow("mode infinite") << "Selector" << QVariant(qInf()) << true << none << 1;
        QTest::newRow("mode list") << "Selector" << QVariant(QVariantList{"eco"}) << true << none << 0;
        QTest::newRow("mode nothing") << "Selector" << QVariant() << true << none << 0;
        QTest::newRow("mode by a reviewer") << "Selector" << QVariant("eco") << false << none << 1;
    }

    void levelAndModeWrites()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, input);
        QFETCH(bool, editor);
        QFETCH(QJsonValue, sent);
        QFETCH(int, warnings);
        const bool regulator = type == "Regulator";
        // Bounds and modes are there so that the rows with 150 and "turbo" really lie outside
        // them.
        Bench b(type, regulator ? QJsonObject{{"min", 0}, {"max", 100}, {"step", 5}}
                                : QJsonObject{{"modes", QJsonArray{QJsonObject{{"name", "eco"}},
                                                                   QJsonObject{{"name", "boost"}}}}});
        b.commandAs(editor);
        // The two channels are of different types, and the conditional operator needs a common
        // one, hence the cast of the first to their base.
        IStoredChannel* channel = regulator ? static_cast<IStoredChannel*>(b.as<E::RegulatorObject>()->level())
                                            : b.as<E::SelectorObject>()->mode();
        BelvoTest::MessageCapture cap(false);
        // setValue() is called through the property interface, the way a script's write would come
        // in.
        static_cast<IStoredChannelProp*>(channel)->setValue(input);
        // Checked before the branches, so it covers refused and sent writes alike: neither may
        // change the stored value.
        QVERIFY(channel->storedValue()->isEmpty());
        if (sent.isUndefined()) {
            const QString fault =
                LightTest::refusalFault(b.manager, cap.texts(QtWarningMsg), type + QStringLiteral(" 91"), warnings);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            return;
        }
        // The null tag makes sentFault() insist on an address without one, as each of the two
        // functions has a single value.
        const QString fault = b.sentFault(regulator ? C::Regulator_Level : C::Selector_Mode, QString(), sent);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(cap.texts(QtWarningMsg).isEmpty());
    }

    // The regulator and the selector are invalid until their value is, and again after an item
    // flagged invalid or a general reset; each report of the value announces the device's state.
    void levelAndModeValidity_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("steps"); // "value", "invalid", "reset"
        QTest::addColumn<bool>("valid");

        // Both kinds run through the same five sequences, which gives ten rows.
        for (const char* type : {"Regulator", "Selector"}) {
            const QString t = QString::fromLatin1(type);
            QTest::newRow(qPrintable(t + ", new")) << t << QStringList() << false;
            QTest::newRow(qPrintable(t + ", a value")) << t << QStringList{"value"} << true;
            // The order matters: the device was valid before, so the invalid item has to take that
            // away again. The next row goes the other way.
            QTest::newRow(qPrintable(t + ", invalid")) << t << QStringList{"value", "invalid"} << false;
            QTest::newRow(qPrintable(t + ", valid again")) << t << QStringList{"invalid", "value"} << true;
            QTest::newRow(qPrintable(t + ", reset")) << t << QStringList{"value", "reset"} << false;
        }
    }

    void levelAndModeValidity()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, steps);
        QFETCH(bool, valid);
        // No attributes at all, so validity cannot depend on bounds or on a list of modes; "eco"
        // is accepted without being listed.
        Bench b(type);
        // Each of the two kinds has exactly one function of its own, so the first is the one that
        // carries the value.
        const int cls = GenericTest::kind(type).own.first();
        const QJsonValue value = type == "Regulator" ? QJsonValue(12.5) : QJsonValue("eco");
        QSignalSpy announced(b.device.get(), &E::IEquipment::stateChanged);
        for (const QString& step : steps) {
            if (step == "reset")
                b.manager.variableManager().clear();
            else
                GenericTest::deliverValue(b.manager, kDevice, cls, value, QString(),
                                          step == "invalid" ? int(R::ActionMode::invalid) : 0);
        }
        QCOMPARE(b.device->valid(), valid);
        // An exact count: every step, the reset included, announces the state once. The button's
        // test allows more because it also sends a title and surfaces.
        QCOMPARE(announced.count(), steps.size());
    }

    // The interfaces answer casts by their names, each with the device's own channel.
    void casts()
    {
        Bench button("Button"), dashboard("Dashboard"), portal("Portal");
        // Goes through the interface's registered id, and then compares the channel behind the
        // interface with the object's own, so an interface wired to something else is found.
        auto* on = qobject_cast<R::JIOVLOn*>(button.device.get());
        QVERIFY(on && on->on() == button.as<E::ButtonObject>()->on());
        QVERIFY(button.device->qt_metacast("Rozodu::JIOVLOn"));
        QVERIFY(dashboard.device->qt_metacast("Rozodu::JIOVLNetworkLocator"));
        // qt_metacast() returns a void pointer already adjusted to the interface named. It may
        // only be cast to that same interface; any other type would read the wrong part of the
        // object.
        auto* locator = static_cast<R::JIOVLNetworkLocator*>(portal.device->qt_metacast("Rozodu::JIOVLNetworkLocator"));
        auto* navigator = static_cast<R::JIOVLNavigator*>(portal.device->qt_metacast("Rozodu::JIOVLNavigator"));
        // The portal answers to both names, the dashboard only to the locator, as the last line of
        // this group checks.
        QVERIFY(locator && navigator);
        QCOMPARE(locator->url(), portal.as<E::PortalObject>()->url());
        QCOMPARE(navigator->locationID(), portal.as<E::PortalObject>()->locationID());
        QVERIFY(!dashboard.device->qt_metacast("Rozodu::JIOVLNavigator"));

        Bench editor("Editor"), indicator("Indicator"), regulator("Regulator"), selector("Selector");
        // The same pattern for the other four kinds: cast by name, then compare each channel with
        // the one the class itself returns.
        auto* forms = static_cast<R::JIOVLGenericEditor*>(editor.device->qt_metacast("Rozodu::JIOVLGenericEditor"));
        QVERIFY(forms && forms->forms() == editor.as<E::EditorObject>()->forms());
        auto* reports =
            static_cast<R::JIOVLGenericIndicator*>(indicator.device->qt_metacast("Rozodu::JIOVLGenericIndicator"));
        QVERIFY(reports && reports->metrics() == indicator.as<E::IndicatorObject>()->metrics());
        QCOMPARE(reports->alarms(), indicator.as<E::IndicatorObject>()->alarms());
        auto* level =
            static_cast<R::JIOVLGenericRegulator*>(regulator.device->qt_metacast("Rozodu::JIOVLGenericRegulator"));
        QVERIFY(level && level->level() == regulator.as<E::RegulatorObject>()->level());
        auto* mode = static_cast<R::JIOVLGenericSelector*>(selector.device->qt_metacast("Rozodu::JIOVLGenericSelector"));
        QVERIFY(mode && mode->mode() == selector.as<E::SelectorObject>()->mode());
        // The indicator's charts are its metrics' managers', not its own.
        QVERIFY(!indicator.device->qt_metacast("IChartAssistantMgr"));
    }

    // A device destroyed while subscribed (two references held) leaves no reader behind: its
    // items find nobody.
    void destroyedWhileSubscribed()
    {
        for (const GenericTest::Kind& kind : GenericTest::kinds()) {
            Bench b(kind.type, surfacesDesc());
            // The second reference on top of the one from birth, so the destructor meets a count
            // of 2 and cannot rely on a last release having happened.
            b.device->addRef();
            b.device.reset();
            for (int cls : kind.functions()) {
                // The manager outlives the device here, so a reader left registered would be a
                // dangling pointer that the delivery on the next line would run into.
                QVERIFY(!b.manager.variableManager().classIdReader({kDevice, cls}));
                // The tag S is an accepted signature, so for the surfaces function the item is one
                // the device would have taken.
                GenericTest::deliver(b.manager, GenericTest::state(kDevice, cls, "S"));
            }
        }
    }

    // The family's names as a document sees them, and what the ledger holds for them.
    void qmlTypes_data()
    {
        // There are two kinds of answer: a name that exists but cannot be created, and a name the
        // import does not know at all.
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("error");
        // Qt's own text for a type registered without a reason.
        QTest::newRow("ButtonObject") << "ButtonObject" << "Element is not creatable.";
        QTest::newRow("DashboardObject") << "DashboardObject" << "Element is not creatable.";
        for (const char* name : {"EditorObject", "IndicatorObject", "MetricsAssistantMgr", "RegulatorObject",
                                 "SelectorObject"})
            QTest::newRow(name) << name << "Element is not creatable.";
        // Devices without a QML type of their own, the subsystems and the twins are still usable
        // through properties, but a document cannot name them.
        for (const char* name : {"PortalObject", "GenericsObject", "HeatingObject", "CoolingObject",
                                 "ElectricityObject", "GasObject", "ButtonCouple", "DashboardCouple", "PortalCouple",
                                 "EditorCouple", "IndicatorCouple", "RegulatorCouple", "SelectorCouple",
                                 "GenericsCouple"})
            QTest::newRow(name) << name << QStringLiteral("%1 is not a type").arg(QLatin1String(name));
    }

    void qmlTypes()
    {
        QFETCH(QString, element);
        QFETCH(QString, error);
        const QString text = BelvoTest::creationError(element);
        // Looks for a part of the text only, as the engine may add the place of the error around
        // it. The full text goes into the failure message.
        QVERIFY2(text.contains(error), qPrintable(text));
    }

    void qmlLedger()
    {
        // Has to stay in alphabetical order, because it is compared with the keys of a QMap, which
        // are sorted. A new type goes in at its place and not at the end.
        const QStringList names{"AlarmParams",     "ButtonObject",        "ButtonParams",    "DashboardObject",
                                "EditorObject",    "FormsParams",         "IndicatorObject", "MetricParams",
                                "MetricsAssistantMgr", "ModeParams",      "RegulatorObject", "RegulatorParams",
                                "SelectorObject"};
        // Keyed by name, so two ledger rows of the same name would count as one here.
        QMap<QString, QmlTypes::Registration> rows;
        for (const QmlTypes::Registration& row : QmlTypes::ledger())
            if (names.contains(row.name))
                rows.insert(row.name, row);
        // A name missing from the ledger makes the key list shorter, so this comparison also
        // proves that every type was registered.
        QCOMPARE(rows.keys(), names);
        for (const QmlTypes::Registration& row : rows) {
            QCOMPARE(int(row.kind), int(QmlTypes::Kind::Empty));
            QVERIFY(row.reason.isEmpty());
            QCOMPARE(row.className, QStringLiteral("Vesk::Orvel::Logic::Entities::") + row.name);
        }
        // The names are looked up as text and have to match the registered spelling exactly, down
        // to the blank before the asterisk. An unknown name gives UnknownType, and the message
        // then shows which one it was.
        for (const char* type : {"Vesk::Orvel::Logic::Entities::ButtonParams",
                                 "Vesk::Orvel::Logic::Entities::RegulatorParams",
                                 "std::vector<Vesk::Orvel::Logic::Entities::MetricParams>",
                                 "std::vector<Vesk::Orvel::Logic::Entities::AlarmParams>",
                                 "std::vector<Vesk::Orvel::Logic::Entities::MetricsAssistantMgr *>",
                                 "std::vector<Vesk::Orvel::Logic::Entities::ModeParams>"})
            QVERIFY2(QMetaType::type(type) != QMetaType::UnknownType, type);
    }

    // From a script: a write to the button's on value sends, its state descriptions read, and the
    // dashboard's and portal's channels take no writes.
    void qmlChannels()
    {
        // "off" is left out on purpose, so that the script also reads a title the project does not
        // give.
        Bench button("Button", QJsonObject{{"on", QJsonObject{{"title", "Brewing"}, {"color", "#2e7d32"}}}});
        Bench dashboard("Dashboard", QJsonObject{{"url", "http://127.0.0.1/d"}});
        Bench portal("Portal", QJsonObject{{"locationID", 4}});
        // Declared after the benches and therefore destroyed before them, so no binding outlives
        // the devices it reads.
        QQmlEngine engine;
        // A context property does not make the engine the owner; the devices remain with their
        // benches.
        engine.rootContext()->setContextProperty(QStringLiteral("button"), button.device.get());
        engine.rootContext()->setContextProperty(QStringLiteral("dashboard"), dashboard.device.get());
        engine.rootContext()->setContextProperty(QStringLiteral("portal"), portal.device.get());
        QQmlComponent component(&engine);
        // The bindings are evaluated when the object is created. The two functions do nothing
        // until the test calls them, so reads and writes can be checked apart.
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
        // create() returns null when the text does not compile, and errorString() then says where,
        // which a bare check would hide.
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("onTitle").toString(), QStringLiteral("Brewing"));
        QCOMPARE(root->property("onColor").value<QColor>(), QColor("#2e7d32"));
        // A missing title reads as an empty text in the script, not as undefined, which could not
        // be assigned to a string property without an error.
        QCOMPARE(root->property("offTitle").toString(), QString());
        QCOMPARE(root->property("url").toString(), QStringLiteral("http://127.0.0.1/d"));
        QCOMPARE(root->property("location").toInt(), 4);

        QVERIFY(QMetaObject::invokeMethod(root.get(), "press"));
        // The counting is per bench: each device has its own manager, so an item from the
        // dashboard or the portal cannot be mistaken for the button's.
        const LightTest::Sent out = LightTest::sent(button.manager);
        QCOMPARE(out.items, 1);
        QCOMPARE(out.item.value("data").toObject().value("value"), QJsonValue(true));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "writeOthers"));
        // Besides sending nothing, the writes must not change what is shown, which the two
        // comparisons at the end check.
        QVERIFY(dashboard.manager.synItems().isEmpty());
        QVERIFY(portal.manager.synItems().isEmpty());
        QCOMPARE(dashboard.as<E::DashboardObject>()->url()->value().toUrl(), QUrl("http://127.0.0.1/d"));
        QCOMPARE(portal.as<E::PortalObject>()->locationID()->value(), QVariant(4));
    }

    // From a script: the descriptions and the lists of them read and iterated, a metric's chart
    // manager asked for its assistant, the forms shown, and the writes of the editor, the
    // regulator and the selector sent while the indicator's channels take none.
    void qmlReadsAndWrites()
    {
        // Four devices with the same id can live side by side because each bench has its own
        // manager.
        Bench editor("Editor", QJsonObject{{"forms", QJsonArray{QJsonObject{{"name", "comfort"}},
                                                                  QJsonObject{{"name", "note"}}}}});
        // "power" has no template and "state" is not trendable, so each column of the script's
        // text appears once filled and once not.
        Bench indicator("Indicator",
                        QJsonObject{{"metrics", QJsonArray{QJsonObject{{"name", "power"}, {"trendable", true}},
                                                           QJsonObject{{"name", "state"}, {"template", "OK"}}}},
                                    {"alarms", QJsonArray{QJsonObject{{"name", "overload"}, {"level", 2}}}}});
        Bench regulator("Regulator", QJsonObject{{"max", 100}, {"precision", 0}});
        Bench selector("Selector", QJsonObject{{"modes", QJsonArray{QJsonObject{{"name", "eco"}, {"index", 1}},
                                                                      QJsonObject{{"name", "boost"}}}}});
        // Delivered before the document is created, so the forms property already finds a record
        // when its binding is first evaluated.
        GenericTest::deliverValue(editor.manager, kDevice, C::Editor_Forms, QJsonObject{{"text", "hi"}}, "note");
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("editor"), editor.device.get());
        engine.rootContext()->setContextProperty(QStringLiteral("indicator"), indicator.device.get());
        engine.rootContext()->setContextProperty(QStringLiteral("regulator"), regulator.device.get());
        engine.rootContext()->setContextProperty(QStringLiteral("selector"), selector.device.get());
        QQmlComponent component(&engine);
        // each() walks a list by length and index, so it works only if the script sees the C++
        // lists as sequences. The write order in writeAll() matters: write() comes first with
        // "note", then the target is changed to "comfort" for the channel's value.
        component.setData(
            "import QtQml 2.15\nimport Orvel 1.0\nQtObject {\n"
            "    function each(list, text) { var out = []; for (var i = 0; i < list.length; ++i)"
            " out.push(text(list[i])); return out.join(' ') }\n"
            "    property string metrics: each(indicator.metricsParams, function(p) {"
            " return p.name + ':' + p.index + ':' + p.valueTemplate + ':' + p.trendable })\n"
            "    property string alarms: each(indicator.alarmsParams, function(p) { return p.name + ':' + p.level })\n"
            "    property string managers: each(indicator.assistantMgrs, function(m) { return m.getTag() })\n"
            "    property string modes: each(selector.modesParams, function(p) { return p.name + ':' + p.index })\n"
            "    property string forms: each(editor.forms.value, function(v) {"
            " return v.name + '=' + JSON.stringify(v.value) })\n"
            "    property bool noMin: isNaN(regulator.params.min)\n"
            "    property real max: regulator.params.max\n"
            "    property int precision: regulator.params.precision\n"
            "    function chart(owner) { return indicator.assistantMgrs[0].assistant(owner) }\n"
            "    function writeAll() { editor.write('note', {'text': 'hi'}); editor.target = 'comfort';"
            " editor.forms.value = 21.5; regulator.level.value = 12; selector.mode.value = 'boost';"
            " indicator.metrics.value = 5; indicator.alarms.value = 1 }\n"
            "}\n",
            QUrl());
        const std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // The two colons in a row are the empty template of "power". The missing index arrives in
        // the script as the same large number as in C++, not as -1.
        QCOMPARE(root->property("metrics").toString(), QStringLiteral("power:4294967295::true state:4294967295:OK:false"));
        QCOMPARE(root->property("alarms").toString(), QStringLiteral("overload:2"));
        QCOMPARE(root->property("managers").toString(), QStringLiteral("power"));
        QCOMPARE(root->property("modes").toString(), QStringLiteral("eco:1 boost:4294967295"));
        QCOMPARE(root->property("forms").toString(), QStringLiteral("note={\"text\":\"hi\"}"));
        // A missing bound has to arrive as NaN, which equals nothing, itself included, so the
        // script can only find it with isNaN().
        QVERIFY(root->property("noMin").toBool());
        QCOMPARE(root->property("max").toDouble(), 100.0);
        QCOMPARE(root->property("precision").toInt(), 0);
        QObject owner;
        QVariant chart;
        // A function written in QML takes and returns QVariants when called from C++, so the owner
        // is wrapped before and the assistant unwrapped after.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "chart", Q_RETURN_ARG(QVariant, chart),
                                          Q_ARG(QVariant, QVariant::fromValue(&owner))));
        auto* assistant = chart.value<E::ChartAssistant*>();
        // The script's owner became the parent, so the chart ends with the object that asked for
        // it and not with the engine.
        QVERIFY(assistant && assistant->parent() == &owner);

        QVERIFY(QMetaObject::invokeMethod(root.get(), "writeAll"));
        // Two items from two kinds of write, in the order of the script: first the object sent by
        // write(), then the number set on the channel.
        QCOMPARE(editor.manager.synItems().size(), 2);
        QCOMPARE(editor.manager.synItems().at(0)->save().value("data").toObject().value("value"),
                 QJsonValue(QJsonObject{{"text", "hi"}}));
        // The second item is tagged "comfort", which proves that the target assigned in the script
        // replaced the "note" left by write().
        QCOMPARE(editor.manager.synItems().at(1)->get_address()->tag(), QStringLiteral("comfort"));
        QCOMPARE(editor.manager.synItems().at(1)->save().value("data").toObject().value("value"), QJsonValue(21.5));
        // The regulator and the selector each send once, the number as a number and the mode as
        // text.
        QCOMPARE(regulator.manager.synItems().size(), 1);
        QCOMPARE(regulator.manager.synItems().first()->save().value("data").toObject().value("value"),
                 QJsonValue(12));
        QCOMPARE(selector.manager.synItems().size(), 1);
        QCOMPARE(selector.manager.synItems().first()->save().value("data").toObject().value("value"),
                 QJsonValue("boost"));
        // metrics and alarms are reports only. The script assigns to both as its last steps, and
        // no item may come of it.
        QVERIFY(indicator.manager.synItems().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included below it, where the class is already known.
BELVO_TEST_MAIN(TestGenericObjects)
#include "tst_genericobjects.moc"
