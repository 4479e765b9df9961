#include "app/values/Conversions.h"

#include <QDir>
#include <QFileDialog>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QVariant>

#include <zlib.h>

#include <cmath>
#include <limits>

namespace Vesk::Orvel {

namespace {

// floor(x + 0.5) as an int without the undefined conversion of NaN or out-of-range values.
int roundHalfUp(double x)
{
    if (std::isnan(x))
        return 0;
    const double r = std::floor(x + 0.5);
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// The raw value as a 16-bit number of type T (taken as it is when the variant holds one),
// clamped to T's range instead of cut to its low bits.
template<class T>
T rawLevelOf(const QVariant& raw)
{
    if (raw.userType() == qMetaTypeId<T>())
        return raw.value<T>();
    // Read through a double so that a huge or fractional number is bounded before it becomes
    // an integer.
    bool ok = false;
    const double value = raw.toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    return T(qRound(qBound<double>(std::numeric_limits<T>::min(), value, std::numeric_limits<T>::max())));
}

template<class Out, class Raw>
Out wholePercentOf(const QVariant& raw)
{
    const int whole = qRound(double(rawLevelOf<Raw>(raw)) / 100.0);
    return Out(qBound<int>(std::numeric_limits<Out>::min(), whole, std::numeric_limits<Out>::max()));
}

} // namespace

double varToColor(int value)
{
    return value / 100.0;
}

int colorToVar(double fraction)
{
    return roundHalfUp(fraction * 100.0);
}

int FtoD(double x)
{
    return roundHalfUp(x * 100.0);
}

double DtoF(unsigned int d)
{
    return d / 100.0;
}

double CtoK(double celsius)
{
    return celsius + 273.15;
}

double KtoC(double kelvin)
{
    return kelvin - 273.15;
}

double NavotoC(unsigned int value)
{
    return value / 100.0 - 273.15;
}

int DtoDB(double value)
{
    return value < 50.0 ? 0 : 100;
}

quint8 rawToU8(const QVariant& raw)
{
    return wholePercentOf<quint8, quint16>(raw);
}

qint8 rawToS8(const QVariant& raw)
{
    return wholePercentOf<qint8, qint16>(raw);
}

double crop(double x)
{
    return std::trunc(x * 10.0) / 10.0;
}

QDateTime startOfDay(const QDate& date)
{
    return date.startOfDay(Qt::LocalTime);
}

int __qrand()
{
    return static_cast<int>(QRandomGenerator::global()->generate() % 32767u);
}

quint32 qChecksum32(const char* data, qint64 length)
{
    if (!data || length < 1)
        return 0;
    // zlib takes the length as uInt: feed long buffers in pieces.
    constexpr qint64 piece = 1 << 30;
    uLong crc = crc32(0L, Z_NULL, 0);
    const Bytef* p = reinterpret_cast<const Bytef*>(data);
    while (length > 0) {
        const uInt n = static_cast<uInt>(qMin(length, piece));
        crc = crc32(crc, p, n);
        p += n;
        length -= n;
    }
    return static_cast<quint32>(crc);
}

QString networkError(int code)
{
    const char* key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    return key ? QString::fromLatin1(key) : QString();
}

QString selectFile(QDir* dir, const QString& filter, const QString& name)
{
    QFileDialog dialog;
    if (dir && !dir->path().isEmpty())
        dialog.setDirectory(*dir);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (name.isEmpty()) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(name);
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString("");
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString("") : files.first();
}

} // namespace Vesk::Orvel
