/*
 * Lets the user edit the cost and page limits that link one printer to one user, in a dialog of
 * fixed size. The current rows of the two lists form the pair: each change of row passes both ids
 * to m_pair, and showPair copies what the pair then holds into the fields. Saving and deleting go
 * through m_pair with the same query object and end in showPair as well. setDatabase has to run
 * before the window is shown, since showing it already reads both lists from the database.
 */
#include "mainwindow/RoutingUnit.h"

#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "base/MessageTexts.h"
#include "base/NumberFormat.h"
#include "platform/Dialogs.h"
#include "platform/Query.h"
#include "widgets/FormBuilder.h"
#include "widgets/Pictures.h"
#include "widgets/WindowPictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The unit text starts six pixels right of an edit field: 160 + 80 + 6 = 246.
constexpr int captionWidth = 150, editLeft = 160, editWidth = 80, unitLeft = 246, rowHeight = 22;

QLineEdit *numberEdit(QWidget *parent, QAnyStringView name, int y)
{
    auto *edit = Form::place<QLineEdit>(parent, name, {editLeft, y, editWidth, rowHeight});
    edit->setText(QStringLiteral("0"));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QListWidget *pairList(QWidget *parent, QAnyStringView name, int x)
{
    auto *list = Form::place<QListWidget>(parent, name, {x, 48, 233, 170});
    QPalette skyBlue = list->palette();
    skyBlue.setColor(QPalette::Base, QColor(0xa6, 0xca, 0xf0));
    list->setPalette(skyBlue);
    return list;
}

// Fills the list and selects the line of the element, else line 0; the
// selection runs no click handler.
void fillAndPreselect(QListWidget *list, const QStringList &items, int elementId)
{
    // clear, addItems and setCurrentRow change the current row, and both lists report that to
    // ListBox1or2Click. Unblocked, a pair would be chosen while the other list still held its old
    // lines or none.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
    int row = 0;
    if (elementId > 0) {
        for (int i = 0; i < items.size(); ++i) {
            if (getIDFromString(items.at(i)) == elementId) {
                row = i;
                break;
            }
        }
    }
    // Row -1 means no current line, which selectedId turns into 0. An element that is not among
    // the lines leaves row 0 selected.
    list->setCurrentRow(items.isEmpty() ? -1 : row);
}

// The id is read back from the text of the line, so the lines must keep the format that
// getIDFromString reads.
int selectedId(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item ? getIDFromString(item->text()) : 0;
}

} // namespace

TRoutingForm::TRoutingForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("RoutingForm"));
    setWindowTitle(QStringLiteral("Routing"));
    setFixedSize(489, 475);
    Form::setDialogLook(this);
    const qreal ratio = devicePixelRatioF();

    Image1 = Form::picture(this, "Image1", Pictures::nodePicture(2, 2, ratio), {8, 8});
    Label1 = Form::caption(this, "Label1", {46, 24, 195, 16});
    Image3 = Form::picture(this, "Image3", Pictures::nodePicture(4, 2, ratio), {248, 8});
    Label2 = Form::caption(this, "Label2", {286, 24, 195, 16});
    ListBox1 = pairList(this, "ListBox1", 8);
    ListBox2 = pairList(this, "ListBox2", 248);

    Label3 = Form::caption(this, "Label3", {8, 234, captionWidth, 16});
    Edit1 = numberEdit(this, "Edit1", 230);
    Label4 = Form::caption(this, "Label4", {unitLeft, 234, 40, 16});
    RadioButton1 = Form::place<QRadioButton>(this, "RadioButton1", {editLeft, 258, 150, 20});
    RadioButton1->setChecked(true);
    RadioButton2 = Form::place<QRadioButton>(this, "RadioButton2", {editLeft, 278, 150, 20});
    Label5 = Form::caption(this, "Label5", {8, 312, captionWidth, 16});
    Edit2 = numberEdit(this, "Edit2", 308);
    Label6 = Form::caption(this, "Label6", {unitLeft, 312, 60, 16});
    Label7 = Form::caption(this, "Label7", {8, 340, captionWidth, 16});
    Edit3 = numberEdit(this, "Edit3", 336);
    Label8 = Form::caption(this, "Label8", {unitLeft, 340, 60, 16});
    Image2 = Form::picture(this, "Image2", Pictures::routingPicture(ratio), {318, 232});
    CheckBox1 = Form::place<QCheckBox>(this, "CheckBox1", {8, 370, 473, 20});

    BitBtn1 = Form::place<QPushButton>(this, "BitBtn1", {8, 400, 150, 28});
    BitBtn1->setIcon(Pictures::saveGlyph());
    BitBtn3 = Form::clickOnlyButton(this, "BitBtn3", {166, 400, 150, 28});
    BitBtn3->setIcon(Pictures::cancelGlyph());
    BitBtn4 = Form::clickOnlyButton(this, "BitBtn4", {324, 400, 157, 28});
    BitBtn4->setIcon(Pictures::cancelGlyph());
    BitBtn2 = Form::okButton(this, "BitBtn2", {381, 439, 100, 28});

    // The row signal also comes when the arrow keys move the selection, so the fields follow the
    // keyboard as well as the mouse.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TRoutingForm::ListBox1or2Click);
    connect(ListBox2, &QListWidget::currentRowChanged, this, &TRoutingForm::ListBox1or2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TRoutingForm::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TRoutingForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TRoutingForm::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
}

TRoutingForm::~TRoutingForm() = default;

void TRoutingForm::setDatabase(TDatabase &database)
{
    // Replaces the query of an earlier call. The handlers dereference it without a check.
    QueryForFunkt = std::make_unique<TQuery>(database);
}

void TRoutingForm::showEvent(QShowEvent *event)
{
    // Texts and lists are set anew at each show, so they follow the current language and the
    // stored printers and users.
    QDialog::showEvent(event);
    FormShow();
}

void TRoutingForm::FormShow()
{
    Label1->setText(MSG_PRINTER);
    Label2->setText(MSG_USER);
    Label3->setText(MSG_COSTSLIMIT);
    Label4->setText(MSG_CURRENCY);
    RadioButton1->setText(MSG_PRINTJOBCOST);
    RadioButton2->setText(MSG_PAGE.str() + QLatin1Char(' ') + MSG_COSTS.str());
    Label5->setText(MSG_MINVOLUMES);
    Label6->setText(MSG_PAGES);
    Label7->setText(MSG_MAXVOLUMES);
    Label8->setText(MSG_PAGES);
    CheckBox1->setText(MSG_ONLYMOSTFAVORABLEPOS);
    BitBtn1->setText(MSG_SAVE);
    BitBtn3->setText(MSG_DELETEROUTLINK);
    BitBtn4->setText(MSG_DELETEALLROUTLINKS);
    // Runs after the captions are set, because the font is fitted to the text that the button
    // holds now.
    for (QPushButton *button : {BitBtn1, BitBtn3, BitBtn4})
        Form::fitFontToText(button);

    // Preselects the current printer, and the next line the current user.
    fillAndPreselect(ListBox1, getRoutingPrinterListe(*QueryForFunkt), aktPrinter->id);
    fillAndPreselect(ListBox2, getUserListe(*QueryForFunkt, -1), aktUser->id);
    // The pair the lists show is the pair a save stores.
    ListBox1or2Click();
}

void TRoutingForm::ListBox1or2Click()
{
    // Both ids are read at each call, whichever list changed, so one handler serves both. An empty
    // list gives 0.
    m_pair.choose(*QueryForFunkt, selectedId(ListBox1), selectedId(ListBox2));
    showPair();
}

void TRoutingForm::showPair()
{
    // Without a link the three fields show 0, while the radio buttons keep their last choice.
    if (m_pair.hasLink()) {
        const TRouting &link = m_pair.link();
        Edit1->setText(formatGeneral(link.kostenLimit));
        (link.proSeite ? RadioButton2 : RadioButton1)->setChecked(true);
        Edit2->setText(QString::number(link.minSeiten));
        Edit3->setText(QString::number(link.maxSeiten));
    } else {
        for (QLineEdit *edit : {Edit1, Edit2, Edit3})
            edit->setText(QStringLiteral("0"));
    }
    // The flag belongs to the user, not to the link, so it is shown for a pair without a link too.
    CheckBox1->setChecked(m_pair.user().nurGuenstigsteDrucker);
}

void TRoutingForm::BitBtn1Click()
{
    // An incomplete pair has nothing to attach the limits to, so the click does nothing.
    if (!m_pair.isComplete())
        return;
    RoutingPair::Values values;
    values.kostenLimit = strToDouble(Edit1->text());
    values.proSeite = RadioButton2->isChecked();
    values.minSeiten = strToInteger(Edit2->text());
    values.maxSeiten = strToInteger(Edit3->text());
    m_pair.save(*QueryForFunkt, CheckBox1->isChecked(), values);
    // Shows the values as the pair now holds them, replacing the text as it was typed.
    showPair();
}

void TRoutingForm::BitBtn3Click()
{
    if (!m_pair.hasLink())
        return;
    m_pair.deleteLink(*QueryForFunkt);
    showPair();
}

void TRoutingForm::BitBtn4Click()
{
    // Asks first, unlike the deletion of the single link; any answer but yes leaves the links as
    // they are.
    if (!dialogs().askYesNo(MSG_SUREDELETEA))
        return;
    m_pair.deleteAllLinks(*QueryForFunkt);
    showPair();
}
