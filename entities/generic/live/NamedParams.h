#pragma once

#include "app/values/QValueShell.h"

#include <QColor>
#include <QSharedDataPointer>
#include <QString>
#include <QVector>

#include <vector>

namespace Vesk::Orvel::Logic::Entities {

// What every description of a named function of a generic device (a form, a metric, an alarm, a
// mode) gives QML: the name its items carry as their tag, the project's index, title and colour.
// The derived descriptions add their own values after these.
class NamedParams
{
    Q_GADGET
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(qlonglong index READ index)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QColor color READ color)

public:
    // The index of a description the project gives none: all 32 bits set, not -1.
    static constexpr qlonglong kNoIndex = 0xffffffffLL;

    NamedParams() = default;

    const QString& name() const { return m_name; }
    qlonglong index() const { return m_index; }
    const QString& title() const { return m_title; }
    const QColor& color() const { return m_color; }
    // A reader that shows the description in a colour of its own where the project gives none.
    void setColor(const QColor& color) { m_color = color; }

protected:
    // From a project record with a name, an optional index, a title (plain or optional) and a
    // colour (invalid when the project gives none).
    template<class Record>
    explicit NamedParams(const Record& record)
        : m_name(record.get_name())
        , m_index(indexOf(record.get_index()))
        , m_title(textOf(record.get_title()))
        , m_color(record.get_color())
    {
    }

    static qlonglong indexOf(const QSharedDataPointer<QValueShell<quint32>>& index)
    {
        return index ? qlonglong(index->value()) : kNoIndex;
    }
    static QString textOf(const QString& text) { return text; }
    static QString textOf(const QSharedDataPointer<QValueShell<QString>>& text)
    {
        return text ? text->value() : QString();
    }
    // Absent is false.
    static bool flagOf(const QSharedDataPointer<QValueShell<bool>>& flag) { return flag && flag->value(); }

private:
    QString m_name;
    qlonglong m_index = kNoIndex;
    QString m_title;
    QColor m_color;
};

// One description per record of a project list, in the list's order, duplicates kept; the empty
// slot of a JSON null in the list is passed over. Built anew at every call.
template<class Params, class Record>
std::vector<Params> paramsOf(const QVector<QSharedDataPointer<Record>>& records)
{
    std::vector<Params> list;
    list.reserve(size_t(records.size()));
    for (const QSharedDataPointer<Record>& record : records)
        if (record)
            list.push_back(Params(*record));
    return list;
}

} // namespace Vesk::Orvel::Logic::Entities
