#pragma once

#include <QWidget>

namespace quorvel {

// The info window: the about text and the documentation. It is created hidden
// at start-up and shown, without being modal, by the Info command.
class TfrmInfo : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmInfo(QWidget* parent = nullptr);
};

} // namespace quorvel
