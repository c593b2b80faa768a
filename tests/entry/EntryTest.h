#pragma once

// The fixture of the address and contact tests: both backends with the real geography, the
// database as the shared connection, message boxes recorded instead of shown, and a way to
// work a lookup field's browse dialog as a clerk would.

#include "support/DbTest.h"

#include "platform/ui/MsgBox.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace Tavrolin {
class ctlBrowseList;
}

namespace Tavrolin::Testing {

class EntryTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Messages shown since the test began.
    std::vector<Message> messages;

    // Presses the field's "..." button; in the dialog that opens, searches for `search` and
    // selects the first listed row (code, description[, second description]) that `pick`
    // accepts, or cancels when none does. Gives whether a row was selected.
    bool choose(ctlBrowseList& field, const QString& search,
                const std::function<bool(const QStringList& row)>& pick);
    // Presses the field's "..." button, lists what the dialog offers for `search` (all rows,
    // not only the top ones) and cancels.
    std::vector<QStringList> offered(ctlBrowseList& field, const QString& search = QString());

    // One text column of the first row of fixed test SQL with bound values.
    QString scalar(const QString& sql, const QVariantList& values = {});
    QStringList column(const QString& sql, const QVariantList& values = {});
};

} // namespace Tavrolin::Testing
