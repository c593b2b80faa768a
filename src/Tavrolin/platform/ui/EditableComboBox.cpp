#include "Tavrolin/platform/ui/EditableComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace Tavrolin {

EditableComboBox::EditableComboBox(QWidget* parent) : QComboBox(parent)
{
    // What setEditable(true) does, less the list: the line edit, the completer that setLineEdit
    // gives it, and the size from the style (without which a box on a page not yet shown keeps
    // its line edit where a default-sized box has it).
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    setLineEdit(edit);
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
}

void EditableComboBox::showPopup()
{
    // setEditable gives an editable box's list a scroll bar where the style scrolls a list with
    // arrows; the list made here gets the same.
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QComboBox::showPopup();
}

} // namespace Tavrolin
