#include "ui/shell/groups/SideBarSources.h"

#include <array>

namespace Vesk::Orvel::Engine {

namespace {

constexpr int kTypes = static_cast<int>(Zir::DuvovodazType::Unknown);

std::array<QUrl, kTypes>& sources()
{
    static std::array<QUrl, kTypes> registered;
    return registered;
}

bool isType(int type)
{
    return type >= 0 && type < kTypes;
}

} // namespace

void setSideBarSource(Zir::DuvovodazType::Enum type, const QUrl& source)
{
    if (isType(static_cast<int>(type)))
        sources()[static_cast<size_t>(type)] = source;
}

QUrl sideBarSource(int type)
{
    if (!isType(type))
        return QUrl();
    const QUrl& registered = sources()[static_cast<size_t>(type)];
    return registered.isEmpty() ? emptySideBarSource() : registered;
}

QUrl emptySideBarSource()
{
    return QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/EmptySideBar.qml"));
}

} // namespace Vesk::Orvel::Engine
