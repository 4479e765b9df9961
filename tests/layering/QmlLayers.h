#pragma once

#include "support/ResourcePaths.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace BelvoTest {

// Checks the QML documents against the order of the layers, as IncludeCheck does the C++: a
// document carried by a layer's resources (a .qrc under resources/<layer>/) names only types of
// that layer or below.
//
// A registered type's layer is the last column of ui/registration/types.tsv; a pending row (no
// layer) and a name that is no row (Qt's own types) are not checked. A document type (Name.qml
// in the document's own folder or in a folder it imports, by its runtime path) sits in the layer
// of the resources that carry it. A document names a type where it declares an object of it
// (`Name {`, also inside a property value, and `Name on property {`), declares a property of it,
// or reads a member of it (an enumeration value, an attached property, a singleton).
class QmlLayers
{
public:
    // Reads the table and every .qrc below `root`/resources.
    explicit QmlLayers(const QString& root);

    // "path:line names Type of layer L, above layer M" (with the document's runtime path for a
    // document type), "path:line names qrc:/Path.qml of layer L, above layer M", "resources file
    // has no layer", "qrc lists missing file", in path order, each document's in line order.
    const QStringList& faults() const { return m_faults; }
    int documentCount() const { return m_documents.size(); }
    int typeCount() const { return m_typeLayers.size(); }

private:
    struct Document
    {
        QString file;   // relative to the root
        int rank = -1;
    };

    void readTable(const QString& root);
    void readResources(const QString& root);
    void readQrc(const QString& root, const QString& qrc, int rank);
    void check(const QString& root, const QString& runtimePath, const Document& document);
    // Append (line, "what of layer L, above layer M"); `line` 0 counts the lines of `text`.
    void checkTypes(const QString& runtimePath, const Document& document, const QString& text, const QString& code,
                    int line, QVector<QPair<int, QString>>& faults) const;
    void checkPaths(const QString& runtimePath, const Document& document, const QString& text,
                    QVector<QPair<int, QString>>& faults) const;

    QHash<QString, QString> m_typeLayers;   // QML name -> layer folder
    QHash<QString, Document> m_documents;   // runtime path ("/Classic/main.qml") -> document (QML or script)
    ResourceTops m_tops;                    // every file the resources list
    QStringList m_faults;
};

} // namespace BelvoTest
