/*
 * Fills a group box style option by hand and asks the frame's own style for the label's rectangle,
 * so the answer follows the style and font in use.
 */
#include "Tavrolin/platform/ui/GroupBoxCaption.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace Tavrolin {

QRect groupBoxCaption(const QGroupBox& frame)
{
    if (frame.title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    return frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame);
}

} // namespace Tavrolin
