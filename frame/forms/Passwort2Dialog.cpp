/*
 * Asks for a password and leaves the judgement to the check object, whose step decides whether the
 * dialog closes, clears the field or simply waits. The free function wraps this into one modal
 * call with a yes or no answer.
 */
#include "frame/forms/Passwort2Dialog.h"

#include "frame/dialogs/MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::frame {

// The database, mode and access word go straight to the check; the dialog itself keeps no copy of
// them.
Passwort2Dialog::Passwort2Dialog(db::Database* db, const QString& title, bool systemMode, const QString& accessWord,
                                 QWidget* parent)
    : QDialog(parent), check_(db, systemMode, accessWord) {
    setObjectName(QStringLiteral("passwort2"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Passworteingabe") : title);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    entry_ = new QLineEdit(this);
    entry_->setObjectName(QStringLiteral("passwort"));
    entry_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Passwort :"), entry_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* confirm = new QPushButton(QStringLiteral("Bestätigen"), this);
    confirm->setObjectName(QStringLiteral("bestaetigen"));
    confirm->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("abbrechen"));
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(confirm, &QPushButton::clicked, this, &Passwort2Dialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Passwort2Dialog::confirm() {
    // Accepted and Closed end the dialog. ClearAndTry and TryAgain both keep it open and differ
    // only in whether the typed text is removed.
    switch (check_.confirm(entry_->text())) {
    case Passwort2Check::Step::Accepted:
        accept();
        break;
    case Passwort2Check::Step::Closed:
        reject();
        break;
    case Passwort2Check::Step::ClearAndTry:
        entry_->clear();
        break;
    case Passwort2Check::Step::TryAgain:
        break;
    }
}

void Passwort2Dialog::keyPressEvent(QKeyEvent* event) {
    // Escape closes only after the question is confirmed. The return in both cases keeps the key
    // from QDialog, which would reject without asking.
    if (event->key() == Qt::Key_Escape) {
        if (basemsgbox(QStringLiteral("Abbrechen ?"), ButtonsOkCancel | IconQuestion, QStringLiteral("Abbrechen")) == ResultOk)
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool passwort2(db::Database* db, const QString& title, bool systemMode, const QString& accessWord, QWidget* parent) {
    Passwort2Dialog dialog(db, title, systemMode, accessWord, parent);
    // The dialog lives on the stack, so the result is taken before it goes. Both conditions must
    // hold: the dialog was accepted and the check itself reports success.
    return dialog.exec() == QDialog::Accepted && dialog.lpasswd();
}

}  // namespace mivo::frame
