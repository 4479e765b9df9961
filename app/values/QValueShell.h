#pragma once

#include <QSharedData>

namespace Vesk::Orvel {

// A shared box for one optional value: records hold QSharedDataPointer<QValueShell<T>>, and a
// null pointer means the value is absent. A new box starts with a reference count of 0 and
// belongs to the first pointer that takes it.
template<typename T>
class QValueShell : public QSharedData
{
public:
    QValueShell() : m_value() {}
    explicit QValueShell(const T& value) : m_value(value) {}
    QValueShell(const QValueShell& other) : QSharedData(other), m_value(other.m_value) {}
    QValueShell& operator=(const QValueShell&) = delete;
    virtual ~QValueShell() = default;

    const T& value() const { return m_value; }
    void setValue(const T& value) { m_value = value; }

private:
    T m_value;
};

} // namespace Vesk::Orvel
