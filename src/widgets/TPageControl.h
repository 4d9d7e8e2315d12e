#pragma once

#include <QTabWidget>

// A page control: pages behind tabs. Where the tabs of a language are wider
// than the control, their captions can break onto two lines; the tab texts
// stay as they were set.
class TPageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit TPageControl(QWidget *parent = nullptr);

    // Whether each tab caption breaks at the blank that makes its wider line
    // the narrowest.
    void setCaptionsBroken(bool broken);
    bool captionsBroken() const;
};
