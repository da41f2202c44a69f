/*
 * Runs the window's handlers so that any exception ends in an error box instead of reaching Qt's
 * event loop, and drops a user's command while the model is busy.
 */
#include "window/command_runner.h"

#include "view_model/window_model.h"
#include "window/user_messages.h"

#include <QCoreApplication>
#include <exception>
#include <new>

namespace quorvel {

void CommandRunner::guarded(const std::function<void()>& handler) const
{
    try {
        handler();
    } catch (const std::bad_alloc&) {
        messages_->error(QCoreApplication::translate("CommandRunner",
                                                     "There is not enough memory for this "
                                                     "command."));
    } catch (const std::exception& e) {
        messages_->error(QString::fromUtf8(e.what()));
    } catch (...) {
        messages_->error(
            QCoreApplication::translate("CommandRunner", "An unexpected error occurred."));
    }
}

void CommandRunner::run(const std::function<void()>& handler) const
{
    if (model_.busy())
        return;
    guarded(handler);
}

} // namespace quorvel
