#include "Tavrolin/record/ctlPatMaster.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/TypingLimit.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/CodeTables.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "Tavrolin/platform/ui/OptionGroup.h"
#include "Tavrolin/platform/ui/ReadOnlyView.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/UserAction.h"
#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/FamilyPage.h"
#include "Tavrolin/record/FormParts.h"
#include "Tavrolin/record/MasterSections.h"
#include "Tavrolin/record/StaySections.h"
#include "Tavrolin/record/OptionCodes.h"
#include "Tavrolin/record/PatientEntryRules.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/RecordForm.h"
#include "Tavrolin/record/RecordModel.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/record/RecordMerge.h"
#include "Tavrolin/record/SaveCheck.h"
#include "Tavrolin/record/SaveConflictDialog.h"
#include "Tavrolin/record/SaveOrder.h"
#include "Tavrolin/record/SectionCodes.h"
#include "Tavrolin/record/SparePages.h"
#include "Tavrolin/lookup/ctlBrowseList_p.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QEvent>
#include <QTabWidget>
#include <optional>

namespace Tavrolin {

using namespace FormParts;

namespace {

// Together with the page indexes 0, 3 and 8 these make up the ten tabs. Moving a page to another
// index means changing this list too, or the loops over it would hide the page's tab.
constexpr int kEmptyTabs[] = {1, 2, 4, 5, 6, 7, 9};
constexpr int kAgeChars = 4;

// The focus goes into a block as the Tab key would enter it: to its first child that takes
// the focus. A block whose parts are all read-only takes none.
void focusInto(QWidget* block)
{
    // The focus chain is a ring, so the walk ends when it comes back to the block. Visibility is
    // asked relative to the block, so a page that is not on screen yet still offers its boxes. A
    // child in a disabled parent counts as disabled and is passed over.
    for (QWidget* w = block->nextInFocusChain(); w && w != block; w = w->nextInFocusChain()) {
        if (block->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(block)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace

ctlPatMaster::ctlPatMaster(QWidget* parent) : QWidget(parent), m_d(std::make_unique<ctlPatMasterPrivate>(this))
{
    m_d->init();
}

// Defined here, where MasterSections and StaySections are complete types; the header only declares
// them, and the unique_ptr members could not delete them there.
ctlPatMaster::~ctlPatMaster() = default;

QString ctlPatMaster::MyHospNum() const { return m_d->m_myHospNum; }
void ctlPatMaster::setMyHospNum(const QString& v) { m_d->m_myHospNum = v; }
QString ctlPatMaster::MyRights() const { return m_d->m_myRights; }
void ctlPatMaster::setMyRights(const QString& v) { m_d->m_myRights = v; }
void ctlPatMaster::setHospNum(const QString& hospNum) { m_d->setHospNum(hospNum); }
void ctlPatMaster::setIdNum(const QString& idNum) { m_d->setIdNum(idNum); }
void ctlPatMaster::setRights(const QString& rights) { m_d->setRights(rights); }
bool ctlPatMaster::Save() { return m_d->Save(); }
QString ctlPatMaster::ExactAge(const QVariant& BirthDate) { return m_d->ExactAge(BirthDate); }
bool ctlPatMaster::ValidateData() { return m_d->ValidateData(); }
bool ctlPatMaster::ValidateDate(const QString& strValue, const QString& strStart, const QString& strEnd,
                                const QVariant& blnAllowBlank)
{
    return m_d->ValidateDate(strValue, strStart, strEnd, blnAllowBlank);
}
bool ctlPatMaster::IsAlphaBetical(const QString& TestString) const { return m_d->IsAlphaBetical(TestString); }
QSize ctlPatMaster::sizeHint() const { return m_d->sizeHint(); }
QSize ctlPatMaster::minimumSizeHint() const { return sizeHint(); }
void ctlPatMaster::setBuildAheadEnabled(bool on) { SparePages::setEnabled(on); }
bool ctlPatMaster::isBuildAheadEnabled() { return SparePages::enabled(); }
bool ctlPatMaster::eventFilter(QObject* watched, QEvent* event) { return m_d->eventFilter(watched, event); }

// Out of line: the parts it owns are complete only here.
ctlPatMasterPrivate::ctlPatMasterPrivate(ctlPatMaster* q) : q(q) {}
ctlPatMasterPrivate::~ctlPatMasterPrivate() = default;

void ctlPatMasterPrivate::init()
{
    q->setObjectName(QStringLiteral("ctlPatMaster"));

    m_tabs = new QTabWidget(q);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->tabBar()->setExpanding(false);   // each tab as wide as its caption
    const RecordPages pages = SparePages::take();
    m_patient = pages.patient;
    m_family = pages.family;
    m_account = pages.account;
    for (int tab = 0; tab < kTabs; ++tab) {
        switch (tab) {
        case kPage1: m_tabs->addTab(m_patient, tr("Page &1")); break;
        case kPage2: m_tabs->addTab(m_family, tr("Page &2")); break;
        case kPage3: m_tabs->addTab(m_account, tr("Page &3")); break;
        default: m_tabs->addTab(new QWidget, QStringLiteral(".")); break;
        }
    }
    // The "." tabs are unavailable from the start, not only after the set-up, and are not
    // shown: the pages keep their indexes 0, 3 and 8.
    for (int tab : kEmptyTabs) {
        m_tabs->setTabEnabled(tab, false);
        m_tabs->setTabVisible(tab, false);
    }
    // Room for the lowest section of any page, and at least the designed size.
    const QSize page = twipsSize(11310, 10170 - kTabRowTwips);
    for (QWidget* p : {static_cast<QWidget*>(m_patient), static_cast<QWidget*>(m_family),
                       static_cast<QWidget*>(m_account)})
        p->setMinimumSize(page);
    m_tabs->setGeometry(QRect(QPoint(0, 0), m_tabs->minimumSizeHint().expandedTo(twipsSize(11340, 10170))));

    for (int i = 0; i < 12; ++i)
        m_frames[size_t(i)] = m_patient->ui().Frame1[size_t(i)];
    for (int i = 12; i < 20; ++i)
        m_frames[size_t(i)] = m_account->Frame1(i);
    for (QGroupBox* f : m_frames)
        clearOfCaption(f);
    const FamilyPage::Controls& relatives = m_family->ui();
    m_account->setUseRecordSources(relatives.ctlContactSpouse, relatives.ctlContactContact,
                                   relatives.ctlContactMother, relatives.ctlContactFather);

    m_cmdUpdate = button(q, QStringLiteral("cmdUpdate"), tr("&Update"), twipsRect(9720, 480, 1500, 435));
    m_cmdUpdate->setEnabled(false);
    m_cmdUpdate->raise();
    placeTabOrder();

    buildHiddenHolders();
    m_merge = std::make_unique<MergeState>();
    m_form = std::make_unique<RecordForm>(*q, *m_patient, *m_family, *m_account, *m_txtAge, m_sexCode);
    m_master = std::make_unique<MasterSections>(*m_form);
    m_stay = std::make_unique<StaySections>(*m_form);

    QObject::connect(m_tabs, &QTabWidget::currentChanged, q, [this](int tab) { SSTab1_Click(tab); });
    QObject::connect(m_cmdUpdate, &QPushButton::clicked, q, [this] { userAction(m_cmdUpdate, [this] { cmdUpdate_Click(); }); });
    for (int i : {0, 3}) {
        QPushButton* b = cmdOptions(i);
        QObject::connect(b, &QPushButton::clicked, q, [this, b, i] { userAction(b, [this, i] { cmdOptions_Click(i); }); });
    }

    // Enter in a box of the record never presses a button of the window around it.
    for (QPushButton* b : q->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // "Sa&ve" stands where "&Update" stands, whatever the height of our tab row: placed again
    // whenever the page moves in the control (the tab row's height is known once laid out).
    m_account->installEventFilter(q);
    if (QWidget* stack = m_account->parentWidget(); stack != nullptr && stack != m_tabs)
        stack->installEventFilter(q);
    placeSaveButton();

    m_tabs->setCurrentIndex(kPage1);
    SetFormEnabled(false);
    // The record is shown read-only until "&Update": its values stay readable and copyable.
    makeReadOnlyViewReadable(q);
    q->resize(q->sizeHint());   // its designed size, also where no layout places it
    // The next control's pages, built while this one waits for the clerk.
    SparePages::prepare();
}

void ctlPatMasterPrivate::placeTabOrder()
{
    // Each page in the order of its numbered sections, top to bottom, left to right: the form
    // date beside the patient's name and number, before the sex; the informant (25) after the
    // classification (24); "Sa&ve" after the last section, once everything is filled in.
    const PatientPage::Controls& p = m_patient->ui();
    chainTabs({p.Frame1[0], p.Frame1[1], p.txtFormDate, p.Frame1[2], p.Frame1[3], p.Frame1[4], p.Frame1[5],
               p.Frame1[6], p.Frame1[7], p.Frame1[8], p.Frame1[9], p.Frame1[10], p.Frame1[11]});
    // "Use Permanent Address" stands left of the present address's "clr", on the same row.
    if (auto* clear = p.ctlTemporaryAdd->findChild<QPushButton*>(QStringLiteral("cmdClear")))
        QWidget::setTabOrder(p.cmdUsePermanent, clear);
    const FamilyPage::Controls& f = m_family->ui();
    chainTabs({f.ctlContactSpouse, f.ctlContactContact, f.ctlContactMother, f.ctlContactFather});
    const AccountPage::Controls& a = m_account->ui();
    chainTabs({a.ctlContactResponsible, a.Frame1[0], a.Frame1[1], a.Frame1[2], a.Frame1[3], a.Frame1[4], a.Frame1[5],
               a.ctlContactInformant, a.Frame1[6], a.Frame1[7], cmdOptions(0)});
}

void ctlPatMasterPrivate::placeSaveButton()
{
    const QPoint pageOrigin = m_account->mapTo(q, QPoint());
    cmdOptions(0)->setGeometry(twipsRect(9720, 480, 1500, 435).translated(-pageOrigin));
}

bool ctlPatMasterPrivate::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_account || watched == m_account->parentWidget()) && event->type() == QEvent::Move)
        placeSaveButton();
    return q->QWidget::eventFilter(watched, event);
}

void ctlPatMasterPrivate::buildHiddenHolders()
{
    // Beyond the right edge and never shown: values that the loading and saving keep.
    const int beyond = m_tabs->geometry().right() + twips(240);
    m_scrap = new QFrame(q);
    m_scrap->setObjectName(QStringLiteral("scrap"));
    m_scrap->setGeometry(beyond, 0, twips(2400), twips(1455));
    m_txtAge = maskedBox(m_scrap, QStringLiteral("txtAge"), twipsRect(120, 120, 615, 285));
    m_txtAge->setAccessibleName(tr("Age"));
    m_txtAge->setFormat(QStringLiteral("####"));
    new TypingLimit(m_txtAge, kAgeChars);
    m_bdayEstimate = new OptionGroup(q);
    for (const OptionCodes::Option& o : OptionCodes::birthDateEstimate().options()) {
        m_bdayEstimate->add(o.index, option(m_scrap, indexed("OptBdayEstimate", o.index),
                                            OptionCodes::translatedCaption(o),
                                            twipsRect(120, 480 + 300 * o.index, 1455, 255)));
    }
    m_scrap->hide();

    m_frame7 = new QFrame(q);
    m_frame7->setObjectName(QStringLiteral("Frame7"));
    m_frame7->setGeometry(beyond, twips(1560), twips(2400), twips(1095));
    m_txtSpouseDateMarried = maskedBox(m_frame7, QStringLiteral("txtSpouseDateMarried"), twipsRect(120, 120, 1455, 285));
    m_txtSpouseDateMarried->setAccessibleName(tr("Date married"));
    m_txtSpouseDateMarried->setMask(QStringLiteral("##/##/####"));
    m_txtSpouseDateMarried->setPromptChar(QStringLiteral(" "));
    m_txtSpouseDateMarried->setFormat(QStringLiteral("mm/dd/yyyy"));
    m_cmdOptions3 = button(m_frame7, QStringLiteral("cmdOptions(3)"), tr("Save && &Print"),
                           twipsRect(120, 480, 1500, 435));
    m_frame7->hide();
}

QSize ctlPatMasterPrivate::sizeHint() const
{
    return m_tabs->geometry().united(m_cmdUpdate->geometry()).size();
}

QPushButton* ctlPatMasterPrivate::cmdOptions(int index) const
{
    switch (index) {
    case 0: return m_account->ui().cmdOptions0;
    case 3: return m_cmdOptions3;
    default: break;
    }
    throw Error(OptionGroup::kNoSuchElement, QCoreApplication::translate("Tavrolin::Error", "Control array element '%1' doesn't exist").arg(index));
}

void ctlPatMasterPrivate::setHospNum(const QString& hospNum)
{
    m_myHospNum = hospNum;
    m_patient->ui().txtHospNum->setText(hospNum);
}

void ctlPatMasterPrivate::setIdNum(const QString& idNum)
{
    m_patient->ui().txtIDNum->setText(idNum);
    InitForm();
    LoadRecord();
}

void ctlPatMasterPrivate::setRights(const QString& rights)
{
    m_myRights = rights;
    m_cmdUpdate->setEnabled(rights == u"E");
}

bool ctlPatMasterPrivate::Save()
{
    // Before anything is read or written: a value the database would refuse or spoil.
    refuseBadValues(*m_form);
    const DbConnection& db = SharedState::current().db();
    const QString hospNum = m_form->hospNum();
    const QString idNum = m_form->idNum();
    RecordModel& model = m_form->model();
    m_merge->conflicts.clear();
    RecordRows saved;
    SaveSteps steps;
    steps.merge = [&] {
        const RecordQueries locking = RecordQueries::locking(db);
        const RecordRows stored = readRows(locking, hospNum, idNum, model);
        const MergeOutcome outcome = mergeWithStored(*m_form, locking, stored, m_merge->choices);
        if (!outcome.conflicts.isEmpty()) {
            m_merge->conflicts = outcome.conflicts;
            throw Error(kSaveConflict, conflictMessage(outcome.conflicts));
        }
        if (outcome.sexTaken)
            m_sexCode = outcome.sexStored;
    };
    steps.updateMaster = [this] { m_master->UpdateMaster(QStringLiteral("tbMaster")); };
    steps.updateMaster2 = [this] { m_master->UpdateMaster2(QStringLiteral("tbMaster2")); };
    steps.saveAdmission = [this] { m_stay->SaveAdmission(); };
    steps.updateGuarantor = [this] { m_stay->UpdateGuarantor(); };
    steps.updateInformant = [this] { m_stay->UpdateInformant(); };
    steps.remember = [&] { saved = readRows(RecordQueries(db), hospNum, idNum, harvestRows(*m_form)); };
    saveInOrder(RecordQueries(db), hospNum, idNum, steps);
    m_merge->choices.clear();
    // The base of the next save: the rows as this one left them and the form as it shows them.
    static_cast<RecordRows&>(model) = saved;
    model.shown = harvestRows(*m_form);
    return true;
}

void ctlPatMasterPrivate::rememberShown()
{
    // As an unedited save would take them: the sex as the options show it.
    const QString kept = m_sexCode;
    const OptionGroup& sex = *m_patient->ui().optSex;
    m_sexCode.clear();
    for (const int option : {0, 1}) {
        if (sex.isSelected(option))
            m_sexCode = sexCode(option);
    }
    m_form->model().shown = harvestRows(*m_form);
    m_sexCode = kept;
}

const RecordModel& ctlPatMasterPrivate::loaded() const
{
    return m_form->model();
}

void ctlPatMasterPrivate::LoadRecord()
{
    const LoadKeys keys{m_form->hospNum(), m_form->idNum()};
    // A load never empties a control, so a control written with another patient or stay
    // would keep the last one's values wherever the new record has none, and save them into
    // the new rows. Reloading the same patient and stay keeps what the form shows.
    if (m_lastLoad && *m_lastLoad != keys) {
        m_master->clear();
        m_stay->clear();
    }
    m_lastLoad = keys;   // a load that fails has started all the same
    RecordModel& loaded = m_form->model();
    loaded = RecordModel();
    loaded.hospNum = keys.hospNum;
    loaded.idNum = keys.idNum;

    m_master->LoadMaster(QStringLiteral("tbMaster"));
    m_master->LoadMaster2(QStringLiteral("tbMaster2"));
    // With an empty admission number these read and create nothing (such rows would be shared
    // by every patient); the stay then counts as an in-patient admission.
    m_stay->LoadAdmission();
    m_stay->LoadGuarantor();
    m_stay->LoadInformant();
    rememberShown();
}

QString ctlPatMasterPrivate::ExactAge(const QVariant& BirthDate)
{
    return m_patient->entryRules().ExactAge(BirthDate);
}

bool ctlPatMasterPrivate::ValidateData()
{
    const OptionGroup& sex = *m_patient->ui().optSex;
    for (const int option : {0, 1}) {
        if (sex.isSelected(option)) {
            m_sexCode = sexCode(option);
            return true;
        }
    }
    MsgBox(tr("You must specify the out-patient's sex."), MsgButtons::OK, MsgIcon::None,
           tr("Notification"), q);
    return false;
}

bool ctlPatMasterPrivate::ValidateDate(const QString& strValue, const QString& strStart, const QString& strEnd,
                                       const QVariant& blnAllowBlank)
{
    const bool allowBlank = blnAllowBlank.isValid() ? blnAllowBlank.toBool() : true;
    return ::Tavrolin::ValidateDate(strValue, strStart, strEnd, allowBlank);
}

bool ctlPatMasterPrivate::IsAlphaBetical(const QString& TestString) const
{
    return ::Tavrolin::IsAlphaBetical(TestString);
}

void ctlPatMasterPrivate::InitForm()
{
    // 1. The empty tabs cannot be chosen.
    for (int tab : kEmptyTabs) {
        m_tabs->setTabEnabled(tab, false);
        m_tabs->setTabVisible(tab, false);
    }

    // 2. The contact blocks: each setting for all six blocks before the next setting.
    const FamilyPage::Controls& family = m_family->ui();
    const AccountPage::Controls& account = m_account->ui();
    const QString belowEighteen = tr("If patient is below 18 years old please fill-up this part");
    const struct {
        ctlContact* block;
        QString type;
        QString info;
        bool relationship;
        bool job;
        std::optional<bool> address;   // left as it is when not given
    } contacts[] = {
        {family.ctlContactSpouse, tr("15. Spouse Name"), QString(), false, false, std::nullopt},
        {family.ctlContactContact, tr("16. Person to notify in case of emergency"), QString(), true, false,
         std::nullopt},
        {family.ctlContactMother, tr("17. Mother's Maiden Name"), belowEighteen, false, true, false},
        {family.ctlContactFather, tr("18. Father's Name"), belowEighteen, false, true, false},
        {account.ctlContactResponsible, tr("19. Person responsible for hospital account "), QString(),
         true, true, std::nullopt},
        {account.ctlContactInformant, tr("25. Information provided by "), QString(), true, false, false},
    };
    for (const auto& c : contacts)
        c.block->setContactType(c.type);
    for (const auto& c : contacts)
        c.block->setUsesRelationship(c.relationship);
    for (const auto& c : contacts)
        c.block->setUsesJob(c.job);
    for (const auto& c : contacts) {
        if (c.address)
            c.block->setUsesAddress(*c.address);
    }
    for (const auto& c : contacts)
        c.block->setInfoMsg(c.info);
    m_family->placeBlocks();
    m_account->placeBlocks();

    // 3. and 4.
    m_patient->setDefaultButtonCaptions();
    m_patient->setAddressCountries();

    // 5. The lookup fields, in this order.
    const PatientPage::Controls& patient = m_patient->ui();
    using namespace CodeTables;
    const struct {
        ctlBrowseList* field;
        LookupConfig config;
    } lookups[] = {
        {patient.ctlBrowseListBirthPlace, birthPlaces().withTitle(tr("5. Birth Place"))},
        {patient.ctlBrowseListOccupation, occupations().withTitle(tr("10. Occupation"))},
        {patient.ctlBrowseListEmployer, companies(QStringLiteral("K"), true).withTitle(tr("11. Employer"))},
        {patient.ctlBrowseListNationality, nationalities().withTitle(tr("12. Nationality"))},
        {patient.ctlBrowseListCitizenship, nationalities().withTitle(tr("13. Citizenship"))},
        {patient.ctlBrowseListReligion, religions().withTitle(tr("14. Religion"))},
        {account.ctlBrowseListAccountNum, companyAccounts(QStringLiteral("K")).withTitle(tr("Account"))},
        {account.ctlBrowseListAccountNumInsurance,
         companyAccounts(QStringLiteral("I")).withTitle(tr("Account"))},
        {patient.ctlBrowseListCivilStatus, civilStatus().withTitle(tr("Civil Status"))},
        {account.ctlBrowseListMedicareType, philHealthTypes().withTitle(tr("PhilHealth Mem. Type"))},
    };
    for (const auto& l : lookups)
        ctlBrowseListPrivate::get(l.field)->configure(l.config);
    m_account->fitLookupFields();

    // 6. and 7.
    ShowReferralCaptions();
    m_patient->fillEducationList();
}

void ctlPatMasterPrivate::ShowReferralCaptions()
{
    // An empty table (before any Init of a header or search control) leaves the captions.
    const std::vector<ReferralSource> table = SharedState::current().referralTable();
    for (size_t i = 0; i < table.size(); ++i)
        m_account->setReferralCaption(int(i), table[i].description);
}

void ctlPatMasterPrivate::SetFormEnabled(bool enabled)
{
    const bool inPatient = m_form->stayKindToSave() == StayKind::InPatient;
    for (int i = 0; i < 20; ++i) {
        // The discount section stays read-only for an in-patient, whose save stores no discount.
        const bool on = enabled && !(i == 16 && inPatient);
        m_frames[size_t(i)]->setEnabled(on);
    }
    const FamilyPage::Controls& family = m_family->ui();
    const AccountPage::Controls& account = m_account->ui();
    for (ctlContact* block : {family.ctlContactSpouse, family.ctlContactContact, family.ctlContactMother,
                              family.ctlContactFather, account.ctlContactResponsible, account.ctlContactInformant})
        block->setFrameEnabled(enabled);
    m_patient->ui().txtFormDate->setEnabled(enabled);
}

void ctlPatMasterPrivate::cmdUpdate_Click()
{
    cmdOptions(0)->show();
    m_cmdUpdate->hide();
    SetFormEnabled(true);
}

void ctlPatMasterPrivate::cmdOptions_Click(int)
{
    if (!ValidateData())
        return;
    for (;;) {
        try {
            Save();
            break;
        } catch (const Error& e) {
            if (e.number() != kSaveConflict || m_merge->conflicts.isEmpty())
                throw;
        }
        // Another user saved the same entries: the clerk chooses, and the save runs again with
        // the choices (a further change of theirs in the meantime asks again).
        SaveConflictDialog dialog(m_merge->conflicts, q);
        const int answer = showModal(dialog);
        if (answer == SaveConflictDialog::Reload) {
            m_merge->choices.clear();
            LoadRecord();
            return;
        }
        if (answer != QDialog::Accepted)
            return;
        const QList<bool> keep = dialog.keepMine();
        for (int i = 0; i < m_merge->conflicts.size(); ++i)
            m_merge->choices.insert(m_merge->conflicts[i].key(), {keep[i], m_merge->conflicts[i].theirs});
    }
    MsgBox(tr("Successfully saved."), MsgButtons::OK, MsgIcon::Information, kLibraryTitle, q);
    emit q->Saved();
}

void ctlPatMasterPrivate::SSTab1_Click(int tab)
{
    if (tab == kPage2)
        focusInto(m_family->ui().ctlContactSpouse);
    else if (tab == kPage3)
        focusInto(m_account->ui().ctlContactResponsible);
}

} // namespace Tavrolin
