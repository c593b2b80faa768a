/*
 * Checks the toolbox pictures of the controls, from a class name to its number and from the number
 * to an image. The same table of names and numbers drives the tests of the decoded pictures, the
 * stored files and the name lookup, so a new control needs one entry there. A last test covers
 * names and numbers that must give nothing: 0 for a name, a null image for a number.
 */
#include "Tavrolin/component/ToolboxBitmap.h"

#include <QFile>
#include <QSet>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

// These numbers must stay equal to the toolboxBitmap values in the type information.
const struct {
    const char* className;
    int resourceId;
} kControls[] = {
    {"ctlPHead", 30000},     {"ctlBrowseList", 30001}, {"ctlAddress", 30002},
    {"ctlPatMaster", 30003}, {"ctlContact", 30004},    {"ctlPatientSearch", 30005},
    {"ctlHeader", 30006},    {"ctlBrowse", 30007},
};

// The 16 standard VGA colours.
const QSet<QRgb> kVga{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// The alpha byte is set to full for each pixel, since the colours it is compared with come from
// qRgb(), which makes them opaque.
QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

TEST(ToolboxBitmap, EachIsA16By15ImageInVgaColours)
{
    QSet<QByteArray> seen;
    for (const auto& c : kControls) {
        SCOPED_TRACE(c.className);
        const QImage image = toolboxBitmap(c.resourceId);
        // Stops here on a missing picture, as the steps below read its pixels.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(16, 15));
        const QSet<QRgb> colours = coloursOf(image);
        EXPECT_LE(colours.size(), 16);
        EXPECT_GE(colours.size(), 3) << "a bitmap needs more than a background and an outline";
        for (QRgb rgb : colours)
            EXPECT_TRUE(kVga.contains(rgb)) << "not a VGA colour: " << std::hex << rgb;
        // Converted first so that the bytes are colours and not palette indexes; two files with
        // different palettes could otherwise hide the same picture. At four bytes a pixel the rows
        // have no padding, so 16 by 15 gives 960 bytes to compare.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        const QByteArray pixels(reinterpret_cast<const char*>(rgb.constBits()), rgb.sizeInBytes());
        EXPECT_FALSE(seen.contains(pixels)) << "the same picture as another control's";
        seen.insert(pixels);
    }
}

TEST(ToolboxBitmap, EachIsStoredAsA4BitBmp)
{
    for (const auto& c : kControls) {
        SCOPED_TRACE(c.className);
        (void)toolboxBitmap(c.resourceId);   // registers the library's resources
        // The file is read raw, because a loaded image no longer shows how it was stored. Number
        // 30000 gives ":/Tavrolin/bitmaps/30000.bmp".
        QFile file(QStringLiteral(":/Tavrolin/bitmaps/%1.bmp").arg(c.resourceId));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A 14-byte file header and a 40-byte info header make 54, so the reads below, which end
        // at byte 34, stay inside the data.
        ASSERT_GE(bytes.size(), 54);
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        EXPECT_EQ(qFromLittleEndian<quint32>(data + 14), 40u);   // BITMAPINFOHEADER
        EXPECT_EQ(qFromLittleEndian<qint32>(data + 18), 16);
        EXPECT_EQ(qFromLittleEndian<qint32>(data + 22), 15);     // bottom-up rows
        EXPECT_EQ(qFromLittleEndian<quint16>(data + 28), 4);     // bits per pixel
        EXPECT_EQ(qFromLittleEndian<quint32>(data + 30), 0u);    // not compressed
    }
}

TEST(ToolboxBitmap, ClassNamesMapToTheirNumbers)
{
    for (const auto& c : kControls) {
        SCOPED_TRACE(c.className);
        const QString name = QString::fromLatin1(c.className);
        // The plain name, the C++ name with "::" and the programmatic identifier with a dot must
        // all give the same number.
        EXPECT_EQ(toolboxBitmapId(name), c.resourceId);
        EXPECT_EQ(toolboxBitmapId(QStringLiteral("Tavrolin::") + name), c.resourceId);
        EXPECT_EQ(toolboxBitmapId(QStringLiteral("Tavrolin.") + name), c.resourceId);
    }
}

TEST(ToolboxBitmap, OthersHaveNone)
{
    // The class and the internal windows have no bitmap; names are matched exactly.
    for (const char* name : {"clsDemographics", "frmBrowse", "frmDemographics", "frmPIC",
                             "frmPatient", "ctladdress", "ctlAddress ", "ctlBrowseLis",
                             "Tavrolin::", "Other::ctlAddress", ""}) {
        SCOPED_TRACE(name);
        // 0 means no bitmap. The list includes a wrong case, a trailing space, a name cut short, a
        // prefix alone and a foreign prefix.
        EXPECT_EQ(toolboxBitmapId(QString::fromLatin1(name)), 0);
    }
    // 29999 and 30008 lie just outside the range in use, 30000 to 30007; 0 is what the name lookup
    // returns for a class without a bitmap, so passing it on must be harmless.
    for (int id : {0, -1, 29999, 30008, 101}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(toolboxBitmap(id).isNull());
    }
}

} // namespace
