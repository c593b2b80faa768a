#include "support/Child.h"
#include "support/MessageRecorder.h"

#include "Tavrolin/banners/frmDemographics.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/Modal.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// The window's rules for closing and freeing, worked through frmDemographics::open with a
// record control that is given a hospital number only (the load is the record's own business
// and is exercised by the header's tests).
class DemographicsWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (QDialog* w = SharedState::current().demographicsWindow)
            w->hide();
    }

    // Shows the dialog as a modal call would and runs `act` on it; a window still open
    // afterwards is closed by its close box.
    void onShow(std::function<void(frmDemographics&)> act)
    {
        m_modal.reset();
        m_modal.emplace([this, act = std::move(act)](QDialog& dialog) {
            ++shown;
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                ADD_FAILURE() << "the window was not shown";
            act(static_cast<frmDemographics&>(dialog));
            if (dialog.isVisible())
                dialog.close();
            return dialog.result();
        });
    }

    // Opens the window for hospital number `hospNum`, keeping a watch on its record control.
    void open(const QString& hospNum, const QString& caption = QString())
    {
        frmDemographics::open(&host, [&](frmDemographics& window, ctlPatMaster& r) {
            EXPECT_EQ(r.MyHospNum(), QString()) << "a new record control for every opening";
            record = &r;
            r.setHospNum(hospNum);
            if (!caption.isEmpty())
                window.setWindowTitle(caption);
        });
    }

    QWidget host;
    MessageRecorder messages;
    std::optional<ScopedModalHandler> m_modal;
    QPointer<ctlPatMaster> record;
    int shown = 0;
};

TEST_F(DemographicsWindow, LaidOutAsDesignedWithCloseOverTheRecord)
{
    onShow([&](frmDemographics& window) {
        EXPECT_EQ(window.objectName(), QStringLiteral("frmDemographics"));
        EXPECT_EQ(window.size(), twipsSize(11445, 10275));
        ctlPatMaster& r = child<ctlPatMaster>(window, "ctlPatMaster1");
        EXPECT_EQ(&r, record.data());
        EXPECT_EQ(r.geometry(), twipsRect(0, 0, 11535, 10215));
        QPushButton& close = child<QPushButton>(window, "cmdCancel");
        EXPECT_EQ(close.text(), QStringLiteral("Clos&e"));
        EXPECT_EQ(close.geometry(), twipsRect(9720, 960, 1500, 435));
        EXPECT_EQ(window.childAt(close.geometry().center()), &close) << "the button lies over the record";
        EXPECT_FALSE(close.isDefault() || close.autoDefault()) << "Enter belongs to the record's boxes";
    });
    open(QStringLiteral("00001234"));
    EXPECT_EQ(shown, 1);
}

TEST_F(DemographicsWindow, CloseClosesWithoutSavingAndTheRecordIsFreedOnlyAfterwards)
{
    onShow([&](frmDemographics& window) {
        child<QPushButton>(window, "cmdCancel").click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), QDialog::Rejected);
        ASSERT_FALSE(record.isNull()) << "still alive while the modal call runs";
        EXPECT_EQ(record->MyHospNum(), QStringLiteral("00001234"));
    });
    open(QStringLiteral("00001234"));
    EXPECT_TRUE(record.isNull()) << "freed once the modal call has returned";
    EXPECT_EQ(frmDemographics::shared(&host).currentRecord(), nullptr);
    EXPECT_TRUE(messages.empty()) << "nothing saved, nothing said";
}

// Saved comes from inside the record control's own save: the window closes, but the control
// that is still running must live on until the modal call returns (a sanitizer build tells).
TEST_F(DemographicsWindow, SavedClosesTheWindowAndTheRecordOutlivesTheHandler)
{
    onShow([&](frmDemographics& window) {
        ASSERT_FALSE(record.isNull());
        emit record->Saved();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), QDialog::Accepted);
        ASSERT_FALSE(record.isNull());
        // What the record's own code does after raising the event.
        record->setMyRights(QStringLiteral("E"));
        EXPECT_EQ(record->MyHospNum(), QStringLiteral("00001234"));
    });
    open(QStringLiteral("00001234"));
    EXPECT_TRUE(record.isNull());
}

TEST_F(DemographicsWindow, EveryOpeningGetsANewRecordControlAndTheDesignedCaption)
{
    QPointer<ctlPatMaster> first;
    onShow([&](frmDemographics& window) {
        first = record;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrolin - JUAN (1 | 2)"));
    });
    open(QStringLiteral("1"), QStringLiteral("Tavrolin - JUAN (1 | 2)"));
    EXPECT_TRUE(first.isNull());

    onShow([&](frmDemographics& window) {
        EXPECT_FALSE(record.isNull());
        EXPECT_EQ(record->MyHospNum(), QStringLiteral("2"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrolin Record")) << "a caller that sets none";
    });
    open(QStringLiteral("2"));
    EXPECT_EQ(shown, 2);
}

TEST_F(DemographicsWindow, OneWindowForTheThreadPlacedOverTheCaller)
{
    QWidget other;
    frmDemographics& a = frmDemographics::shared(&host);
    frmDemographics& b = frmDemographics::shared(&other);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(SharedState::current().demographicsWindow.data(), &a);
    EXPECT_EQ(a.parentWidget(), &other);
    EXPECT_TRUE(a.isWindow());
}

TEST_F(DemographicsWindow, AFailedPreparationShowsNoWindowAndReachesTheCaller)
{
    onShow([&](frmDemographics&) { ADD_FAILURE() << "no window may open"; });
    try {
        frmDemographics::open(&host, [&](frmDemographics&, ctlPatMaster& r) {
            record = &r;
            throw Error(91, QStringLiteral("Object variable or With block variable not set"));
        });
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 91);
    }
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(record.isNull()) << "the half-loaded record is not kept for the next opening";
    EXPECT_FALSE(frmDemographics::shared(&host).isVisible());

    onShow([](frmDemographics&) {});
    open(QStringLiteral("3"));
    EXPECT_EQ(shown, 1) << "the next opening works";
}

// A host that opens the window again while it is open (from a timer, say) must not replace the
// record under the clerk's hands.
TEST_F(DemographicsWindow, OpeningItWhileItIsOpenIsAnError)
{
    onShow([&](frmDemographics&) {
        QPointer<ctlPatMaster> mine = record;
        try {
            frmDemographics::open(&host, [](frmDemographics&, ctlPatMaster& r) { r.setHospNum(QStringLiteral("OTHER")); });
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 400);
            EXPECT_EQ(e.description(), QStringLiteral("Form already displayed; can't show modally"));
        }
        ASSERT_FALSE(mine.isNull());
        EXPECT_EQ(mine->MyHospNum(), QStringLiteral("00001234"));
    });
    open(QStringLiteral("00001234"));
    EXPECT_EQ(shown, 1);
}

} // namespace
