#pragma once

#include "rtf/rtf_document.h"

#include <string_view>
#include <utility>

namespace quorvel::rtf {

// Collects text in the current format into runs of the normal form: text in
// the format of the last run joins it, and no run is left empty.
class RunBuilder
{
public:
    // The format of the text appended from now on; cheap when it is unchanged.
    void setFormat(const CharFormat& format) { format_ = format; }

    void append(char16_t c) { currentText().push_back(c); }
    void append(std::u16string_view text)
    {
        if (!text.empty())
            currentText().append(text);
    }

    // True when text was appended and the last of it is not a paragraph end.
    bool paragraphOpen() const;

    Document finish() { return std::move(document_); }

private:
    std::u16string& currentText();

    Document document_;
    CharFormat format_;
};

} // namespace quorvel::rtf
