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
    // Destinations whose text is read, also after \*.
    TextDestination, // \fldrslt, \nesttableprops: body text
    Container,       // \upr, \shp, \shpinst, \shpgrp: only the text of an inner destination
    UnicodeVersion,  // \ud: the text of \upr that is read
    TextBox,         // \shptxt: a text box's text, as paragraphs of its own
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

// True for the destinations whose text the reader reads: a group that
// begins with \* and one of them is read, any other is skipped.
bool ReadsDestination(Action action);

// The character a control symbol such as \~ stands for; 0 for none.
char16_t ControlSymbolCharacter(char symbol);

} // namespace quorvel::rtf
