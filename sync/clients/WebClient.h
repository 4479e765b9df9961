#pragma once

#include "sync/clients/AbstractCSocketHandler.h"
#include "sync/clients/Client.h"

#include <QUrl>

#include <QWebSocket>

namespace Vesk::Orvel::Synchronizer {

struct WebStartupPrms
{
    WebStartupPrms() = default;
    explicit WebStartupPrms(const QUrl& url) : url(url) {}
    virtual ~WebStartupPrms() = default;
    WebStartupPrms(const WebStartupPrms&) = default;
    WebStartupPrms& operator=(const WebStartupPrms&) = default;

    bool isValid() const { return !url.isEmpty(); }
    void clear() { url.clear(); }

    QUrl url;
    bool useProxy = false;
};

// A client over a WebSocket. It forwards no received data: its device is no QIODevice.
class WebClient : public Client<QWebSocket, WebStartupPrms, AbstractCSocketHandler>
{
    Q_OBJECT
public:
    WebClient(QObject* parent, qint64 connectionTimeout);
    // Stops while the object is still whole, so the close is logged with its description.
    ~WebClient() override;

    void start(const QUrl& url);

    QString getInfo(bool local) const override;
    bool bo() const override { return true; }

public Q_SLOTS:
    void generalConnect() override;
    void abortConnection() override;
};

} // namespace Vesk::Orvel::Synchronizer
