#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QVector>

class QDataStream;
class QJsonObject;

namespace Vesk::Orvel::Synchronizer {

// A typed payload of a legacy variable. Every member is kept at once; the type code says
// which one is meant, and setters leave the others as they were.
class Value
{
public:
    enum Type : quint8 {
        Untyped = 0,
        Int = 1,
        Bool = 2,
        Double = 3,
        String = 4,
        Blob = 5,
        Struct = 6,
        DateTime = 7,
    };

    // Thrown by value when a typed getter meets another type.
    struct TypeError
    {
        quint8 expected = 0;
        quint8 actual = 0;
        QString text;
    };

    Value() = default;
    Value(const Value& other) { CopyFrom(other); }
    Value& operator=(const Value& other)
    {
        CopyFrom(other);
        return *this;
    }

    Type GetType() const { return m_type; }
    void SetType(Type type) { m_type = type; }

    int GetInt() const;
    bool GetBool() const;
    double GetDouble() const;
    QString GetString() const;
    QByteArray GetBlob() const;
    QVector<Value> GetStruct() const;
    QDateTime GetDateTime() const;

    void SetInt(int value);
    void SetBool(bool value);
    void SetDouble(double value);
    void SetString(const QString& value);
    void SetBlob(const QByteArray& value);
    void SetStruct(const QVector<Value>& value);
    void SetDateTime(const QDateTime& value);

    void CopyFrom(const Value& other);

    // Returns when the value is untyped or of the expected type, throws TypeError otherwise.
    void checkTypeAndThrow(quint8 expected) const;

    // The typed-value bytes; the caller has set the stream to little-endian.
    void write(QDataStream& stream) const;
    void fill(QJsonObject& object, bool raw) const;

    QColor getColor(bool rgb) const;
    QPair<QColor, int> getColorW() const;

private:
    QColor colorOf(const QVector<Value>& members) const;

    Type m_type = Untyped;
    qint32 m_int = 0;
    bool m_bool = false;
    double m_double = 0.0;
    QString m_string;
    QByteArray m_blob;
    QVector<Value> m_struct;
    QDateTime m_dateTime;
};

bool operator==(const Value& a, const Value& b);
bool operator!=(const Value& a, const Value& b);

} // namespace Vesk::Orvel::Synchronizer
