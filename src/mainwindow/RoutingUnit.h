#pragma once

#include <QDialog>

// The routing links between printers and users: a cost limit per print job or
// per page and a minimum and maximum page volume.
class TRoutingForm : public QDialog
{
    Q_OBJECT

public:
    explicit TRoutingForm(QWidget *parent = nullptr);
};
