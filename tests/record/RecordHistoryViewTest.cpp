// The history window's control on a real history (both backends): saves newest first, the
// selected save's changes by caption with codes described, the field filter, the record as of a
// date, a missing copy shown as not known, the keyboard, and the CSV export of what is shown.

#include "audit/HistoryFixture.h"

#include "Tavrolin/record/RecordHistoryView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace Tavrolin::Testing {
namespace {

// Three saves by three users, spread over tbMaster and tbMaster2. The tests read the view through
// its grids as joined text, so they pin wording, column order and row order together.
class RecordHistoryViewTest : public HistoryTest {
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        SharedState::current().setConnection(&db());
        save(u"EMP1"_s, QString(), [&] {
            setMaster(u"Sex"_s, u"F"_s);
            setMaster(u"LastName"_s, u"REYES"_s);
        });
        save(u"EMP2"_s, QString(), [&] {
            set(u"tbMaster2"_s, u"HospNum"_s, kHosp, u"ReligionID"_s, u"INC"_s);
            setMaster(u"CityMunicipalityPSGC"_s, u"39-01"_s);
        });
        save(u"EMP3"_s, QString(), [&] { setMaster(u"LastName"_s, u"SANTOS"_s); });
        // The stamps give each save a known time. The days after edit 2 and before edit 3 have no
        // save, which the as-of test relies on. They are set before showHistory, so that the view
        // reads them.
        stamp(1, u"03/10/2020 09:30:00 AM"_s);
        stamp(2, u"03/11/2020 02:15:37 PM"_s);
        stamp(3, u"04/01/2020 08:00:00 AM"_s);
        view = std::make_unique<RecordHistoryView>();
        view->showHistory(kHosp);
    }
    void TearDown() override
    {
        // The view goes while its connection is still set. The chooser is static and one test's
        // lambda holds references to its own locals, so it must not outlive that test.
        view.reset();
        RecordHistoryView::setFileChooser({});
        SharedState::current().setConnection(nullptr);
        HistoryTest::TearDown();
    }

    // Takes the column count from the grid as it stands, so it serves both the three-column
    // changes and the two-column record. An empty cell leaves two spaces between bars, as in "Sex
    // |  | F — Female". Hidden rows would be counted too.
    static QStringList rows(QTreeWidget* grid)
    {
        QStringList out;
        for (int i = 0; i < grid->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << grid->topLevelItem(i)->text(c);
            out << cells.join(u" | ");
        }
        return out;
    }
    QStringList saves() { return rows(view->ui().grdSaves); }
    QStringList changes() { return rows(view->ui().grdChanges); }
    // The row counts from the top of the list as shown: row 1 is edit 2 in the full list, but edit
    // 1 once the Last Name filter has taken edit 2 out.
    void selectSave(int row) { view->ui().grdSaves->setCurrentItem(view->ui().grdSaves->topLevelItem(row)); }

    std::unique_ptr<RecordHistoryView> view;
};

TEST_P(RecordHistoryViewTest, ListsSavesNewestFirstAndTheSelectedSavesChangesByCaptionWithCodesDescribed)
{
    EXPECT_EQ(view->ui().lblTitle->text(), u"History of patient 00001234"_s);
    // The last cell counts the changes of the save: edit 1 set Sex and LastName, so 2; edit 3 set
    // LastName alone, so 1.
    EXPECT_EQ(saves(), (QStringList{u"3 | 2020-04-01 08:00:00 | EMP3 | 1"_s, u"2 | 2020-03-11 14:15:37 | EMP2 | 2"_s,
                                    u"1 | 2020-03-10 09:30:00 | EMP1 | 2"_s}));
    // Nothing has been selected yet, so the newest save must be the current one from the start.
    EXPECT_EQ(changes(), QStringList{u"Last Name | REYES | SANTOS"_s});
    selectSave(1);
    EXPECT_EQ(changes(), (QStringList{u"Permanent Address: Municipality |  | 39-01 — Tondo I/II"_s,
                                      u"Religion | RC — CATHOLIC | INC — IGLESIA NI CRISTO"_s}));
    selectSave(2);
    EXPECT_EQ(changes(), (QStringList{u"Last Name | CRUZ | REYES"_s, u"Sex |  | F — Female"_s}));
}

TEST_P(RecordHistoryViewTest, TheFieldFilterKeepsTheSavesAndChangesOfThatFieldOnly)
{
    QComboBox* box = view->ui().cboField;
    EXPECT_EQ(box->itemText(0), u"All fields"_s);
    // findText gives -1 for no match and 0 is "All fields", so a real field is at 1 or later.
    ASSERT_GE(box->findText(u"Last Name"_s), 1);
    view->setFieldFilter(u"Last Name"_s);
    // Edit 1 now counts 1 instead of 2, because its Sex change is filtered out as well.
    EXPECT_EQ(saves(), (QStringList{u"3 | 2020-04-01 08:00:00 | EMP3 | 1"_s, u"1 | 2020-03-10 09:30:00 | EMP1 | 1"_s}));
    selectSave(1);
    EXPECT_EQ(changes(), QStringList{u"Last Name | CRUZ | REYES"_s});
    view->setFieldFilter(QString());
    EXPECT_EQ(saves().size(), 3);
}

TEST_P(RecordHistoryViewTest, AsOfADateShowsTheRecordAfterTheLastSaveOfThatDay)
{
    const auto lastName = [&] {
        QStringList out;
        for (const QString& r : changes()) {
            if (r.startsWith(u"Last Name |"_s))
                out << r;
        }
        return out;
    };
    struct Case { QDate date; const char* detail; const char* name; };
    // 9 March shows CRUZ, the value edit 1 replaced. 31 March falls back to edit 2, which left the
    // name alone, so REYES from edit 1 still stands. 1 April includes its own 08:00 save.
    const Case cases[] = {
        {QDate(2020, 3, 9), "&The record before its first save:", "Last Name | CRUZ"},
        {QDate(2020, 3, 10), "&The record after edit 1 (2020-03-10 09:30:00):", "Last Name | REYES"},
        {QDate(2020, 3, 31), "&The record after edit 2 (2020-03-11 14:15:37):", "Last Name | REYES"},
        {QDate(2020, 4, 1), "&The record after edit 3 (2020-04-01 08:00:00):", "Last Name | SANTOS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        view->setAsOf(c.date);
        EXPECT_TRUE(view->ui().chkAsOf->isChecked());
        EXPECT_EQ(view->ui().lblDetail->text(), QString::fromUtf8(c.detail));
        EXPECT_EQ(lastName(), QStringList{QString::fromLatin1(c.name)});
    }
    // A null date leaves the as-of mode, and the old and new columns return.
    view->setAsOf(QDate());
    EXPECT_FALSE(view->ui().chkAsOf->isChecked());
    EXPECT_EQ(view->ui().grdChanges->columnCount(), 3);
}

TEST_P(RecordHistoryViewTest, AMissingCopyShowsAsNotKnown)
{
    // Without copy 2 of tbMaster2 the religion change of edit 2 cannot be worked out. The
    // municipality change in tbMaster still can, hence a count of 1 marked incomplete.
    dropCopy(u"tbHisMaster2"_s, u"HospNum"_s, kHosp, 2);
    view->showHistory(kHosp);
    EXPECT_EQ(saves()[1], u"2 | 2020-03-11 14:15:37 | EMP2 | 1 (incomplete)"_s);
    selectSave(1);
    EXPECT_TRUE(changes().contains(u"tbMaster2 | not known | history copy 2 is missing"_s)) << changes().join(u'\n').toStdString();
}

TEST_P(RecordHistoryViewTest, WorksByKeyboardAndExportsWhatItShows)
{
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), view->ui().grdSaves);
    // One step down from edit 3, the row current at the start, reaches edit 2.
    QTest::keyClick(view->ui().grdSaves, Qt::Key_Down);
    EXPECT_EQ(view->ui().lblDetail->text(), u"C&hanges of edit 2:"_s);
    // Alt+F reaches the field box, Alt+A the "as of" switch.
    QTest::keyClick(view.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), view->ui().cboField);
    QTest::keyClick(view.get(), Qt::Key_A, Qt::AltModifier);   // a mnemonic clicks a moment later
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->ui().chkAsOf->isChecked(); }, 2000));
    EXPECT_EQ(view->ui().grdChanges->columnCount(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.csv"_s);
    RecordHistoryView::setFileChooser([&](QWidget*, const QString& suggested) {
        EXPECT_EQ(suggested, u"history-00001234.csv"_s);
        return path;
    });
    // The as-of switch is still on from Alt+A; it is turned off so that the export holds the
    // changes of edit 2.
    view->setAsOf(QDate());
    selectSave(1);
    view->exportCsv();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file carries table and column names and bare codes, "39-01" without its description,
    // where the grid shows captions. The unknown old municipality is an empty field. The file is
    // read without text translation, so the line ends must be plain "\n".
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u"EditNum,EditedBy,EditedAt,Table,Key,Column,Old,New\n"
              "2,EMP2,2020-03-11T14:15:37,tbMaster,00001234,CityMunicipalityPSGC,,39-01\n"
              "2,EMP2,2020-03-11T14:15:37,tbMaster2,00001234,ReligionID,RC,INC\n"_s);
}

TAVROLIN_DB_TEST_SUITE(RecordHistoryViewTest);

} // namespace
} // namespace Tavrolin::Testing
