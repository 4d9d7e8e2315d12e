#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

// The pictures of the demonstration windows: a client workstation as a user
// sees it, and the way of a print job through the system. Drawn with
// QPainter like the others.
namespace Pictures {

// The client's desktop, 640 x 460: desktop icons, a word processor with the
// product's manual and the taskbar.
QPixmap clientDesktopPicture(qreal devicePixelRatio = 1.0);
// The client analysing a job, screens 1 to 4 (read, pages, coverage,
// result), 200 x 140 each.
QPixmap analysisScreenPicture(int screen, qreal devicePixelRatio = 1.0);
// The client's window with the cost of the job on each installed printer,
// 300 x 170.
QPixmap costWindowPicture(qreal devicePixelRatio = 1.0);
// The frame of the simulated print dialog, 389 x 233.
QPixmap printDialogPicture(qreal devicePixelRatio = 1.0);
// The frame of the client installation, 433 x 169.
QPixmap installerPicture(qreal devicePixelRatio = 1.0);

// A monitor on its stand, 260 x 212; its screen spans 10..250 x 10..182.
QPixmap workstationPicture(qreal devicePixelRatio = 1.0);
// A printing application's window, 220 x 140; its content starts at (4, 24).
QPixmap applicationWindowPicture(qreal devicePixelRatio = 1.0);
// The application's content, stages 1 to 5 (the document, the File menu, the
// print dialog, printing, printed), 212 x 112 each.
QPixmap applicationStagePicture(int stage, qreal devicePixelRatio = 1.0);
enum class ArrowDirection { Right, Down };
// A broad arrow filling the size.
QPixmap arrowPicture(const QSize &size, ArrowDirection direction, const QColor &colour, qreal devicePixelRatio = 1.0);
// A office printer, 150 x 130, waiting or with a printed sheet coming out.
QPixmap bigPrinterPicture(bool printed, qreal devicePixelRatio = 1.0);
// The counting file of a job, 32 x 40.
QPixmap zamFilePicture(qreal devicePixelRatio = 1.0);
// The receiver's server, 64 x 80.
QPixmap receiverPicture(qreal devicePixelRatio = 1.0);
// The database, 64 x 80.
QPixmap databasePicture(qreal devicePixelRatio = 1.0);
// A spark: the database writes, 36 x 36.
QPixmap writeFlashPicture(qreal devicePixelRatio = 1.0);
// A check mark on a green disc: stored, 32 x 32.
QPixmap storedPicture(qreal devicePixelRatio = 1.0);

} // namespace Pictures
