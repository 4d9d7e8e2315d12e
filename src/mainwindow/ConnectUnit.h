#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The computer-search animation: a magnifier circling over a computer. It
// shows its stop frame while it is not running.
class TAnimate : public QWidget
{
    Q_OBJECT

public:
    explicit TAnimate(QWidget *parent = nullptr);

    void start();
    void stop();
    bool isActive() const;
    // The frame shown, 1 .. frameCount().
    int frame() const { return m_frame; }
    static int frameCount();
    static int stopFrame();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void nextFrame();

    QTimer *m_timer;
    int m_frame;
};

// The connection splash: shown without a frame in the middle of the screen
// while the program connects to its database.
class TConnectForm : public QWidget
{
    Q_OBJECT

public:
    explicit TConnectForm(QWidget *parent = nullptr);

    // Sets the two texts and starts the animation; runs on every show.
    void FormShow();

    QLabel *Image1;
    QLabel *Label3;
    TAnimate *Animate1;
    QLabel *Label4;

protected:
    void showEvent(QShowEvent *event) override;
};
