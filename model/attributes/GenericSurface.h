/*
 * Carries a signature and four optional drawing settings. GenericDesc keeps a list of these
 * records and turns their signatures into tags.
 */
#pragma once

#include <QColor>
#include <QSharedDataPointer>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

// Drawing parts of one surface of a generic widget's model, keyed by its signature character.
class GenericSurface : public JsonItem, public JsonObject<GenericSurface>
{
public:
    void fill(const QJsonObject& object) override;

    // Declared signed because the signedness of plain char varies between platforms; surfaceTags
    // casts it back to char to build the tag.
    signed char get_signature() const { return m_signature; }
    // Null means that no colour was given, which differs from a colour that is black or
    // transparent.
    const QSharedDataPointer<QValueShell<QColor>>& get_fillColor() const { return m_fillColor; }
    bool has_fillColor() const { return m_fillColor.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<QColor>>& get_edgeColor() const { return m_edgeColor; }
    bool has_edgeColor() const { return m_edgeColor.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<bool>>& get_useLight() const { return m_useLight; }
    bool has_useLight() const { return m_useLight.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<bool>>& get_writeToDepth() const { return m_writeToDepth; }
    bool has_writeToDepth() const { return m_writeToDepth.constData() != nullptr; }

private:
    // The value 0 stands both for a record not yet filled and for an empty signature.
    signed char m_signature = 0;
    QSharedDataPointer<QValueShell<QColor>> m_fillColor;
    QSharedDataPointer<QValueShell<QColor>> m_edgeColor;
    QSharedDataPointer<QValueShell<bool>> m_useLight;
    QSharedDataPointer<QValueShell<bool>> m_writeToDepth;
};

} // namespace Vesk::Orvel::Zir
