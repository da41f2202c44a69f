#pragma once

namespace quorvel::rtf {

// The character formatting of a group while the body is read: colours as
// colour table indices, resolved when text is added. \plain resets it.
struct CharacterState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;    // \v: text that is not shown, and not read
    int fontHalfPoints = 0; // 0: the default size
    int textColour = -1;    // \cfN; -1: automatic
    int highlight = 0;      // \highlightN; 0: none
    int shading = 0;        // \chcbpatN; 0: none
    int charBackground = 0; // \cbN; 0: none
    int font = -1;          // \fN; -1: the default font (\deffN)

    // In a right-to-left run (\rtlch) the associated formats \ab, \ai and
    // \afsN apply instead of \b, \i and \fsN, where they were given; -1: not given.
    bool rightToLeft = false;
    int associatedBold = -1;
    int associatedItalic = -1;
    int associatedFontHalfPoints = -1;
};

// Where the text of a group goes.
enum class Destination : unsigned char
{
    Body,
    FontTable,
    ColourTable,
    Container // \upr, \shp: not read, unless an inner destination makes it body text
};

// What a group inherits from its parent and gives back when it ends.
struct GroupState
{
    CharacterState characters;
    Destination destination = Destination::Body;
    int unicodeSkip = 1;  // \ucN: fallback characters after each \uN
    bool textBox = false; // inside \shptxt
};

} // namespace quorvel::rtf
