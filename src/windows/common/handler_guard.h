#pragma once

class QWidget;

// Keeps a window alive while its handlers run. A handler may wait (a
// transaction, a pause, a dialog) and the window may be closed meanwhile:
// the close hides the window at once, the waiting handler sees Closing() and
// stops, and the window is deleted only after the outermost handler has
// returned. The window owns its guard.
class HandlerGuard {
  public:
    explicit HandlerGuard(QWidget& window) : window_(window) {}
    HandlerGuard(const HandlerGuard&) = delete;
    HandlerGuard& operator=(const HandlerGuard&) = delete;

    // Open for as long as a handler runs; scopes nest.
    class Scope {
      public:
        explicit Scope(HandlerGuard& guard);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        HandlerGuard& guard_;
    };

    // The window has been closed; a handler that waits ends early.
    bool Closing() const { return closing_; }
    // A handler runs (or waits).
    bool Handler_Running() const { return depth_ > 0; }
    // Marks the window closing and hides it; it is deleted once no handler
    // runs (at once, through the event loop, when none does).
    void Close();

  private:
    QWidget& window_;
    int depth_ = 0;
    bool closing_ = false;
};
