#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TDatabase;
class TQuery;

// The cost account of the selected element (aktKonto): counting start, pages,
// pages in a chosen paper size, coverage, costs and the average page price.
// It can reset the account.
class TKontoInfoForm : public QDialog
{
    Q_OBJECT

public:
    explicit TKontoInfoForm(QWidget *parent = nullptr);
    ~TKontoInfoForm() override;

    // The database the window reads and writes; set before each show.
    void setDatabase(TDatabase &database);

    void FormShow();
    void PapierFormComboBoxSelect();
    void showKontoInfo();
    void BitBtn1Click();
    void BitBtn2Click();

    QLabel *PapierFormatLabel;
    QComboBox *PapierFormComboBox;
    QLabel *Label1, *Label2;   // counting start
    QLabel *Label3, *Label4;   // pages
    QLabel *Label5, *Label6;   // pages in the display paper size
    QLabel *Label7, *Label8, *Label9; // black and colour coverage
    QLabel *Label15, *Label16; // months
    QLabel *Label12;           // the line between the blocks
    QLabel *Label10, *Label11; // total cost
    QLabel *Label13, *Label14; // monthly cost
    QLabel *Label19, *Label20; // monthly pages
    QLabel *Label17, *Label18; // average page price
    QPushButton *BitBtn1, *BitBtn2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void readShowPaperSize(int paperId);
    // The captions widen into the room their values leave (KontoInfoUnit.cpp).
    void fitTextsToControls();

    std::unique_ptr<TQuery> QueryForFunkt;
};
