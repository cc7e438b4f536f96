/*
 * Builds the common window of a time clock around a Stempeluhr, which it owns. Activating the
 * window runs aktualisieren, which fetches the rows, passes them to the list and puts the cursor
 * back into the number field. A double-click in the list only copies the person's number into that
 * field; nothing is booked here.
 */
#include "time/imports/forms/UhrForm.h"

#include "frame/dialogs/MessageService.h"
#include "time/imports/forms/Uhrliste.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace mivo::time::imports::forms {

// Without a screen for the window the primary one is used, and without either the window stays
// where it is. A 760 x 620 window on a free area of 1920 x 1040 at the origin moves to 580, 210.
void zentrieren(QWidget& w) {
    if (const QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen())
        w.move(s->availableGeometry().center() - w.rect().center());
}

UhrForm::UhrForm(std::unique_ptr<Stempeluhr> uhr, QWidget* parent) : ui::BaseForm(parent), uhr_(std::move(uhr)) {
    setWindowTitle(QStringLiteral("Zeiterfassung"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    liste_ = new Uhrliste(this);
    eingabe_ = new QLineEdit(QStringLiteral("0"), this);
    eingabe_->setObjectName(QStringLiteral("txtNummer"));
    // At most 18 digits, so the entry always fits a qint64; an empty field is valid too.
    eingabe_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), eingabe_));
    QFont gross = eingabe_->font();
    gross.setPointSize(gross.pointSize() * 2);
    eingabe_->setFont(gross);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("lblName"));
    name_->setFont(gross);
    uhrzeit_ = new QLabel(this);
    uhrzeit_->setObjectName(QStringLiteral("lblZeit"));
    uhrzeit_->setFont(gross);
    const auto zeit = [this] { uhrzeit_->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy  hh:mm:ss"))); };
    // Fills the label at once, as the timer first fires after a second.
    zeit();
    connect(&sekunde_, &QTimer::timeout, this, zeit);
    sekunde_.start(1000);
    connect(liste_, &Uhrliste::personGewaehlt, this, [this](qint64 nr) { eingabe_->setText(QString::number(nr)); });
    resize(760, 620);
}

void UhrForm::aktualisieren() {
    // Without a result the list keeps the rows it already shows.
    if (const auto zeilen = uhr_->anzeige())
        liste_->zeigen(*zeilen);
    eingabe_->setFocus();
}

bool UhrForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        aktualisieren();
    return ui::BaseForm::event(e);
}

void UhrForm::melden(const QString& text) { frame::basemsgbox(text, frame::IconExclamation, QStringLiteral("Zeiterfassung")); }

}  // namespace mivo::time::imports::forms
