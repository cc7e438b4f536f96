#include "exchange/accounting/DatevEinstellungen.h"

#include "exchange/accounting/DatevSteuerung.h"
#include "frame/core/GlobalSettings.h"
#include "masters/settings/Passwortschutz.h"

#include <QDir>

namespace mivo::exchange::accounting {

namespace {

QString lesen(const char* key, const QString& vorgabe) { return frame::getglobsetting(QString::fromUtf8(key), vorgabe, kDatevSektion); }
bool schalter(const char* key) { return lesen(key, QStringLiteral("1")).trimmed() != QStringLiteral("0"); }
int stelle(const char* key, int vorgabe) {
    bool ok = false;
    const int v = lesen(key, QString::number(vorgabe)).trimmed().toInt(&ok);
    return ok ? v : vorgabe;
}
void speichern(const char* key, const QString& wert) { frame::saveglobsetting(QString::fromUtf8(key), wert, kDatevSektion); }
QString bit(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

DatevEinstellungen datevEinstellungenLesen(db::Database& db, const DatevSteuerung& v) {
    DatevEinstellungen e;
    e.verzeichnis = lesen("Verzeichnis", v.verzeichnis);
    e.berater = lesen("Berater", v.Berater);
    e.mandant = lesen("Mandant", v.Mandant);
    e.pnSeite = lesen("PNSeite", v.PNSeite);
    e.datentraegerNr = lesen("DatenträgerNr", v.datentraegerNr);
    const QString gespeichert = lesen("Passwort", QString());
    e.passwort = gespeichert.isEmpty() ? v.Passwort : masters::settings::passwortKlartext(db, gespeichert);
    e.version = lesen("Version", v.version);
    e.vonStelle = stelle("von_Stelle", 1);
    e.bisStelle = stelle("bis_Stelle", 20);
    e.debitoren = schalter("debitoren");
    e.kreditoren = schalter("kreditoren");
    e.buchungen = schalter("rechnungen");
    e.alleAdressen = schalter("allekunden");
    return e;
}

void datevEinstellungenSpeichern(db::Database& db, const DatevEinstellungen& e, bool rechnungsdialog) {
    speichern("Verzeichnis", e.verzeichnis);
    speichern("Berater", e.berater);
    speichern("Mandant", e.mandant);
    speichern("PNSeite", e.pnSeite);
    speichern("DatenträgerNr", e.datentraegerNr);
    speichern("Passwort", masters::settings::passwortSchuetzen(db, e.passwort.trimmed()));
    speichern("Version", e.version);
    speichern("debitoren", bit(e.debitoren));
    speichern("kreditoren", bit(e.kreditoren));
    speichern("rechnungen", bit(e.buchungen));
    if (rechnungsdialog)
        speichern("allekunden", bit(e.alleAdressen));
}

void datevSteuerungSetzen(DatevSteuerung& st, const DatevEinstellungen& e) {
    QString ordner = QDir::toNativeSeparators(e.verzeichnis.trimmed());
    if (!ordner.endsWith(QDir::separator()))
        ordner += QDir::separator();
    st.verzeichnis = ordner;
    st.Berater = e.berater.trimmed();
    st.Mandant = e.mandant.trimmed();
    st.PNSeite = e.pnSeite.trimmed();
    st.datentraegerNr = e.datentraegerNr.trimmed();
    st.Passwort = e.passwort.trimmed();
    st.version = e.version.trimmed();
}

}  // namespace mivo::exchange::accounting
