/*
 * Holds one table per kind of source, indexed by type, plus a single slot for the meeting finder.
 * Setters overwrite an entry and getters return a copy, with the type range checked on both ways.
 * The tables live for the whole process and start out empty, so an entry that was not registered
 * reads as an empty URL or string. Side bars alone replace that empty result with a default file.
 */
#include "ui/shell/groups/SideBarSources.h"

#include <array>

namespace Vesk::Orvel::Engine {

namespace {

// Unknown serves as the table length, so the valid indexes run from 0 to one below it, and Unknown
// itself has no entry.
constexpr int kTypes = static_cast<int>(Zir::DuvovodazType::Unknown);

using Sources = std::array<QUrl, kTypes>;

// A local static is built on first use, so a registration finds its table ready however early it
// runs.
Sources& sideBars()
{
    static Sources registered;
    return registered;
}

Sources& legends()
{
    static Sources registered;
    return registered;
}

std::array<QString, kTypes>& graphBars()
{
    static std::array<QString, kTypes> registered;
    return registered;
}

Sources& panels1D()
{
    static Sources registered;
    return registered;
}

bool isType(int type)
{
    return type >= 0 && type < kTypes;
}

// A type outside the table is ignored without a message; registering a type again replaces its
// earlier source.
void set(Sources& sources, Zir::DuvovodazType::Enum type, const QUrl& source)
{
    if (isType(static_cast<int>(type)))
        sources[static_cast<size_t>(type)] = source;
}

QUrl get(const Sources& sources, int type)
{
    return isType(type) ? sources[static_cast<size_t>(type)] : QUrl();
}

} // namespace

void setSideBarSource(Zir::DuvovodazType::Enum type, const QUrl& source)
{
    set(sideBars(), type, source);
}

QUrl sideBarSource(int type)
{
    if (!isType(type))
        return QUrl();
    // Registering an empty URL therefore has the same effect as registering nothing: the type
    // shows the empty bar.
    const QUrl registered = get(sideBars(), type);
    return registered.isEmpty() ? emptySideBarSource() : registered;
}

QUrl emptySideBarSource()
{
    return QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/EmptySideBar.qml"));
}

void setLegendSource(Zir::DuvovodazType::Enum type, const QUrl& source)
{
    set(legends(), type, source);
}

QUrl legendSource(int type)
{
    return get(legends(), type);
}

void setGraphBarName(Zir::DuvovodazType::Enum type, const QString& name)
{
    if (isType(static_cast<int>(type)))
        graphBars()[static_cast<size_t>(type)] = name;
}

QString graphBarName(int type)
{
    return isType(type) ? graphBars()[static_cast<size_t>(type)] : QString();
}

void setPanel1DSource(Zir::DuvovodazType::Enum type, const QUrl& source)
{
    set(panels1D(), type, source);
}

QUrl panel1DSource(int type)
{
    return get(panels1D(), type);
}

namespace {

QUrl& meetingFinder()
{
    static QUrl registered;
    return registered;
}

} // namespace

void setMeetingFinderSource(const QUrl& source)
{
    meetingFinder() = source;
}

QUrl meetingFinderSource()
{
    return meetingFinder();
}

} // namespace Vesk::Orvel::Engine
