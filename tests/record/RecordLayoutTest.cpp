// The record as a clerk sees and reaches it: whole at every font size in view and edit mode,
// readable and copyable while read-only, every input named for a screen reader.

#include "RecordFixture.h"
#include "support/LayoutCheck.h"

#include "Tavrolin/banners/frmDemographics.h"
#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/ui/ReadOnlyView.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTabBar>

namespace Tavrolin::Testing {
namespace {


// TAVROLIN_SCREENSHOTS=DIR keeps a picture of every page looked at, to be seen by a person.
void keepPicture(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("TAVROLIN_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

constexpr int kPages[] = {0, 3, 8};

LayoutRules recordRules()
{
    return {{
                // "&Update" stands over the right end of the tab row, where the design puts it.
                QStringLiteral("cmdUpdate"),
                // The design lays section 9's bottom line on section 10's top line.
                QStringLiteral("Frame1(9)"),
                // The address block's and the job's lookup fields stand left of their block, so
                // that the part of their own caption cut off is blank; their boxes are checked
                // on their own below.
                QStringLiteral("ctlBrowseListBarangay"), QStringLiteral("ctlBrowseListMunicipality"),
                QStringLiteral("ctlBrowseListProvince"), QStringLiteral("ctlBrowseListZipCodeName"),
                QStringLiteral("fraCountry"), QStringLiteral("ctlBrowseListCountry"),
                QStringLiteral("ctlBrowseListOccupation"), QStringLiteral("ctlBrowseListEmployer"),
                // "clr" is laid over the end of the country row.
                QStringLiteral("cmdClear"),
                // "Use Permanent Address" stands where the present address has no country row.
                QStringLiteral("cmdUsePermanent"),
                // The contact block's sections and its message line are designed 15 twips over
                // each other; what they hold is checked inside each.
                QStringLiteral("fraContact"), QStringLiteral("fraRel"), QStringLiteral("fraJob"),
                QStringLiteral("lblInfoMsg"),
            },
            {}};
}

// The boxes and buttons of every lookup field drawn whole: inside each frame that holds them.
QStringList boxesClipped(const QWidget& root)
{
    QStringList clipped;
    for (auto* field : root.findChildren<ctlBrowseList*>()) {
        if (!field->isVisibleTo(&root))
            continue;
        for (const char* part : {"txtValue", "cmdSearch", "txtID"}) {
            auto* w = field->findChild<QWidget*>(QString::fromLatin1(part));
            for (QWidget* holder = field->parentWidget(); holder != nullptr && holder != &root;
                 holder = holder->parentWidget()) {
                const QRect r(w->mapTo(holder, QPoint()), w->size());
                if (!holder->rect().contains(r)) {
                    clipped << QStringLiteral("%1/%2/%3 is clipped by %4")
                                   .arg(field->parentWidget()->objectName(), field->objectName(),
                                        QString::fromLatin1(part), holder->objectName());
                    break;
                }
                if (qobject_cast<QTabWidget*>(holder))
                    break;
            }
        }
    }
    return clipped;
}

// Typical long values of the description boxes: a clerk must read them whole.
void fillLongValues(ctlPatMaster& r)
{
    const struct {
        const char* field;
        const char* value;
    } values[] = {
        {"ctlBrowseListBirthPlace", "Parañaque City, NCR, Fourth District"},
        {"ctlBrowseListZipCodeName", "Santo Domingo, Nueva Ecija"},
        {"ctlBrowseListMedicareType", "SELF-EARNING INDIVIDUAL"},
    };
    for (const auto& v : values)
        for (ctlBrowseList* field : r.findChildren<ctlBrowseList*>(QString::fromLatin1(v.field)))
            field->findChild<QLineEdit*>(QStringLiteral("txtValue"))->setText(QString::fromUtf8(v.value));
}

QStringList valuesCut(const QWidget& root)
{
    QStringList cut;
    for (const char* name : {"ctlBrowseListBirthPlace", "ctlBrowseListZipCodeName", "ctlBrowseListMedicareType"}) {
        for (auto* field : root.findChildren<ctlBrowseList*>(QString::fromLatin1(name))) {
            if (!field->isVisibleTo(&root))
                continue;
            auto* box = field->findChild<QLineEdit*>(QStringLiteral("txtValue"));
            // What a line edit leaves for its text: its frame, its margins and the cursor.
            QStyleOptionFrame option;
            option.initFrom(box);
            option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
            const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - 4 - 1;
            const int needed = box->fontMetrics().horizontalAdvance(box->text());
            if (needed > room)
                cut << QStringLiteral("%1/%2: \"%3\" needs %4 px, has %5")
                           .arg(field->parentWidget()->objectName(), field->objectName(), box->text())
                           .arg(needed)
                           .arg(room);
        }
    }
    return cut;
}

class RecordLayout : public ::testing::TestWithParam<double> {};

std::string fontName(const ::testing::TestParamInfo<double>& info)
{
    return info.param == 0 ? std::string("DefaultFont") : std::to_string(int(info.param)) + "pt";
}

} // namespace

// No caption cut, nothing past its frame, no two controls over each other, no typical value
// cut, on each page, read-only and after "&Update".
TEST_P(RecordLayout, EveryPageIsWholeInViewAndEditMode)
{
    AppFont font(GetParam());
    MessageRecorder messages;
    FillReferralSources();
    auto r = std::make_unique<ctlPatMaster>();
    ctlPatMasterPrivate::get(r.get())->InitForm();
    fillLongValues(*r);
    r->resize(r->sizeHint());
    r->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(r.get()));
    for (const char* mode : {"view", "edit"}) {
        SCOPED_TRACE(mode);
        if (QByteArray(mode) == "edit") {
            const QRect update(ctlPatMasterPrivate::get(r.get())->cmdUpdate()->mapTo(r.get(), QPoint()), ctlPatMasterPrivate::get(r.get())->cmdUpdate()->size());
            r->setRights(QStringLiteral("E"));
            ctlPatMasterPrivate::get(r.get())->cmdUpdate()->click();
            ctlPatMasterPrivate::get(r.get())->SSTab1()->setCurrentIndex(8);
            EXPECT_EQ(QRect(ctlPatMasterPrivate::get(r.get())->cmdOptions(0)->mapTo(r.get(), QPoint()), ctlPatMasterPrivate::get(r.get())->cmdOptions(0)->size()), update)
                << "Sa&ve stands where &Update stood";
            // The membership type shows once "Member" is chosen.
            child<QRadioButton>(*r, "optMember").click();
        }
        for (int page : kPages) {
            ctlPatMasterPrivate::get(r.get())->SSTab1()->setCurrentIndex(page);
            QStringList faults = layoutFaults(*r, recordRules());
            faults += valuesCut(*r);
            faults += boxesClipped(*ctlPatMasterPrivate::get(r.get())->SSTab1()->widget(page));
            EXPECT_TRUE(faults.isEmpty()) << "page " << page << ":\n" << faults.join(u'\n').toStdString();
            keepPicture(*r, QStringLiteral("record-%1pt-%2-page%3").arg(QApplication::font().pointSize()).arg(QLatin1StringView(mode)).arg(page));
        }
    }
}

// The window around the record: "Clos&e" over the record's corner, clear of "&Update" and
// "Sa&ve".
TEST_P(RecordLayout, TheDemographicsWindowIsWhole)
{
    AppFont font(GetParam());
    MessageRecorder messages;
    FillReferralSources();
    frmDemographics window;
    ctlPatMaster* r = window.ctlPatMaster1();
    ctlPatMasterPrivate::get(r)->InitForm();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPushButton* close = window.closeButton();
    for (const char* mode : {"view", "edit"}) {
        SCOPED_TRACE(mode);
        if (QByteArray(mode) == "edit") {
            r->setRights(QStringLiteral("E"));
            ctlPatMasterPrivate::get(r)->cmdUpdate()->click();
        }
        for (int page : kPages) {
            ctlPatMasterPrivate::get(r)->SSTab1()->setCurrentIndex(page);
            // "Clos&e" lies over the record's top right corner by design; it must not cover
            // what is drawn there.
            LayoutRules rules = recordRules();
            rules.mayOverlap << QStringLiteral("cmdCancel")
                             // designed 90 twips wider than the window; that strip is blank
                             << QStringLiteral("ctlPatMaster1");
            rules.skip << QStringLiteral("ctlPatMaster1");
            QStringList faults = layoutFaults(window, rules);
            const QRect closeRect(close->mapTo(&window, QPoint()), close->size());
            for (QWidget* w : r->findChildren<QWidget*>()) {
                const bool drawn = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)
                                   || qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w);
                if (!drawn || !w->isVisibleTo(&window))
                    continue;
                if (QRect(w->mapTo(&window, QPoint()), w->size()).intersects(closeRect))
                    faults << QStringLiteral("cmdCancel covers %1").arg(w->objectName());
            }
            EXPECT_TRUE(faults.isEmpty()) << "page " << page << ":\n" << faults.join(u'\n').toStdString();
            keepPicture(window, QStringLiteral("demographics-%1pt-%2-page%3").arg(QApplication::font().pointSize()).arg(QLatin1StringView(mode)).arg(page));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, RecordLayout, ::testing::Values(0.0, 11.0, 13.0), fontName);

} // namespace Tavrolin::Testing

namespace Tavrolin::Testing {
namespace {

// A Tab stop as a clerk meets it: a lookup field is one stop, named by the field; a stop inside
// an address or contact block is named with its block.
QString stopName(QWidget* w)
{
    QStringList parts;
    for (QWidget* p = w; p != nullptr; p = p->parentWidget()) {
        const QString n = p->objectName();
        if (n.startsWith(u"ctlBrowseList"))
            parts.clear();
        if (n.startsWith(u"ctlBrowseList") || n.startsWith(u"ctlContact") || n == u"ctlPermanentAdd"
            || n == u"ctlTemporaryAdd" || (p == w && parts.isEmpty()))
            parts.prepend(n);
        if (n.startsWith(u"Frame1(") || n.endsWith(u"Page"))
            break;
    }
    return parts.join(u'/');
}

// The stops of a page in the order Tab reaches them, from its first.
QStringList tabStops(ctlPatMaster& r, int page)
{
    QWidget* p = ctlPatMasterPrivate::get(&r)->SSTab1()->widget(page);
    QStringList stops;
    QWidget* start = ctlPatMasterPrivate::get(&r)->SSTab1()->tabBar();
    for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
        if (!p->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(p) || !w->isEnabled()
            || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        stops << stopName(w);
    }
    return stops;
}

QStringList contactStops(const char* block, bool address, bool relation, bool job)
{
    QStringList stops;
    for (const char* box : {"txtLastName", "txtFirstName", "txtMiddleName", "txtLandline", "txtMobileNumber"})
        stops << QStringLiteral("%1/%2").arg(QLatin1StringView(block), QLatin1StringView(box));
    if (address)
        stops << QStringLiteral("%1/txtAddress").arg(QLatin1StringView(block));
    if (relation)
        stops << QStringLiteral("%1/txtRelation").arg(QLatin1StringView(block));
    if (job)
        for (const char* box : {"ctlBrowseListOccupation", "ctlBrowseListEmployer", "txtEmployerAddress"})
            stops << QStringLiteral("%1/%2").arg(QLatin1StringView(block), QLatin1StringView(box));
    return stops;
}

QStringList addressStops(const char* block, bool country)
{
    QStringList stops;
    for (const char* part : {"txtHouseStreet", "ctlBrowseListBarangay", "ctlBrowseListMunicipality",
                             "ctlBrowseListProvince", "ctlBrowseListZipCodeName"})
        stops << QStringLiteral("%1/%2").arg(QLatin1StringView(block), QLatin1StringView(part));
    if (country)
        stops << QStringLiteral("%1/ctlBrowseListCountry").arg(QLatin1StringView(block))
              << QStringLiteral("%1/cmdClear").arg(QLatin1StringView(block));
    return stops;
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

} // namespace

// After "&Update", Tab follows the numbered sections of each page and, inside a section, its
// rows top to bottom and each row left to right (a column of options top to bottom).
TEST_F(RecordTest, TabFollowsTheNumberedSectionsOfEachPage)
{
    startEditing();
    const struct {
        int page;
        QStringList stops;
    } pages[] = {
        {0, names({"txtPatientName(0)", "txtPatientName(1)", "txtPatientName(2)", "txtFormDate", "optSex(0)",
                   "optSex(1)", "txtBirthDate", "ctlBrowseListBirthPlace"})
                + addressStops("ctlPermanentAdd", true)
                + names({"txtEmailAdd", "txtPermanentLandline", "txtPermanentMobile"})
                + addressStops("ctlTemporaryAdd", false)
                + names({"cmdUsePermanent", "ctlTemporaryAdd/cmdClear", "txtPresentLandline", "txtPresentMobile",
                         "OptCivilStatus(2)", "OptCivilStatus(3)", "OptCivilStatus(4)", "OptCivilStatus(5)",
                         "OptCivilStatus(6)", "OptCivilStatus(7)", "OptCivilStatus(8)", "txtCivilStatus",
                         "cboEducation", "ctlBrowseListOccupation", "ctlBrowseListEmployer",
                         "ctlBrowseListNationality", "cmdDefaultNat(0)", "cmdDefaultNat(1)", "cmdDefaultNat(2)",
                         "ctlBrowseListCitizenship", "cmdCitizen(0)", "cmdCitizen(1)", "cmdCitizen(2)",
                         "ctlBrowseListReligion", "cmdReligion(0)", "cmdReligion(1)", "cmdReligion(2)",
                         "cmdDefault"})},
        {3, contactStops("ctlContactSpouse", true, false, false) + contactStops("ctlContactContact", true, true, false)
                + contactStops("ctlContactMother", false, false, true)
                + contactStops("ctlContactFather", false, false, true)},
        {8, contactStops("ctlContactResponsible", true, true, true)
                + names({"cmdUseSpouse", "cmdUseContact", "cmdUseMother", "cmdUseFather", "OptReferral(0)",
                         "OptReferral(1)", "OptReferral(2)", "OptReferral(3)", "OptReferral(4)", "OptReferral(5)",
                         "OptReferral(6)", "OptReferral(7)", "txtReferralby", "OptHospitalization(0)",
                         "OptHospitalization(1)", "OptHospitalization(2)", "OptHospitalization(3)", "optNonMember",
                         "optMember", "OptDiscount(0)", "OptDiscount(1)", "OptDiscount(2)", "OptDiscount(3)",
                         "OptDiscount(4)", "OptDiscount(5)", "OptDiscount(6)", "txtDiscountType",
                         "OptClassification(0)", "OptClassification(1)"})
                + contactStops("ctlContactInformant", false, true, false)
                + names({"txtVerifiedBy", "txtRemarks", "cmdOptions(0)"})},
    };
    for (const auto& p : pages) {
        ctlPatMasterPrivate::get(&record())->SSTab1()->setCurrentIndex(p.page);
        EXPECT_EQ(tabStops(record(), p.page), p.stops) << "page " << p.page;
    }
}

} // namespace Tavrolin::Testing

namespace Tavrolin::Testing {

// Every input of the record is named for a screen reader by its caption (a lookup field by its
// title), on every page and in the value holders a host never sees too.
TEST_F(RecordTest, EveryInputHasAnAccessibleName)
{
    startEditing();
    QStringList unnamed;
    for (QWidget* w : record().findChildren<QWidget*>()) {
        const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)
                           || qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractButton*>(w)
                           || qobject_cast<QAbstractItemView*>(w);
        if (!input || w->window() != &record() || qobject_cast<QComboBox*>(w->parentWidget()) || w->objectName().startsWith(u"qt_")
            || qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        const QString name = a != nullptr ? a->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty() || name == u".")
            unnamed << stopName(w);
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u'\n').toStdString();
}

} // namespace Tavrolin::Testing
