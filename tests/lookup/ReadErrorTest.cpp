// A list that cannot be read to its end: the combo lookup and the browse list report it with a
// message, never show a list cut short as if it were whole, and always give the normal mouse
// pointer back.

#include "support/DamagedSqlite.h"
#include "support/DbTest.h"
#include "support/Printers.h"
#include "support/MessageRecorder.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/lookup/CodeTables.h"
#include "Tavrolin/lookup/ctlBrowse.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "Tavrolin/platform/db/Statement.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <optional>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

template <typename T>
T* child(QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no child named " << name;
    return found;
}

class ReadErrors : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        SharedState::current().setConnection(&db());
        m_messages.emplace();
    }

    void TearDown() override
    {
        m_messages.reset();
        SharedState::current().setConnection(nullptr);
        m_damaged.reset();
        DbTest::TearDown();
    }

    // Ten codes; the row of code 05 makes abs(N) overflow, so a list restricted by
    // "abs(N) >= 0" fails at that row. The description index lets SQLite read the browse
    // dialog's ordered list row by row, as it does for the real code tables.
    void createFailingCodes()
    {
        exec(QStringLiteral("create table Patient_Data.tbReadCodes (Code varchar(10) primary key, "
                            "Description varchar(80), N bigint)"));
        exec(backend() == Backend::SQLite
                 ? QStringLiteral("create index Patient_Data.ix_tbReadCodes_Description on tbReadCodes (Description)")
                 : QStringLiteral("create index ix_tbReadCodes_Description on Patient_Data.tbReadCodes (Description)"));
        for (int i = 1; i <= 10; ++i) {
            Statement s;
            s.sql(u"insert into ").table(QStringLiteral("Patient_Data..tbReadCodes"))
                .sql(u" (Code, Description, N) values (").text(QStringLiteral("%1").arg(i, 2, 10, QChar(u'0')))
                .sql(u", ").text(QStringLiteral("PLACE %1").arg(QChar(u'A' + i - 1))).sql(u", ")
                .value(i == 5 ? std::numeric_limits<qint64>::min() : qint64(i)).sql(u")");
            db().execute(s);
        }
    }

    // The shared connection becomes one on a copy of the reference data whose barangay table has
    // a damaged page in the middle.
    void useDamagedReferenceData()
    {
        QSqlQuery q(db().database());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA database_list")));
        QString buildFile;
        while (q.next()) {
            if (q.value(1).toString() == QLatin1String("Build_File"))
                buildFile = q.value(2).toString();
        }
        ASSERT_FALSE(buildFile.isEmpty());
        m_damagedDir.emplace();
        ASSERT_TRUE(m_damagedDir->isValid());
        const QString copy = m_damagedDir->filePath(QStringLiteral("Build_File.db"));
        ASSERT_TRUE(QFile::copy(buildFile, copy));
        ASSERT_GT(damageMiddleLeafPage(copy, QStringLiteral("tbcoPSGCBarangays")), 0);
        m_damaged = openSqlite(m_damagedDir->path(), true);
        SharedState::current().setConnection(m_damaged.get());
    }

    const std::vector<Message>& messages() const { return m_messages->messages(); }
    static bool busyPointerShown() { return QApplication::overrideCursor() != nullptr; }

    // Acts on the browse dialog while it is open, then closes it.
    ScopedModalHandler onDialog(std::function<void(QDialog&)> act)
    {
        return ScopedModalHandler([this, act = std::move(act)](QDialog& dialog) {
            ++m_dialogsShown;
            dialog.show();
            act(dialog);
            dialog.close();
            return dialog.result();
        });
    }

    int m_dialogsShown = 0;

private:
    std::optional<MessageRecorder> m_messages;
    std::optional<QTemporaryDir> m_damagedDir;
    std::unique_ptr<DbConnection> m_damaged;
};

TEST_P(ReadErrors, TheComboLookupReportsARowItCannotRead)
{
    createFailingCodes();
    ctlBrowse combo;
    combo.setTable(QStringLiteral("Patient_Data..tbReadCodes"));
    combo.setIDField(QStringLiteral("Code"));
    combo.setDescField(QStringLiteral("Description"));
    combo.setWhereClause(QStringLiteral("abs(N) >= 0"));
    combo.Init();

    // The host's call gets the error itself.
    try {
        combo.Refresh();
        FAIL() << "Refresh listed " << child<QComboBox>(&combo, "Combo1")->count()
               << " rows of a list that cannot be read";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), int(Error::DatabaseError));
        EXPECT_FALSE(e.nativeCode().isEmpty());
    }
    EXPECT_FALSE(busyPointerShown());

    // The clerk's search shows it.
    QTest::mouseClick(child<QPushButton>(&combo, "cmdSearch"), Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_FALSE(messages()[0].text.isEmpty());
    EXPECT_EQ(child<QComboBox>(&combo, "Combo1")->count(), 0);
    EXPECT_FALSE(busyPointerShown());
}

TEST_P(ReadErrors, TheBrowseListReportsARowItCannotRead)
{
    createFailingCodes();
    ctlBrowseList field;
    LookupConfig config;
    config.title = QStringLiteral("Place");
    config.query.table = QStringLiteral("Patient_Data..tbReadCodes");
    config.query.idField = QStringLiteral("Code");
    config.query.descField = QStringLiteral("Description");
    ctlBrowseListPrivate::get(&field)->configure(config.withWhere(QStringLiteral("abs(N) >= 0")));
    field.setValueID(QString());

    const auto dialog = onDialog([](QDialog&) {});
    QTest::mouseClick(child<QPushButton>(&field, "cmdSearch"), Qt::LeftButton);
    // The list fails while it loads, before the dialog would show part of it.
    EXPECT_EQ(m_dialogsShown, 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_FALSE(messages()[0].text.isEmpty());
    EXPECT_EQ(field.ValueID(), QString());
    EXPECT_FALSE(busyPointerShown());
}

TAVROLIN_DB_TEST_SUITE(ReadErrors);

// The case met in the field: a copy of the reference data with a damaged barangay page.
class DamagedReferenceData : public ReadErrors {};

TEST_P(DamagedReferenceData, TheComboLookupOfBarangaysSaysTheFileIsDamaged)
{
    useDamagedReferenceData();
    ctlBrowse combo;
    combo.setTable(QStringLiteral("Build_File.dbo.tbcoPSGCBarangays"));
    combo.setIDField(QStringLiteral("MCODE"));
    combo.setDescField(QStringLiteral("Barangay"));
    combo.setDescField2(QStringLiteral("Citmun"));
    combo.Init();
    QTest::mouseClick(child<QPushButton>(&combo, "cmdSearch"), Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1u) << child<QComboBox>(&combo, "Combo1")->count()
                                     << " barangays listed without a message";
    EXPECT_EQ(messages()[0].text, QStringLiteral("database disk image is malformed"));
    EXPECT_FALSE(busyPointerShown());
}

TEST_P(DamagedReferenceData, TheBrowseDialogOfBarangaysSaysTheFileIsDamaged)
{
    useDamagedReferenceData();
    ctlBrowseList field;
    ctlBrowseListPrivate::get(&field)->configure(CodeTables::barangays().withTitle(QStringLiteral("Barangay")));
    // Whether the first 300 rows reach the damaged page depends on where they lie; the whole
    // list does, so the clerk unticks "Top 500 Records" and searches again in the dialog.
    const auto dialog = onDialog([](QDialog& d) {
        child<QCheckBox>(&d, "chkTopRecords")->setChecked(false);
        QTest::mouseClick(child<QPushButton>(&d, "cmdSearch"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(&field, "cmdSearch"), Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("database disk image is malformed"));
    EXPECT_EQ(field.ValueID(), QString());
    EXPECT_FALSE(busyPointerShown());
}

INSTANTIATE_TEST_SUITE_P(Db, DamagedReferenceData, ::testing::Values(Backend::SQLite), backendName);

} // namespace
