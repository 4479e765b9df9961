// The thermoregulator, fan and heated-floor twins of demo mode on the recording session
// manager: what each command answers and when, what a subsystem push gives, what the twins
// register and what a new session is told.
#include "ClimateFixture.h"

#include "app/AppTimer.h"
#include "app/json/JsonEnum.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/simulated/FanCouple.h"
#include "entities/climate/simulated/HeatedFloorCouple.h"
#include "entities/climate/simulated/ThermoregulatorCouple.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QThread>
#include <QtTest>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::RecordingNavoManager;
using Rozodu::ClassId;

namespace {

// The same id goes into the record, into the commands and into the address checks of sentBy, so an
// item sent for another device shows up as misplaced.
constexpr int kDevice = 21;

// The functions of each kind by a short name, as the rows write them.
QMap<QString, int> functionsOf(const QString& type)
{
    if (type == "Fan")
        return {{"On", ClassId::Fan_On}};
    if (type == "HeatedFloor")
        return {{"On", ClassId::HeatedFloor_On}};
    // A type other than the two above falls through to the thermoregulator, as it does in
    // Bench::build. The short names here are the words the item steps use, while a push takes the
    // names of ThermoDims: "set Louver Vertical" but "push LouverMode 3".
    return {{"On", ClassId::Thermoregulator_On},
            {"Target", ClassId::Thermoregulator_TargetTemperature},
            {"Preset", ClassId::Thermoregulator_Preset},
            {"Mode", ClassId::Thermoregulator_Mode},
            {"FanSpeed", ClassId::Thermoregulator_FanSpeedMode},
            {"Louver", ClassId::Thermoregulator_LouverMode}};
}

// One twin built from its record on the recording manager, in one protocol; on a loader thread
// and moved to this one when asked, as the gateway builds its registry.
struct Bench
{
    // The options are set before the twin is built, so its constructor already runs under the
    // chosen protocol. With onLoader false everything happens on the calling thread and the
    // constructor returns early.
    Bench(bool items, const QString& type, const QJsonObject& attributes, bool onLoader = false)
        : functions(functionsOf(type))
    {
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(items);
        rec = LightTest::record(type, kDevice, attributes);
        if (!onLoader) {
            build(type);
            return;
        }
        // The build is posted to an object living on the loader thread, which is what makes the
        // lambda run there. The blocking connection holds this thread until the lambda returns, so
        // the locals it captures by reference stay valid and the twin is set when the constructor
        // goes on.
        QThread loader;
        loader.start();
        QObject mover;
        mover.moveToThread(&loader);
        QThread* target = QThread::currentThread();
        QMetaObject::invokeMethod(
            &mover,
            [&] {
                // The move has to be called from inside the lambda, because Qt lets an object be
                // moved to another thread only from the thread it currently lives on.
                build(type);
                twin->moveToThread(target);
            },
            Qt::BlockingQueuedConnection);
        // The thread must have finished before its QThread object goes out of scope, as Qt aborts
        // on destroying a running one. It also means that mover, which is destroyed first, has no
        // event loop serving it any more.
        loader.quit();
        loader.wait();
    }

    // The twin is given pointers into the record and to the manager, so both must outlive it. The
    // order of the members below sees to that.
    void build(const QString& type)
    {
        const Zir::Enginery* e = &rec->enginery;
        if (type == "Fan")
            twin.reset(new FanCouple(e, rec->providers, &manager));
        else if (type == "HeatedFloor")
            twin.reset(new HeatedFloorCouple(e, rec->providers, &manager));
        else
            twin.reset(new ThermoregulatorCouple(e, rec->providers, &manager));
    }

    // An unknown name gives -1, so a mistyped function in a row ends up as a command to class -1.
    int cls(const QString& name) const { return functions.value(name, -1); }
    // Looks the name up backwards by class id. An id that is not in the map is printed as its
    // number, so an unexpected function stays readable in a failed comparison.
    QString name(int cls) const { return functions.key(cls, QString::number(cls)); }

    // What the twin has registered: its function names in item mode, its legacy indices else.
    QString registered()
    {
        // Dividing and multiplying by 100 in integers strips the last two digits, so that an id of
        // 1203 would give 1200. It takes whichever function sorts first by name, which works as
        // long as the functions of a kind share their hundred.
        const LightTest::Registrations r =
            LightTest::registrations(manager, kDevice, functions.first() / 100 * 100);
        QStringList out;
        // Both lists go into one text whatever the protocol is. A twin that registered in the
        // wrong protocol, or in both, would therefore differ from the expected row.
        for (int index : r.first)
            out << QString::number(index);
        for (int c : r.second)
            out << name(c);
        return out.join(' ');
    }

    // Members are destroyed in reverse order of declaration, so the twin goes first, then its
    // record, then the manager, and the options last. Moving the twin further up would leave it
    // with dangling pointers during its destruction.
    System::CoreOptions options;
    QMap<QString, int> functions;
    RecordingNavoManager manager;
    std::unique_ptr<LightTest::Record> rec;
    std::unique_ptr<EngineryCouple> twin;
};

// Turns the text of a row into a flag of the enum: "Night" is looked up by its name, while "#3" is
// cut to "3" and taken as the number 3.
template<typename E>
Rozodu::SynDataBase* enumHolder(const QString& text)
{
    // "#n" names the flag by number, for flags that are no enumerator; a command without a
    // value (get, run, list) carries Unknown.
    const int flag = text.isEmpty() ? 0 : text.startsWith('#') ? text.mid(1).toInt() : strToEnum<E>(text);
    // The cast is unchecked on purpose of the "#n" form: a number that matches no enumerator
    // reaches the twin as it is, which the row with a preset of two bits relies on.
    return Rozodu::createEnum(E(flag), QString());
}

// The two prefixes are tested before the function name. In the other order "bool:true" for a
// preset would be looked up as the name of a preset and the wrong holder type would never be sent.
Rozodu::SynDataBase* holder(const QString& function, const QString& text)
{
    // "bool:…" and "text:…" carry a holder of another type than the function's.
    if (text.startsWith("bool:"))
        return Rozodu::createAtom(text.mid(5) == "true");
    if (text.startsWith("text:"))
        return Rozodu::createAtom(text.mid(5));
    // Text other than "true" becomes false, and that includes the empty text of "get On" and "run
    // On".
    if (function == "On")
        return Rozodu::createAtom(text == "true");
    // The target travels in hundredths of a kelvin as an unsigned 16-bit number: 29315 is 293.15
    // K, or 20 °C. The cast gives the atom that type, and a number above 65535 in a row would wrap
    // here.
    if (function == "Target")
        return Rozodu::createAtom(static_cast<unsigned short>(text.toInt()));
    if (function == "Preset")
        return enumHolder<Zir::Preset::Enum>(text);
    if (function == "Mode")
        return enumHolder<Zir::Mode::Enum>(text);
    if (function == "FanSpeed")
        return enumHolder<Zir::FanSpeedMode::Enum>(text);
    return enumHolder<Zir::LouverMode::Enum>(text);
}

// Delivers an item as if it had come from a session and returns its new key, which sentBy then
// expects on the acknowledgement and on the state item. The item lives on the stack, so it is gone
// once this function returns.
QUuid command(Bench& bench, int cls, Rozodu::Action::Enum action, Rozodu::SynDataBase* data)
{
    const QUuid key = QUuid::createUuid();
    Rozodu::SynItem item(&key, 0LL);
    item.setAction(action);
    auto* address = new Rozodu::Address;
    address->setId(kDevice);
    address->setCls(cls);
    item.set_address(address);
    item.set_data(data);
    // The manager's mutex is held for the whole of processItem and is let go when the function
    // returns.
    QMutexLocker lock(&bench.manager.mutex());
    bench.manager.variableManager().processItem(&item);
    return key;
}

// One step a row takes, and what a row expects of it. Steps:
//   "<action> <function> [value]"  an item command (action set, get, reset, run, state, list)
//   "push <dimension> <value>"      setDim with reply and notify (a dimension as "#n" by number)
//   "activate true|false"            setActive as the subsystem calls it, with a key
//   "var <index> <int>"              a legacy command; "var- …" without the valid flag,
//                                    "varb <index> true" carrying a bool
//   "start"                          the initial items and variables
struct Outcome
{
    // Stays null for "start" and for the legacy commands, which carry no key. Variables are
    // accordingly compared without one.
    QUuid key;
    // Together with the next field this brackets the step, so that a time stamp can be checked
    // against a window instead of an exact moment.
    QDateTime from;
    QDateTime to;
    // Filled by "start" alone. The items belong to whoever called run, and the test bodies delete
    // them after sentBy has read them.
    QVector<Rozodu::SynItem*> initial;
    QVector<Synchronizer::Variable> initialVariables;
};

// Carries out one step and reports what is needed to judge it. What the manager recorded is not
// returned here but read from the bench by sentBy.
Outcome run(Bench& bench, const QString& step)
{
    // The split is at single spaces, so a value cannot contain one. Reading past the end with
    // value() gives an empty text, which is how "get On" comes to have no value.
    const QStringList parts = step.split(' ');
    const QString verb = parts.value(0);
    Outcome out;
    out.from = QDateTime::currentDateTime();
    if (verb == "start") {
        // Both lists are asked for in either protocol. As the rows name everything that is sent,
        // they also prove that the list of the other protocol is empty.
        out.initial = bench.twin->initialRozodu();
        out.initialVariables = bench.twin->initialVariables();
    } else if (verb == "push") {
        // The cast gives a null pointer for a fan or a heated floor, so "push" belongs in the rows
        // of the thermoregulator only.
        auto* facility = dynamic_cast<IThermoControlFacility*>(bench.twin.get());
        const QString dimName = parts.value(1);
        const int dim = dimName.startsWith('#') ? dimName.mid(1).toInt() : strToEnum<ThermoDims::Enum>(dimName);
        // The target is pushed in kelvin as a floating-point number, such as 296.15, and the other
        // dimensions as the integer value of their flag, such as 3 for heating.
        const QVariant value = dim == ThermoDims::Target ? QVariant(parts.value(2).toDouble())
                                                         : QVariant(parts.value(2).toInt());
        out.key = QUuid::createUuid();
        facility->setDim(ThermoDims::Enum(dim), value, out.key, true, true);
    } else if (verb == "activate") {
        out.key = QUuid::createUuid();
        bench.twin->setActive(parts.value(1) == "true", true, out.key);
    } else if (verb.startsWith("var")) {
        // The prefix test catches "var", "var-" and "varb" together. The exact verb then decides
        // the type of the value here and the valid flag in the call below.
        const Synchronizer::Value value = verb == "varb" ? LightTest::boolValue(parts.value(2) == "true")
                                                         : LightTest::intValue(parts.value(2).toInt());
        LightTest::deliverVariable(bench.manager, kDevice, parts.value(1).toInt(), value, verb != "var-");
    } else {
        // A verb that matched no branch above is taken as the name of an action, so the item steps
        // need no list of their own.
        const auto action = Rozodu::Action::Enum(strToEnum<Rozodu::Action::Enum>(verb));
        out.key = command(bench, bench.cls(parts.value(1)), action, holder(parts.value(1), parts.value(2)));
    }
    out.to = QDateTime::currentDateTime();
    return out;
}

// Writes an item as "function=value" and adds "!" when it carries the inconsistent flag.
// "Target=0!" is thus a target of 0 that the twin itself marks as not valid.
QString itemText(const Bench& bench, const Rozodu::SynItem* item)
{
    QString text = QStringLiteral("%1=%2").arg(bench.name(item->get_address()->cls()),
                                             item->getRawData().value("value").toVariant().toString());
    if (item->flags().testFlag(Rozodu::ActionMode::inconsistent))
        text += '!';
    return text;
}

QString variableText(const Synchronizer::Variable& v)
{
    // Only the lowest byte of the id is printed, as the index within the device: an id ending in
    // the byte 0x04 becomes "v4". The upper part of the id is not compared.
    return QStringLiteral("v%1=%2").arg(v.getId() & 0xFFu).arg(LightTest::plain(v.getVal()).toString());
}

// Everything that went out, in the order acknowledgements, state items, variables, each
// checked for its key, address and time stamp (acknowledgements 10 ms and states 40 ms after
// the step; the start state now, under new keys).
QStringList sentBy(Bench& bench, const Outcome& out)
{
    // A failed check does not stop the test but adds a "(misplaced …)" text after the entry. No
    // row expects such a text, so the comparison fails and shows which message was wrong.
    QStringList texts;
    for (const Rozodu::AckItem* ack : bench.manager.ackItems()) {
        texts << "ack " + bench.name(ack->get_address()->cls());
        // The delay is in the time stamp and nothing is waited for. A step that ran from 0 to 3 ms
        // must give acknowledgements stamped between 10 and 13 ms, although they are already
        // recorded when the step returns.
        if (ack->keyValue() != out.key || ack->get_address()->id() != kDevice
            || ack->timestamp() < out.from.addMSecs(10) || ack->timestamp() > out.to.addMSecs(10))
            texts << "(misplaced ack)";
    }
    // The state must carry the key of the step that caused it, whether that was an item command or
    // a push. The later stamp places it after the acknowledgement for the receiver.
    for (const Rozodu::SynItem* item : bench.manager.synItems()) {
        texts << itemText(bench, item);
        if (item->keyValue() != out.key || item->action() != Rozodu::Action::state
            || item->get_address()->id() != kDevice || item->timestamp() < out.from.addMSecs(40)
            || item->timestamp() > out.to.addMSecs(40))
            texts << "(misplaced state)";
    }
    // Start items answer no command, so their key need only be present, and their stamp must lie
    // within the step itself.
    for (const Rozodu::SynItem* item : out.initial) {
        texts << itemText(bench, item);
        if (item->keyValue().isNull() || item->action() != Rozodu::Action::state
            || item->get_address()->id() != kDevice || item->timestamp() < out.from || item->timestamp() > out.to)
            texts << "(misplaced start item)";
    }
    // Variables are listed by index and value alone, first those sent through the manager and then
    // those of the start.
    for (const auto& send : bench.manager.variableSends)
        for (const Synchronizer::Variable& v : send.variables)
            texts << variableText(v);
    for (const Synchronizer::Variable& v : out.initialVariables)
        texts << variableText(v);
    return texts;
}

template<typename E>
QString key(E value)
{
    // valueToKey gives null for a number without an enumerator. The number is then printed, so a
    // unit holding an odd value shows up in the comparison instead of as an empty name.
    const char* name = QMetaEnum::fromType<E>().valueToKey(int(value));
    return name ? QString::fromLatin1(name) : QString::number(int(value));
}

// The active flag and the on unit, then for a thermoregulator the other five units.
QString unitsOf(EngineryCouple* twin)
{
    const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    // The two halves can differ: the first is the state of the twin, the second that of its item
    // unit. In the legacy protocol the unit is left alone, so a twin that was switched on reads
    // "on/off".
    QString text = onOff(twin->isActive()) + '/' + onOff(dynamic_cast<Rozodu::JILbkOn*>(twin)->on());
    // The cast gives null for a fan or a heated floor, and their text then ends after the two
    // switches. The target is printed in hundredths of a kelvin, unlike in mapOf.
    if (auto* t = dynamic_cast<ThermoregulatorCouple*>(twin))
        text += QStringLiteral(" %1 %2 %3 %4 %5")
                    .arg(t->targetTemp())
                    .arg(key(t->preset()), key(t->mode()), key(t->fsMode()), key(t->lvMode()));
    return text;
}

QString mapOf(EngineryCouple* twin)
{
    const auto* facility = dynamic_cast<IThermoControlFacility*>(twin);
    QStringList values;
    // Walks the dimensions by number, so they must be consecutive from Target to LouverMode. The
    // text reads target, preset, mode, fan speed, louver: "298.15 4 1 1 1" has the preset at 4.
    for (int dim = ThermoDims::Target; dim <= ThermoDims::LouverMode; ++dim)
        values << facility->m_data->value(ThermoDims::Enum(dim)).toString();
    return values.join(' ');
}

// The range of 278.15 to 308.15 K is 5 to 35 °C. The start target the rows expect, 298.15 K or 25
// °C, lies inside it.
QJsonObject fullDesc()
{
    return ClimateTest::thermoDesc(278.15, 308.15, 0.5, {"Manual", "Auto", "Day", "Night", "Comfort"},
                                   {"Auto", "Heating", "Cooling"}, {"Auto", "Low"}, {"Auto", "Vertical"});
}

// Here the range is 10 to 20 °C, which leaves 25 °C outside, and the rows expect a start target of
// 0. The empty last list stands for a device without louvers: its dimension reads -1 and no louver
// function is registered.
QJsonObject narrowDesc()
{
    return ClimateTest::thermoDesc(283.15, 293.15, 0.5, {"Auto"}, {"Auto"}, {"Auto"}, {});
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in "_data" and runs the body once
// per row. A row builds its own bench, so no state of a twin carries over to the next.
class TestClimateTwins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the rows, so the timer exists before the first twin is built, and as a
    // member it lasts through all of them.
    void initTestCase() { m_timer.reset(new AppTimer); }

    void thermoregulator_data();
    void thermoregulator();
    void switched_data();
    void switched();
    void unitsMoveWithTheTwin_data();
    void unitsMoveWithTheTwin();

private:
    std::unique_ptr<AppTimer> m_timer;
};

// Rows: a protocol and a description, earlier steps, then one step and all it gives: what
// went out, the dimension map, the units, the change notice, stateChanged, the log and the
// registrations.
void TestClimateTwins::thermoregulator_data()
{
    // The values of a row are streamed in the order of these columns and must have exactly their
    // types. A new column therefore needs a value at the same place in every row below.
    QTest::addColumn<bool>("items");
    QTest::addColumn<QJsonObject>("attributes");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("change");
    // "key": with the command's key as text; "empty": with an empty text; "": not emitted.
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("registered");

    const QJsonObject full = fullDesc(), narrow = narrowDesc(), none;
    // The legacy commands are 0 for on, 1 for off, 3 for the target, 5 for the preset and 11 for
    // the louver. The answers go out under other indices: on and off both on 2, and the others one
    // above their command, as 3 on 4.
    const QString allItems = "On Target Preset Mode FanSpeed Louver", allVars = "0 1 3 5 7 9 11";
    const QString fullMap = "298.15 1 1 1 1";
    const QString startUnits = "off/off 29815 Auto Auto Auto Auto";
    // The units as they are when nothing has filled them. It serves the legacy rows, where the
    // units stay untouched, and the item rows whose description yields no start target.
    const QString bareUnits = "off/off 0 Auto Auto Auto Auto";
    const QStringList no;

    // What a session is told at the start, and what the twin listens to.
    QTest::newRow("items, 5..35 with Auto: start")
        << true << full << no << "start"
        << QStringList{"On=false", "Target=29815", "Preset=Auto", "Mode=Auto", "FanSpeed=Auto", "Louver=Auto"}
        << fullMap << startUnits << "" << "" << "" << allItems;
    QTest::newRow("legacy, 5..35 with Auto: start")
        << false << full << no << "start" << QStringList{"v2=false", "v4=29815", "v6=1", "v8=1", "v10=1", "v12=1"}
        << fullMap << bareUnits << "" << "" << "" << allVars;
    // The louver dimension is -1, which the unit cannot hold. It keeps Auto and the item is marked
    // inconsistent, while the legacy start below sends the -1 as it is.
    QTest::newRow("items, 10..20 without louvers: start")
        << true << narrow << no << "start"
        << QStringList{"On=false", "Target=0!", "Preset=Auto", "Mode=Auto", "FanSpeed=Auto", "Louver=Auto!"}
        << "0 1 1 1 -1" << bareUnits << "" << "" << "" << "On Target Preset Mode FanSpeed";
    QTest::newRow("legacy, 10..20 without louvers: start")
        << false << narrow << no << "start" << QStringList{"v2=false", "v4=0", "v6=1", "v8=1", "v10=1", "v12=-1"}
        << "0 1 1 1 -1" << bareUnits << "" << "" << "" << "0 1 3 5 7 9";
    QTest::newRow("items, no attributes: start")
        << true << none << no << "start"
        << QStringList{"On=false", "Target=0!", "Preset=Auto!", "Mode=Auto!", "FanSpeed=Auto!", "Louver=Auto!"}
        << "0 -1 -1 -1 -1" << bareUnits << "" << "" << "" << "On";
    QTest::newRow("legacy, no attributes: start")
        << false << none << no << "start" << QStringList{"v2=false", "v4=0", "v6=-1", "v8=-1", "v10=-1", "v12=-1"}
        << "0 -1 -1 -1 -1" << bareUnits << "" << "" << "" << "0 1";
    // A push reaches the member's own units, so that a new session hears the pushed values.
    QTest::newRow("items: start after a pushed target and mode")
        << true << full << QStringList{"push Target 296.15", "push Mode 3"} << "start"
        << QStringList{"On=false", "Target=29615", "Preset=Auto", "Mode=Heating", "FanSpeed=Auto", "Louver=Auto"}
        << "296.15 1 3 1 1" << "off/off 29615 Auto Heating Auto Auto" << "" << "" << "" << allItems;
    // The map takes the -1 but the unit stays at Auto, so the units read as at the start and only
    // the mark on the item tells the difference.
    QTest::newRow("items: start after an unknown preset pushed")
        << true << full << QStringList{"push Preset -1"} << "start"
        << QStringList{"On=false", "Target=29815", "Preset=Auto!", "Mode=Auto", "FanSpeed=Auto", "Louver=Auto"}
        << "298.15 -1 1 1 1" << startUnits << "" << "" << "" << allItems;

    // Item commands: acknowledged, then answered with the commanded value, range unchecked.
    QTest::newRow("items: target 20 °C")
        << true << full << no << "set Target 29315" << QStringList{"ack Target", "Target=29315"} << "293.15 1 1 1 1"
        << "off/off 29315 Auto Auto Auto Auto" << "" << "key" << "" << allItems;
    QTest::newRow("items: preset Night")
        << true << full << no << "set Preset Night" << QStringList{"ack Preset", "Preset=Night"} << "298.15 4 1 1 1"
        << "off/off 29815 Night Auto Auto Auto" << "" << "key" << "" << allItems;
    // Stop is not among the modes of the full description, yet it is stored as 7 and answered as
    // commanded.
    QTest::newRow("items: mode Stop, not in the set")
        << true << full << no << "set Mode Stop" << QStringList{"ack Mode", "Mode=Stop"} << "298.15 1 7 1 1"
        << "off/off 29815 Auto Stop Auto Auto" << "" << "key" << "" << allItems;
    // The number 3 is 1 and 2 together and so names no single preset. The map falls to -1 and the
    // unit keeps Auto.
    QTest::newRow("items: a preset of two bits answers Unknown")
        << true << full << no << "set Preset #3" << QStringList{"ack Preset", "Preset=Unknown"} << "298.15 -1 1 1 1"
        << startUnits << "" << "key" << "" << allItems;
    QTest::newRow("items: on from off")
        << true << full << no << "set On true" << QStringList{"ack On", "On=true"} << fullMap
        << "on/on 29815 Auto Auto Auto Auto" << "" << "key" << "" << allItems;
    // The second command changes nothing, so it is acknowledged without a state item, but
    // stateChanged still comes with its key.
    QTest::newRow("items: on while on") << true << full << QStringList{"set On true"} << "set On true"
                                        << QStringList{"ack On"} << fullMap << "on/on 29815 Auto Auto Auto Auto" << ""
                                        << "key" << "" << allItems;
    QTest::newRow("items: get of the preset after Night")
        << true << full << QStringList{"set Preset Night"} << "get Preset" << QStringList{"ack Preset", "Preset=Night"}
        << "298.15 4 1 1 1" << "off/off 29815 Night Auto Auto Auto" << "" << "key" << "" << allItems;
    // The reset is answered with the present target of 29815, and neither the map nor the unit
    // changes.
    QTest::newRow("items: reset of the target") << true << full << no << "reset Target"
                                                << QStringList{"ack Target", "Target=29815"} << fullMap << startUnits
                                                << "" << "key" << "" << allItems;
    // Unlike a get of the preset, a get of the switch is only acknowledged and no state item
    // follows.
    QTest::newRow("items: get of on") << true << full << no << "get On" << QStringList{"ack On"} << fullMap
                                      << startUnits << "" << "key" << "" << allItems;
    QTest::newRow("items: a state item is refused")
        << true << full << no << "state Mode Heating" << no << fullMap << startUnits << "" << ""
        << "invalid Action" << allItems;
    // A set the unit cannot read keeps its value and is answered with it.
    QTest::newRow("items: a preset carrying a bool")
        << true << full << QStringList{"set Preset Night"} << "set Preset bool:true"
        << QStringList{"ack Preset", "Preset=Night"} << "298.15 4 1 1 1" << "off/off 29815 Night Auto Auto Auto" << ""
        << "key" << "set without a holder" << allItems;
    QTest::newRow("items: a target carrying text")
        << true << full << no << "set Target text:warm" << QStringList{"ack Target", "Target=29815"} << fullMap
        << startUnits << "" << "key" << "set without a holder" << allItems;
    // The twin has not registered the louver function, so the item does not reach it: no
    // acknowledgement, no signal and no warning.
    QTest::newRow("items: louver on a device without louvers")
        << true << narrow << no << "set Louver Vertical" << no << "0 1 1 1 -1" << bareUnits << "" << "" << ""
        << "On Target Preset Mode FanSpeed";
    QTest::newRow("items: target on a device without attributes")
        << true << none << no << "set Target 29315" << no << "0 -1 -1 -1 -1" << bareUnits << "" << "" << "" << "On";

    // Pushes of the climate subsystem: answered on the channel, announced, the unit following.
    QTest::newRow("items: push of mode 3")
        << true << full << no << "push Mode 3" << QStringList{"Mode=Heating"} << "298.15 1 3 1 1"
        << "off/off 29815 Auto Heating Auto Auto" << R"({"type":"Mode","value":3})" << "" << "" << allItems;
    QTest::newRow("items: push of preset -1 answers Unknown")
        << true << full << no << "push Preset -1" << QStringList{"Preset=Unknown"} << "298.15 -1 1 1 1" << startUnits
        << R"({"type":"Preset","value":-1})" << "" << "" << allItems;
    // In contrast to the commanded preset of two bits, the map keeps the pushed 9 as it is. The
    // unit stays at Auto and the answer is Unknown.
    QTest::newRow("items: push of mode 9, no mode, answers Unknown")
        << true << full << no << "push Mode 9" << QStringList{"Mode=Unknown"} << "298.15 1 9 1 1"
        << startUnits << R"({"type":"Mode","value":9})" << "" << "" << allItems;
    // In hundredths 1000 K would be 100000, more than the 65535 an unsigned 16-bit value can hold.
    // The unit and the answer stop at that limit while the map keeps 1000.
    QTest::newRow("items: push of 1000 K held at 65535")
        << true << full << no << "push Target 1000" << QStringList{"Target=65535"} << "1000 1 1 1 1"
        << "off/off 65535 Auto Auto Auto Auto" << R"({"type":"Target","value":1000})" << "" << "" << allItems;
    QTest::newRow("items: push of an unknown dimension") << true << full << no << "push #9 1" << no << fullMap
                                                         << startUnits << "" << "" << "" << allItems;
    QTest::newRow("legacy: push of 296.15")
        << false << full << no << "push Target 296.15" << QStringList{"v4=29615"} << "296.15 1 1 1 1" << bareUnits
        << R"({"type":"Target","value":296.15})" << "" << "" << allVars;
    QTest::newRow("legacy: push of louver 3") << false << full << no << "push LouverMode 3" << QStringList{"v12=3"}
                                              << "298.15 1 1 1 3" << bareUnits
                                              << R"({"type":"LouverMode","value":3})" << "" << "" << allVars;
    QTest::newRow("items: switched on by the subsystem")
        << true << full << no << "activate true" << QStringList{"On=true"} << fullMap
        << "on/on 29815 Auto Auto Auto Auto" << "" << "" << "" << allItems;
    // The twin is active but its item unit stays off, since in this protocol the change goes out
    // as variable 2.
    QTest::newRow("legacy: switched on by the subsystem") << false << full << no << "activate true"
                                                          << QStringList{"v2=true"} << fullMap << "on/off 0 Auto Auto Auto Auto"
                                                          << "" << "" << "" << allVars;
    QTest::newRow("items: switched off by the subsystem while off")
        << true << full << no << "activate false" << no << fullMap << startUnits << "" << "" << "" << allItems;

    // Legacy commands.
    QTest::newRow("legacy: louver 3 (Angle30)") << false << full << no << "var 11 3" << QStringList{"v12=3"}
                                                << "298.15 1 1 1 3" << bareUnits << "" << "empty" << "" << allVars;
    QTest::newRow("legacy: target 20 °C") << false << full << no << "var 3 29315" << QStringList{"v4=29315"}
                                          << "293.15 1 1 1 1" << bareUnits << "" << "empty" << "" << allVars;
    // The command of -500 is stored as -5 K, but the outgoing value cannot be negative and is held
    // at 0.
    QTest::newRow("legacy: a target below 0 K goes out as 0")
        << false << full << no << "var 3 -500" << QStringList{"v4=0"} << "-5 1 1 1 1" << bareUnits << "" << "empty"
        << "" << allVars;
    QTest::newRow("legacy: preset 4") << false << full << no << "var 5 4" << QStringList{"v6=4"} << "298.15 4 1 1 1"
                                      << bareUnits << "" << "empty" << "" << allVars;
    // The index alone decides between on and off. The value sent is 0 here as well, and the twin
    // still switches on.
    QTest::newRow("legacy: on") << false << full << no << "var 0 0" << QStringList{"v2=true"} << fullMap
                                << "on/off 0 Auto Auto Auto Auto" << "" << "empty" << "" << allVars;
    // Nothing changes and nothing is sent, yet stateChanged is emitted with an empty text, as for
    // the other legacy commands that were accepted.
    QTest::newRow("legacy: off while off") << false << full << no << "var 1 0" << no << fullMap << bareUnits << ""
                                           << "empty" << "" << allVars;
    QTest::newRow("legacy: on without the valid flag")
        << false << full << no << "var- 0 0" << no << fullMap << bareUnits << "" << "" << "" << allVars;
    // The wrong type leaves the map as it was and gives one warning, but the command still counts
    // as handled and stateChanged is emitted. Without the valid flag, in the row above, even that
    // is missing.
    QTest::newRow("legacy: a preset carrying a bool")
        << false << full << no << "varb 5 true" << no << fullMap << bareUnits << "" << "empty"
        << "Wrong value type: 2" << allVars;
    QTest::newRow("legacy: louver on a device without louvers")
        << false << narrow << no << "var 11 3" << no << "0 1 1 1 -1" << bareUnits << "" << "" << "" << "0 1 3 5 7 9";
}

void TestClimateTwins::thermoregulator()
{
    QFETCH(bool, items);
    QFETCH(QJsonObject, attributes);
    QFETCH(QStringList, before);
    QFETCH(QString, step);
    QFETCH(QStringList, sent);
    QFETCH(QString, map);
    QFETCH(QString, units);
    QFETCH(QString, change);
    QFETCH(QString, signal);
    QFETCH(QString, log);
    QFETCH(QString, registered);

    Bench bench(items, "Thermoregulator", attributes);
    EngineryCouple* twin = bench.twin.get();
    // Every unit belongs to the twin, in both protocols, so that all move to its thread.
    QCOMPARE(twin->findChildren<Rozodu::LbkFUnitBase*>().size(), 6);
    // qobject_cast finds an interface only if the class declares it to Qt's meta-object system, so
    // this checks more than the dynamic_cast used by the helpers.
    QVERIFY(qobject_cast<IThermoControlFacility*>(twin) != nullptr);
    // The earlier steps only prepare the state and their outcome is dropped. "start" does not
    // belong among them, as nobody would delete its items.
    for (const QString& earlier : before)
        run(bench, earlier);
    // Forgets what the earlier steps sent, so that the comparison covers the step under test
    // alone. The signals are connected after this for the same reason.
    bench.manager.clear();

    QList<QByteArray> changes, states;
    QList<QUuid> changeKeys;
    // Declared after the lists that the lambdas fill, so it is destroyed before them and takes the
    // connections with it. The bench outlives both, and a signal during its destruction no longer
    // reaches the lists.
    QObject context;
    connect(twin, &IEquipment::stateChanged, &context, [&](const QObject*, const QByteArray& d) { states << d; });
    connect(static_cast<ThermoregulatorCouple*>(twin), &ThermoregulatorCouple::dimChanged, &context,
            [&](const QObject* sender, const QByteArray& text, const QUuid& key) {
                // A failed QCOMPARE returns from the lambda only. The notice is then not recorded,
                // and the failure itself still counts against the row.
                QCOMPARE(sender, static_cast<const QObject*>(twin));
                changes << text;
                changeKeys << key;
            });
    BelvoTest::MessageCapture cap;
    const Outcome out = run(bench, step);

    QCOMPARE(sentBy(bench, out), sent);
    qDeleteAll(out.initial);
    QCOMPARE(mapOf(twin), map);
    QCOMPARE(unitsOf(twin), units);
    QCOMPARE(changes, change.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{change.toUtf8()});
    // The comparison above has already returned if the number of notices was wrong, so first() has
    // an element here.
    if (!change.isEmpty())
        QCOMPARE(changeKeys.first(), out.key);
    // "key" expects one emission with the text form of the step's key, and "empty" expects one
    // emission without text. A list holding an empty QByteArray is not the same as an empty list,
    // which means no emission at all.
    const QList<QByteArray> expectedStates = signal.isEmpty() ? QList<QByteArray>()
                                             : signal == "key"  ? QList<QByteArray>{out.key.toByteArray()}
                                                                : QList<QByteArray>{QByteArray()};
    QCOMPARE(states, expectedStates);
    // Warnings and critical messages both count, and a row with a log text allows exactly one of
    // them. Other message levels are not looked at.
    QStringList faults = cap.texts(QtWarningMsg) + cap.texts(QtCriticalMsg);
    if (log.isEmpty()) {
        QCOMPARE(faults, QStringList());
    } else {
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().contains(log), qPrintable(faults.first()));
    }
    // Has to be read before the release below, which empties the registrations.
    QCOMPARE(bench.registered(), registered);
    // The last reference takes every registration back.
    QCOMPARE(twin->release(), 0);
    QCOMPARE(bench.registered(), QString());
}

// Rows over both switched kinds and both protocols.
void TestClimateTwins::switched_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("items");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("registered");

    const QStringList no;
    // Fan and heated floor get identical rows, so a difference in behaviour between the two shows
    // as a failure under the name of its type.
    for (const char* type : {"Fan", "HeatedFloor"}) {
        QTest::addRow("%s, items: start", type)
            << type << true << no << "start" << QStringList{"On=false"} << "off/off" << "" << "" << "On";
        QTest::addRow("%s, legacy: start", type)
            << type << false << no << "start" << QStringList{"v2=false"} << "off/off" << "" << "" << "0 1";
        QTest::addRow("%s, items: on from off", type) << type << true << no << "set On true"
                                                      << QStringList{"ack On", "On=true"} << "on/on" << "key" << ""
                                                      << "On";
        QTest::addRow("%s, items: on while on", type) << type << true << QStringList{"set On true"} << "set On true"
                                                      << QStringList{"ack On"} << "on/on" << "key" << "" << "On";
        QTest::addRow("%s, items: off after on", type)
            << type << true << QStringList{"set On true"} << "set On false" << QStringList{"ack On", "On=false"}
            << "off/off" << "key" << "" << "On";
        QTest::addRow("%s, items: get", type)
            << type << true << no << "get On" << QStringList{"ack On"} << "off/off" << "key" << "" << "On";
        // A run is treated like a get: acknowledged and signalled, with the switch left as it is.
        // The state and list actions below are refused with a warning and without an
        // acknowledgement.
        QTest::addRow("%s, items: run", type)
            << type << true << no << "run On" << QStringList{"ack On"} << "off/off" << "key" << "" << "On";
        QTest::addRow("%s, items: state refused", type)
            << type << true << no << "state On true" << no << "off/off" << "" << "invalid Action" << "On";
        QTest::addRow("%s, items: list refused", type)
            << type << true << no << "list On" << no << "off/off" << "" << "invalid Action" << "On";
        // The unit cannot read the text and stays off. The sender still gets the acknowledgement,
        // but no state item, since the switch did not move.
        QTest::addRow("%s, items: a set carrying text", type)
            << type << true << no << "set On text:on" << QStringList{"ack On"} << "off/off" << "key"
            << "set without a holder" << "On";
        QTest::addRow("%s, items: switched by the subsystem", type)
            << type << true << no << "activate true" << QStringList{"On=true"} << "on/on" << "" << "" << "On";
        QTest::addRow("%s, items: switched by the subsystem while on", type)
            << type << true << QStringList{"activate true"} << "activate true" << no << "on/on" << "" << "" << "On";
        QTest::addRow("%s, legacy: on", type)
            << type << false << no << "var 0 0" << QStringList{"v2=true"} << "on/off" << "empty" << "" << "0 1";
        QTest::addRow("%s, legacy: off while off", type)
            << type << false << no << "var 1 0" << no << "off/off" << "empty" << "" << "0 1";
        QTest::addRow("%s, legacy: on without the valid flag", type)
            << type << false << no << "var- 0 0" << no << "off/off" << "" << "" << "0 1";
        QTest::addRow("%s, legacy: switched by the subsystem", type)
            << type << false << no << "activate true" << QStringList{"v2=true"} << "on/off" << "" << "" << "0 1";
        // In the legacy protocol only the indices 0 and 1 are registered, so the item finds no
        // listener and leaves no trace, not even in the log.
        QTest::addRow("%s, legacy: an item goes unheard", type)
            << type << false << no << "set On true" << no << "off/off" << "" << "" << "0 1";
    }
}

void TestClimateTwins::switched()
{
    QFETCH(QString, type);
    QFETCH(bool, items);
    QFETCH(QStringList, before);
    QFETCH(QString, step);
    QFETCH(QStringList, sent);
    QFETCH(QString, units);
    QFETCH(QString, signal);
    QFETCH(QString, log);
    QFETCH(QString, registered);

    Bench bench(items, type, QJsonObject());
    EngineryCouple* twin = bench.twin.get();
    // The switch is the single unit of these kinds, and like those of the thermoregulator it must
    // be a child of the twin.
    QCOMPARE(twin->findChildren<Rozodu::LbkFUnitBase*>().size(), 1);
    for (const QString& earlier : before)
        run(bench, earlier);
    bench.manager.clear();

    QList<QByteArray> states;
    QObject context;
    connect(twin, &IEquipment::stateChanged, &context, [&](const QObject*, const QByteArray& d) { states << d; });
    BelvoTest::MessageCapture cap;
    const Outcome out = run(bench, step);

    QCOMPARE(sentBy(bench, out), sent);
    qDeleteAll(out.initial);
    QCOMPARE(unitsOf(twin), units);
    const QList<QByteArray> expectedStates = signal.isEmpty() ? QList<QByteArray>()
                                             : signal == "key"  ? QList<QByteArray>{out.key.toByteArray()}
                                                                : QList<QByteArray>{QByteArray()};
    QCOMPARE(states, expectedStates);
    const QStringList faults = cap.texts(QtWarningMsg) + cap.texts(QtCriticalMsg);
    if (log.isEmpty()) {
        QCOMPARE(faults, QStringList());
    } else {
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().contains(log), qPrintable(faults.first()));
    }
    QCOMPARE(bench.registered(), registered);
    // This is the reference count of the twin itself and not the release() of the unique_ptr, as
    // twin is the plain pointer. The bench keeps its ownership, so it can still be asked for the
    // registrations afterwards.
    QCOMPARE(twin->release(), 0);
    QCOMPARE(bench.registered(), QString());
}

// Built on a loader thread and moved, as the gateway's registry is: every unit, in both
// protocols, runs on the twin's new thread, and the twin answers there.
void TestClimateTwins::unitsMoveWithTheTwin_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("items");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("sent");

    // The rows mix kinds and protocols, and each step changes a value, so that an answer must come
    // from the twin after its move.
    QTest::newRow("thermoregulator, items")
        << "Thermoregulator" << true << "set Preset Night" << QStringList{"ack Preset", "Preset=Night"};
    QTest::newRow("thermoregulator, legacy") << "Thermoregulator" << false << "var 5 4" << QStringList{"v6=4"};
    QTest::newRow("fan, items") << "Fan" << true << "set On true" << QStringList{"ack On", "On=true"};
    QTest::newRow("heated floor, legacy") << "HeatedFloor" << false << "var 0 0" << QStringList{"v2=true"};
}

void TestClimateTwins::unitsMoveWithTheTwin()
{
    QFETCH(QString, type);
    QFETCH(bool, items);
    QFETCH(QString, step);
    QFETCH(QStringList, sent);

    // The last argument builds the twin on the loader thread. The thermoregulator's description is
    // passed for all kinds here, though the switched ones are tested elsewhere with no attributes.
    Bench bench(items, type, fullDesc(), true);
    const QList<Rozodu::LbkFUnitBase*> units = bench.twin->findChildren<Rozodu::LbkFUnitBase*>();
    // Moving an object takes its children along and nothing else. The count shows that the
    // expected units are children, and the loop then shows that they arrived on this thread.
    QCOMPARE(units.size(), type == "Thermoregulator" ? 6 : 1);
    for (const Rozodu::LbkFUnitBase* unit : units)
        QCOMPARE(unit->thread(), QThread::currentThread());
    bench.manager.clear();
    const Outcome out = run(bench, step);
    QCOMPARE(sentBy(bench, out), sent);
}

// The moc file is included after this line because a class with Q_OBJECT is defined in a source
// file, where its meta-object code must be compiled in the same unit.
BELVO_TEST_MAIN(TestClimateTwins)
#include "tst_climatetwins.moc"
