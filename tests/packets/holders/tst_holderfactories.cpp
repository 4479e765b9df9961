/*
 * Checks which data holder an item creates for a pairing of class id and action, and that whole
 * items read and write through it. Most tests build an empty item with itemFor, hand it to make,
 * which calls the factory matching the action, and compare the result by its typeid name; null
 * stands for a pairing without data. Some tests sweep the class id enumeration or the rows of
 * HolderTable, others name single classes. The last two fill an item or a packet from JSON while a
 * MessageCapture shows that reading stays silent.
 */
#include "app/values/QTestInfo.h"
#include "packets/alerts/AlertCommand.h"
#include "packets/alerts/AlertStateData.h"
#include "packets/holders/AtomData.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetRequestData.h"
#include "packets/dali/BusGetResponceData.h"
#include "packets/dali/BusSaveRequestData.h"
#include "packets/enums/CLTuningSpeed.h"
#include "packets/enums/CPDelay.h"
#include "packets/classid/ClassId.h"
#include "packets/classid/ClassIdRules.h"
#include "packets/enums/EmergencyMode.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/HolderTable.h"
#include "packets/holders/NValData.h"
#include "packets/items/SynItem.h"
#include "packets/items/SynPacket.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QMetaEnum>

#include <map>
#include <memory>
#include <set>
#include <typeinfo>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;
using BelvoTest::compact;

// Lets addColumn and QFETCH carry the action inside a QVariant. The macro specialises a Qt
// template, so it has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(Vesk::Orvel::Rozodu::Action::Enum)

namespace {

QMetaEnum meta()
{
    return QMetaEnum::fromType<ClassId::Enum>();
}

// Turns a key into its class id. An unknown key aborts the whole run, because a made-up id would
// let a row that expects no holder pass.
int cls(const char* key)
{
    bool ok = false;
    const ClassId::Enum v = classIdFromKey(QString::fromLatin1(key), &ok);
    if (!ok)
        qFatal("no class id %s", key);
    return v;
}

// The sweeps reach only the actions written here, the same eight that make has a case for. A new
// action needs an entry in both places.
const Action::Enum allActions[] = {Action::list, Action::get, Action::set, Action::reset,
                                   Action::state, Action::run, Action::found, Action::progress};

// An empty item of one action for one class, as the reader sees it before "data".
SynItem itemFor(int classId, Action::Enum action)
{
    SynItem item;
    auto* address = new Address;
    address->setId(1);
    // The factories take no argument and can learn the class only from the item's address, so it
    // must be set before make runs.
    address->setCls(classId);
    item.set_address(address);
    item.setAction(action);
    return item;
}

// Calls the one factory that belongs to the item's action and takes ownership of the raw pointer
// it returns. The switch has no default, so a compiler that warns about unhandled enumerators can
// point at an action without a case; such a value ends at the null return.
std::unique_ptr<SynDataBase> make(SynItem& item)
{
    switch (item.action()) {
    case Action::list: return std::unique_ptr<SynDataBase>(item.makeDataList());
    case Action::get: return std::unique_ptr<SynDataBase>(item.makeDataGet());
    case Action::set: return std::unique_ptr<SynDataBase>(item.makeDataSet());
    case Action::reset: return std::unique_ptr<SynDataBase>(item.makeDataReset());
    case Action::state: return std::unique_ptr<SynDataBase>(item.makeDataState());
    case Action::run: return std::unique_ptr<SynDataBase>(item.makeDataRun());
    case Action::found: return std::unique_ptr<SynDataBase>(item.makeDataFound());
    case Action::progress: return std::unique_ptr<SynDataBase>(item.makeDataProgress());
    }
    return nullptr;
}

// The text of a typeid name differs between compilers, so these names are good for comparing with
// each other and not for writing into a row.
template<typename T>
QByteArray typeOf()
{
    return typeid(T).name();
}

// Dereferencing inside typeid gives the dynamic type of the object instead of SynDataBase. Null
// becomes an empty array, which is what rows without a holder compare against.
QByteArray typeOf(const SynDataBase* holder)
{
    return holder ? QByteArray(typeid(*holder).name()) : QByteArray();
}

} // namespace

// Qt Test runs each slot ending in _data first and then the slot of the same name once for each
// row it added.
class tst_HolderFactories : public QObject
{
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void eachKindIsItsOwnType();
    void noClassCarriesData();
    void holder_data();
    void holder();
    void itemReadsItsHolder_data();
    void itemReadsItsHolder();
    void commandExampleReadsBack();
};

// The numbers are totals over the whole class id enumeration, so a new class or a changed table
// cell that adds or removes a holder must be matched here.
void tst_HolderFactories::counts_data()
{
    QTest::addColumn<Action::Enum>("action");
    QTest::addColumn<int>("count");
    QTest::newRow("state") << Action::state << 660;
    QTest::newRow("set") << Action::set << 427;
    QTest::newRow("run") << Action::run << 25;
    QTest::newRow("get") << Action::get << 3;
    QTest::newRow("found") << Action::found << 3;
    QTest::newRow("progress") << Action::progress << 3;
    QTest::newRow("list") << Action::list << 0;
    QTest::newRow("reset") << Action::reset << 0;
}

void tst_HolderFactories::counts()
{
    QFETCH(Action::Enum, action);
    QFETCH(int, count);
    int n = 0;
    // Goes by key position, so two keys with one value would count twice. For get, three of all
    // these ids yield a holder and n ends at 3.
    for (int i = 0; i < meta().keyCount(); ++i) {
        SynItem item = itemFor(meta().value(i), action);
        n += make(item) != nullptr;
    }
    QCOMPARE(n, count);
}

// Every kind the table names yields one concrete type, and no two kinds share one: a slip in
// the wiring from kinds to holders shows here for classes no other row samples.
void tst_HolderFactories::eachKindIsItsOwnType()
{
    // The map keeps the type first seen for a kind, the set all types claimed so far. A known kind
    // must repeat its type, and a new kind must bring one that is not yet in the set.
    std::map<int, QByteArray> typeByKind;
    std::set<QByteArray> types;
    for (int r = 0; r < HolderTable::rowCount; ++r) {
        const HolderTable::Row& row = HolderTable::rows[r];
        for (Action::Enum action : allActions) {
            // A negative column means the table has none for this action; testing it first keeps
            // kinds from being indexed below zero.
            const int col = HolderTable::column(action);
            if (col < 0 || row.kinds[col] == HolderKind::None)
                continue;
            SynItem item = itemFor(row.cls, action);
            const std::unique_ptr<SynDataBase> holder = make(item);
            QVERIFY2(holder, meta().valueToKey(row.cls));
            const QByteArray type = typeOf(holder.get());
            const auto known = typeByKind.find(int(row.kinds[col]));
            if (known == typeByKind.end()) {
                // The second member is false when another kind has already claimed this type, and
                // the message then names the type.
                QVERIFY2(types.insert(type).second, type.constData());
                typeByKind.emplace(int(row.kinds[col]), type);
            } else {
                QCOMPARE(type, known->second);
            }
        }
    }
    // Works as a count as long as None is 0 and VoidData the last of the kinds numbered without
    // gaps. A kind that no row uses then makes the two sides differ.
    QCOMPARE(int(typeByKind.size()), int(HolderKind::VoidData));
}

// Refusing an id must be silent as well as give null, so one capture spans the whole test. The ids
// 1010200 and 1010299 lie close to 1010201, which commandExampleReadsBack reads as a class with
// data, so a lookup that took a near neighbour would fail here.
void tst_HolderFactories::noClassCarriesData()
{
    BelvoTest::MessageCapture cap;
    for (int v : {0, -1, 1010200, 1010299, 32090000, 1010014, 99999999}) {
        for (Action::Enum action : allActions) {
            SynItem item = itemFor(v, action);
            QVERIFY(!make(item));
        }
    }
    // Without an address there is no class to look up, and the factory must return null instead of
    // reaching through the missing address.
    SynItem noAddress;
    noAddress.setAction(Action::state);
    QVERIFY(!noAddress.makeDataState());
    QVERIFY(cap.texts().isEmpty());
}

void tst_HolderFactories::holder_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<Action::Enum>("action");
    QTest::addColumn<QByteArray>("type");
    // An empty name means that no holder is expected.
    const QByteArray none;
    QTest::newRow("group on, state") << "DimmingLight_GroupOn" << Action::state << none;
    QTest::newRow("group on, set") << "DimmingLight_GroupOn" << Action::set << typeOf<AtomData<bool>>();
    QTest::newRow("address, set") << "DaliDimmer_Address" << Action::set << typeOf<NValData<unsigned char>>();
    QTest::newRow("address, state") << "DaliDimmer_Address" << Action::state << none;
    QTest::newRow("gtin, state") << "DaliDimmer_Gtin" << Action::state << typeOf<AtomData<QString>>();
    QTest::newRow("gtin, set") << "DaliDimmer_Gtin" << Action::set << none;
    // One class can have different holders for different actions: its state is a bool, while the
    // command sent to it is an AlertCommand.
    QTest::newRow("fire, state") << "FireSensor_Triggered" << Action::state << typeOf<AtomData<bool>>();
    QTest::newRow("fire, set") << "FireSensor_Triggered" << Action::set
                               << typeOf<EnumData<AlertCommand::Enum>>();
    QTest::newRow("alarms, state") << "Indicator_Alarms" << Action::state << typeOf<AlertStateData>();
    QTest::newRow("chart, state") << "Lighting_Chart" << Action::state << typeOf<AtomData<QJsonObject>>();
    QTest::newRow("chart, run") << "Lighting_Chart" << Action::run << typeOf<AtomData<QJsonObject>>();
    QTest::newRow("chart, get") << "Lighting_Chart" << Action::get << none;
    QTest::newRow("raw level, state") << "DaliDimmer_CurrentLevelRaw" << Action::state
                                      << typeOf<AtomData<unsigned char>>();
    // Five actions of the bus classes each have a holder type of their own, while set has none.
    QTest::newRow("bus, found") << "Dali_Bus" << Action::found << typeOf<BusFoundEventData>();
    QTest::newRow("bus, get") << "Vintra_Bus" << Action::get << typeOf<BusGetRequestData>();
    QTest::newRow("bus, run") << "KestraDali_Bus" << Action::run << typeOf<BusSaveRequestData>();
    QTest::newRow("bus, state") << "Dali_Bus" << Action::state << typeOf<BusGetResponceData>();
    QTest::newRow("bus, progress") << "Dali_Bus" << Action::progress << typeOf<AtomData<double>>();
    QTest::newRow("bus, set") << "Dali_Bus" << Action::set << none;
    QTest::newRow("not a bus, found") << "Lighting_On" << Action::found << none;
    QTest::newRow("test info") << "EmergencyUnit_LastDurationTestInfo" << Action::state
                               << typeOf<AtomData<QTestInfo>>();
    // This class must stay without data under each of the actions.
    for (Action::Enum action : allActions) {
        const QByteArray name = QMetaEnum::fromType<Action::Enum>().valueToKey(action);
        QTest::addRow("dimmer level, %s", name.constData()) << "DaliDimmer_BrightnessLevel" << action << none;
    }
}

void tst_HolderFactories::holder()
{
    QFETCH(QString, cls);
    QFETCH(Action::Enum, action);
    QFETCH(QByteArray, type);
    // The fetched variable hides the helper of the same name, so the helper is called with a
    // leading ::.
    SynItem item = itemFor(::cls(qPrintable(cls)), action);
    // The temporary unique_ptr lives to the end of the full expression, so the pointer is still
    // valid while typeOf copies the name.
    QCOMPARE(typeOf(make(item).get()), type);
}

// Whole items through the reader: the holder's prefix, the data as written back, and the
// silence of a class that carries nothing.
void tst_HolderFactories::itemReadsItsHolder_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("data");
    // The enumerator expected in the holder, or -1 in the rows where no holder is expected. Those
    // rows also leave written empty, which is what the test branches on.
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("delay without its d") << "KestraDaliCombiPresence_Delay" << "set"
                                         << QByteArray(R"({"value":"30s"})") << int(CPDelay::d30s)
                                         << QByteArray(R"({"value":"30s"})");
    QTest::newRow("delay state") << "VintraCombiPresence_Delay" << "state" << QByteArray(R"({"value":"60m"})")
                                 << int(CPDelay::d60m) << QByteArray(R"({"value":"60m"})");
    QTest::newRow("tuning speed without ts") << "KestraDaliCombiLight_TuningSpeed" << "state"
                                             << QByteArray(R"({"value":"1div2Hz"})") << int(CLTuningSpeed::ts1div2Hz)
                                             << QByteArray(R"({"value":"1div2Hz"})");
    QTest::newRow("emergency mode whole") << "EmergencyUnit_Mode" << "state"
                                          << QByteArray(R"({"value":"FunctionTest"})")
                                          << int(EmergencyMode::FunctionTest)
                                          << QByteArray(R"({"value":"FunctionTest"})");
    // The text of this row and the next two does contain data, but the pairing has no holder for
    // it.
    QTest::newRow("level ignored") << "DaliDimmer_BrightnessLevel" << "set" << QByteArray(R"({"value":5})") << -1
                                   << QByteArray();
    QTest::newRow("device ignored") << "DimmingLight" << "state" << QByteArray(R"({"value":true})") << -1
                                    << QByteArray();
    QTest::newRow("found elsewhere ignored") << "Lighting_On" << "found" << QByteArray(R"({"total":1})") << -1
                                             << QByteArray();
}

void tst_HolderFactories::itemReadsItsHolder()
{
    QFETCH(QString, cls);
    QFETCH(QString, action);
    QFETCH(QByteArray, data);
    QFETCH(int, value);
    QFETCH(QByteArray, written);
    // The data goes in as raw JSON without quotes, so a row must supply a complete JSON value.
    const QByteArray text = "{\"action\":\"" + action.toLatin1() + "\",\"address\":{\"class\":"
        + QByteArray::number(::cls(qPrintable(cls))) + ",\"id\":4},\"data\":" + data + "}";
    BelvoTest::MessageCapture cap;
    SynItem item;
    item.fill(BelvoTest::parseObject(text));
    QCOMPARE(cap.texts(), QStringList());
    // The data key must be left out of the saved item altogether, not written as null.
    if (written.isEmpty()) {
        QVERIFY(!item.get_data());
        QVERIFY(!item.save().contains(QLatin1String("data")));
        return;
    }
    QVERIFY(item.get_data());
    QCOMPARE(compact(item.getRawData()), written);
    // Each holder has its own enumeration type, so the cast finds the type first and the values
    // are then compared as int.
    if (const auto* delay = dynamic_cast<const EnumData<CPDelay::Enum>*>(item.get_data()))
        QCOMPARE(int(delay->value()), value);
    else if (const auto* speed = dynamic_cast<const EnumData<CLTuningSpeed::Enum>*>(item.get_data()))
        QCOMPARE(int(speed->value()), value);
    else if (const auto* mode = dynamic_cast<const EnumData<EmergencyMode::Enum>*>(item.get_data()))
        QCOMPARE(int(mode->value()), value);
    else
        QFAIL("unexpected holder");
}

void tst_HolderFactories::commandExampleReadsBack()
{
    const QByteArray text = R"({"items":[{"action":"set","address":{"class":1010201,"id":17,"path":[5,2]},)"
                            R"("data":{"value":true},"key":"{0f8fad5b-d9cb-469f-a165-70867728950e}",)"
                            R"("sender":{"data":{"displayName":"Ann","id":5},"type":"User"},)"
                            R"("timestamp":"2024-01-02T03:04:05.678"}]})";
    BelvoTest::MessageCapture cap;
    SynPacket packet;
    packet.fill(BelvoTest::parseObject(text));
    QCOMPARE(cap.texts(), QStringList());
    QCOMPARE(packet.items().size(), 1);
    const auto* on = dynamic_cast<const AtomData<bool>*>(packet.items().at(0).constData()->get_data());
    // The cast gives null for a missing holder as well as for one of another type, so this must
    // come before value is read.
    QVERIFY(on);
    QCOMPARE(on->value(), true);
}

// The include below brings in the code that moc generates; it is needed because the Q_OBJECT class
// is declared in this source file and not in a header.
BELVO_TEST_MAIN(tst_HolderFactories)
#include "tst_holderfactories.moc"
