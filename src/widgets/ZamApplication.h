#pragma once

#include <QApplication>

// The application object. An error that leaves an event handler is shown in a
// plain message box and the event loop goes on; a silent abort ends the
// current user action without a word.
class ZamApplication : public QApplication
{
    Q_OBJECT

public:
    ZamApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
