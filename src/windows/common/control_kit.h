#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>

class QToolButton;

// The editors' own controls, built by windows/common/control_builders.h.

// A text box: selects its whole text when it gets the focus, consumes Enter
// (the window moves the focus on) and lets the window filter the other keys.
class TextBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit TextBox(QWidget* parent = nullptr);

    // Returns false to consume a typed character (code as the key press sees
    // it: 8 Backspace, 13 Enter, else the character code).
    std::function<bool(int key)> Key_Filter;

  signals:
    void Got_Focus();
    void Lost_Focus();
    void Enter_Pressed();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A label that reports clicks (the unit labels switch units).
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(QWidget* parent = nullptr) : QLabel(parent) {}
  signals:
    void Clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// An up-down spinner bound to a text box. Each arrow steps the box's value
// by one between the limits; Step lets the owner step in other units.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    UpDown(QLineEdit* buddy, int min, int max, QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    QLineEdit* Buddy() const { return buddy_; }
    // Replaces the plain whole-number stepping (delta is +1 or -1).
    std::function<void(int delta)> Step;

  public slots:
    void Up();
    void Down();

  private:
    void Step_By(int delta);
    QLineEdit* buddy_;
    int min_;
    int max_;
    QToolButton* up_;
    QToolButton* down_;
};
