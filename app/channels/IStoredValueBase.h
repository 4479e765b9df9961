#pragma once

#include "app/values/StoreType.h"

#include <QDateTime>
#include <QVariant>

namespace Vesk::Orvel {

// The untyped part of every stored device value: its state, inconsistency and time stamp.
class IStoredValueBase
{
public:
    IStoredValueBase() = default;
    IStoredValueBase(const IStoredValueBase&) = default;
    IStoredValueBase& operator=(const IStoredValueBase&) = default;
    virtual ~IStoredValueBase();

    // Back to the state of a new value: empty, consistent, no time stamp, then clear().
    virtual void reset();
    virtual void clear() = 0;
    virtual QVariant variant() const = 0;

    // The caller writes the value itself; a null time stamp is stored as it is.
    void setFlags(const QDateTime& t, bool valid, bool inconsistent);
    // Marks the value invalid and keeps it.
    void invalidate() { m_state = StoreType::IsInvalid; }

    StoreType::Enum state() const { return m_state; }
    bool isValid() const { return m_state == StoreType::IsValid; }
    bool isEmpty() const { return m_state == StoreType::IsEmpty; }
    bool isInvalid() const { return m_state == StoreType::IsInvalid; }
    bool isInconsistent() const { return m_inconsistent; }
    QDateTime timestamp() const { return m_timestamp; }

private:
    StoreType::Enum m_state = StoreType::IsEmpty;
    bool m_inconsistent = false;
    QDateTime m_timestamp;
};

} // namespace Vesk::Orvel
