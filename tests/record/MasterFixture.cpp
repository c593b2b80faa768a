/*
 * Points the shared state at the test database and a user-settings object, then builds the record
 * form on top of them. A test writes the patient's numbers, with IdNum last because that write
 * starts the load, then presses save and reads the stored rows back. SetUp fills the state before
 * the form exists, and TearDown destroys the form before it clears the state.
 */
#include "MasterFixture.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QPushButton>

namespace Tavrolin::Testing {

void MasterFormTest::SetUp()
{
    RecordDataTest::SetUp();
    SharedState& state = SharedState::current();
    state.setConnection(&db());
    settings = std::make_unique<FakeUserSettings>(&db(), QStringLiteral("EMP001"));
    state.setUserSettings(settings.get());
    state.setUserId(QStringLiteral("CLERK9"));
    h = std::make_unique<RecordHarness>();
}

void MasterFormTest::TearDown()
{
    h.reset();
    SharedState& state = SharedState::current();
    // The state holds a plain pointer to the settings object, so it is cleared before the object
    // is freed.
    state.setUserSettings(nullptr);
    state.setUserId(QString());
    state.setConnection(nullptr);
    settings.reset();
    RecordDataTest::TearDown();
}

void MasterFormTest::open(const QString& hospNum, const QString& idNum)
{
    record().setHospNum(hospNum);
    record().setIdNum(idNum);
}

void MasterFormTest::pressSave()
{
    ctlPatMasterPrivate::get(&record())->cmdOptions(0)->click();
}

StoredRow MasterFormTest::row(const QString& table, const QString& hospNum)
{
    return readRow(table, {{QStringLiteral("HospNum"), hospNum}});
}

int MasterFormTest::historyRows(const QString& table, const QString& hospNum)
{
    return count(table, {{QStringLiteral("HospNum"), hospNum}});
}

} // namespace Tavrolin::Testing
