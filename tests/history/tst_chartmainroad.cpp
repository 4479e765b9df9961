/*
 * Sends one chart request from a test entity through a real session to a scripted server and
 * follows the answer back into the view's writer. The server's script is built first, because it
 * already contains the answer and the live value that the checks expect. A picture of the series
 * is taken at each change signal, and the test waits until the last picture carries the live
 * value's time. After that it reads the request from the bytes the server received, then the first
 * filled picture, then the last one.
 */
#include "ChartFixture.h"
#include "ChartTestEntity.h"

#include "app/AppTimer.h"
#include "app/settings/CoreOptions.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/IChartView.h"
#include "model/chart/TimeBlocks.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/Prepare.h"
#include "packets/items/SynItem.h"
#include "sync/session/LNavoSession.h"

#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <optional>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using namespace BelvoTest::NavoScript;
using BelvoTest::ChartTestEntity;
using BelvoTest::NavoStandIn;

namespace {

// The same id goes into the request's address and into both state packets, so the server's items
// find their way back to this entity.
constexpr int kEntity = 21;
// Turns up as the single element of the path in the request's address.
constexpr int kParent = 5;

// What the view would draw after a change.
struct Picture
{
    // Block times with their averages; an average is nullopt where the block has no data or no
    // average.
    QVector<QPair<QDateTime, std::optional<double>>> blocks;
    // Stays a null time as long as the series has no tail, so the wait for the live value cannot
    // end early.
    QDateTime tailTime;
    std::optional<double> tailLast;
};

// Copies plain values out of the writer, so a picture keeps the state at the moment of the signal
// while the writer goes on changing its series.
Picture pictureOf(const ChartDSrcWriter& writer)
{
    Picture picture;
    const QSharedPointer<Zir::TimeBlocks> blocks = writer.getBlocks();
    for (const auto& block : blocks->timeBlocks) {
        // Null entries are left out, so the size of the picture's list counts real blocks.
        if (!block)
            continue;
        const Zir::TimeBlockData* data = block->get_data();
        picture.blocks.append(qMakePair(block->time, data && data->get_avg() ? std::optional<double>(data->get_avg()->value())
                                                                             : std::nullopt));
    }
    if (const Zir::TailBlock* tail = blocks->get_tailBlock()) {
        picture.tailTime = tail->time;
        if (tail->get_last())
            picture.tailLast = tail->get_last()->value();
    }
    return picture;
}

// Builds an hourly block in raw units, with the minimum and maximum 10 on either side of the
// average: 29815 gives 29805 and 29825. The returned pointer owns the block.
QSharedDataPointer<Zir::TimeBlock> block(const QDateTime& time, double avg)
{
    auto* data = new Zir::TimeBlockData;
    data->set_avg(new QValueShell<double>(avg));
    data->set_min(new QValueShell<double>(avg - 10));
    data->set_max(new QValueShell<double>(avg + 10));
    data->len = 3600;
    data->num = 60;
    auto* made = new Zir::TimeBlock;
    made->time = time;
    made->set_data(data);
    return QSharedDataPointer<Zir::TimeBlock>(made);
}

// A state item of the entity as the server writes it, in a packet of its own.
QString statePacket(Rozodu::ClassId::Enum cls, const QDateTime& time, Rozodu::SynDataBase* data)
{
    const QUuid key = QUuid::createUuid();
    auto* item = new Rozodu::SynItem(&key, time);
    item->setAction(Rozodu::Action::state);
    auto* address = new Rozodu::Address;
    address->setId(kEntity);
    address->setCls(int(cls));
    item->set_address(address);
    item->set_data(data);
    return hdr(300) + " " + blob(Rozodu::prepare({item}, false));
}

// The conversion from hundredths of a kelvin leaves rounding residue in a double, so results are
// compared with a tolerance.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-9;
}

} // namespace

// One chart, from the entity's storage to the server stand-in and back into the view's writer.
class TestChartMainRoad : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void requestAnswerAndLiveValue();
};

void TestChartMainRoad::requestAnswerAndLiveValue()
{
    AppTimer clock;
    System::CoreOptions options;
    options.setInterfaceV5(true);
    // With the internal key off the request has no "key" field, which the exact list of its fields
    // confirms further down.
    options.setUseInternalChartKey(false);

    // The answer's time stamp, its three hourly blocks (hundredths of a kelvin) and its tail.
    const QDateTime answered = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() + 1, Qt::UTC);
    Zir::TimeBlocks answer;
    answer.timeBlocks = {block(answered.addSecs(-3 * 3600), 29815), block(answered.addSecs(-2 * 3600), 29865),
                         block(answered.addSecs(-3600), 29915)};
    auto* tail = new Zir::TailBlock;
    tail->time = answered;
    tail->set_last(new QValueShell<double>(29965));
    answer.set_tailBlock(tail);
    // The pair of algorithm and encoding selects the handler on the receiving side. The answer
    // names no key, so it is not bound to a particular writer.
    const QJsonObject chartAnswer{{"algorithm", "candles"}, {"encoding", "json"}, {"data", answer.save()}};
    // Two seconds after the answer's stamp, so the tail's time alone tells whether the live value
    // has arrived.
    const QDateTime measured = answered.addSecs(2);

    NavoStandIn server;
    // The handshake is answered first, then the chart request must come before anything else is
    // sent. The stall parts the two state packets: the checks need a picture with the tail still
    // at the answer's time, before the live value moves it.
    server.addScript(QStringLiteral("expect %1 01000000\n"
                                    "send %2 00000000\n"
                                    "expect %3\n"
                                    "blob\n"
                                    "send %4\n"
                                    "stall 300\n"
                                    "send %5\n"
                                    "drain")
                         .arg(anySeq(1), hdr(2), anySeq(300),
                              statePacket(Rozodu::ClassId::TemperatureSensor_Chart, answered,
                                          Rozodu::createAtom(chartAnswer)),
                              statePacket(Rozodu::ClassId::TemperatureSensor_Temperature, measured,
                                          Rozodu::createAtom<unsigned short>(30015))));
    // The server has to listen before the session is started against it.
    QVERIFY(server.listen());

    Synchronizer::LNavoSession session;
    QVERIFY(server.startSession(session));

    // The parent gets no session; what the test uses of it is its id in the address path.
    auto parent = QSharedPointer<IEntity>(new ChartTestEntity(kParent, nullptr));
    ChartTestEntity entity(kEntity, &session);
    entity.setZirParent(parent);
    // Declared after the entity and therefore destroyed before it, together with the assistant it
    // owns.
    QObject page;
    ChartAssistant* assistant = entity.assistant(&page);
    QVERIFY(assistant);
    BelvoTest::TestChartView view;
    // 14400 seconds put the start of the window four hours back; the request checked below spans
    // 16 hours, four times as much.
    view.setWindow(QDateTime::currentDateTime().addSecs(-14400));
    ChartDSrcReader* reader = assistant->chartDS();
    ChartDSrcWriter* writer = reader->setChartView(&view);
    QVERIFY(writer);
    QVector<Picture> pictures;
    // Connected before initChart, so that no change of the series goes unrecorded.
    connect(writer, &ChartDSrcWriter::timeBlocksChanged, this, [&] { pictures.append(pictureOf(*writer)); });
    // This reading and the one after initChart enclose the moment at which the request's end time
    // is taken.
    const QDateTime before = QDateTime::currentDateTime();
    reader->initChart(writer);
    const QDateTime after = QDateTime::currentDateTime();
    assistant->start();

    // Runs the event loop until the live value shows in the tail. The check for an empty list must
    // come first, since last() needs an element.
    QTRY_VERIFY(!pictures.isEmpty() && pictures.last().tailTime == measured);

    // The request on the wire: the handshake (20 bytes), then one packet of one run item.
    const QByteArray sent = server.received(0).mid(20);
    // The type field is little-endian: 2C 01 00 00 is 0x012C, which is 300, the type the script
    // expects.
    QCOMPARE(sent.mid(8, 4), QByteArray::fromHex("2C010000"));
    // The packet has a 20-byte header of its own before the JSON. Bytes after the object would
    // make the parser reject the text, so a second packet behind the first would show up as an
    // empty item list.
    const QJsonObject packet = QJsonDocument::fromJson(sent.mid(20)).object();
    const QJsonArray items = packet.value("items").toArray();
    QCOMPARE(items.size(), 1);
    Rozodu::SynItem item;
    item.fill(items.at(0).toObject());
    QCOMPARE(item.action(), Rozodu::Action::run);
    QVERIFY(item.get_address());
    QCOMPARE(item.get_address()->id(), kEntity);
    QCOMPARE(item.get_address()->cls(), 1050102);
    QCOMPARE(item.get_address()->path().size(), 1);
    QCOMPARE(item.get_address()->path().at(0)->value(), kParent);
    const QJsonObject request = items.at(0).toObject().value("data").toObject().value("value").toObject();
    // QJsonObject returns its keys sorted, hence the alphabetical order. Comparing the whole list
    // also catches a field too many.
    QCOMPARE(request.keys(), (QStringList{"algorithm", "count", "endTime", "isOpen", "startTime"}));
    QCOMPARE(request.value("algorithm").toString(), QStringLiteral("candles"));
    QCOMPARE(request.value("count").toInt(), 400);
    QCOMPARE(request.value("isOpen").toBool(), true);
    Zir::ChartRequest read;
    read.fill(request);
    // One second of slack on each side of the two clock readings.
    QVERIFY2(read.endTime >= before.addSecs(-1) && read.endTime <= after.addSecs(1),
             qPrintable(read.endTime.toString(Qt::ISODateWithMs)));
    // 16 hours are 57,600,000 ms; the qint64 matches the return type of msecsTo, as QCOMPARE wants
    // equal types.
    QCOMPARE(read.startTime.msecsTo(read.endTime), qint64(16) * 3600 * 1000);

    // The answer: three blocks in degrees Celsius and the tail at the answer's time.
    const auto first = std::find_if(pictures.cbegin(), pictures.cend(),
                                    [](const Picture& p) { return !p.blocks.isEmpty(); });
    QVERIFY(first != pictures.cend());
    const Picture& answeredPicture = *first;
    QCOMPARE(answeredPicture.blocks.size(), 3);
    // 29815 / 100 - 273.15 = 25.0, and each further block adds 50 hundredths, half a degree.
    const double celsius[] = {25.0, 25.5, 26.0};
    for (int i = 0; i < 3; ++i) {
        // The oldest block comes first: i = 0 lies three hours before the answer, i = 2 one hour
        // before.
        QCOMPARE(answeredPicture.blocks.at(i).first, answered.addSecs(-3600 * (3 - i)));
        QVERIFY(answeredPicture.blocks.at(i).second);
        QVERIFY2(near(*answeredPicture.blocks.at(i).second, celsius[i]),
                 qPrintable(QString::number(*answeredPicture.blocks.at(i).second)));
    }
    QCOMPARE(answeredPicture.tailTime, answered);
    // The raw tail of 29965 becomes 299.65 - 273.15 = 26.5.
    QVERIFY(answeredPicture.tailLast && near(*answeredPicture.tailLast, 26.5));

    // The live temperature moves the tail, and the blocks stay.
    const Picture& live = pictures.last();
    QCOMPARE(live.blocks.size(), 3);
    // 30015 becomes 27.0, both in the tail and in the reader's current value.
    QVERIFY(live.tailLast && near(*live.tailLast, 27.0));
    QVERIFY(near(reader->currentValue().value(), 27.0));

    // Taken down from the inside out: the writer leaves the chart, the view is detached, then the
    // assistant and the session stop. The server is asked for its failures last, when the client
    // sends no more.
    reader->exitChart(writer);
    QVERIFY(reader->unsetChartView(&view));
    assistant->stop();
    session.stopCvpSession();
    QVERIFY2(server.waitFinished(1), qPrintable(server.failures().join('\n')));
}

BELVO_TEST_MAIN(TestChartMainRoad)
#include "tst_chartmainroad.moc"
