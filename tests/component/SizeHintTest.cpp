// Every control in a host's layout gets its designed size, in the font in use: a grid squeezed
// as small as it goes still gives each control what its children are placed in.

#include "support/LayoutCheck.h"

#include "Tavrolin/component/Factory.h"
#include "Tavrolin/platform/ui/Twips.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace Tavrolin;
using Tavrolin::Testing::AppFont;

namespace {

class SizeHints : public ::testing::TestWithParam<double> {};

std::string fontName(const ::testing::TestParamInfo<double>& info)
{
    return info.param == 0 ? std::string("DefaultFont") : std::to_string(int(info.param)) + "pt";
}

} // namespace

TEST_P(SizeHints, EveryControlKeepsItsDesignedSizeInASqueezedGridLayout)
{
    const AppFont font(GetParam());
    // The designed heights of the two banners a host puts above its own widgets.
    const std::pair<QString, QSize> designed[] = {
        {QStringLiteral("Tavrolin.ctlHeader"), twipsSize(6750, 2595)},
        {QStringLiteral("Tavrolin.ctlPHead"), twipsSize(11805, 1635)},
    };
    for (const QString& id : programmaticIds()) {
        SCOPED_TRACE(id.toStdString());
        QWidget window;
        auto* grid = new QGridLayout(&window);
        QWidget* control = createControl(id, &window);
        ASSERT_NE(control, nullptr);
        grid->addWidget(control, 0, 0);
        // The host's own widget, which takes all the room it is given.
        grid->addWidget(new QPlainTextEdit(&window), 1, 0);
        window.show();
        window.resize(1, 1);
        QApplication::processEvents();

        const QSize hint = control->sizeHint(), least = control->minimumSizeHint();
        ASSERT_TRUE(least.isValid() && !least.isEmpty());
        EXPECT_LE(least.width(), hint.width());
        EXPECT_LE(least.height(), hint.height());
        EXPECT_GE(control->width(), least.width());
        EXPECT_GE(control->height(), least.height());
        for (const auto& [name, size] : designed) {
            if (name == id) {
                EXPECT_EQ(control->height(), size.height());
            }
        }
    }
}

// The hints follow the font: a host at 13 pt gets larger controls than at the designed 9 pt.
TEST(SizeHintsFollowTheFont, LargerAt13PointThanAt9)
{
    for (const QString& id : programmaticIds()) {
        SCOPED_TRACE(id.toStdString());
        QSize at9, at13;
        {
            const AppFont font(9);
            QWidget window;
            at9 = std::unique_ptr<QWidget>(createControl(id, &window))->sizeHint();
        }
        {
            const AppFont font(13);
            QWidget window;
            at13 = std::unique_ptr<QWidget>(createControl(id, &window))->sizeHint();
        }
        EXPECT_GT(at13.width(), at9.width());
        EXPECT_GT(at13.height(), at9.height());
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, SizeHints, ::testing::Values(0.0, 13.0), fontName);
