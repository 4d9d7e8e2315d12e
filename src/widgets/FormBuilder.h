#pragma once

#include <QAnyStringView>
#include <QList>
#include <QRect>
#include <QString>
#include <Qt>

#include <functional>

class QAbstractButton;
class QIcon;
class QLabel;
class QObject;
class QPixmap;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;

// Builds a window the way its design gives it: every control at a fixed
// position and size, named so that tests (and readers) find it by its name.
// The parent owns what is made here.
//
//     TMyForm::TMyForm(TDatabase &database, QWidget *parent) : QDialog(parent)
//     {
//         setObjectName(QStringLiteral("MyForm"));
//         setFixedSize(330, 288);
//         Form::setDialogLook(this);                // small dialog font, silver background
//         Label1 = Form::caption(this, "Label1", {8, 8, 166, 16});
//         Label2 = Form::value(this, "Label2", {178, 8, 144, 16});   // bold
//         Edit1 = Form::place<QLineEdit>(this, "Edit1", {178, 28, 144, 22});
//         auto *box = Form::place<QGroupBox>(this, "GroupBox1", {8, 56, 314, 100});
//         Label3 = Form::caption(box, "Label3", {8, 20, 100, 16}, QStringLiteral("Name"));
//         BitBtn1 = Form::okButton(this, "BitBtn1", {8, 256, 100, 26});
//     }
//
// Positions are the design's pixels in the parent's coordinates; a window that
// follows its size moves its controls itself (resizeEvent).
namespace Form {

// A tool window: a small window whose title bar has a close button and no
// minimise or maximise button; the flags name the buttons themselves instead
// of leaving them to the window type's defaults.
inline constexpr Qt::WindowFlags toolWindow =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A control of type W at its design place.
template <typename W>
W *place(QWidget *parent, QAnyStringView name, const QRect &geometry)
{
    auto *widget = new W(parent);
    widget->setObjectName(name.toString());
    widget->setGeometry(geometry);
    return widget;
}

// A caption: a label that shows its text as it is, so nothing that a stored
// name holds is read as markup.
QLabel *caption(QWidget *parent, QAnyStringView name, const QRect &geometry, const QString &text = {});
// A value label: a caption in bold, for what the window reads from the data.
QLabel *value(QWidget *parent, QAnyStringView name, const QRect &geometry);
// A label that shows a picture at its own size, its top left corner at the point.
QLabel *picture(QWidget *parent, QAnyStringView name, const QPixmap &pixmap, const QPoint &topLeft);

// A push button with a fixed text; the font shrinks until the text fits.
QPushButton *button(QWidget *parent, QAnyStringView name, const QRect &geometry, const QString &text);
// The window's "OK" button with its glyph; Enter presses it.
QPushButton *okButton(QWidget *parent, QAnyStringView name, const QRect &geometry);
// A push button that Enter in a field of its window never presses: unlike the
// other buttons of a dialog it never becomes the default button by itself. For
// buttons that delete or reset, and for every button of a window without an OK
// button, where Enter is to press nothing.
QPushButton *clickOnlyButton(QWidget *parent, QAnyStringView name, const QRect &geometry);
// A flat tool button that shows only its icon.
QToolButton *toolButton(QWidget *parent, QAnyStringView name, const QRect &geometry, const QIcon &icon);
// A smaller font for a button whose text and glyph are wider than the
// button; a shorter text gets the button's own font back.
void fitFontToText(QPushButton *button);
// Makes the control's font smaller, down to `smallest` points, until `text`
// fits into `room` pixels.
void shrinkFontToFit(QWidget *control, const QString &text, int room, qreal smallest = 6);

// Fitting a language's texts into the design: a control grows where the
// design leaves room, and a font shrinks only where it cannot
// (FormFit.cpp). Each fit starts again from the design, so a shorter text
// gets the design's size and font back.

// The width that a label needs to show its text on one line, with its frame,
// indent and what lies inside it at its right end.
int captionWidth(const QLabel *label);
// The width that a check box or radio button needs for its indicator and text.
int checkableWidth(const QAbstractButton *button);
// Moves the control's left edge by dx and keeps its right edge.
void moveLeftEdge(QWidget *control, int dx);
// A column of captions with their fields to the right: the captions take the
// width of the longest one (at least designWidth, at most maxWidth), what lies
// inside them keeps its place at their right end, and the fields' left edges
// follow, their right edges staying.
void fitCaptionColumn(const QList<QLabel *> &captions, const QList<QWidget *> &fields, int designWidth,
                      int maxWidth);
// Two columns side by side in a row from `left`, `width` wide with `gap`
// between them: `first` alone, `second` a column of controls one above the
// other. Where both fit, `first` keeps designFirstWidth as far as the texts
// allow; where they do not, each column gets its share by what it needs.
void shareRow(QWidget *first, const QList<QWidget *> &second, int left, int width, int gap, int designFirstWidth);
// A one-line label that can neither grow nor wrap: its own font, smaller
// where its text is wider than its room.
void fitLine(QLabel *label);
// Check boxes and radio buttons cannot wrap: each of the window's that is too
// narrow for its text gets a smaller font.
void shrinkCheckables(QWidget *window);
// Every tab shows at once: where the tabs are wider than the control, a
// slightly smaller font; where that is not enough, the captions of a
// TPageControl break onto two lines; only then a smaller font still.
void fitTabs(QTabWidget *tabs);
// Every text of the window that can neither grow nor wrap fits its control:
// one-line labels (fitLine), push buttons (fitFontToText), check boxes and
// radio buttons (shrinkCheckables) and the titles of boxes.
void fitFixedTexts(QWidget *window);
// A window whose handlers write texts at work: a text that changes in one of
// the containers asks it for its layout again (a layout request), and `fit`
// then runs, before the change is painted.
void fitOnTextChanges(const QList<QWidget *> &containers, std::function<void()> fit);

// A timer of the window with its interval, not started.
QTimer *timer(QObject *parent, QAnyStringView name, int interval);
// One beat of a blinking control: shows it when hidden, hides it when shown.
void toggleShown(QWidget *widget);

// The small dialog font for which the design places its controls; the
// window's controls inherit it.
void setDialogFont(QWidget *window);
// The silver background of the program's windows.
void setSilverBackground(QWidget *window);
// Both: how every window of the program looks.
void setDialogLook(QWidget *window);

} // namespace Form
