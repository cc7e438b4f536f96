/*
 * Books come, go or an order start for a typed personnel number. The buttons follow the lookup:
 * focus entering the field disables them and clears the name, while leaving the field, pressing
 * Enter or choosing from the list runs nachschlagen, which enables them on a hit. buchen looks the
 * number up again, books it and resets the form.
 */
#include "time/imports/forms/JevzeitForm.h"

#include "time/imports/forms/Uhrdialoge.h"
#include "time/imports/forms/Uhrliste.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo::time::imports::forms {

JevzeitForm::JevzeitForm(std::unique_ptr<Stempeluhr> uhr, QWidget* parent) : UhrForm(std::move(uhr), parent) {
    setObjectName(QStringLiteral("jevzeit"));
    auto* label = new QLabel(QStringLiteral("Personal-Nr."), this);
    label->setFont(name_->font());
    kommt_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("Kommt"), this);
    geht_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QStringLiteral("Geht"), this);
    auftrag_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Auftragsbeginn"), this);
    kommt_->setObjectName(QStringLiteral("cmdKommt"));
    geht_->setObjectName(QStringLiteral("cmdGeht"));
    auftrag_->setObjectName(QStringLiteral("cmdAuftrag"));
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(label);
    oben->addWidget(eingabe_, 1);
    oben->addStretch();
    oben->addWidget(uhrzeit_);
    layout->addLayout(oben);
    layout->addWidget(name_);
    auto* zeile = new QHBoxLayout;
    for (QPushButton* b : {kommt_, geht_, auftrag_}) {
        b->setMinimumHeight(48);
        zeile->addWidget(b);
    }
    layout->addLayout(zeile);
    layout->addWidget(liste_, 1);
    knoepfe(false);
    // Without the filter, eventFilter would not see the field's focus changes, and leaving the
    // field would look nothing up.
    eingabe_->installEventFilter(this);
    connect(eingabe_, &QLineEdit::returnPressed, this, [this] {
        nachschlagen();
        if (kommt_->isEnabled())
            kommt_->setFocus();
    });
    // The number the signal passes is ignored: the lookup reads the entry field, which must
    // already hold the chosen number.
    connect(liste_, &Uhrliste::personGewaehlt, this, [this](qint64) { nachschlagen(); });
    connect(kommt_, &QPushButton::clicked, this, [this] { buchen(kKommt); });
    connect(geht_, &QPushButton::clicked, this, [this] { buchen(kGeht); });
    connect(auftrag_, &QPushButton::clicked, this, [this] { buchen(kAuftragsbeginn); });
}

void JevzeitForm::knoepfe(bool an) {
    for (QPushButton* b : {kommt_, geht_, auftrag_})
        b->setEnabled(an);
}

bool JevzeitForm::eventFilter(QObject* o, QEvent* e) {
    if (o == eingabe_ && e->type() == QEvent::FocusIn) {
        knoepfe(false);
        name_->clear();
    } else if (o == eingabe_ && e->type() == QEvent::FocusOut) {
        nachschlagen();
    }
    return UhrForm::eventFilter(o, e);
}

void JevzeitForm::nachschlagen() {
    knoepfe(false);
    name_->clear();
    const QString text = eingabe_->text().trimmed();
    if (text.isEmpty())
        return;
    // toLongLong gives 0 for text that is no number, so "12a" is looked up as number 0.
    const Uhrperson* p = uhr_->finden(text.toLongLong());
    if (!p) {
        melden(QStringLiteral("Nicht gefunden"));
        return;
    }
    name_->setText(p->name());
    knoepfe(true);
}

void JevzeitForm::buchen(int art) {
    const qint64 nr = eingabe_->text().trimmed().toLongLong();
    // The lookup is repeated because buchen is public and can be called without nachschlagen
    // having run.
    if (!uhr_->finden(nr)) {
        melden(QStringLiteral("Nicht gefunden"));
        return;
    }
    qint64 anr = 0, tnr = 0;
    QDateTime start;
    // Both dialogs must be accepted before anything is booked; cancelling either one leaves the
    // number in the field. For come and go, both numbers stay 0 and the start stays invalid.
    if (art == kAuftragsbeginn) {
        JevfatDialog fat(*uhr_, this);
        zentrieren(fat);
        if (fat.exec() != QDialog::Accepted)
            return;
        anr = fat.nummer();
        start = fat.start();
        JevtatDialog tat(*uhr_, this);
        zentrieren(tat);
        if (tat.exec() != QDialog::Accepted)
            return;
        tnr = tat.nummer();
    }
    const QString fehler = uhr_->buchen(art, nr, start, anr, tnr);
    if (!fehler.isEmpty())
        melden(fehler);
    // The form is reset after a refused booking as well, so the number has to be entered again for
    // another try.
    eingabe_->setText(QStringLiteral("0"));
    knoepfe(false);
    name_->clear();
    aktualisieren();
}

}  // namespace mivo::time::imports::forms
