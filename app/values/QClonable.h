#pragma once

#include <QSharedData>

namespace Vesk::Orvel {

// Shared, clonable data: the reference count of QSharedData plus a virtual copy, so a
// QSharedDataPointer holding a base can detach without slicing the record it points to.
class QClonable : public QSharedData
{
public:
    QClonable() = default;
    QClonable(const QClonable& other) : QSharedData(other) {}
    QClonable& operator=(const QClonable&) = delete;
    virtual ~QClonable();

    // A new heap copy with a reference count of 0; the pointer that takes it owns it.
    virtual QClonable* clone() const = 0;
};

// clone() as a copy of the most derived type T.
template<typename T>
class QXClonable : public QClonable
{
public:
    QClonable* clone() const override { return new T(static_cast<const T&>(*this)); }
};

} // namespace Vesk::Orvel

// Makes QSharedDataPointer<T> (and the explicit form) detach through T::clone() instead of
// T's copy constructor. Use at global scope right after the class, before any pointer to it
// detaches.
#define BELVO_DECLARE_CLONABLE(Type)                                                         \
    template<> inline Type* QSharedDataPointer<Type>::clone()                                \
    {                                                                                        \
        return static_cast<Type*>(d->clone());                                               \
    }                                                                                        \
    template<> inline Type* QExplicitlySharedDataPointer<Type>::clone()                      \
    {                                                                                        \
        return static_cast<Type*>(d->clone());                                               \
    }
