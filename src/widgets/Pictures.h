#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>

class QWidget;

// The program's pictures, all drawn here with QPainter: the images of the
// element tree, the pictures of the splash and the about box, the window icon
// and a few small glyphs. A device pixel ratio above 1 gives a sharper picture
// of the same logical size.
namespace Pictures {

// The images of the element tree, 16 x 16 each. The index is the element kind:
// 0 output, 1 computer, 2 printer, 3 user group, 4 user, 5 location,
// 6 building, 7 room, 8 cost centre, 9 to 11 pictures of the list reports
// (account, printer counters, consumables), 12 virtual output, 13 virtual
// printer, 14 printer ready for cost calculation.
inline constexpr int nodeImageCount = 15;
inline constexpr int nodeImageSize = 16;

// A null pixmap for an index outside 0..14.
QPixmap nodeImage(int index, qreal devicePixelRatio = 1.0);
// The same image at 1x and 2x, for views that follow the screen's ratio.
QIcon nodeIcon(int index);
// All fifteen images in index order: the tree's image list.
QList<QPixmap> imageList(qreal devicePixelRatio = 1.0);

// Circular arrows, 65 x 57, shown where the tree is while it is rebuilt.
QPixmap refreshPicture(qreal devicePixelRatio = 1.0);
// A hand that carries a printer, 24 x 24: the printer is shared.
QPixmap sharePicture(qreal devicePixelRatio = 1.0);
// Background of the connection splash with the product name.
QPixmap splashPicture(const QSize &size, qreal devicePixelRatio = 1.0);
// Where the splash picture of that size shows the product's mark and name
// (its lower right corner); the splash's texts keep out of it.
QRect splashMarkArea(const QSize &size);
// The product's mark: a page with a chart and a coin on a blue tile.
QPixmap logoPicture(int size = 64, qreal devicePixelRatio = 1.0);
// Banner of the about box, 347 x 56: from the computer over the printer to the
// costs.
QPixmap aboutPicture(qreal devicePixelRatio = 1.0);
// The window icon in the usual sizes from 16 to 256.
QIcon applicationIcon();

// Frames of the computer-search animation (a magnifier circling over a
// computer), numbered 1 to computerSearchFrameCount, on a clear background.
inline constexpr int computerSearchFrameCount = 8;
inline constexpr QSize computerSearchSize{80, 50};
QPixmap computerSearchFrame(int frame, qreal devicePixelRatio = 1.0);

// The buttons of the outputs report, 16 x 16: HTML pages (a page with a
// globe), a PDF file (a page with a red "PDF" band) and the preview (a page
// under a magnifier). Disabled, a button shows its picture grey and faint.
enum class ReportButton { Html, Pdf, Preview };
QIcon reportButtonIcon(ReportButton button);

// Button glyphs of OK and Cancel, 16 x 16.
QIcon okGlyph();
QIcon cancelGlyph();
// More button glyphs, 16 x 16: a plus (new), circular arrows (start again),
// a magnifier (search), a funnel (filter) and two sheets (copy).
QIcon plusGlyph();
QIcon restartGlyph();
QIcon searchGlyph();
QIcon filterGlyph();
QIcon copyGlyph();

// The printer of the printer details window, 88 x 76: a laser printer with
// paper going in at the back and a printed sheet coming out at the front.
inline constexpr QSize printerPictureSize{88, 76};
QPixmap printerPicture(qreal devicePixelRatio = 1.0);
// A broad arrow, 40 x 28, pointing to the left or to the right.
inline constexpr QSize pointerPictureSize{40, 28};
QPixmap pointerPicture(bool left, qreal devicePixelRatio = 1.0);
// A white tick on a green disc, 16 x 16: a place that holds what it should.
QPixmap okTickPicture(qreal devicePixelRatio = 1.0);

// The two background colours of the program's windows.
QColor silverColour();
QColor creamColour();
void setWindowColour(QWidget *window, const QColor &colour);

} // namespace Pictures
