#pragma once

// An editable combo box, as QComboBox::setEditable(true) makes one, whose drop-down list is
// made when it is first opened. setEditable builds the list's window, view and delegate at once,
// most of what such a box costs to create; a record has seven of them and rarely opens one.

#include <QComboBox>

namespace Tavrolin {

class EditableComboBox : public QComboBox {
public:
    explicit EditableComboBox(QWidget* parent = nullptr);

    void showPopup() override;
};

} // namespace Tavrolin
