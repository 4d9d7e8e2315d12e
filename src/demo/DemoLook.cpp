/*
 * Makes the bold, wrapping labels of the demonstration windows from Form::caption. Font and
 * palette are changed as copies, so they have to be set on the label again.
 */
#include "demo/DemoLook.h"

#include "widgets/FormBuilder.h"

#include <QLabel>

namespace DemoLook {

QLabel *text(QWidget *parent, QAnyStringView name, const QRect &geometry, const QString &text, const QColor &colour,
             int pixelSize)
{
    QLabel *label = Form::caption(parent, name, geometry, text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setWordWrap(true);
    return label;
}

} // namespace DemoLook
