#include "rtf/rtf_writer.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvel::rtf {

namespace {

void appendNumber(std::string& out, int number)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

void appendControl(std::string& out, std::string_view word, int number)
{
    out += word;
    appendNumber(out, number);
}

void writeHeader(std::string& out, const UsedColours& colours)
{
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
           "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}";
    colours.write(out);
    out += "\n\\pard\\plain\n";
}

bool isDefault(const CharFormat& format)
{
    return format == CharFormat{};
}

// The control words of a format, ending with the space that delimits the last.
void writeFormat(std::string& out, const CharFormat& format, const UsedColours& colours)
{
    if (format.bold)
        out += "\\b";
    if (format.italic)
        out += "\\i";
    if (format.underline)
        out += "\\ul";
    if (format.fontHalfPoints > 0)
        appendControl(out, "\\fs", format.fontHalfPoints);
    if (format.colour)
        appendControl(out, "\\cf", colours.indexOf(*format.colour));
    if (format.background) {
        // Shading with an exact colour; \highlight would snap to 16 colours
        // and win over the shading in Word and LibreOffice.
        const int index = colours.indexOf(*format.background);
        appendControl(out, "\\chshdng0\\chcbpat", index);
        appendControl(out, "\\cb", index);
    }
    out += ' ';
}

// Printable ASCII as it is, apart from the three escaped characters; every
// other code unit as \uN (signed 16-bit) with '?' for readers without Unicode.
void writeText(std::string& out, std::u16string_view text)
{
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            if (c == u'\\' || c == u'{' || c == u'}')
                out += '\\';
            out += static_cast<char>(c);
            continue;
        }
        switch (c) {
        case u'\n':
            out += "\\par\n";
            break;
        case u'\t':
            out += "\\tab ";
            break;
        case u'\u2028':
            out += "\\line ";
            break;
        default:
            appendControl(out, "\\u", static_cast<int16_t>(c));
            out += '?';
        }
    }
}

// Writes runs in normal form as they come: empty runs are left out, and a
// run in the format of the one before continues its group. Runs in the
// default format stand outside any group.
class BodyWriter
{
public:
    BodyWriter(std::string& out, const UsedColours& colours) : out_(out), colours_(colours) {}

    void write(std::u16string_view text, const CharFormat& runFormat)
    {
        if (text.empty())
            return;
        const CharFormat format = Normalized(runFormat);
        if (!previous_ || *previous_ != format) {
            end();
            if (!isDefault(format)) {
                out_ += '{';
                writeFormat(out_, format, colours_);
            }
            previous_ = format;
        }
        writeText(out_, text);
    }

    // Closes the group of the last run written.
    void end()
    {
        if (previous_ && !isDefault(*previous_))
            out_ += '}';
        previous_.reset();
    }

private:
    std::string& out_;
    const UsedColours& colours_;
    std::optional<CharFormat> previous_; // the format of the last run written
};

// A document's runs as a source.
class DocumentRuns : public RunSource
{
public:
    explicit DocumentRuns(const Document& document) : document_(document) {}
    void forEachRun(const Visit& visit) const override
    {
        for (const Run& run : document_.runs)
            visit(run.text, run.format);
    }

private:
    const Document& document_;
};

// Room for the text, a format group per run and the colour table, so that
// writing rarely reallocates.
std::size_t estimatedSize(const std::vector<Run>& runs)
{
    std::size_t size = 256;
    for (const Run& run : runs)
        size += run.text.size() + run.text.size() / 4 + 48;
    return size;
}

// Writing stops to hand its bytes on once it holds this many.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

} // namespace

UsedColours::UsedColours(const RunSource& runs)
{
    runs.forEachRun([this](std::u16string_view text, const CharFormat& runFormat) {
        if (text.empty())
            return;
        const CharFormat format = Normalized(runFormat);
        add(format.colour);
        add(format.background);
    });
}

void UsedColours::add(std::optional<Rgb> colour)
{
    if (colour && indices_.emplace(*colour, static_cast<int>(colours_.size()) + 1).second)
        colours_.push_back(*colour);
}

void UsedColours::write(std::string& out) const
{
    out += "{\\colortbl;";
    for (Rgb colour : colours_) {
        appendControl(out, "\\red", static_cast<int>(colour >> 16));
        appendControl(out, "\\green", static_cast<int>((colour >> 8) & 0xFF));
        appendControl(out, "\\blue", static_cast<int>(colour & 0xFF));
        out += ';';
    }
    out += '}';
}

std::string WriteRtf(const Document& document)
{
    const DocumentRuns runs(document);
    const UsedColours colours(runs);
    std::string out;
    out.reserve(estimatedSize(document.runs));
    writeHeader(out, colours);
    BodyWriter body(out, colours);
    runs.forEachRun(
        [&body](std::u16string_view text, const CharFormat& format) { body.write(text, format); });
    body.end();
    out += '}';
    return out;
}

void WriteRtf(const RunSource& runs, const UsedColours& colours, ByteSink& sink)
{
    std::string out;
    out.reserve(kPieceBytes + kPieceBytes / 4);
    writeHeader(out, colours);
    BodyWriter body(out, colours);
    runs.forEachRun([&](std::u16string_view text, const CharFormat& format) {
        body.write(text, format);
        if (out.size() >= kPieceBytes) {
            sink.write(out);
            out.clear(); // the buffer is kept for the next piece
        }
    });
    body.end();
    out += '}';
    sink.write(out);
}

} // namespace quorvel::rtf
