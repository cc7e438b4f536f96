#include "exchange/accounting/DatevLauf.h"

#include "exchange/accounting/DatevEingang.h"
#include "exchange/accounting/DatevSteuerung.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/DataSession.h"

#include <QDir>
#include <QFile>

namespace mivo::exchange::accounting {

namespace {

QStringList eDateien(const QString& ordner) {
    QStringList out;
    const QDir dir(ordner);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (name.startsWith(QLatin1Char('e'), Qt::CaseInsensitive))
            out << dir.absoluteFilePath(name);
    return out;
}

class Lauf {
public:
    Lauf(db::DataSession& s, DatevSteuerung& st, const DatevLaufAuftrag& a) : session_(s), st_(st), a_(a) {}

    DatevLaufErgebnis run() {
        const QString ordner = a_.einstellungen.verzeichnis.trimmed();
        if (ordner.isEmpty()) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie ein Verzeichnis an"), frame::IconStop);
            return ergebnis_;
        }
        if (a_.rechnungen && !QDir(ordner).exists()) {
            if (frame::basemsgbox(QStringLiteral("Verzeichnis %1 nicht vorhanden, anlegen ?").arg(ordner), frame::ButtonsYesNo | frame::IconQuestion,
                                  QStringLiteral("Verzeichnis nicht vorhanden")) == frame::ResultYes)
                QDir().mkpath(ordner);
            if (!QDir(ordner).exists()) {
                frame::basemsgbox(QStringLiteral("Verzeichnis nicht vorhanden\nVorgang wird abgebrochen"), frame::IconStop, QStringLiteral("Nicht vorhanden"));
                return ergebnis_;
            }
        }
        if (const QStringList alt = eDateien(ordner); !alt.isEmpty()) {
            if (frame::basemsgbox(QStringLiteral("Es sind noch Dateien im Verzeichnis %1 vorhanden !\nLöschen ?").arg(ordner),
                                  frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) != frame::ResultYes)
                return ergebnis_;
            for (const QString& f : alt) {
                QFile datei(f);
                if (!datei.moveToTrash() && !datei.remove()) {
                    frame::basemsgbox(QStringLiteral("Die Datei %1 kann nicht gelöscht werden.").arg(QDir::toNativeSeparators(f)), frame::IconStop);
                    return ergebnis_;
                }
            }
        }
        datevSteuerungSetzen(st_, a_.einstellungen);
        st_.programmordner = a_.programmordner;
        datevEinstellungenSpeichern(session_.database(), a_.einstellungen, a_.rechnungen);

        std::vector<qint64> adressIds;
        for (const DatevEintrag& e : a_.eintraege)
            adressIds.push_back(e.adrid);
        const bool alle = a_.rechnungen && a_.einstellungen.alleAdressen;
        const std::vector<DatevAdresse> adressen = (a_.einstellungen.debitoren || a_.einstellungen.kreditoren)
                                                       ? datevAdressen(session_.database(), alle ? std::nullopt : std::optional(adressIds))
                                                       : std::vector<DatevAdresse>();
        for (const bool kreditoren : {false, true}) {
            if (!(kreditoren ? a_.einstellungen.kreditoren : a_.einstellungen.debitoren))
                continue;
            const DatevStammsaetze s = datevStammsaetze(adressen, kreditoren, a_.rechnungen ? DatevStammform::Kurz : DatevStammform::Lang);
            if (!s.fehler.isEmpty()) {
                frame::basemsgbox(s.fehler, frame::IconStop);
                return ergebnis_;
            }
            if (s.zeilen.isEmpty())
                continue;
            const QString basis = kreditoren ? QStringLiteral("kreditoren") : QStringLiteral("debitoren");
            if (!uebergeben(basis + QStringLiteral(".txt"), basis, s.zeilen, false))
                return ergebnis_;
        }

        if (a_.einstellungen.buchungen) {
            DatevZeilen z;
            if (a_.rechnungen) {
                DatevRechnungsoptionen o = a_.rechnungsoptionen;
                o.vonStelle = a_.einstellungen.vonStelle;
                o.bisStelle = a_.einstellungen.bisStelle;
                z = a_.eingang ? datevEingangszeilen(session_.database(), a_.eintraege, o) : datevRechnungszeilen(session_.database(), a_.eintraege, o);
            } else {
                DatevZahlungsoptionen o = a_.zahlungsoptionen;
                o.vonStelle = a_.einstellungen.vonStelle;
                o.bisStelle = a_.einstellungen.bisStelle;
                std::vector<qint64> ids;
                for (const DatevEintrag& e : a_.eintraege)
                    ids.push_back(e.nid);
                z = a_.eingang ? datevLieferantenzahlungszeilen(session_.database(), ids, o) : datevZahlungszeilen(session_.database(), ids, o);
            }
            if (!z.ok()) {
                frame::basemsgbox(z.fehler, frame::IconStop, z.titel);
                if (!a_.rechnungen && !z.zeilen.isEmpty())
                    if (const auto& liste = sales::print::nachdruckdienste().fehlermeldungen)
                        liste(z.zeilen);
                return ergebnis_;
            }
            if (!z.zeilen.isEmpty()) {
                if (!uebergeben(QStringLiteral("buchungen.txt"), QStringLiteral("buchung"), z.zeilen, true))
                    return ergebnis_;
                const bool storno = a_.rechnungen ? a_.rechnungsoptionen.storno : a_.zahlungsoptionen.storno;
                QString fehler;
                const QDateTime stempel = storno ? QDateTime() : a_.jetzt;
                const bool gestempelt = a_.eingang ? datevEingangStempeln(session_, !a_.rechnungen, z.eintraege, stempel, &fehler)
                                                   : datevStempeln(session_, !a_.rechnungen, z.eintraege, stempel, &fehler);
                if (!gestempelt) {
                    frame::detailmsgbox(QStringLiteral("Die Übergabe ist erfolgt, die Belege konnten aber nicht als übergeben markiert werden."), fehler,
                                        frame::IconStop);
                    return ergebnis_;
                }
                ergebnis_.gestempelt = int(z.eintraege.size());
            }
        }

        if (a_.rechnungen) {
            const QStringList ausgabe = eDateien(ordner);
            if (!ausgabe.isEmpty() &&
                frame::basemsgbox(QStringLiteral("Möchten Sie die Daten per Email verschicken"), frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes) {
                sales::print::Mailentwurf m;
                m.betreff = QStringLiteral("Datevdateien");
                QStringList pfade;
                for (const QString& f : ausgabe)
                    pfade << QDir::toNativeSeparators(f);
                m.anhaenge = pfade.join(QLatin1Char('\n'));
                if (const auto& senden = sales::print::nachdruckdienste().email1)
                    senden(m);
                else
                    frame::nichtVerfuegbar("email1", QStringLiteral("Der Mailversand ist nicht verfügbar."), frame::IconExclamation);
            }
            frame::basemsgbox(QStringLiteral("Datev-Dateien wurden erstellt"), frame::IconInformation, QStringLiteral("Fertig"));
        } else {
            frame::basemsgbox(QStringLiteral("Fertig"), frame::IconInformation, QStringLiteral("Fertig"));
        }
        ergebnis_.fertig = true;
        return ergebnis_;
    }

private:
    // Writes one tagged file, hands it over, tests nError and makes the backup copy.
    bool uebergeben(const QString& datei, const QString& sicherung, const QStringList& zeilen, bool buchungen) {
        QString fehler;
        if (!datevSchreiben(QDir(a_.programmordner).filePath(datei), zeilen, &fehler)) {
            frame::basemsgbox(fehler, frame::IconStop);
            return false;
        }
        if (buchungen)
            st_.buchungen_erstellen(datei);
        else
            st_.kunden_erstellen(datei);
        if (st_.nError != 0) {
            frame::basemsgbox(a_.rechnungen ? QStringLiteral("Es ist ein Fehler aufgetreten -Fehler-Nr.:%1").arg(st_.nError)
                                            : QStringLiteral("Es sind Fehler aufgetreten"),
                              frame::IconStop);
            return false;
        }
        const QDir programm(a_.programmordner);
        programm.mkpath(QStringLiteral("datevsich"));
        const QString ziel = programm.filePath(QStringLiteral("datevsich/") + datevSicherungsname(sicherung, a_.jetzt));
        QFile::remove(ziel);
        QFile::copy(programm.filePath(datei), ziel);
        ergebnis_.dateien << ziel;
        return true;
    }

    db::DataSession& session_;
    DatevSteuerung& st_;
    const DatevLaufAuftrag& a_;
    DatevLaufErgebnis ergebnis_;
};

}  // namespace

DatevLaufErgebnis datevLauf(db::DataSession& session, DatevSteuerung& steuerung, const DatevLaufAuftrag& auftrag) {
    return Lauf(session, steuerung, auftrag).run();
}

}  // namespace mivo::exchange::accounting
