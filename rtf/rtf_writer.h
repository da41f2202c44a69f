#pragma once

#include "rtf/rtf_document.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvel::rtf {

// Runs of a document handed out one at a time, in order, as often as asked,
// so that a long document can be written without holding it as one.
class RunSource
{
public:
    using Visit = std::function<void(std::u16string_view text, const CharFormat& format)>;

    virtual ~RunSource() = default;
    // Calls `visit` for every run in order. Runs may be empty, and
    // neighbouring runs may share a format: they are written as one.
    virtual void forEachRun(const Visit& visit) const = 0;
};

// Where written RTF goes, a piece at a time. It may throw to stop writing.
class ByteSink
{
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// The colours a document uses, text and background alike, in order of first
// use: its colour table. Their \colortbl indices start at 1: entry 0 is the
// automatic colour.
class UsedColours
{
public:
    explicit UsedColours(const RunSource& runs);

    int indexOf(Rgb colour) const { return indices_.at(colour); }
    // The \colortbl group.
    void write(std::string& out) const;

private:
    void add(std::optional<Rgb> colour);

    std::vector<Rgb> colours_;
    std::unordered_map<Rgb, int> indices_;
};

// The document as RTF (7-bit ASCII bytes): a colour table of the colours
// used, every non-ASCII character as \uN with an ASCII fallback, the
// background as character shading (\chshdng0\chcbpatN\cbN).
std::string WriteRtf(const Document& document);

// The runs as RTF, the same bytes WriteRtf gives for a document of those
// runs, written to `sink` in pieces of about a megabyte. `colours` must be
// the colours of the same runs.
void WriteRtf(const RunSource& runs, const UsedColours& colours, ByteSink& sink);

} // namespace quorvel::rtf
