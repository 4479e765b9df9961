#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace BelvoTest {

// Reads every C++ file of a source tree and checks its quoted includes against the order of
// the layers: each include must name a file that exists, and no file may include a layer above
// its own.
//
// A product file's layer is the first row of the table whose folder prefixes its path. A test
// under tests/<folder>/ sits in the layer of <folder>; the entity tests, kept together by area
// under tests/entities/, sit at the top of the entity layers, as they register classes the way
// the program does; an area's support/ folder belongs to its area like its tests. The helpers
// (tests/support/, bench/, fuzz/ and the few sources of an area's support folder that compose
// the program above the area) have no layer of their own: each sits at the highest layer it
// includes, and a file may include a helper only from that layer up. Product code never includes
// a test, a benchmark or a fuzz harness.
class IncludeCheck
{
public:
    // The folders of one layer from the bottom up, by name below the layer's folder. Inside the
    // layer a product file includes only its own folder and those below it, as a layer includes
    // only the layers below it. The files directly in the layer's folder sit where an empty name
    // stands, or above every folder when none does.
    struct FolderOrder
    {
        QString layer;   // a row of layerOrder()
        QStringList folders;
    };

    // Reads the tree below `root`, leaving out build folders and hidden ones, and checks it
    // against layerOrder() and `folderOrders`.
    explicit IncludeCheck(const QString& root, const QVector<FolderOrder>& folderOrders = IncludeCheck::folderOrders());

    // "file:line includes missing "name"", "file:line includes higher layer L: "name"",
    // "file:line includes higher folder F: "name"", "file:line includes test code "name"",
    // "file has no layer" and "file has no folder in the order of L/", in file and line order.
    // A higher folder F is named by its path, the files directly in a layer's folder as "L/ (root)".
    const QStringList& faults() const { return m_faults; }
    int fileCount() const { return m_files.size(); }
    int includeCount() const { return m_includeCount; }

    // The layers from the bottom up, by folder prefix.
    static const QStringList& layerOrder();
    // The layers that order their folders, each with its order.
    static const QVector<FolderOrder>& folderOrders();

private:
    enum class Kind { Product, Test, Helper, Unknown };
    struct Include
    {
        int line = 0;
        QString name;
        QString target;   // relative to the root; empty when no file answers the name
    };
    struct File
    {
        Kind kind = Kind::Unknown;
        int rank = -1;   // the layer, for product and test files
        QVector<Include> includes;
    };

    void collect(const QString& root);
    void read(const QString& root, const QString& path);
    QString resolve(const QString& root, const QString& path, const QString& name);
    bool exists(const QString& root, const QString& path);
    // The layer each helper sits at: the highest one it reaches through its includes.
    void rankHelpers();
    // The layer of a product or test file, or the one a helper sits at; -1 for none.
    int rankOf(const QString& path) const;
    // The order of the layer that holds `path`, or null; `folder` its place in that order, -1
    // for a folder the order does not name.
    const FolderOrder* folderOf(const QString& path, int& folder) const;
    void check();

    QVector<FolderOrder> m_folderOrders;
    QHash<QString, File> m_files;
    QHash<QString, bool> m_exists;
    QHash<QString, int> m_helperRanks;
    QStringList m_faults;
    int m_includeCount = 0;
};

} // namespace BelvoTest
