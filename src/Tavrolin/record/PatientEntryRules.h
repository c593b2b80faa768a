#pragma once

// What the birth date, age and name boxes of the record do while a clerk types.
//
// - Birth date: before the focus may leave, the date is checked (a whole-year age above 140 or
//   below 0 is refused with "Invalid date..." and the focus goes back); once it has left, the
//   years and months are filled, a future date is refused with "Future Date.", and a partly
//   typed date empties the age.
// - Years: leaving the box after changing it turns the age into January 1 of the estimated
//   year. Clicking in and out without typing changes nothing, so an exact birth date is never
//   replaced by an estimate the clerk did not ask for.
// - Names: Enter checks that the name holds only letters and name punctuation.
//
// A focus change that a message box or another window causes is no leaving: it starts no
// check. The checks that show messages run just after the focus change has finished, never in
// the middle of it.

#include <QObject>
#include <QString>
#include <QVariant>
#include <array>

class QLineEdit;

namespace Tavrolin {

class MaskedEdit;

class PatientEntryRules : public QObject {
    Q_OBJECT
public:
    PatientEntryRules(MaskedEdit* birthDate, MaskedEdit* years, MaskedEdit* months,
                      const std::array<QLineEdit*, 3>& names, QObject* parent = nullptr);

    // The age as of today in years, months and days ("30 year(s) 1 month(s) 15 day(s) old."),
    // written into the years and months boxes, with the over-110 warning. A birth date that is
    // no date or lies in the future gives the empty text and changes nothing.
    QString ExactAge(const QVariant& birthDate);

    // The reactions, as plain calls; the focus and key events run them in the user-action guard.
    // The check before the focus leaves the birth date box: false refuses.
    bool checkBirthDate();
    // After the focus has left the birth date box.
    void birthDateLeft();
    // After the clerk changed the years box and left it.
    void yearsLeft();
    // Enter in name box 0 (last), 1 (first) or 2 (middle).
    void nameEntered(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeAge(const QString& years, const QString& months);
    void afterBirthDateLeft();
    void afterYearsLeft();

    MaskedEdit* m_birthDate;
    MaskedEdit* m_years;
    MaskedEdit* m_months;
    std::array<QLineEdit*, 3> m_names;

    bool m_busy = false;              // a reaction (and maybe its message) is running
    bool m_birthDatePending = false;
    bool m_yearsPending = false;
    bool m_yearsFocused = false;      // the clerk is in the years box (a message box aside)
    bool m_yearsEdited = false;       // ... and has typed in it
    QString m_yearsAtFocus;
};

} // namespace Tavrolin
