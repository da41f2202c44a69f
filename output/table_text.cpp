/*
 * Escapes and quotes field bytes for tsv and csv tables and writes the "# name=value" lines. A tsv
 * field is backslash-escaped first and only then quoted, so no tab or line break survives in it; a
 * csv field keeps its bytes and relies on quoting alone.
 */
#include "output/table_text.h"

#include "output/number_format.h"

namespace quorvel::output {

namespace {

// \xHH with two uppercase hex digits.
void appendHexEscape(std::string& out, unsigned char byte)
{
    char text[4] = {'\\', 'x'};
    // The initializer sets the backslash and x; the two hex digits go after them, and only the
    // four used characters are appended: byte 0x1B gives \x1B.
    out.append(text, writeHexByte(text + 2, byte));
}

// `field` in quotes, its quotes doubled.
void appendQuoted(std::string& out, std::string_view field)
{
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

char separatorOf(TableKind kind)
{
    return kind == TableKind::Csv ? ',' : '\t';
}

void appendBackslashEscaped(std::string& out, std::string_view bytes)
{
    for (const char c : bytes) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            // The cast keeps bytes 0x80 and above, negative as a signed char, out of the control
            // range, so they are written as they are.
            if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
                appendHexEscape(out, static_cast<unsigned char>(c));
            else
                out += c;
        }
    }
}

void appendTsvField(std::string& out, std::string_view bytes)
{
    if (bytes.find_first_of("\"#") == std::string_view::npos) {
        appendBackslashEscaped(out, bytes);
        return;
    }
    // Escaped into a separate string first, so that the quotes wrap the escaped text and its own
    // quotes get doubled.
    std::string escaped;
    appendBackslashEscaped(escaped, bytes);
    appendQuoted(out, escaped);
}

void appendCsvField(std::string& out, std::string_view bytes)
{
    if (bytes.find_first_of(",\"\r\n#") == std::string_view::npos)
        out += bytes;
    else
        appendQuoted(out, bytes);
}

void appendField(std::string& out, std::string_view bytes, TableKind kind)
{
    if (kind == TableKind::Csv)
        appendCsvField(out, bytes);
    else
        appendTsvField(out, bytes);
}

void appendSetting(std::string& out, std::string_view name, std::string_view value)
{
    out += "# ";
    out += name;
    out += '=';
    appendBackslashEscaped(out, value);
    out += '\n';
}

} // namespace quorvel::output
