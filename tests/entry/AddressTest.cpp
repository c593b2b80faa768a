/*
 * Drives the address block from both sides: as a clerk, who picks rows in the browse dialogs, and
 * as a host, which writes its properties. A clerk's choice fills related fields and may narrow
 * what the other browses offer, while a host's write fills less and announces nothing. Expected
 * values are partly fixed codes and partly read from the same reference tables with SQL, so the
 * block is compared with the data it looks up. The last database test cuts the connection at
 * different moments of a change and expects the block to return to its earlier state. A failure
 * goes to the host as an exception and to the clerk as a message.
 */
#include "support/ControlTest.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Error.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <utility>

namespace Tavrolin::Testing {
namespace {

// The accessors look the child fields up by object name in the fixture's own block. Tests that
// need several independent blocks make a local one per case.
class AddressTest : public ControlTest {
protected:
    ctlBrowseList& field(const char* name) { return child<ctlBrowseList>(block, name); }
    ctlBrowseList& barangay() { return field("ctlBrowseListBarangay"); }
    ctlBrowseList& municipality() { return field("ctlBrowseListMunicipality"); }
    ctlBrowseList& province() { return field("ctlBrowseListProvince"); }
    ctlBrowseList& zip() { return field("ctlBrowseListZipCodeName"); }
    ctlBrowseList& country() { return field("ctlBrowseListCountry"); }

    // The barangay row of that name in that municipality, picked in the barangay browse.
    void chooseBarangay(const QString& name, const QString& citmun)
    {
        // The name alone may match barangays in several municipalities, so the row must match on
        // both columns. A failed assertion here ends this helper and not the test that called it.
        ASSERT_TRUE(choose(barangay(), name, [&](const QStringList& row) {
            return row.value(1) == name && row.value(2) == citmun;
        })) << qPrintable(name);
    }

    // The key joins the province code and the municipality's own code with a dash, so "76-02" is
    // province 76, municipality 02, Makati City. A key that matches no row gives an empty name.
    QString municipalityName(const QString& key)
    {
        return sqlScalar(QStringLiteral("select CITMUN from Build_File.tbcoPSGCMunCity "
                                     "where pcode || '-' || MCODE = ?"), {key});
    }
    QString provinceName(const QString& code)
    {
        return sqlScalar(QStringLiteral("select Prov from Build_File.tbcoPSGCProvinces where PCODE = ?"), {code});
    }
    // The zip code table has no municipality key, so a place is matched by its "town, province"
    // text. The list is empty when the place has no row and may hold several codes.
    QStringList zipCodesOf(const QString& place)
    {
        return sqlColumn(QStringLiteral("select ZipCode from Build_File.tbCoAddress "
                                     "where Town || ', ' || Province = ?"), {place});
    }
    // The expected number of rows in a barangay browse that is restricted to this municipality.
    int barangaysOf(const QString& key)
    {
        return sqlScalar(QStringLiteral("select count(*) from Build_File.tbcoPSGCBarangays "
                                     "where pcode || '-' || MCODE = ?"), {key}).toInt();
    }

    ctlAddress block;
};

TEST_P(AddressTest, StartsEmptyWithTheCountryRowShown)
{
    for (const char* name : {"txtHouseStreet", "ctlBrowseListBarangay", "ctlBrowseListMunicipality",
                             "ctlBrowseListProvince", "ctlBrowseListZipCodeName", "fraCountry",
                             "ctlBrowseListCountry", "cmdClear"})
        child<QWidget>(block, name);
    // isHidden looks at the frame's own flag. isVisible would be false as long as the block itself
    // is not on the screen.
    EXPECT_FALSE(child<QFrame>(block, "fraCountry").isHidden());
    EXPECT_EQ(child<QPushButton>(block, "cmdClear").text(), QStringLiteral("clr"));
    for (const QString& v : {block.HouseNo(), block.Barangay(), block.Municipality(), block.ZipcodeName(),
                             block.Zipcode(), block.Country(), block.LandLine()})
        EXPECT_TRUE(v.isEmpty());
}

// The check: Bel-Air of Makati City.
TEST_P(AddressTest, ChoosingBelAirFillsMakatiAndRestrictsTheBarangays)
{
    chooseBarangay(QStringLiteral("Bel-Air"), QStringLiteral("Makati City"));

    EXPECT_EQ(block.Barangay(), QStringLiteral("Bel-Air"));
    // Municipality gives the code while Barangay gives the text; the municipality's name is read
    // from its browse field.
    EXPECT_EQ(block.Municipality(), QStringLiteral("76-02"));
    EXPECT_EQ(municipality().Value(), QStringLiteral("Makati City"));
    EXPECT_EQ(province().ValueID(), QStringLiteral("76"));
    EXPECT_EQ(province().Value(), QStringLiteral("NCR, Fourth District"));
    EXPECT_TRUE(block.Zipcode().startsWith(u"12")) << qPrintable(block.Zipcode());
    // The exact code is not fixed here, since a place can have several; it must be one that the
    // table lists for the place shown.
    EXPECT_TRUE(zipCodesOf(QStringLiteral("Makati City, NCR, Fourth District")).contains(block.Zipcode()));
    EXPECT_EQ(block.ZipcodeName(), QStringLiteral("Makati City, NCR, Fourth District"));
    EXPECT_EQ(block.Country(), QStringLiteral("Philippines"));

    // Asked with nothing typed, the barangay browse offers Makati's barangays and no others.
    const std::vector<QStringList> rows = offered(barangay());
    // The fixed count guards the loop below, which would pass without checking anything if no rows
    // were offered.
    EXPECT_EQ(rows.size(), 23u);
    for (const QStringList& row : rows) {
        EXPECT_EQ(row.value(0), QStringLiteral("76-02"));
        EXPECT_EQ(row.value(2), QStringLiteral("Makati City"));
    }
    EXPECT_TRUE(messages().empty());
}

// A barangay to search for, the municipality that tells it from others of the same name, and the
// key the block must then hold.
struct BarangayCase {
    const char* barangay;
    const char* citmun;
    const char* key;
};

TEST_P(AddressTest, ChoosingABarangayFillsItsMunicipalityProvinceAndZipCode)
{
    // Cities of several regions; Bataraza has no zip code row of its own.
    const BarangayCase cases[] = {
        {"Agtangao", "Bangued", "01-01"},
        {"Barangay 659", "Ermita", "39-08"},
        {"Bono-bono", "Bataraza", "53-05"},
        {"Bel-Air", "Makati City", "76-02"},
    };
    for (const BarangayCase& c : cases) {
        SCOPED_TRACE(c.barangay);
        // A new block for each case, because the restriction left by one choice would hide the
        // barangays of the next municipality.
        ctlAddress fresh;
        auto& brgy = child<ctlBrowseList>(fresh, "ctlBrowseListBarangay");
        auto& prov = child<ctlBrowseList>(fresh, "ctlBrowseListProvince");
        ASSERT_TRUE(choose(brgy, QString::fromUtf8(c.barangay), [&](const QStringList& row) {
            return row.value(1) == QString::fromUtf8(c.barangay) && row.value(2) == QString::fromUtf8(c.citmun);
        }));
        const QString key = QString::fromLatin1(c.key);
        const QString mun = municipalityName(key);
        // The first two characters of the key are the province code: "53-05" gives "53".
        const QString provName = provinceName(key.left(2));
        EXPECT_EQ(fresh.Municipality(), key);
        EXPECT_EQ(mun, QString::fromUtf8(c.citmun));
        EXPECT_EQ(prov.Value(), provName);
        const QStringList zips = zipCodesOf(mun + QStringLiteral(", ") + provName);
        // A municipality without a zip code row leaves the code empty, and the rest of the address
        // must be filled all the same.
        if (zips.isEmpty()) {
            EXPECT_TRUE(fresh.Zipcode().isEmpty());
        } else {
            EXPECT_TRUE(zips.contains(fresh.Zipcode())) << qPrintable(fresh.Zipcode());
        }
        EXPECT_EQ(fresh.Country(), QStringLiteral("Philippines"));
        // The restriction binds one value, the municipality key, and the browse must then offer as
        // many rows as the table has for it.
        EXPECT_EQ(brgy.WhereValues(), QVariantList{key});
        EXPECT_EQ(offered(brgy).size(), size_t(barangaysOf(key)));
    }
    EXPECT_TRUE(messages().empty());
}

// A province is the widest choice, so it cannot fill the fields below it. It narrows the
// municipality browse and leaves the barangay browse open, and even the country stays empty.
TEST_P(AddressTest, ChoosingAProvinceRestrictsOnlyTheMunicipalities)
{
    ASSERT_TRUE(choose(province(), QStringLiteral("Abra"),
                       [](const QStringList& row) { return row.value(1) == u"Abra"; }));

    EXPECT_EQ(province().ValueID(), QStringLiteral("01"));
    EXPECT_TRUE(block.Municipality().isEmpty());
    EXPECT_TRUE(municipality().Value().isEmpty());
    EXPECT_TRUE(block.Zipcode().isEmpty());
    EXPECT_TRUE(block.Country().isEmpty());
    EXPECT_TRUE(barangay().WhereClause().isEmpty());

    const std::vector<QStringList> rows = offered(municipality());
    const int abra = sqlScalar(QStringLiteral("select count(*) from Build_File.tbcoPSGCMunCity where PCODE = '01'")).toInt();
    // Without this check an empty table would make the comparison of the two counts pass as 0
    // against 0.
    EXPECT_GT(abra, 0);
    EXPECT_EQ(rows.size(), size_t(abra));
    for (const QStringList& row : rows)
        EXPECT_TRUE(row.value(0).startsWith(u"01-")) << qPrintable(row.value(0));

    // A municipality shown before the choice stays.
    block.setMunicipality(QStringLiteral("76-02"));
    ASSERT_TRUE(choose(province(), QStringLiteral("Abra"),
                       [](const QStringList& row) { return row.value(1) == u"Abra"; }));
    EXPECT_EQ(block.Municipality(), QStringLiteral("76-02"));
    EXPECT_EQ(municipality().Value(), QStringLiteral("Makati City"));
}

TEST_P(AddressTest, ChoosingAZipCodeFillsItsMunicipalityAndProvince)
{
    // The search may bring up more than one row, so the row is picked by its exact zip code.
    ASSERT_TRUE(choose(zip(), QStringLiteral("2800"), [](const QStringList& row) { return row.value(0) == u"2800"; }));
    EXPECT_EQ(block.Zipcode(), QStringLiteral("2800"));
    EXPECT_EQ(block.ZipcodeName(), QStringLiteral("Bangued, Abra"));
    EXPECT_EQ(block.Municipality(), QStringLiteral("01-01"));
    EXPECT_EQ(municipality().Value(), QStringLiteral("Bangued"));
    EXPECT_EQ(province().Value(), QStringLiteral("Abra"));
    EXPECT_EQ(block.Country(), QStringLiteral("Philippines"));
    // No barangay restriction comes from a zip code.
    EXPECT_TRUE(barangay().WhereClause().isEmpty());
}

// The text typed into the municipality browse, the key of the row to pick, and the zip code
// expected for it.
struct ZipCase {
    const char* search;
    const char* key;
    const char* zip;
};

// Choosing a municipality shows its zip code, found by "municipality, province"; towns renamed
// since the zip code list was written are found under their present names, and a city with
// several zip codes shows its lowest one, the same on both backends.
TEST_P(AddressTest, ChoosingAMunicipalityShowsItsZipCode)
{
    const ZipCase cases[] = {
        {"Pres. Manuel A. Roxas", "72-11", "7102"},
        {"Old Panamao", "66-07", "7402"},
        {"Vincenzo A. Sagun", "73-41", "7036"},
        {"Davao City", "24-02", "8000"},
        {"Bangued", "01-01", "2800"},
    };
    for (const ZipCase& c : cases) {
        SCOPED_TRACE(c.search);
        ctlAddress fresh;
        // The row is picked by key and not by name, so a search that finds several similar towns
        // still picks the intended one.
        ASSERT_TRUE(choose(child<ctlBrowseList>(fresh, "ctlBrowseListMunicipality"), QString::fromUtf8(c.search),
                           [&](const QStringList& row) { return row.value(0) == QLatin1String(c.key); }));
        EXPECT_EQ(fresh.Zipcode(), QString::fromLatin1(c.zip));
        // The description is the same "municipality, province" text the lookup uses, built here
        // from the names the two fields show.
        EXPECT_EQ(fresh.ZipcodeName(), child<ctlBrowseList>(fresh, "ctlBrowseListMunicipality").Value()
                                           + QStringLiteral(", ")
                                           + child<ctlBrowseList>(fresh, "ctlBrowseListProvince").Value());
    }
    // Makes sure the Davao City case really has a choice to make: with a single code in the table,
    // showing the lowest would prove nothing.
    ASSERT_EQ(zipCodesOf(QStringLiteral("Davao City, Davao del Sur")).size(), 8);
    EXPECT_TRUE(messages().empty());
}

TEST_P(AddressTest, AZipCodeOfNoMunicipalityStillSetsTheCountry)
{
    // The block starts with Makati City and a foreign country, so fields that are left alone can
    // be told from the one that is overwritten.
    block.setMunicipality(QStringLiteral("76-02"));
    block.setCountry(QStringLiteral("Japan"));
    ASSERT_TRUE(zipCodesOf(QStringLiteral("Basa airbase, Pampanga")).contains(QStringLiteral("2007")));
    ASSERT_TRUE(municipalityName(QStringLiteral("Basa airbase")).isEmpty());

    ASSERT_TRUE(choose(zip(), QStringLiteral("2007"), [](const QStringList& row) { return row.value(0) == u"2007"; }));
    EXPECT_EQ(block.Zipcode(), QStringLiteral("2007"));
    // The zip code's town is not a municipality, so there is nothing to fill in and the earlier
    // municipality and province stay.
    EXPECT_EQ(block.Municipality(), QStringLiteral("76-02"));
    EXPECT_EQ(municipality().Value(), QStringLiteral("Makati City"));
    EXPECT_EQ(province().Value(), QStringLiteral("NCR, Fourth District"));
    EXPECT_EQ(block.Country(), QStringLiteral("Philippines"));
}

// A host's write differs from a clerk's choice of the same row: names and country are filled, but
// the zip code stays empty, the barangay browse stays open and no NewSelection is sent.
TEST_P(AddressTest, WritingMunicipalityFillsNamesAndCountryButNoZipCode)
{
    QSignalSpy chosen(&municipality(), &ctlBrowseList::NewSelection);
    block.setMunicipality(QStringLiteral("76-02"));
    EXPECT_EQ(block.Municipality(), QStringLiteral("76-02"));
    EXPECT_EQ(municipality().Value(), QStringLiteral("Makati City"));
    EXPECT_EQ(province().Value(), QStringLiteral("NCR, Fourth District"));
    EXPECT_EQ(block.Country(), QStringLiteral("Philippines"));
    EXPECT_TRUE(block.Zipcode().isEmpty());
    EXPECT_TRUE(block.ZipcodeName().isEmpty());
    EXPECT_TRUE(barangay().WhereClause().isEmpty());
    EXPECT_EQ(chosen.count(), 0);
}

TEST_P(AddressTest, TextPropertiesShowTheirTextOnly)
{
    block.setBarangay(QStringLiteral("Bel-Air"));
    block.setZipcodeName(QStringLiteral("Somewhere, Else"));
    block.setCountry(QStringLiteral("Japan"));
    EXPECT_EQ(block.Barangay(), QStringLiteral("Bel-Air"));
    // The text is shown without being looked up, so the field has a description and no code, and
    // nothing spreads to the municipality.
    EXPECT_TRUE(barangay().ValueID().isEmpty());
    EXPECT_TRUE(block.Municipality().isEmpty());
    EXPECT_TRUE(barangay().WhereClause().isEmpty());
    EXPECT_EQ(block.ZipcodeName(), QStringLiteral("Somewhere, Else"));
    EXPECT_EQ(block.Country(), QStringLiteral("Japan"));
    EXPECT_TRUE(country().ValueID().isEmpty());

    // A later municipality choice puts the default country back.
    ASSERT_TRUE(choose(municipality(), QStringLiteral("Bangued"),
                       [](const QStringList& row) { return row.value(0) == u"01-01"; }));
    EXPECT_EQ(block.Country(), QStringLiteral("Philippines"));
    EXPECT_EQ(block.Zipcode(), QStringLiteral("2800"));

    // Unlike ZipcodeName, Zipcode takes a code and looks up its description. The province name
    // here contains a comma itself, so the text cannot simply be split at the first one.
    block.setZipcode(QStringLiteral("1000"));
    EXPECT_EQ(block.ZipcodeName(), QStringLiteral("Ermita, NCR, City of Manila, First District"));
}

TEST_P(AddressTest, ClearEmptiesEverythingButTheLandline)
{
    chooseBarangay(QStringLiteral("Bel-Air"), QStringLiteral("Makati City"));
    // The barangay choice restricted the barangay browse and this one restricts the municipality
    // browse, so Clear has both restrictions to remove.
    ASSERT_TRUE(choose(province(), QStringLiteral("NCR, Fourth"),
                       [](const QStringList& row) { return row.value(0) == u"76"; }));
    block.setHouseNo(QStringLiteral("12 Jupiter St."));
    block.setLandLine(QStringLiteral("(02) 8123-4567"));
    ASSERT_FALSE(municipality().WhereClause().isEmpty());

    // The spies are created after the choices above, so they count what Clear sends and nothing
    // earlier.
    QSignalSpy barangayChosen(&barangay(), &ctlBrowseList::NewSelection);
    QSignalSpy municipalityChosen(&municipality(), &ctlBrowseList::NewSelection);
    QSignalSpy provinceChosen(&province(), &ctlBrowseList::NewSelection);
    QSignalSpy zipChosen(&zip(), &ctlBrowseList::NewSelection);
    child<QPushButton>(block, "cmdClear").click();

    EXPECT_TRUE(block.HouseNo().isEmpty());
    for (ctlBrowseList* f : {&barangay(), &municipality(), &province(), &zip()}) {
        EXPECT_TRUE(f->ValueID().isEmpty()) << qPrintable(f->objectName());
        EXPECT_TRUE(f->Value().isEmpty()) << qPrintable(f->objectName());
    }
    // The country comes back as plain default text with no row behind it, hence a description
    // without a code.
    EXPECT_TRUE(country().ValueID().isEmpty());
    EXPECT_EQ(block.Country(), QStringLiteral("Philippines"));
    EXPECT_EQ(block.LandLine(), QStringLiteral("(02) 8123-4567"));
    EXPECT_TRUE(barangay().WhereClause().isEmpty());
    EXPECT_TRUE(barangay().WhereValues().isEmpty());
    EXPECT_TRUE(municipality().WhereClause().isEmpty());
    // Each field whose description became empty told its listeners so.
    EXPECT_GE(barangayChosen.count(), 1);
    EXPECT_GE(municipalityChosen.count(), 1);
    EXPECT_GE(provinceChosen.count(), 1);
    EXPECT_GE(zipChosen.count(), 1);
    EXPECT_TRUE(messages().empty());

    // All barangays are offered again.
    EXPECT_EQ(offered(barangay(), QStringLiteral("Bel-Air")).size(),
              size_t(sqlScalar(QStringLiteral("select count(*) from Build_File.tbcoPSGCBarangays "
                                           "where Barangay like '%Bel-Air%'")).toInt()));
}

TEST_P(AddressTest, ClearOnAnEmptyBlockSetsTheCountry)
{
    // The country starts out empty, so Clear writes the default even when there is nothing to
    // remove.
    child<QPushButton>(block, "cmdClear").click();
    EXPECT_EQ(block.Country(), QStringLiteral("Philippines"));
    EXPECT_TRUE(messages().empty());
}

TEST_P(AddressTest, UsesCountryFalseHidesTheRowButKeepsTheValue)
{
    auto* row = &child<QFrame>(block, "fraCountry");
    block.setUsesCountry(false);
    EXPECT_TRUE(row->isHidden());
    block.setCountry(QStringLiteral("Japan"));
    EXPECT_EQ(block.Country(), QStringLiteral("Japan"));
    // The hidden row still takes part: a municipality puts the default country back whether or not
    // the clerk can see it.
    block.setMunicipality(QStringLiteral("01-01"));
    EXPECT_EQ(block.Country(), QStringLiteral("Philippines"));
    block.setUsesCountry(true);
    EXPECT_FALSE(row->isHidden());
}

TEST_P(AddressTest, StreetLineShowsItsTextAsTooltipAndKeepsLongStoredTexts)
{
    auto* street = &child<QLineEdit>(block, "txtHouseStreet");
    block.setHouseNo(QStringLiteral("Unit 5, 88 Ayala Ave."));
    EXPECT_EQ(street->toolTip(), QStringLiteral("Unit 5, 88 Ayala Ave."));

    // A stored street longer than a clerk may type is shown and given back whole.
    const QString stored(130, u'x');
    block.setHouseNo(stored);
    EXPECT_EQ(block.HouseNo(), stored);
    // With the cursor at the end, typed characters would be appended. The text is already past the
    // typing limit, so they are refused without cutting what is there.
    street->setCursorPosition(int(stored.size()));
    QTest::keyClicks(street, QStringLiteral("yz"));
    EXPECT_EQ(block.HouseNo(), stored);
    QTest::keyClick(street, Qt::Key_Backspace);
    // Deleting still works above the limit: 130 characters become 129, not 100.
    EXPECT_EQ(block.HouseNo().size(), 129);

    block.setHouseNo(QString());
    QTest::keyClicks(street, QString(120, u'a'));
    // Typing stops at 100 of the 120 characters. The limit applies to the keyboard and not to
    // setHouseNo, which took 130 above.
    EXPECT_EQ(block.HouseNo().size(), 100);
    EXPECT_EQ(street->toolTip(), block.HouseNo());
}

TEST_P(AddressTest, AFailureGoesBackToTheHostOrIsShownForTheClerk)
{
    SharedState::current().setConnection(nullptr);
    // A host's write: the error comes back to the host.
    EXPECT_THROW(block.setMunicipality(QStringLiteral("76-02")), Error);
    // A clerk's click: the error is shown, nothing escapes.
    block.setBarangay(QStringLiteral("Bel-Air"));
    child<QPushButton>(block, "cmdClear").click();
    // Exactly one message: the clerk is told once, however many fields the failed Clear would have
    // touched.
    EXPECT_EQ(messages().size(), 1u);
}

// What the clerk sees in the block: each field's code and description.
using Shown = std::vector<std::pair<QString, QString>>;

// The order of the names matters, because the test below reads the result by position: 0 barangay,
// 1 municipality, 2 province, 3 zip code, 4 country.
Shown shownIn(const ctlAddress& block)
{
    Shown out;
    for (const char* name : {"ctlBrowseListBarangay", "ctlBrowseListMunicipality", "ctlBrowseListProvince",
                             "ctlBrowseListZipCodeName", "ctlBrowseListCountry"}) {
        auto& f = child<ctlBrowseList>(block, name);
        out.emplace_back(f.ValueID(), f.Value());
    }
    return out;
}

// One way of losing the connection. The change runs on a block that already holds a complete
// address, and must bring about the failure itself.
struct LostConnectionCase {
    const char* name;
    // Makes the change, cutting the connection somewhere in it.
    std::function<void(ctlAddress&)> change;
    // Tells which report to expect: true when a host writes and gets the exception, false when a
    // clerk acts and gets one message.
    bool byHost = false;
};

// The address: Asinan Poblacion of Subic, Zambales, 2209; the connection is cut while
// the clerk chooses Bagong Silang of Siay (83-13). A change that fails part way leaves the
// whole block as it was: no field shows a code with another row's description, and no field
// belongs to another place than the others.
TEST_P(AddressTest, AChangeThatFailsPartWayLeavesTheBlockAsItWas)
{
    // The clerk picks Bagong Silang of Siay in the barangay browse; `cut` runs just before
    // "Select" is pressed.
    const auto pickBagongSilang = [](ctlAddress& block, const std::function<void()>& cut) {
        // The handler must be in place before the click at the end, because that click opens the
        // modal dialog and does not return until it is closed.
        ScopedModalHandler modal([&](QDialog& dialog) {
            child<QLineEdit>(dialog, "txtSearch").setText(QStringLiteral("Bagong Silang"));
            child<QCheckBox>(dialog, "chkTopRecords").setChecked(false);
            child<QPushButton>(dialog, "cmdSearch").click();
            auto& grid = child<FlexGrid>(dialog, "Grid1");
            const std::vector<QStringList> rows = gridRows(grid);
            const auto it = std::find_if(rows.begin(), rows.end(), [](const QStringList& row) {
                return row.value(0) == u"83-13" && row.value(1) == u"Bagong Silang";
            });
            EXPECT_NE(it, rows.end());
            // The first grid row is the heading, so index 0 of the list is row 1 of the grid.
            grid.setRow(int(it - rows.begin()) + 1);
            // The rows are already listed, so the failure falls in filling the block and not in
            // the search.
            cut();
            child<QPushButton>(dialog, "cmdSelect").click();
            return dialog.result();
        });
        child<QPushButton>(child<ctlBrowseList>(block, "ctlBrowseListBarangay"), "cmdSearch").click();
    };
    // Cuts the connection as soon as the field shows a new description; once, since the block
    // puts the old description back, and a second cut would throw through Qt's signal.
    const auto cutWhenShown = [this](ctlAddress& block, const char* field) {
        auto& box = child<QLineEdit>(child<ctlBrowseList>(block, field), "txtValue");
        // The flag lives inside the lambda, which is why it is mutable. exchange returns the old
        // value: false the first time, which cuts the connection, and true from then on, which
        // does nothing.
        return QObject::connect(&box, &QLineEdit::textChanged, [this, cut = false]() mutable {
            if (!std::exchange(cut, true))
                loseConnection();
        });
    };
    const LostConnectionCase cases[] = {
        {"cut while the clerk chooses",
         [&](ctlAddress& block) { pickBagongSilang(block, [this] { loseConnection(); }); }},
        {"cut once the municipality is shown",
         [&](ctlAddress& block) {
             const auto cutting = cutWhenShown(block, "ctlBrowseListMunicipality");
             pickBagongSilang(block, [] {});
             QObject::disconnect(cutting);
         }},
        {"cut once the province is shown",
         [&](ctlAddress& block) {
             const auto cutting = cutWhenShown(block, "ctlBrowseListProvince");
             pickBagongSilang(block, [] {});
             QObject::disconnect(cutting);
         }},
        {"cut before the host writes the municipality",
         [this](ctlAddress& block) {
             // The connection is gone before the write begins. The exception is checked here, so
             // that the loop can go on to compare the block.
             loseConnection();
             EXPECT_THROW(block.setMunicipality(QStringLiteral("83-13")), Error);
         },
         true},
        {"cut while the clerk clears the block",
         [&](ctlAddress& block) {
             // Clearing changes the province from Zambales to empty, and that change sets off the
             // cut in the middle of the clearing.
             const auto cutting = cutWhenShown(block, "ctlBrowseListProvince");
             child<QPushButton>(block, "cmdClear").click();
             QObject::disconnect(cutting);
         }},
    };
    for (const LostConnectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a connection of its own: the one cut before is gone.
        std::unique_ptr<DbConnection> connection = openAnother();
        SharedState::current().setConnection(connection.get());
        // The recorder is shared by all cases, so it is emptied to count the messages of this one
        // alone.
        recorder().clear();
        {
            // Loaded as the record form loads a stored address.
            ctlAddress fresh;
            fresh.setHouseNo(QStringLiteral("12 Rizal St."));
            // The barangay is written as text and so has no code. The municipality brings its
            // name, province and country, but the zip code has to be written separately.
            fresh.setBarangay(QStringLiteral("Asinan Poblacion"));
            fresh.setMunicipality(QStringLiteral("71-14"));
            fresh.setZipcode(QStringLiteral("2209"));
            const Shown before = shownIn(fresh);
            // Confirms the starting address first; two equally empty snapshots would also compare
            // equal afterwards.
            ASSERT_EQ(before[1], std::make_pair(QStringLiteral("71-14"), QStringLiteral("Subic")));
            ASSERT_EQ(before[2], std::make_pair(QStringLiteral("71"), QStringLiteral("Zambales")));
            ASSERT_EQ(before[3].first, QStringLiteral("2209"));
            // Choosing a barangay would change this restriction, and it is not part of the shown
            // fields, so it is kept and compared separately.
            const QVariantList restriction = child<ctlBrowseList>(fresh, "ctlBrowseListBarangay").WhereValues();

            c.change(fresh);

            // Compares code and description of all five fields, so one field left with the new
            // place, or with half of it, fails the case.
            EXPECT_EQ(shownIn(fresh), before);
            EXPECT_EQ(fresh.HouseNo(), QStringLiteral("12 Rizal St."));
            EXPECT_EQ(child<ctlBrowseList>(fresh, "ctlBrowseListBarangay").WhereValues(), restriction);
            if (c.byHost)
                EXPECT_TRUE(messages().empty()) << "a host's write gets the error itself";
            else
                EXPECT_EQ(messages().size(), 1u) << "the clerk is told";
        }
        // The case's connection is destroyed at the end of this pass, so the shared pointer goes
        // back to the fixture's connection before that.
        SharedState::current().setConnection(&db());
    }
}

// Covers the TEST_P tests above. The test below is a plain TEST without the fixture, so it runs
// once and takes no parameter.
TAVROLIN_DB_TEST_SUITE(AddressTest);

// The text properties written by a host come back whole, however long: a line box holds
// 32 767 characters unless told otherwise, and a cut value would be saved back shortened.
TEST(AddressTextTest, LongStoredValuesComeBackWhole)
{
    QString stored;
    // Counting upwards makes the text differ along its length, so a shifted or repeated part would
    // show. It grows until it reaches 40000 characters, past the line box's default limit.
    for (int i = 0; stored.size() < 40000; ++i)
        stored += QString::number(i) + u' ';
    for (const char* property : {"HouseNo", "Barangay", "ZipcodeName", "Country", "LandLine"}) {
        SCOPED_TRACE(property);
        ctlAddress block;
        // setProperty returns true only for a property the class declares. A misspelt name would
        // become a dynamic property, hand back the text unchanged and prove nothing, but the call
        // would return false.
        ASSERT_TRUE(block.setProperty(property, stored));
        // The length is compared first, so a shortened value shows up as two plain numbers.
        EXPECT_EQ(block.property(property).toString().size(), stored.size());
        EXPECT_EQ(block.property(property).toString(), stored);
    }
}

} // namespace
} // namespace Tavrolin::Testing
