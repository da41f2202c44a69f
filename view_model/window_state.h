#pragma once

namespace quorvel {

// How the window is shown; a full screen counts as maximised.
enum class ShowState
{
    Normal,
    Minimised,
    Maximised,
};

// What a change of the window's state amounts to.
enum class WindowChange
{
    None,
    Minimise,
    Maximise,
    Restore, // back to normal from maximised, or out of minimised
};

// The change from one state to another: leaving the minimised state is a
// restore, whatever state follows.
WindowChange WindowChangeOf(ShowState before, ShowState after);

} // namespace quorvel
