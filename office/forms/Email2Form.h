#pragma once

#include "office/mail/Serienversand.h"
#include "ui/base/StandardForm.h"

#include <QList>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace mivo::office::forms {

// How `email2` is opened: attachment pattern, mode (0 mail, 2 fax), one template.
struct Email2Aufruf {
    QString canhang;
    int nstatus = 0;
    qint64 nid = 0;
    QList<QVariantMap> daten;  // the caller's recipients
};

// `email2` "Emails versenden": one mail or fax per recipient from a template of `emails`, the
// template's own simple editing, the six send buttons (five hidden until the form's
// configuration shows them) and the offer to log the run.
class Email2Form : public ui::StandardForm {
    Q_OBJECT
public:
    Email2Form(const ui::FormSetup& setup, Email2Aufruf aufruf, QWidget* parent = nullptr);

    // False when the form must not open (fax mode with recipients without a number).
    bool geoeffnet() const { return geoeffnet_; }
    bool faxModus() const { return aufruf_.nstatus == 2; }

    // The record buttons.
    void neuClick();       // New, or Save while adding or editing
    void bearbeitenClick(); // Edit, or Revert while adding or editing
    void loeschenClick();
    void bewegen(int wohin);  // 0 first, 1 previous, 2 next, 3 last
    void feldEinfuegen();
    // "Vorlage laden": the file's text (HTM, HTML or TXT) replaces the template's text.
    bool vorlageLadenAus(const QString& datei);
    bool bearbeitet() const { return modus_ != 0; }

    // The send buttons; each returns the run (empty when the checks stopped it).
    mail::Laufergebnis versendenClick();       // "versenden "
    mail::Laufergebnis outlookClick();         // "senden an Outlook": the desktop mail client
    mail::Laufergebnis tobitClick();           // "senden an Tobit": the mail server's outbox, or fax
    mail::Laufergebnis cdoClick();             // "versenden per CDO"
    mail::Laufergebnis smtpClick();            // "versenden per SMTP"
    mail::Laufergebnis exchangeClick();        // "versenden per Exchange"

    const QList<mail::Vorlage>& vorlagen() const { return vorlagen_; }
    int aktuell() const { return aktuell_; }

    QTableWidget* empfaenger = nullptr;
    QLineEdit* betreff = nullptr;
    QTextEdit* text = nullptr;
    QPlainTextEdit* anhang = nullptr;
    QListWidget* felder = nullptr;
    QPushButton* feldKnopf = nullptr;
    // The formatting bar on the selection and "Vorlage laden"; enabled only while editing.
    QList<QPushButton*> formatKnoepfe;
    QPushButton* vorlageLaden = nullptr;
    QPushButton* neu = nullptr;
    QPushButton* bearbeiten = nullptr;
    QPushButton* loeschen = nullptr;
    QPushButton* erster = nullptr;
    QPushButton* voriger = nullptr;
    QPushButton* naechster = nullptr;
    QPushButton* letzter = nullptr;
    QPushButton* schliessen = nullptr;
    QPushButton* versenden = nullptr;
    QPushButton* anOutlook = nullptr;
    QPushButton* anTobit = nullptr;
    QPushButton* perCdo = nullptr;
    QPushButton* perSmtp = nullptr;
    QPushButton* perExchange = nullptr;

private:
    void aufbauen();
    void fehlerZeigen(const std::vector<mail::Empfaengerfehler>& f);
    void anzeigen();
    void zustand();
    mail::Serienvorlage serienvorlage() const;
    bool pruefen();
    // The run's end: the German report, and the log question when anything went.
    void abschliessen(const mail::Laufergebnis& r, const QString& erfolg, const QString& titel, bool fehlerHaltAn);
    QString textDerSeite() const;

    Email2Aufruf aufruf_;
    QList<mail::Vorlage> vorlagen_;
    QList<mail::Serienfeld> felder_;
    int aktuell_ = -1;
    int modus_ = 0;  // 0 showing, 1 adding, 2 editing
    bool geoeffnet_ = true;
};

// Opens the form over the recipients; false when it stays closed.
bool email2Oeffnen(const ui::FormSetup& setup, Email2Aufruf aufruf, bool modal);

}  // namespace mivo::office::forms
