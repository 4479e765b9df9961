/*
 * Base that holds one QUrl, filled through fillDesc(); by default the URL is empty.
 */
#pragma once

#include <QSharedDataPointer>
#include <QUrl>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class UrlDesc
{
public:
    void fillDesc(const QJsonObject& object);

    const QUrl& get_url() const { return m_url; }

protected:
    QUrl m_url;
};

} // namespace Vesk::Orvel::Zir
