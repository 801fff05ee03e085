/*
 * Each window owns a HandlerGuard. Close hides the window at once, marks it Closing and leaves
 * deleting it to a DeferredDelete event. While any Scope on the guard is alive, those events do
 * not delete it. It goes only after the outermost Scope ends. Run_Deferred_Deletes delivers the
 * posted DeferredDelete events by hand, and a QPointer shows whether the window is gone.
 */
#include "windows/common/handler_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// A window as the editors keep one: it owns its guard.
class GuardedWindow : public QWidget {
  public:
    HandlerGuard Handlers{*this};
};

// There is no event loop in a test, so posted deferred deletes must be sent explicitly.
void Run_Deferred_Deletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HandlerGuard, IdleWindowIsHiddenAndDeletedWhenClosed) {
    QPointer<GuardedWindow> window = new GuardedWindow;
    window->show();
    EXPECT_FALSE(window->Handlers.Closing());
    window->Handlers.Close();
    EXPECT_TRUE(window->Handlers.Closing());
    EXPECT_FALSE(window->isVisible());
    Run_Deferred_Deletes();
    EXPECT_TRUE(window.isNull());
}

// A handler that waits keeps the closed window until the outermost handler
// has returned; it sees Closing() meanwhile.
TEST(HandlerGuard, WindowClosedWhileHandlersRunLivesUntilTheOutermostReturns) {
    QPointer<GuardedWindow> window = new GuardedWindow;
    window->show();
    {
        HandlerGuard::Scope outer(window->Handlers);
        {
            HandlerGuard::Scope inner(window->Handlers);
            EXPECT_TRUE(window->Handlers.Handler_Running());
            window->Handlers.Close();
            EXPECT_FALSE(window->isVisible());
            EXPECT_TRUE(window->Handlers.Closing());
        }
        // Deferred deletes run while the outer scope is still open must not delete the window.
        Run_Deferred_Deletes();
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->Handlers.Handler_Running());
    }
    Run_Deferred_Deletes();
    EXPECT_TRUE(window.isNull());
}

TEST(HandlerGuard, HandlersOfAnOpenWindowLeaveItAlone) {
    QPointer<GuardedWindow> window = new GuardedWindow;
    window->show();
    {
        HandlerGuard::Scope scope(window->Handlers);
        EXPECT_TRUE(window->Handlers.Handler_Running());
    }
    Run_Deferred_Deletes();
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->Handlers.Handler_Running());
    EXPECT_FALSE(window->Handlers.Closing());
    EXPECT_TRUE(window->isVisible());
    // The guard did not delete this open window, so the test deletes it itself.
    delete window.data();
}

}  // namespace
