#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The options of the demonstration: counting, cost control and routing. OK
// hands them to the client simulation.
class TPasswordForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPasswordForm(QWidget *parent = nullptr);

    void BitBtn1Click();

    QLabel *Image1;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QPushButton *BitBtn1;
};
