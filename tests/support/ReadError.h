#pragma once

#include <QString>

#include <functional>
#include <ios>
#include <system_error>

namespace BelvoTest {

// The text of the stream read error that `action` throws, "wrong error code" when it is not
// code 1 of the I/O stream category, or an empty text when nothing is thrown.
inline QString readErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::ios_base::failure& error) {
        if (error.code() != std::error_code(1, std::iostream_category()))
            return QStringLiteral("wrong error code");
        return QString::fromStdString(error.what());
    }
    return QString();
}

} // namespace BelvoTest
