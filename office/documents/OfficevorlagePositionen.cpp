/*
 * Fills the price table of a letter whose worksheet is a whole XLSX package stored inside the
 * document package. The inner workbook is unpacked, its active sheet edited in memory, and the
 * repacked bytes go back under the same part name as the last step, so a failed run leaves the
 * document as it was. The wrapped line counts of all positions must be known before the first
 * position is written, because they decide where the VAT row ends up.
 */
#include "office/documents/OfficevorlagePositionen.h"

#include "platform/office/Arbeitsblatt.h"
#include "platform/office/Mappenaufbau.h"

#include <QRegularExpression>

#include <cmath>

namespace mivo::office::documents {

namespace {

constexpr int kBreite = 42;
constexpr int kErsteZeile = 2, kLetzteZeile = 13, kMwstZeile = 14;

double runden2(double x) { return std::round(x * 100.0) / 100.0; }

// Gives the part name of the embedded workbook with the lowest number, or an empty string when
// there is none. The digits before ".xlsx" are compared as numbers, so a name ending in 2 sorts
// ahead of one ending in 10, and a name without digits counts as 0.
QString eingebetteteMappe(const officefile::Paket& dokument) {
    QStringList namen;
    for (const QString& n : dokument.namen())
        if ((n.startsWith(u"word/embeddings/") || n.startsWith(u"Object")) && n.endsWith(u".xlsx", Qt::CaseInsensitive))
            namen << n;
    // The first object: embeddings are numbered in the order they were inserted.
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        static const QRegularExpression zahl(QStringLiteral(R"re((\d+)\.xlsx$)re"), QRegularExpression::CaseInsensitiveOption);
        const int za = zahl.match(a).captured(1).toInt(), zb = zahl.match(b).captured(1).toInt();
        return za != zb ? za < zb : a < b;
    });
    return namen.value(0);
}

}  // namespace

QStringList positionsZeilen(const QString& text) {
    QStringList zeilen;
    for (const QString& absatz : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        QString zeile;
        for (QString wort : absatz.split(u' ', Qt::SkipEmptyParts)) {
            // A word of 100 characters gives two lines of 42, and the remaining 16 start a line
            // that further words may join.
            while (wort.size() > kBreite) {  // a word longer than a line is cut
                if (!zeile.isEmpty())
                    zeilen << zeile;
                zeilen << wort.left(kBreite);
                zeile.clear();
                wort = wort.mid(kBreite);
            }
            if (zeile.isEmpty())
                zeile = wort;
            else if (zeile.size() + 1 + wort.size() <= kBreite)
                zeile += u' ' + wort;
            else {
                zeilen << zeile;
                zeile = wort;
            }
        }
        zeilen << zeile.trimmed();
    }
    // Blank lines inside the text stay as blank rows and trailing ones go, but one line is kept
    // even for empty text. Each position therefore has at least one row to hold its numbers.
    while (zeilen.size() > 1 && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

bool positionenEintragen(officefile::Paket& dokument, const std::vector<Briefposition>& positionen, double mwstSatz, QString& fehler) {
    const QString teil = eingebetteteMappe(dokument);
    if (teil.isEmpty())
        return true;
    std::optional<officefile::Paket> mappe = officefile::paketAusBytes(*dokument.teil(teil), fehler);
    if (!mappe)
        return false;
    const std::vector<officefile::Blattangabe> b = officefile::blaetter(*mappe);
    const int aktiv = officefile::aktivesBlatt(*mappe);
    if (aktiv < 0 || aktiv >= int(b.size()) || !mappe->teil(b[std::size_t(aktiv)].pfad)) {
        fehler = QStringLiteral("Die eingebettete Tabelle hat kein Blatt.");
        return false;
    }
    const QString blattTeil = b[std::size_t(aktiv)].pfad;
    const QByteArray* st = mappe->teil(QStringLiteral("xl/sharedStrings.xml"));
    std::optional<officefile::Arbeitsblatt> blatt =
        officefile::Arbeitsblatt::lesen(*mappe->teil(blattTeil), st ? officefile::gemeinsameTexte(*st) : std::vector<QString>{}, fehler);
    if (!blatt)
        return false;
    for (int z = kErsteZeile; z <= kMwstZeile; ++z)
        for (int s = 1; s <= 4; ++s)
            blatt->leeren(z, s);
    std::vector<QStringList> texte;
    int zeilen = 0;
    for (const Briefposition& p : positionen) {
        texte.push_back(positionsZeilen(p.text));
        zeilen += int(texte.back().size());
    }
    // Rows beyond the positions area are inserted above the VAT row, which moves down with them.
    const int ueber = kErsteZeile + zeilen - 1 - kLetzteZeile;
    // With 14 lines in all, ueber is 2 + 14 - 1 - 13 = 2: two rows are inserted at row 14, VAT
    // goes to row 16 and the gross total to row 17. With 12 lines or fewer nothing moves.
    if (ueber > 0)
        blatt->zeilenEinfuegen(kMwstZeile, ueber);
    const int mwstZeile = kMwstZeile + std::max(ueber, 0);
    int start = kErsteZeile;
    double netto = 0;
    for (std::size_t i = 0; i < positionen.size(); ++i) {
        const Briefposition& p = positionen[i];
        for (int z = 0; z < texte[i].size(); ++z)
            blatt->setText(start + z, 1, texte[i][z].trimmed());
        // Each line total is rounded before it is added, so the net sum agrees with the amounts
        // shown in column 4: two lines of 0.125 make 0.26, not 0.25.
        const double summe = runden2(p.preis * p.menge);
        blatt->setZahl(start, 2, p.menge);
        blatt->setZahl(start, 3, p.preis);
        blatt->setZahl(start, 4, summe);
        netto += summe;
        start += int(texte[i].size());
    }
    const double mwst = runden2(netto * mwstSatz / 100.0);
    blatt->setText(mwstZeile, 1, QStringLiteral("MwSt. %1 %").arg(QString::number(mwstSatz, 'g', 15)));
    blatt->setZahl(mwstZeile, 4, mwst);
    blatt->setZahl(mwstZeile + 1, 4, runden2(netto + mwst));
    mappe->setzen(blattTeil, blatt->schreiben());
    officefile::neuBerechnenBeimLaden(*mappe);
    const QByteArray neu = officefile::paketBytes(*mappe);
    if (neu.isEmpty()) {
        fehler = QStringLiteral("Die eingebettete Tabelle kann nicht geschrieben werden.");
        return false;
    }
    dokument.setzen(teil, neu);
    return true;
}

}  // namespace mivo::office::documents
