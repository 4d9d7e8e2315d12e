#pragma once

#include <QDialog>

// The cost account of the selected element: counting start, pages, coverage,
// costs and the average page price.
class TKontoInfoForm : public QDialog
{
    Q_OBJECT

public:
    explicit TKontoInfoForm(QWidget *parent = nullptr);
};
