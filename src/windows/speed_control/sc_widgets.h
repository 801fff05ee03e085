#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>

class QToolButton;

// Geometry of the editor's controls is kept in twips, as designed. Each
// placed widget carries its twips position as properties ("twips_left" ...)
// so that later moves and tests work in the same units.
namespace twips {
void Place(QWidget* widget, int left, int top, int width, int height);
void Move(QWidget* widget, int left, int top);
void Set_Top(QWidget* widget, int top);
int Left(const QWidget* widget);
int Top(const QWidget* widget);
int Width(const QWidget* widget);
int Height(const QWidget* widget);
// A length in pixels along x (horizontal) or y.
int To_Pixels(const QWidget* widget, int value, bool horizontal);
}  // namespace twips

// A text box: selects its whole text when it gets the focus, consumes Enter
// (the window moves the focus on) and lets the window filter the other keys.
class ScTextBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit ScTextBox(QWidget* parent = nullptr);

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
class ScClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ScClickLabel(QWidget* parent = nullptr) : QLabel(parent) {}
  signals:
    void Clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// An up-down spinner bound to a text box. Each arrow steps the box's value
// by one between the limits; Step lets the owner step in other units.
class ScUpDown : public QWidget {
    Q_OBJECT
  public:
    ScUpDown(QLineEdit* buddy, int min, int max, QWidget* parent = nullptr);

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
