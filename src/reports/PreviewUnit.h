#pragma once

#include <QDialog>

class QScrollArea;

// The preview of a report: one page drawn into the scroll box.
class TPreviewForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPreviewForm(QWidget *parent = nullptr);

    // The scroll box follows the window: 25 pixels narrower and 43 lower.
    void FormResize();

    QScrollArea *ScrollBox1;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
