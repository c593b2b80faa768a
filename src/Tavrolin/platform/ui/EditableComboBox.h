#pragma once

// An editable combo box, as QComboBox::setEditable(true) makes one, whose drop-down list and
// completer are made when they are first needed: the list at its first opening, the completer
// when the box first takes the focus or a key. setEditable builds both at once, most of what
// such a box costs to create; a record has seven of them and a clerk types into few.

#include <QComboBox>
#include <QPointer>

class QCompleter;

namespace Tavrolin {

class EditableComboBox : public QComboBox {
public:
    explicit EditableComboBox(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void completeFromNowOn();

    // Holds the line edit's completer's place until then; an owner that sets a completer of
    // its own (or none) keeps it.
    QPointer<QCompleter> m_standIn;
};

} // namespace Tavrolin
