#include "exchange/accounting/DatevExtf.h"

#include "exchange/accounting/DatevDatei.h"
#include "platform/ini/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace mivo::exchange::accounting {

namespace {

using Satz = QHash<QString, QString>;  // tag -> value of one tagged line

// A tagged line: "tag#value" fields in double quotes, joined by commas; an empty field has no
// tag. Nullopt when the line is not in that form.
std::optional<Satz> satzLesen(const QString& zeile) {
    if (zeile.size() < 2 || !zeile.startsWith(QLatin1Char('"')) || !zeile.endsWith(QLatin1Char('"')))
        return std::nullopt;
    Satz satz;
    for (const QString& feld : zeile.mid(1, zeile.size() - 2).split(QStringLiteral("\",\""))) {
        if (feld.contains(QLatin1Char('"')))
            return std::nullopt;
        if (feld.isEmpty())
            continue;
        const qsizetype raute = feld.indexOf(QLatin1Char('#'));
        if (raute <= 0)
            return std::nullopt;
        satz.insert(feld.left(raute), feld.mid(raute + 1));
    }
    return satz;
}

QString text(const QString& v) {
    QString t = v;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// ddmmyy -> yyyymmdd; empty when not a date.
QString langesDatum(const QString& ddmmyy) {
    const QDate d = QDate::fromString(ddmmyy, QStringLiteral("ddMMyy"));
    return d.isValid() ? (d.year() < 2000 ? d.addYears(100) : d).toString(QStringLiteral("yyyyMMdd")) : QString();
}

// The columns of the booking batch of format version 13, in their order and with the format's
// titles: the accountant's program takes a file only when it carries all of them.
const QStringList& buchungsspalten() {
    static const QStringList s = [] {
        QStringList c{QStringLiteral("Umsatz (ohne Soll/Haben-Kz)"), QStringLiteral("Soll/Haben-Kennzeichen"), QStringLiteral("WKZ Umsatz"),
                      QStringLiteral("Kurs"), QStringLiteral("Basis-Umsatz"), QStringLiteral("WKZ Basis-Umsatz"), QStringLiteral("Konto"),
                      QStringLiteral("Gegenkonto (ohne BU-Schlüssel)"), QStringLiteral("BU-Schlüssel"), QStringLiteral("Belegdatum"),
                      QStringLiteral("Belegfeld 1"), QStringLiteral("Belegfeld 2"), QStringLiteral("Skonto"), QStringLiteral("Buchungstext"),
                      QStringLiteral("Postensperre"), QStringLiteral("Diverse Adressnummer"), QStringLiteral("Geschäftspartnerbank"),
                      QStringLiteral("Sachverhalt"), QStringLiteral("Zinssperre"), QStringLiteral("Beleglink")};
        for (int i = 1; i <= 8; ++i)
            c << QStringLiteral("Beleginfo - Art %1").arg(i) << QStringLiteral("Beleginfo - Inhalt %1").arg(i);
        c << QStringLiteral("KOST1 - Kostenstelle") << QStringLiteral("KOST2 - Kostenstelle") << QStringLiteral("Kost-Menge")
          << QStringLiteral("EU-Mitgliedstaat u. UStID (Bestimmung)") << QStringLiteral("EU-Steuersatz (Bestimmung)")
          << QStringLiteral("Abw. Versteuerungsart") << QStringLiteral("Sachverhalt L+L") << QStringLiteral("Funktionsergänzung L+L")
          << QStringLiteral("BU 49 Hauptfunktionstyp") << QStringLiteral("BU 49 Hauptfunktionsnummer") << QStringLiteral("BU 49 Funktionsergänzung");
        for (int i = 1; i <= 20; ++i)
            c << QStringLiteral("Zusatzinformation - Art %1").arg(i) << QStringLiteral("Zusatzinformation - Inhalt %1").arg(i);
        c << QStringLiteral("Stück") << QStringLiteral("Gewicht") << QStringLiteral("Zahlweise") << QStringLiteral("Forderungsart")
          << QStringLiteral("Veranlagungsjahr") << QStringLiteral("Zugeordnete Fälligkeit") << QStringLiteral("Skontotyp")
          << QStringLiteral("Auftragsnummer") << QStringLiteral("Buchungstyp") << QStringLiteral("USt-Schlüssel (Anzahlungen)")
          << QStringLiteral("EU-Mitgliedstaat (Anzahlungen)") << QStringLiteral("Sachverhalt L+L (Anzahlungen)")
          << QStringLiteral("EU-Steuersatz (Anzahlungen)") << QStringLiteral("Erlöskonto (Anzahlungen)") << QStringLiteral("Herkunft-Kz")
          << QStringLiteral("Leerfeld") << QStringLiteral("KOST-Datum") << QStringLiteral("SEPA-Mandatsreferenz") << QStringLiteral("Skontosperre")
          << QStringLiteral("Gesellschaftername") << QStringLiteral("Beteiligtennummer") << QStringLiteral("Identifikationsnummer")
          << QStringLiteral("Zeichnernummer") << QStringLiteral("Postensperre bis") << QStringLiteral("Bezeichnung SoBil-Sachverhalt")
          << QStringLiteral("Kennzeichen SoBil-Buchung") << QStringLiteral("Festschreibung") << QStringLiteral("Leistungsdatum")
          << QStringLiteral("Datum Zuord. Steuerperiode") << QStringLiteral("Fälligkeit") << QStringLiteral("Generalumkehr (GU)")
          << QStringLiteral("Steuersatz") << QStringLiteral("Land") << QStringLiteral("Abrechnungsreferenz") << QStringLiteral("BVV-Position")
          << QStringLiteral("EU-Mitgliedstaat u. UStID (Ursprung)") << QStringLiteral("EU-Steuersatz (Ursprung)")
          << QStringLiteral("Abw. Skontokonto");
        return c;
    }();
    return s;
}

// The eleven columns of bank connection `n` of a master record.
void bankverbindung(QStringList& c, int n) {
    c << QStringLiteral("Bankleitzahl %1").arg(n) << QStringLiteral("Bankbezeichnung %1").arg(n) << QStringLiteral("Bank-Kontonummer %1").arg(n)
      << QStringLiteral("Länderkennzeichen %1").arg(n) << QStringLiteral("IBAN-Nr. %1").arg(n) << QStringLiteral("Leerfeld")
      << QStringLiteral("SWIFT-Code %1").arg(n) << QStringLiteral("Abw. Kontoinhaber %1").arg(n) << QStringLiteral("Kennz. Hauptbankverb. %1").arg(n)
      << QStringLiteral("Bankverb %1 Gültig von").arg(n) << QStringLiteral("Bankverb %1 Gültig bis").arg(n);
}

// The columns of the debtor and creditor masters of format version 5, likewise all of them.
const QStringList& stammspalten() {
    static const QStringList s = [] {
        QStringList c{QStringLiteral("Konto"), QStringLiteral("Name (Adressattyp Unternehmen)"), QStringLiteral("Unternehmensgegenstand"),
                      QStringLiteral("Name (Adressattyp natürl. Person)"), QStringLiteral("Vorname (Adressattyp natürl. Person)"),
                      QStringLiteral("Name (Adressattyp keine Angabe)"), QStringLiteral("Adressattyp"), QStringLiteral("Kurzbezeichnung"),
                      QStringLiteral("EU-Land"), QStringLiteral("EU-UStID"), QStringLiteral("Anrede"), QStringLiteral("Titel/Akad. Grad"),
                      QStringLiteral("Adelstitel"), QStringLiteral("Namensvorsatz"), QStringLiteral("Adressart"), QStringLiteral("Straße"),
                      QStringLiteral("Postfach"), QStringLiteral("Postleitzahl"), QStringLiteral("Ort"), QStringLiteral("Land"),
                      QStringLiteral("Versandzusatz"), QStringLiteral("Adresszusatz"), QStringLiteral("Abweichende Anrede"),
                      QStringLiteral("Abw. Zustellbezeichnung 1"), QStringLiteral("Abw. Zustellbezeichnung 2"),
                      QStringLiteral("Kennz. Korrespondenzadresse"), QStringLiteral("Adresse Gültig von"), QStringLiteral("Adresse Gültig bis"),
                      QStringLiteral("Telefon"), QStringLiteral("Bemerkung (Telefon)"), QStringLiteral("Telefon GL"),
                      QStringLiteral("Bemerkung (Telefon GL)"), QStringLiteral("E-Mail"), QStringLiteral("Bemerkung (E-Mail)"),
                      QStringLiteral("Internet"), QStringLiteral("Bemerkung (Internet)"), QStringLiteral("Fax"), QStringLiteral("Bemerkung (Fax)"),
                      QStringLiteral("Sonstige"), QStringLiteral("Bemerkung (Sonstige)")};
        for (int n = 1; n <= 5; ++n)
            bankverbindung(c, n);
        c << QStringLiteral("Leerfeld") << QStringLiteral("Briefanrede") << QStringLiteral("Grußformel") << QStringLiteral("Kunden-/Lief.-Nr.")
          << QStringLiteral("Steuernummer") << QStringLiteral("Sprache") << QStringLiteral("Ansprechpartner") << QStringLiteral("Vertreter")
          << QStringLiteral("Sachbearbeiter") << QStringLiteral("Diverse-Konto") << QStringLiteral("Ausgabeziel") << QStringLiteral("Währungssteuerung")
          << QStringLiteral("Kreditlimit (Debitor)") << QStringLiteral("Zahlungsbedingung") << QStringLiteral("Fälligkeit in Tagen (Debitor)")
          << QStringLiteral("Skonto in Prozent (Debitor)") << QStringLiteral("Kreditoren-Ziel 1 Tg.") << QStringLiteral("Kreditoren-Skonto 1 %")
          << QStringLiteral("Kreditoren-Ziel 2 Tg.") << QStringLiteral("Kreditoren-Skonto 2 %") << QStringLiteral("Kreditoren-Ziel 3 Brutto Tg.")
          << QStringLiteral("Kreditoren-Ziel 4 Tg.") << QStringLiteral("Kreditoren-Skonto 4 %") << QStringLiteral("Kreditoren-Ziel 5 Tg.")
          << QStringLiteral("Kreditoren-Skonto 5 %") << QStringLiteral("Mahnung") << QStringLiteral("Kontoauszug") << QStringLiteral("Mahntext 1")
          << QStringLiteral("Mahntext 2") << QStringLiteral("Mahntext 3") << QStringLiteral("Kontoauszugstext") << QStringLiteral("Mahnlimit Betrag")
          << QStringLiteral("Mahnlimit %") << QStringLiteral("Zinsberechnung") << QStringLiteral("Mahnzinssatz 1") << QStringLiteral("Mahnzinssatz 2")
          << QStringLiteral("Mahnzinssatz 3") << QStringLiteral("Lastschrift") << QStringLiteral("Leerfeld") << QStringLiteral("Mandantenbank")
          << QStringLiteral("Zahlungsträger");
        for (int i = 1; i <= 15; ++i)
            c << QStringLiteral("Indiv. Feld %1").arg(i);
        for (const char* feld : {"Abweichende Anrede", "Adressart", "Straße", "Postfach", "Postleitzahl", "Ort", "Land", "Versandzusatz",
                                 "Adresszusatz", "Abw. Zustellbezeichnung 1", "Abw. Zustellbezeichnung 2", "Adresse Gültig von", "Adresse Gültig bis"})
            c << QString::fromUtf8(feld) + QStringLiteral(" (Rechnungsadresse)");
        for (int n = 6; n <= 10; ++n)
            bankverbindung(c, n);
        c << QStringLiteral("Nummer Fremdsystem") << QStringLiteral("Insolvent");
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("SEPA-Mandatsreferenz %1").arg(i);
        c << QStringLiteral("Verknüpftes OPOS-Konto") << QStringLiteral("Mahnsperre bis") << QStringLiteral("Lastschriftsperre bis")
          << QStringLiteral("Zahlungssperre bis") << QStringLiteral("Gebührenberechnung") << QStringLiteral("Mahngebühr 1")
          << QStringLiteral("Mahngebühr 2") << QStringLiteral("Mahngebühr 3") << QStringLiteral("Pauschalenberechnung")
          << QStringLiteral("Verzugspauschale 1") << QStringLiteral("Verzugspauschale 2") << QStringLiteral("Verzugspauschale 3")
          << QStringLiteral("Alternativer Suchname") << QStringLiteral("Status") << QStringLiteral("Anschrift manuell geändert (Korrespondenzadresse)")
          << QStringLiteral("Anschrift individuell (Korrespondenzadresse)") << QStringLiteral("Anschrift manuell geändert (Rechnungsadresse)")
          << QStringLiteral("Anschrift individuell (Rechnungsadresse)") << QStringLiteral("Fristberechnung bei Debitor")
          << QStringLiteral("Mahnfrist 1") << QStringLiteral("Mahnfrist 2") << QStringLiteral("Mahnfrist 3") << QStringLiteral("Letzte Frist");
        return c;
    }();
    return s;
}

// A data line of a file with the given columns: every column present, empty unless set.
class Datensatz {
public:
    explicit Datensatz(const QStringList& spalten) : spalten_(spalten), felder_(spalten.size()) {}
    // By the column's title, the first of that name; a title the format lacks is a fault here.
    Datensatz& setzen(const char* titel, const QString& wert) {
        const qsizetype i = spalten_.indexOf(QString::fromUtf8(titel));
        Q_ASSERT(i >= 0);
        if (i >= 0)
            felder_[i] = wert;
        return *this;
    }
    QString zeile() const { return felder_.join(QLatin1Char(';')); }

private:
    const QStringList& spalten_;
    QStringList felder_;
};

// Amount in cents (the tagged "Umsatz#") -> "1234,56" and the debit/credit mark.
std::pair<QString, QString> betrag(const QString& cent) {
    bool ok = false;
    const qint64 c = cent.trimmed().toLongLong(&ok);
    const qint64 a = ok ? (c < 0 ? -c : c) : 0;
    return {QStringLiteral("%1,%2").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0')), c < 0 ? QStringLiteral("H") : QStringLiteral("S")};
}

}  // namespace

DatevExtf::DatevExtf() {
    // The standard values the dialog shows when the settings hold none.
    version = QStringLiteral("700");
    PNSeite = QStringLiteral("1");
    datentraegerNr = QStringLiteral("1");
}

QStringList DatevExtf::kopf(int kategorie, const QString& formatname, int formatversion, const QStringList& spalten) const {
    const QDateTime am = erzeugtAm.isValid() ? erzeugtAm : QDateTime::currentDateTime();
    const bool buchungen = kategorie == 21;
    const QString jahr = buchungsJahr.trimmed().isEmpty() ? am.toString(QStringLiteral("yyyy")) : buchungsJahr.trimmed();
    QStringList k{text(QStringLiteral("EXTF")), QStringLiteral("700"), QString::number(kategorie), text(formatname), QString::number(formatversion),
                  am.toString(QStringLiteral("yyyyMMddHHmmsszzz")), QString(), text(QStringLiteral("RE")), text(QString()), text(QString()),
                  Berater.trimmed(), Mandant.trimmed(), jahr + QStringLiteral("0101"), QStringLiteral("4"),
                  buchungen ? langesDatum(datumvon) : QString(), buchungen ? langesDatum(datumbis) : QString(),
                  text(buchungen ? QStringLiteral("Übergabe %1").arg(datentraegerNr.trimmed()) : QString()), text(QString()),
                  buchungen ? QStringLiteral("1") : QString(), buchungen ? QStringLiteral("0") : QString(), buchungen ? QStringLiteral("0") : QString(),
                  text(buchungen ? QStringLiteral("EUR") : QString())};
    while (k.size() < 31)
        k << QString();
    QStringList namen;
    for (const QString& s : spalten)
        namen << text(s);
    return {k.join(QLatin1Char(';')), namen.join(QLatin1Char(';'))};
}

namespace {

// The tagged file's records, or nError and a message.
std::optional<std::vector<Satz>> lesen(const QString& pfad, int& nError, QString& fehler) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        nError = 1;
        fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(pfad);
        return std::nullopt;
    }
    std::vector<Satz> saetze;
    const QStringList zeilen = datevDekodieren(f.readAll()).split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (zeilen.at(i).isEmpty() && i == zeilen.size() - 1)
            break;
        std::optional<Satz> s = satzLesen(zeilen.at(i));
        if (!s) {
            nError = 2;
            fehler = QStringLiteral("Zeile %1 der Datei %2 ist nicht lesbar.").arg(i + 1).arg(pfad);
            return std::nullopt;
        }
        saetze.push_back(std::move(*s));
    }
    return saetze;
}

}  // namespace

void DatevExtf::kunden_erstellen(const QString& datei) {
    nError = 0;
    fehlertext.clear();
    const std::optional<std::vector<Satz>> saetze = lesen(QDir(programmordner).filePath(datei), nError, fehlertext);
    if (!saetze)
        return;
    const bool kreditoren = datei.startsWith(QStringLiteral("kred"), Qt::CaseInsensitive);
    QStringList zeilen = kopf(16, QStringLiteral("Debitoren/Kreditoren"), 5, stammspalten());
    for (const Satz& s : *saetze) {
        const QString ust = s.value(QStringLiteral("500"));
        const QString land = ust.size() > 2 && ust.at(0).isLetter() && ust.at(1).isLetter() ? ust.left(2) : QString();
        const QString name = s.value(QStringLiteral("103"));
        Datensatz z(stammspalten());
        z.setzen("Konto", QString::number(datevNummer(s.value(QStringLiteral("102")))))
            .setzen("Name (Adressattyp keine Angabe)", text(name.left(50)))
            .setzen("Adressattyp", QStringLiteral("0"))
            .setzen("Kurzbezeichnung", text(name.left(15)))
            .setzen("EU-Land", text(land))
            .setzen("EU-UStID", text(land.isEmpty() ? ust : ust.mid(2)))
            .setzen("Straße", text(s.value(QStringLiteral("108"))))
            .setzen("Postleitzahl", text(s.value(QStringLiteral("106"))))
            .setzen("Ort", text(s.value(QStringLiteral("107"))))
            .setzen("Kunden-/Lief.-Nr.", text(s.value(QStringLiteral("104"))));
        // The first bank connection, when the address has one.
        if (const QString blz = s.value(QStringLiteral("133")).trimmed(); !blz.isEmpty())
            z.setzen("Bankleitzahl 1", text(blz))
                .setzen("Bankbezeichnung 1", text(s.value(QStringLiteral("130"))))
                .setzen("Bank-Kontonummer 1", text(s.value(QStringLiteral("132"))));
        zeilen << z.zeile();
    }
    const QString ziel = kreditoren ? QStringLiteral("EXTF_Kreditoren.csv") : QStringLiteral("EXTF_Debitoren.csv");
    schreiben(ziel, zeilen);
}

void DatevExtf::buchungen_erstellen(const QString& datei) {
    nError = 0;
    fehlertext.clear();
    const std::optional<std::vector<Satz>> saetze = lesen(QDir(programmordner).filePath(datei), nError, fehlertext);
    if (!saetze)
        return;
    QStringList zeilen = kopf(21, QStringLiteral("Buchungsstapel"), 13, buchungsspalten());
    for (const Satz& s : *saetze) {
        const auto [umsatz, sh] = betrag(s.value(QStringLiteral("Umsatz")));
        QString ust = s.value(QStringLiteral("EG-ID"));
        ust.remove(QLatin1Char(' '));
        Datensatz z(buchungsspalten());
        z.setzen("Umsatz (ohne Soll/Haben-Kz)", umsatz)
            .setzen("Soll/Haben-Kennzeichen", text(sh))
            .setzen("WKZ Umsatz", text(s.value(QStringLiteral("Waehrungskennung"))))
            .setzen("Konto", s.value(QStringLiteral("Konto")).trimmed())
            .setzen("Gegenkonto (ohne BU-Schlüssel)", s.value(QStringLiteral("Gegenkonto")).trimmed())
            .setzen("Belegdatum", s.value(QStringLiteral("Datum")).trimmed())
            .setzen("Belegfeld 1", text(s.value(QStringLiteral("Belegfeld1")).left(36)))
            .setzen("Belegfeld 2", text(s.value(QStringLiteral("Belegfeld2")).left(12)))
            .setzen("Buchungstext", text(s.value(QStringLiteral("Text")).left(60)))
            .setzen("KOST1 - Kostenstelle", text(s.value(QStringLiteral("Kost1"))))
            .setzen("KOST2 - Kostenstelle", text(s.value(QStringLiteral("Kost2"))))
            .setzen("EU-Mitgliedstaat u. UStID (Bestimmung)", text(ust));
        zeilen << z.zeile();
    }
    schreiben(QStringLiteral("EXTF_Buchungsstapel.csv"), zeilen);
}

void DatevExtf::schreiben(const QString& name, const QStringList& zeilen) {
    if (verzeichnis.trimmed().isEmpty() || !QDir(verzeichnis).exists()) {
        nError = 5;
        fehlertext = QStringLiteral("Das Verzeichnis %1 ist nicht vorhanden.").arg(verzeichnis);
        return;
    }
    QByteArray bytes;
    if (!ini::encodeCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), bytes)) {
        nError = 4;
        fehlertext = QStringLiteral("Ein Text der Übergabe ist in Windows-1252 nicht darstellbar.");
        return;
    }
    QSaveFile f(QDir(verzeichnis).filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        nError = 3;
        fehlertext = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(f.fileName());
    }
}

}  // namespace mivo::exchange::accounting
