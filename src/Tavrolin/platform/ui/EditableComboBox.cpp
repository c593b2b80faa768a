#include "Tavrolin/platform/ui/EditableComboBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <utility>

namespace Tavrolin {

namespace {

// The completer setLineEdit gives a line edit that has none.
void likeComboBoxDefault(QCompleter* completer, int column)
{
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCompletionColumn(column);
}

} // namespace

EditableComboBox::EditableComboBox(QWidget* parent) : QComboBox(parent)
{
    // What setEditable(true) does, less the list: the line edit, a completer (here one without
    // a model, which costs little), and the size from the style (without which a box on a page
    // not yet shown keeps its line edit where a default-sized box has it).
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    m_standIn = new QCompleter(edit);
    likeComboBoxDefault(m_standIn, modelColumn());
    edit->setCompleter(m_standIn);
    setLineEdit(edit);
    edit->installEventFilter(this);
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
}

void EditableComboBox::completeFromNowOn()
{
    // Gone when an owner set a completer of its own or none: the line edit deletes the one it
    // gives up. Replaced here, it goes the same way.
    if (m_standIn.isNull())
        return;
    const QPointer<QCompleter> standIn = std::exchange(m_standIn, nullptr);
    if (lineEdit() != nullptr && lineEdit()->completer() == standIn) {
        auto* completer = new QCompleter(model(), lineEdit());
        likeComboBoxDefault(completer, modelColumn());
        setCompleter(completer);
    }
}

bool EditableComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            completeFromNowOn();
            break;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void EditableComboBox::focusInEvent(QFocusEvent* event)
{
    completeFromNowOn();
    QComboBox::focusInEvent(event);
}

void EditableComboBox::keyPressEvent(QKeyEvent* event)
{
    completeFromNowOn();
    QComboBox::keyPressEvent(event);
}

void EditableComboBox::inputMethodEvent(QInputMethodEvent* event)
{
    completeFromNowOn();
    QComboBox::inputMethodEvent(event);
}

void EditableComboBox::showPopup()
{
    // setEditable gives an editable box's list a scroll bar where the style scrolls a list with
    // arrows; the list made here gets the same.
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QComboBox::showPopup();
}

} // namespace Tavrolin
