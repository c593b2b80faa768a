// The catalogue of code tables on the real reference data of both backends: each entry finds a
// known code's description and the code of a known description, and offers in its browse
// dialog what its fields expect.

#include "support/ControlTest.h"

#include "Tavrolin/lookup/CodeTables.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QLabel>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// Drives the catalogue's lookup configurations through a real browse field on each backend. A case
// names a function that builds a configuration; the test hands the result to the field's private
// configure() and then checks what the field shows, finds or offers in its dialog. Fields are
// configured before any value is set or list opened, because the lookups depend on those settings.
// Expected values are rows of the reference data, so a change to that data can fail these tests
// without any change to the code.
struct CatalogueCase {
    const char* name;
    std::function<LookupConfig()> config;
    const char* code;
    const char* description;   // what the field shows for the code
    const char* findBy;        // the text AutoFindID takes to that code; "" when the code is not unique
};

class CodeTablesTest : public ControlTest {};

TEST_P(CodeTablesTest, EachEntryFindsAKnownCodeAndItsDescription)
{
    // Holding each configuration as a std::function lets plain catalogue functions stand beside
    // lambdas that fix a class or status argument.
    const CatalogueCase cases[] = {
        {"barangays", CodeTables::barangays, "76-02", "", "Bel-Air, Makati City"},
        {"municipalities", CodeTables::municipalities, "76-02", "Makati City", "Makati City, NCR, Fourth District"},
        {"birth places", CodeTables::birthPlaces, "01-01", "Bangued, Abra", "Bangued, Abra"},
        {"provinces", CodeTables::provinces, "11", "Benguet", "Benguet"},
        {"zip codes", CodeTables::zipCodes, "1000", "Ermita, NCR, City of Manila, First District",
         "Ermita, NCR, City of Manila, First District"},
        {"countries", CodeTables::countries, "PH", "Philippines", "Philippines"},
        {"occupations", CodeTables::occupations, "003", "TEACHER", "TEACHER"},
        {"companies of class K", [] { return CodeTables::companies(QStringLiteral("K"), true); }, "K0001",
         "BAGONG SILANG RICE MILL, INC.", "BAGONG SILANG RICE MILL, INC."},
        {"insurers by account", [] { return CodeTables::companyAccounts(QStringLiteral("I")); }, "H-0002",
         "BAYANIHAN MEDICAL ASSURANCE CORP.", "BAYANIHAN MEDICAL ASSURANCE CORP."},
        {"nationalities", CodeTables::nationalities, "PH", "FILIPINO", "FILIPINO"},
        {"religions", CodeTables::religions, "RC", "CATHOLIC", "CATHOLIC"},
        {"civil status", CodeTables::civilStatus, "6", "Common-Law(Live-in)", "Common-Law(Live-in)"},
        {"PhilHealth types", CodeTables::philHealthTypes, "KS", "KASAMBAHAY", "KASAMBAHAY"},
    };
    for (const CatalogueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new field for each case keeps settings and values of one entry from reaching the next.
        ctlBrowseList field;
        ctlBrowseListPrivate::get(&field)->configure(c.config().withTitle(QStringLiteral("Field")));
        // Barangays have an empty description here because their code is the municipality's: 76-02
        // belongs to 23 barangays, so it cannot name one. Such a case skips the
        // code-to-description half and is tested only from its text.
        if (*c.description) {
            field.setValueID(QString::fromLatin1(c.code));
            EXPECT_EQ(field.Value(), QString::fromUtf8(c.description));
            // Clears the code just set; otherwise the ValueID check below could pass on what was
            // left over, even if AutoFindID found nothing.
            field.setValueID(QString());
        }
        field.AutoFindID(QString::fromUtf8(c.findBy));
        EXPECT_EQ(field.ValueID(), QString::fromLatin1(c.code));
        EXPECT_FALSE(field.Value().isEmpty());
    }
    // Checked once after the loop, outside the trace, so a failure here does not name the entry
    // that raised the message.
    EXPECT_TRUE(messages().empty());
}

struct OfferCase {
    const char* name;
    std::function<LookupConfig()> config;
    QStringList offered;   // the codes of the whole list, in any order
};

TEST_P(CodeTablesTest, CompaniesAreOfferedByClassAndStatus)
{
    // The first two lists differ only in K0007, which shows that the status condition, not the
    // class, leaves it out.
    const OfferCase cases[] = {
        {"active companies of class K", [] { return CodeTables::companies(QStringLiteral("K"), true); },
         {"K0001", "K0002", "K0003", "K0004", "K0005", "K0006", "K0008"}},
        {"every company of class K", [] { return CodeTables::companies(QStringLiteral("K"), false); },
         {"K0001", "K0002", "K0003", "K0004", "K0005", "K0006", "K0007", "K0008"}},
        {"insurers by account", [] { return CodeTables::companyAccounts(QStringLiteral("I")); },
         {"H-0001", "H-0002", "H-0003", "H-0004", "H-0005"}},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        ctlBrowseList field;
        ctlBrowseListPrivate::get(&field)->configure(c.config());
        QStringList codes = column(offered(field), 0);
        // Only the dialog's codes are sorted, so the expected lists must be written in ascending
        // order. Comparing whole lists also catches a code offered twice.
        codes.sort();
        EXPECT_EQ(codes, c.offered);
    }
}

// A host reads WhereClause as the condition it is and may write it back: the classes our own
// fields use stand in it as literals, so nothing is left in a list of values beside it.
TEST_P(CodeTablesTest, WhereClauseReadsAsDesignedAndWritesBack)
{
    const struct {
        const char* name;
        std::function<LookupConfig()> config;
        const char* whereClause;
    } cases[] = {
        {"employers", [] { return CodeTables::companies(QStringLiteral("K"), true); }, "class='K' and status ='A'"},
        {"every company", [] { return CodeTables::companies(QStringLiteral("K"), false); }, "class='K'"},
        {"company accounts", [] { return CodeTables::companyAccounts(QStringLiteral("K")); }, "class='K'"},
        {"insurer accounts", [] { return CodeTables::companyAccounts(QStringLiteral("I")); }, "class='I'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctlBrowseList field;
        ctlBrowseListPrivate::get(&field)->configure(c.config());
        // The text is compared exactly, spacing included, as in "status ='A'".
        EXPECT_EQ(field.WhereClause(), QString::fromLatin1(c.whereClause));
        EXPECT_TRUE(field.WhereValues().isEmpty());
        QStringList before = column(offered(field), 0);
        // Two empty lists would compare equal below and prove nothing. ASSERT also ends the whole
        // test, so later cases do not run after a failure here.
        ASSERT_FALSE(before.isEmpty());
        // Only the text is passed back, so it has to carry the class by itself for the same rows
        // to come out, in the same order.
        field.setWhereClause(field.WhereClause());
        EXPECT_EQ(column(offered(field), 0), before);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_P(CodeTablesTest, TheCompanyClassIsAValueNotSql)
{
    ctlBrowseList field;
    // Pasted in unescaped, this class would read class='K' or '1'='1' and list every company. Kept
    // as one value, it equals no company's class and the list is empty.
    ctlBrowseListPrivate::get(&field)->configure(CodeTables::companies(QStringLiteral("K' or '1'='1"), false));
    EXPECT_TRUE(offered(field).empty());
    // Tells an empty result from a query that failed with a message.
    EXPECT_TRUE(messages().empty());
}

TAVROLIN_DB_TEST_SUITE(CodeTablesTest);

// One call sets everything up; the dialog gets it whole, titled with the caption as shown.
TEST_P(CodeTablesTest, ConfigureHandsTheWholeSetUpToTheDialog)
{
    ctlBrowseList field;
    // Not a valid condition, so the dialog could not list its rows if configure() kept it or added
    // to it.
    field.setWhereClause(QStringLiteral("left over"));
    // Unlike the company entries, this condition keeps a placeholder, with its value held beside
    // it in WhereValues.
    ctlBrowseListPrivate::get(&field)->configure(CodeTables::barangays()
                        .withTitle(QStringLiteral("6. Barangay"))
                        .withWhere(CodeTables::municipalityKey() + QStringLiteral(" = ?"), {QStringLiteral("76-02")})
                        .withCaptionAlignment(Qt::AlignRight | Qt::AlignVCenter));
    auto& caption = child<QLabel>(field, "Label1");
    // The caption gains a colon that the stored title, checked below, does not have.
    EXPECT_EQ(caption.text(), QStringLiteral("6. Barangay:"));
    EXPECT_TRUE(caption.font().bold());
    EXPECT_EQ(caption.alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(field.Table(), QStringLiteral("Build_File.dbo.tbcoPSGCBarangays"));
    EXPECT_EQ(field.WhereValues(), QVariantList{QStringLiteral("76-02")});
    EXPECT_EQ(ctlBrowseListPrivate::get(&field)->config().title, QStringLiteral("6. Barangay"));

    QString title;
    QStringList headers;
    std::vector<QStringList> rows;
    // Must be installed before Search() opens the dialog. The grid is read while the dialog is
    // open, into locals that are checked afterwards.
    onDialog([&](QDialog& d) {
        title = d.windowTitle();
        // Row 0 of the grid holds the headers.
        for (int c = 0; c < grid(d)->Cols(); ++c)
            headers << grid(d)->TextMatrix(0, c);
        rows = gridRows(d);
    });
    field.Search();
    EXPECT_EQ(title, QStringLiteral("6. Barangay:"));
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Code"), QStringLiteral("Barangay"), QStringLiteral("Municipal")}));
    // The count shows that both the condition and its bound value reached the dialog's query.
    EXPECT_EQ(rows.size(), 23u) << "Makati's barangays";

    // The host's property setters still reach the same settings.
    field.setHeader2(QStringLiteral("Name"));
    field.setTable(QStringLiteral("Build_File.dbo.tbcoPSGCMunCity"));
    // Reading the private configuration shows that the setters change the same object configure()
    // filled, including the query nested in it.
    EXPECT_EQ(ctlBrowseListPrivate::get(&field)->config().header2, QStringLiteral("Name"));
    EXPECT_EQ(ctlBrowseListPrivate::get(&field)->config().query.table, QStringLiteral("Build_File.dbo.tbcoPSGCMunCity"));
}

} // namespace
