/*
 * Maps RTF control word names to what the reader does with them, through one hash table built on
 * first lookup by five filling functions. Each function assigns with table[name], so a later
 * function would overwrite an earlier entry for the same name. Character words carry the UTF-16
 * character they insert; every other entry carries only an Action and a character of 0.
 * ReadsDestination picks out the Actions whose group text is read after \*, and
 * ControlSymbolCharacter handles one-character control symbols, which never go through the table.
 */
#include "rtf/control_words.h"

#include <unordered_map>

namespace quorvel::rtf {

namespace {

using Table = std::unordered_map<std::string_view, ControlWord>;

void addCharacters(Table& table)
{
    // Table cells and rows flatten to plain text: \cell and \nestcell become a tab, and \row and
    // \nestrow a line end, as \par does. So {a\cell b\cell\row} reads as "a", tab, "b", tab, line
    // end.
    const std::pair<std::string_view, char16_t> characters[] = {
        {"par", u'\n'},           {"line", u'\u2028'},      {"tab", u'\t'},
        {"cell", u'\t'},          {"nestcell", u'\t'},      {"row", u'\n'},
        {"nestrow", u'\n'},       {"emdash", u'\u2014'},    {"endash", u'\u2013'},
        {"emspace", u'\u2003'},   {"enspace", u'\u2002'},   {"qmspace", u'\u2005'},
        {"bullet", u'\u2022'},    {"lquote", u'\u2018'},    {"rquote", u'\u2019'},
        {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"zwj", u'\u200D'},
        {"zwnj", u'\u200C'},      {"ltrmark", u'\u200E'},   {"rtlmark", u'\u200F'},
    };
    // Each pair becomes an Action::Character entry carrying its character.
    for (const auto& [name, character] : characters)
        table[name] = {Action::Character, character};
    // These carry no character: a page, section or column break ends the current paragraph only if
    // it holds text.
    for (std::string_view name : {"page", "sect", "column"})
        table[name] = {Action::EndOfParagraphIfOpen};
}

void addUnderlines(Table& table)
{
    // Every underline style, whether dotted, double or wavy, maps to the same Underline action, so
    // only whether text is underlined is kept, not the style.
    for (std::string_view name : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                  "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                  "ulthldash", "ululdbwave", "ulw", "ulwave"})
        table[name] = {Action::Underline};
    table["ulnone"] = {Action::UnderlineNone};
}

// Destinations that hold no body text: tables we do not use, document
// properties, pictures, objects, field instructions, headers, footers,
// footnotes, comments, list numbers, shape properties and drawing objects,
// and the copy of nested tables for readers that do not know them.
void addSkippedDestinations(Table& table)
{
    // \fldinst is skipped while \fldrslt is read, so a field contributes its shown result rather
    // than its instruction.
    for (std::string_view name : {"aftncn",
                                  "aftnsep",
                                  "aftnsepc",
                                  "annotation",
                                  "atnauthor",
                                  "atndate",
                                  "atnicn",
                                  "atnid",
                                  "atnparent",
                                  "atnref",
                                  "atntime",
                                  "atrfend",
                                  "atrfstart",
                                  "author",
                                  "background",
                                  "bkmkend",
                                  "bkmkstart",
                                  "blipuid",
                                  "buptim",
                                  "category",
                                  "colorschememapping",
                                  "comment",
                                  "company",
                                  "creatim",
                                  "datafield",
                                  "datastore",
                                  "defchp",
                                  "defpap",
                                  "do",
                                  "doccomm",
                                  "docvar",
                                  "falt",
                                  "fchars",
                                  "ffdeftext",
                                  "ffentrymcr",
                                  "ffexitmcr",
                                  "ffformat",
                                  "ffhelptext",
                                  "ffname",
                                  "ffstattext",
                                  "file",
                                  "filetbl",
                                  "fldinst",
                                  "fontemb",
                                  "fontfile",
                                  "footer",
                                  "footerf",
                                  "footerl",
                                  "footerr",
                                  "footnote",
                                  "formfield",
                                  "ftncn",
                                  "ftnsep",
                                  "ftnsepc",
                                  "generator",
                                  "header",
                                  "headerf",
                                  "headerl",
                                  "headerr",
                                  "hlinkbase",
                                  "info",
                                  "keywords",
                                  "latentstyles",
                                  "lchars",
                                  "list",
                                  "listlevel",
                                  "listoverridetable",
                                  "listpicture",
                                  "listtable",
                                  "listtext",
                                  "manager",
                                  "mmath",
                                  "nonesttables",
                                  "nonshppict",
                                  "objclass",
                                  "objdata",
                                  "object",
                                  "objname",
                                  "operator",
                                  "panose",
                                  "passwordhash",
                                  "pgdsctbl",
                                  "picprop",
                                  "pict",
                                  "pn",
                                  "pnseclvl",
                                  "pntext",
                                  "pntxta",
                                  "pntxtb",
                                  "printim",
                                  "private",
                                  "protusertbl",
                                  "revtbl",
                                  "revtim",
                                  "rsidtbl",
                                  "rxe",
                                  "shppict",
                                  "shprslt",
                                  "sn",
                                  "sp",
                                  "stylesheet",
                                  "subject",
                                  "sv",
                                  "tc",
                                  "template",
                                  "themedata",
                                  "title",
                                  "txe",
                                  "userprops",
                                  "wgrffmtfilter",
                                  "xe",
                                  "xmlnstbl"})
        table[name] = {Action::SkipDestination};
}

// Destinations read: text, and groups that hold text only in a destination
// inside them.
void addTextDestinations(Table& table)
{
    const std::pair<std::string_view, Action> actions[] = {
        {"fldrslt", Action::TextDestination}, {"nesttableprops", Action::TextDestination},
        {"upr", Action::Container},           {"shp", Action::Container},
        {"shpgrp", Action::Container},        {"shpinst", Action::Container},
        {"ud", Action::UnicodeVersion},       {"shptxt", Action::TextBox},
    };
    for (const auto& [name, action] : actions)
        table[name] = {action};
}

void addFormatsAndHeader(Table& table)
{
    // The header words and the per-group character formats; numeric parameters such as the N of
    // \fsN are not part of the name looked up.
    const std::pair<std::string_view, Action> actions[] = {
        {"ansi", Action::Ansi},
        {"mac", Action::Mac},
        {"pc", Action::Pc},
        {"pca", Action::Pca},
        {"ansicpg", Action::AnsiCodePage},
        {"deff", Action::DefaultFont},
        {"fonttbl", Action::FontTable},
        {"colortbl", Action::ColourTable},
        {"f", Action::Font},
        {"fcharset", Action::FontCharset},
        {"cpg", Action::FontCodePage},
        {"red", Action::Red},
        {"green", Action::Green},
        {"blue", Action::Blue},
        {"plain", Action::Plain},
        {"b", Action::Bold},
        {"i", Action::Italic},
        {"v", Action::Hidden},
        {"fs", Action::FontSize},
        {"rtlch", Action::RightToLeftRun},
        {"ltrch", Action::LeftToRightRun},
        {"ab", Action::AssociatedBold},
        {"ai", Action::AssociatedItalic},
        {"afs", Action::AssociatedFontSize},
        {"cf", Action::TextColour},
        {"highlight", Action::Highlight},
        {"chcbpat", Action::Shading},
        {"cb", Action::CharBackground},
        {"uc", Action::UnicodeSkip},
        {"u", Action::Unicode},
    };
    for (const auto& [name, action] : actions)
        table[name] = {action};
}

Table makeTable()
{
    Table table;
    addCharacters(table);
    addUnderlines(table);
    addSkippedDestinations(table);
    addTextDestinations(table);
    // addFormatsAndHeader runs last, so its entries would replace any same-named ones from earlier
    // lists.
    addFormatsAndHeader(table);
    return table;
}

} // namespace

ControlWord LookUpControlWord(std::string_view name)
{
    // A function-local static is built once, on the first call, and its initialisation is safe
    // under concurrent first calls. Its string_view keys point at string literals, which last the
    // whole program.
    static const Table table = makeTable();
    // Lookup is exact and case-sensitive: \Par or an unknown word finds nothing and yields
    // Action::Ignore with character 0.
    const auto found = table.find(name);
    return found == table.end() ? ControlWord{} : found->second;
}

bool ReadsDestination(Action action)
{
    // Only these four actions name destinations whose text is read; SkipDestination and every
    // other action return false, so an \* group starting with them is skipped.
    switch (action) {
    case Action::TextDestination:
    case Action::Container:
    case Action::UnicodeVersion:
    case Action::TextBox:
        return true;
    default:
        return false;
    }
}

char16_t ControlSymbolCharacter(char symbol)
{
    // Control symbols are one character after the backslash and are not in the word table.
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // An escaped backslash or brace stands for itself, so \{ adds a literal brace.
        return static_cast<char16_t>(symbol);
    // \~ gives the no-break space U+00A0, and \_ the non-breaking hyphen U+2011.
    case '~':
        return u'\u00A0';
    case '_':
        return u'\u2011';
    case '\t':
        return u'\t';
    case '\r':
    case '\n':
        return u'\n'; // a backslash before a line end is a paragraph end
    default:
        return 0; // \- (optional hyphen), \|, \: and the rest add nothing
    }
}

} // namespace quorvel::rtf
