/*
 * Builds a DOM tree by moving one current element down and up, with a stack of the elements it
 * came from. A writer handed to insert calls back into the same builder, so its markup lands under
 * the element open at that moment.
 */
#include "entities/meeting/ews/XmlBuilder.h"

namespace XML {

Builder::Builder(QDomDocument& doc, QDomElement& current) : m_doc(doc), m_current(current) {}

Builder& Builder::begin(const QString& name)
{
    // Pushed even when null: from a null start, begin a, begin b, end makes a current again, and
    // one more end restores the null.
    m_stack.append(m_current);
    QDomElement element = m_doc.createElement(name);
    if (m_current.isNull())
        m_doc.appendChild(element);
    else
        m_current.appendChild(element);
    m_current = element;
    return *this;
}

Builder& Builder::begin(const QString& name, const QString& text)
{
    begin(name);
    m_current.appendChild(m_doc.createTextNode(text));
    return *this;
}

Builder& Builder::end()
{
    if (!m_stack.isEmpty())
        m_current = m_stack.takeLast();
    return *this;
}

Builder& Builder::attributes(const Attributes& list)
{
    for (const Attribute& pair : list)
        m_current.setAttribute(pair.first, pair.second);
    return *this;
}

Builder& Builder::collection(const QString& name, const QList<Attributes>& lists)
{
    for (const Attributes& list : lists)
        begin(name).attributes(list).end();
    return *this;
}

Builder& Builder::collection(const QString& name, const QStringList& texts)
{
    for (const QString& text : texts)
        begin(name, text).end();
    return *this;
}

Builder& Builder::insert(const Intruder& writer)
{
    return writer.insert(*this);
}

Builder& Builder::save(QDomElement& out)
{
    out = m_current;
    return *this;
}

} // namespace XML
