#pragma once

#include "rtf/rtf_document.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::documents {

// A document's text and its paragraphs, by the program's one paragraph rule
// (see ParagraphRule): what the window shows and what every front end
// analyses. Qt-free, so the window, the tool and the tests share it.
//
// Two position systems meet here. Analysis positions index analysisText(),
// where a paragraph break is CR LF, two units. Editor positions count one
// per paragraph break, as a text view does; edits come in them.
//
// Copies share their text until one of them is edited.
class TextDocument
{
public:
    // An empty document: one empty paragraph.
    TextDocument();
    // `text` read by the paragraph rule.
    explicit TextDocument(std::u16string text);
    // The text of the document's runs, joined, read by the paragraph rule.
    explicit TextDocument(const rtf::Document& document);

    // The text with CR LF at every paragraph break, and only there.
    const std::u16string& analysisText() const { return *text_; }
    // The same string, shared: holding it keeps it as it is whatever edits
    // follow, which then work on a copy.
    std::shared_ptr<const std::u16string> sharedAnalysisText() const { return text_; }
    // The text moved out, without a copy unless it is shared; the document
    // is left empty.
    std::u16string releaseAnalysisText();

    std::size_t paragraphCount() const { return breaks_ + 1; }
    // Each paragraph's text, without its break; they point into the text and
    // hold until the next edit.
    std::vector<std::u16string_view> paragraphs() const;

    // The number of editor positions: one per character and one per break.
    std::size_t editorLength() const { return text_->size() - breaks_; }
    // The text of the editor positions [position, position + length), each
    // paragraph break as U+2029, as a text view hands out its text.
    std::u16string editorText(std::size_t position, std::size_t length) const;

    // Replaces the editor positions [position, position + removed) with
    // `inserted`, whose paragraph breaks are taken by the paragraph rule (a
    // view marks them U+2029). Throws std::out_of_range when the positions
    // lie beyond the text.
    void replace(std::size_t position, std::size_t removed, std::u16string_view inserted);

private:
    // The analysis position `positions` editor positions on from `offset`,
    // the analysis position of an editor position.
    std::size_t offsetAfter(std::size_t offset, std::size_t positions) const;
    // The text, copied first when it is shared.
    std::u16string& writableText();

    std::shared_ptr<std::u16string> text_;
    std::size_t breaks_ = 0;
};

} // namespace quorvel::documents
