#pragma once

#include <QString>
#include <cstdint>

namespace quorvel::bench {

// A Zipf text of exactly `chars` characters (CR LF counts two, as in the
// view's text length), written to `file` in UTF-8. Throws std::runtime_error
// when the file cannot be written.
void writeBigText(const QString& file, int64_t chars);

} // namespace quorvel::bench
