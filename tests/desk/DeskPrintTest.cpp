// The desk's "Print" menu: the patient and stay in the banner printed through Qt's preview,
// the page read back from the PDF the preview prints; entries that cannot print are disabled.

#include "print/PrintCheck.h"
#include "support/DbTest.h"

#include "DeskUserSettings.h"
#include "DeskWindow.h"

#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/ui/Modal.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace Tavrolin::Testing {
namespace {

using namespace Qt::StringLiterals;
using Kind = PrintDocument::Kind;

// Gives each test a desk with one patient, 00000013, who has one stay, 10000021. The Ñ in both
// names lets the printed text show whether such letters survive.
class DeskPrintTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The log and the PDFs go into this folder. If it is missing, SetUp stops here and the
        // test body is skipped, but gtest still runs TearDown, where resetting an empty settings
        // pointer does nothing.
        ASSERT_TRUE(folder.isValid());
        initSharedConnection(&db());
        settings = std::make_unique<Desk::DeskUserSettings>(db(), u"EMP777"_s, folder.filePath(u"logs/desk.log"_s));
        settings->handOver();
        exec(QString::fromUtf8(
            "insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex, BirthDate) "
            "values ('00000013', 'PEÑA', 'NIÑO', 'M', '1990-01-25');"
            "insert into Patient_Data.tbPatient (HospNum, IDNum) values ('00000013', '10000021');"
            "insert into Patient_Data.tbMasterAllergies (HospNum, Allergen) values ('00000013', 'LATEX')"));
    }

    void TearDown() override
    {
        // The settings are taken back before they are destroyed, and the shared connection is
        // cleared before the base class tears the database down, so nothing shared points at an
        // object that is gone.
        Desk::DeskUserSettings::takeBack();
        settings.reset();
        SharedState::current().setConnection(nullptr);
        DbTest::TearDown();
    }

    QTemporaryDir folder;
    std::unique_ptr<Desk::DeskUserSettings> settings;
};

TEST_P(DeskPrintTest, PrintsEachDocumentOfTheBannersPatientThroughThePreview)
{
    Desk::DeskWindow window(db(), *settings, u"test database"_s);
    window.start();
    window.showInBanner(u"00000013"_s, u"10000021"_s);
    // The ID card has the hospital number in two symbologies, the wristband only the stay number,
    // and the face sheet one barcode for each number.
    const struct { Kind kind; Decoded codes; } cases[] = {
        {Kind::IdCard, {{"QR-Code", "00000013"}, {"CODE-128", "00000013"}}},
        {Kind::Wristband, {{"CODE-128", "10000021"}}},
        {Kind::FaceSheet, {{"CODE-128", "00000013"}, {"CODE-128", "10000021"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(window.printAction(c.kind)->objectName().toStdString());
        const QString pdf = folder.filePath(window.printAction(c.kind)->objectName() + u".pdf"_s);
        // Stays -1 if the handler never runs, so a preview that does not open fails the page
        // check.
        int pages = -1;
        QString shownAs;
        {
            // Must be in place before the action is triggered, because the preview is modal and
            // would otherwise wait for a user.
            ScopedModalHandler modal([&](QDialog& dialog) {
                auto& preview = dynamic_cast<QPrintPreviewDialog&>(dialog);
                shownAs = preview.windowTitle();
                preview.show();
                // The preview has to be on screen before its page count is read.
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview));
                auto* widget = preview.findChild<QPrintPreviewWidget*>();
                if (!widget) {
                    // ADD_FAILURE and not ASSERT, which would return void from a lambda that
                    // returns int.
                    ADD_FAILURE() << "no preview";
                    return 0;
                }
                pages = widget->pageCount();
                // The clerk's "Print", to a PDF instead of a printer.
                preview.printer()->setOutputFormat(QPrinter::PdfFormat);
                // The preview prints through this same printer object, so format and file name
                // must be set before print().
                preview.printer()->setOutputFileName(pdf);
                widget->print();
                preview.close();
                return 0;
            });
            // Triggering a disabled action does nothing, so this is checked first to give a clear
            // failure.
            ASSERT_TRUE(window.printAction(c.kind)->isEnabled());
            window.printAction(c.kind)->trigger();
        }
        EXPECT_EQ(pages, 1);
        EXPECT_TRUE(shownAs.contains(u"00000013")) << shownAs.toStdString();
        // Read from the rendered page image, so the bars themselves are tested and not merely the
        // text beside them.
        EXPECT_EQ(decodeBarcodes(rasterize(pdf)), c.codes);
        const QString text = popplerTool(u"pdftotext"_s, {pdf, u"-"_s});
        EXPECT_TRUE(text.contains(QString::fromUtf8("PEÑA, NIÑO"))) << text.toStdString();
    }
}

TEST_P(DeskPrintTest, AWristbandNeedsAStayAndNothingPrintsWithoutAPatient)
{
    Desk::DeskWindow window(db(), *settings, u"test database"_s);
    window.start();
    window.showInBanner(u"00000013"_s, QString());
    EXPECT_TRUE(window.printAction(Kind::IdCard)->isEnabled());
    EXPECT_TRUE(window.printAction(Kind::FaceSheet)->isEnabled());
    // The wristband's only barcode is the stay number, so it needs a stay, while the other two
    // need only the patient's record.
    EXPECT_FALSE(window.printAction(Kind::Wristband)->isEnabled());

    window.showInBanner(u"00000099"_s, QString());   // a number just issued: no record yet
    for (Kind kind : {Kind::IdCard, Kind::Wristband, Kind::FaceSheet})
        EXPECT_FALSE(window.printAction(kind)->isEnabled());
}

TAVROLIN_DB_TEST_SUITE(DeskPrintTest);

} // namespace
} // namespace Tavrolin::Testing
