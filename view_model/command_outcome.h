#pragma once

#include <string>

namespace quorvel {

// How a command on the analysis ended.
enum class CommandEnd
{
    Done,      // ran to its end
    Cancelled, // the user cancelled it: what was on display stays
    Refused,   // the typed lag cannot be applied
    NotRun,    // nothing to do: another command is running, or nothing changed
};

// How a command on the analysis ended, and what the window is to say of it.
struct CommandOutcome
{
    CommandEnd end = CommandEnd::Done;
    // Refused: why, in the words shown to the user. Done: a notice to show
    // once the progress dialog has gone, or empty.
    std::string message;
};

} // namespace quorvel
