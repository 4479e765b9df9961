#pragma once

#include "app/channels/IStoredValue.h"
#include "app/channels/StoredVariant.h"

#include <QVector>

namespace Vesk::Orvel {

// One device value of type T with its state and the history a preliminary value reverts from.
// A new one holds T's zero (0, false, the first enumerator, an empty text, list or object).
template <typename T>
class StoredValue : public IStoredValue<T>
{
public:
    StoredValue() : m_value() {}
    explicit StoredValue(const T& value) : m_value(value) {}

    const T& value() const override { return m_value; }
    void setValue(const T& value) override { m_value = value; }
    const QVector<T>& history() const { return m_history; }

    void push() override { m_history.append(m_value); }
    void restore(int i) override
    {
        if (i >= 0 && i < m_history.size())
            m_value = m_history.at(i);
        m_history.clear();
    }
    int historySize() const override { return m_history.size(); }

    void clear() override
    {
        m_value = T();
        m_history.clear();
    }

    // Whatever the state: an empty value shows T's zero.
    QVariant variant() const override { return StoredVariant<T>::toVariant(m_value); }

private:
    T m_value;
    QVector<T> m_history;
};

// The same template under the name some callers use.
template <typename T>
using StoredValueBase = StoredValue<T>;

} // namespace Vesk::Orvel
