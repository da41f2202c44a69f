#include "info_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quorvel {

TfrmInfo::TfrmInfo(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Info"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Quorvel (Lexamund)"), this));
    resize(400, 300);
}

} // namespace quorvel
