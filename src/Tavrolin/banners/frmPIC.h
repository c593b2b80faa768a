#pragma once

// "Paitent Picture" (spelled so): the patient's photograph enlarged, in a window that is not
// modal. One window per user-interface thread, kept in the shared state and reused.

#include "Tavrolin/platform/LiveObject.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;

namespace Tavrolin {

class frmPIC : public QDialog {
    Q_OBJECT
public:
    explicit frmPIC(QWidget* parent = nullptr);
    ~frmPIC() override;

    // The window of this user-interface thread, created on first use and placed over the window
    // of `context` (so that it goes when that window goes).
    static frmPIC& shared(QWidget* context);

    // Puts the picture into the image box (a null image empties it).
    void setPicture(const QImage& picture);
    QImage picture() const { return m_picture; }

    // Shows the window with the picture without making it modal, in front of the others.
    void showPicture(const QImage& picture);

private:
    LiveObject m_live;
    QImage m_picture;
    QLabel* Image1 = nullptr;
    QPushButton* cmdExit = nullptr;
};

} // namespace Tavrolin
