/*
 * Checks how encoded mesh blobs turn into a surface's vertices, triangle indices and contour
 * indices, at three depths: the Base64 decoder alone, construction surfaces built from project
 * JSON, and the fuzz harness fed with bytes. A blob is a four-byte count word followed by 48-byte
 * vertices (six doubles) or two-byte indices. Indices are relative to their own subsurface and are
 * shifted by the vertices decoded before it. Those up to the fill count form triangles, the rest
 * contour segments. Groups that are incomplete or name no vertex are left out, and one warning per
 * surface gives the number of indices lost.
 */
#include <QRandomGenerator>
#include <QVector3D>

#include "fuzz/MeshDecoding.h"

#include "model/Model.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "ui/scene/surfaces/DadodSurface.h"
#include "ui/scene/surfaces/ModelLoader.h"
#include "SceneFixtures.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Engine;
using namespace BelvoTest;

using Indices = QVector<quint32>;
using Texts = QVector<QByteArray>;
using Fills = QVector<qint64>;

namespace {

// Three vertices in a row, whatever the subsurface.
const QVector<QVector3D> kTriangle{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

// The first construction surface of a one-model project built from subsurface texts.
DadodSurface constructionOf(const Texts& vertexHex, const Texts& indexHex, const Fills& fills, QStringList* warnings)
{
    // The three lists run in parallel: vertexHex sets the number of subsurfaces, so the other two
    // need at least as many entries.
    QByteArrayList subsurfaces;
    for (int k = 0; k < vertexHex.size(); ++k)
        subsurfaces << subsurfaceJson(vertexHex[k], indexHex[k], fills[k]);
    const QByteArray models = "[{\"id\": 1, \"constructions\": [{\"color\": \"#ffffff\", \"subsurfaces\": ["
        + subsurfaces.join(", ") + "]}]}]";
    const auto root = projectWithModels(models);
    // On this path the caller gets a default surface and its warnings list stays as it was.
    if (!root || root->models().isEmpty() || root->models().first()->get_constructions().isEmpty())
        return DadodSurface();
    // The capture starts only after the project is built, so the list holds what decoding the
    // surface reports and nothing from reading the JSON.
    MessageCapture cap;
    DadodSurface surface(root->models().first()->get_constructions().first().constData());
    if (warnings)
        *warnings = cap.texts(QtWarningMsg);
    return surface;
}

} // namespace

// Qt Test runs a slot once per row of the matching _data slot. QFETCH finds a column by its name
// and type, so both must agree with the addColumn call.
class tst_MeshDecoding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fromBase64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("plain") << "AQID" << QByteArray("\x01\x02\x03");
        QTest::newRow("line breaks and blanks") << "AQ\r\n I\tD\n" << QByteArray("\x01\x02\x03");
        // Padding does not end the text: it is skipped and the bits carry on, so "AQ==ID" decodes
        // like "AQID".
        QTest::newRow("padding in the middle") << "AQ==ID" << QByteArray("\x01\x02\x03");
        QTest::newRow("padding at the end") << "AQ==" << QByteArray("\x01");
        QTest::newRow("url-safe characters skipped") << "A-Q_ID" << QByteArray("\x01\x02\x03");
        // The characters are U+00E9, U+20AC and U+0080: one above 128, one beyond a single byte,
        // and 128 itself. The literal is split before the D because D is a hex digit and would
        // otherwise be read as part of the \xac escape.
        QTest::newRow("bytes of 128 and more skipped")
            << QString::fromUtf8("A\xc3\xa9QI\xe2\x82\xac" "D\xc2\x80") << QByteArray("\x01\x02\x03");
        // Three characters carry 18 bits: two whole bytes, and two bits that are dropped.
        QTest::newRow("leftover bits dropped") << "AQI" << QByteArray("\x01\x02");
        QTest::newRow("one character makes no byte") << "A" << QByteArray();
        QTest::newRow("nothing in the alphabet") << "!!-- ==\n" << QByteArray();
        QTest::newRow("empty") << QString() << QByteArray();
        // Takes + and / and both ends of the digit, lower-case and upper-case ranges, so an offset
        // error in one of the ranges changes the result.
        QTest::newRow("all 64 values") << "+/09azAZ" << QByteArray::fromHex("fbfd3d6b3019");
    }

    void fromBase64()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const decodeData data = ModelLoader::fromBase64(text);
        QCOMPARE(data.length, quint32(bytes.size()));
        // Only the first length bytes are the result. For the row with line breaks the buffer is 9
        // bytes long and 3 of them count.
        QCOMPARE(data.bytes.left(int(data.length)), bytes);
        // Decoded in the text's own buffer: nothing is allocated per character or appended.
        QCOMPARE(data.bytes.size(), text.size());
    }

    void buildSurface_data()
    {
        QTest::addColumn<Texts>("vertexHex");
        QTest::addColumn<Texts>("indexHex");
        // 64 bits wide, because one row needs a fill count of 4000000000, which a signed 32-bit
        // int cannot hold.
        QTest::addColumn<Fills>("fills");
        QTest::addColumn<int>("vertexCount");
        QTest::addColumn<Indices>("triangles");
        QTest::addColumn<Indices>("contour");
        // The number the warning gives, 0 for no warning.
        QTest::addColumn<int>("dropped");

        const QByteArray three = vertexBlobHex(kTriangle);
        const QByteArray tri = indexBlobHex({0, 1, 2});

        QTest::newRow("indices before vertices: the second subsurface is based on 3")
            << Texts{three, three} << Texts{tri, tri} << Fills{3, 3} << 6 << Indices{0, 1, 2, 3, 4, 5} << Indices{}
            << 0;
        QTest::newRow("fill count equal to the index count: no contour")
            << Texts{three} << Texts{indexBlobHex({0, 1, 2, 2, 1, 0})} << Fills{6} << 3 << Indices{0, 1, 2, 2, 1, 0}
            << Indices{} << 0;
        // In the second subsurface 0, 1, 2 become the triangle 3, 4, 5. The remaining 1, 2, 0, 1
        // become the segments 4-5 and 3-4.
        QTest::newRow("the indices after the fill count are the contour")
            << Texts{three, three} << Texts{tri, indexBlobHex({0, 1, 2, 1, 2, 0, 1})} << Fills{3, 3} << 6
            << Indices{0, 1, 2, 3, 4, 5} << Indices{4, 5, 3, 4} << 0;
        QTest::newRow("a larger fill count makes every index a triangle index")
            << Texts{three} << Texts{indexBlobHex({0, 1, 2, 2, 1, 0})} << Fills{100} << 3
            << Indices{0, 1, 2, 2, 1, 0} << Indices{} << 0;
        // mid(8) cuts off the eight hex digits of the count word, which is replaced by 99 and by
        // 0. The number of elements therefore has to come from the blob's length.
        QTest::newRow("count words are ignored")
            << Texts{u32Hex(99) + three.mid(8)} << Texts{u32Hex(0) + tri.mid(8)} << Fills{3} << 3
            << Indices{0, 1, 2} << Indices{} << 0;
        // One vertex needs 4 + 48 = 52 bytes, and 102 hex digits are 51. With no vertex to name,
        // all three indices are dropped.
        QTest::newRow("a vertex blob of 51 bytes holds no vertex")
            << Texts{vertexBlobHex({{1, 2, 3}}).left(102)} << Texts{indexBlobHex({0, 0, 0})} << Fills{3} << 0
            << Indices{} << Indices{} << 3;
        QTest::newRow("a vertex blob of 52 bytes holds one")
            << Texts{vertexBlobHex({{1, 2, 3}}) + "ffff"} << Texts{indexBlobHex({0, 0, 0})} << Fills{3} << 1
            << Indices{0, 0, 0} << Indices{} << 0;
        // Half an index is not counted as dropped, unlike the whole but lone index of the next
        // row.
        QTest::newRow("an index blob of 5 bytes holds no index")
            << Texts{three} << Texts{u32Hex(1) + "00"} << Fills{3} << 3 << Indices{} << Indices{} << 0;
        QTest::newRow("an index blob of 6 bytes holds one, an incomplete triangle")
            << Texts{three} << Texts{u32Hex(1) + "0000"} << Fills{3} << 3 << Indices{} << Indices{} << 1;
        QTest::newRow("no subsurfaces") << Texts{} << Texts{} << Fills{} << 0 << Indices{} << Indices{} << 0;

        // Archive values the decoder must not trust.
        QTest::newRow("a fill count of four billion over ten indices")
            << Texts{three} << Texts{indexBlobHex({0, 1, 2, 2, 1, 0, 0, 2, 1, 1})} << Fills{4000000000LL} << 3
            << Indices{0, 1, 2, 2, 1, 0, 0, 2, 1} << Indices{} << 1;
        // Index 3 is checked against the three vertices of its own subsurface, not against the
        // surface's six. Its whole triangle goes, hence 3 dropped, while 2, 1, 0 still becomes 5,
        // 4, 3.
        QTest::newRow("a triangle naming no vertex of its subsurface")
            << Texts{three, three} << Texts{tri, indexBlobHex({0, 1, 3, 2, 1, 0})} << Fills{3, 6} << 6
            << Indices{0, 1, 2, 5, 4, 3} << Indices{} << 3;
        QTest::newRow("a contour segment naming no vertex")
            << Texts{three} << Texts{indexBlobHex({0, 1, 2, 0, 1, 1, 65535})} << Fills{3} << 3 << Indices{0, 1, 2}
            << Indices{0, 1} << 2;
        // The fill count 5 leaves one triangle and two spare indices. The contour 1, 2, 1 gives
        // one segment and one spare, so 2 + 1 = 3 are dropped.
        QTest::newRow("an incomplete triangle and an odd contour")
            << Texts{three} << Texts{indexBlobHex({0, 1, 2, 0, 0, 1, 2, 1})} << Fills{5} << 3 << Indices{0, 1, 2}
            << Indices{1, 2} << 3;
    }

    void buildSurface()
    {
        QFETCH(Texts, vertexHex);
        QFETCH(Texts, indexHex);
        QFETCH(Fills, fills);
        QFETCH(int, vertexCount);
        QFETCH(Indices, triangles);
        QFETCH(Indices, contour);
        QFETCH(int, dropped);

        QStringList warnings;
        const DadodSurface surface = constructionOf(vertexHex, indexHex, fills, &warnings);
        QCOMPARE(surface.vertices.size(), vertexCount);
        QCOMPARE(surface.triangles, triangles);
        QCOMPARE(surface.contour, contour);
        QCOMPARE(surface.hasContour(), !contour.isEmpty());
        if (dropped) {
            QCOMPARE(warnings.size(), 1);
            // The blanks around the number keep an expected 3 from matching inside 13 or 30.
            QVERIFY2(warnings.first().contains(QStringLiteral("construction surface"))
                         && warnings.first().contains(QStringLiteral(" %1 ").arg(dropped)),
                     qPrintable(warnings.first()));
        } else {
            QCOMPARE(warnings, QStringList());
        }
    }

    // Doubles become floats in the record's order, w is 1; "edgesCount" and "attributes" do not
    // change what is read.
    void vertexValues()
    {
        // x = 1.5, y = -2, z = 0.1, normal (0, 0.5, 1), spelled byte by byte.
        const QByteArray vertex = "01000000"
                                  "000000000000f83f"
                                  "00000000000000c0"
                                  "9a9999999999b93f"
                                  "0000000000000000"
                                  "000000000000e03f"
                                  "000000000000f03f";
        // Five indices with a fill count of 3: three for the triangle and two for one contour
        // segment.
        const QByteArray sub = subsurfaceJson(vertex, indexBlobHex({0, 0, 0, 0, 0}), 3);
        // Removes the closing brace of the subsurface object to append one more member. Its value
        // 7 deliberately differs from the five indices present.
        const QByteArray withExtras = sub.left(sub.size() - 1) + ", \"edgesCount\": 7}";
        const auto root = projectWithModels(
            "[{\"id\": 1, \"constructions\": [{\"color\": \"#ffffff\", \"attributes\": {\"fillColor\": \"#000000\"}, "
            "\"subsurfaces\": ["
            + withExtras + "]}]}]");
        QVERIFY(root && !root->models().isEmpty());
        const DadodSurface surface(root->models().first()->get_constructions().first().constData());
        QCOMPARE(surface.vertices.size(), 1);
        const Vertex& v = surface.vertices.first();
        QCOMPARE(v.position, QVector4D(1.5f, -2.0f, float(0.1), 1.0f));
        QCOMPARE(v.normal, QVector3D(0.0f, 0.5f, 1.0f));
        QCOMPARE(surface.triangles, (Indices{0, 0, 0}));
        QCOMPARE(surface.contour, (Indices{0, 0}));
    }

    // No cap on subsurfaces: every one of 150 is decoded and based on the ones before it.
    void manySubsurfaces()
    {
        const int count = 150;
        const Texts vertices(count, vertexBlobHex(kTriangle));
        const Texts indices(count, indexBlobHex({0, 1, 2}));
        QStringList warnings;
        const DadodSurface surface = constructionOf(vertices, indices, Fills(count, 3), &warnings);
        QCOMPARE(warnings, QStringList());
        QCOMPARE(surface.vertices.size(), 3 * count);
        QCOMPARE(surface.triangles.size(), 3 * count);
        // Subsurface k contributes 3k, 3k + 1 and 3k + 2, so each index equals its own position;
        // the last subsurface gives 447, 448 and 449.
        for (int k = 0; k < 3 * count; ++k)
            QCOMPARE(surface.triangles.at(k), quint32(k));
    }

    // The fuzz harness on inputs of every shape: it ends the process itself if a decoded index
    // names no vertex.
    void fuzzHarness_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("triangleIndices");

        // Fill count 3, raw blobs split after the vertex blob: 3 vertices and a triangle.
        const QByteArray vertexBlob = QByteArray::fromHex(vertexBlobHex({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
        // The seven header bytes are the fill count, a byte that is 01 for raw blobs and 00 in the
        // text row, and the vertex blob's size, here 4 + 3 * 48 = 148.
        const QByteArray raw = QByteArray::fromHex(u32Hex(3) + "01" + u16Hex(quint16(vertexBlob.size()))) + vertexBlob
            + QByteArray::fromHex(indexBlobHex({0, 1, 2}));
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("header only") << QByteArray::fromHex("03000000010000") << 0;
        // The input describes one triangle; 6 counts its three indices once for each of the two
        // subsurfaces.
        QTest::newRow("raw blobs, two subsurfaces") << raw << 6;
        QByteArray huge = raw;
        // Sets the top byte of the little-endian fill count, making it 3992977411. That exceeds
        // the three indices present, so they all stay triangle indices and the result is still 6.
        huge[3] = char(0xee);
        QTest::newRow("raw blobs, fill count near four billion") << huge << 6;
        QByteArray wild = raw;
        // Turns the last index from 2 into 127, which drops the only triangle in both subsurfaces.
        wild[wild.size() - 2] = char(0x7f);
        QTest::newRow("raw blobs, an index naming no vertex") << wild << 0;
        // Split after three bytes, each part keeps a single Base64 character, A and Q, and one
        // character makes no byte.
        QTest::newRow("text that is no Base64") << QByteArray::fromHex("0a000000000300") + "A!=Q-_ \r\n\xff" << 0;
        // Fixed seeds repeat the same bytes on every run, so a failing row can be reproduced. The
        // inputs are 400 to 2400 bytes long.
        for (quint32 seed = 1; seed <= 6; ++seed) {
            QByteArray noise(int(400 * seed), Qt::Uninitialized);
            QRandomGenerator random(seed);
            for (char& c : noise)
                c = char(random.bounded(256));
            // -1 means no expected count: the row passes if the harness returns at all.
            QTest::newRow(qPrintable(QStringLiteral("noise %1").arg(seed))) << noise << -1;
        }
    }

    void fuzzHarness()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, triangleIndices);
        MessageCapture cap;
        const int got = BelvoFuzz::decodeMesh(input);
        if (triangleIndices >= 0)
            QCOMPARE(got, triangleIndices);
    }

    // The loader works on the records it is given, without an archive, and a null record or a
    // surface of no geometry gives nothing.
    void nullRecords()
    {
        DadodSurface surface;
        QCOMPARE(ModelLoader::buildSurface(&surface, nullptr), 0u);
        QCOMPARE(ModelLoader::buildSurface(nullptr, nullptr), 0u);
        // The cast gives the null pointer a record type, which selects the constructor for
        // construction records.
        const DadodSurface construction(static_cast<const Zir::ConstructionSurface*>(nullptr));
        QVERIFY(construction.vertices.isEmpty());
    }
};

BELVO_TEST_MAIN(tst_MeshDecoding)
#include "tst_meshdecoding.moc"
