// The handlers of the window's commands and analysis controls.
#include "main_window.h"
#include "str_to_int.h"
#include "text_view.h"
#include "user_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace quorvel {

namespace {

std::u16string textOf(const QLineEdit* edit)
{
    const QString text = edit->text();
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

} // namespace

int TfrmHlavni::DelayInterval(int64_t textLength)
{
    return static_cast<int>(textLength / 2000000 + 50);
}

void TfrmHlavni::GoExecute()
{
    Zdrzovaci->setInterval(DelayInterval(RichEdit->textLength()));
    analysis.Nasegmentuj(RichEdit->textString(), InputDruh->currentIndex());
    analysis.Zmer();
    // A lag text that is not an integer throws here, after the model; the
    // rest of Process then does not run.
    analysis.Spocitej(SpocitejSender::Go, textOf(MaxVelikostLagu));
    ZjistiViditelnePozice();
    Hotovo = false;
    Oznac(isShortText());
    VykresliPostranniPanel();
    RichEdit->selectWithoutScrolling(0, 0);
    Resizoval = false;
}

// The lag size typed into the lag edit: applied when it is an integer that is
// above zero and below the number of tokens; otherwise the one message.
void TfrmHlavni::applyTypedLag()
{
    const std::u16string text = textOf(MaxVelikostLagu);
    bool valid = false;
    try {
        const int32_t v = StrToInt(text);
        valid = v > 0 && static_cast<std::size_t>(v) < analysis.txt.size();
    } catch (const EConvertError&) {
        valid = false;
    }
    if (!valid) {
        messages_->message(QStringLiteral("Lag size should be larger than zero."));
        return;
    }
    analysis.Spocitej(SpocitejSender::MaxVelikostLagu, text);
    ZjistiViditelnePozice();
    Hotovo = false;
    Oznac(isShortText());
    VykresliPostranniPanel();
}

void TfrmHlavni::MaxVelikostLaguKeyDown(int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter || !hasTokens()) {
        ZmenaLagu = true;
        return;
    }
    applyTypedLag();
}

void TfrmHlavni::MaxVelikostLaguExit()
{
    if (!ZmenaLagu || !hasTokens())
        return;
    // The flag is cleared whether the value was applied or refused.
    struct ClearFlag
    {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clear{ZmenaLagu};
    applyTypedLag();
}

void TfrmHlavni::ChForwardsClick()
{
    RichEdit->selectWithoutScrolling(0, RichEdit->endPosition());
    SetSelBgColor(clWhite);
    Hotovo = false;
    Oznac(isShortText());
    VykresliPostranniPanel();
}

void TfrmHlavni::ObarviVseExecute()
{
    Oznac(true);
    Hotovo = true;
}

void TfrmHlavni::AInfoExecute()
{
    if (!frmInfo_)
        return;
    frmInfo_->show();
    frmInfo_->raise();
    frmInfo_->activateWindow();
}

} // namespace quorvel
