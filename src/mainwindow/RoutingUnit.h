#pragma once

#include "jobs/RoutingPair.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TDatabase;
class TQuery;

// The routing links between printers and users: a cost limit per print job or
// per page and a minimum and maximum page volume, and the user's flag that
// allows only the most favourable printers.
class TRoutingForm : public QDialog
{
    Q_OBJECT

public:
    explicit TRoutingForm(QWidget *parent = nullptr);
    ~TRoutingForm() override;

    // The database the window reads and writes; set before each show.
    void setDatabase(TDatabase &database);

    void FormShow();
    void ListBox1or2Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();

    // The pair of the last list click or delete action.
    const RoutingPair &pair() const { return m_pair; }

    QLabel *Label1, *Label2;
    QListWidget *ListBox1, *ListBox2;
    QLabel *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QRadioButton *RadioButton1, *RadioButton2;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn2;
    QLabel *Image1, *Image2, *Image3;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Shows the values of the chosen pair.
    void showPair();

    std::unique_ptr<TQuery> QueryForFunkt;
    RoutingPair m_pair;
};
