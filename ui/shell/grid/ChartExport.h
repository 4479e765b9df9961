#pragma once

#include <QString>

class QDateTime;

namespace Vesk::Orvel::Engine {

// Saves a chart's history text as "ChartHistory(<mailDate>).txt" in the user's download folder,
// replacing a file of the same name. first and last bound the data; the file does not carry them.
void sendMail(const QString& data, const QDateTime& first, const QDateTime& last);

// The date-time in ISO 8601 form with "_" for every ":", usable in a file name.
QString mailDate(const QDateTime& time);

} // namespace Vesk::Orvel::Engine
