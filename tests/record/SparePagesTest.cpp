// Pages built ahead: a control that takes them is the control that builds its own, and a set
// built under other fonts, colours, styles, locales or translations is never used.

#include "RecordFixture.h"

#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/FamilyPage.h"
#include "Tavrolin/record/PatientPage.h"
#include "Tavrolin/record/SparePages.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QPalette>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <QWidget>
#include <functional>

namespace Tavrolin::Testing {
namespace {

using namespace Qt::StringLiterals;

// Every widget of the control as a line of what a clerk or a host could tell apart, then the
// Tab order from the control's first box round again.
QStringList describe(QWidget& root)
{
    QStringList lines;
    const std::function<void(QWidget&, const QString&)> walk = [&](QWidget& w, const QString& path) {
        QString line = path + u' ' + QString::fromLatin1(w.metaObject()->className());
        const QRect g = w.geometry();
        line += u" %1,%2 %3x%4"_s.arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        line += w.isVisibleTo(&root) ? u" shown"_s : u" hidden"_s;
        line += w.isEnabled() ? u" enabled"_s : u" disabled"_s;
        line += u" focus=%1 font=%2"_s.arg(int(w.focusPolicy())).arg(w.font().toString());
        for (const char* property : {"text", "title", "plainText", "toolTip", "currentText", "readOnly", "checked"}) {
            const QVariant v = w.property(property);
            if (v.isValid())
                line += u" %1=%2"_s.arg(QLatin1StringView(property), v.toString());
        }
        line += u" name="_s + w.accessibleName();
        lines << line;
        int k = 0;
        for (QObject* child : w.children()) {
            if (auto* c = qobject_cast<QWidget*>(child))
                walk(*c, path + u'/' + (c->objectName().isEmpty() ? QString::number(k) : c->objectName()));
            ++k;
        }
    };
    walk(root, root.objectName());
    QStringList chain;
    for (QWidget* w = root.nextInFocusChain(); w && w != &root && chain.size() < 5000; w = w->nextInFocusChain())
        chain << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    lines << u"tab order: "_s + chain.join(u' ');
    return lines;
}

// The control as a host has it after writing the admission number, without a record.
QStringList setUpControl()
{
    ctlPatMaster record;
    ctlPatMasterPrivate::get(&record)->InitForm();
    record.resize(record.sizeHint());
    QStringList lines = describe(record);
    // And each page as drawn, pixel for pixel.
    QTabWidget* tabs = ctlPatMasterPrivate::get(&record)->SSTab1();
    for (int tab : {ctlPatMasterPrivate::kPage1, ctlPatMasterPrivate::kPage2, ctlPatMasterPrivate::kPage3}) {
        tabs->setCurrentIndex(tab);
        const QImage image = record.grab().toImage();
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        lines << u"page %1 drawn: %2"_s.arg(tab).arg(QString::fromLatin1(
                     QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
    }
    return lines;
}

// Restores the application's look and pages built ahead after each test.
class SparePagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_font = QApplication::font();
        m_palette = QApplication::palette();
        m_styleSheet = qApp->styleSheet();
        m_locale = QLocale();
        ctlPatMaster::setBuildAheadEnabled(true);
    }
    void TearDown() override
    {
        QApplication::setFont(m_font);
        QApplication::setPalette(m_palette);
        qApp->setStyleSheet(m_styleSheet);
        QLocale::setDefault(m_locale);
        ctlPatMaster::setBuildAheadEnabled(true);
    }

    // The control built fresh and on pages built ahead.
    void expectSameControlBothWays()
    {
        ctlPatMaster::setBuildAheadEnabled(false);
        const QStringList fresh = setUpControl();
        ctlPatMaster::setBuildAheadEnabled(true);
        SparePages::finishNow();
        ASSERT_TRUE(SparePages::ready());
        const QStringList ahead = setUpControl();
        EXPECT_FALSE(SparePages::ready()) << "the control did not take the pages built ahead";
        ASSERT_EQ(ahead.size(), fresh.size());
        for (qsizetype i = 0; i < fresh.size(); ++i)
            ASSERT_EQ(ahead[i], fresh[i]) << "line " << i;
    }

private:
    QFont m_font;
    QPalette m_palette;
    QString m_styleSheet;
    QLocale m_locale;
};

TEST_F(SparePagesTest, AControlOnPagesBuiltAheadIsTheControlThatBuildsItsOwn)
{
    {
        SCOPED_TRACE("default font");
        expectSameControlBothWays();
    }
    QFont big = QApplication::font();
    big.setPointSize(13);
    QApplication::setFont(big);
    {
        SCOPED_TRACE("13 pt");
        expectSameControlBothWays();
    }
}

// Answers every text of the record's first page with a marked text of its own.
class MarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QLatin1StringView(context) == "Tavrolin::PatientPage"_L1)
            return u"[["_s + QString::fromUtf8(source) + u"]]"_s;
        return QString();
    }
};

TEST_F(SparePagesTest, ASetBuiltUnderAnotherLookOrLanguageIsNotUsed)
{
    MarkingTranslator marking;
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    } cases[] = {
        {"application font",
         [] {
             QFont f = QApplication::font();
             f.setPointSize(f.pointSize() + 3);
             QApplication::setFont(f);
         },
         [] {}},
        {"application palette",
         [] {
             QPalette p = QApplication::palette();
             p.setColor(QPalette::Base, Qt::yellow);
             QApplication::setPalette(p);
         },
         [] {}},
        {"style sheet", [] { qApp->setStyleSheet(u"QLineEdit { color: navy; }"_s); }, [] { qApp->setStyleSheet(QString()); }},
        {"default locale", [] { QLocale::setDefault(QLocale(QLocale::Filipino, QLocale::Philippines)); }, [] {}},
        {"translator installed", [&] { QCoreApplication::installTranslator(&marking); },
         [&] { QCoreApplication::removeTranslator(&marking); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SparePages::finishNow();
        ASSERT_TRUE(SparePages::ready());
        c.change();
        EXPECT_FALSE(SparePages::ready());
        // The control built now has what the change brought.
        ctlPatMaster record;
        if (QLatin1StringView(c.what) == "translator installed"_L1) {
            const QStringList lines = describe(record);
            EXPECT_TRUE(lines.join(u'\n').contains(u"[["_s)) << "captions built before the translator";
        }
        c.undo();
        TearDown();   // back to the look the test began with
    }
}

TEST_F(SparePagesTest, TheIdleTimeAfterAControlBuildsTheNextOnesPagesUnlessTurnedOff)
{
    // Drop any set left by another test, so that the next is this control's.
    SparePages::setEnabled(false);
    SparePages::setEnabled(true);
    {
        ctlPatMaster record;
        EXPECT_FALSE(SparePages::ready());
        QTest::qWait(SparePages::kIdleMilliseconds / 2);
        EXPECT_FALSE(SparePages::ready()) << "built before the idle time";
        EXPECT_TRUE(QTest::qWaitFor([] { return SparePages::ready(); }, 5000));
    }
    // Off: the set goes, and none is built again.
    ctlPatMaster::setBuildAheadEnabled(false);
    EXPECT_FALSE(ctlPatMaster::isBuildAheadEnabled());
    EXPECT_FALSE(SparePages::ready());
    {
        ctlPatMaster record;
        QTest::qWait(SparePages::kIdleMilliseconds * 3);
        EXPECT_FALSE(SparePages::ready());
    }
}

} // namespace
} // namespace Tavrolin::Testing
