#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace mivo::db {
class Cursor;
}

namespace mivo::office::forms {

// "Journal": the entry screen of the journal row current in the caller's cursor. Shows who
// made the change and when; the note goes into the caller's buffer, the caller saves the row.
// With `begruendung` the contact and the reason of the change are asked as well. Only "OK"
// closes it.
class JournalDialog : public QDialog {
    Q_OBJECT
public:
    JournalDialog(db::Cursor& journal, bool begruendung, QWidget* parent = nullptr);

    QLineEdit* benutzer() const { return benutzer_; }
    QLineEdit* erstellt() const { return erstellt_; }
    QPlainTextEdit* hinweis() const { return hinweis_; }
    QLineEdit* ansprechpartner() const { return ansprech_; }    // null without reason
    QPlainTextEdit* begruendung() const { return grund_; }      // null without reason

    void refresh();  // reads the row again into the boxes
    void ok();       // writes the boxes into the row and closes

    void reject() override {}  // the close box and Esc do nothing

private:
    db::Cursor& journal_;
    QLineEdit* benutzer_;
    QLineEdit* erstellt_;
    QPlainTextEdit* hinweis_;
    QLineEdit* ansprech_ = nullptr;
    QPlainTextEdit* grund_ = nullptr;
};

}  // namespace mivo::office::forms
