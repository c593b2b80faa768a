// The three documents as printed: their barcodes read back by a real decoder for numbers of
// every length the schema keeps, and their text whole in its boxes for the names and gaps
// that break layouts.

#include "PrintCheck.h"

#include "Tavrolin/print/FaceSheetDocument.h"
#include "Tavrolin/print/IdCardDocument.h"
#include "Tavrolin/print/WristbandDocument.h"

#include "Tavrolin/platform/Error.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// Written with parentheses, u8("Ñ") calls this function; u8"Ñ" without them would be the
// language's own literal prefix.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// The admission number decides the kind of stay: an empty one means no stay, and one containing B,
// such as "10000021B", an outpatient. The other values are fixed, so tests can compare printed
// text exactly.
PrintRecord aRecord(const QString& hospNum, const QString& idNum)
{
    PrintRecord r;
    r.hospNum = hospNum;
    r.idNum = idNum;
    r.outPatient = idNum.contains(u'B');
    r.hasStay = !idNum.isEmpty();
    r.lastName = u8("DELA CRUZ");
    r.firstName = u8("JUAN");
    r.middleName = u8("SANTOS");
    r.birthDate = QDate(1990, 1, 25);
    r.sex = PrintCode{QStringLiteral("M"), QStringLiteral("Male")};
    r.civilStatus = PrintCode{QStringLiteral("2"), QStringLiteral("Married")};
    r.permanent.houseStreet = QStringLiteral("727 MAHARLIKA HIGHWAY");
    r.permanent.barangay = QStringLiteral("Lacmit");
    r.permanent.municipality = PrintCode{QStringLiteral("54-03"), QStringLiteral("Arayat, Pampanga")};
    // The second allergy has no severity on purpose: the wristband test expects it as plain
    // "SHRIMP", without parentheses.
    r.allergies = {{QStringLiteral("PENICILLIN"), QStringLiteral("SEVERE")}, {QStringLiteral("SHRIMP"), QString()}};
    r.attendingPhysician = u8("MA. LOURDES PEÑA");
    r.printedBy = QStringLiteral("EMP-0042");
    // A fixed print date pins the expected age. From January 25, 1990 to January 3, 2027 is 36
    // years, not 37, because the birthday is still to come that year.
    r.printedAt = QDateTime(QDate(2027, 1, 3), QTime(9, 30));
    return r;
}

PrintSettings someSettings()
{
    PrintSettings s;
    s.hospitalName = QStringLiteral("OSPITAL NG BAYAN NG SAN FERNANDO");
    return s;
}

// Record and settings are taken by value and moved on, so a caller can pass the same record for
// several documents and change its own copy in between.
std::unique_ptr<PrintDocument> documentOf(PrintDocument::Kind kind, PrintRecord r, PrintSettings s = someSettings())
{
    return PrintDocument::create(kind, std::move(r), std::move(s));
}

// Serves as the PDF's file name and as the label in failure messages.
const char* nameOf(PrintDocument::Kind kind)
{
    switch (kind) {
    case PrintDocument::Kind::IdCard: return "card";
    case PrintDocument::Kind::Wristband: return "wristband";
    case PrintDocument::Kind::FaceSheet: return "facesheet";
    }
    return "?";
}

constexpr PrintDocument::Kind kKinds[] = {PrintDocument::Kind::IdCard, PrintDocument::Kind::Wristband,
                                          PrintDocument::Kind::FaceSheet};

// What each document's barcodes hold.
Decoded expectedCodes(PrintDocument::Kind kind, const QString& hospNum, const QString& idNum)
{
    // The card's codes leave the admission number out, so a record without a stay can still be
    // printed as a card. The face sheet expects both numbers, as two separate CODE-128 symbols.
    const std::string h = hospNum.toStdString(), a = idNum.toStdString();
    switch (kind) {
    case PrintDocument::Kind::IdCard: return {{"QR-Code", h}, {"CODE-128", h}};
    case PrintDocument::Kind::Wristband: return {{"CODE-128", a}};
    case PrintDocument::Kind::FaceSheet: return {{"CODE-128", h}, {"CODE-128", a}};
    }
    return {};
}

// ---- Barcodes -----------------------------------------------------------------------------

// Numbers of 1 to 20 characters mixing upper- and lower-case letters, digits and hyphens (a
// hyphen first too), cut from these.
const QString kHospNums = QStringLiteral("-7a9Z3x0Q4-m8K1c2Pd5");
const QString kIdNums = QStringLiteral("2025000123-4567-89Bq");

class BarcodeLengths : public ::testing::TestWithParam<int> {};

// Each length runs through all three documents twice over: once as a PDF that is rasterized and
// decoded, and once as a layout whose texts are checked.
TEST_P(BarcodeLengths, EveryBarcodeReadsBackItsNumberExactly)
{
    const int n = GetParam();
    // One number is cut from the front and the other from the back: for n = 3 they are "-7a" and
    // "9Bq". They differ at every length from 1 to 20, so a barcode holding the wrong one of the
    // two is noticed.
    const QString hospNum = kHospNums.left(n);
    const QString idNum = kIdNums.right(n);
    QTemporaryDir dir;
    for (PrintDocument::Kind kind : kKinds) {
        SCOPED_TRACE(std::string(nameOf(kind)) + " " + hospNum.toStdString() + " " + idNum.toStdString());
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(nameOf(kind))));
        documentOf(kind, aRecord(hospNum, idNum))->writePdf(pdf);
        const QImage page = rasterize(pdf);
        // Stops here when the PDF could not be rasterized, so that failure is not mistaken for an
        // unreadable barcode.
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(decodeBarcodes(page), expectedCodes(kind, hospNum, idNum));

        // And printed whole as text beside them.
        const auto doc = documentOf(kind, aRecord(hospNum, idNum));
        // The writer over a memory buffer only supplies a device to measure type with; no file is
        // made. The buffer is declared first so that it outlives the writer, and the page layout
        // is set before layout() measures against the device.
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter device(&sink);
        ASSERT_TRUE(device.setPageLayout(doc->pageLayout()));
        const PrintPage laidOut = doc->layout(device);
        const QStringList problems = layoutProblems(laidOut, device);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        // The wristband is looked up by its admission number, the other two by the hospital
        // number. The number has to be a text by itself, not a part of a longer one.
        const QString number = kind == PrintDocument::Kind::Wristband ? idNum : hospNum;
        bool shown = false;
        for (const FittedText& t : laidOut.texts)
            shown = shown || t.text == number;
        EXPECT_TRUE(shown) << number.toStdString();
    }
}

// Range leaves out its end, so this runs the lengths 1 to 20, the last being the whole of both
// source strings.
INSTANTIATE_TEST_SUITE_P(Print, BarcodeLengths, ::testing::Range(1, 21),
                         [](const auto& info) { return "Length" + std::to_string(info.param); });

// A band's barcode still reads on the narrowest and shortest band the settings take.
TEST(PrintBarcodes, TheSmallestBandStillReads)
{
    PrintSettings s = someSettings();
    // The width comes first and the length second, although the printed page lies the other way
    // round, with the length across.
    s.wristbandSize = QSizeF(PrintSettings::kMinBandWidth, PrintSettings::kMinBandLength);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("band.pdf"));
    documentOf(PrintDocument::Kind::Wristband, aRecord(kHospNums, kIdNums), s)->writePdf(pdf);
    // Uses the full 20-character numbers, the longest codes tested, on the least room. At 600 dpi,
    // twice the default, each bar covers twice as many pixels.
    EXPECT_EQ(decodeBarcodes(rasterize(pdf, 600)), expectedCodes(PrintDocument::Kind::Wristband, kHospNums, kIdNums));
}

// ---- Text layout --------------------------------------------------------------------------

struct LayoutCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* last;
    const char* first;
    const char* middle;
    bool photo;
    bool birthDate;
};

const LayoutCase kLayoutCases[] = {
    {"enye", "PEÑAFLORIDA", "SEÑORITA NIÑA", "IBAÑEZ", true, true},
    {"thirty_and_thirty", "DELA CRUZ-MACAPAGAL SAN MIGUEL", "MARIA CONCEPCION ESPERANZA LUZ", "SANTOS", true, true},
    // The widest names the schema keeps (60 characters each), one long word among them.
    {"schema_widest", "VILLANUEVA-BUENAVENTURA DE LOS SANTOS Y MAGSAYSAY ÑAÑEZ SR.",
     "MARIA CONCEPCION ESPERANZA DEL ROSARIO LUZVIMINDA ENCARNACIÓN",
     "PANGILINANMACAPAGALARROYOESTRADAMARCOSAQUINORAMOSDUTERTEREY", true, true},
    {"no_photo", "REYES", "ANA", "", false, true},
    {"no_birth_date", "REYES", "ANA", "LIM", true, false},
    {"only_a_last_name", "Ñ", "", "", false, false},
};

class TextLayout : public ::testing::TestWithParam<LayoutCase> {};

// Lays out each name case in five variants: the three documents with the usual settings, a face
// sheet on Letter paper and a narrower, shorter wristband.
TEST_P(TextLayout, EveryTextIsWholeInsideItsBox)
{
    const LayoutCase& c = GetParam();
    PrintRecord r = aRecord(QStringLiteral("00001234"), QStringLiteral("10000021B"));
    r.lastName = u8(c.last);
    r.firstName = u8(c.first);
    r.middleName = u8(c.middle);
    if (c.photo) {
        r.photo = QImage(300, 400, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before use.
        r.photo.fill(Qt::darkGray);
    }
    // A default QDate is invalid, which is how a record says that the birth date is not known.
    if (!c.birthDate)
        r.birthDate = QDate();

    struct Variant { PrintDocument::Kind kind; PrintSettings settings; };
    std::vector<Variant> variants;
    for (PrintDocument::Kind kind : kKinds)
        variants.push_back({kind, someSettings()});
    PrintSettings letter = someSettings();
    letter.paper = QPageSize::Letter;
    variants.push_back({PrintDocument::Kind::FaceSheet, letter});
    PrintSettings infant = someSettings();
    // A band 16 mm wide and 180 mm long, against the default of 25 by 254, leaves the same texts
    // much less room.
    infant.wristbandSize = QSizeF(16, 180);
    variants.push_back({PrintDocument::Kind::Wristband, infant});

    for (const Variant& v : variants) {
        SCOPED_TRACE(nameOf(v.kind));
        const auto doc = documentOf(v.kind, r, v.settings);
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter device(&sink);
        ASSERT_TRUE(device.setPageLayout(doc->pageLayout()));
        const PrintPage page = doc->layout(device);
        {
            const QStringList problems = layoutProblems(page, device);
            EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        }

        // The name is printed whole where the document prints it.
        bool nameShown = false;
        // The comparison is with the simplified name, so doubled or trailing spaces in fullName()
        // are not expected in print. The name has to be one text of its own, equal from end to
        // end.
        for (const FittedText& t : page.texts)
            nameShown = nameShown || t.text == r.fullName().simplified();
        EXPECT_TRUE(nameShown) << r.fullName().toStdString();
        bool photoPlaced = false;
        for (const PrintPage::PlacedImage& i : page.images)
            photoPlaced = photoPlaced || !i.image.isNull();
        // The comparison works both ways: the card must place the photo when the record has one,
        // and the other documents must place no image even then.
        EXPECT_EQ(photoPlaced, c.photo && v.kind == PrintDocument::Kind::IdCard);
    }
}

INSTANTIATE_TEST_SUITE_P(Print, TextLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The PDF carries its fonts and its letters: a reader without DejaVu shows the page as printed,
// and the text taken from the file has every Ñ of the name.
TEST(PrintPdf, EmbedsItsFontsAndKeepsEveryLetter)
{
    PrintRecord r = aRecord(QStringLiteral("00001234"), QStringLiteral("10000021"));
    r.lastName = u8("PEÑAFLORIDA");
    r.firstName = u8("NIÑA");
    QTemporaryDir dir;
    for (PrintDocument::Kind kind : kKinds) {
        SCOPED_TRACE(nameOf(kind));
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(nameOf(kind))));
        documentOf(kind, r)->writePdf(pdf);

        // The first two lines that pdffonts prints are the column titles and a row of dashes. What
        // is left is one row a font, and nothing at all when the tool fails, which the next
        // assertion catches.
        const QStringList fonts = popplerTool(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        ASSERT_FALSE(fonts.isEmpty());
        for (const QString& line : fonts) {
            // name type encoding emb sub uni object ID: the font's row says "yes" where it is embedded.
            const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
            ASSERT_GE(columns.size(), 7) << line.toStdString();
            // Counted from the end because a type such as "CID TrueType" splits into two columns,
            // while the tail is fixed: emb, sub, uni and the two numbers of the object ID. In a
            // row of 9 columns, emb is therefore at index 4.
            EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << line.toStdString();
        }
        const QString text = popplerTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(u8("PEÑAFLORIDA"))) << text.toStdString();
        EXPECT_TRUE(text.contains(u8("NIÑA"))) << text.toStdString();
    }
}

// ---- What each document holds -------------------------------------------------------------

QStringList textsOf(const PrintDocument& doc)
{
    // Collects the texts from the layout itself rather than from a PDF, so a test can compare
    // whole strings without depending on how pdftotext breaks lines.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setPageLayout(doc.pageLayout());
    QStringList texts;
    // The page returned by layout() lives until the loop ends because texts is a data member of
    // it; a function returning a reference to the list would not keep the page alive in the same
    // way.
    for (const FittedText& t : doc.layout(device).texts)
        texts << t.text;
    return texts;
}

TEST(PrintDocuments, TheWristbandShowsAllergiesAndThePhysicianOnlyWhenThereAreAny)
{
    PrintRecord r = aRecord(QStringLiteral("00001234"), QStringLiteral("10000021"));
    QStringList texts = textsOf(*documentOf(PrintDocument::Kind::Wristband, r));
    // Entries are joined with "; ", and the severity follows in parentheses where there is one.
    EXPECT_TRUE(texts.contains(QStringLiteral("ALLERGIES: PENICILLIN (SEVERE); SHRIMP"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u8("Dr. MA. LOURDES PEÑA"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("DOB 01/25/1990 (36 yrs) Sex Male"))) << texts.join(u'|').toStdString();

    // The same record is printed again with these three fields emptied; their labels have to
    // vanish along with the values instead of standing before a blank.
    r.allergies.clear();
    r.attendingPhysician.clear();
    r.birthDate = QDate();
    texts = textsOf(*documentOf(PrintDocument::Kind::Wristband, r));
    for (const QString& t : texts) {
        EXPECT_FALSE(t.contains(u"ALLERGIES")) << t.toStdString();
        EXPECT_FALSE(t.startsWith(u"Dr.")) << t.toStdString();
        EXPECT_FALSE(t.contains(u"DOB")) << t.toStdString();
    }
}

TEST(PrintDocuments, AWristbandNeedsAStay)
{
    // An empty admission number gives a record without a stay, and the constructor itself must
    // refuse it, before any layout or file.
    EXPECT_THROW(WristbandDocument(aRecord(QStringLiteral("00001234"), QString()), someSettings()), Error);
}

TEST(PrintDocuments, PagesHaveTheSizesOfTheirMedia)
{
    struct Case { PrintDocument::Kind kind; PrintSettings settings; QSizeF millimetres; };
    PrintSettings letter = someSettings();
    letter.paper = QPageSize::Letter;
    PrintSettings band = someSettings();
    band.wristbandSize = QSizeF(19, 200);
    // A band set as 19 wide and 200 long is expected as a page 200 wide and 19 high, since the
    // page lies along the band.
    const Case cases[] = {
        {PrintDocument::Kind::IdCard, someSettings(), {85.6, 54}},
        {PrintDocument::Kind::Wristband, someSettings(), {254, 25}},
        {PrintDocument::Kind::Wristband, band, {200, 19}},
        {PrintDocument::Kind::FaceSheet, someSettings(), {210, 297}},
        {PrintDocument::Kind::FaceSheet, letter, {215.9, 279.4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.kind));
        const auto doc = documentOf(c.kind, aRecord(QStringLiteral("1"), QStringLiteral("2")), c.settings);
        // The full rectangle includes the margins, so this is the size of the medium and not of
        // the printable area. Rounding to whole points shifts a side by at most half a point,
        // about 0.18 mm, which the tolerance of 0.2 covers.
        const QSizeF size = doc->pageLayout().fullRect(QPageLayout::Millimeter).size();
        EXPECT_NEAR(size.width(), c.millimetres.width(), 0.2);
        EXPECT_NEAR(size.height(), c.millimetres.height(), 0.2);

        // And the PDF's page is that size (points of 1/72 inch).
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        doc->writePdf(pdf);
        const QString info = popplerTool(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
        ASSERT_TRUE(m.hasMatch()) << info.toStdString();
        // Converts points to millimetres: a Letter page of 612 by 792 points gives 612 * 25.4 / 72
        // = 215.9 and 792 * 25.4 / 72 = 279.4.
        EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, c.millimetres.width(), 0.5);
        EXPECT_NEAR(m.captured(2).toDouble() * 25.4 / 72, c.millimetres.height(), 0.5);
    }
}

TEST(PrintDocuments, AFileThatCannotBeWrittenIsAnErrorAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("no-such-folder/card.pdf"));
    // The folder in the path does not exist, so opening the file is what fails. The record has no
    // stay, which a card accepts, so that cannot be the cause of the error.
    EXPECT_THROW(documentOf(PrintDocument::Kind::IdCard, aRecord(QStringLiteral("1"), QString()))->writePdf(pdf), Error);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
