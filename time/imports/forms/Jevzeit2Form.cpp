/*
 * Books come and go from scanned codes. Enter in the entry field and a connected source's signal
 * both end in pruefen, which hands the code to the clock object, shows the name it returns and
 * refreshes the window. Between scans a half-minute timer does the refreshing.
 */
#include "time/imports/forms/Jevzeit2Form.h"

#include "time/imports/ScanQuelle.h"
#include "time/imports/forms/Uhrliste.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivo::time::imports::forms {

Jevzeit2Form::Jevzeit2Form(std::unique_ptr<Stempeluhr> uhr, QWidget* parent) : UhrForm(std::move(uhr), parent) {
    setObjectName(QStringLiteral("jevzeit2"));
    auto* hinweis = new QLabel(QStringLiteral("Bitte scannen Sie den Barcode ein !"), this);
    hinweis->setFont(name_->font());
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(hinweis);
    oben->addStretch();
    oben->addWidget(uhrzeit_);
    layout->addLayout(oben);
    layout->addWidget(eingabe_);
    layout->addWidget(name_);
    layout->addWidget(liste_, 1);
    connect(eingabe_, &QLineEdit::returnPressed, this, &Jevzeit2Form::pruefen);
    connect(&halbeMinute_, &QTimer::timeout, this, &UhrForm::aktualisieren);
    halbeMinute_.start(30000);
    eingabe_->selectAll();
}

void Jevzeit2Form::quelleAnschliessen(ScanQuelle* quelle) {
    connect(quelle, &ScanQuelle::gescannt, this, [this](const QString& code) {
        eingabe_->setText(code);
        pruefen();
    });
}

void Jevzeit2Form::pruefen() {
    // The timer rests while a code is handled. It is started again on the empty path too, so the
    // next refresh comes a full 30 seconds after the last entry.
    halbeMinute_.stop();
    name_->clear();
    const QString code = eingabe_->text().trimmed();
    if (!code.isEmpty()) {
        const Stempeluhr::Scan s = uhr_->scan(code);
        if (!s.meldung.isEmpty())
            melden(s.meldung);
        name_->setText(s.name);
        eingabe_->setText(QStringLiteral("0"));
        aktualisieren();
    }
    halbeMinute_.start(30000);
    eingabe_->setFocus();
    // Selecting the text lets a reader that types replace the "0"; otherwise code 123 would arrive
    // as "0123".
    eingabe_->selectAll();
}

}  // namespace mivo::time::imports::forms
