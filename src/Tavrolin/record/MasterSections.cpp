#include "Tavrolin/record/MasterSections.h"

#include <QCoreApplication>

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/Dispatch.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/Failures.h"
#include "Tavrolin/record/RecordForm.h"
#include "Tavrolin/record/RecordQueries.h"

namespace Tavrolin {

namespace {

// The routines serve one table each; a history table would need its own columns.
void requireTable(const QString& table, const char* expected)
{
    if (table.compare(QLatin1StringView(expected), Qt::CaseInsensitive) != 0) {
        throw Error(Error::InvalidProcedureCall,
                    QCoreApplication::translate("Tavrolin::Error", "The patient record reads and writes %1, not %2.")
                        .arg(QLatin1StringView(expected), table));
    }
}

// The host's log, through the user-settings object as it is when the failure happens.
void addlog(const Error& failure)
{
    Dispatch::call(SharedState::current().userSettings(), "addlog", {QVariant(failure.description())});
}

RecordQueries queries()
{
    return RecordQueries(SharedState::current().db());
}

} // namespace

void MasterSections::clear()
{
    m_form.clearMaster();
}

void MasterSections::LoadMaster(const QString& table)
{
    requireTable(table, "tbMaster");
    std::optional<MasterRow>& loaded = m_form.model().master;
    loaded.reset();
    loaded = queries().master(m_form.hospNum());
    if (!loaded)
        return;   // nothing on the form changes
    RecordFields::show(RecordFields::master(), *loaded, m_form);
}

void MasterSections::LoadMaster2(const QString& table)
{
    requireTable(table, "tbMaster2");
    std::optional<Master2Row>& loaded = m_form.model().master2;
    loaded.reset();

    // 1. The query. When it fails, every later step that needs its row fails the same way.
    std::optional<Error> queryFailure;
    reportFailures([&] { loaded = queries().master2(m_form.hospNum()); },
                   [&](const Error& e) {
                       queryFailure = e;
                       addlog(e);
                   });
    const auto row = [&]() -> const Master2Row& {
        if (queryFailure)
            throw *queryFailure;
        return *loaded;
    };

    // 2. No row: the page of relatives stays as it is.
    bool noRow = false;
    reportFailures(
        [&] {
            if (queryFailure)
                throw *queryFailure;
            noRow = !loaded;
        },
        addlog);
    if (noRow)
        return;

    // 3. to 8.: the lookups of page 1, each relative, the education.
    const RowTable<Master2Row>& t = RecordFields::master2();
    for (const int step : RecordFields::steps(t))
        reportFailures([&] { RecordFields::show(t, row(), m_form, step); }, addlog);
}

MasterRow MasterSections::masterFromForm() const
{
    return RecordFields::harvest(RecordFields::master(), m_form);
}

Master2Row MasterSections::master2FromForm() const
{
    return RecordFields::harvest(RecordFields::master2(), m_form);
}

void MasterSections::UpdateMaster(const QString& table)
{
    requireTable(table, "tbMaster");
    queries().updateMaster(m_form.hospNum(), masterFromForm());
}

void MasterSections::UpdateMaster2(const QString& table)
{
    requireTable(table, "tbMaster2");
    queries().updateMaster2(m_form.hospNum(), master2FromForm());
}

} // namespace Tavrolin
