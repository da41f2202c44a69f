#pragma once

#include <stdexcept>

namespace quorvel::rtf {

// RTF that cannot be read; what() says why in one line.
class RtfError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace quorvel::rtf
