#pragma once

#include <QList>
#include <QMetaType>

namespace Vesk::Orvel {

// Registers QList<T> under its full name the first time it is asked for, and returns its id.
// Qt also registers the converter to a sequential iterable with it, so a QVariant holding the
// list iterates as an array in QML. T must be a declared meta type.
template <typename T>
int registerListMetaType(const char* name)
{
    static const int id = qRegisterMetaType<QList<T>>(name);
    return id;
}

} // namespace Vesk::Orvel
