#pragma once

#include "entities/core/base/MailBoxDataItem.h"

#include <QObject>
#include <QString>

namespace Vesk::Orvel::Logic::Entities {

// One person, room or list a directory search found. Made without a parent for the page that
// asked; the page lets it go with detach().
class CoworkingPersona : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString type READ type CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString email READ email CONSTANT FINAL)
    Q_PROPERTY(QString image READ image NOTIFY dataChanged FINAL)
    Q_PROPERTY(QString imageType READ imageType NOTIFY dataChanged FINAL)
public:
    CoworkingPersona(const QString& type, const QString& name, const QString& email);
    ~CoworkingPersona() override;

    QString type() const { return m_type; }
    QString name() const { return m_item.name; }
    QString email() const { return m_item.email; }
    QString image() const { return m_item.image; }
    QString imageType() const { return m_item.imageType; }
    const MailBoxDataItem& item() const { return m_item; }

    Q_INVOKABLE void setImageData(const QString& image, const QString& imageType);
    Q_INVOKABLE void detach();

Q_SIGNALS:
    void dataChanged();

private:
    const QString m_type;
    MailBoxDataItem m_item;
};

} // namespace Vesk::Orvel::Logic::Entities
