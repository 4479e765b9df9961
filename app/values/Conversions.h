#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class QDir;
class QVariant;

namespace Vesk::Orvel {

// Device values travel as integers in hundredths (percent, hundredths of a kelvin); these
// turn them into the doubles the views work with and back.

// A percentage 0..100 as a colour fraction 0..1.
double varToColor(int value);
// A colour fraction 0..1 as a percentage 0..100, halves upward.
int colorToVar(double fraction);

// Kelvin to hundredths of a kelvin, halves upward (-0.5 gives -50). Not a number gives 0 and a
// value beyond int is held at int's limit, so a broken reading never becomes undefined behaviour.
int FtoD(double x);
// Hundredths of a kelvin to kelvin.
double DtoF(unsigned int d);
double CtoK(double celsius);
double KtoC(double kelvin);
// A protocol temperature (hundredths of a kelvin) in degrees Celsius.
double NavotoC(unsigned int value);

// A level as off/on: 0 below 50, otherwise 100 (not a number counts as on).
int DtoDB(double value);

// A raw level in hundredths (a 16-bit number on the wire) as a whole percentage, rounded with
// halves upwards. Values outside the 8-bit range stop at its bounds: a level sent on must never
// wrap to a small one, nor a high reading to a low one. Anything that is no number counts as 0.
quint8 rawToU8(const QVariant& raw);
qint8 rawToS8(const QVariant& raw);

// Truncated toward zero to one decimal.
double crop(double x);
// 00:00 of the date in local time (the first valid moment when midnight falls in a DST gap).
QDateTime startOfDay(const QDate& date);

// 0..32766 from the application's global random generator.
int __qrand();

// The CRC-32 of IEEE 802.3 as zlib computes it; 0 for a length below 1. Not Qt's 16-bit qChecksum.
quint32 qChecksum32(const char* data, qint64 length);

// The key of QNetworkReply::NetworkError for the code ("NoError" for 0); a null text without key.
QString networkError(int code);

// The program's file chooser: starts in dir when one with a path is given; an empty name picks an
// existing file, otherwise the dialog saves with that name preselected. The chosen path, or "".
QString selectFile(QDir* dir, const QString& filter, const QString& name);

} // namespace Vesk::Orvel
