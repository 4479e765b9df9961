#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace XML {

class Intruder;

using Attribute = QPair<QString, QString>;
using Attributes = QList<Attribute>;

// A cursor over a document: begin opens an element under the current one and makes it current,
// end goes back to the one before. The caller owns the current-element variable, so after a
// build it still knows where the builder left off. Every call returns the builder, to chain.
class Builder
{
public:
    Builder(QDomDocument& doc, QDomElement& current);

    // With a null current element the new one becomes a top-level node: the document's root.
    Builder& begin(const QString& name);
    // As begin(name), with one text node inside; the element stays open.
    Builder& begin(const QString& name, const QString& text);
    // Harmless on an empty stack: the current element stays.
    Builder& end();
    // In list order, so a repeated name keeps its last value.
    Builder& attributes(const Attributes& list);
    // One empty element per attribute list, or one element per text.
    Builder& collection(const QString& name, const QList<Attributes>& lists);
    Builder& collection(const QString& name, const QStringList& texts);
    Builder& insert(const Intruder& writer);
    Builder& save(QDomElement& out);

private:
    QDomDocument& m_doc;
    QDomElement& m_current;
    QVector<QDomElement> m_stack;
};

// One request fragment that knows its own markup, and whether it has anything to write.
class Intruder
{
public:
    virtual Builder& insert(Builder& builder) const = 0;
    virtual ~Intruder() = default;
};

// Writers of one kind, written in the order they were added; the list adds no element of its own.
template<typename T>
class IntruderList : public Intruder
{
public:
    IntruderList() = default;
    IntruderList(std::initializer_list<T> items) : m_items(items) {}

    IntruderList& operator<<(const T& item)
    {
        m_items.append(item);
        return *this;
    }
    bool isEmpty() const { return m_items.isEmpty(); }
    int size() const { return m_items.size(); }

    Builder& insert(Builder& builder) const override
    {
        for (const T& item : m_items)
            item.insert(builder);
        return builder;
    }

private:
    QList<T> m_items;
};

} // namespace XML
