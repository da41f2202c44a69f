#include "cli/standard_descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quorvel::cli {

void openClosedStandardDescriptors()
{
    // In this order, every descriptor below `fd` is open when `fd` is looked
    // at, so open() gives `fd` itself: it takes the lowest free number.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
}

} // namespace quorvel::cli
