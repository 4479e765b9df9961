#include "app/json/JsonText.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Orvel {

namespace {

using Key = std::string_view;

// An object or array the scan is inside of.
struct Frame
{
    bool object;
    bool expectKey;   // the next string of this object is a key
    int firstKey;     // this object's keys start here in the list of keys
    int table;        // its key table once it has many keys, else -1
};

// Past this many keys an object's keys go into a table: a peer's object of thousands of keys
// must not cost the square of their count.
constexpr int kLinearKeys = 24;

using KeyList = QVarLengthArray<Key, 64>;

// The keys of one large object by hash, as indices into the list of keys (plus one; 0 is a
// free slot), open addressing: one allocation per object, not one per key.
struct KeyTable
{
    std::vector<int> cells;
    int used = 0;

    // False when the key at `index` is one the table holds already.
    bool insert(const KeyList& keys, int index)
    {
        if (size_t(used + 1) * 2 > cells.size())
            grow(keys);
        return place(keys, index);
    }

private:
    bool place(const KeyList& keys, int index)
    {
        const Key key = keys[index];
        const size_t mask = cells.size() - 1;
        for (size_t at = std::hash<Key>{}(key) & mask;; at = (at + 1) & mask) {
            const int held = cells[at];
            if (held == 0) {
                cells[at] = index + 1;
                ++used;
                return true;
            }
            if (keys[held - 1] == key)
                return false;
        }
    }
    void grow(const KeyList& keys)
    {
        std::vector<int> old(std::max<size_t>(64, cells.size() * 2), 0);
        old.swap(cells);
        used = 0;
        for (const int held : old) {
            if (held != 0)
                place(keys, held - 1);
        }
    }
};

void putUtf8(std::string& out, char32_t c)
{
    // Lone surrogates get the three bytes of their code unit, so that two keys compare equal
    // here exactly when Qt's UTF-16 copies of them do.
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The key's bytes with its escapes read; unescaped bytes are kept as they are (Qt refuses
// text that is not UTF-8, so they are the same characters). A bad escape makes Qt refuse the
// whole text, so what it yields here does not matter.
std::string unescaped(const char* text, qsizetype from, qsizetype to)
{
    std::string out;
    out.reserve(size_t(to - from));
    char16_t high = 0; // an escaped high surrogate that may pair with the next escape
    const auto flush = [&] {
        if (high) {
            putUtf8(out, high);
            high = 0;
        }
    };
    for (qsizetype i = from; i < to; ++i) {
        if (text[i] != '\\') {
            flush();
            out.push_back(text[i]);
            continue;
        }
        if (++i == to)
            break;
        const char escape = text[i];
        if (escape == 'u') {
            if (to - i < 5)
                break;
            int unit = 0;
            for (int d = 1; d <= 4; ++d) {
                const int digit = hexDigit(text[i + d]);
                if (digit < 0)
                    return out;
                unit = unit * 16 + digit;
            }
            i += 4;
            if (unit >= 0xD800 && unit < 0xDC00) {
                flush();
                high = char16_t(unit);
            } else if (unit >= 0xDC00 && unit < 0xE000 && high) {
                putUtf8(out, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(unit) - 0xDC00));
                high = 0;
            } else {
                flush();
                putUtf8(out, char32_t(unit));
            }
            continue;
        }
        flush();
        switch (escape) {
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        default: out.push_back(escape); break;
        }
    }
    flush();
    return out;
}

} // namespace

qsizetype repeatedJsonKey(const QByteArray& bytes)
{
    const char* const text = bytes.constData();
    const qsizetype size = bytes.size();
    QVarLengthArray<Frame, 32> frames;
    KeyList keys;
    std::vector<KeyTable> tables;
    std::vector<std::unique_ptr<std::string>> decoded; // keys with escapes, read

    // Whether `key` is already a key of the innermost object; records it when not.
    const auto repeats = [&](Frame& frame, Key key) {
        if (frame.table >= 0) {
            keys.append(key);
            return !tables[size_t(frame.table)].insert(keys, keys.size() - 1);
        }
        for (int i = frame.firstKey; i < keys.size(); ++i) {
            if (keys[i] == key)
                return true;
        }
        keys.append(key);
        if (keys.size() - frame.firstKey > kLinearKeys) {
            tables.emplace_back();
            for (int i = frame.firstKey; i < keys.size(); ++i)
                tables.back().insert(keys, i);
            frame.table = int(tables.size() - 1);
        }
        return false;
    };

    for (qsizetype i = 0; i < size; ++i) {
        switch (text[i]) {
        case '{':
            frames.append(Frame{true, true, keys.size(), -1});
            break;
        case '[':
            frames.append(Frame{false, false, keys.size(), -1});
            break;
        case '}':
        case ']':
            if (!frames.isEmpty()) {
                // Frames with a table close innermost first, so theirs is the last table.
                if (frames.last().table >= 0)
                    tables.pop_back();
                keys.resize(frames.last().firstKey);
                frames.removeLast();
            }
            break;
        case ',':
            if (!frames.isEmpty() && frames.last().object)
                frames.last().expectKey = true;
            break;
        case '"': {
            const qsizetype start = i + 1;
            bool escaped = false;
            qsizetype j = start;
            // Most strings hold no escape: their end is the next quote, found at once; the
            // bytes are read one by one only from a backslash before it on.
            const char* const from = text + start;
            const char* const quote = static_cast<const char*>(std::memchr(from, '"', size_t(size - start)));
            if (!quote)
                return -1; // unterminated: Qt refuses the text
            const char* const slash = static_cast<const char*>(std::memchr(from, '\\', size_t(quote - from)));
            if (!slash) {
                j = quote - text;
            } else {
                j = slash - text;
                while (j < size && text[j] != '"') {
                    if (text[j] == '\\') {
                        escaped = true;
                        ++j;
                    }
                    ++j;
                }
                if (j >= size)
                    return -1;
            }
            i = j;
            if (frames.isEmpty() || !frames.last().expectKey)
                break;
            Frame& frame = frames.last();
            frame.expectKey = false;
            Key key(text + start, size_t(j - start));
            if (escaped) {
                decoded.push_back(std::make_unique<std::string>(unescaped(text, start, j)));
                key = *decoded.back();
            }
            if (repeats(frame, key))
                return start - 1;
            break;
        }
        default:
            break;
        }
    }
    return -1;
}

QJsonDocument parseJson(const QByteArray& text, QJsonParseError* error)
{
    const qsizetype repeat = repeatedJsonKey(text);
    if (repeat >= 0) {
        if (error) {
            error->offset = int(repeat);
            error->error = QJsonParseError::IllegalValue;
        }
        return QJsonDocument();
    }
    return QJsonDocument::fromJson(text, error);
}

} // namespace Vesk::Orvel
