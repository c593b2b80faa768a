#pragma once

// What a clerk sees when another user saved the same entries of the record since it was
// opened: each entry with both values and who saved theirs, a choice per entry (keep mine or
// take theirs, keep mine chosen), and three ways out: save with the choices, reload the record
// (the clerk's edits are dropped), or cancel (nothing saved, the form as it was). Shown through
// showModal; every part is reached by Tab, the choices by the arrow keys, Escape cancels.

#include "Tavrolin/record/RecordMerge.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QPushButton;

namespace Tavrolin {

class SaveConflictDialog : public QDialog {
    Q_OBJECT

public:
    // The results of showModal: Rejected (cancel), Accepted (save with the choices), Reload.
    static constexpr int Reload = 2;

    explicit SaveConflictDialog(const QList<MergeConflict>& conflicts, QWidget* parent = nullptr);

    // The choices, one per conflict in order: true keeps the clerk's value.
    QList<bool> keepMine() const;
    void choose(int conflict, bool keepMine);

    QPushButton* saveButton() const { return m_save; }
    QPushButton* reloadButton() const { return m_reload; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QList<QButtonGroup*> m_choices;
    QPushButton* m_save = nullptr;
    QPushButton* m_reload = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace Tavrolin
