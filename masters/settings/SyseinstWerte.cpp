/*
 * Holds the key tables of the settings pages and the rules that turn box text into stored values
 * and back. Each table is built on first use and lives until the program ends, so the returned
 * references stay valid. Most functions only convert the values they are given;
 * kalenderwochenLaden and zahlencodeStimmt read the settings, and nothing here writes them.
 */
#include "masters/settings/SyseinstWerte.h"

#include "frame/core/GlobalSettings.h"
#include "frame/login/PasswordHash.h"

#include <QLocale>

namespace mivo::masters::settings {

namespace {
using A = Wertart;
}

// Entries may stop early: a missing third field means no text after the box, and a missing fourth
// means Wertart::Text. An entry with a kind but no such text needs the empty string in between.
const std::vector<Wertschluessel>& sonstigesSchluessel() {
    static const std::vector<Wertschluessel> k = {
        {"defkalk3", "Kalkulationszuschlag für Nicht-Stammartikel", "%"},
        {"schritte", "Neue Positionen erhöhen in ", "er Schritten"},
        {"dbsatz", "Deckungsbeitragssätze (max.6, Trennzeichen ;)"},
        {"defkalk4", "Vorgabe für VK-Zuschlag in Stückliste ", "%"},
        {"matauf", "Vorgabe für Materialaufschlag im Auftrag", "%"},
        {"timer", "Druckformular für Fertigung beenden nach ", "Sekunden"},
        {"top-image", "Dateiname für Kopfgrafik"},
        {"bottom-image", "Dateiname für Fußgrafik"},
        {"Bestellwert für Freigabe", "Eine Bestellung muss freigegeben werden, ab", "€"},
        {"Servername für Serverzeit", "Servername für Serverzeit"},
        {"Mandant für Artikelexport", "Mandant für Artikelexport"},
        {"Zeitraum für Feinplanung", "Zeitraum für Feinplanung", "Monate"},
        {"Zahlencode für Zeiterfassung", "Zahlenkombination zum Beenden der Zeiterfassung / Lagerverwaltung", "", A::Zahlencode},
        {"pnBaseComboTimerIntervall", "Basecombo Timer Intervall", "", A::Ziffern},
        {"nNeueArtikelAuswahl", "Neue Artikelauswahl verwenden", "0=verbieten, 1 = erlauben, 2 = erzwingen", A::Ziffern},
        {"dateiformat", "Dateiformate nicht im Anhang darstellen", "Bsp. für Ausschluss : dxf, csv, etc.,"},
    };
    return k;
}

const std::vector<Wertschluessel>& benachrichtigungSchluessel() {
    static const std::vector<Wertschluessel> k = {
        {"preisanfragen", "neue Preisanfragen:"},
        {"bestellungen", "neue Bestellungen:"},
        {"brennanfragen", "neue Brennanfragen:"},
        {"brennaufträge", "neue Brennaufträge:"},
        {"Empfänger für Sägeliste", "Empfänger für Sägeliste:"},
        {"CC für Sägeliste", "CC für Sägeliste:"},
    };
    return k;
}

const std::vector<Wertschluessel>& bewertungSchluessel() {
    static const std::vector<Wertschluessel> k = {
        {"startwert", "Startwert für die Bewertung", "Punkte", A::Zahl},
        {"sperre", "Sperre des Lieferanten bei weniger als ", "Punkten", A::Zahl},
        {"zeitraum", "Zeitraum der Bewertung", "Monate (maßgebend ist das Bestelldatum)", A::Zahl},
        {"zuspät", "Zu späte Lieferung", "Punkte / pro Werktag", A::Zahl},
        {"zuwenig", "Zu geringe Liefermenge", "Punkte / per Einheit", A::Zahl},
        {"fehlerhaft", "Fehlerhaft geliefert (aber verwendbar)", "Punkte / per Einheit", A::Zahl},
        {"mangelhaft", "Mangelhaft geliefert (nicht verwendbar)", "Punkte / per Einheit", A::Zahl},
        {"anzahl_bestell", "Erstbewertung des Lieferanten nach ", "Bestellungen", A::Zahl},
        {"status_neulieferant", "Status-Nr. für Neu-Lieferanten", "", A::Zahl},
    };
    return k;
}

// Two pairs share a caption and differ only in the digit at the end of the key, so a row has to be
// identified by its key.
const std::vector<Wertschluessel>& sbsSchluessel() {
    static const std::vector<Wertschluessel> k = {
        {"Normalstunden", "Normalstunden:"},
        {"Feiertage", "Feiertage:"},
        {"Überstundenkonto ausbezahlt1", "Überstundenkonto ausbezahlt:"},
        {"Überstundenkonto ausbezahlt2", "Überstundenkonto ausbezahlt:"},
        {"Zuschlagskonto ausbezahlt1", "Zuschlagskonto ausbezahlt:"},
        {"Zuschlagskonto ausbezahlt2", "Zuschlagskonto ausbezahlt:"},
    };
    return k;
}

QString nurZiffernMeldung(const QString& text) {
    // Compared with 0 to 9 directly, because QChar::isDigit would also accept digits of other
    // scripts. " 12 " passes, while "1 2" and "-1" do not.
    for (QChar c : text.trimmed())
        if (c < u'0' || c > u'9')
            return QStringLiteral("Es dürfen nur Zahlen verwendet werden!");
    return {};
}

// The German locale groups thousands: 1234.5 becomes "1.234,50", which zahlWert reads back as
// 1234.5.
QString plainZahl(double wert) { return QLocale(QLocale::German).toString(wert, 'f', 2); }

// German is tried first, so in "1.234" the point groups thousands and the result is 1234. Only
// text the German format refuses, such as "3.5", is read with a decimal point.
double zahlWert(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    double v = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    return ok ? v : 0.0;
}

// Text that is no whole number gives the default 12, while a stored "0" is a number and gets
// clamped to 1.
int kalenderwochenLaden() {
    bool ok = false;
    const int v = frame::getglobsetting(kKalenderwochen, QString::number(kKalenderwochenVorgabe)).trimmed().toInt(&ok);
    return kalenderwochenBegrenzen(ok ? v : kKalenderwochenVorgabe);
}

int kalenderwochenBegrenzen(int wert, QString* meldung) {
    QString m;
    if (wert < 1) {
        wert = 1;
        m = QStringLiteral("Der Wert darf nicht kleiner als 1 sein!");
    } else if (wert > 998) {
        wert = 998;
        m = QStringLiteral("Der Wert darf nicht größer als 998 sein!");
    }
    // Also set when the value was in range, which clears an earlier message held by the caller.
    if (meldung)
        *meldung = m;
    return wert;
}

QString kalenderwochenText(int wert) { return QString::number(kalenderwochenBegrenzen(wert)); }

QString zahlencodeSchuetzen(const QString& eingabe) {
    if (eingabe.trimmed().isEmpty())
        return {};
    // A value that is already a hash passes unchanged; hashed again, it would no longer match the
    // typed code.
    return frame::isPasswordHash(eingabe) ? eingabe : frame::hashPassword(eingabe);
}

bool zahlencodeStimmt(const QString& eingabe) {
    const QString gespeichert = frame::getglobsetting(kZahlencode);
    // With no code stored nothing matches, not even an empty entry.
    if (gespeichert.trimmed().isEmpty() || eingabe.trimmed().isEmpty())
        return false;
    return frame::verifyPassword(eingabe, gespeichert).ok;
}

}  // namespace mivo::masters::settings
