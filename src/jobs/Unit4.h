#pragma once

#include <QDialog>

// The animation of how the system works, from the printing application to
// the database.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);
};
