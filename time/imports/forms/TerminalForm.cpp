/*
 * Runs the terminal window where a scanned code or a chosen person books come or go and the
 * person's day is shown. scannPruefen and gewaehltBuchen wrap their booking in a function; buchen
 * runs it and passes the result to zeigen, or turns an exception into a message and a log entry.
 * Bookings share one DataSession. Barcodeweiche holds one window for codes handed over from
 * elsewhere and feeds them through the same scan path.
 */
#include "time/imports/forms/TerminalForm.h"

#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/errors/ErrorLog.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "time/day/Arbeitstag.h"
#include "time/day/forms/Tagesansicht.h"
#include "time/imports/ScanQuelle.h"
#include "time/imports/forms/UhrForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::time::imports::forms {

// The name serves as the window's object name and as the program name in error log entries. A
// value outside the listed kinds gives an empty string.
QString terminalFormname(Terminalart art) {
    switch (art) {
    case Terminalart::Terminal:
        return QStringLiteral("terminal");
    case Terminalart::Anmeldung:
        return QStringLiteral("anmeldungterminal");
    case Terminalart::Anmeldung5:
        return QStringLiteral("anmeldungterminal5");
    case Terminalart::Anmeldung4:
        return QStringLiteral("anmeldungterminal4");
    case Terminalart::Tag4b:
        return QStringLiteral("tag4b");
    }
    return {};
}

TerminalForm::TerminalForm(db::Database& db, Terminalaufruf aufruf, QWidget* parent)
    : ui::BaseForm(parent), db_(db), session_(std::make_unique<db::DataSession>(db)), a_(std::move(aufruf)) {
    // The hooks go on before anything is booked through the session. The user comes from a_
    // because aufruf has already been moved from.
    frame::attachStandardHooks(*session_, a_.benutzer);
    setObjectName(terminalFormname(a_.art));
    setWindowTitle(QStringLiteral("Zeiterfassung"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* kopf = new QLabel(a_.art == Terminalart::Tag4b ? QStringLiteral("Mein Arbeitstag")
                                                         : QStringLiteral("Ausweis scannen oder Mitarbeiter wählen"),
                            this);
    QFont gross = kopf->font();
    gross.setPointSize(gross.pointSize() * 2);
    kopf->setFont(gross);
    scann_ = new QLineEdit(this);
    scann_->setObjectName(QStringLiteral("txtscann"));
    scann_->setFont(gross);
    scann_->setEchoMode(QLineEdit::Normal);
    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("lstPersonen"));
    QFont mittel = liste_->font();
    mittel.setPointSize(mittel.pointSize() * 3 / 2);
    liste_->setFont(mittel);
    buchen_ = new QPushButton(QStringLiteral("Kommen / Gehen"), this);
    buchen_->setObjectName(QStringLiteral("cmdBuchen"));
    buchen_->setFont(gross);
    meldung_ = new QLabel(this);
    meldung_->setObjectName(QStringLiteral("lblMeldung"));
    meldung_->setFont(gross);
    meldung_->setWordWrap(true);
    tag_ = new day::forms::Tagesansicht(db_, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kopf);
    layout->addWidget(scann_);
    layout->addWidget(liste_, 2);
    layout->addWidget(buchen_);
    layout->addWidget(meldung_);
    layout->addWidget(tag_, 3);

    connect(scann_, &QLineEdit::returnPressed, this, &TerminalForm::scannPruefen);
    connect(buchen_, &QPushButton::clicked, this, &TerminalForm::gewaehltBuchen);
    connect(liste_, &QListWidget::itemActivated, this, [this] { gewaehltBuchen(); });
    personenLaden();
    // Only this kind knows its person from the start; the others show a day after a booking.
    if (a_.art == Terminalart::Tag4b)
        tagZeigen(a_.benutzer);
    resize(900, 700);  // within a 1366×768 screen with its title bar
    zentrieren(*this);
}

TerminalForm::~TerminalForm() = default;

void TerminalForm::personenLaden() {
    liste_->clear();
    for (const day::Terminalperson& p : day::terminalPersonen(db_)) {
        auto* item = new QListWidgetItem(p.nummer.isEmpty() ? p.name : p.name + QStringLiteral("  (") + p.nummer + u')', liste_);
        // gewaehltBuchen books by this id, so the visible text can change without affecting the
        // booking.
        item->setData(Qt::UserRole, p.id);
    }
}

void TerminalForm::quelleAnschliessen(ScanQuelle* quelle) {
    connect(quelle, &ScanQuelle::gescannt, this, [this](const QString& code) {
        scann_->setText(code);
        scannPruefen();
    });
}

bool TerminalForm::seriellAnschliessen(const QString& port) {
    auto* seriell = new SerielleScanQuelle(this);
    if (!seriell->oeffnen(port)) {
        // The error text has to be fetched before the source is deleted. A source that did open is
        // kept as a child of the window and is destroyed with it.
        meldung_->setText(seriell->fehler());
        delete seriell;
        return false;
    }
    quelleAnschliessen(seriell);
    return true;
}

void TerminalForm::scannPruefen() {
    const QString code = scann_->text().trimmed();
    // Clearing comes before every check, so the next scan starts in an empty field even when this
    // code is refused or fails.
    scann_->clear();
    if (code.isEmpty())
        return;
    // The closing code is tested before booking, so it never reaches codeStempeln. With no
    // zahlencode function set, no code closes the window.
    if (a_.zahlencode && a_.zahlencode(code)) {
        meldung_->setText(QStringLiteral("Zeiterfassung wird beendet."));
        close();
        return;
    }
    // Capturing by reference works because buchen calls the function before it returns.
    buchen([&] { return day::codeStempeln(*session_, code, a_.jetzt()); });
}

void TerminalForm::gewaehltBuchen() {
    qint64 person = 0;
    // tag4b books for its own user whatever is selected in the list. In the other kinds, 0 stands
    // for no selection.
    if (a_.art == Terminalart::Tag4b)
        person = a_.benutzer;
    else if (const QListWidgetItem* item = liste_->currentItem())
        person = item->data(Qt::UserRole).toLongLong();
    if (person == 0) {
        meldung_->setText(QStringLiteral("Bitte zuerst einen Mitarbeiter wählen."));
        return;
    }
    buchen([&] { return day::stempeln(*session_, person, a_.jetzt()); });
}

void TerminalForm::zeigen(const day::Terminalstempel& st) {
    letzter_ = st;
    // A refused booking arrives as a result with its own message, not as an exception. The day is
    // cleared so that the previous person's times do not stay on view.
    if (!st.gebucht) {
        meldung_->setText(st.meldung);
        tag_->leeren();
        return;
    }
    // The three values are filled in by one call, so a "%1" inside a name is not replaced again. A
    // come at 07:05 reads "Kommen gebucht: <name>, 07:05 Uhr".
    meldung_->setText(QStringLiteral("%1 gebucht: %2, %3 Uhr")
                          .arg(st.art == day::kKommen ? QStringLiteral("Kommen") : QStringLiteral("Gehen"), st.name,
                               st.zeit.time().toString(QStringLiteral("HH:mm"))));
    // The login terminals show the booked person's day; tag4b keeps the user's.
    tagZeigen(a_.art == Terminalart::Tag4b ? a_.benutzer : st.person);
    // The focus returns to the scan field so that the next code from a reader that types lands
    // there.
    scann_->setFocus();
}

QLabel* TerminalForm::tagesanzeige() const { return tag_->zeiten(); }

void TerminalForm::buchen(const std::function<day::Terminalstempel()>& stempel) {
    // A kiosk has nobody to restart it: a failing database is told in the window and the
    // terminal goes on with the next code.
    try {
        zeigen(stempel());
    } catch (const std::exception& e) {
        // The session is used again for the next code, so changes left pending by the failed
        // booking must not remain in it.
        session_->revertAll();
        letzter_ = {};
        tag_->leeren();
        meldung_->setText(QStringLiteral("Die Buchung konnte nicht ausgeführt werden: %1").arg(frame::userErrorMessage(e)));
        frame::ErrorLogEntry eintrag;
        // The log takes its text from the label, so the label has to be set first.
        eintrag.message = meldung_->text();
        eintrag.programFile = terminalFormname(a_.art);
        frame::appendErrorLog(eintrag);
    }
}

void TerminalForm::tagZeigen(qint64 person) {
    // Errors are caught here because zeigen runs inside buchen's try block: a day that cannot be
    // read would otherwise be reported as a failed booking, although the booking had gone through.
    try {
        tag_->zeigen(person, a_.jetzt().date());
    } catch (const std::exception& e) {
        tag_->leeren();
        meldung_->setText(QStringLiteral("Der Arbeitstag kann nicht gelesen werden: %1").arg(frame::userErrorMessage(e)));
    }
}

QPointer<TerminalForm>& Barcodeweiche::gehalten() {
    // A QPointer turns null when the window is deleted elsewhere, so no dangling pointer is kept
    // between calls.
    static QPointer<TerminalForm> form;
    return form;
}

TerminalForm* Barcodeweiche::offen() { return gehalten().data(); }

// This drops the reference without deleting the window; the next uebergeben then builds a new one.
void Barcodeweiche::vergessen() { gehalten().clear(); }

TerminalForm* Barcodeweiche::uebergeben(const Fabrik& fabrik, const QString& code) {
    QPointer<TerminalForm>& form = gehalten();
    // A window that was closed but still exists counts as gone: it is deleted and replaced.
    // Deleting a null pointer does nothing, so the first call takes the same path.
    if (!form || !form->isVisible()) {
        delete form.data();
        form = fabrik ? fabrik() : nullptr;
        // Without a factory, or when it returns null, the code is not booked and the caller gets
        // nullptr.
        if (!form)
            return nullptr;
    }
    form->show();
    form->raise();
    form->txtscann()->setText(code);
    // If the code is the closing code, the window closes during this call, and the next call
    // builds a new one.
    form->scannPruefen();
    return form.data();
}

}  // namespace mivo::time::imports::forms
