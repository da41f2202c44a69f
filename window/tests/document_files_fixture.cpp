/*
 * Gives the document-file tests scripted dialogs, file helpers and checks on the view's colouring.
 * ScriptedDialogs records every proposed name and suffix, then hands out queued answers in order.
 * Its print runs an optional hook and reports success only when a PDF file is set. The
 * DocumentFilesTest checks read the driver's view and analysis: whether all backgrounds are white,
 * whether each token's last character is coloured, and whether every token character lies in a
 * painted span.
 */
#include "window/tests/document_files_fixture.h"

#include "window/background_painter.h"
#include "window/document_conversion.h"
#include "window/text_view.h"

#include <QFile>
#include <QPrinter>
#include <QTextBlock>
#include <algorithm>

namespace quorvel {

QString ScriptedDialogs::openFileName(const QString& fileName, const QString& defaultSuffix)
{
    proposed.push_back(fileName);
    suffixes.push_back(defaultSuffix);
    return next();
}

QString ScriptedDialogs::saveFileName(const QString& fileName)
{
    proposed.push_back(fileName);
    return next();
}

bool ScriptedDialogs::print(QPrinter* printer)
{
    ++printDialogs;
    if (whenPrinting)
        whenPrinting();
    // An empty pdfFile reports the print as declined; otherwise the output goes to that PDF.
    if (pdfFile.isEmpty())
        return false;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfFile);
    return true;
}

QString ScriptedDialogs::next()
{
    // Once the answers run out, each dialog returns an empty name.
    if (answers.empty())
        return QString();
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // ASSERT_TRUE ends this helper and fails the test when the file cannot be opened.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray colouredRtf(int runs)
{
    // Runs alternate colour-table entries 1 and 2, and every tenth run ends a paragraph. With runs
    // = 2 this gives "{\cb1 word0 }{\cb2 word1 }" inside the header and the closing brace.
    QByteArray rtf = "{\\rtf1\\ansi{\\colortbl;\\red0\\green255\\blue0;\\red255\\green0\\blue0;}";
    for (int i = 0; i < runs; ++i) {
        rtf += i % 2 == 0 ? "{\\cb1 word" : "{\\cb2 word";
        rtf += QByteArray::number(i % 97) + (i % 10 == 9 ? "}\\par\n" : " }");
    }
    return rtf + "}";
}

QString DocumentFilesTest::viewText() const
{
    return driver.viewText();
}

bool DocumentFilesTest::allBackgroundsWhite() const
{
    for (const rtf::Run& run : DocumentOfView(*driver.text().document()).runs)
        if (run.format.background && *run.format.background != 0xFFFFFFu)
            return false;
    return true;
}

bool DocumentFilesTest::wholeTextColoured() const
{
    for (std::size_t i = 0; i < driver.analysis().tokens().size(); ++i) {
        const TokenRecord& r = driver.analysis().tokens().record(i);
        // Only the last character of each token is checked: a token at 4 of length 3 is checked at
        // 6.
        if (driver.backgroundAt(static_cast<int>(r.position + r.length) - 1) == QColor(Qt::white))
            return false;
    }
    return true;
}

bool DocumentFilesTest::everyTokenPainted() const
{
    // Each character of each token, paragraph breaks aside, which are never
    // painted, lies in a painted span of its paragraph.
    const QTextDocument& document = *driver.text().document();
    const auto painted = [&](int position) {
        const QTextBlock block = document.findBlock(position);
        const int at = position - block.position();
        const std::vector<PaintedSpan>& spans = PaintedSpansOf(block);
        // The position at block.length() - 1 is the paragraph break, which is never painted, so it
        // counts as painted here.
        return at == block.length() - 1 ||
               std::any_of(spans.begin(), spans.end(), [at](const PaintedSpan& span) {
                   return span.start <= at && at < span.end();
               });
    };
    for (const TokenRecord& r : driver.analysis().tokens().records())
        for (uint32_t i = 0; i < r.length; ++i)
            if (!painted(static_cast<int>(r.position + i)))
                return false;
    return true;
}

} // namespace quorvel
