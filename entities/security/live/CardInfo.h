#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <vector>

namespace Vesk::Orvel::Logic::Entities {

// Who presented a card at an access point and whether the card is valid, filled from a card-info
// text: six fields separated by "#", in the order status word ("VALID", "INVALID", "UNKNOWN"),
// first name, last name, middle name, id, picture. Nothing escapes a "#" inside a field.
class CardInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FirstName READ firstName CONSTANT)
    Q_PROPERTY(QString MiddleName READ middleName CONSTANT)
    Q_PROPERTY(QString LastName READ lastName CONSTANT)
    Q_PROPERTY(QString ID READ id CONSTANT)
    Q_PROPERTY(int Status READ status CONSTANT)
    Q_PROPERTY(QString Picture READ picture CONSTANT)

public:
    // The numbers of Status.
    enum CardStatus {
        Valid = 0,
        Invalid = 1,
        Unknown = 2,
    };

    explicit CardInfo(QObject* parent = nullptr);
    ~CardInfo() override;

    // The fields between the separators: one more than there are separators, empty ones kept.
    static std::vector<std::wstring> Split(const std::wstring& text);
    // A text of other than six fields, or with an unknown status word, leaves the record as it
    // is and is logged; any other announces the record, also when nothing changed.
    void Set(const std::wstring& text);

    const QString& firstName() const { return m_firstName; }
    const QString& middleName() const { return m_middleName; }
    const QString& lastName() const { return m_lastName; }
    const QString& id() const { return m_id; }
    const QString& picture() const { return m_picture; }
    int status() const { return m_status; }

Q_SIGNALS:
    void cardInfoChanged();

private:
    QString m_firstName;
    QString m_middleName;
    QString m_lastName;
    QString m_id;
    QString m_picture;
    int m_status = Unknown;
};

} // namespace Vesk::Orvel::Logic::Entities
