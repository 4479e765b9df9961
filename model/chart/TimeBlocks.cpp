/*
 * Reads and writes the block form of chart data as a tree: TimeBlocks holds the list of blocks and
 * an optional tail, and each TimeBlock holds an optional TimeBlockData. Filling runs from the top
 * down, and a parent takes ownership of a new tail or data part before filling it. Saving walks
 * the same tree and leaves out a tail or data part that is null.
 */
#include "model/chart/TimeBlocks.h"

#include "app/json/JsonReaders.h"
#include "model/RecordWriting.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

using RecordWriting::dateText;
using RecordWriting::insertBox;

TimeBlockData::~TimeBlockData() = default;

void TimeBlockData::fill(const QJsonObject& object)
{
    len = getField<int>(object, "len", true);
    num = getField<int>(object, "num", true);
    // Each of the five values sits in its own box, so one that was never set is a null pointer and
    // cannot be mistaken for 0.0.
    setJsonField(object, &TimeBlockData::set_frst, "frst", this, false);
    setJsonField(object, &TimeBlockData::set_min, "min", this, false);
    setJsonField(object, &TimeBlockData::set_avg, "avg", this, false);
    setJsonField(object, &TimeBlockData::set_max, "max", this, false);
    setJsonField(object, &TimeBlockData::set_last, "last", this, false);
}

QJsonObject TimeBlockData::save() const
{
    QJsonObject o;
    o.insert(QLatin1String("len"), len);
    o.insert(QLatin1String("num"), num);
    insertBox(o, "frst", m_frst.constData());
    insertBox(o, "min", m_min.constData());
    insertBox(o, "avg", m_avg.constData());
    insertBox(o, "max", m_max.constData());
    insertBox(o, "last", m_last.constData());
    return o;
}

TimeBlock::~TimeBlock() = default;

void TimeBlock::fill(const QJsonObject& object)
{
    time = getField<QDateTime>(object, "time", true);
    QJsonObject member;
    // Without a usable "data" object the block keeps its time and whatever data part it had, which
    // is null for a new block.
    if (!Read::objectMember(object, "data", &member))
        return;
    auto* data = new TimeBlockData();
    set_data(data);
    data->fill(member);
}

QJsonObject TimeBlock::save() const
{
    QJsonObject o;
    o.insert(QLatin1String("time"), dateText(time));
    // Only the data part is written beside the time; a set upper value is dropped here.
    if (m_data)
        o.insert(QLatin1String("data"), m_data->save());
    return o;
}

TailBlock::~TailBlock() = default;

void TailBlock::fill(const QJsonObject& object)
{
    time = getField<QDateTime>(object, "time", true);
    setJsonField(object, &TailBlock::set_last, "last", this, false);
}

QJsonObject TailBlock::save() const
{
    QJsonObject o;
    o.insert(QLatin1String("time"), dateText(time));
    insertBox(o, "last", m_last.constData());
    return o;
}

TimeBlocks::~TimeBlocks() = default;

void TimeBlocks::fill(const QJsonObject& object)
{
    // Missing and null are treated alike here: the list is left as it was.
    const auto blocks = object.constFind(QLatin1String("timeBlocks"));
    if (blocks != object.constEnd() && !blocks->isNull())
        fillJsonObjects(&timeBlocks, object, "timeBlocks");
    const auto tail = object.constFind(QLatin1String("tailBlock"));
    if (tail != object.constEnd()) {
        // Any JSON type counts as present: a null still makes an (empty) tail block.
        auto* block = new TailBlock();
        set_tailBlock(block);
        // toObject returns an empty object for any other JSON type, so for "tailBlock": null the
        // fill runs normally but finds no members.
        block->fill(tail->toObject());
    }
}

QJsonObject TimeBlocks::save() const
{
    QJsonObject o;
    saveJsonObjects(timeBlocks, o, "timeBlocks", timeBlocks.size());
    // The key has to be left out when there is no tail. Writing null instead would come back from
    // fill as an empty tail block.
    if (m_tailBlock)
        o.insert(QLatin1String("tailBlock"), m_tailBlock->save());
    return o;
}

} // namespace Vesk::Orvel::Zir
