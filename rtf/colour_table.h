#pragma once

#include "rtf/rtf_document.h"

#include <optional>
#include <vector>

namespace quorvel::rtf {

// The colours of \colortbl as it is read: \redN\greenN\blueN; per entry, each
// entry ended by ';'. An entry without components is the automatic colour.
class ColourTable
{
public:
    void setRed(int value) { setComponent(16, value); }
    void setGreen(int value) { setComponent(8, value); }
    void setBlue(int value) { setComponent(0, value); }
    void endEntry();

    // The colour at `index`; none for the automatic colour and for an index
    // outside the table.
    std::optional<Rgb> at(int index) const;

private:
    void setComponent(int shift, int value);

    std::vector<std::optional<Rgb>> entries_;
    Rgb current_ = 0;
    bool hasComponent_ = false;
};

} // namespace quorvel::rtf
