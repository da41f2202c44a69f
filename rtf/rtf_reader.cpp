#include "rtf/rtf_reader.h"

#include "rtf/byte_text_decoder.h"
#include "rtf/character_state.h"
#include "rtf/code_page.h"
#include "rtf/colour_table.h"
#include "rtf/control_words.h"
#include "rtf/font_table.h"
#include "rtf/rtf_lexer.h"
#include "rtf/run_builder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quorvel::rtf {

namespace {

// Deeper nesting than any word processor writes; each level costs a copy of
// the group state.
constexpr std::size_t kMaxGroupDepth = 10000;

// Text bytes are decoded this many at a time, so that the decoded text of a
// long stretch of text waits in a small buffer on its way to the runs.
constexpr std::size_t kTextPieceBytes = std::size_t{1} << 20;

bool isOn(const Token& token)
{
    // A toggle word with no parameter, or with a nonzero one, turns the format on: \b and \b1 set
    // bold, and \b0 clears it.
    return !token.hasParameter || token.parameter != 0;
}

int parameterOr(const Token& token, int fallback)
{
    return token.hasParameter ? token.parameter : fallback;
}

// \uN takes a signed 16-bit N; some writers use 0..65535 instead.
char16_t unicodeCharacter(int32_t n)
{
    if (n < -32768 || n > 65535)
        return u'\uFFFD';
    return static_cast<char16_t>(n < 0 ? n + 65536 : n);
}

// Reads the tokens of one document into runs, keeping the group states on
// a stack.
class Reader
{
public:
    explicit Reader(std::string_view bytes) : lexer_(bytes) {}

    Document read();

    // After read(): whether the outermost group was closed.
    bool complete() const { return finished_; }

private:
    GroupState& state() { return groups_.back(); }
    CharacterState& characters()
    {
        // Callers may change the state through the returned reference, so every access marks the
        // format changed, even one that only reads.
        formatChanged_ = true;
        return state().characters;
    }
    bool inBody() const { return groups_.back().destination == Destination::Body; }
    bool endsTextBox() const
    {
        // True for the innermost of a chain of text-box groups: its parent is not a text box, so
        // closing this group leaves the box. groups_.end()[-2] is the parent.
        return groups_.back().textBox && (groups_.size() < 2 || !groups_.end()[-2].textBox);
    }
    bool bodyTextShown() const { return inBody() && !groups_.back().characters.hidden; }

    void token(const Token& token);
    void groupStart();
    void groupEnd();
    void skipDestination();
    bool nextWordReadsDestination();
    void destinationWord(Action action);
    void endParagraphIfOpen();
    void text(std::string_view bytes);
    void hexByte(unsigned char byte);
    void controlSymbol(char symbol);
    void controlWord(const Token& token);
    void headerWord(Action action, const Token& token);
    void tableWord(Action action, const Token& token);
    void formatWord(Action action, const Token& token);
    void unicode(const Token& token);
    void append(char16_t c);
    void addBytes(std::string_view bytes);
    void flushBytes();
    void applyFormat();
    CharFormat currentFormat() const;
    std::optional<Rgb> background(const CharacterState& characters) const;
    int codePage() const;

    RtfLexer lexer_;
    std::vector<GroupState> groups_;
    RunBuilder runs_;
    FontTable fonts_;
    ColourTable colours_;
    ByteTextDecoder bytes_;
    std::u16string decoded_;
    int documentCodePage_ = kWindowsLatin1;
    bool codePageGiven_ = false; // \ansicpgN wins over \ansi, \mac, \pc and \pca
    int defaultFont_ = 0;
    int fallbackToSkip_ = 0;    // what remains of the fallback of the last \uN
    bool atGroupStart_ = false; // nothing but '{' read in this group yet
    bool formatChanged_ = true;
    bool finished_ = false;
};

Document Reader::read()
{
    // Reading stops when the outermost group closes or the input runs out. The final flush keeps
    // any bytes still waiting in the decoder.
    while (!finished_) {
        const Token next = lexer_.next();
        if (next.kind == TokenKind::End)
            break; // a truncated document: what was read is kept
        token(next);
    }
    flushBytes();
    return runs_.finish();
}

// Bytes of a multi-byte code page wait until the next token that is no text.
void Reader::token(const Token& token)
{
    switch (token.kind) {
    case TokenKind::Text:
        text(token.text);
        break;
    case TokenKind::HexByte:
        hexByte(static_cast<unsigned char>(token.parameter));
        break;
    case TokenKind::GroupStart:
        flushBytes();
        groupStart();
        break;
    case TokenKind::GroupEnd:
        flushBytes();
        groupEnd();
        break;
    case TokenKind::ControlSymbol:
        flushBytes();
        controlSymbol(static_cast<char>(token.parameter));
        break;
    case TokenKind::ControlWord:
        flushBytes();
        controlWord(token);
        break;
    case TokenKind::End:
        break;
    }
    // This is set after every token, so \* counts as at the group start only when it comes
    // directly after '{'.
    atGroupStart_ = token.kind == TokenKind::GroupStart;
}

void Reader::groupStart()
{
    // The depth limit bounds the memory and the copying that deeply nested input can cause.
    if (groups_.size() >= kMaxGroupDepth)
        throw RtfError("RTF groups are nested more than " + std::to_string(kMaxGroupDepth) +
                       " deep");
    groups_.push_back(groups_.empty() ? GroupState{} : groups_.back());
    // A group boundary ends any fallback still pending.
    fallbackToSkip_ = 0;
}

// The document ends with its outermost group; anything after it is ignored.
void Reader::groupEnd()
{
    // This check must come before the pop, because it looks at the state of the group being
    // closed.
    if (endsTextBox())
        endParagraphIfOpen();
    // groups_ is never empty at this point: ReadRtf requires the input to begin with '{', and
    // reading stops once the outermost group closes.
    groups_.pop_back();
    // Popping restores the parent's format, which must be handed to the runs again before more
    // text.
    formatChanged_ = true;
    fallbackToSkip_ = 0;
    finished_ = groups_.empty();
}

// Skips the rest of the group; the outermost group is never skipped.
void Reader::skipDestination()
{
    if (groups_.size() < 2)
        return;
    // skipGroup consumes the closing brace, so groupEnd is called here to pop the state that the
    // '{' pushed.
    lexer_.skipGroup();
    groupEnd();
}

void Reader::text(std::string_view bytes)
{
    const std::size_t skipped = std::min<std::size_t>(fallbackToSkip_, bytes.size());
    fallbackToSkip_ -= static_cast<int>(skipped);
    bytes.remove_prefix(skipped);
    // Only the ';' separators matter in the colour table: each one closes the entry built from the
    // \red, \green and \blue values before it.
    if (state().destination == Destination::ColourTable) {
        for (const char c : bytes)
            if (c == ';')
                colours_.endEntry();
    } else if (bodyTextShown()) {
        addBytes(bytes);
    }
}

void Reader::hexByte(unsigned char byte)
{
    // A \'hh byte counts as one fallback character.
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        return;
    }
    if (bodyTextShown()) {
        const char c = static_cast<char>(byte);
        addBytes(std::string_view(&c, 1));
    }
}

void Reader::addBytes(std::string_view bytes)
{
    // Text is decoded in pieces of kTextPieceBytes, so 3 MiB of text takes three calls. A piece
    // can decode to nothing while the decoder holds an unfinished multi-byte character.
    for (std::size_t at = 0; at < bytes.size(); at += kTextPieceBytes) {
        decoded_.clear();
        bytes_.add(bytes.substr(at, kTextPieceBytes), codePage(), decoded_);
        if (decoded_.empty())
            continue;
        // The format is applied only once there is decoded text, so a format change followed by no
        // text leaves no empty run.
        applyFormat();
        runs_.append(decoded_);
    }
}

void Reader::flushBytes()
{
    decoded_.clear();
    // Hands over whatever the decoder still holds, such as an unfinished character, before a token
    // that is not text.
    bytes_.flush(decoded_);
    if (decoded_.empty())
        return;
    applyFormat();
    runs_.append(decoded_);
}

void Reader::controlSymbol(char symbol)
{
    // A control symbol counts as one fallback character.
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        return;
    }
    if (symbol == '*') {
        // {\*\word ...}: a destination that a reader skips unless it knows it.
        if (atGroupStart_ && !nextWordReadsDestination())
            skipDestination();
        return;
    }
    // A symbol with no character (0) adds nothing.
    if (const char16_t c = ControlSymbolCharacter(symbol); c != 0)
        append(c);
}

void Reader::controlWord(const Token& token)
{
    const ControlWord word = LookUpControlWord(token.text);
    if (word.action == Action::Unicode) {
        unicode(token);
        return;
    }
    // A fallback character may be written as a control word.
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        return;
    }
    switch (word.action) {
    case Action::Ignore:
        return;
    case Action::Character:
        append(word.character);
        return;
    case Action::EndOfParagraphIfOpen:
        endParagraphIfOpen();
        return;
    case Action::SkipDestination:
        skipDestination();
        return;
    case Action::TextDestination:
    case Action::Container:
    case Action::UnicodeVersion:
    case Action::TextBox:
        destinationWord(word.action);
        return;
    case Action::FontTable:
    case Action::ColourTable:
    case Action::Font:
    case Action::FontCharset:
    case Action::FontCodePage:
    case Action::Red:
    case Action::Green:
    case Action::Blue:
        tableWord(word.action, token);
        return;
    case Action::Ansi:
    case Action::Mac:
    case Action::Pc:
    case Action::Pca:
    case Action::AnsiCodePage:
    case Action::DefaultFont:
    case Action::UnicodeSkip:
        headerWord(word.action, token);
        return;
    default:
        formatWord(word.action, token);
    }
}

bool Reader::nextWordReadsDestination()
{
    // The copy looks one token ahead without consuming it; the lexer holds only a view and a
    // position.
    RtfLexer ahead = lexer_;
    const Token next = ahead.next();
    return next.kind == TokenKind::ControlWord &&
           ReadsDestination(LookUpControlWord(next.text).action);
}

// The words change the body and its containers only, not the font or
// colour table.
void Reader::destinationWord(Action action)
{
    // This changes the current group's destination only, and the parent's destination comes back
    // when the group closes.
    Destination& destination = state().destination;
    switch (action) {
    case Action::Container:
        if (destination == Destination::Body)
            destination = Destination::Container;
        break;
    case Action::UnicodeVersion:
        if (destination == Destination::Container)
            destination = Destination::Body;
        break;
    case Action::TextBox:
        // A text box's text is a block of paragraphs of its own, apart from
        // the paragraph its shape is anchored in.
        if (destination == Destination::Container)
            destination = Destination::Body;
        // The mark ends the open paragraph now, and groupEnd ends the box's last paragraph when
        // the marked group closes.
        if (destination == Destination::Body) {
            state().textBox = true;
            endParagraphIfOpen();
        }
        break;
    default:
        break; // a text destination is read as the body around it
    }
}

void Reader::endParagraphIfOpen()
{
    // An empty or already closed paragraph gets no extra u'\n'.
    if (runs_.paragraphOpen())
        append(u'\n');
}

void Reader::headerWord(Action action, const Token& token)
{
    // Charset words set the code page only until \ansicpgN has given one, whatever order they come
    // in.
    const auto defaultCodePage = [this](int codePage) {
        if (!codePageGiven_)
            documentCodePage_ = codePage;
    };
    switch (action) {
    case Action::Ansi:
        defaultCodePage(kWindowsLatin1);
        break;
    case Action::Mac:
        defaultCodePage(10000);
        break;
    case Action::Pc:
        defaultCodePage(437);
        break;
    case Action::Pca:
        defaultCodePage(850);
        break;
    case Action::AnsiCodePage:
        // An \ansicpg with a missing or non-positive parameter is ignored.
        if (token.parameter > 0) {
            documentCodePage_ = token.parameter;
            codePageGiven_ = true;
        }
        break;
    case Action::DefaultFont:
        defaultFont_ = parameterOr(token, 0);
        break;
    case Action::UnicodeSkip:
        // A missing parameter gives 1 and a negative one gives 0. The value lives in the group
        // state, so it ends with the group.
        state().unicodeSkip = std::max(parameterOr(token, 1), 0);
        break;
    default:
        break;
    }
}

void Reader::tableWord(Action action, const Token& token)
{
    // The destination is read before the switch, so a \fonttbl or \colortbl word does not change
    // how this same word is handled.
    const Destination destination = state().destination;
    const int n = parameterOr(token, 0);
    switch (action) {
    case Action::FontTable:
        // The outermost group never becomes a table, so the body is not lost to a \fonttbl written
        // outside a group.
        if (groups_.size() > 1)
            state().destination = Destination::FontTable;
        break;
    case Action::ColourTable:
        if (groups_.size() > 1) {
            state().destination = Destination::ColourTable;
            // Each \colortbl starts a fresh table, so a second table replaces the first instead of
            // adding to it.
            colours_ = ColourTable{};
        }
        break;
    case Action::Font:
        // Inside the font table, \fN picks the entry that later \fcharset and \cpg words describe;
        // elsewhere it sets the font of the text.
        if (destination == Destination::FontTable)
            fonts_.select(n);
        else
            characters().font = n;
        break;
    case Action::FontCharset:
        if (destination == Destination::FontTable)
            fonts_.setCharset(n);
        break;
    case Action::FontCodePage:
        if (destination == Destination::FontTable)
            fonts_.setCodePage(n);
        break;
    case Action::Red:
    case Action::Green:
    case Action::Blue:
        // Colour components outside the colour table are ignored.
        if (destination != Destination::ColourTable)
            break;
        if (action == Action::Red)
            colours_.setRed(n);
        else if (action == Action::Green)
            colours_.setGreen(n);
        else
            colours_.setBlue(n);
        break;
    default:
        break;
    }
}

void Reader::formatWord(Action action, const Token& token)
{
    const int n = parameterOr(token, 0);
    switch (action) {
    case Action::Plain:
        // \plain resets every character property to its default, including font, colours and the
        // associated values.
        characters() = CharacterState{};
        break;
    case Action::Bold:
        characters().bold = isOn(token);
        break;
    case Action::Italic:
        characters().italic = isOn(token);
        break;
    case Action::Underline:
        characters().underline = isOn(token);
        break;
    case Action::UnderlineNone:
        characters().underline = false;
        break;
    case Action::Hidden:
        characters().hidden = isOn(token);
        break;
    case Action::FontSize:
        // The size is clamped when read, so the format passed on is already in normal form.
        characters().fontHalfPoints = std::clamp(n, 0, kMaxFontHalfPoints);
        break;
    case Action::RightToLeftRun:
    case Action::LeftToRightRun:
        characters().rightToLeft = action == Action::RightToLeftRun;
        break;
    case Action::AssociatedBold:
        characters().associatedBold = isOn(token);
        break;
    case Action::AssociatedItalic:
        characters().associatedItalic = isOn(token);
        break;
    case Action::AssociatedFontSize:
        characters().associatedFontHalfPoints = std::clamp(n, 0, kMaxFontHalfPoints);
        break;
    case Action::TextColour:
        characters().textColour = n;
        break;
    case Action::Highlight:
        characters().highlight = n;
        break;
    case Action::Shading:
        characters().shading = n;
        break;
    case Action::CharBackground:
        characters().charBackground = n;
        break;
    default:
        break;
    }
}

void Reader::unicode(const Token& token)
{
    fallbackToSkip_ = 0;
    append(unicodeCharacter(parameterOr(token, 0)));
    fallbackToSkip_ = state().unicodeSkip;
}

void Reader::append(char16_t c)
{
    // Characters outside the body or in hidden text are dropped, but they still use up fallback.
    if (!bodyTextShown())
        return;
    applyFormat();
    runs_.append(c);
}

void Reader::applyFormat()
{
    // Many format words in a row cost one setFormat, made only when text follows.
    if (!formatChanged_)
        return;
    runs_.setFormat(currentFormat());
    formatChanged_ = false;
}

CharFormat Reader::currentFormat() const
{
    const CharacterState& characters = groups_.back().characters;
    CharFormat format;
    const auto ownOrAssociated = [&characters](int own, int associated) {
        // In a right-to-left run an associated value wins when it is 0 or more, and a negative one
        // falls back to the run's own value. With rightToLeft, bold 0 and associatedBold 1, the
        // text is bold.
        return characters.rightToLeft && associated >= 0 ? associated : own;
    };
    format.bold = ownOrAssociated(characters.bold, characters.associatedBold) != 0;
    format.italic = ownOrAssociated(characters.italic, characters.associatedItalic) != 0;
    format.underline = characters.underline;
    format.fontHalfPoints =
        ownOrAssociated(characters.fontHalfPoints, characters.associatedFontHalfPoints);
    // colours_.at gives the table entry for the index, if there is one, and that value becomes the
    // text colour.
    format.colour = colours_.at(characters.textColour);
    format.background = background(characters);
    return format;
}

// Highlighting shows over shading, as in Word; index 0 is no background.
std::optional<Rgb> Reader::background(const CharacterState& characters) const
{
    // The first index above 0 that the table resolves wins. With highlight 0 and shading 3, entry
    // 3 is used if it exists, and charBackground is tried otherwise.
    for (const int index : {characters.highlight, characters.shading, characters.charBackground})
        if (index > 0)
            if (const std::optional<Rgb> colour = colours_.at(index))
                return colour;
    return std::nullopt;
}

int Reader::codePage() const
{
    const int font = groups_.back().characters.font;
    // A negative font means the default font from \deff. A font with no code page of its own falls
    // back to the document's, so under \ansicpg1251 such text decodes as 1251.
    const int fontCodePage = fonts_.codePageOf(font >= 0 ? font : defaultFont_);
    return fontCodePage > 0 ? fontCodePage : documentCodePage_;
}

} // namespace

bool StartsLikeRtf(std::string_view bytes)
{
    constexpr std::string_view kStart = "{\\rtf";
    return bytes.size() >= kStart.size() &&
           std::equal(kStart.begin(), kStart.end(), bytes.begin(), [](char a, char b) {
               // Only the input byte is lowercased, so "{\RTF1" and "{\rtf1" both match.
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

Document ReadRtf(std::string_view bytes)
{
    ReadReport report;
    return ReadRtf(bytes, report);
}

Document ReadRtf(std::string_view bytes, ReadReport& report)
{
    // Bytes that do not begin with "{\rtf" are refused here, which also guarantees that the first
    // token opens a group.
    if (!StartsLikeRtf(bytes))
        throw RtfError("Not an RTF document: it does not begin with {\\rtf");
    Reader reader(bytes);
    Document document = reader.read();
    // complete() is false when the input ended before the outermost group closed, in which case
    // the document holds the text read up to that point.
    report.complete = reader.complete();
    return document;
}

} // namespace quorvel::rtf
