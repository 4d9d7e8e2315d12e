#pragma once

#include <QDialog>

class QScrollArea;

// The preview of a report: one page drawn into the scroll box.
class TPreviewForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPreviewForm(QWidget *parent = nullptr);

    QScrollArea *ScrollBox1;
};
