#pragma once

#include <QAnyStringView>
#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// How the demonstration windows write on their pictures.
namespace DemoLook {

inline const QColor white{0xff, 0xff, 0xff};
inline const QColor ink{0x1f, 0x2a, 0x38};
inline const QColor warning{0xff, 0xe0, 0x4a};
inline const QColor alarm{0xb0, 0x1c, 0x1c};

// A label in bold at the pixel size, wrapped, with a transparent background.
QLabel *text(QWidget *parent, QAnyStringView name, const QRect &geometry, const QString &text, const QColor &colour,
             int pixelSize = 12);

} // namespace DemoLook
