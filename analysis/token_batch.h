#pragma once

// What the segmenters share: reading the cancel flag now and then, and
// handing tokens to the token list in batches.

#include "analysis/cancellation.h"
#include "analysis/token_list.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// How often the segmenting loops look at the cancel flag: every so many
// tokens.
constexpr std::size_t kTokensBetweenPolls = 4096;

// Counts tokens and reads the cancel flag at the first and then at every
// kTokensBetweenPolls-th of them.
class TokenPoll
{
public:
    explicit TokenPoll(CancelFlag cancel) : cancel_(cancel) {}

    void operator()()
    {
        if (++count_ == kTokensBetweenPolls) {
            count_ = 0;
            cancel_.throwIfRequested();
        }
    }

private:
    CancelFlag cancel_;
    std::size_t count_ = kTokensBetweenPolls - 1;
};

// Collects tokens and hands them to the token list in batches. A token's
// string is either a view that outlives the batch (a piece of the text) or a
// copy kept in the batch's own buffer.
class TokenBatch
{
public:
    explicit TokenBatch(TokenList& tokens) : tokens_(tokens), buffer_(kBufferSize) {}

    void add(std::u16string_view s, uint32_t position, uint32_t length)
    {
        strings_[count_] = s;
        positions_[count_] = position;
        lengths_[count_] = length;
        if (++count_ == kTokens)
            flush();
    }

    // Room for a string of at most `capacity` units, to be written in place
    // and then committed with its length.
    char16_t* stringSpace(std::size_t capacity)
    {
        oversizedPending_ = capacity > kBufferSize;
        if (oversizedPending_) { // a very long word: on its own
            oversized_.resize(capacity);
            return oversized_.data();
        }
        if (capacity > kBufferSize - used_)
            flush();
        return buffer_.data() + used_;
    }

    void commitString(std::size_t units, uint32_t position, uint32_t length)
    {
        if (oversizedPending_) {
            flush();
            tokens_.append(std::u16string_view(oversized_.data(), units), position, length);
            return;
        }
        add(std::u16string_view(buffer_.data() + used_, units), position, length);
        used_ += units;
    }

    // Appends what is collected; call once more after the last token.
    void flush()
    {
        tokens_.appendAll(std::span(strings_.data(), count_), positions_.data(), lengths_.data());
        count_ = 0;
        used_ = 0;
    }

private:
    static constexpr std::size_t kTokens = 64;
    static constexpr std::size_t kBufferSize = 4096;

    TokenList& tokens_;
    std::vector<char16_t> buffer_;
    std::size_t used_ = 0;
    std::u16string oversized_;
    bool oversizedPending_ = false;
    std::array<std::u16string_view, kTokens> strings_;
    std::array<uint32_t, kTokens> positions_, lengths_;
    std::size_t count_ = 0;
};

} // namespace quorvel
