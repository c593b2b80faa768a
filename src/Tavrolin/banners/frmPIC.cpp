/*
 * Shows one photograph in a fixed-size, non-modal dialog. A caller gets the window from shared and
 * hands it an image through showPicture, which fills the label through setPicture before bringing
 * the window to the front.
 */
#include "Tavrolin/banners/frmPIC.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/ui/Twips.h"
#include "Tavrolin/platform/ui/SharedWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace Tavrolin {

frmPIC::frmPIC(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPIC"));
    setWindowTitle(tr("Paitent Picture"));
    setModal(false);
    setFixedSize(twipsSize(7260, 5430));
    setSizeGripEnabled(false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(0, 0, 5000, 5000));
    Image1->setAlignment(Qt::AlignCenter);

    cmdExit = new QPushButton(tr("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(twipsRect(5280, 120, 1455, 375));
    cmdExit->setAutoDefault(false);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
}

frmPIC::~frmPIC() = default;

frmPIC& frmPIC::shared(QWidget* context)
{
    return sharedWindow<frmPIC>(SharedState::current().pictureWindow, context);
}

void frmPIC::setPicture(const QImage& picture)
{
    // Keeps the image at full size, null included, so picture() returns what was given and not the
    // scaled copy on the label.
    m_picture = picture;
    if (picture.isNull()) {
        Image1->clear();
        return;
    }
    // The whole photograph, as large as the box allows, never stretched out of shape.
    Image1->setPixmap(QPixmap::fromImage(picture.scaled(Image1->size(),
                                                        Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void frmPIC::showPicture(const QImage& picture)
{
    setPicture(picture);
    show();
    // show() does nothing for a window that is already visible, so a reused one that lies behind
    // others needs the raise.
    raise();
    activateWindow();
}

} // namespace Tavrolin
