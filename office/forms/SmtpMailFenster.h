#pragma once

#include "office/mail/MailNachricht.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace mivo::office::forms {

// The program's own compose window: the mail prepared by the caller, shown to be edited, and
// sent by SMTP with the workstation's settings on "Senden". A failed send keeps the window and
// its text; "Abbrechen" sends nothing.
class SmtpMailFenster : public QDialog {
    Q_OBJECT
public:
    explicit SmtpMailFenster(const office::mail::MailNachricht& n, QWidget* parent = nullptr);

    // The mail as the window holds it now.
    office::mail::MailNachricht nachricht() const;
    // "Senden": true when the server took the mail (the window is accepted then).
    bool sendenClick();
    bool gesendet() const { return gesendet_; }

    QLineEdit* an = nullptr;
    QLineEdit* betreff = nullptr;
    QTextEdit* text = nullptr;
    QListWidget* anhaenge = nullptr;
    QPushButton* anhangDazu = nullptr;
    QPushButton* anhangWeg = nullptr;
    QPushButton* senden = nullptr;
    QPushButton* abbrechen = nullptr;

private:
    bool html_;
    bool gesendet_ = false;
};

}  // namespace mivo::office::forms
