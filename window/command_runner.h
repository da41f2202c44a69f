#pragma once

#include <functional>

namespace quorvel {

class UserMessages;
class WindowModel;

// Runs the window's handlers. Whatever a handler throws ends in the error
// box, never in Qt's event loop; and a user's command does not start while
// another is still running with its progress dialog, during which events
// still arrive (a control losing the focus to the dialog, a key, a timer): a
// second command would work on the analysis the first one is changing.
class CommandRunner
{
public:
    CommandRunner(const WindowModel& model, UserMessages& messages)
        : model_(model), messages_(&messages)
    {
    }

    // Where notices and error boxes go.
    UserMessages& messages() const { return *messages_; }
    void setMessages(UserMessages& messages) { messages_ = &messages; }

    // Runs `handler`, its errors told.
    void guarded(const std::function<void()>& handler) const;
    // Runs a user's command as guarded() does, unless another is running.
    void run(const std::function<void()>& handler) const;

private:
    const WindowModel& model_;
    UserMessages* messages_;
};

} // namespace quorvel
