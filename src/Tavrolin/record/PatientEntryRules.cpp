/*
 * Watches the birth date, years and name boxes through an event filter and runs the age and name
 * rules when the clerk leaves a box or presses Enter. Birth date and years work in both
 * directions: a date fills years and months, and a changed age writes an estimated date. Focus
 * reactions are queued, run inside userAction and hold m_busy, so the focus changes they cause
 * start no further reaction. What the years box held on entry decides on leaving whether the clerk
 * changed it.
 */
#include "Tavrolin/record/PatientEntryRules.h"

#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/ui/MaskedEdit.h"
#include "Tavrolin/platform/ui/MsgBox.h"
#include "Tavrolin/platform/ui/UserAction.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace Tavrolin {

namespace {

// Kept as source text and translated where shown, because both the exact age and a typed age can
// raise this warning.
const char* const kVeryOld = QT_TRANSLATE_NOOP("Tavrolin::PatientEntryRules", "Patient is more than 110 years old.");
const char* const kVeryOldTitle = QT_TRANSLATE_NOOP("Tavrolin::PatientEntryRules", "Demographics Warning.");

// Whether the focus really left the box, rather than went to a message box, a menu or
// another window for a moment.
bool leaves(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason;
}

// Restores a flag when the reaction ends, whether it returns or throws.
class Busy {
public:
    explicit Busy(bool& flag) : m_flag(flag) { m_flag = true; }
    // Sets the flag to false rather than to its earlier value, so two of these must not be nested
    // on the same flag.
    ~Busy() { m_flag = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& m_flag;
};

} // namespace

PatientEntryRules::PatientEntryRules(MaskedEdit* birthDate, MaskedEdit* years, MaskedEdit* months,
                                     const std::array<QLineEdit*, 3>& names, QObject* parent)
    : QObject(parent), m_birthDate(birthDate), m_years(years), m_months(months), m_names(names)
{
    m_birthDate->installEventFilter(this);
    m_years->installEventFilter(this);
    for (QLineEdit* box : m_names)
        box->installEventFilter(this);
    // textEdited is sent for typing but not for setText, so an age written by writeAge does not
    // count as the clerk's edit.
    connect(m_years, &QLineEdit::textEdited, this, [this] { m_yearsEdited = true; });
}

QString PatientEntryRules::ExactAge(const QVariant& birthDate)
{
    const ExactAgeResult age = ::Tavrolin::ExactAge(birthDate);
    if (!age.isAge())
        return {};
    // Both boxes are filled before the warning opens, so the clerk sees the age the message speaks
    // of.
    writeAge(age.yearsBox, age.monthsBox);
    if (age.showVeryOldWarning)
        MsgBox(tr(kVeryOld), MsgButtons::OK, MsgIcon::None, tr(kVeryOldTitle), m_years);
    return age.text;
}

bool PatientEntryRules::checkBirthDate()
{
    const QString text = m_birthDate->Text();
    const QString trimmed = text.trimmed();
    // An untouched date mask counts as no entry: "  /  /    " trims to "/  /" and passes without a
    // message.
    if (trimmed.isEmpty() || trimmed == u"/  /")
        return true;
    const int age = ComputeAge(text, DateText::formatDate(Clock::today()));
    // An age equal to kImpossibleAge still passes.
    if (age > kImpossibleAge || age < 0) {
        MsgBox(tr("Invalid date..."), MsgButtons::OK, MsgIcon::None, kLibraryTitle, m_birthDate);
        return false;
    }
    return true;
}

void PatientEntryRules::birthDateLeft()
{
    const QString text = m_birthDate->Text();
    // Also covers an emptied box: without a date, years and months are cleared so that no age of
    // an earlier date stays behind.
    if (!IsDate(text)) {
        writeAge(QString(), QString());
        return;
    }
    checkBirthDate();   // a refusal here shows its message but stops nothing
    if (DateValue(text) > Clock::now()) {
        MsgBox(tr("Future Date."), MsgButtons::OK, MsgIcon::None, tr("Warning"),
               m_birthDate);
        m_birthDate->setText(QString());
        return;
    }
    ExactAge(text);
}

void PatientEntryRules::yearsLeft()
{
    const QString years = m_years->Text();
    // Replaces any birth date typed before; no birth date rule runs on this write.
    const QString estimate = EstimatedBirthDate(years);
    // Without an estimate the birth date stays as it is. The months are emptied either way, since
    // an age typed in years says nothing about them.
    if (!estimate.isEmpty())
        m_birthDate->setText(estimate);
    m_months->setText(QString());
    if (LeadingNumber(years) > kVeryOldAge)
        MsgBox(tr(kVeryOld), MsgButtons::OK, MsgIcon::None, tr(kVeryOldTitle), m_years);
}

void PatientEntryRules::nameEntered(int index)
{
    static const char* const kMessages[] = {
        QT_TR_NOOP("Last Name must not contain numbers"),
        QT_TR_NOOP("First Name must not contain numbers"),
        QT_TR_NOOP("Middle Name must not contain numbers"),
    };
    // at() throws for an index outside 0 to 2, before the message table is read with it.
    QLineEdit* box = m_names.at(size_t(index));
    if (IsAlphaBetical(box->text()))
        return;
    MsgBox(tr(kMessages[index]), MsgButtons::OK, MsgIcon::Exclamation,
           tr("Patients Name"), box);
    box->setFocus(Qt::OtherFocusReason);
    // With the whole name selected, the next key typed replaces it.
    box->selectAll();
}

void PatientEntryRules::writeAge(const QString& years, const QString& months)
{
    m_years->setText(years);
    m_months->setText(months);
    // What the box shows now is what the clerk's own change is measured against.
    if (m_yearsFocused) {
        // Tabbing from the birth date enters the years box before the queued reaction fills it.
        // Taking the new text as the starting point keeps that write from looking like a change;
        // it is read back from the box, so both sides of the later comparison come from Text().
        m_yearsAtFocus = m_years->Text();
        m_yearsEdited = false;
    }
}

void PatientEntryRules::afterBirthDateLeft()
{
    // Held across the message and the setFocus below: moving the focus back makes the years box
    // lose it, and that loss must not start the years reaction.
    const Busy busy(m_busy);
    if (!checkBirthDate()) {
        m_birthDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    birthDateLeft();
}

void PatientEntryRules::afterYearsLeft()
{
    const Busy busy(m_busy);
    yearsLeft();
}

bool PatientEntryRules::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_birthDate && type == QEvent::FocusOut) {
        // The pending flag folds several focus losses before the queued call into a single check.
        // It is cleared just before the reaction, from where m_busy takes over.
        if (!m_busy && !m_birthDatePending && leaves(static_cast<QFocusEvent*>(event)->reason())) {
            m_birthDatePending = true;
            QMetaObject::invokeMethod(this, [this] {
                m_birthDatePending = false;
                userAction(m_birthDate, [this] { afterBirthDateLeft(); });
            }, Qt::QueuedConnection);
        }
    } else if (watched == m_years && type == QEvent::FocusIn) {
        // A return from a message box or another window finds the flag still set and keeps the
        // first starting text, so typing done before the interruption still counts.
        if (!m_yearsFocused) {
            m_yearsFocused = true;
            m_yearsEdited = false;
            m_yearsAtFocus = m_years->Text();
        }
    } else if (watched == m_years && type == QEvent::FocusOut) {
        if (leaves(static_cast<QFocusEvent*>(event)->reason())) {
            // Both conditions are needed: typing 31 over 30 and then restoring 30 is an edit but
            // no change, so the birth date is not replaced by an estimate.
            const bool changed = m_yearsEdited && m_years->Text() != m_yearsAtFocus;
            m_yearsFocused = false;
            m_yearsEdited = false;
            if (changed && !m_busy && !m_yearsPending) {
                m_yearsPending = true;
                QMetaObject::invokeMethod(this, [this] {
                    m_yearsPending = false;
                    userAction(m_years, [this] { afterYearsLeft(); });
                }, Qt::QueuedConnection);
            }
        }
    } else if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter. The name check runs
        // at once rather than queued, before the box itself handles the key.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i < 3; ++i) {
                if (watched == m_names[size_t(i)]) {
                    userAction(m_names[size_t(i)], [this, i] { nameEntered(i); });
                    break;
                }
            }
        }
    }
    return false;   // the events go on to the boxes; the key is not swallowed
}

} // namespace Tavrolin
