#pragma once

#include <QHostAddress>
#include <QSharedDataPointer>
#include <QString>

#include "app/json/JsonItem.h"
#include "app/values/QClonable.h"
#include "app/values/QValueShell.h"

namespace Vesk::Orvel::Auth {

// How a cloud project is reached; the concrete kind follows the project's type.
class ConnectionParams : public JsonItem, public QClonable
{
public:
    ~ConnectionParams() override;
};

template<typename T>
class XConnectionParams : public ConnectionParams
{
public:
    QClonable* clone() const override { return new T(static_cast<const T&>(*this)); }
};

// A project kept by the cloud service itself.
class CloudConnectionParams : public XConnectionParams<CloudConnectionParams>
{
public:
    ~CloudConnectionParams() override;
    void fill(const QJsonObject& object) override;

    QString code;
};

// A project behind an application server's broker.
class FerroConnectionParams : public XConnectionParams<FerroConnectionParams>
{
public:
    ~FerroConnectionParams() override;
    void fill(const QJsonObject& object) override;

    const QValueShell<bool>* get_ssl() const { return m_ssl.constData(); }
    void set_ssl(QValueShell<bool>* v) { m_ssl = v; }

    QHostAddress host;
    quint16 port = 0;
    quint16 webport = 0;
    QString login;
    QString password;

private:
    QSharedDataPointer<QValueShell<bool>> m_ssl;
};

} // namespace Vesk::Orvel::Auth

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Auth::ConnectionParams)
