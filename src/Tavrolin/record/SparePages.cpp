#include "Tavrolin/record/SparePages.h"

#include "Tavrolin/record/AccountPage.h"
#include "Tavrolin/record/FamilyPage.h"
#include "Tavrolin/record/PatientPage.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QTimer>

namespace Tavrolin {

namespace {

// What a page takes from the application while it is built.
struct Conditions {
    QFont font;
    QPalette palette;
    const QStyle* style = nullptr;
    QString styleName;
    QString styleSheet;
    QLocale locale;
    Qt::LayoutDirection direction = Qt::LeftToRight;

    static Conditions now()
    {
        Conditions c;
        c.font = QApplication::font();
        c.palette = QApplication::palette();
        c.style = QApplication::style();
        c.styleName = c.style ? c.style->name() : QString();
        c.styleSheet = qApp->styleSheet();
        c.locale = QLocale();
        c.direction = QGuiApplication::layoutDirection();
        return c;
    }
    bool operator==(const Conditions& o) const
    {
        return font == o.font && palette == o.palette && style == o.style && styleName == o.styleName
               && styleSheet == o.styleSheet && locale == o.locale && direction == o.direction;
    }
};

// A translator installed or removed reaches the application as one event, sent at once; the
// pages' captions were translated when they were built.
class LanguageWatch : public QObject {
public:
    bool changed = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            changed = true;
        return false;
    }
};

struct Pool {
    bool enabled = true;
    bool scheduled = false;
    // Passes queued before the last switch off do nothing.
    unsigned generation = 0;
    bool cleanupRegistered = false;
    Conditions builtUnder;
    LanguageWatch* watch = nullptr;
    // Owned; deleted before the application is (see cleanup).
    PatientPage* patient = nullptr;
    FamilyPage* family = nullptr;
    AccountPage* account = nullptr;

    bool empty() const { return !patient && !family && !account; }
    bool complete() const { return patient && family && account; }
    bool current() const { return !(watch && watch->changed) && builtUnder == Conditions::now(); }
    bool ready() const { return complete() && current(); }
    void drop()
    {
        delete patient;
        delete family;
        delete account;
        patient = nullptr;
        family = nullptr;
        account = nullptr;
        if (watch) {
            qApp->removeEventFilter(watch);
            delete watch;
            watch = nullptr;
        }
    }
    // Drops the set and makes the passes queued so far do nothing.
    void stop()
    {
        drop();
        scheduled = false;
        ++generation;
    }
    // Widgets must go while the application still stands; a static's destructor runs too late.
    void registerCleanup();
};

Pool& pool()
{
    static Pool p;
    return p;
}

void cleanup()
{
    Pool& p = pool();
    p.stop();
    p.cleanupRegistered = false;
}

void Pool::registerCleanup()
{
    if (!cleanupRegistered) {
        qAddPostRoutine(cleanup);
        cleanupRegistered = true;
    }
}

// Builds one missing page of the spare set; true when the set is complete.
bool buildOne()
{
    Pool& p = pool();
    if (!p.empty() && !p.current())
        p.drop();
    if (p.empty()) {
        p.builtUnder = Conditions::now();
        p.watch = new LanguageWatch;
        qApp->installEventFilter(p.watch);
    }
    if (!p.patient)
        p.patient = new PatientPage;
    else if (!p.family)
        p.family = new FamilyPage;
    else if (!p.account)
        p.account = new AccountPage;
    return p.complete();
}

void buildPass(unsigned generation)
{
    Pool& p = pool();
    if (generation != p.generation)
        return;
    if (!p.enabled) {
        p.scheduled = false;
        return;
    }
    if (buildOne())
        p.scheduled = false;
    else
        QTimer::singleShot(0, qApp, [generation] { buildPass(generation); });
}

} // namespace

namespace SparePages {

RecordPages take()
{
    Pool& p = pool();
    if (p.ready()) {
        RecordPages pages{p.patient, p.family, p.account};
        p.patient = nullptr;
        p.family = nullptr;
        p.account = nullptr;
        p.drop();
        return pages;
    }
    return RecordPages{new PatientPage, new FamilyPage, new AccountPage};
}

void prepare()
{
    Pool& p = pool();
    if (!p.enabled || p.scheduled || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (p.ready())
        return;
    p.registerCleanup();
    p.scheduled = true;
    QTimer::singleShot(kIdleMilliseconds, qApp, [generation = p.generation] { buildPass(generation); });
}

void finishNow()
{
    Pool& p = pool();
    if (!p.enabled || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    p.registerCleanup();
    while (!buildOne()) {
    }
}

bool ready()
{
    return pool().ready();
}

void setEnabled(bool on)
{
    Pool& p = pool();
    p.enabled = on;
    if (!on)
        p.stop();
}

bool enabled()
{
    return pool().enabled;
}

} // namespace SparePages

} // namespace Tavrolin
