/*
 * Turns a caught exception into text and writes the common failure line.
 */
#include "app/ErrorBoundary.h"

#include "app/json/JsonError.h"
#include "app/log/AppLog.h"

#include <QDebug>

namespace Vesk::Orvel {

QString exceptionText(std::exception_ptr error)
{
    // Rethrowing a null pointer is undefined, so it is answered first.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const JsonError& e) {
        return e.message();
    } catch (const std::exception& e) {
        // Decoded with the locale codec, which runOrvelApp() sets to UTF-8.
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return {};
}

void logFailure(const QString& what, const QString& text)
{
    if (text.isEmpty())
        qCCritical(lcApp).noquote() << what + QStringLiteral(" failed");
    else
        qCCritical(lcApp).noquote() << what + QStringLiteral(" failed: ") + text;
}

} // namespace Vesk::Orvel
