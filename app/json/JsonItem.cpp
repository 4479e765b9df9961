#include "app/json/JsonItem.h"

#include "app/json/JsonError.h"
#include "app/json/JsonGeneric.h"

namespace Vesk::Orvel {

namespace {
// The texts are part of the contract (callers and logs match them), typo included.
const char* const kFillRefused = "fiil is not possible";
const char* const kSaveRefused = "save is not possible";
} // namespace

JsonItem::~JsonItem() = default;

void JsonItem::fill(const QJsonObject&)
{
    throw JsonError(QString::fromLatin1(kFillRefused));
}

QJsonObject JsonItem::save() const
{
    throw JsonError(QString::fromLatin1(kSaveRefused));
}

JsonGeneric::~JsonGeneric() = default;

void JsonGeneric::fill(const QJsonValue&)
{
    throw JsonError(QString::fromLatin1(kFillRefused));
}

QJsonValue JsonGeneric::save() const
{
    throw JsonError(QString::fromLatin1(kSaveRefused));
}

} // namespace Vesk::Orvel
