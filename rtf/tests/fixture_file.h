/*
 * Reads a whole test fixture as raw bytes from the directory given by RTF_FIXTURE_DIR, throwing
 * when the file will not open.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace quorvel::rtf {

// The bytes of a file in tests/fixtures.
inline std::string FixtureBytes(const std::string& name)
{
    const std::string path = std::string(RTF_FIXTURE_DIR) + "/" + name;
    // Binary mode keeps CR and LF bytes unchanged on their way to the reader.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("fixture not found: " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace quorvel::rtf
