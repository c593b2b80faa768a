#pragma once

// What a clerk would see as a broken window, found from the widgets' geometry: a caption cut
// (a label, button, option or check box narrower than its text), a child running past the
// area of the frame that holds it, and two visible siblings drawn over each other. Each fault
// is one readable line naming the widgets by their object names.

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace Tavrolin::Testing {

struct LayoutRules {
    // Object names of widgets that are meant to stand over a sibling (a box kept in sight over
    // a tab bar, a button laid over a control's corner).
    QStringList mayOverlap;
    // Object names whose subtrees are not looked into (a control tested on its own).
    QStringList skip;
};

// Every fault of `top` and of the visible widgets below it.
QStringList layoutFaults(const QWidget& top, const LayoutRules& rules = {});

// The application's font at a point size for the life of the object (0: as it is). Our
// controls read it when they are built, so build them after it.
class AppFont {
public:
    explicit AppFont(double points);
    ~AppFont();
    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    QFont m_previous;
};

} // namespace Tavrolin::Testing
