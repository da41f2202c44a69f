// libFuzzer target: any bytes are read as RTF; what was read must be in
// normal form and come back unchanged and complete through the writer and
// the reader.
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace quorvel::rtf;

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "rtf_fuzzer: %s\n", what);
    std::abort();
}

bool isSevenBitAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Document document;
    try {
        document = ReadRtf(bytes);
    } catch (const RtfError&) {
        return 0;
    }
    require(document == Normalized(document), "the reader returned a document not in normal form");
    const std::string rtf = WriteRtf(document);
    require(StartsLikeRtf(rtf) && isSevenBitAscii(rtf), "the writer wrote more than 7-bit RTF");
    ReadReport report;
    require(ReadRtf(rtf, report) == document, "writing and reading again changed the document");
    require(report.complete, "the writer left a group open");
    return 0;
}
