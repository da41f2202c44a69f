#pragma once

#include <cstdint>
#include <string_view>

namespace quorvel::rtf {

// What the reader does with a control word.
enum class Action : uint8_t
{
    Ignore,
    // The document's code page and the header tables.
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    FontTable,
    ColourTable,
    SkipDestination, // a group whose content is no body text
    // Inside the font and colour tables.
    Font,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // Character formats.
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Hidden,
    FontSize,
    RightToLeftRun,
    LeftToRightRun,
    AssociatedBold,
    AssociatedItalic,
    AssociatedFontSize,
    TextColour,
    Highlight,
    Shading,        // \chcbpat
    CharBackground, // \cb
    // Characters.
    UnicodeSkip,
    Unicode,
    Character,            // the character of the word, e.g. \tab, \emdash
    EndOfParagraphIfOpen, // \page, \sect, \column: end a paragraph that has text
};

struct ControlWord
{
    Action action = Action::Ignore;
    char16_t character = 0; // Action::Character: the character the word stands for
};

// The meaning of a control word; names are case-sensitive, as in RTF.
ControlWord LookUpControlWord(std::string_view name);

// The character a control symbol such as \~ stands for; 0 for none.
char16_t ControlSymbolCharacter(char symbol);

} // namespace quorvel::rtf
