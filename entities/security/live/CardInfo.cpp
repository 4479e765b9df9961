/*
 * Parses a card text into a record in two stages: Split() cuts it at the separators, then Set()
 * checks the count and the status word before it writes a member. A refused text therefore never
 * leaves a half-filled record.
 */
#include "entities/security/live/CardInfo.h"

#include <QDebug>

#include "entities/security/SecurityLog.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// fromCardText() reads the wide characters in place as 32-bit ones. Where wchar_t has 16 bits, as
// on Windows, the build stops here.
static_assert(sizeof(wchar_t) == sizeof(char32_t), "card-info texts are 32-bit characters");

QString fromCardText(const std::wstring& text)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(text.data()), int(text.size()));
}

void undefinedCardText()
{
    qCDebug(lcSecurity, "Undefined card info format string");
}

} // namespace

CardInfo::CardInfo(QObject* parent) : QObject(parent) {}

CardInfo::~CardInfo() = default;

// "A##B" gives "A", "" and "B"; an empty text gives one empty field, so the result is never empty.
std::vector<std::wstring> CardInfo::Split(const std::wstring& text)
{
    std::vector<std::wstring> fields;
    std::wstring::size_type from = 0;
    for (;;) {
        const std::wstring::size_type at = text.find(L'#', from);
        if (at == std::wstring::npos) {
            fields.push_back(text.substr(from));
            return fields;
        }
        fields.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

void CardInfo::Set(const std::wstring& text)
{
    const std::vector<std::wstring> fields = Split(text);
    if (fields.size() != 6) {
        undefinedCardText();
        return;
    }
    int status = 0;
    if (fields[0] == L"VALID") {
        status = Valid;
    } else if (fields[0] == L"INVALID") {
        status = Invalid;
    } else if (fields[0] == L"UNKNOWN") {
        status = Unknown;
    } else {
        undefinedCardText();
        return;
    }
    m_status = status;
    m_firstName = fromCardText(fields[1]);
    m_lastName = fromCardText(fields[2]);
    m_middleName = fromCardText(fields[3]);
    m_id = fromCardText(fields[4]);
    m_picture = fromCardText(fields[5]);
    // Sent last, so a listener reads all six new values together.
    emit cardInfoChanged();
}

} // namespace Vesk::Orvel::Logic::Entities
