#include "support/FakePatient.h"
#include "support/LayoutCheck.h"

#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/banners/frmPIC.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {


struct Window {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    LayoutRules rules;
};

// TAVROLIN_SCREENSHOTS=DIR keeps a picture of every page looked at, to be seen by a person.
void keepPicture(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("TAVROLIN_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

class BannerLayout : public ::testing::TestWithParam<double> {};

} // namespace

// Whole at the default font and at larger ones: no caption cut, nothing past its frame, no two
// controls over each other, on every page of the banner.
TEST_P(BannerLayout, EveryWindowIsWhole)
{
    AppFont font(GetParam());
    const Window windows[] = {
        {"ctlHeader", [] { return std::make_unique<ctlHeader>(); }, {}},
        // "ER" is kept in sight over the right end of the pages.
        {"ctlPHead",
         [] {
             auto banner = std::make_unique<ctlPHead>();
             banner->setMyPexlane(makeFakePatient(FakeStay::InPatient, banner.get()));
             return banner;
         },
         {{QStringLiteral("txtER")}, {}}},
        {"frmPIC", [] { return std::make_unique<frmPIC>(); }, {}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<QWidget> widget = w.make();
        widget->resize(widget->sizeHint());
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        if (auto* tabs = widget->findChild<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                const QStringList faults = layoutFaults(*widget, w.rules);
                EXPECT_TRUE(faults.isEmpty()) << "page " << i << ":\n" << faults.join(u'\n').toStdString();
                keepPicture(*widget, QStringLiteral("%1-%2pt-page%3").arg(QString::fromLatin1(w.name)).arg(QApplication::font().pointSize()).arg(i));
            }
            continue;
        }
        const QStringList faults = layoutFaults(*widget, w.rules);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        keepPicture(*widget, QStringLiteral("%1-%2pt").arg(QString::fromLatin1(w.name)).arg(QApplication::font().pointSize()));
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, BannerLayout, ::testing::Values(0.0, 11.0, 13.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 0 ? std::string("DefaultFont")
                                                    : std::to_string(int(info.param)) + "pt";
                         });
