#include "documents/text_document.h"

#include "documents/paragraph_rule.h"

#include <cstdint>
#include <stdexcept>

namespace quorvel::documents {

namespace {

constexpr char16_t CR = u'\r';

// Code units skipped at once while looking for an editor position: counting
// the CRs of a block is much faster than stepping through it.
constexpr std::size_t kBlock = 4096;

std::size_t breaksIn(std::u16string_view text)
{
    // Counted a block at a time in 32 bits, which the compiler vectorises.
    std::size_t breaks = 0;
    while (!text.empty()) {
        const std::u16string_view block = text.substr(0, kBlock);
        std::uint32_t inBlock = 0;
        for (const char16_t c : block)
            inBlock += c == CR ? 1 : 0;
        breaks += inBlock;
        text.remove_prefix(block.size());
    }
    return breaks;
}

} // namespace

TextDocument::TextDocument() : text_(std::make_shared<std::u16string>()) {}

TextDocument::TextDocument(std::u16string text)
    : text_(std::make_shared<std::u16string>(AnalysisFormOf(std::move(text)))),
      breaks_(breaksIn(*text_))
{
}

TextDocument::TextDocument(const rtf::Document& document)
    : text_(std::make_shared<std::u16string>(AnalysisFormOf(document))), breaks_(breaksIn(*text_))
{
}

std::u16string TextDocument::releaseAnalysisText()
{
    std::u16string text = text_.use_count() == 1 ? std::move(*text_) : *text_;
    text_ = std::make_shared<std::u16string>();
    breaks_ = 0;
    return text;
}

std::vector<std::u16string_view> TextDocument::paragraphs() const
{
    std::vector<std::u16string_view> out;
    out.reserve(paragraphCount());
    const std::u16string_view text = *text_;
    std::size_t start = 0;
    for (std::size_t br = text.find(CR); br != std::u16string_view::npos;
         br = text.find(CR, start)) {
        out.push_back(text.substr(start, br - start));
        start = br + 2;
    }
    out.push_back(text.substr(start));
    return out;
}

std::size_t TextDocument::offsetAfter(std::size_t offset, std::size_t positions) const
{
    const std::u16string& text = *text_;
    // Whole blocks first, while the block ends before the position sought.
    // A block has a position per unit but its CRs: a break cut between two
    // blocks counts once, by its LF, which the loop below steps over too.
    while (offset + kBlock < text.size()) {
        const auto block = std::u16string_view(text).substr(offset, kBlock);
        const std::size_t blockPositions = block.size() - breaksIn(block);
        if (blockPositions >= positions)
            break;
        positions -= blockPositions;
        offset += kBlock;
    }
    for (; positions > 0; --positions) {
        if (offset >= text.size())
            throw std::out_of_range("TextDocument: an editor position beyond the text");
        offset += text[offset] == CR ? 2 : 1;
    }
    return offset;
}

std::u16string TextDocument::editorText(std::size_t position, std::size_t length) const
{
    const std::size_t from = offsetAfter(0, position);
    const std::size_t to = offsetAfter(from, length);
    std::u16string out;
    out.reserve(length);
    for (std::size_t i = from; i < to; ++i) {
        const char16_t c = (*text_)[i];
        out += c == CR ? u'\u2029' : c;
        i += c == CR ? 1 : 0; // the LF of the break
    }
    return out;
}

void TextDocument::replace(std::size_t position, std::size_t removed, std::u16string_view inserted)
{
    if (position > editorLength() || removed > editorLength() - position)
        throw std::out_of_range("TextDocument: an edit beyond the text");
    const std::size_t from = offsetAfter(0, position);
    const std::size_t to = offsetAfter(from, removed);
    const std::u16string added = AnalysisFormOf(std::u16string(inserted));
    const std::size_t breaksRemoved = breaksIn(std::u16string_view(*text_).substr(from, to - from));
    writableText().replace(from, to - from, added);
    breaks_ = breaks_ - breaksRemoved + breaksIn(added);
}

std::u16string& TextDocument::writableText()
{
    // Only this thread adds holders, so a count of one stays one.
    if (text_.use_count() > 1)
        text_ = std::make_shared<std::u16string>(*text_);
    return *text_;
}

} // namespace quorvel::documents
