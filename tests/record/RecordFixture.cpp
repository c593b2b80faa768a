/*
 * Sets up and takes down a record control around a fixed clock, so that dates in a test repeat.
 * The clock is fixed and the referral table filled before the control is made, and the control
 * goes before the clock is reset. With a database, the shared connection is set before the harness
 * is built and cleared only once it is gone.
 */
#include "RecordFixture.h"

#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QPushButton>
#include <QTest>

namespace Tavrolin::Testing {

QDateTime RecordHarness::fixedNow()
{
    return QDateTime(QDate(2020, 3, 10), QTime(10, 0));
}

RecordHarness::RecordHarness()
{
    Clock::setFixed(fixedNow());
    FillReferralSources();
    m_record = std::make_unique<ctlPatMaster>();
    ctlPatMasterPrivate::get(m_record.get())->InitForm();
}

RecordHarness::~RecordHarness()
{
    m_record.reset();
    Clock::setFixed(QDateTime());
}

std::unique_ptr<ctlPatMaster> RecordHarness::fresh() const
{
    return std::make_unique<ctlPatMaster>();
}

void RecordHarness::showActive()
{
    m_record->show();
    m_record->activateWindow();
    // Throws because an ASSERT would only leave this helper and let the test run on.
    if (!QTest::qWaitForWindowActive(m_record.get()))
        throw std::runtime_error("the record window did not become active");
}

void RecordHarness::startEditing()
{
    m_record->setRights(QStringLiteral("E"));
    ctlPatMasterPrivate::get(m_record.get())->cmdUpdate()->click();
}

void RecordDbTest::SetUp()
{
    DbTest::SetUp();
    SharedState::current().setConnection(&db());
    h = std::make_unique<RecordHarness>();
}

void RecordDbTest::TearDown()
{
    h.reset();
    SharedState::current().setConnection(nullptr);
    DbTest::TearDown();
}

} // namespace Tavrolin::Testing
