// The library's texts under a translation: a pseudo-translation made from translations/
// tavrolin_en.ts ("&Update" -> "[&Úpdáté]") is installed as a host would install its own, and
// every caption, title, header, tooltip and message of the controls and dialogs must show it.
// A text that stays English was not handed to the translator, or is missing from the .ts.

#include "support/FakePatient.h"
#include "support/LayoutCheck.h"
#include "support/MessageRecorder.h"
#include "support/Printers.h"

#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/component/Factory.h"
#include "Tavrolin/patients/PatientCandidatesDialog.h"
#include "Tavrolin/patients/frmPatient.h"
#include "Tavrolin/platform/ui/FlexGrid.h"
#include "Tavrolin/record/RecordHistoryView.h"
#include "Tavrolin/record/SaveConflictDialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTranslator>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// A text shows the pseudo-translation when nothing English is left outside its bracketed parts
// ("[Bárángáy]:" is a translated title with the colon the control adds).
bool isPseudo(const QString& text)
{
    static const QRegularExpression chunk(QStringLiteral(R"(\[[^\[\]]*\])"));
    if (!text.contains(chunk))
        return false;
    return !QString(text).remove(chunk).contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

bool hasWords(const QString& text)
{
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2}"));
    return text.contains(letters);
}

// Every text of the window and its children that a person reads, which is not pseudo; "data"
// holds the values shown in or beside the library's own texts, which are left out.
QStringList untranslated(QWidget& root, const QStringList& data = {})
{
    QStringList out;
    auto check = [&](const QObject* w, const char* what, const QString& text) {
        QString library = text;
        for (const QString& value : data)
            library.remove(value);
        if (!hasWords(library) || isPseudo(library))
            return;
        out << QStringLiteral("%1 %2: \"%3\"").arg(w->objectName(), QLatin1String(what), text);
    };
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* w : widgets) {
        // Qt's own parts (a tab row's scroll buttons) speak Qt's translation, not ours.
        if (w->objectName().startsWith(u"qt_") || w->objectName().startsWith(u"Scroll"))
            continue;
        if (w->isWindow())
            check(w, "title", w->windowTitle());
        check(w, "tooltip", w->toolTip());
        check(w, "what's this", w->whatsThis());
        check(w, "accessible name", w->accessibleName());
        if (auto* l = qobject_cast<QLabel*>(w))
            check(w, "caption", l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            check(w, "caption", b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            check(w, "caption", g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            check(w, "placeholder", e->placeholderText());
        if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                check(w, "tab", t->tabText(i));
        }
        if (auto* t = qobject_cast<QTableWidget*>(w)) {
            for (int c = 0; c < t->columnCount(); ++c) {
                if (QTableWidgetItem* item = t->horizontalHeaderItem(c))
                    check(w, "column header", item->text());
            }
        }
        if (auto* t = qobject_cast<QTreeWidget*>(w)) {
            for (int c = 0; c < t->columnCount(); ++c)
                check(w, "column header", t->headerItem()->text(c));
        }
        if (auto* g = qobject_cast<FlexGrid*>(w)) {
            for (int c = 0; c < g->Cols(); ++c)
                check(w, "column header", g->TextMatrix(0, c));
        }
    }
    return out;
}

class PseudoTranslation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_translator.load(QStringLiteral(TAVROLIN_PSEUDO_QM))) << TAVROLIN_PSEUDO_QM;
        ASSERT_TRUE(QCoreApplication::installTranslator(&m_translator));
    }
    void TearDown() override { QCoreApplication::removeTranslator(&m_translator); }

    // With TAVROLIN_PSEUDO_SCREENSHOTS=DIR the window is also saved there, to look at.
    static void picture(QWidget& w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TAVROLIN_PSEUDO_SCREENSHOTS");
        if (!dir.isEmpty())
            w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    QTranslator m_translator;
};

TEST_F(PseudoTranslation, TextsKeepTheirMnemonicsAndArguments)
{
    struct Case {
        const char* context;
        const char* source;
        const char* shown;
    };
    const Case cases[] = {
        {"Tavrolin::ctlPatMaster", "&Update", "[&Updáté]"},
        {"Tavrolin::ctlPatMaster", "Save && &Print", "[Sávé && &Prínt]"},
        {"Tavrolin::AccountPage", "Sa&ve", "[Sá&vé]"},
        {"Tavrolin::RecordHistoryView", "History of patient %1, admission %2", "[Hístóry óf pátíént %1, ádmíssíón %2]"},
        {"Tavrolin::OptionCodes", "Member or Dependent select below:", "[Mémbér ór Dépéndént séléct bélów:]"},
        {"Tavrolin::HeaderSummary", "%1 years", "[%1 yéárs]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(QCoreApplication::translate("Tavrolin::RecordHistoryView", "History of patient %1, admission %2")
                  .arg(QStringLiteral("00012345"), QStringLiteral("12345A")),
              QString::fromUtf8("[Hístóry óf pátíént 00012345, ádmíssíón 12345A]"));
}

// The eight controls as a host creates them, each at the default font and at 13 pt.
TEST_F(PseudoTranslation, NoTextOfTheControlsStaysUntranslated)
{
    for (double points : {0.0, 13.0}) {
        const AppFont font(points);
        for (const QString& id : programmaticIds()) {
            SCOPED_TRACE(id.toStdString() + " at " + std::to_string(int(points)) + " pt");
            QWidget window;
            std::unique_ptr<QWidget> control(createControl(id, &window));
            ASSERT_NE(control, nullptr);
            window.resize(control->sizeHint());
            EXPECT_EQ(untranslated(window), QStringList());
            if (points == 13.0)
                picture(window, QString(id).remove(QStringLiteral("Tavrolin.")));
        }
    }
}

TEST_F(PseudoTranslation, TheRecordShowsItsPagesCaptionsAndButtonsTranslated)
{
    QWidget window;
    QWidget* record = createControl(QStringLiteral("Tavrolin.ctlPatMaster"), &window);
    ASSERT_NE(record, nullptr);
    auto* tabs = record->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QString::fromUtf8("[Págé &1]"));
    auto* update = record->findChild<QAbstractButton*>(QStringLiteral("cmdUpdate"));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->text(), QString::fromUtf8("[&Updáté]"));
    auto* name = record->findChild<QGroupBox*>(QStringLiteral("Frame1(0)"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->title(), QString::fromUtf8("[1. Pátíént Námé]"));
    auto* male = record->findChild<QAbstractButton*>(QStringLiteral("optSex(0)"));
    ASSERT_NE(male, nullptr);
    EXPECT_EQ(male->text(), QString::fromUtf8("[Málé]"));
}

TEST_F(PseudoTranslation, NoTextOfTheDialogsStaysUntranslated)
{
    frmPatient link;
    EXPECT_EQ(untranslated(link), QStringList());
    EXPECT_EQ(link.windowTitle(), QString::fromUtf8("[Pátíént Línk]"));

    PatientCandidatesDialog candidates({}, PatientCandidatesDialog::Mode::View);
    EXPECT_EQ(untranslated(candidates), QStringList());

    RecordHistoryView history;
    EXPECT_EQ(untranslated(history), QStringList());

    const MergeConflict conflict{QStringLiteral("Patient_Data.dbo.tbMaster"), QStringLiteral("LastName"),
                                 QStringLiteral("Last Name:"), QStringLiteral("DELA CRUZ"),
                                 QStringLiteral("DE LA CRUZ"), QStringLiteral("EMP01")};
    SaveConflictDialog conflicts({conflict});
    // The entry's caption comes from the form, and the values from the two saves.
    EXPECT_EQ(untranslated(conflicts, {conflict.caption, conflict.mine, conflict.theirs, conflict.savedBy}), QStringList());
    picture(conflicts, QStringLiteral("SaveConflictDialog"));
}

TEST_F(PseudoTranslation, AMessageOfTheLibraryIsShownTranslated)
{
    MessageRecorder messages;
    std::unique_ptr<FakeHostObject> patient(makeFakePatient(FakeStay::InPatient));
    patient->set("PatientType", QString());
    ctlPHead banner;
    banner.setMyPexlane(patient.get());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.messages().back().text, QString::fromUtf8("[nó pátíént typé]"));
}

} // namespace
