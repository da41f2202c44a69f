#pragma once

#include "documents/text_document.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace quorvel {

// Whether the view's paragraphs are the document's, each character as the
// view shows it (see ShownCharacter).
::testing::AssertionResult SameParagraphs(const QTextDocument& view,
                                          const documents::TextDocument& document);

} // namespace quorvel
