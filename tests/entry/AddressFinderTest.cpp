// The one-box address search over the real geography, on both backends.

#include "support/DbTest.h"

#include "Tavrolin/entry/AddressFinder.h"
#include "Tavrolin/platform/db/DbConnection.h"

#include <QSqlQuery>

namespace Tavrolin::Testing {
namespace {

// Fixture for the search tests. googletest builds a new object for each test, so a finder lives
// for one test body and nothing it holds passes from one test to the next.
class AddressFinderTest : public DbTest {
protected:
    // Asks for a single match and gives its label. An empty list gives a null string, so a miss
    // shows up as a mismatch with the expected label instead of a call to front() on an empty
    // vector.
    QString top(const QString& text)
    {
        const auto found = finder().find(text, 1);
        return found.empty() ? QString() : found.front().label();
    }
    bool inTop(const QString& text, const QString& label, int n)
    {
        for (const AddressMatch& m : finder().find(text, n)) {
            if (m.label() == label)
                return true;
        }
        return false;
    }
    AddressFinder& finder()
    {
        // Built on first use and then kept, so a test that searches many times, like the table
        // below, goes through one finder.
        if (!m_finder)
            m_finder = std::make_unique<AddressFinder>(db());
        return *m_finder;
    }

private:
    std::unique_ptr<AddressFinder> m_finder;
};

// Each row compares the whole label of the best match, zip code included. A lower match is not
// looked at, so a row fails as soon as another place outranks the expected one. The labels come
// from the stored geography, and a change to that data changes them.
TEST_P(AddressFinderTest, ReadsTheAddressAsClerksTypeIt)
{
    struct Case {
        const char* typed;
        const char* label;   // the best result
    };
    const Case cases[] = {
        {"Sabang, Baler", "Sabang, Baler, Aurora 3200"},
        {"sabang baler aurora", "Sabang, Baler, Aurora 3200"},
        {"BALER, SABANG", "Sabang, Baler, Aurora 3200"},                               // any order
        {"  Sabang ,,  Baler.  ", "Sabang, Baler, Aurora 3200"},                      // blanks and punctuation
        {"3200 Sabang Baler", "Sabang, Baler, Aurora 3200"},                           // zip in front
        {"123 Rizal St., Purok 2, Sabang, Baler, Aurora 3200", "Sabang, Baler, Aurora 3200"},
        {"Sabnag, Balr", "Sabang, Baler, Aurora 3200"},                                // slips
        {"Sabang, Bal", "Sabang, Baler, Aurora 3200"},                                 // still typing
        {"Brgy. Sto. Niño, Lipa", "Santo Niño, Lipa City, Batangas 4217"},             // Brgy., Sto.
        {"Santo Nino, Lipa City", "Santo Niño, Lipa City, Batangas 4217"},             // Ñ and N
        {"Bgy 123 Zone 10 Tondo", "Barangay 123, Tondo I/II, NCR, City of Manila, First District 1012"},
        {"Barangay 10, Zone 1, Tondo", "Barangay 10, Tondo I/II, NCR, City of Manila, First District 1012"},
        {"City of San Fernando, Pampanga", "San Fernando City, Pampanga 2000"},
        {"San Fernando City, La Union", "San Fernando City, La Union 2500"},
        {"Gen. Mariano Alvarez, Cavite", "Gen. Mariano Alvarez, Cavite 4117"},
        {"General Mariano Alvarez", "Gen. Mariano Alvarez, Cavite 4117"},
        {"Pres. Manuel A. Roxas", "Pres. Manuel A. Roxas, Zamboanga del Norte 7102"},
        {"Penablanca, Cagayan", "Peñablanca, Cagayan 3502"},
        {"San Isidro, Nueva Ecija", "San Isidro, Nueva Ecija 3106"},                 // a repeated town by its province
        {"Poblacion, San Isidro, Nueva Ecija", "Poblacion, San Isidro, Nueva Ecija 3106"},
        // A slip that makes another barangay's word, a town's common words, a street that
        // is also a barangay's name.
        {"San Isidro, Lapao, Nueva Ecija", "San Isidro, Lupao, Nueva Ecija 3122"},
        {"Bogna, Panay, Capiz", "Bonga, Panay, Capiz 5801"},
        {"Brgy. Dicamay II, Jones, Isabela", "Dicamay II, Jones, Isabela 3313"},
        {"5715 701 Del Pilar St., Purok 4, Igbical, Hamtic", "Igbical, Hamtic, Antique 5715"},
        // A barangay of common words only, in a town whose name others share.
        {"Laguna Santa Cruz Barangay V", "Barangay V, Santa Cruz, Laguna 4009"},
        {"poblacion I agdangan quezon", "Poblacion I, Agdangan, Quezon 4304"},
    };
    // EXPECT rather than ASSERT, so one bad row does not hide the rows after it. The texts go
    // through fromUtf8 because Ñ takes two bytes in them.
    for (const Case& c : cases)
        EXPECT_EQ(top(QString::fromUtf8(c.typed)), QString::fromUtf8(c.label)) << c.typed;
}

TEST_P(AddressFinderTest, ResultsCarryTheKeysTheRecordStores)
{
    // Three matches are asked for although one is examined, so that the order of scores at the end
    // has something to compare.
    const auto found = finder().find(QStringLiteral("Sabang, Baler"), 3);
    ASSERT_FALSE(found.empty());
    const AddressMatch& m = found.front();
    EXPECT_EQ(m.barangay, QStringLiteral("Sabang"));
    // The key is pcode and MCODE joined by a hyphen, the same form that the San Isidro query below
    // builds.
    EXPECT_EQ(m.municipalityKey, QStringLiteral("77-01"));
    EXPECT_EQ(m.municipality, QStringLiteral("Baler"));
    EXPECT_EQ(m.province, QStringLiteral("Aurora"));
    EXPECT_EQ(m.zipCode, QStringLiteral("3200"));
    // Starts at 1 because each score is compared with the one before it. Equal scores are allowed,
    // and a list of one passes without a comparison.
    for (size_t i = 1; i < found.size(); ++i)
        EXPECT_GE(found[i - 1].score, found[i].score);
}

TEST_P(AddressFinderTest, AMunicipalityNamedAloneComesFirstAndTheLargerOneWhereNothingElseDecides)
{
    const auto baler = finder().find(QStringLiteral("Baler"), 3);
    ASSERT_FALSE(baler.empty());
    // An empty barangay marks a match at municipality level. "Baler" alone must give the town
    // itself, not one of its barangays.
    EXPECT_TRUE(baler.front().barangay.isEmpty());
    EXPECT_EQ(baler.front().municipalityKey, QStringLiteral("77-01"));

    // Nine towns are called San Isidro: each at municipality level before any barangay, the
    // one with most barangays first.
    const auto sanIsidro = finder().find(QStringLiteral("San Isidro"), 9);
    // The limit equals the number of towns with this name, so a barangay ranked among them would
    // push a town out and fail the loop below.
    ASSERT_EQ(sanIsidro.size(), 9u);
    // Reads the expected winner from the database: the join gives one row for each barangay, so
    // count(*) is the size of the town. Ties go to the lowest key, since the 1 in the order by
    // means the first selected column.
    QSqlQuery q = db().run(QStringLiteral(
        "select m.pcode || '-' || m.MCODE from Build_File.tbcoPSGCMunCity m join Build_File.tbcoPSGCBarangays b "
        "on b.pcode = m.pcode and b.MCODE = m.MCODE where m.CITMUN = 'San Isidro' "
        "group by m.pcode, m.MCODE order by count(*) desc, 1 limit 1"), {});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(sanIsidro.front().municipalityKey, q.value(0).toString());
    // Only the first place is tied to size. The other eight are checked for level and name, not
    // for their order.
    for (const AddressMatch& m : sanIsidro) {
        EXPECT_TRUE(m.barangay.isEmpty()) << qPrintable(m.label());
        EXPECT_EQ(m.municipality, QStringLiteral("San Isidro"));
    }
}

TEST_P(AddressFinderTest, ATypedZipCodeChoosesAmongAMunicipalitysZipCodes)
{
    QSqlQuery q = db().run(QStringLiteral("select max(ZipCode), min(ZipCode) from Build_File.tbCoAddress "
                                          "where Town = 'Davao City' and Province = 'Davao del Sur'"), {});
    ASSERT_TRUE(q.next());
    const QString highest = q.value(0).toString();
    // With a single zip code both searches below would agree whatever was typed, so the data must
    // hold at least two.
    ASSERT_NE(highest, q.value(1).toString());
    // The highest code is typed because the lowest is what comes back without one. Getting the
    // highest can then only be the effect of the typed text.
    const auto typed = finder().find(QStringLiteral("Davao City ") + highest, 1);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed.front().zipCode, highest);
    const auto plain = finder().find(QStringLiteral("Davao City"), 1);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain.front().zipCode, q.value(1).toString());   // the lowest, as the block finds it
}

TEST_P(AddressFinderTest, BadInputGivesAnEmptyListOrPlacesNeverAFailure)
{
    // Overlong words, many repeats, SQL text, quotes, LIKE wildcards, bare punctuation, a null
    // string and a lone accented letter. The length 12 counts six letters, the NUL and five
    // letters; without it fromUtf8 would stop at the NUL.
    const QString inputs[] = {
        QString(10000, u'a'),
        QStringLiteral("Sabang ").repeated(1500),
        QString::fromUtf8("Sabang\0Baler", 12),
        QStringLiteral("'; drop table Build_File.tbcoPSGCBarangays; --"),
        QStringLiteral("\"\"\"'''"),
        QStringLiteral("%_%_\\"),
        QStringLiteral("!@#$%^&*()"),
        QString(),
        QStringLiteral("ñ"),
    };
    for (const QString& text : inputs) {
        std::vector<AddressMatch> found;
        // The text is cut to 40 characters in the failure message, or the first input would print
        // all 10000 letters.
        EXPECT_NO_THROW(found = finder().find(text, 5)) << text.left(40).toStdString();
        EXPECT_LE(found.size(), 5u);
    }
    EXPECT_TRUE(finder().find(QStringLiteral("!@#$%^&*()"), 5).empty());
    // A limit of 0 is valid and gives nothing, even for a name that exists.
    EXPECT_TRUE(finder().find(QStringLiteral("Sabang"), 0).empty());
    EXPECT_EQ(top(QString::fromUtf8("Sabang\0Baler", 12)), QStringLiteral("Sabang, Baler, Aurora 3200"));
    QSqlQuery q = db().run(QStringLiteral("select count(*) from Build_File.tbcoPSGCBarangays"), {});
    ASSERT_TRUE(q.next());
    // The full count shows that the drop table text was taken as words to search for and not run.
    // The number belongs to the loaded geography and changes with it.
    EXPECT_EQ(q.value(0).toInt(), 42011);
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, which
// happens here.
TAVROLIN_DB_TEST_SUITE(AddressFinderTest);

} // namespace
} // namespace Tavrolin::Testing
