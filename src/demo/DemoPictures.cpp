/*
 * Paints the pictures of the demonstration windows in code: the client's desktop and dialogs, and
 * the stations of a print job. Each public function gives drawSmooth a size, a pixel ratio and a
 * lambda that paints in coordinates of that size. The lambdas share the small painters of the
 * unnamed namespace; classicWindow returns the area inside its frame, and callers place their
 * content relative to it. Pen, brush and font mostly stay set on the painter after a helper
 * returns, so a step sets what it needs before it draws.
 */
#include "demo/DemoPictures.h"

#include "widgets/PictureDrawing.h"
#include "widgets/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <array>

namespace Pictures {

namespace {

// ---------------------------------------------------------------------------
// The classic desktop look of the client's windows.

const QColor face(0xd4, 0xd0, 0xc8);
const QColor faceLight(0xff, 0xff, 0xff);
const QColor faceShadow(0x80, 0x80, 0x80);
const QColor faceDark(0x40, 0x40, 0x40);
const QColor titleFrom(0x0a, 0x24, 0x6a);
const QColor titleTo(0xa6, 0xca, 0xf0);
const QColor desktopBlue(0x3a, 0x6e, 0xa5);
const QColor textInk(0x1f, 0x2a, 0x38);
const QColor lineInk(0x9a, 0xa5, 0xb3);
const QColor selection(0x0a, 0x24, 0x6a);
const QColor cyanInk(0x19, 0xa9, 0xbc);
const QColor magentaInk(0xd6, 0x3a, 0x9a);
const QColor yellowInk(0xf2, 0xc8, 0x1e);
const QColor blackInk(0x33, 0x33, 0x33);
const QColor progressBlue(0x0a, 0x24, 0x6a);

// classicWindow derives the inner area from this, but some callers use fixed coordinates that rely
// on 18. In analysisScreenPicture the inner area starts at 22, the status line ends at 40 and the
// content starts at 42, so a higher title bar would push the status line into it.
constexpr qreal titleHeight = 18;

// Size and weight stay set after the call. A caller that measures text, as menuBar does, has to
// call this before it asks for the font metrics.
void setFont(QPainter &p, int pixelSize, bool bold = false)
{
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
}

// A text in the rectangle; a line that does not fit ends in "...".
void text(QPainter &p, const QRectF &r, const QString &s, int pixelSize, const QColor &colour, bool bold = false,
          int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    setFont(p, pixelSize, bold);
    p.setPen(colour);
    // The metrics belong to the font set above, so setFont must come first. qFloor rounds the
    // width down, so that the shortened line is not allowed to be wider than the rectangle.
    p.drawText(r, flags, p.fontMetrics().elidedText(s, Qt::ElideRight, qFloor(r.width())));
}

// A raised (or sunken) edge of two pixels, as the classic controls have.
void bevel(QPainter &p, const QRectF &r, bool raised = true)
{
    const QColor &topLeft = raised ? faceLight : faceShadow;
    const QColor &bottomRight = raised ? faceDark : faceLight;
    // The edges are filled strips one unit wide. With a pen, each strip would grow by the pen's
    // width.
    p.setPen(Qt::NoPen);
    p.setBrush(topLeft);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 1));
    p.drawRect(QRectF(r.left(), r.top(), 1, r.height()));
    // The bottom and right strips are painted last, so they take the corner points they share with
    // the top and left ones. The brush keeps this colour after the call.
    p.setBrush(bottomRight);
    p.drawRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1));
    p.drawRect(QRectF(r.right() - 1, r.top(), 1, r.height()));
}

enum class CloseBox { Shown, None };

// A window with its frame and title bar; gives the area inside.
QRectF classicWindow(QPainter &p, const QRectF &r, const QString &title, CloseBox closeBox = CloseBox::Shown)
{
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRect(r);
    bevel(p, r);
    const QRectF bar(r.left() + 3, r.top() + 3, r.width() - 6, titleHeight);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, titleFrom);
    gradient.setColorAt(1, titleTo);
    p.fillRect(bar, gradient);
    // The title stops 22 before the end of the bar, because the close box starts 16 before it. The
    // room is kept even when no box is drawn.
    text(p, bar.adjusted(4, 0, -22, 0), title, 11, Qt::white, true);
    // Leaves one unit below the title bar and three at the other edges. For a window 140 high at y
    // = 0 the bar covers 3 to 21 and the inner area 22 to 137.
    const QRectF inside(r.left() + 3, bar.bottom() + 1, r.width() - 6, r.bottom() - bar.bottom() - 4);
    if (closeBox == CloseBox::None)
        return inside;
    // The close box at the right end of the title bar.
    const QRectF close(bar.right() - 16, bar.top() + 2, 14, 14);
    // bevel left its own edge colour in the brush, so the face colour has to be set again before
    // the box is filled.
    p.setBrush(face);
    p.drawRect(close);
    bevel(p, close);
    p.setPen(QPen(Qt::black, 1.4));
    p.drawLine(close.topLeft() + QPointF(4, 4), close.bottomRight() - QPointF(4, 4));
    p.drawLine(close.topRight() + QPointF(-4, 4), close.bottomLeft() + QPointF(4, -4));
    return inside;
}

// A white, sunken field.
void field(QPainter &p, const QRectF &r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(r);
    bevel(p, r, false);
}

// A classic progress bar: blue blocks in a sunken field.
void progressBar(QPainter &p, const QRectF &r, qreal fraction)
{
    field(p, r);
    // The pitch of the blocks: 6 are painted and 2 stay free as the gap.
    const qreal block = 8;
    const QRectF inside = r.adjusted(3, 3, -3, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(progressBlue);
    // Only whole blocks are painted, and the gap after the last one need not fit. With 176 units
    // inside, a fraction of 0.25 allows 44: blocks start at 0, 8, 16, 24 and 32, while one at 40
    // would end at 46 and is left out. A fraction of 1 gives 22 blocks.
    for (qreal x = inside.left(); x + block - 2 <= inside.left() + inside.width() * fraction; x += block)
        p.drawRect(QRectF(x, inside.top(), block - 2, inside.height()));
}

// A push button with its caption.
void pushButton(QPainter &p, const QRectF &r, const QString &caption)
{
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRect(r);
    bevel(p, r);
    text(p, r, caption, 10, Qt::black, false, Qt::AlignCenter);
}

// A page of a document with a heading and lines of text.
void documentPage(QPainter &p, const QRectF &r, const QString &heading)
{
    p.setPen(QPen(lineInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    text(p, QRectF(r.left() + 8, r.top() + 4, r.width() - 16, 14), heading, 11, QColor(0x1f, 0x52, 0xa6), true);
    p.setPen(QPen(lineInk, 2));
    const qreal lineLeft = r.left() + 8;
    int row = 0;
    // Text lines run from 26 below the top to 6 above the bottom, and every fourth is short, like
    // the end of a paragraph. A page 64 high gets five lines, at 26, 33, 40, 47 and 54, of which
    // the one at 47 is short. An empty heading does not move them up.
    for (qreal y = r.top() + 26; y < r.bottom() - 6; y += 7, ++row) {
        const qreal length = (row % 4 == 3) ? r.width() * 0.45 : r.width() - 16;
        p.drawLine(QPointF(lineLeft, y), QPointF(lineLeft + length, y));
    }
}

// The four inks of a job as bars with their share in percent.
void coverageBars(QPainter &p, const QRectF &r, qreal fill)
{
    const std::array<std::pair<QString, std::pair<QColor, int>>, 4> inks{{{QStringLiteral("C"), {cyanInk, 10}},
                                                                          {QStringLiteral("M"), {magentaInk, 12}},
                                                                          {QStringLiteral("Y"), {yellowInk, 15}},
                                                                          {QStringLiteral("K"), {blackInk, 32}}}};
    const qreal rowHeight = r.height() / 4;
    for (int i = 0; i < 4; ++i) {
        const auto &[name, ink] = inks.at(i);
        const QRectF row(r.left(), r.top() + i * rowHeight, r.width(), rowHeight - 2);
        text(p, QRectF(row.left(), row.top(), 12, row.height()), name, 10, textInk, true);
        // The 54 units taken off are 14 for the letter on the left and 40 for the percentage on
        // the right, which starts 4 after the bar and is 36 wide. These numbers have to change
        // together.
        const QRectF bar(row.left() + 14, row.top() + 1, row.width() - 54, row.height() - 2);
        p.setPen(QPen(lineInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(bar);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.first);
        // A full bar stands for 40 percent, not 100, so that the small shares remain visible. With
        // 120 units inside the bar, the 32 percent of K take 96 at fill 1 and 57.6 at fill 0.6. A
        // share above 40 would run out of the bar.
        p.drawRect(QRectF(bar.left() + 1, bar.top() + 1, (bar.width() - 2) * ink.second / 40.0 * fill, bar.height() - 2));
        // While the bars are still growing (fill below 1) no figures are shown, since they would
        // not match the length of the bars.
        if (fill >= 1)
            text(p, QRectF(bar.right() + 4, row.top(), 36, row.height()), QStringLiteral("%1 %").arg(ink.second), 10,
                 textInk);
    }
}

// A node image of the tree, `scale` times its size.
void icon(QPainter &p, int index, const QPointF &at, int scale = 1)
{
    paintNode(p, index, at, scale);
}

// A desktop icon with its caption underneath.
void desktopIcon(QPainter &p, int index, const QPointF &at, const QString &caption)
{
    icon(p, index, at, 2);
    // The caption is 76 wide and centred on at.x() + 16. For an icon at x = 26 it covers 4 to 80,
    // so icons nearer to the left edge than 22 would lose part of their caption.
    const QRectF label(at.x() - 22, at.y() + 34, 76, 40);
    setFont(p, 10);
    // A translucent dark copy, shifted by one unit, goes under the white text as its shadow. It
    // has to be drawn first, or it would cover the caption.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(label.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
    p.setPen(Qt::white);
    p.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
}

// The four panes of the client's own logo, on the start button.
void windowFlag(QPainter &p, const QRectF &r)
{
    // Half a unit less than half the size leaves a gap of one unit between the panes. With a width
    // of 14 each pane is 6.5 wide, and the second starts at 7.5 and ends exactly at 14.
    const qreal w = r.width() / 2 - 0.5;
    const qreal h = r.height() / 2 - 0.5;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xdc, 0x48, 0x3c));
    p.drawRect(QRectF(r.left(), r.top(), w, h));
    p.setBrush(QColor(0x43, 0xa8, 0x50));
    p.drawRect(QRectF(r.left() + w + 1, r.top(), w, h));
    p.setBrush(QColor(0x35, 0x7b, 0xdb));
    p.drawRect(QRectF(r.left(), r.top() + h + 1, w, h));
    p.setBrush(QColor(0xf2, 0xbd, 0x33));
    p.drawRect(QRectF(r.left() + w + 1, r.top() + h + 1, w, h));
}

// A menu bar with its entries, the first one open when `open`.
void menuBar(QPainter &p, const QRectF &r, const QStringList &entries, bool open = false)
{
    p.fillRect(r, face);
    qreal x = r.left() + 4;
    // Has to precede the loop, because the width of each entry is measured with the painter's
    // current font. Every entry gets 10 units more than its text and starts where the previous one
    // ended; nothing stops a long list at the end of the bar.
    setFont(p, 10);
    for (int i = 0; i < entries.size(); ++i) {
        const qreal width = p.fontMetrics().horizontalAdvance(entries.at(i)) + 10;
        const QRectF entry(x, r.top(), width, r.height());
        if (open && i == 0) {
            p.fillRect(entry, selection);
            p.setPen(Qt::white);
        } else {
            p.setPen(Qt::black);
        }
        p.drawText(entry, Qt::AlignCenter, entries.at(i));
        x += width;
    }
}

// A small window of the client's analysis with its status line and progress.
void clientWindow(QPainter &p, const QRectF &r, const QString &status, qreal progress)
{
    const QRectF inside = classicWindow(p, r, QStringLiteral("ZAM Client"));
    text(p, QRectF(inside.left() + 6, inside.top() + 4, inside.width() - 12, 14), status, 11, Qt::black, true);
    progressBar(p, QRectF(inside.left() + 6, inside.bottom() - 20, inside.width() - 12, 14), progress);
}

// A mouse pointer with its tip at the point.
void pointer(QPainter &p, const QPointF &tip)
{
    // The outline starts and closes at the tip, so `tip` is the exact point the arrow indicates.
    // The rest lies to the right and below, up to 11 and 17.5 units away.
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(0, 15));
    arrow.lineTo(tip + QPointF(4, 11.5));
    arrow.lineTo(tip + QPointF(7, 17.5));
    arrow.lineTo(tip + QPointF(9.5, 16.5));
    arrow.lineTo(tip + QPointF(6.5, 10.5));
    arrow.lineTo(tip + QPointF(11, 10.5));
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

} // namespace

// ---------------------------------------------------------------------------
// The client's desktop and its windows.

QPixmap clientDesktopPicture(qreal devicePixelRatio)
{
    // The size equals the fixed size of TForm1, which lays its widgets over this picture by the
    // same coordinates. Its print button at y = 300 sits below the word processor, which ends at
    // 290, and its blinking icon at (548, 438) lies in the tray painted from (540, 435). Moving
    // either here means moving the widget too.
    return drawSmooth({640, 460}, devicePixelRatio, [](QPainter &p) {
        QLinearGradient desktop(0, 0, 0, 432);
        desktop.setColorAt(0, desktopBlue.lighter(112));
        desktop.setColorAt(1, desktopBlue.darker(115));
        p.fillRect(QRectF(0, 0, 640, 432), desktop);

        desktopIcon(p, 1, {26, 40}, QStringLiteral("My Computer"));
        desktopIcon(p, 2, {26, 112}, QStringLiteral("Printers"));
        // The soft hyphen gives the word wrap a place to break the long name, which has to fit a
        // caption 76 wide.
        desktopIcon(p, 0, {26, 184}, QStringLiteral("ZAM - Bedienungs\u00ADanleitung.doc"));

        // The word processor with the manual that the demonstration prints.
        const QRectF word(100, 36, 220, 254);
        const QRectF inside = classicWindow(p, word, QStringLiteral("ZAM - Bedienungsanleitung.doc - Microsoft Word"));
        menuBar(p, QRectF(inside.left(), inside.top(), inside.width(), 16),
                {QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"), QStringLiteral("Insert"),
                 QStringLiteral("Format")});
        const QRectF toolbar(inside.left(), inside.top() + 17, inside.width(), 22);
        bevel(p, toolbar);
        for (int i = 0; i < 8; ++i) {
            // Eight buttons at a pitch of 22: the last one starts 160 from the left edge of a
            // toolbar that is 214 wide.
            const QPointF at(toolbar.left() + 6 + i * 22, toolbar.top() + 3);
            if (i == 3)
                icon(p, 2, at);
            else if (i < 3)
                icon(p, i == 0 ? 0 : 11, at);
            else
                p.fillRect(QRectF(at + QPointF(3, 4), QSizeF(10, 8)), QColor(0xa0, 0xa8, 0xb4));
        }
        const QRectF paper(inside.left(), toolbar.bottom() + 1, inside.width(), inside.bottom() - toolbar.bottom() - 1);
        p.fillRect(paper, QColor(0x80, 0x80, 0x80));
        // The page is shifted down by 8 at its lower edge as well, so it runs past the paper area,
        // as a scrolled document does. Without the clip it would paint over the window frame;
        // restore removes the clip again before the taskbar is drawn.
        p.save();
        p.setClipRect(paper);
        documentPage(p, paper.adjusted(14, 8, -14, 8), QStringLiteral("ZAM - Bedienungsanleitung"));
        p.restore();

        // The taskbar with the start button, the word processor's task and the clock.
        const QRectF taskbar(0, 432, 640, 28);
        p.fillRect(taskbar, face);
        p.fillRect(QRectF(0, 433, 640, 1), faceLight);
        const QRectF start(3, 435, 62, 22);
        bevel(p, start);
        windowFlag(p, QRectF(8, 440, 14, 12));
        text(p, start.adjusted(22, 0, 0, 0), QStringLiteral("Start"), 11, Qt::black, true);
        const QRectF task(72, 435, 170, 22);
        p.fillRect(task, QColor(0xe8, 0xe6, 0xe1));
        bevel(p, task, false);
        icon(p, 0, {76, 438});
        text(p, task.adjusted(22, 0, -4, 0), QStringLiteral("ZAM - Bedienungsanleitung..."), 10, Qt::black, true);
        const QRectF tray(540, 435, 97, 22);
        bevel(p, tray, false);
        text(p, tray.adjusted(0, 0, -8, 0), QStringLiteral("10:42"), 11, Qt::black, false,
             Qt::AlignRight | Qt::AlignVCenter);
    });
}

QPixmap analysisScreenPicture(int screen, qreal devicePixelRatio)
{
    // Keeps a number outside 1 to 4 from indexing past the status texts: 0 shows screen 1 and 9
    // shows screen 4.
    const int step = qBound(1, screen, 4);
    return drawSmooth({200, 140}, devicePixelRatio, [step](QPainter &p) {
        const QRectF window(0, 0, 200, 140);
        static const std::array<QString, 4> status{QStringLiteral("Reading the print job ..."),
                                                   QStringLiteral("Analysing pages ..."),
                                                   QStringLiteral("Measuring the coverage ..."),
                                                   QStringLiteral("Analysis complete")};
        // The progress bar follows the step: 0.25, 0.5, 0.75 and 1.
        clientWindow(p, window, status.at(step - 1), step / 4.0);
        const QRectF area(12, 42, 176, 66);
        switch (step) {
        case 1:
            icon(p, 0, {14, 46}, 2);
            text(p, QRectF(52, 44, 136, 14), QStringLiteral("ZAM - Bedienungsanleitung.doc"), 9, textInk);
            text(p, QRectF(52, 60, 136, 14), QStringLiteral("Microsoft Word"), 9, textInk);
            text(p, QRectF(52, 76, 136, 14), QStringLiteral("Printername One"), 9, textInk);
            break;
        case 2: {
            // A page under a scanning line.
            const QRectF page(area.left() + 2, area.top(), 50, 64);
            documentPage(p, page, QString());
            // Painted after the page and slightly translucent, so the text lines still show
            // through. It sticks out by 3 on both sides of the page.
            p.fillRect(QRectF(page.left() - 3, page.top() + 30, page.width() + 6, 3), QColor(0xdc, 0x48, 0x3c, 200));
            text(p, QRectF(70, 52, 118, 16), QStringLiteral("Page 8 of 15"), 11, textInk, true);
            text(p, QRectF(70, 70, 118, 14), QStringLiteral("Paper size A4"), 10, textInk);
            break;
        }
        case 3:
            // The bars stop at 0.6 of their final length and carry no figures yet; the last screen
            // shows them complete.
            coverageBars(p, area, 0.6);
            break;
        default:
            // The bars get 52 of the 66 units of height, which leaves exactly the 14 for the
            // summary line below them.
            coverageBars(p, QRectF(area.left(), area.top(), area.width(), 52), 1);
            text(p, QRectF(area.left(), area.top() + 52, area.width(), 14), QStringLiteral("15 pages A4, colour"), 10,
                 textInk, true);
            break;
        }
    });
}

QPixmap costWindowPicture(qreal devicePixelRatio)
{
    return drawSmooth({300, 170}, devicePixelRatio, [](QPainter &p) {
        const QRectF inside = classicWindow(p, QRectF(0, 0, 300, 170), QStringLiteral("ZAM Client - Cost Control"));
        text(p, QRectF(inside.left() + 8, inside.top() + 4, inside.width() - 16, 16),
             QStringLiteral("Costs of this print job (15 pages):"), 11, Qt::black, true);
        const QRectF list(inside.left() + 8, inside.top() + 24, inside.width() - 16, 88);
        field(p, list);
        struct Row
        {
            const char *printer;
            const char *cost;
            QColor mark;
        };
        const std::array<Row, 4> rows{{{"Drucker SYZ", "2,50 EUR", QColor(0x43, 0xa8, 0x50)},
                                       {"Drucker QWE", "3,60 EUR", QColor(0x43, 0xa8, 0x50)},
                                       {"Epson 600Q ESC/P 2", "7,80 EUR", QColor(0xf0, 0x8c, 0x2e)},
                                       {"Drucker 123", "9,60 EUR", QColor(0xdc, 0x48, 0x3c)}}};
        for (int i = 0; i < 4; ++i) {
            // The last row starts at 3 + 3 * 20.5 = 64.5 and ends at 84.5, just within the list's
            // height of 88. A fifth row would need a higher list, and the buttons start only 5
            // below it.
            const QRectF row(list.left() + 3, list.top() + 3 + i * 20.5, list.width() - 6, 20);
            // The printer the job is going to.
            const bool chosen = i == 2;
            if (chosen)
                p.fillRect(row, selection);
            const QColor ink = chosen ? Qt::white : Qt::black;
            icon(p, 2, row.topLeft() + QPointF(3, 2));
            // The name is cut off 90 before the right end so that it cannot run into the price.
            // The price in turn stops 22 before the end, clear of the coloured mark, which takes
            // up the range from 15 to 5 before it.
            text(p, row.adjusted(24, 0, -90, 0), QString::fromLatin1(rows.at(i).printer), 11, ink, chosen);
            text(p, row.adjusted(0, 0, -22, 0), QString::fromLatin1(rows.at(i).cost), 11, ink, true,
                 Qt::AlignRight | Qt::AlignVCenter);
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(rows.at(i).mark);
            p.drawEllipse(QPointF(row.right() - 10, row.center().y()), 5, 5);
        }
        // Both buttons are 80 wide. Counted from the right edge, Cancel covers 88 to 8 and Print
        // 172 to 92, which leaves a gap of 4 between them.
        pushButton(p, QRectF(inside.right() - 172, inside.bottom() - 28, 80, 24), QStringLiteral("Print"));
        pushButton(p, QRectF(inside.right() - 88, inside.bottom() - 28, 80, 24), QStringLiteral("Cancel"));
    });
}

QPixmap printDialogPicture(qreal devicePixelRatio)
{
    return drawSmooth({389, 233}, devicePixelRatio, [](QPainter &p) {
        const QRectF inside = classicWindow(p, QRectF(0, 0, 389, 233), QStringLiteral("Print / Drucken"), CloseBox::None);
        // The etched frame round the printer choice.
        const QRectF group(inside.left() + 8, inside.top() + 14, inside.width() - 16, 56);
        // classicWindow leaves the dark edge colour in the brush; without this line both
        // rectangles would be filled instead of outlined.
        p.setBrush(Qt::NoBrush);
        p.setPen(faceShadow);
        p.drawRect(group);
        p.setPen(faceLight);
        p.drawRect(group.translated(1, 1));
        // Paints over a piece of the frame's top line, 7 units above and below it, so that the
        // caption stands in a gap. It has to come after both rectangles and before the text.
        p.fillRect(QRectF(group.left() + 8, group.top() - 7, 50, 14), face);
        text(p, QRectF(group.left() + 10, group.top() - 7, 50, 14), QStringLiteral("Printer"), 10, Qt::black);
        icon(p, 2, {group.left() + 12, group.top() + 10}, 2);
        text(p, QRectF(inside.left() + 10, inside.bottom() - 30, 200, 20), QStringLiteral("Number of copies:  1"), 10,
             Qt::black);
    });
}

QPixmap installerPicture(qreal devicePixelRatio)
{
    return drawSmooth({433, 169}, devicePixelRatio, [devicePixelRatio](QPainter &p) {
        const QRectF inside = classicWindow(p, QRectF(0, 0, 433, 169), QStringLiteral("ZAMClient Setup"), CloseBox::None);
        // The banner: the client's package going onto a workstation.
        const QRectF banner(inside.left() + 4, inside.top() + 4, 112, inside.height() - 8);
        QLinearGradient blue(banner.topLeft(), banner.bottomLeft());
        blue.setColorAt(0, QColor(0x4f, 0x93, 0xee));
        blue.setColorAt(1, QColor(0x1d, 0x46, 0x9a));
        p.fillRect(banner, blue);
        bevel(p, banner, false);
        icon(p, 1, {banner.left() + 32, banner.top() + 62}, 3);
        // The logo is a pixmap of its own and needs the same pixel ratio as the picture around it,
        // which is why the lambda captures it.
        p.drawPixmap(banner.topLeft() + QPointF(10, 10), logoPicture(40, devicePixelRatio));
        // An arrow from the package down into the computer.
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The three strokes meet in one tip at (72, 54) of the banner, 8 above the computer icon.
        // Moving the arrow means changing that point in all three.
        p.drawLine(QPointF(banner.left() + 72, banner.top() + 20), QPointF(banner.left() + 72, banner.top() + 54));
        p.drawLine(QPointF(banner.left() + 65, banner.top() + 47), QPointF(banner.left() + 72, banner.top() + 54));
        p.drawLine(QPointF(banner.left() + 79, banner.top() + 47), QPointF(banner.left() + 72, banner.top() + 54));
        text(p, QRectF(inside.left() + 127, inside.top() + 2, 290, 16), QStringLiteral("Installing ZAMClient"), 12,
             Qt::black, true);
    });
}

// ---------------------------------------------------------------------------
// The way of a print job.

QPixmap workstationPicture(qreal devicePixelRatio)
{
    return drawSmooth({260, 212}, devicePixelRatio, [](QPainter &p) {
        // The stand first, the monitor over it.
        QLinearGradient metal(0, 0, 0, 212);
        metal.setColorAt(0, QColor(0xf2, 0xf4, 0xf7));
        metal.setColorAt(1, QColor(0x90, 0x9b, 0xa8));
        p.setPen(QPen(outlineColour, 1.2));
        // The gradient runs over the whole picture height, not over each shape, so neck, foot and
        // case share one continuous shading from light at the top to dark at the bottom.
        p.setBrush(metal);
        p.drawRect(QRectF(112, 188, 36, 12));
        p.drawRoundedRect(QRectF(64, 198, 132, 12), 5, 5);
        p.drawRoundedRect(QRectF(0.5, 0.5, 259, 190), 8, 8);
        QLinearGradient screen(0, 10, 0, 182);
        screen.setColorAt(0, desktopBlue.lighter(115));
        screen.setColorAt(1, desktopBlue.darker(125));
        p.setPen(QPen(QColor(0x1d, 0x24, 0x2e), 2));
        p.setBrush(screen);
        p.drawRect(QRectF(10, 10, 240, 172));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3c, 0xc8, 0x4b));
        // The power light sits in the strip of the case below the screen: the screen ends at 182
        // and the case at 190.5.
        p.drawEllipse(QPointF(242, 186), 2.5, 2.5);
    });
}

QPixmap applicationWindowPicture(qreal devicePixelRatio)
{
    return drawSmooth({220, 140}, devicePixelRatio, [](QPainter &p) {
        // The area inside this frame measures 214 by 115, which is enough to hold a picture of
        // applicationStagePicture, at 212 by 112.
        classicWindow(p, QRectF(0, 0, 220, 140), QStringLiteral("Application"));
    });
}

QPixmap applicationStagePicture(int stage, qreal devicePixelRatio)
{
    // Stages outside 1 to 5 are shown as the nearest one. Stage 1 has no case of its own below and
    // shows just the document.
    const int step = qBound(1, stage, 5);
    return drawSmooth({212, 112}, devicePixelRatio, [step](QPainter &p) {
        menuBar(p, QRectF(0, 0, 212, 14), {QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View")},
                step == 2);
        p.fillRect(QRectF(0, 14, 212, 98), QColor(0x80, 0x80, 0x80));
        // Every stage starts from the same document, and the switch paints its menu or dialog over
        // it. The page ends at 118, beyond the picture's height of 112, so its lower edge is cut
        // off.
        documentPage(p, QRectF(26, 18, 160, 100), QStringLiteral("Report"));
        switch (step) {
        case 2: {
            // The File menu with "Print..." chosen.
            const QRectF menu(2, 14, 90, 78);
            p.setPen(Qt::NoPen);
            p.setBrush(face);
            p.drawRect(menu);
            bevel(p, menu);
            const QStringList items{QStringLiteral("New"), QStringLiteral("Open..."), QStringLiteral("Save"),
                                    QStringLiteral("Print..."), QStringLiteral("Exit")};
            for (int i = 0; i < items.size(); ++i) {
                // Five items at a pitch of 14.4 end at 3 + 4 * 14.4 + 14 = 74.6, within the menu's
                // height of 78.
                const QRectF item(menu.left() + 3, menu.top() + 3 + i * 14.4, menu.width() - 6, 14);
                const bool chosen = i == 3;
                if (chosen)
                    p.fillRect(item, selection);
                text(p, item.adjusted(6, 0, 0, 0), items.at(i), 10, chosen ? Qt::white : Qt::black);
            }
            // The chosen item, number 3 counted from 0, covers y from 60.2 to 74.2, so the tip at
            // 64 points into it. The point is fixed and does not follow changes to the menu.
            pointer(p, {60, 64});
            break;
        }
        case 3: {
            const QRectF inside = classicWindow(p, QRectF(30, 20, 152, 86), QStringLiteral("Print"));
            icon(p, 2, {inside.left() + 6, inside.top() + 6});
            const QRectF name(inside.left() + 26, inside.top() + 5, inside.width() - 32, 18);
            field(p, name);
            text(p, name.adjusted(4, 0, 0, 0), QStringLiteral("Printername One"), 10, Qt::black);
            const QRectF ok(inside.right() - 52, inside.bottom() - 24, 46, 20);
            pushButton(p, ok, QStringLiteral("OK"));
            // Drawn last, so that the pointer lies over the button, with its tip just beside the
            // centre.
            pointer(p, ok.center() + QPointF(2, 2));
            break;
        }
        case 4:
        case 5: {
            const bool done = step == 5;
            const QRectF inside = classicWindow(p, QRectF(26, 30, 160, 68), QStringLiteral("Printing"));
            text(p, QRectF(inside.left() + 6, inside.top() + 4, inside.width() - 12, 16),
                 done ? QStringLiteral("Page 15 of 15 - done") : QStringLiteral("Page 6 of 15"), 10, Qt::black, true);
            // The fraction matches the text above: page 6 of 15 is 0.4. With 136 units inside the
            // bar that paints 7 blocks, and the finished job 17.
            progressBar(p, QRectF(inside.left() + 6, inside.top() + 24, inside.width() - 12, 14), done ? 1.0 : 0.4);
            break;
        }
        default:
            break;
        }
    });
}

QPixmap arrowPicture(const QSize &size, ArrowDirection direction, const QColor &colour, qreal devicePixelRatio)
{
    return drawSmooth(size, devicePixelRatio, [size, direction, colour](QPainter &p) {
        // Drawn pointing right in a box of length x thickness, then turned.
        const bool down = direction == ArrowDirection::Down;
        const qreal length = down ? size.height() : size.width();
        const qreal thickness = down ? size.width() : size.height();
        if (down) {
            // The turn maps a point (x, y) to (width - y, x), so the shift by the width has to
            // come before the rotation or the arrow would land left of the picture. For a size of
            // 40 by 100 the tip at (99, 20) ends up at (20, 99), the bottom centre.
            p.translate(size.width(), 0);
            p.rotate(90);
        }
        // The head takes at most 45 percent of the length, so a short arrow keeps a visible shaft.
        // At 100 by 40 it is 36 long, limited by the thickness; at 40 by 40 it is 18, limited by
        // the length.
        const qreal head = qMin(thickness * 0.9, length * 0.45);
        const qreal shaft = thickness * 0.42;
        const qreal middle = thickness / 2;
        QPainterPath arrow;
        arrow.moveTo(1, middle - shaft / 2);
        arrow.lineTo(length - head, middle - shaft / 2);
        arrow.lineTo(length - head, 1);
        arrow.lineTo(length - 1, middle);
        arrow.lineTo(length - head, thickness - 1);
        arrow.lineTo(length - head, middle + shaft / 2);
        arrow.lineTo(1, middle + shaft / 2);
        arrow.closeSubpath();
        // The shading is turned along with the shape: an arrow to the right is light at the top,
        // one pointing down is light on its right side.
        QLinearGradient shade(0, 0, 0, thickness);
        shade.setColorAt(0, colour.lighter(140));
        shade.setColorAt(1, colour.darker(110));
        p.setPen(QPen(colour.darker(160), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(shade);
        p.drawPath(arrow);
    });
}

QPixmap bigPrinterPicture(bool printed, qreal devicePixelRatio)
{
    return drawSmooth({150, 130}, devicePixelRatio, [printed](QPainter &p) {
        p.setPen(QPen(outlineColour, 1.4));
        // Paper waiting in the feeder at the back.
        p.setBrush(Qt::white);
        // The printer is painted from back to front. The sheet reaches down to 44 and the case,
        // which starts at 34, covers its lower end, so that the paper seems to stand behind it.
        p.drawRect(QRectF(34, 4, 82, 40));
        p.setPen(QPen(lineInk, 1));
        p.drawLine(QPointF(40, 12), QPointF(110, 12));
        p.setPen(QPen(outlineColour, 1.4));

        QLinearGradient metal(0, 34, 0, 104);
        metal.setColorAt(0, QColor(0xf2, 0xf4, 0xf7));
        metal.setColorAt(1, QColor(0x90, 0x9b, 0xa8));
        p.setBrush(metal);
        p.drawRoundedRect(QRectF(4, 34, 142, 70), 8, 8);
        // The control panel: a display and the ready light.
        p.setBrush(QColor(0x2e, 0x4a, 0x2e));
        p.drawRect(QRectF(16, 46, 40, 14));
        text(p, QRectF(18, 46, 38, 14), printed ? QStringLiteral("PRINT") : QStringLiteral("READY"), 8,
             QColor(0x9e, 0xe0, 0x93), true);
        p.setPen(Qt::NoPen);
        p.setBrush(printed ? QColor(0x3c, 0xc8, 0x4b) : QColor(0x2a, 0x74, 0x35));
        p.drawEllipse(QPointF(126, 53), 5, 5);
        if (printed) {
            // A translucent larger circle over the light makes it glow while the page is printed.
            p.setBrush(QColor(0x3c, 0xc8, 0x4b, 90));
            p.drawEllipse(QPointF(126, 53), 9, 9);
        }
        // The output slot.
        p.setBrush(QColor(0x3a, 0x44, 0x50));
        p.drawRect(QRectF(28, 80, 94, 6));

        if (printed) {
            // The printed page coming out, with text and a colour chart.
            p.setPen(QPen(outlineColour, 1.2));
            p.setBrush(Qt::white);
            // The page starts at 84, inside the slot that covers 80 to 86, and is drawn after it,
            // so it appears to come out of the slot. It ends at 128 in a picture 130 high.
            p.drawRect(QRectF(36, 84, 78, 44));
            p.setPen(QPen(lineInk, 2));
            for (int row = 0; row < 3; ++row)
                p.drawLine(QPointF(42, 92 + row * 7), QPointF(row == 2 ? 70 : 90, 92 + row * 7));
            const std::array<QColor, 4> inks{cyanInk, magentaInk, yellowInk, blackInk};
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 4; ++i) {
                p.setBrush(inks.at(i));
                // The bars stand on a common base line at 112 and grow by 3 each: 6, 9, 12 and 15
                // high. They cover x from 92 to 111, to the right of the text lines, which end at
                // 90.
                p.drawRect(QRectF(92 + i * 5, 112 - (i + 2) * 3, 4, (i + 2) * 3));
            }
        }
    });
}

QPixmap zamFilePicture(qreal devicePixelRatio)
{
    return drawSmooth({32, 40}, devicePixelRatio, [](QPainter &p) {
        const QPainterPath page = foldedSheet(QRectF(2, 1, 28, 38), 8);
        p.setPen(QPen(outlineColour, 1.2));
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.setBrush(QColor(0xd4, 0xdb, 0xe3));
        // The turned-down corner. Its points follow from the sheet's right edge at 30 and the fold
        // of 8 passed to foldedSheet, so they have to change along with them.
        p.drawPolygon(QPolygonF(QList<QPointF>{{22, 1}, {22, 9}, {30, 9}}));
        p.setPen(QPen(lineInk, 1.5));
        for (int row = 0; row < 3; ++row)
            p.drawLine(QPointF(6, 14 + row * 5), QPointF(row == 2 ? 16 : 26, 14 + row * 5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf0, 0x8c, 0x2e));
        // The label covers the lower end of the sheet and is painted after the text lines, the
        // last of which lies at 24, above the label's top at 28.
        p.drawRect(QRectF(2, 28, 28, 10));
        text(p, QRectF(2, 28, 28, 10), QStringLiteral("ZAM"), 8, Qt::white, true, Qt::AlignCenter);
    });
}

QPixmap receiverPicture(qreal devicePixelRatio)
{
    return drawSmooth({64, 80}, devicePixelRatio, [](QPainter &p) {
        QLinearGradient body(0, 0, 64, 0);
        body.setColorAt(0, QColor(0x5d, 0x69, 0x78));
        body.setColorAt(1, QColor(0x2b, 0x34, 0x3f));
        p.setPen(QPen(QColor(0x1d, 0x24, 0x2e), 1.2));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(10, 2, 44, 76), 4, 4);
        // Drive bays, each with its light.
        for (int bay = 0; bay < 3; ++bay) {
            // With a pitch of 14 the bays cover 10 to 19, 24 to 33 and 38 to 47, which leaves room
            // for the lettering from 52 on. A fourth bay would collide with it.
            const QRectF slot(16, 10 + bay * 14, 32, 9);
            p.setPen(QPen(QColor(0x1d, 0x24, 0x2e), 1));
            p.setBrush(QColor(0x8a, 0x97, 0xa6));
            p.drawRect(slot);
            p.setPen(Qt::NoPen);
            p.setBrush(bay == 0 ? QColor(0x3c, 0xc8, 0x4b) : QColor(0xf2, 0xbd, 0x33));
            p.drawEllipse(QPointF(slot.right() - 4, slot.center().y()), 1.8, 1.8);
        }
        text(p, QRectF(10, 52, 44, 14), QStringLiteral("ZAM"), 10, Qt::white, true, Qt::AlignCenter);
        p.setPen(QPen(QColor(0x8a, 0x97, 0xa6), 1));
        for (int vent = 0; vent < 3; ++vent)
            p.drawLine(QPointF(18, 68 + vent * 3), QPointF(46, 68 + vent * 3));
    });
}

QPixmap databasePicture(qreal devicePixelRatio)
{
    return drawSmooth({64, 80}, devicePixelRatio, [](QPainter &p) {
        const QRectF drum(8, 4, 48, 72);
        const qreal cap = 14;
        QLinearGradient shade(drum.topLeft(), drum.topRight());
        shade.setColorAt(0, QColor(0x8c, 0xc0, 0xff));
        shade.setColorAt(0.45, QColor(0x35, 0x7b, 0xdb));
        shade.setColorAt(1, QColor(0x1f, 0x52, 0xa6));
        QPainterPath body;
        body.moveTo(drum.left(), drum.top() + cap / 2);
        body.lineTo(drum.left(), drum.bottom() - cap / 2);
        // Qt counts arc angles counter-clockwise from the right. This arc goes from the left end
        // through the lowest point to the right end, giving the drum its round bottom.
        body.arcTo(QRectF(drum.left(), drum.bottom() - cap, drum.width(), cap), 180, 180);
        body.lineTo(drum.right(), drum.top() + cap / 2);
        // The negative sweep runs back to the left along the front half of the lid, so the body
        // ends at the lid's lower rim and leaves the lid itself open.
        body.arcTo(QRectF(drum.left(), drum.top(), drum.width(), cap), 0, -180);
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawPath(body);
        paintDatabase(p, drum, QColor(0x16, 0x3c, 0x7a));
        p.setPen(QPen(QColor(0x16, 0x3c, 0x7a), 2));
        p.setBrush(QColor(0xbf, 0xdc, 0xff));
        // The lid comes last and closes the top that the body's outline leaves open.
        p.drawEllipse(QRectF(drum.left(), drum.top(), drum.width(), cap));
    });
}

QPixmap writeFlashPicture(qreal devicePixelRatio)
{
    return drawSmooth({36, 36}, devicePixelRatio, [](QPainter &p) {
        const QPointF centre(18, 18);
        // Corners alternate between a distance of 17 and 7 from the centre, so 16 corners make
        // eight points. The longer distance reaches from 18 to 35 and just fits the 36 units of
        // the picture.
        const QPainterPath star = radialOutline(centre, 16, -90, [](int corner) { return corner % 2 == 0 ? 17 : 7; });
        QRadialGradient glow(centre, 17);
        glow.setColorAt(0, QColor(0xff, 0xff, 0xe0));
        glow.setColorAt(1, QColor(0xf2, 0xbd, 0x33));
        p.setPen(QPen(QColor(0xb9, 0x81, 0x17), 1));
        p.setBrush(glow);
        p.drawPath(star);
    });
}

QPixmap storedPicture(qreal devicePixelRatio)
{
    return drawSmooth({32, 32}, devicePixelRatio, [](QPainter &p) {
        // The gradient's centre lies up and left of the disc's centre at (16, 16), which makes the
        // disc look lit from there.
        QRadialGradient green(QPointF(12, 10), 22);
        green.setColorAt(0, QColor(0x9e, 0xe0, 0x93));
        green.setColorAt(1, QColor(0x2a, 0x74, 0x35));
        p.setPen(QPen(QColor(0x1f, 0x56, 0x28), 1.2));
        p.setBrush(green);
        p.drawEllipse(QRectF(1, 1, 30, 30));
        QPainterPath tick;
        tick.moveTo(8.5, 16.5);
        tick.lineTo(13.5, 21.5);
        tick.lineTo(23.5, 10.5);
        p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick is an open line; with the green brush still set, drawPath would also fill the
        // area between its ends.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    });
}

} // namespace Pictures
