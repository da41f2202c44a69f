#include "bench/window/big_text_file.h"

#include "bench/zipf_text.h"

#include <QByteArray>
#include <QFile>
#include <QStringView>
#include <stdexcept>
#include <string>

namespace quorvel::bench {

void writeBigText(const QString& file, int64_t chars)
{
    // At about 5.99 characters a word, chars / 5.9 words make a little more
    // text than needed, which is cut.
    std::u16string text =
        MakeZipfText({.tokens = static_cast<uint64_t>(static_cast<double>(chars) / 5.9)});
    if (static_cast<int64_t>(text.size()) < chars)
        throw std::runtime_error("the Zipf text came out shorter than wanted");
    text.resize(static_cast<std::size_t>(chars));
    if (text.back() == u'\r') // no paragraph break cut in half
        text.back() = u'.';
    QFile out(file);
    const QByteArray bytes = QStringView(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.toStdString());
}

} // namespace quorvel::bench
