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
          << QStringLiteral("EU-Land u. UStID") << QStringLiteral("EU-Steuersatz");
        return c;
    }();
    return s;
}

const QStringList& stammspalten() {
    static const QStringList s{QStringLiteral("Konto"), QStringLiteral("Name (Adressatentyp Unternehmen)"), QStringLiteral("Unternehmensgegenstand"),
                               QStringLiteral("Name (Adressatentyp natürl. Person)"), QStringLiteral("Vorname (Adressatentyp natürl. Person)"),
                               QStringLiteral("Name (Adressatentyp keine Angabe)"), QStringLiteral("Adressatentyp"), QStringLiteral("Kurzbezeichnung"),
                               QStringLiteral("EU-Land"), QStringLiteral("EU-UStID"), QStringLiteral("Anrede"), QStringLiteral("Titel/Akad. Grad"),
                               QStringLiteral("Adelstitel"), QStringLiteral("Namensvorsatz"), QStringLiteral("Adressart"), QStringLiteral("Straße"),
                               QStringLiteral("Postfach"), QStringLiteral("Postleitzahl"), QStringLiteral("Ort")};
    return s;
}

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
        QStringList z{QString::number(datevNummer(s.value(QStringLiteral("102")))), text(QString()), text(QString()), text(QString()), text(QString()),
                      text(s.value(QStringLiteral("103")).left(50)), QStringLiteral("0"), text(s.value(QStringLiteral("103")).left(15)), text(land),
                      text(land.isEmpty() ? ust : ust.mid(2)), text(QString()), text(QString()), text(QString()), text(QString()), text(QString()),
                      text(s.value(QStringLiteral("108"))), text(QString()), text(s.value(QStringLiteral("106"))), text(s.value(QStringLiteral("107")))};
        zeilen << z.join(QLatin1Char(';'));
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
        QStringList z{umsatz, text(sh), text(s.value(QStringLiteral("Waehrungskennung"))), QString(), QString(), text(QString()),
                      s.value(QStringLiteral("Konto")).trimmed(), s.value(QStringLiteral("Gegenkonto")).trimmed(), text(QString()),
                      s.value(QStringLiteral("Datum")).trimmed(), text(s.value(QStringLiteral("Belegfeld1")).left(36)),
                      text(s.value(QStringLiteral("Belegfeld2")).left(12)), QString(), text(s.value(QStringLiteral("Text")).left(60))};
        while (z.size() < 36)
            z << QString();
        z << text(s.value(QStringLiteral("Kost1"))) << text(s.value(QStringLiteral("Kost2"))) << QString() << text(ust) << QString();
        zeilen << z.join(QLatin1Char(';'));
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
