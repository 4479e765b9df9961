#include "app/json/JsonText.h"
#include "app/json/JsonElement.h"

#include <QByteArray>
#include <QCborValue>
#include <QJsonObject>
#include <QtAlgorithms>
#include <QVarLengthArray>

// Records are built in Qt's own containers, through its private header, which comes with the Qt
// this is built against and matches it.
#include <QtCore/private/qcborvalue_p.h>
#include <QtCore/private/qnumeric_p.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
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
            // Qt takes a raw zero byte in a name for the name's end in one place and not in
            // another, so two such names may come out as one key, and the value it drops is then
            // never freed. No valid text holds one: the name counts as repeated.
            if (std::memchr(text + start, '\0', size_t(j - start)))
                return start - 1;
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

namespace {

// The bytes that stand for themselves inside a string: printable ASCII but the quote and the
// backslash.
struct PlainBytes
{
    bool plain[256] = {};
    constexpr PlainBytes()
    {
        for (int c = 0x20; c < 0x80; ++c)
            plain[c] = c != '"' && c != '\\';
    }
    constexpr bool operator[](unsigned char c) const { return plain[c]; }
};
constexpr PlainBytes kPlainByte;

// Past the bytes that stand for themselves from `at` on, eight at a time while they last: most
// of a project's text is names and values.
const unsigned char* plainRunEnd(const unsigned char* at, const unsigned char* end)
{
    constexpr quint64 kOnes = 0x0101010101010101ull;
    constexpr quint64 kHigh = 0x8080808080808080ull;
    while (end - at >= 8) {
        quint64 word;
        std::memcpy(&word, at, 8);
        const quint64 quote = word ^ (kOnes * '"');
        const quint64 slash = word ^ (kOnes * '\\');
        // Some byte at or above 0x80; else some byte below 0x20, or one equal to the quote
        // or the backslash (the usual tests for a byte below n, exact while no high bit is set).
        const quint64 special = (word & kHigh) | ((word - kOnes * 0x20) & ~word & kHigh)
            | ((quote - kOnes) & ~quote & kHigh) | ((slash - kOnes) & ~slash & kHigh);
        if (special) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            // The lowest flagged byte is exact (a borrow only flags bytes above a true one),
            // and it is where the plain run ends.
            return at + qCountTrailingZeroBits(special) / 8;
#else
            break;
#endif
        }
        at += 8;
    }
    while (at != end && kPlainByte[*at])
        ++at;
    return at;
}

// A recursive descent over JSON text that accepts a strict subset of what Qt's reader accepts.
class StrictScan
{
public:
    // Small: the scan holds one per object it is inside of, on the stack.
    using NameList = QVarLengthArray<Key, 16>;

    StrictScan(const char* text, qsizetype size)
        : m_at(reinterpret_cast<const unsigned char*>(text))
        , m_begin(m_at)
        , m_end(m_at + size)
    {
    }

    qsizetype offset() const { return m_at - m_begin; }
    qsizetype lastStringOffset() const { return m_string; }
    qsizetype lastStringLength() const { return m_stringLength; }
    bool lastStringPlain() const { return m_stringPlain; }
    bool atEnd()
    {
        space();
        return m_at == m_end;
    }
    // Both look at the next byte before any space: compact text has none between tokens.
    bool take(unsigned char c)
    {
        if (m_at == m_end || *m_at != c) {
            space();
            if (m_at == m_end || *m_at != c)
                return false;
        }
        ++m_at;
        return true;
    }
    bool peek(unsigned char c)
    {
        if (m_at != m_end && *m_at == c)
            return true;
        space();
        return m_at != m_end && *m_at == c;
    }

    // A string. Its bytes between the quotes are then at lastStringOffset() for
    // lastStringLength(), and lastStringPlain() tells whether they hold no escape.
    bool string()
    {
        if (!take('"'))
            return false;
        bool plain = true;
        const unsigned char* const start = m_at;
        while (m_at != m_end) {
            skipPlain();
            if (m_at == m_end)
                return false;
            const unsigned char c = *m_at;
            if (c == '"') {
                m_string = start - m_begin;
                m_stringLength = m_at - start;
                m_stringPlain = plain;
                ++m_at;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                plain = false;
                if (!escape())
                    return false;
            } else if (!utf8()) {
                return false;
            }
        }
        return false;
    }

    bool value(int depth)
    {
        space();
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '{': return object(depth + 1);
        case '[': return array(depth + 1);
        case '"': return string();
        case 't': return word("true");
        case 'f': return word("false");
        case 'n': return word("null");
        default: return number();
        }
    }

    bool word(const char* literal)
    {
        const size_t n = std::strlen(literal);
        if (size_t(m_end - m_at) < n || std::memcmp(m_at, literal, n) != 0)
            return false;
        m_at += n;
        return true;
    }

    bool object(int depth)
    {
        if (depth > kDepth || !take('{'))
            return false;
        if (take('}'))
            return true;
        NameList keys;
        do {
            if (!key(keys) || !take(':') || !value(depth))
                return false;
        } while (take(','));
        return take('}');
    }

    // A name of an object whose earlier names are `keys`: false when it repeats one. Names with
    // escapes, and those of objects too large to compare pairwise, are left to
    // repeatedJsonKey (see needsKeyCheck).
    bool key(NameList& keys)
    {
        if (!string())
            return false;
        if (!m_stringPlain || keys.size() >= kPairwiseKeys) {
            m_needsKeyCheck = true;
            return true;
        }
        const Key name(reinterpret_cast<const char*>(m_begin) + m_string, size_t(m_stringLength));
        for (const Key& earlier : keys)
            if (earlier == name)
                return false;
        keys.append(name);
        return true;
    }
    bool needsKeyCheck() const { return m_needsKeyCheck; }

    bool array(int depth)
    {
        if (depth > kDepth || !take('['))
            return false;
        if (take(']'))
            return true;
        do {
            if (!value(depth))
                return false;
        } while (take(','));
        return take(']');
    }

private:
    static constexpr int kDepth = 256;
    static constexpr int kPairwiseKeys = 32;

    void skipPlain() { m_at = plainRunEnd(m_at, m_end); }

    void space()
    {
        // Text written without indentation has no space between tokens.
        if (m_at != m_end && *m_at > ' ')
            return;
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    bool escape()
    {
        ++m_at;
        if (m_at == m_end)
            return false;
        switch (*m_at++) {
        case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': return true;
        case 'u': break;
        default: return false;
        }
        if (m_end - m_at < 4)
            return false;
        int unit = 0;
        for (int d = 0; d < 4; ++d) {
            const int digit = hexDigit(char(m_at[d]));
            if (digit < 0)
                return false;
            unit = unit * 16 + digit;
        }
        m_at += 4;
        // Surrogates, paired or not, are left to the whole-document reader.
        return unit < 0xD800 || unit >= 0xE000;
    }

    static bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

    // One multi-byte UTF-8 character: no overlong form, surrogate, noncharacter or code point
    // above U+10FFFF.
    bool utf8()
    {
        const unsigned char c = *m_at;
        int count;
        char32_t point;
        if (c >= 0xC2 && c <= 0xDF) {
            count = 1;
            point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            count = 2;
            point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            count = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        if (m_end - m_at <= count)
            return false;
        for (int i = 1; i <= count; ++i) {
            if (!continuation(m_at[i]))
                return false;
            point = (point << 6) | (m_at[i] & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (point < kLeast[count] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)
            || (point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE)
            return false;
        m_at += count + 1;
        return true;
    }

    // The grammar's numbers, with at most 40 digits and an exponent of at most 250 either way,
    // so that every one of them converts without overflow.
    bool number()
    {
        int digits = 0;
        const auto run = [&] {
            int n = 0;
            while (m_at != m_end && *m_at >= '0' && *m_at <= '9') {
                ++m_at;
                ++n;
            }
            digits += n;
            return n;
        };
        if (m_at != m_end && *m_at == '-')
            ++m_at;
        if (m_at != m_end && *m_at == '0') {
            ++m_at;
            ++digits;
        } else if (run() == 0) {
            return false;
        }
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            if (run() == 0)
                return false;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            int exponent = 0;
            int n = 0;
            while (m_at != m_end && *m_at >= '0' && *m_at <= '9') {
                exponent = qMin(exponent * 10 + (*m_at - '0'), 100000);
                ++m_at;
                ++n;
            }
            if (n == 0 || exponent > 250)
                return false;
        }
        return digits <= 40;
    }

    const unsigned char* m_at;
    const unsigned char* const m_begin;
    const unsigned char* const m_end;
    qsizetype m_string = 0;
    qsizetype m_stringLength = 0;
    bool m_stringPlain = true;
    bool m_needsKeyCheck = false;
};


// QJsonObject's container, which no public call hands over without copying every member: a
// name for the private member, made by the rule that an explicit instantiation may name one.
using ObjectData = QExplicitlySharedDataPointer<QCborContainerPrivate> QJsonObject::*;
struct ObjectDataTag
{
    friend ObjectData objectData(ObjectDataTag);
};
template<ObjectData Member>
struct ObjectDataAccess
{
    friend ObjectData objectData(ObjectDataTag) { return Member; }
};
template struct ObjectDataAccess<&QJsonObject::o>;

// An object that takes over the one reference `d` holds. The container's destructor is Qt's own
// and not exported: the pointer is swapped in, never assigned, so that nothing here is compiled
// to destroy one, and Qt's side frees it with the object.
QJsonObject adopting(QCborContainerPrivate* d)
{
    using Holder = QExplicitlySharedDataPointer<QCborContainerPrivate>;
    static_assert(sizeof(Holder) == sizeof(void*), "the container pointer is one pointer");
    QJsonObject object;
    alignas(Holder) unsigned char place[sizeof(Holder)];
    Holder* const holder = new (place) Holder(d);
    d->ref.deref(); // the holder's own reference: the object keeps the one handed over
    (object.*objectData(ObjectDataTag{})).swap(*holder);
    // The holder now holds the empty object's null and is left undestroyed: nothing to free.
    Q_ASSERT(!holder->data());
    return object;
}

} // namespace

// What one object or array being built holds so far, kept from record to record so that each
// container is allocated once at its final size instead of growing member by member.
struct JsonElementReader::Level
{
    std::vector<QtCbor::Element> elements;
    std::vector<char> data; // laid out as the container's data will be
    qsizetype used = 0;     // the container's count of bytes in use

    void clear()
    {
        elements.clear();
        data.clear();
        used = 0;
    }
    // QCborContainerPrivate::addByteData, into the scratch.
    qsizetype addBytes(const unsigned char* bytes, qsizetype length)
    {
        constexpr size_t align = alignof(QtCbor::ByteData);
        const size_t offset = (data.size() + align - 1) & ~(align - 1);
        const size_t increment = sizeof(QtCbor::ByteData) + size_t(length);
        data.resize(offset + increment);
        const QByteArray::size_type stored = QByteArray::size_type(length);
        std::memcpy(data.data() + offset, &stored, sizeof stored);
        std::memcpy(data.data() + offset + sizeof(QtCbor::ByteData), bytes, size_t(length));
        used += qsizetype(increment);
        return qsizetype(offset);
    }
    Key name(const QtCbor::Element& key) const
    {
        const char* const at = data.data() + key.value;
        QByteArray::size_type length;
        std::memcpy(&length, at, sizeof length);
        return Key(at + sizeof(QtCbor::ByteData), size_t(length));
    }
    // A container holding what was built, with one reference, which the caller takes.
    QCborContainerPrivate* take()
    {
        auto* d = new QCborContainerPrivate;
        d->ref.ref();
        if (!data.empty())
            d->data = QByteArray(data.data(), int(data.size()));
        d->usedData = used;
        // An empty object (a record "{}") has no elements, and no array to copy from.
        if (!elements.empty()) {
            d->elements.resize(int(elements.size()));
            std::memcpy(static_cast<void*>(d->elements.data()), elements.data(),
                        elements.size() * sizeof(QtCbor::Element));
        }
        clear();
        return d;
    }
    // Frees the containers inside that no container of Qt's holds yet.
    void release()
    {
        for (const QtCbor::Element& e : elements) {
            if (e.flags & QtCbor::Element::IsContainer)
                adopting(e.container);
        }
        clear();
    }
};

namespace {

using Level = JsonElementReader::Level;

// An element holds at most 255 levels of objects and arrays, itself included: the scan refuses
// deeper text.
constexpr size_t kLevels = 256;

// Builds the object that Qt's reader makes of one element's text, in the containers Qt's reader
// makes, for text that StrictScan has accepted (so it is well formed, not too deep, and repeats
// no key): most of what Qt's reader spends goes into checks the scan has made already,
// into growing each container member by member and into sorting keys by comparing them as
// UTF-8. It gives up, for Qt's reader to read the element, at an escape and at a key that is
// not ASCII, whose storage and order are not worth repeating here.
class ElementBuild
{
public:
    ElementBuild(const char* text, qsizetype size, std::vector<Level>& levels)
        : m_at(reinterpret_cast<const unsigned char*>(text))
        , m_end(m_at + size)
        , m_levels(levels)
    {
    }

    // The object at the text's start, or null when the build gives up.
    QCborContainerPrivate* build()
    {
        if (object(0))
            return m_levels[0].take();
        for (Level& level : m_levels)
            level.release();
        return nullptr;
    }

private:
    // The object at the current place, built into the level `depth`.
    bool object(size_t depth)
    {
        Level& level = m_levels[depth];
        ++m_at; // '{'
        space();
        if (*m_at == '}') {
            ++m_at;
            return true;
        }
        do {
            space();
            if (!string(level, true))
                return false;
            space();
            ++m_at; // ':'
            space();
            if (!value(depth))
                return false;
            space();
        } while (*m_at++ == ',');
        sortMembers(level);
        return true;
    }

    bool array(size_t depth)
    {
        ++m_at; // '[', and the array is not empty
        do {
            space();
            if (!value(depth))
                return false;
            space();
        } while (*m_at++ == ',');
        return true;
    }

    bool value(size_t depth)
    {
        Level& level = m_levels[depth];
        switch (*m_at) {
        case '"': return string(level, false);
        case '{': return nested(depth, QCborValue::Map, '}');
        case '[': return nested(depth, QCborValue::Array, ']');
        case 't': return literal(level, QCborValue::True, 4);
        case 'f': return literal(level, QCborValue::False, 5);
        case 'n': return literal(level, QCborValue::Null, 4);
        default: return number(level);
        }
    }

    bool literal(Level& level, QCborValue::Type type, int length)
    {
        m_at += length;
        level.elements.emplace_back(qint64(0), type);
        return true;
    }

    // An object or array inside another: Qt gives an empty one no container of its own.
    bool nested(size_t depth, QCborValue::Type type, unsigned char close)
    {
        const unsigned char* const open = m_at++;
        space();
        if (*m_at == close) {
            ++m_at;
            m_levels[depth].elements.emplace_back(qint64(0), type);
            return true;
        }
        m_at = open;
        if (depth + 1 >= m_levels.size())
            return false; // deeper than the scan lets through
        if (!(type == QCborValue::Map ? object(depth + 1) : array(depth + 1)))
            return false;
        m_levels[depth].elements.emplace_back(m_levels[depth + 1].take(), type);
        return true;
    }

    bool string(Level& level, bool key)
    {
        const unsigned char* const start = ++m_at;
        const unsigned char* end = plainRunEnd(start, m_end);
        QtCbor::Element::ValueFlags flags = QtCbor::Element::StringIsAscii;
        if (end == m_end || *end != '"') {
            if (end == m_end || *end == '\\' || key)
                return false;
            // UTF-8 beyond ASCII, which the scan has checked and Qt keeps as it is.
            const auto* quote = static_cast<const unsigned char*>(std::memchr(end, '"', size_t(m_end - end)));
            if (!quote || std::memchr(end, '\\', size_t(quote - end)))
                return false;
            end = quote;
            flags = {};
        }
        level.elements.emplace_back(level.addBytes(start, end - start), QCborValue::String,
                                    flags | QtCbor::Element::HasByteData);
        m_at = end + 1;
        return true;
    }

    // A whole number that fits 64 bits is an integer, as is any other whose value is one; the
    // rest are doubles, read by Qt's own conversion.
    bool number(Level& level)
    {
        const unsigned char* const start = m_at;
        const bool negative = *m_at == '-';
        if (negative)
            ++m_at;
        quint64 magnitude = 0;
        int digits = 0;
        for (; m_at != m_end && *m_at >= '0' && *m_at <= '9'; ++m_at, ++digits)
            magnitude = magnitude * 10 + (*m_at - '0');
        const bool whole = m_at == m_end || (*m_at != '.' && *m_at != 'e' && *m_at != 'E');
        if (whole && digits <= 18) {
            const qint64 n = qint64(magnitude);
            level.elements.emplace_back(negative ? -n : n, QCborValue::Integer);
            return true;
        }
        while (m_at != m_end && ((*m_at >= '0' && *m_at <= '9') || *m_at == '.' || *m_at == 'e'
                                 || *m_at == 'E' || *m_at == '+' || *m_at == '-'))
            ++m_at;
        const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(start), int(m_at - start));
        bool ok = false;
        if (whole) {
            const qlonglong n = text.toLongLong(&ok);
            if (ok) {
                level.elements.emplace_back(n, QCborValue::Integer);
                return true;
            }
        }
        const double v = text.toDouble(&ok);
        if (!ok)
            return false;
        qint64 n;
        if (convertDoubleTo(v, &n)) {
            level.elements.emplace_back(n, QCborValue::Integer);
        } else {
            qint64 bits;
            std::memcpy(&bits, &v, sizeof bits);
            level.elements.emplace_back(bits, QCborValue::Double);
        }
        return true;
    }

    // Qt keeps an object's members in the order of their keys, which are ASCII and each once.
    static void sortMembers(Level& level)
    {
        struct Member
        {
            QtCbor::Element key;
            QtCbor::Element value;
        };
        QtCbor::Element* const elements = level.elements.data();
        const size_t count = level.elements.size() / 2;
        size_t sorted = 1;
        while (sorted < count && level.name(elements[2 * sorted - 2]) < level.name(elements[2 * sorted]))
            ++sorted;
        if (sorted >= count)
            return; // as text written by Qt holds them
        auto* const members = reinterpret_cast<Member*>(elements);
        static_assert(sizeof(Member) == 2 * sizeof(QtCbor::Element), "members lie in pairs of elements");
        std::sort(members, members + count,
                  [&](const Member& a, const Member& b) { return level.name(a.key) < level.name(b.key); });
    }

    void space()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    const unsigned char* m_at;
    const unsigned char* const m_end;
    std::vector<Level>& m_levels;
};

bool scanArrayElements(const QByteArray& text, const char* key, QVector<JsonSpan>* elements)
{
    StrictScan scan(text.constData(), text.size());
    const qsizetype keyLength = qsizetype(std::strlen(key));
    bool found = false;
    if (!scan.take('{'))
        return false;
    if (scan.take('}'))
        return false;
    StrictScan::NameList keys;
    do {
        // An escaped name at the top might spell the key: left to the document reader.
        if (!scan.key(keys) || !scan.lastStringPlain() || !scan.take(':'))
            return false;
        const bool wanted = scan.lastStringLength() == keyLength
            && std::memcmp(text.constData() + scan.lastStringOffset(), key, size_t(keyLength)) == 0;
        if (!wanted) {
            if (!scan.value(1))
                return false;
            continue;
        }
        if (found || !scan.take('['))
            return false;
        found = true;
        if (scan.take(']'))
            continue;
        do {
            if (scan.peek('n')) {
                if (!scan.word("null"))
                    return false;
                elements->append(JsonSpan{scan.offset() - 4, 0});
                continue;
            }
            if (!scan.peek('{'))
                return false;
            const qsizetype begin = scan.offset();
            if (!scan.object(2))
                return false;
            elements->append(JsonSpan{begin, scan.offset() - begin});
        } while (scan.take(','));
        if (!scan.take(']'))
            return false;
    } while (scan.take(','));
    return scan.take('}') && found && scan.atEnd() && (!scan.needsKeyCheck() || repeatedJsonKey(text) < 0);
}

} // namespace

bool jsonArrayElements(const QByteArray& text, const char* key, QVector<JsonSpan>* elements)
{
    constexpr qsizetype kLargest = qsizetype(64) << 20;
    elements->clear();
    if (text.size() < kLargest && scanArrayElements(text, key, elements))
        return true;
    elements->clear();
    return false;
}

JsonElementReader::JsonElementReader(const QByteArray& text)
    : m_text(text)
    , m_levels(kLevels) // never grown: the build holds on to its levels while it goes deeper
{
}

JsonElementReader::~JsonElementReader() = default;

bool JsonElementReader::object(JsonSpan element, QJsonObject* object)
{
    const char* const at = m_text.constData() + element.offset;
    if (QCborContainerPrivate* d = ElementBuild(at, element.length, m_levels).build()) {
        *object = adopting(d);
        return true;
    }
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(at, int(element.length)));
    *object = document.object();
    return document.isObject();
}

} // namespace Vesk::Orvel
