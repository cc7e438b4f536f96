#include "office/mail/Email1.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/mail/Email1Vorlage.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/hooks/HookCatalog.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace mivo::office::mail {

namespace {

const hooks::Declaration kDeclaration("office::mail::email1Dienste", {MIVO_HOOK(email1Dienste(), anhaengeWaehlen)});

QString t(const char* text) { return QString::fromUtf8(text); }

struct Anhang {
    QString pfad;
    bool gewaehlt = true;
};

std::vector<Anhang> anhangZeilen(const QString& canhang) {
    static const QRegularExpression zeilen(QStringLiteral("[\r\n]+"));
    std::vector<Anhang> out;
    for (const QString& z : canhang.split(zeilen, Qt::SkipEmptyParts))
        if (const QString p = z.trimmed(); !p.isEmpty())
            out.push_back({QFileInfo(p).absoluteFilePath()});
    return out;
}

// false when the user cancelled the choice.
bool waehlen(db::Database& d, std::vector<Anhang>& anhaenge) {
    db::DataSession session(d);
    db::Cursor& c = session.createCursor(t("curloeschen"), {{t("auswahl"), db::FieldType::Logical},
                                                            {t("dateiname"), db::FieldType::Character, 30},
                                                            {t("cfile"), db::FieldType::Memo}});
    for (const Anhang& a : anhaenge) {
        c.append();
        c.setValue(t("auswahl"), db::Value(true));
        c.setValue(t("dateiname"), db::Value(QFileInfo(a.pfad).fileName().left(30)));
        c.setValue(t("cfile"), db::Value(a.pfad));
    }
    c.first();
    if (!email1Dienste().anhaengeWaehlen) {
        frame::nichtVerfuegbar("anhaengeWaehlen", t("Dateiauswahl nicht verfügbar"), frame::IconExclamation);
        return false;
    }
    if (email1Dienste().anhaengeWaehlen(session, t("Dateianhänge auswählen")))
        return false;
    for (int i = 0; i < c.rowCount() && i < int(anhaenge.size()); ++i)
        anhaenge[std::size_t(i)].gewaehlt = c.value(i, c.fieldIndex(t("auswahl"))).toBool();
    return true;
}

// The document's content as the body: HTML and text files as they are; others cannot be read.
bool nachrichtAusDatei(const QString& datei, QString& text) {
    QFile f(datei);
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (!(endung == QLatin1String("htm") || endung == QLatin1String("html") || endung == QLatin1String("txt")) ||
        !f.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(f.readAll());
    return true;
}

Absender absender() {
    const SmtpEinstellungen s = mailDienste().smtp ? mailDienste().smtp() : SmtpEinstellungen{};
    return {s.absender, s.absenderName};
}

void hinweiseZeigen(const QStringList& hinweise) {
    for (const QString& h : hinweise)
        frame::setStatusText(h);
}

}  // namespace

Email1Dienste& email1Dienste() {
    static Email1Dienste d;
    return d;
}

Email1Ergebnis email1(db::Database& d, const Email1Aufruf& a) {
    Email1Ergebnis r;
    frame::setStatusText({});

    // 2, 3 Attachments and their choice.
    std::vector<Anhang> anhaenge = anhangZeilen(a.canhang);
    const int zeilen = int(anhaenge.size());
    if (zeilen > 1 && !a.lsend && !waehlen(d, anhaenge)) {
        r.abgebrochen = true;
        return r;
    }
    MailNachricht& n = r.nachricht;
    for (const Anhang& x : anhaenge)
        if (x.gewaehlt)
            n.anhaenge << x.pfad;

    // 4 to 6 Recipient, letter template, subject.
    n.empfaenger = a.cmail.trimmed().isEmpty() ? QString::fromLatin1(kBeispielEmpfaenger) : a.cmail.trimmed();
    n.text = a.ctext;
    if (QFile vorlage(mailvorlageDatei()); vorlage.exists() && vorlage.open(QIODevice::ReadOnly)) {
        const frame::UserSession& u = frame::appContext().user;
        n.text = tobitersetzen(d, QString::fromUtf8(vorlage.readAll()), {a.nid, a.nstatus, a.nadrid, u.nuserlogin});
    }
    n.betreff = a.csubject.trimmed().isEmpty() ? t("Bitte tragen Sie hier Ihren Betreff-text ein") : a.csubject.trimmed();

    // 7, 8 Transport.
    const bool mailserver = frame::getglobsetting(t("sendtobit"), t("0")).trimmed() == QLatin1String("1");
    const bool client = frame::getglobsetting(t("sendoutlook"), t("0")).trimmed() == QLatin1String("1");
    Uebergabe& u = r.uebergabe;
    if (mailserver) {
        // One file and no text: the client takes the file over; otherwise a held outbox item.
        const bool imClient = zeilen == 1 && n.text.trimmed().isEmpty();
        u = imClient ? imMailprogramm(n, absender()) : inDenPostausgang(n, absender(), true);
        if (!u.uebergeben)
            frame::basemsgbox(t("Beim Erstellen der Mail ist ein Fehler aufgetreten\n%1\n\nBitte prüfen Sie, ob Ihr Tobit "
                                "ordnungsgemäß funktioniert")
                                  .arg(u.fehler),
                              frame::IconStop, t("Fehler"));
        else if (!imClient && !a.lsend)
            frame::basemsgbox(t("Mail wurde im Postausgang erstellt"));
    } else if (client) {
        if (!a.cmsgfile.trimmed().isEmpty()) {
            QString text;
            if (nachrichtAusDatei(a.cmsgfile.trimmed(), text))
                n.text = text;
            else
                frame::basemsgbox(t("Fehler"), frame::IconStop, t("Fehler"));
        }
        u = a.lsend ? perSmtp(n) : imMailprogramm(n, absender());
    } else if (a.lsend) {
        u = perSmtp(n);
    } else if (mailDienste().verfassen) {
        QStringList hinweise;
        n.anhaenge = vorhandeneAnhaenge(n.anhaenge, hinweise);
        hinweiseZeigen(hinweise);
        u = mailDienste().verfassen(n);
        u.hinweise = hinweise;
        r.abgebrochen = !u.uebergeben;  // closed without sending: the user chose so, nothing to tell
        return r;
    } else {
        u = {false, frame::nichtVerfuegbarText("verfassen", t("Das Mailfenster ist nicht verfügbar"))};
    }
    hinweiseZeigen(u.hinweise);
    if (!u.uebergeben) {
        r.lerror = true;
        if (!mailserver)
            frame::basemsgbox(t("Mail konnte nicht versandt werden\n%1").arg(u.fehler) +
                                  (client ? QString()
                                          : t("\nAktivieren Sie in den Systemeinstellungen den Punkt: \"Mails über "
                                              "Outlook-Schnittstelle versenden\"")),
                              frame::IconStop, t("Fehler"));
    }
    return r;
}

}  // namespace mivo::office::mail
