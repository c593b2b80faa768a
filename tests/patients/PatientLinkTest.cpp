/*
 * Exercises the patient link dialog from search to choice: finding patients, drawing a new number,
 * loading by hospital number, closing, and recovering after database errors. The fixture fills a
 * database with ten edge-case patients, publishes its connection through SharedState and records
 * message boxes. Tests then set the dialog's boxes by object name, press its buttons and read back
 * the grid, the boxes and the messages. Answers to questions have to be queued before the press
 * that raises them. Several tests branch on the backend, because SQLite and PostgreSQL keep the
 * number procedure and explain plans differently. The last test checks the layout and needs no
 * database.
 */
#include "support/Child.h"
#include "support/DbTest.h"
#include "support/MessageRecorder.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/patients/PatientQueries.h"
#include "Tavrolin/patients/frmPatient.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/FlexGrid.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <optional>

namespace Tavrolin::Testing {
namespace {

// Patients chosen for the edge cases: names in mixed case, a literal % and _, an apostrophe,
// null name parts, a null birth date, a lower-case sex code, first names that start alike.
const char* const kPatients =
    "insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, Occupation) values "
    "('00000001', 'DELA CRUZ', 'JOSE', 'SANTOS', '1980-03-25', 'M', 'NURSE'), "
    "('00000002', 'dela Cruz', 'Maria', 'Reyes', '1985-07-04', 'F', NULL), "
    "('00000003', 'DELACRUZ', 'JOSEPH', NULL, '1990-01-01', 'M', NULL), "
    "('00000004', 'DE_LA 100%', 'ANA', 'LIM', NULL, 'F', NULL), "
    "('00000005', 'DEXLA', 'jose', 'santos', '1980-03-25', 'M', NULL), "
    "('00000006', 'REYES', NULL, 'CRUZ', '1970-12-31', NULL, NULL), "
    "('00000007', 'SANTOS', 'JOSE MARIA', '', '2001-02-03', 'm', NULL), "
    "('00000008', NULL, 'PEDRO', 'GO', '1999-09-09', 'M', NULL), "
    "('00000009', 'O''BRIEN', 'MARY', 'ANNE', '1975-05-05', 'F', NULL), "
    "('A0000010', 'LIM', 'KIM', 'TAN', '1960-06-06', 'F', NULL)";
// Patient 1 alone has a second row. The others show how a load copes when there is no employer to
// find.
const char* const kSecondRows =
    "insert into Patient_Data.tbMaster2 (HospNum, Employer, EmployerAddress) values "
    "('00000001', 'PACIFIC TRADING CORP.', '1 AYALA AVE., MAKATI')";

// Each test gets the ten patients afresh, so tests may add rows or drop tables. The static helpers
// take the dialog as an argument because many tests build several dialogs, or a new one per case.
class PatientLinkTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QString::fromLatin1(kPatients));
        exec(QString::fromLatin1(kSecondRows));
        SharedState::current().setConnection(&db());
        messages.emplace();
    }

    void TearDown() override
    {
        // Torn down in reverse order of SetUp: the recorder goes first, then the shared pointer,
        // and last the connection it points to.
        messages.reset();
        SharedState::current().setConnection(nullptr);
        DbTest::TearDown();
    }

    // The pointers returned here belong to the dialog and must not outlive it.
    static QLineEdit* box(frmPatient& d, const char* name) { return &child<QLineEdit>(d, name); }
    static FlexGrid* grid(frmPatient& d) { return &child<FlexGrid>(d, "Grid1"); }
    static void press(frmPatient& d, const char* button) { child<QPushButton>(d, button).click(); }

    static std::vector<QStringList> gridRows(frmPatient& d)
    {
        std::vector<QStringList> rows;
        FlexGrid* g = grid(d);
        // Row 0 is the header and Rows() counts it, so patients start at 1 and an empty list gives
        // no rows.
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c)
                cells << g->TextMatrix(r, c);
            rows.push_back(cells);
        }
        return rows;
    }

    static QStringList listedNumbers(frmPatient& d)
    {
        QStringList numbers;
        for (const QStringList& row : gridRows(d))
            numbers << row.value(0);
        // Sorted so that the tests don't depend on the order in which the database returns
        // patients. The expected lists have to be written in the same order, with A0000010 after
        // the numbers that start with a digit.
        numbers.sort();
        return numbers;
    }

    // Shown and exposed, as a clerk has it in front of them.
    static void showDialog(frmPatient& d)
    {
        d.show();
        // ASSERT_TRUE returns from the function it stands in, which is why this helper has to
        // return void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    }

    // Each call uses up a number on the given connection, so a test can call this only after it
    // has read what the dialog drew.
    QStringList procedureNumbers(DbConnection& on, int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i) {
            Recordset rs = on.callProcedure(QStringLiteral("Patient_Data.dbo.sp_Adm_GetNewHospNum"));
            out << rs.field(1).text();
        }
        return out;
    }

    std::optional<MessageRecorder> messages;
};

// ---- the search --------------------------------------------------------------------------

struct SearchCase {
    // An empty string leaves that box empty and so sets no condition. An empty found list means
    // that the dialog is expected to ask whether to create a patient.
    const char* what;
    const char* hospNum;
    const char* last;
    const char* first;
    const char* middle;
    const char* birth;
    const char* sex;   // "M", "F" or ""
    QStringList found;
};

// The last name matches as a prefix, first and middle names as a whole, and the number as a whole,
// all ignoring case. So "de" with "JoSe" finds patients 1 and 5 but not JOSEPH, and SAN with JOSE
// finds nobody because patient 7 is JOSE MARIA. "de_" must find patient 4 alone; as a pattern the
// underscore would also let in DELA CRUZ and DEXLA.
TEST_P(PatientLinkTest, SearchFindsByPrefixAndWholeNamesIgnoringCase)
{
    const SearchCase cases[] = {
        {"last-name prefix in any case", "", "dela", "", "", "", "", {"00000001", "00000002", "00000003"}},
        {"prefix with a blank", "", "DELA C", "", "", "", "", {"00000001", "00000002"}},
        {"underscore taken literally", "", "de_", "", "", "", "", {"00000004"}},
        {"percent taken literally", "", "DE_LA 100%", "", "", "", "", {"00000004"}},
        {"a prefix, not a part", "", "CRUZ", "", "", "", "", {}},
        {"apostrophe", "", "o'b", "", "", "", "", {"00000009"}},
        {"first name whole, in any case", "", "", "jose", "", "", "", {"00000001", "00000005"}},
        {"first name is not a prefix", "", "", "JOS", "", "", "", {}},
        {"middle name whole, in any case", "", "", "", "SANTOS", "", "", {"00000001", "00000005"}},
        {"all names together", "", "DEL", "JOSE", "santos", "", "", {"00000001"}},
        {"last-name prefix with a first name", "", "de", "JoSe", "", "", "", {"00000001", "00000005"}},
        {"with a prefix the first name is still whole", "", "dela", "JOSE", "", "", "", {"00000001"}},
        {"literal underscore with a first name", "", "DE_", "ana", "", "", "", {"00000004"}},
        {"a first name under another prefix", "", "SAN", "JOSE", "", "", "", {}},
        {"hospital number", "00000003", "", "", "", "", "", {"00000003"}},
        {"hospital number in any case", "a0000010", "", "", "", "", "", {"A0000010"}},
        {"hospital number is no prefix", "0000000", "", "", "", "", "", {}},
        {"birth date", "", "", "", "", "03/25/1980", "", {"00000001", "00000005"}},
        {"birth date without leading zeros", "", "", "", "", "3/25/1980", "", {"00000001", "00000005"}},
        {"male", "", "dela", "", "", "", "M", {"00000001", "00000003"}},
        {"female", "", "dela", "", "", "", "F", {"00000002"}},
        {"a lower-case code is the same sex", "", "SANTOS", "", "", "", "M", {"00000007"}},
        {"neither sex: no condition", "", "", "", "", "", "",
         {"00000001", "00000002", "00000003", "00000004", "00000005", "00000006", "00000007",
          "00000008", "00000009", "A0000010"}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog starts with neither sex chosen, so the choice of one case can't narrow the
        // next.
        frmPatient dialog;
        box(dialog, "txtHospNum")->setText(QString::fromUtf8(c.hospNum));
        box(dialog, "txtLastName")->setText(QString::fromUtf8(c.last));
        box(dialog, "txtFirstName")->setText(QString::fromUtf8(c.first));
        box(dialog, "txtMiddleName")->setText(QString::fromUtf8(c.middle));
        box(dialog, "txtBirthDate")->setText(QString::fromUtf8(c.birth));
        if (QString::fromUtf8(c.sex) == u"M")
            child<QRadioButton>(dialog, "OptionSexM").setChecked(true);
        if (QString::fromUtf8(c.sex) == u"F")
            child<QRadioButton>(dialog, "OptionSexF").setChecked(true);
        messages->clear();
        messages->answer(MsgResult::No);
        press(dialog, "cmdSearch");
        EXPECT_EQ(listedNumbers(dialog), c.found);
        // A search that finds patients must stay silent; an empty one asks exactly one question.
        EXPECT_EQ(messages->count(), c.found.isEmpty() ? 1 : 0) << messages->texts().join(u'|').toStdString();
    }
}

// The accented letters of Filipino names fold as ASCII letters do, on both backends alike (as
// PostgreSQL's lower() has them), in the prefix and in the whole names.
TEST_P(PatientLinkTest, AccentedLettersAreFoundInEitherCase)
{
    // These rows join the ten from SetUp. Plain spellings stand beside accented ones (PENA and
    // Peña, muller and MÜLLER) to catch a search that strips accents. Here ñ and n are different
    // letters, unlike in MatchRules::surname, which folds both to N for comparing duplicates.
    exec(QStringLiteral(
        "insert into Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) values "
        "('00000101', 'PARAÑAQUE', 'ÑINO', 'MÜLLER'), ('00000102', 'Peña', 'José', 'Ibáñez'), "
        "('00000103', 'PEÑAFLOR', 'JOSÉ', 'ÚBEDA'), ('00000104', 'peñaranda', 'niño', 'muller'), "
        "('00000105', 'PENA', 'JOSE', 'IBANEZ'), ('00000106', 'ÉCIJA', 'ÀNGEL', 'ÇELIK')"));
    const SearchCase cases[] = {
        {"an accented capital in the prefix", "", "PARAÑAQUE", "", "", "", "", {"00000101"}},
        {"an accented small letter in the prefix", "", "parañaque", "", "", "", "", {"00000101"}},
        {"stored in three cases", "", "PEÑ", "", "", "", "", {"00000102", "00000103", "00000104"}},
        {"ñ is not n", "", "pen", "", "", "", "", {"00000105"}},
        {"the accented letter first", "", "éci", "", "", "", "", {"00000106"}},
        {"first name whole", "", "", "ñino", "", "", "", {"00000101"}},
        {"first name in the other case", "", "", "josé", "", "", "", {"00000102", "00000103"}},
        {"first name with a last-name prefix", "", "peñ", "JOSÉ", "", "", "", {"00000102", "00000103"}},
        {"a grave accent", "", "", "àngel", "", "", "", {"00000106"}},
        {"middle name with ü", "", "", "", "müller", "", "", {"00000101"}},
        {"middle name with á and ñ", "", "", "", "IBÁÑEZ", "", "", {"00000102"}},
        {"middle names with ú and ç", "", "", "", "úbeda", "", "", {"00000103"}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        frmPatient dialog;
        box(dialog, "txtLastName")->setText(QString::fromUtf8(c.last));
        box(dialog, "txtFirstName")->setText(QString::fromUtf8(c.first));
        box(dialog, "txtMiddleName")->setText(QString::fromUtf8(c.middle));
        messages->clear();
        messages->answer(MsgResult::No);
        press(dialog, "cmdSearch");
        EXPECT_EQ(listedNumbers(dialog), c.found);
    }
}

TEST_P(PatientLinkTest, TheListShowsLastMiddleFirstAndANullPartAsEmpty)
{
    frmPatient dialog;
    press(dialog, "cmdSearch");
    std::vector<QStringList> rows = gridRows(dialog);
    // The first cell is a unique hospital number, so it alone decides the order, and the result
    // can be compared with a fixed table.
    std::sort(rows.begin(), rows.end());
    // The name is put together as last, comma, blank, middle, blank, first, and the separators
    // stay when a part is missing. That is why DELACRUZ with no middle name shows two blanks
    // before JOSEPH, REYES ends in a blank, and patient 8 begins with the comma. The sex code is
    // shown as stored, including the lower-case m.
    const std::vector<QStringList> expected = {
        {"00000001", "DELA CRUZ, SANTOS JOSE", "03/25/1980", "M"},
        {"00000002", "dela Cruz, Reyes Maria", "07/04/1985", "F"},
        {"00000003", "DELACRUZ,  JOSEPH", "01/01/1990", "M"},
        {"00000004", "DE_LA 100%, LIM ANA", "", "F"},
        {"00000005", "DEXLA, santos jose", "03/25/1980", "M"},
        {"00000006", "REYES, CRUZ ", "12/31/1970", ""},
        {"00000007", "SANTOS,  JOSE MARIA", "02/03/2001", "m"},
        {"00000008", ", GO PEDRO", "09/09/1999", "M"},
        {"00000009", "O'BRIEN, ANNE MARY", "05/05/1975", "F"},
        {"A0000010", "LIM, TAN KIM", "06/06/1960", "F"},
    };
    EXPECT_EQ(rows, expected);
}

TEST_P(PatientLinkTest, EveryBoxEmptyListsAtMost120Patients)
{
    // With the ten patients of SetUp these 130 make 140, more than the list may hold. The index is
    // padded to seven digits behind a 9, so i = 5 gives number 90000005 and first name N0000005,
    // and each number stays unique and eight characters long.
    QString sql = QStringLiteral("insert into Patient_Data.tbMaster (HospNum, LastName, FirstName) values ");
    for (int i = 0; i < 130; ++i)
        sql += QStringLiteral("%1('9%2', 'BULK', 'N%2')").arg(i ? u", " : u"").arg(i, 7, 10, QChar(u'0'));
    exec(sql);

    frmPatient dialog;
    press(dialog, "cmdSearch");
    // Rows() includes the header, hence the minus one. The cut is silent: no message tells the
    // clerk that there are more patients.
    EXPECT_EQ(grid(dialog)->Rows() - 1, PatientQueries::kMaxRows);
    EXPECT_TRUE(messages->empty());
}

TEST_P(PatientLinkTest, EnterInTheLastNameBoxSearchesAndKeepsTheDialogOpen)
{
    frmPatient dialog;
    showDialog(dialog);
    QLineEdit* last = box(dialog, "txtLastName");
    last->setFocus();
    QTest::keyClicks(last, QStringLiteral("o'brien"));
    // Return and the keypad's Enter are separate keys in Qt, and a QDialog hands either to its
    // default button if it has one. Both are tried to show that Enter in this box neither accepts
    // nor closes the dialog.
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(listedNumbers(dialog), QStringList{QStringLiteral("00000009")});
    QTest::keyClick(last, Qt::Key_Enter);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.selectedHospNum(), u"") << "nothing chosen";
}

TEST_P(PatientLinkTest, ABirthDateThatIsNoDateIsSaidSoAndNothingIsSearched)
{
    // The inputs fail in different ways: a month that can't exist, a day February doesn't have, a
    // word, and a bare year, which is not taken as a date either.
    for (const char* text : {"13/45/2000", "02/30/2001", "yesterday", "1980"}) {
        SCOPED_TRACE(text);
        frmPatient dialog;
        // DELA would find three patients, so a grid that stays hidden proves that the search was
        // stopped and not merely empty.
        box(dialog, "txtLastName")->setText(QStringLiteral("DELA"));
        box(dialog, "txtBirthDate")->setText(QString::fromLatin1(text));
        messages->clear();
        press(dialog, "cmdSearch");
        ASSERT_EQ(messages->count(), 1);
        EXPECT_EQ(messages->last().text,
                  QStringLiteral("The birthdate \"%1\" is not a date. Type it as mm/dd/yyyy, for example 03/25/1980.")
                      .arg(QString::fromLatin1(text)));
        EXPECT_TRUE(grid(dialog)->isHidden()) << "the grid shows only after a search";
        EXPECT_EQ(box(dialog, "txtBirthDate")->text(), QString::fromLatin1(text));
    }
}

TEST_P(PatientLinkTest, EachSearchBoxIsAnsweredFromAnIndex)
{
    if (backend() == Backend::PostgreSQL)
        exec(QStringLiteral("SET enable_seqscan = off"));   // ask whether an index can answer at all
    struct Case {
        const char* index;
        PatientCriteria criteria;
    };
    // The criteria are filled by position: hospital number, last name, first name, middle name,
    // birth date, and a last field left empty throughout. An index listed twice serves different
    // combinations of boxes.
    const Case cases[] = {
        {"ix_tbMaster_LastName", {{}, QStringLiteral("dela c"), {}, {}, {}, {}}},
        {"ix_tbMaster_HospNumLower", {QStringLiteral("00000001"), {}, {}, {}, {}, {}}},
        {"ix_tbMaster_FirstNameLastName", {{}, {}, QStringLiteral("jose"), {}, {}, {}}},
        // One range of the index for both boxes, not every patient of the one or the other.
        {"ix_tbMaster_FirstNameLastName", {{}, QStringLiteral("dela"), QStringLiteral("jose"), {}, {}, {}}},
        {"ix_tbMaster_MiddleFirstLast", {{}, {}, {}, QStringLiteral("santos"), {}, {}}},
        {"ix_tbMaster_MiddleFirstLast", {{}, QStringLiteral("villanueva"), QStringLiteral("antonio"), QStringLiteral("dela cruz"), {}, {}}},
        {"ix_tbMaster_BirthDate", {{}, {}, {}, {}, QDate(1980, 3, 25), {}}},
        // An accented letter, folded beyond ASCII, still narrowed by the same indexes.
        {"ix_tbMaster_LastName", {{}, QStringLiteral("parañaque"), {}, {}, {}, {}}},
        {"ix_tbMaster_LastName", {{}, QStringLiteral("Ñ"), {}, {}, {}, {}}},
        {"ix_tbMaster_FirstNameLastName", {{}, {}, QStringLiteral("ñino"), {}, {}, {}}},
        {"ix_tbMaster_MiddleFirstLast", {{}, {}, {}, QStringLiteral("MÜLLER"), {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The statement is the one the dialog's search is built from, rendered with ? for each
        // value and the values in the same order.
        const Statement::Rendered r = PatientQueries::BuildPatientQuery(c.criteria).render(db().dialect());
        QStringList plan;
        if (backend() == Backend::SQLite) {
            // Column 3 of SQLite's query plan is the text that names the index used.
            QSqlQuery q = db().run(QStringLiteral("explain query plan ") + r.sql, r.values);
            while (q.next())
                plan << q.value(3).toString();
        } else {
            QString sql;
            int n = 0;
            // PREPARE wants numbered parameters, so "a = ? and b = ?" becomes "a = $1 and b = $2".
            // Each ? in the text is replaced, which requires that the rendered SQL contain none
            // inside a literal.
            for (const QChar ch : r.sql)
                sql += ch == u'?' ? QStringLiteral("$%1").arg(++n) : QString(ch);
            db().run(QStringLiteral("PREPARE patient_plan AS ") + sql, {});
            QStringList args;
            for (const QVariant& v : r.values) {
                // EXECUTE takes its arguments as SQL text, so each value is turned into a string
                // and quoted by the driver. A QDate becomes '1980-03-25', and an apostrophe in a
                // name is escaped.
                QSqlField f{QString(), QMetaType(QMetaType::QString)};
                f.setValue(v.toString());
                args << db().database().driver()->formatValue(f);
            }
            QSqlQuery q = db().run(QStringLiteral("EXPLAIN EXECUTE patient_plan(%1)").arg(args.join(u',')), {});
            while (q.next())
                plan << q.value(0).toString();
            // A prepared statement lives as long as the session. Without this the next case could
            // not prepare another under the same name.
            db().run(QStringLiteral("DEALLOCATE patient_plan"), {});
        }
        // PostgreSQL folds unquoted index names to lower case, so the comparison ignores case.
        EXPECT_TRUE(plan.join(u'\n').contains(QString::fromLatin1(c.index), Qt::CaseInsensitive))
            << plan.join(u'\n').toStdString();
    }
}

// ---- no result ---------------------------------------------------------------------------

TEST_P(PatientLinkTest, NotFoundAnsweredNoKeepsTheBoxesAndOnlyTheHeaderRow)
{
    frmPatient dialog;
    // The grid is filled first so that the check for a single row later proves that the old
    // patients were removed.
    press(dialog, "cmdSearch");   // a full list first
    ASSERT_GT(grid(dialog)->Rows(), 1);
    box(dialog, "txtLastName")->setText(QStringLiteral("NOBODY"));
    box(dialog, "txtFirstName")->setText(QStringLiteral("AT ALL"));
    messages->answer(MsgResult::No);
    press(dialog, "cmdSearch");

    ASSERT_EQ(messages->count(), 1);
    const Message& asked = messages->last();
    EXPECT_EQ(asked.text, u" Patient not found. Create a new one?");
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked.icon, MsgIcon::None);
    EXPECT_EQ(asked.title, u"Tavrolin");
    EXPECT_EQ(grid(dialog)->Rows(), 1);
    EXPECT_EQ(grid(dialog)->TextMatrix(0, 1), u"Patient Name");
    EXPECT_EQ(box(dialog, "txtHospNum")->text(), u"");
    EXPECT_EQ(box(dialog, "txtLastName")->text(), u"NOBODY");
    EXPECT_EQ(box(dialog, "txtFirstName")->text(), u"AT ALL");
}

TEST_P(PatientLinkTest, NotFoundAnsweredYesShowsTheProceduresSecondColumn)
{
    frmPatient dialog;
    box(dialog, "txtLastName")->setText(QStringLiteral("NOBODY"));
    messages->answer(MsgResult::Yes);
    press(dialog, "cmdSearch");
    // The first number of a new database; its first column holds the plain 1.
    EXPECT_EQ(box(dialog, "txtHospNum")->text(), u"00000001");
    EXPECT_EQ(grid(dialog)->Rows(), 1);
    EXPECT_EQ(messages->count(), 1);
    // Drawing one more number shows how far the counter moved: had the dialog drawn twice, this
    // would be 00000003.
    EXPECT_EQ(procedureNumbers(db(), 1), QStringList{QStringLiteral("00000002")})
        << "the dialog drew exactly one number";
    // Nothing is written: the number has no master row yet.
    Recordset rs = db().query(Statement(u"select count(*) as n from ").table(QStringLiteral("Patient_Data.dbo.tbMaster")));
    EXPECT_EQ(rs.text(QStringLiteral("n")), u"10");
}

TEST_P(PatientLinkTest, TwoDialogsOnTwoConnectionsGetTwoNumbers)
{
    // Declared before the dialogs, so the second connection is destroyed after them.
    std::unique_ptr<DbConnection> other = openAnother();
    frmPatient first;
    frmPatient second;
    box(first, "txtLastName")->setText(QStringLiteral("NOBODY"));
    box(second, "txtLastName")->setText(QStringLiteral("NOBODY"));
    messages->answer(MsgResult::Yes);
    messages->answer(MsgResult::Yes);
    press(first, "cmdSearch");
    // Switched between the presses so that the second dialog draws over the other connection. It
    // is put back right after, because SharedState holds a plain pointer and `other` ends with
    // this test.
    SharedState::current().setConnection(other.get());
    press(second, "cmdSearch");
    SharedState::current().setConnection(&db());

    const QString a = box(first, "txtHospNum")->text();
    const QString b = box(second, "txtHospNum")->text();
    EXPECT_EQ(a.size(), 8);
    EXPECT_EQ(b.size(), 8);
    EXPECT_NE(a, b);
}

TEST_P(PatientLinkTest, AProcedureWithoutARowLeavesTheNumber)
{
    // The procedure is swapped for one that succeeds but returns no row, with the same column
    // names as before. On SQLite its body is text in a table, and on PostgreSQL it is a real
    // function, so each needs its own replacement.
    if (backend() == Backend::SQLite) {
        exec(QStringLiteral("update Patient_Data.tbProcedures set Body = "
                            "'select 1 as SeqValue, ''X'' as HospNum where 0 = 1'"));
    } else {
        exec(QStringLiteral("create or replace function Patient_Data.sp_Adm_GetNewHospNum() "
                            "returns table (SeqValue bigint, HospNum text) language sql as "
                            "$$ select 1::bigint, 'X'::text where false $$"));
    }
    frmPatient dialog;
    box(dialog, "txtHospNum")->setText(QStringLiteral("KEPT"));
    box(dialog, "txtLastName")->setText(QStringLiteral("NOBODY"));
    messages->answer(MsgResult::Yes);
    press(dialog, "cmdSearch");
    EXPECT_EQ(box(dialog, "txtHospNum")->text(), u"KEPT");
    // The one message is the question itself: a missing row is not reported as an error, and the
    // number box keeps its text.
    EXPECT_EQ(messages->count(), 1);
}

// ---- loading by hospital number ----------------------------------------------------------

TEST_P(PatientLinkTest, HospNumLoadsTheMasterRowWithOccupationAndEmployerAsDescriptions)
{
    frmPatient dialog;
    dialog.setHospNum(QStringLiteral("00000001"));
    EXPECT_EQ(box(dialog, "txtHospNum")->text(), u"00000001");
    EXPECT_EQ(box(dialog, "txtLastName")->text(), u"DELA CRUZ");
    EXPECT_EQ(box(dialog, "txtFirstName")->text(), u"JOSE");
    EXPECT_EQ(box(dialog, "txtMiddleName")->text(), u"SANTOS");
    EXPECT_EQ(box(dialog, "txtBirthDate")->text(), u"03/25/1980");
    EXPECT_TRUE(child<QRadioButton>(dialog, "OptionSexM").isChecked());
    auto* occupation = &child<ctlBrowseList>(dialog, "ctlBrowseListOccupation");
    auto* employer = &child<ctlBrowseList>(dialog, "ctlBrowseListEmployer");
    EXPECT_EQ(occupation->Value(), u"NURSE");
    // Patient rows store occupation and employer as plain text, not as codes, so a load fills in
    // the value and leaves the ID empty.
    EXPECT_EQ(occupation->ValueID(), u"");
    EXPECT_EQ(employer->Value(), u"PACIFIC TRADING CORP.");
    EXPECT_EQ(employer->ValueID(), u"");
    EXPECT_EQ(box(dialog, "txtEmployerAddress")->text(), u"1 AYALA AVE., MAKATI");
    EXPECT_TRUE(messages->empty());

    // A patient without a second master row and with a sex that is neither M nor F: the
    // options stay as they were, the rest follows the row (null as empty).
    dialog.setHospNum(QStringLiteral("00000006"));
    EXPECT_EQ(box(dialog, "txtLastName")->text(), u"REYES");
    EXPECT_EQ(box(dialog, "txtFirstName")->text(), u"");
    EXPECT_EQ(box(dialog, "txtMiddleName")->text(), u"CRUZ");
    EXPECT_TRUE(child<QRadioButton>(dialog, "OptionSexM").isChecked());
    EXPECT_EQ(occupation->Value(), u"");
    EXPECT_EQ(employer->Value(), u"");
    EXPECT_EQ(box(dialog, "txtEmployerAddress")->text(), u"");

    // A third load shows that a known sex does move the options, so the unchanged choice for
    // patient 6 came from its null code and not from a load that ignores sex.
    dialog.setHospNum(QStringLiteral("00000002"));
    EXPECT_TRUE(child<QRadioButton>(dialog, "OptionSexF").isChecked());
    EXPECT_FALSE(child<QRadioButton>(dialog, "OptionSexM").isChecked());
}

TEST_P(PatientLinkTest, HospNumUnknownChangesNothing)
{
    frmPatient dialog;
    dialog.setHospNum(QStringLiteral("00000001"));
    // A mark that differs from the stored name: if the unknown number caused patient 1 to be
    // loaded again, DELA CRUZ would replace it.
    box(dialog, "txtLastName")->setText(QStringLiteral("TYPED"));
    dialog.setHospNum(QStringLiteral("99999999"));
    EXPECT_EQ(box(dialog, "txtHospNum")->text(), u"99999999");   // what the property wrote
    EXPECT_EQ(box(dialog, "txtLastName")->text(), u"TYPED");
    EXPECT_EQ(box(dialog, "txtFirstName")->text(), u"JOSE");
    EXPECT_EQ(box(dialog, "txtBirthDate")->text(), u"03/25/1980");
    EXPECT_EQ(child<ctlBrowseList>(dialog, "ctlBrowseListOccupation").Value(), u"NURSE");
    EXPECT_TRUE(child<QRadioButton>(dialog, "OptionSexM").isChecked());
}

// ---- buttons and grid --------------------------------------------------------------------

void doubleClick(QWidget* w, QPoint p)
{
    // Qt's item views report a double click only on the cell they last saw pressed, so a full
    // click and another press go before the double-click event. The widget passed in has to be the
    // viewport, which receives the mouse events, with the point in its coordinates.
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

TEST_P(PatientLinkTest, ADoubleClickOnTheHeaderRowDoesNothing)
{
    frmPatient dialog;
    showDialog(dialog);
    box(dialog, "txtLastName")->setText(QStringLiteral("DELA"));
    press(dialog, "cmdSearch");
    FlexGrid* g = grid(dialog);
    // The header and the three patients whose last names start with DELA.
    ASSERT_EQ(g->Rows(), 4);
    QHeaderView* header = g->horizontalHeader();
    // Five pixels into the first column and at half height, clear of the edge where a drag would
    // resize the column.
    doubleClick(header->viewport(), QPoint(header->sectionPosition(0) + 5, header->height() / 2));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.selectedHospNum(), u"") << "nothing chosen";
    EXPECT_EQ(box(dialog, "txtHospNum")->text(), u"");
}

TEST_P(PatientLinkTest, ADoubleClickOnAPatientChoosesItAndCloses)
{
    frmPatient dialog;
    showDialog(dialog);
    box(dialog, "txtLastName")->setText(QStringLiteral("o'brien"));
    press(dialog, "cmdSearch");
    FlexGrid* g = grid(dialog);
    ASSERT_EQ(g->Rows(), 2);
    // The model doesn't count the header, so its row 0 is row 1 for TextMatrix. Column 1 is the
    // name, which shows that a double click away from the number column still picks the number.
    const QRect cell = g->visualRect(g->model()->index(0, 1));
    doubleClick(g->viewport(), cell.center());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedHospNum(), u"00000009");
    EXPECT_EQ(box(dialog, "txtHospNum")->text(), u"00000009");
}

TEST_P(PatientLinkTest, OkWithoutANumberSaysSoAndStaysOpen)
{
    frmPatient dialog;
    showDialog(dialog);
    press(dialog, "cmdOk");
    ASSERT_EQ(messages->count(), 1);
    EXPECT_EQ(messages->last().text, u"No Hospital Number.");
    EXPECT_EQ(messages->last().buttons, MsgButtons::OK);
    EXPECT_EQ(messages->last().icon, MsgIcon::None);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.selectedHospNum(), u"") << "nothing chosen";

    // OK accepts what stands in the number box without a search or a load before it. The message
    // count staying at 1 shows that nothing more was said.
    box(dialog, "txtHospNum")->setText(QStringLiteral("00000005"));
    press(dialog, "cmdOk");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedHospNum(), u"00000005");
    EXPECT_EQ(messages->count(), 1);
}

// selectedHospNum reports a choice, not the content of the number box: the load puts 00000001 in
// the box, yet each way of leaving without OK must return an empty code and a rejected result.
TEST_P(PatientLinkTest, CancelAfterALoadLeavesTheSelectedCodeEmpty)
{
    struct Case {
        const char* how;
        std::function<void(frmPatient&)> close;
    };
    const Case cases[] = {
        {"Cancel", [](frmPatient& d) { press(d, "cmdCancel"); }},
        {"Escape", [](frmPatient& d) { QTest::keyClick(box(d, "txtLastName"), Qt::Key_Escape); }},
        {"close box", [](frmPatient& d) { d.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        frmPatient dialog;
        showDialog(dialog);
        dialog.setHospNum(QStringLiteral("00000001"));
        c.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.selectedHospNum(), u"");
    }
}

// ---- the busy pointer --------------------------------------------------------------------

TEST_P(PatientLinkTest, TheBusyPointerIsRestoredWhenASearchProcedureOrLoadFails)
{
    // Each case breaks something first and then acts on a dialog built afterwards, so the failure
    // occurs during the press and not while the damage is being done.
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<void(frmPatient&)> act;
    };
    const Case cases[] = {
        {"search without a connection",
         [] { SharedState::current().setConnection(nullptr); },
         [](frmPatient& d) { press(d, "cmdSearch"); }},
        {"search of a missing table",
         [this] { exec(QStringLiteral("drop table Patient_Data.tbMaster")); },
         [](frmPatient& d) { press(d, "cmdSearch"); }},
        {"procedure that fails",
         [this] {
             // SQLite keeps the last number in a table and PostgreSQL in a sequence, so each
             // backend loses its own source of numbers.
             exec(backend() == Backend::SQLite
                        ? QStringLiteral("drop table Patient_Data.tbHospNumCounter")
                        : QStringLiteral("drop sequence Patient_Data.HospNumSeq cascade"));
         },
         [](frmPatient& d) {
             box(d, "txtLastName")->setText(QStringLiteral("NOBODY"));
             press(d, "cmdSearch");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dropped tables would spoil the following case, so the fixture is rebuilt by hand.
        // SetUp also creates a new recorder, which is why the answer is queued after it. The
        // framework's own TearDown then ends the last round.
        TearDown();
        SetUp();
        c.breakIt();
        frmPatient dialog;
        messages->clear();
        // Needed by the procedure case, where the question has to be answered Yes before a number
        // is drawn. The error is therefore the last message, and the count may be more than one.
        messages->answer(MsgResult::Yes);
        c.act(dialog);
        // Null means that no override is left on Qt's cursor stack, so each busy pointer that was
        // set has been taken off again, even on the way out of an error.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        ASSERT_GE(messages->count(), 1);
        EXPECT_EQ(messages->last().icon, MsgIcon::Critical) << messages->last().text.toStdString();
    }

    // A failing load reaches the host's write of HospNum.
    exec(QStringLiteral("drop table Patient_Data.tbMaster2"));
    SharedState::current().setConnection(&db());
    frmPatient dialog;
    // Unlike a failed search, which ends in a message box, a failed load throws to the code that
    // set the number. The busy pointer has to be gone in this case as well.
    EXPECT_THROW(dialog.setHospNum(QStringLiteral("00000001")), Error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TAVROLIN_DB_TEST_SUITE(PatientLinkTest);

// ---- layout, without a database ----------------------------------------------------------

TEST(PatientLinkLayoutTest, CaptionsGridAndLookupFields)
{
    frmPatient dialog;
    EXPECT_EQ(dialog.windowTitle(), u"Patient Link");
    const std::pair<const char*, const char*> labels[] = {
        {"lblHospNum", "Hospital #:"},
        {"lblLastName", "&Last Name:"},
        {"lblFirstName", "*First Name:"},
        {"lblNote", "*not recommended for searching"},
        {"lblMiddleName", "Middle Name:"},
        {"lblBirthDate", "Birthdate :"},
        {"lblSex", "Sex"},
        {"lblAge", "Age:"},
        {"lblEmployerAddress", "Emp. Addr.:"},
    };
    for (const auto& [name, text] : labels)
        EXPECT_EQ(child<QLabel>(dialog, name).text(), QString::fromLatin1(text)) << name;
    EXPECT_EQ(child<QRadioButton>(dialog, "OptionSexM").text(), u"&Male");
    EXPECT_EQ(child<QRadioButton>(dialog, "OptionSexF").text(), u"&Female");
    EXPECT_FALSE(child<QRadioButton>(dialog, "OptionSexM").isChecked());
    EXPECT_FALSE(child<QRadioButton>(dialog, "OptionSexF").isChecked());
    // Only the first entry spells out std::pair; the braces after it take their type from there.
    for (const auto& [name, text] : {std::pair{"cmdSearch", "&Search"}, {"cmdOk", "&Ok"}, {"cmdCancel", "Cancel"}}) {
        auto* b = &child<QPushButton>(dialog, name);
        EXPECT_EQ(b->text(), QString::fromLatin1(text));
        // An autoDefault button would be pressed by Enter in a text box, which would undo the rule
        // that Enter searches and leaves the dialog open.
        EXPECT_FALSE(b->autoDefault()) << name;
    }

    FlexGrid* g = &child<FlexGrid>(dialog, "Grid1");
    EXPECT_TRUE(g->isHidden());
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->Cols(), 4);
    const char* headers[] = {"HospNum", "Patient Name", "BirthDate", "Sex"};
    // Design widths in twips. The expected value goes to whole pixels and back to twips, so it
    // carries the same rounding as the grid, and comparing with 3500 directly could fail.
    const int widths[] = {1000, 3500, 1200, 500};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g->TextMatrix(0, c), QString::fromLatin1(headers[c]));
        if (c > 0)
            EXPECT_EQ(g->ColWidth(c), twips(widths[c]) * kTwipsPerPixel);
        EXPECT_EQ(g->ColAlignment(c), Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The number column is as designed, or wider where the font needs it for 8 digits.
    EXPECT_GE(g->ColWidth(0), twips(widths[0]) * kTwipsPerPixel);
    // Both sides are in pixels here. Strictly greater, because a column exactly as wide as its
    // digits would leave no room around them.
    EXPECT_GT(g->ColWidth(0) / kTwipsPerPixel, g->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));

    auto* occupation = &child<ctlBrowseList>(dialog, "ctlBrowseListOccupation");
    EXPECT_EQ(occupation->Table(), u"Build_File.dbo.tbcoOccupation");
    EXPECT_EQ(occupation->IDField(), u"Code");
    EXPECT_EQ(occupation->DescField(), u"Description");
    EXPECT_EQ(occupation->WhereClause(), u"");
    auto* employer = &child<ctlBrowseList>(dialog, "ctlBrowseListEmployer");
    EXPECT_EQ(employer->Table(), u"Build_File.dbo.tbcoCompany");
    EXPECT_EQ(employer->IDField(), u"CompanyID");
    EXPECT_EQ(employer->DescField(), u"Company");
    // The condition is fixed text with its values written in, so there are no values to bind and
    // WhereValues is empty.
    EXPECT_EQ(employer->WhereClause(), u"class='K' and status ='A'");
    EXPECT_TRUE(employer->WhereValues().isEmpty());

    // The hospital number box is grey.
    QLineEdit* number = &child<QLineEdit>(dialog, "txtHospNum");
    // Compares two palette roles instead of naming a colour, so the check holds under whatever
    // theme the tests run with.
    EXPECT_EQ(number->palette().color(QPalette::Base), number->palette().color(QPalette::Button));
}

} // namespace
} // namespace Tavrolin::Testing
