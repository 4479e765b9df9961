/*
 * Tests the chart records by filling them from JSON, inspecting the members and saving them back.
 * Requests and answers are covered first, then time blocks, then the compressed text record that
 * an answer can carry. Log messages are part of the expected result: MessageCapture collects them
 * by severity, so a test can also demand silence. Saved JSON is often compared as compact text,
 * which works because QJsonObject writes its keys in sorted order. The base64 fixtures are shared
 * by several tests, and some of those depend on their exact length or content.
 */
#include <QtTest>

#include <cmath>

#include "app/settings/CoreOptions.h"
#include "model/chart/CVSString.h"
#include "model/chart/ChartData.h"
#include "model/chart/ChartRequest.h"
#include "model/chart/TimeBlocks.h"
#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Zir;
using BelvoTest::MessageCapture;
using BelvoTest::parseObject;

namespace {

// Comparing the full key list catches an unexpected extra member as well as a missing one.
QStringList sortedKeys(const QJsonObject& o)
{
    QStringList keys = o.keys();
    keys.sort();
    return keys;
}

// Made once with Python's zlib.compress and base64.b64encode, not with this codebase.
const char* const kFixtureCsv =
    "time,value\n2026-03-01T10:00:00.000,21.5\n2026-03-01T10:05:00.000,21.75\n"
    "2026-03-01T10:10:00.000,22\n";
// Must stay in step with kFixtureCsv: textDecode expects this to decode to it, and textSave
// expects exactly this string back. textBrokenKeepsOldText also cuts and edits it at positions 20,
// 30 and 40, so a replacement has to be clearly longer than that.
const char* const kFixture =
    "eJwrycxN1SlLzClN5TIyMDLTNTDWNTAMMTSwMgAhPQMDAx0jQz1TdElTJElzdFlDhFYjLgBIPxR/";
const char* const kFixtureUtf8 = "eJyLOrwkIye1yPrwfB1DLgArjgVx";   // "Zähler;ß,1\n"
const char* const kFixtureNul = "eJxL1DHkYsgqzcsGAAqzAoE=";         // "a,1\n\0junk"
// The length of 1000 matters to textCapFromSettings, which sets a limit of 999 bytes.
const char* const kFixtureRepeat = "eJyrqBgFo2AUDHcAAKr01NA=";      // 1000 times "x"

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named like another plus
// _data builds the table, and its partner then runs once per row. As the Q_OBJECT class lives in a
// .cpp file, the moc output has to be included at the end of the source.
class tst_ChartRecords : public QObject
{
    Q_OBJECT

private slots:
    void requestSave_data();
    void requestSave();
    void requestFillReplacesPresentOnly();
    void enumerationFallbacks_data();
    void enumerationFallbacks();

    void answerPairings_data();
    void answerPairings();
    void passThroughRoundTrip_data();
    void passThroughRoundTrip();
    void saveNeedsMatchingRecords();
    void detachOnWrite();

    void blocks_data();
    void blocks();
    void blockDataKeptOnBadData();
    void upperNeverTravels();

    void textDecode_data();
    void textDecode();
    void textBrokenKeepsOldText_data();
    void textBrokenKeepsOldText();
    void textCapFromSettings();
    void textSave_data();
    void textSave();
    void textRoundTrip_data();
    void textRoundTrip();
};

void tst_ChartRecords::requestSave_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("required only")
        << QByteArray(R"({"algorithm":"raw","startTime":"2026-03-01T10:00:00.000","endTime":"2026-03-01T11:00:00.250"})")
        << QStringList{"algorithm", "endTime", "startTime"}
        << QByteArray(R"({"algorithm":"raw","endTime":"2026-03-01T11:00:00.250","startTime":"2026-03-01T10:00:00.000"})");
    // The key goes in as upper case without braces and comes out as lower case with braces, the
    // form QUuid writes. The request therefore stores a parsed identifier, not the original text.
    QTest::newRow("all members")
        << QByteArray(R"({"algorithm":"candles","startTime":"2026-03-01T10:00:00.000","endTime":"2026-03-01T11:00:00.000",)"
                      R"("count":96,"isOpen":true,"key":"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"})")
        << QStringList{"algorithm", "count", "endTime", "isOpen", "key", "startTime"}
        << QByteArray(R"({"algorithm":"candles","count":96,"endTime":"2026-03-01T11:00:00.000","isOpen":true,)"
                      R"("key":"{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}","startTime":"2026-03-01T10:00:00.000"})");
}

void tst_ChartRecords::requestSave()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, expected);

    // The capture has to exist before fill() runs, or messages logged while parsing would be
    // missed.
    MessageCapture cap;
    ChartRequest request;
    request.fill(parseObject(input.constData()));
    // This holds for the "required only" row too, so leaving out count, isOpen and key is not
    // worth a message.
    QVERIFY(cap.texts().isEmpty());
    const QJsonObject saved = request.save();
    QCOMPARE(sortedKeys(saved), keys);
    QCOMPARE(QJsonDocument(saved).toJson(QJsonDocument::Compact), expected);
    // The rows give count and isOpen either together or not at all, so one condition covers both.
    // The checks make sure they are saved as a JSON number and a JSON bool, not as strings.
    if (saved.contains("count")) {
        QVERIFY(saved.value("count").isDouble());
        QVERIFY(saved.value("isOpen").isBool());
    }
}

// Fills one request three times to show that fill() updates in place: an optional member missing
// from the new JSON keeps its earlier value instead of being reset.
void tst_ChartRecords::requestFillReplacesPresentOnly()
{
    ChartRequest request;
    request.fill(parseObject(R"({"algorithm":"raw","startTime":"2026-03-01T10:00:00.000","endTime":"2026-03-01T11:00:00.000","count":5,"isOpen":false})"));
    const QUuid key = QUuid::createUuid();
    request.set_key(new QValueShell<QUuid>(key));

    // Neither count nor key is given here, so 5 and the generated key must survive, while isOpen
    // changes from false to true.
    request.fill(parseObject(R"({"algorithm":"integral","startTime":"2026-03-02T10:00:00.000","endTime":"2026-03-02T11:00:00.000","isOpen":true})"));
    QCOMPARE(request.algorithm, Algorithm::integral);
    QVERIFY(request.get_count());
    QCOMPARE(request.get_count()->value(), 5u);
    QVERIFY(request.get_isOpen()->value());
    QCOMPARE(request.get_key()->value(), key);

    // Created only now, so that the list below holds nothing but messages from the third fill.
    MessageCapture cap;
    // A present member of the wrong type does replace the old value. The string "7" is not
    // converted: count drops from 5 to 0 with one critical message. The unreadable start time
    // becomes an invalid QDateTime without a critical message of its own.
    request.fill(parseObject(R"({"algorithm":"raw","startTime":"x","endTime":"2026-03-02T11:00:00.000","count":"7"})"));
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"invalid type of quint32"});
    QCOMPARE(request.get_count()->value(), 0u);
    QVERIFY(!request.startTime.isValid());

    // A null pointer means "not set", and save() then leaves the member out instead of writing a
    // JSON null.
    request.set_count(nullptr);
    QVERIFY(!request.save().contains("count"));
}

void tst_ChartRecords::enumerationFallbacks_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("critical");
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<int>("encoding");

    // A value that is not a string is never used as an enumerator number. It logs a critical
    // message and gives the fallback, which is candles for the algorithm and json for the
    // encoding.
    QTest::newRow("algorithm a number")
        << QByteArray(R"({"algorithm":2,"encoding":"cvs"})")
        << QStringList{"invalid type of AlgorithmType::Enum"} << int(Algorithm::candles) << int(Encoding::cvs);
    QTest::newRow("encoding a bool")
        << QByteArray(R"({"algorithm":"raw","encoding":true})")
        << QStringList{"invalid type of Encoding::Enum"} << int(Algorithm::raw) << int(Encoding::json);
    // Key lookup is case-sensitive, so "Raw" is as unknown as "csv". An unknown string gives -1
    // and not the fallback, which keeps it distinct from a missing or wrongly typed value.
    QTest::newRow("unknown keys")
        << QByteArray(R"({"algorithm":"Raw","encoding":"csv"})")
        << QStringList{"unknown key Raw of Vesk::Orvel::Zir::Algorithm",
                       "unknown key csv of Vesk::Orvel::Zir::Encoding"}
        << -1 << -1;
    // Both members are required, hence one message for each, but the record still ends up with the
    // usual fallbacks.
    QTest::newRow("both absent")
        << QByteArray("{}") << QStringList{"not exists", "not exists"}
        << int(Algorithm::candles) << int(Encoding::json);
}

void tst_ChartRecords::enumerationFallbacks()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, critical);
    QFETCH(int, algorithm);
    QFETCH(int, encoding);

    MessageCapture cap;
    ChartData answer;
    answer.fill(parseObject(input.constData()));
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    // Compared as int because -1 stands for an unknown key and has to be expressible in the table.
    QCOMPARE(int(answer.algorithm), algorithm);
    QCOMPARE(int(answer.encoding), encoding);
}

void tst_ChartRecords::answerPairings_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("kind");      // "blocks", "text" or "" for no records
    QTest::addColumn<QString>("warning");

    // The two payload shapes, written as JSON fragments with the member name included. The rows
    // below combine them with matching and non-matching algorithm and encoding pairs.
    const QByteArray object = R"("data":{"timeBlocks":[{"time":"2026-03-01T10:00:00.000"}]})";
    const QByteArray string = QByteArray(R"("data":")") + kFixture + "\"";
    // Pastes the data fragment in unquoted, so a row can supply an object, a string or a bare
    // null.
    auto row = [](const char* a, const char* e, const QByteArray& data) {
        return QByteArray("{\"algorithm\":\"") + a + "\",\"encoding\":\"" + e + "\"," + data + "}";
    };
    // Only two pairings yield records: candles with json and an object, or raw with cvs and a
    // string. A warning appears when one of these pairings comes with the wrong JSON type. Other
    // pairings are dropped silently, whatever the data looks like.
    QTest::newRow("candles/json object") << row("candles", "json", object) << "blocks" << "";
    QTest::newRow("raw/cvs string") << row("raw", "cvs", string) << "text" << "";
    QTest::newRow("integral/json object") << row("integral", "json", object) << "" << "";
    QTest::newRow("integral/cvs string") << row("integral", "cvs", string) << "" << "";
    QTest::newRow("candles/json string") << row("candles", "json", string) << "" << "data is not object";
    QTest::newRow("raw/cvs object") << row("raw", "cvs", object) << "" << "data is not string";
    QTest::newRow("candles/cvs string") << row("candles", "cvs", string) << "" << "";
    QTest::newRow("raw/json object") << row("raw", "json", object) << "" << "";
    // A null is treated like any other non-string here: it warns, although no text was sent.
    QTest::newRow("raw/cvs null") << row("raw", "cvs", R"("data":null)") << "" << "data is not string";
}

void tst_ChartRecords::answerPairings()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, kind);
    QFETCH(QString, warning);

    MessageCapture cap;
    ChartData answer;
    answer.fill(parseObject(input.constData()));
    QCOMPARE(cap.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    QVERIFY(cap.texts(QtCriticalMsg).isEmpty());
    // Outside pass-through mode the raw members stay empty, even when the data could not be turned
    // into a record.
    QVERIFY(answer.rawObject.isEmpty());
    QVERIFY(answer.rawValue.isNull());

    // get_data() returns the base type, so the dynamic_casts below establish which concrete record
    // was built. A null pointer means there is none.
    const ChartRecords* data = answer.get_data();
    if (kind == "blocks") {
        const auto* blocks = dynamic_cast<const TimeBlocks*>(data);
        QVERIFY(blocks);
        QCOMPARE(blocks->timeBlocks.size(), 1);
        QCOMPARE(answer.save().value("data").toObject(), parseObject(input.constData()).value("data").toObject());
    } else if (kind == "text") {
        const auto* text = dynamic_cast<const CVSString*>(data);
        QVERIFY(text);
        QCOMPARE(text->text, QString::fromLatin1(kFixtureCsv));
    } else {
        QVERIFY(!data);
        QVERIFY(!answer.save().contains("data"));
    }

    // The same input in pass-through mode keeps the raw JSON of the two readable pairings.
    cap.clear();
    ChartData raw(true);
    raw.fill(parseObject(input.constData()));
    QVERIFY(!raw.get_data());
    // Pass-through mode skips building the record but still checks the JSON type, so the warnings
    // are the same as before.
    QCOMPARE(cap.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    // An object lands in rawObject and a string in rawValue. For the unsupported pairings and
    // wrong types neither is filled, so pass-through does not forward those.
    QCOMPARE(raw.rawObject.isEmpty(), kind != "blocks");
    QCOMPARE(raw.rawValue.isString(), kind == "text");
}

void tst_ChartRecords::passThroughRoundTrip_data()
{
    QTest::addColumn<QByteArray>("input");
    // The raw data is handed on untouched: even members no record knows survive.
    QTest::newRow("candles/json")
        << QByteArray(R"({"algorithm":"candles","data":{"odd":[1,2],"timeBlocks":[null,{"extra":1,"time":"junk"}]},)"
                      R"("encoding":"json","key":"{00000000-0000-0000-0000-0000000000aa}"})");
    // This string could not be decoded as chart text. That it survives shows the content is not
    // looked at on the way through.
    QTest::newRow("raw/cvs")
        << QByteArray(R"({"algorithm":"raw","data":"not base64 at all!","encoding":"cvs"})");
}

void tst_ChartRecords::passThroughRoundTrip()
{
    QFETCH(QByteArray, input);
    ChartData answer(true);
    QVERIFY(answer.passThrough());
    answer.fill(parseObject(input.constData()));
    // Compared byte for byte, so a new input row must already be compact, have its keys sorted at
    // each level and write the key in lower case with braces.
    QCOMPARE(QJsonDocument(answer.save()).toJson(QJsonDocument::Compact), input);
}

// The data member is saved only if the concrete record fits the current algorithm and encoding.
// One answer is switched between pairings to show that both sides of the match are checked at save
// time.
void tst_ChartRecords::saveNeedsMatchingRecords()
{
    ChartData answer;
    answer.algorithm = Algorithm::candles;
    answer.encoding = Encoding::json;
    answer.set_data(new CVSString(QStringLiteral("a,1")));
    QVERIFY(!answer.save().contains("data"));
    answer.set_data(new TimeBlocks());
    QCOMPARE(answer.save().value("data").toObject(), parseObject(R"({"timeBlocks":[]})"));

    // The answer still holds the TimeBlocks from above, which were fine for candles/json but do
    // not fit raw/cvs.
    answer.algorithm = Algorithm::raw;
    answer.encoding = Encoding::cvs;
    QVERIFY(!answer.save().contains("data"));
    // An empty text is still data: it is saved as the compressed form of zero bytes, not left out.
    answer.set_data(new CVSString(QString()));
    QCOMPARE(answer.save().value("data"), QJsonValue("eJwDAAAAAAE="));

    answer.algorithm = Algorithm::integral;
    QVERIFY(!answer.save().contains("data"));
    // Whether key is written depends on the shell being set, not on its value, so even a null
    // QUuid appears in the output.
    answer.set_key(new QValueShell<QUuid>(QUuid()));
    QCOMPARE(answer.save().value("key"), QJsonValue("{00000000-0000-0000-0000-000000000000}"));
}

// Copies of an answer share one record until somebody asks for write access. The const get_data()
// only looks, while the non-const one first gives the caller a private copy if the record is
// shared.
void tst_ChartRecords::detachOnWrite()
{
    ChartData first;
    first.fill(parseObject(R"({"algorithm":"raw","encoding":"cvs","data":")" "eJxL1DEEAAGvAL8=" R"("})"));
    ChartData second(first);
    // std::as_const selects the const overload. Without it this comparison would itself detach the
    // record and the pointers would differ.
    QCOMPARE(std::as_const(first).get_data(), std::as_const(second).get_data());

    auto* mine = dynamic_cast<CVSString*>(second.get_data());
    QVERIFY(mine);
    QVERIFY(mine != std::as_const(first).get_data());
    // Writing through the detached pointer must leave the first answer at "a,1".
    mine->text = QStringLiteral("b,2");
    QCOMPARE(dynamic_cast<const CVSString*>(std::as_const(first).get_data())->text, QStringLiteral("a,1"));

    // An unshared record is not copied.
    ChartRecords* again = second.get_data();
    QCOMPARE(again, static_cast<ChartRecords*>(mine));

    // The clone keeps the concrete record.
    ChartData blocksAnswer;
    blocksAnswer.set_data(new TimeBlocks());
    ChartData copy(blocksAnswer);
    // The copy is made through a base pointer, so this cast would fail if cloning lost the derived
    // type.
    QVERIFY(dynamic_cast<TimeBlocks*>(copy.get_data()));
    QVERIFY(copy.get_data() != std::as_const(blocksAnswer).get_data());
}

// The saved column may be left empty, in which case blocks() skips the comparison of the output.
void tst_ChartRecords::blocks_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("critical");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QByteArray>("saved");

    // The null element keeps its place, so three elements go in and three come out. The optional
    // members not given inside data are not invented on saving.
    QTest::newRow("null element stays")
        << QByteArray(R"({"timeBlocks":[{"time":"2026-03-01T10:00:00.125","data":{"len":2,"num":5,"min":1.5,"last":2}},null,)"
                      R"({"time":"2026-03-01T10:15:00.000"}]})")
        << QStringList() << QStringList()
        << QByteArray(R"({"timeBlocks":[{"data":{"last":2,"len":2,"min":1.5,"num":5},"time":"2026-03-01T10:00:00.125"},null,)"
                      R"({"time":"2026-03-01T10:15:00.000"}]})");
    // A null tailBlock still creates a block, and the one critical message is for its missing
    // time. The absent timeBlocks logs nothing and is saved as an empty array.
    QTest::newRow("null tail block")
        << QByteArray(R"({"tailBlock":null})")
        << QStringList{"not exists"} << QStringList()
        << QByteArray(R"({"tailBlock":{"time":""},"timeBlocks":[]})");
    // An explicit null for timeBlocks is accepted quietly, unlike the object in the next row,
    // which is a type error.
    QTest::newRow("tail block with last")
        << QByteArray(R"({"timeBlocks":null,"tailBlock":{"time":"2026-03-01T11:00:00.999","last":-4.25}})")
        << QStringList() << QStringList()
        << QByteArray(R"({"tailBlock":{"last":-4.25,"time":"2026-03-01T11:00:00.999"},"timeBlocks":[]})");
    QTest::newRow("blocks not an array")
        << QByteArray(R"({"timeBlocks":{"time":"2026-03-01T10:00:00.000"}})")
        << QStringList{"invalid type of QJsonArray"} << QStringList()
        << QByteArray(R"({"timeBlocks":[]})");
    // Bad block data costs only the data: the block itself and its time are kept.
    QTest::newRow("block data a string")
        << QByteArray(R"({"timeBlocks":[{"time":"2026-03-01T10:00:00.000","data":"1,2"}]})")
        << QStringList() << QStringList{"data is not object"}
        << QByteArray(R"({"timeBlocks":[{"time":"2026-03-01T10:00:00.000"}]})");
    // The bad number becomes NaN, which JSON cannot represent. The saved column is therefore empty
    // and blocks() examines the value directly.
    QTest::newRow("min not a number")
        << QByteArray(R"({"timeBlocks":[{"time":"2026-03-01T10:00:00.000","data":{"len":1,"num":1,"min":"low"}}]})")
        << QStringList{"invalid type of qreal"} << QStringList()
        << QByteArray();
    // Three messages, for time, len and num. The two counts are saved as 0 and the time as an
    // empty string, so the required members are present in the output.
    QTest::newRow("missing len and num")
        << QByteArray(R"({"timeBlocks":[{"data":{}}]})")
        << QStringList{"not exists", "not exists", "not exists"} << QStringList()
        << QByteArray(R"({"timeBlocks":[{"data":{"len":0,"num":0},"time":""}]})");
}

void tst_ChartRecords::blocks()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, critical);
    QFETCH(QStringList, warnings);
    QFETCH(QByteArray, saved);

    MessageCapture cap;
    TimeBlocks blocks;
    blocks.fill(parseObject(input.constData()));
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    QCOMPARE(cap.texts(QtWarningMsg), warnings);
    if (!saved.isEmpty())
        QCOMPARE(QJsonDocument(blocks.save()).toJson(QJsonDocument::Compact), saved);

    // Some results do not show in the saved JSON, so these rows get checks on the record itself,
    // chosen by row name.
    if (QTest::currentDataTag() == QLatin1String("null element stays")) {
        QCOMPARE(blocks.timeBlocks.size(), 3);
        QVERIFY(!blocks.timeBlocks.at(1));
        const TimeBlock* first = blocks.timeBlocks.at(0).constData();
        // The fraction .125 must arrive as 125 ms, and a time without a zone is read as local
        // time.
        QCOMPARE(first->time, QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 125)));
        QCOMPARE(first->time.timeSpec(), Qt::LocalTime);
        QVERIFY(!first->get_data()->get_frst());
        QCOMPARE(first->get_data()->get_min()->value(), 1.5);
    } else if (QTest::currentDataTag() == QLatin1String("null tail block")) {
        QVERIFY(blocks.get_tailBlock());
        QVERIFY(!blocks.get_tailBlock()->time.isValid());
        QVERIFY(!blocks.get_tailBlock()->get_last());
    } else if (QTest::currentDataTag() == QLatin1String("min not a number")) {
        const TimeBlockData* data = blocks.timeBlocks.at(0)->get_data();
        // NaN compares unequal even to itself, so an equality check could not be used here.
        QVERIFY(std::isnan(data->get_min()->value()));
        QVERIFY(!data->get_max());
    }
}

// A refill with data of the wrong type replaces the time but keeps the earlier data: len is still
// 3 while the time moves to 10:05. The members are handled one by one, so a failed one does not
// undo the others.
void tst_ChartRecords::blockDataKeptOnBadData()
{
    TimeBlock block;
    block.fill(parseObject(R"({"time":"2026-03-01T10:00:00.000","data":{"len":3,"num":4}})"));
    MessageCapture cap;
    block.fill(parseObject(R"({"time":"2026-03-01T10:05:00.000","data":[1]})"));
    QCOMPARE(cap.texts(QtWarningMsg), QStringList{"data is not object"});
    QVERIFY(block.get_data());
    QCOMPARE(block.get_data()->len, 3);
    QCOMPARE(block.time, QDateTime(QDate(2026, 3, 1), QTime(10, 5)));
}

// The upper member exists in memory only. fill() ignores it in the input and save() does not write
// it even when set, for both TimeBlock and TailBlock.
void tst_ChartRecords::upperNeverTravels()
{
    TimeBlock block;
    block.fill(parseObject(R"({"time":"2026-03-01T10:00:00.000","upper":7})"));
    QVERIFY(!block.get_upper());
    block.set_upper(new QValueShell<double>(9));
    QVERIFY(!block.save().contains("upper"));

    TailBlock tail;
    tail.fill(parseObject(R"({"time":"2026-03-01T10:00:00.000","upper":7})"));
    QVERIFY(!tail.get_upper());
    tail.set_upper(new QValueShell<double>(9));
    QCOMPARE(sortedKeys(tail.save()), QStringList{"time"});
}

void tst_ChartRecords::textDecode_data()
{
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("text");

    QTest::newRow("fixture") << kFixture << kFixtureCsv;
    QTest::newRow("utf-8") << kFixtureUtf8 << QString::fromUtf8("Z\xc3\xa4hler;\xc3\x9f,1\n");
    // The decompressed bytes go on after a NUL, but the text ends there and "junk" is dropped.
    QTest::newRow("cut at NUL") << kFixtureNul << "a,1\n";
    // The 24 base64 characters hold 17 bytes and expand to 1000, so the output needs far more room
    // than the input suggests.
    QTest::newRow("sixty-fold") << kFixtureRepeat << QString(1000, QLatin1Char('x'));
    // Decoding ends at the first padding or foreign character. These rows append more after a
    // complete stream, and that tail must not affect the result.
    QTest::newRow("stops at =") << QString(kFixtureNul) + "AAAA" << "a,1\n";
    QTest::newRow("stops at foreign char") << QString(kFixture) + "!eJwD" << kFixtureCsv;
    QTest::newRow("stops at space") << QString(kFixture) + " AAAA" << kFixtureCsv;
    QTest::newRow("empty") << "" << "";
    // Nothing stands before the first foreign character, so this equals empty input: the text is
    // cleared, not kept.
    QTest::newRow("nothing decodable") << "!!!!" << "";
}

void tst_ChartRecords::textDecode()
{
    QFETCH(QString, encoded);
    QFETCH(QString, text);

    MessageCapture cap;
    // Starting from "old" shows that the rows expecting an empty text really overwrite it.
    CVSString record(QStringLiteral("old"));
    record.fill(encoded);
    QCOMPARE(record.text, text);
    QVERIFY(cap.texts().isEmpty());
}

// Each value yields some bytes that are not a complete, valid zlib stream. Unlike empty input,
// this must leave the previous text alone.
void tst_ChartRecords::textBrokenKeepsOldText_data()
{
    QTest::addColumn<QJsonValue>("value");
    const QString fixture(kFixture);
    // Forty characters are ten whole base64 groups, so the 30 bytes decode cleanly and it is the
    // zlib stream that ends too early.
    QTest::newRow("truncated") << QJsonValue(fixture.left(40));
    // Decoding stops at position 20, leaving 15 bytes. The same kind of character is harmless in
    // textDecode only because it follows the finished stream.
    QTest::newRow("foreign char inside") << QJsonValue(fixture.left(20) + "*" + fixture.mid(21));
    QTest::newRow("corrupt") << QJsonValue(QString(fixture).replace(30, 4, "AAAA"));
    // qCompress puts a four-byte length in front of the zlib data, so its output is not a plain
    // zlib stream.
    const QByteArray qt = qCompress(QByteArray(kFixtureCsv)).toBase64();
    QTest::newRow("qCompress output") << QJsonValue(QString::fromLatin1(qt));
    // "time" happens to be valid base64 for three bytes, so it gets as far as decompression and
    // fails there.
    QTest::newRow("plain text") << QJsonValue("time");
}

void tst_ChartRecords::textBrokenKeepsOldText()
{
    QFETCH(QJsonValue, value);
    MessageCapture cap;
    CVSString record(QStringLiteral("old"));
    record.fill(value);
    QCOMPARE(record.text, QStringLiteral("old"));
    // Broken text is refused without a message, in contrast to text over the size limit.
    QVERIFY(cap.texts().isEmpty());
}

// Checks that the configured size limit applies to the decompressed text. textDecode's
// 1000-character row is declared, and so run, before this limit is written.
void tst_ChartRecords::textCapFromSettings()
{
    {
        // The inner scope destroys the QSettings object, which writes the value to disk before
        // CoreOptions is constructed.
        QSettings settings(System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue("Limits/MaxArchiveSize", 999);
    }
    System::CoreOptions options;
    QCOMPARE(options.maxArchiveSize(), Q_INT64_C(999));

    MessageCapture cap;
    CVSString record(QStringLiteral("old"));
    record.fill(QString::fromLatin1(kFixtureRepeat));   // 1000 bytes, one past the cap
    QCOMPARE(record.text, QStringLiteral("old"));
    QCOMPARE(cap.texts(QtWarningMsg), QStringList{"chart text exceeds 999 bytes"});

    // A refusal leaves the record usable: the next text within the limit is taken as normal.
    record.fill(QString::fromLatin1(kFixtureNul));
    QCOMPARE(record.text, QStringLiteral("a,1\n"));
}

// Pins the exact compressed bytes, so a different compression level or an added header would fail
// here even if the text could still be read back.
void tst_ChartRecords::textSave_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    // The same bytes Python's zlib.compress gives at the default level.
    QTest::newRow("empty") << "" << "eJwDAAAAAAE=";
    QTest::newRow("short") << "a,1" << "eJxL1DEEAAGvAL8=";
    QTest::newRow("fixture") << kFixtureCsv << kFixture;
}

void tst_ChartRecords::textSave()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(CVSString(text).save(), QJsonValue(encoded));
}

void tst_ChartRecords::textRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one char") << "7";
    // Forty characters with hardly any repetition, so the compressed form has little or nothing to
    // gain over the input.
    QTest::newRow("incompressible") << "ujzde8gx;d6ncf10epf91d,ho;d,;zdoc9is0j8h";
    // Characters that take two and three bytes in UTF-8, which would be lost if the text passed
    // through Latin-1.
    QTest::newRow("non-latin") << QString::fromUtf8("\xd0\xa2\xd0\xb5\xd0\xbc\xd0\xbf,21.5\n\xe6\xb8\xa9\xe5\xba\xa6,3");
}

void tst_ChartRecords::textRoundTrip()
{
    QFETCH(QString, text);
    const QJsonValue saved = CVSString(text).save();
    QVERIFY(saved.isString());
    // The old text makes a fill() that silently refuses the value visible, above all in the
    // "empty" row.
    CVSString back(QStringLiteral("old"));
    back.fill(saved);
    QCOMPARE(back.text, text);
}

BELVO_TEST_MAIN(tst_ChartRecords)
#include "tst_chartrecords.moc"
