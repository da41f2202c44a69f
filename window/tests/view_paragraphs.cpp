/*
 * Checks a QTextDocument against a TextDocument paragraph by paragraph. It compares the number of
 * blocks with the number of paragraphs first. It then compares each block's UTF-16 text with the
 * paragraph, mapped character by character through ShownCharacter, and names the first index that
 * differs.
 */
#include "window/tests/view_paragraphs.h"

#include "window/document_sync.h"

#include <QTextBlock>
#include <string>

namespace quorvel {

namespace {

std::u16string unitsOf(const QString& text)
{
    // Takes the string's UTF-16 units as they are, so the comparison is unit by unit.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::u16string shown(std::u16string_view text)
{
    std::u16string out;
    for (const char16_t c : text)
        out += ShownCharacter(c);
    return out;
}

} // namespace

::testing::AssertionResult SameParagraphs(const QTextDocument& view,
                                          const documents::TextDocument& document)
{
    const std::vector<std::u16string_view> paragraphs = document.paragraphs();
    // The counts are checked first so that paragraphs[i] stays in range while the blocks are
    // walked.
    if (static_cast<std::size_t>(view.blockCount()) != paragraphs.size())
        return ::testing::AssertionFailure() << view.blockCount() << " paragraphs in the view, "
                                             << paragraphs.size() << " in the document";
    std::size_t i = 0;
    for (QTextBlock block = view.begin(); block.isValid(); block = block.next(), ++i)
        if (unitsOf(block.text()) != shown(paragraphs[i]))
            return ::testing::AssertionFailure() << "paragraph " << i << " differs";
    return ::testing::AssertionSuccess();
}

} // namespace quorvel
