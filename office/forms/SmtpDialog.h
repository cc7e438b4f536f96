#pragma once

#include "office/mail/SmtpEinstellungen.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::office::forms {

// `smtpsettings`, "SMTP-Einstellungen": the workstation's SMTP settings before a bulk run. OK
// checks and stores them (the password protected); "Abbrechen" and the close box store nothing
// and answer `labort`.
class SmtpDialog : public QDialog {
    Q_OBJECT
public:
    explicit SmtpDialog(db::Database* tenant, QWidget* parent = nullptr);

    bool labort() const { return labort_; }
    // OK: true when the values were stored and the dialog closed.
    bool okClick();

    QLineEdit* server = nullptr;
    QLineEdit* sender = nullptr;
    QLineEdit* sendername = nullptr;
    QCheckBox* login = nullptr;
    QCheckBox* poplogin = nullptr;
    QGroupBox* anmeldedaten = nullptr;
    QLineEdit* pop3server = nullptr;
    QLineEdit* user = nullptr;
    QLineEdit* pw = nullptr;
    QCheckBox* empfangsbestaetigung = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;

public slots:
    void reject() override;

private:
    void gruppeZeigen();
    db::Database* tenant_;
    bool labort_ = true;
};

}  // namespace mivo::office::forms
