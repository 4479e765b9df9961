/*
 * Holds one shared URL that starts empty; each registration replaces the last, and readers get a
 * copy.
 */
#include "ui/shell/root/AccountCheckSource.h"

namespace Vesk::Orvel::Engine {

namespace {

QUrl& source()
{
    static QUrl registered;
    return registered;
}

} // namespace

void setAccountCheckSource(const QUrl& url)
{
    source() = url;
}

QUrl accountCheckSource()
{
    return source();
}

} // namespace Vesk::Orvel::Engine
