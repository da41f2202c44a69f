/*
 * Classifies a change of show state: minimising is checked first, then any exit from minimised is
 * a restore, so Minimised to Maximised gives Restore, not Maximise.
 */
#include "view_model/window_state.h"

namespace quorvel {

WindowChange WindowChangeOf(ShowState before, ShowState after)
{
    if (after == ShowState::Minimised)
        return before == ShowState::Minimised ? WindowChange::None : WindowChange::Minimise;
    if (before == ShowState::Minimised)
        return WindowChange::Restore;
    if (after == ShowState::Maximised && before != ShowState::Maximised)
        return WindowChange::Maximise;
    if (before == ShowState::Maximised && after != ShowState::Maximised)
        return WindowChange::Restore;
    return WindowChange::None;
}

} // namespace quorvel
