#pragma once

// The record tests: a ctlPatMaster set up as a host's write of the admission number sets it up,
// the clock fixed at 03/10/2020 10:00 AM, the shared referral table filled and every message
// recorded. RecordDbTest adds the database (both backends) as the shared connection.

#include "support/Child.h"
#include "support/DbTest.h"
#include "support/MessageRecorder.h"

#include "Tavrolin/record/ctlPatMaster.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <ostream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

class QWidget;

namespace Tavrolin::Testing {

// What the record fixtures share; lives for one test.
class RecordHarness {
public:
    static QDateTime fixedNow();   // 03/10/2020 10:00:00 AM

    RecordHarness();
    ~RecordHarness();

    // A control as the host has it after writing the admission number (minus the load).
    ctlPatMaster& record() { return *m_record; }
    // A control straight from creation, before any set-up.
    std::unique_ptr<ctlPatMaster> fresh() const;

    // The descendant of that name and type; fails the test when there is none.
    template <class T>
    T* find(QWidget* in, const QString& name) const
    {
        return &child<T>(*in, name);
    }
    template <class T>
    T* find(const QString& name) const
    {
        return find<T>(m_record.get(), name);
    }

    // Shows the control as a window and waits until it is the active one.
    void showActive();
    // "&Update", as the clerk presses it (after Rights "E").
    void startEditing();

    MessageRecorder messages;

private:
    std::unique_ptr<ctlPatMaster> m_record;
};

class RecordTest : public ::testing::Test, public RecordHarness {};

class RecordDbTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<RecordHarness> h;
};

} // namespace Tavrolin::Testing
