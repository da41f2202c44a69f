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

// The colours the runs use, text and background alike, in order of first use.
// Their \colortbl indices start at 1: entry 0 is the automatic colour.
class UsedColours
{
public:
    explicit UsedColours(const std::vector<Run>& runs)
    {
        for (const Run& run : runs) {
            if (run.text.empty())
                continue;
            const CharFormat format = Normalized(run.format);
            add(format.colour);
            add(format.background);
        }
    }

    int indexOf(Rgb colour) const { return indices_.at(colour); }

    void write(std::string& out) const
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

private:
    void add(std::optional<Rgb> colour)
    {
        if (colour && indices_.emplace(*colour, static_cast<int>(colours_.size()) + 1).second)
            colours_.push_back(*colour);
    }

    std::vector<Rgb> colours_;
    std::unordered_map<Rgb, int> indices_;
};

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

// Writes the runs in normal form as it goes: empty runs are left out, and a
// run in the format of the one before continues its group. Runs in the
// default format stand outside any group.
void writeBody(std::string& out, const std::vector<Run>& runs, const UsedColours& colours)
{
    const Run* previous = nullptr; // the last run written
    for (const Run& run : runs) {
        if (run.text.empty())
            continue;
        const CharFormat format = Normalized(run.format);
        const bool continues = previous && Normalized(previous->format) == format;
        if (!continues) {
            if (previous && !isDefault(Normalized(previous->format)))
                out += '}';
            if (!isDefault(format)) {
                out += '{';
                writeFormat(out, format, colours);
            }
        }
        writeText(out, run.text);
        previous = &run;
    }
    if (previous && !isDefault(Normalized(previous->format)))
        out += '}';
}

// Room for the text, a format group per run and the colour table, so that
// writing rarely reallocates.
std::size_t estimatedSize(const std::vector<Run>& runs)
{
    std::size_t size = 256;
    for (const Run& run : runs)
        size += run.text.size() + run.text.size() / 4 + 48;
    return size;
}

} // namespace

std::string WriteRtf(const Document& document)
{
    const UsedColours colours(document.runs);
    std::string out;
    out.reserve(estimatedSize(document.runs));
    writeHeader(out, colours);
    writeBody(out, document.runs, colours);
    out += '}';
    return out;
}

} // namespace quorvel::rtf
