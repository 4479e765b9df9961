#pragma once

#include "packets/classid/ClassId.h"

namespace Vesk::Orvel::Rozodu {

class AckItem;
class SynItem;

// The receiving end of the items addressed to one function of one entity. The dispatcher finds
// it by (entity id, class id); the items stay owned by the caller and are never kept.
class JIItemReader
{
public:
    JIItemReader() = default;
    JIItemReader(const JIItemReader&) = delete;
    JIItemReader& operator=(const JIItemReader&) = delete;

    // 0 until the owner names the function it serves.
    int clsId() const { return m_clsId; }
    void setClsId(ClassId::Enum cls);

    // Back to the state of a reader that has seen no item; nothing by default.
    virtual void generalReset();
    virtual void ProcessSynItem(const SynItem* item) = 0;
    virtual void ProcessAckItem(const AckItem* item) = 0;
    virtual ~JIItemReader();

private:
    int m_clsId = 0;
};

} // namespace Vesk::Orvel::Rozodu
