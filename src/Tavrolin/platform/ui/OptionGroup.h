#pragma once

// One set of option buttons that belong together (a classic option-button array): exclusive,
// addressed by each button's index in its array (indexes need not start at 0 or be contiguous),
// with one reaction for the whole set that receives the index.
//
// Selecting an option from code has the same effects as a click on it: the other options are
// cleared and the reaction runs once, whether the option was already selected or not. A click
// runs the reaction inside the user-action guard; a selection from code runs it as a plain call,
// so that its error goes back to the code that selected.

#include <QObject>
#include <functional>
#include <map>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace Tavrolin {

class OptionGroup : public QObject {
    Q_OBJECT
public:
    // The platform's "Control array element doesn't exist".
    static constexpr int kNoSuchElement = 340;

    using Reaction = std::function<void(int index)>;

    explicit OptionGroup(QObject* parent = nullptr);

    // Adds the button under its index; the group does not own it. A group without a name takes
    // its array's from the first button named as an element of one ("optSex(0)": "optSex").
    void add(int index, QRadioButton* button);
    void setReaction(Reaction reaction);

    // The button of that index; error 340 when there is none.
    QRadioButton* button(int index) const;
    bool contains(int index) const { return m_buttons.count(index) != 0; }
    // The indexes, ascending.
    std::vector<int> indexes() const;

    // The selected index, or -1 when no option is selected.
    int selected() const;
    bool isSelected(int index) const;

    // As a click on the option (see above); error 340 for an unknown index.
    void select(int index);
    // No option selected afterwards; the reaction does not run.
    void clear();

private:
    void react(int index);

    QButtonGroup* m_group;
    std::map<int, QRadioButton*> m_buttons;
    Reaction m_reaction;
};

} // namespace Tavrolin
