/*
 * Dials a number and shows whom the call is for. Connecting and dialling happen in the
 * constructor, so gewaehlt() is settled before the window is shown; keyPressEvent() only guards
 * Esc.
 */
#include "office/forms/TelefonieDialog.h"

#include "frame/dialogs/MessageService.h"
#include "office/documents/Telefongeraet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

TelefonieDialog::TelefonieDialog(documents::Telefongeraet& geraet, const QString& nummer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Telefonie"));
    setModal(true);
    const QString n = nummer.trimmed();
    label_ = new QLabel(n.isEmpty() ? QStringLiteral("Anruf an") : QStringLiteral("Anruf an ") + n, this);
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setAutoDefault(false);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addLayout(knoepfe);
    setMinimumWidth(320);
    // Without a number the window just shows "Anruf an"; the device is not touched and gewaehlt_
    // stays false.
    if (n.isEmpty())
        return;
    QString fehler = geraet.verbinden();
    // Dialling is tried only if the connection gave no error. If it did, that text is shown; if
    // dialling itself fails, fehler is empty and the general message is used.
    gewaehlt_ = fehler.isEmpty() && geraet.makeCallAsynch(n);
    if (!gewaehlt_)
        frame::basemsgbox(fehler.isEmpty() ? QStringLiteral("Die Nummer konnte nicht gewählt werden") : fehler, frame::IconExclamation,
                          QStringLiteral("Telefonie"));
}

// QDialog would reject at once on Esc, so that key is caught here and closes the window only after
// a Yes. Other keys keep their usual handling.
void TelefonieDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(e);
        return;
    }
    if (frame::basemsgbox(QStringLiteral("Abbrechen ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Abbrechen")) ==
        frame::ResultYes)
        reject();
}

}  // namespace mivo::office::forms
