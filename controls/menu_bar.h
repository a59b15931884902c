#pragma once

#include <QMenuBar>

class QKeyEvent;

namespace controls {

// A bar of commands the keyboard can reach. F10 or a tap of Alt gives it the
// keyboard with its first command highlighted; Left and Right move the
// highlight, Enter runs the highlighted command, Esc (or F10, or Alt again)
// hands the keyboard back. Any other key also hands it back and then goes
// on to the control that has the focus, which never leaves that control
// while the bar has the keyboard, so nothing the player types is lost and
// no stray key runs a command. So does a dead key or the compose key, whose
// press an input method takes, and text an input method hands on (the
// window says so).
class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar(QWidget* parent = nullptr);

    bool hasKeyboard() const { return highlighted_ != nullptr; }
    QAction* highlighted() const { return highlighted_; }

    // The window hands over each key meant for its focused control before
    // anyone else sees it; true when the bar used the key up.
    bool keyPress(const QKeyEvent* key);
    bool keyRelease(const QKeyEvent* key);
    void takeKeyboard();
    void giveBackKeyboard();
    // A click anywhere ends keyboard use of the bar, and makes a held Alt
    // no longer a tap.
    void mousePressed();

signals:
    // The bar hands the keyboard back to the control that kept the focus.
    void keyboardGivenBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void highlight(QAction* action);
    void step(int by);

    QAction* highlighted_ = nullptr;
    bool altAlone_ = false; // Alt is down and no other key came since
};

} // namespace controls
