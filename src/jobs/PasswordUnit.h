#pragma once

#include <QDialog>

// The options of the demonstration: counting, cost control and routing.
class TPasswordForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPasswordForm(QWidget *parent = nullptr);
};
