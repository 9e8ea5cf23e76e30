// The "Error" window: the last thing the program shows before it ends
// after an unexpected failure.
#pragma once

#include <QDialog>
#include <QFont>

class QPlainTextEdit;

namespace osk::ui {

class TForm9 : public QDialog {
    Q_OBJECT
public:
    // memoText: "ERRORCHECK" + the checkpoint code, a line break, the message.
    explicit TForm9(const QString& memoText, QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return Memo1; }

private:
    QPlainTextEdit* Memo1;
};

} // namespace osk::ui
