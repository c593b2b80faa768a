#include "Tavrolin/platform/ui/OptionGroup.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/ui/UserAction.h"

#include <QCoreApplication>
#include <QButtonGroup>
#include <QRadioButton>

namespace Tavrolin {

namespace {

[[noreturn]] void noSuchElement(int index)
{
    throw Error(OptionGroup::kNoSuchElement,
                QCoreApplication::translate("Tavrolin::Error", "Control array element '%1' doesn't exist").arg(index));
}

} // namespace

OptionGroup::OptionGroup(QObject* parent) : QObject(parent), m_group(new QButtonGroup(this))
{
    // The group, not the buttons' parent widget, decides which options exclude each other.
    m_group->setExclusive(true);
}

void OptionGroup::add(int index, QRadioButton* button)
{
    if (m_buttons.count(index))
        throw Error(Error::InvalidProcedureCall, QCoreApplication::translate("Tavrolin::Error", "Option %1 is already in the group").arg(index));
    m_buttons[index] = button;
    m_group->addButton(button, index);
    if (objectName().isEmpty()) {
        const QString name = button->objectName();
        const qsizetype bracket = name.indexOf(u'(');
        if (bracket > 0)
            setObjectName(name.left(bracket));
    }
    // Also when the option was already selected: a click on it runs the reaction again, just as
    // selecting it from code does. Arrow keys and mnemonics arrive as clicks too.
    connect(button, &QRadioButton::clicked, this, [this, button, index] {
        userAction(button, [this, index] { react(index); });
    });
}

void OptionGroup::setReaction(Reaction reaction)
{
    m_reaction = std::move(reaction);
}

QRadioButton* OptionGroup::button(int index) const
{
    const auto it = m_buttons.find(index);
    if (it == m_buttons.end())
        noSuchElement(index);
    return it->second;
}

std::vector<int> OptionGroup::indexes() const
{
    std::vector<int> out;
    out.reserve(m_buttons.size());
    for (const auto& [index, button] : m_buttons)
        out.push_back(index);
    return out;
}

int OptionGroup::selected() const
{
    for (const auto& [index, button] : m_buttons) {
        if (button->isChecked())
            return index;
    }
    return -1;
}

bool OptionGroup::isSelected(int index) const
{
    return button(index)->isChecked();
}

void OptionGroup::select(int index)
{
    button(index)->setChecked(true);   // the exclusive group clears the others
    react(index);
}

void OptionGroup::clear()
{
    // An exclusive group keeps one option checked; let go of that rule for the moment.
    m_group->setExclusive(false);
    for (const auto& [index, button] : m_buttons)
        button->setChecked(false);
    m_group->setExclusive(true);
}

void OptionGroup::react(int index)
{
    if (m_reaction)
        m_reaction(index);
}

} // namespace Tavrolin
