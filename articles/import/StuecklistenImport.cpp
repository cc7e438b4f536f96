/*
 * Turns a spreadsheet into a list of parts and passes it to the shared bill-of-material code,
 * while STL files go straight to their own import. For a workbook the reader is chosen, the header
 * row is mapped to columns and the rows below are collected in a vector. Only when the last row
 * has been read without a fault does that vector reach bom::teileUebernehmen. Refusals made here
 * leave through abgewiesen, which both tells the user and builds the result.
 */
#include "articles/import/StuecklistenImport.h"

#include "articles/import/Arbeitsblatt.h"
#include "frame/dialogs/MessageService.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace mivo::articles {

namespace {

using bom::ImportErgebnis;
using bom::Teilesatz;
using db::Decimal;

QString dateiname(const QString& datei) { return QFileInfo(datei).fileName(); }

// Fills only the message; ok is set to true solely at the end of import_xls.
ImportErgebnis abgewiesen(const QString& text, const QString& datei) {
    ImportErgebnis e;
    e.fehler = text;
    frame::basemsgbox(text, frame::IconStop, dateiname(datei));
    return e;
}

enum class Spalte { Pos, Bezeichnung, Laenge, Breite, Menge, Werkstoff, Bemerkung };

// The header's names, compared trimmed, without points and letter case.
const QHash<QString, Spalte>& spaltennamen() {
    // Keys have to be lower-case and free of points, because import_xls normalises a header cell
    // that way before the lookup: " Pos. " becomes "pos" and finds Spalte::Pos.
    static const QHash<QString, Spalte> namen = {
        {QStringLiteral("pos"), Spalte::Pos},           {QStringLiteral("position"), Spalte::Pos},
        {QStringLiteral("bezeichnung"), Spalte::Bezeichnung}, {QStringLiteral("länge"), Spalte::Laenge},
        {QStringLiteral("breite"), Spalte::Breite},     {QStringLiteral("menge"), Spalte::Menge},
        {QStringLiteral("werkstoff"), Spalte::Werkstoff}, {QStringLiteral("bemerkung"), Spalte::Bemerkung},
    };
    return namen;
}

}  // namespace

ImportErgebnis import_xls(db::DataSession& session, const bom::ImportZiel& ziel, const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return abgewiesen(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(dateiname(datei)), datei);
    // A ZIP container starts with the bytes "PK" and an XLSX workbook is one, so an XLSX file
    // named .xls still gets the fitting reader.
    const bool zip = f.peek(2) == "PK";
    f.close();
    BlattLesen gelesen;
    // When a reader throws, the assignment never happens and gelesen keeps no sheet, so the check
    // below turns the exception into an ordinary refusal.
    try {
        gelesen = zip ? leseXlsx(datei) : leseXls(datei);
    } catch (const std::exception&) {
        gelesen.fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(dateiname(datei));
    }
    if (!gelesen.blatt)
        return abgewiesen(gelesen.fehler.isEmpty() ? QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(dateiname(datei))
                                                   : gelesen.fehler,
                          datei);
    const Arbeitsblatt& b = *gelesen.blatt;
    // Empty rows above the header are skipped. In a sheet without content kopf ends at
    // zeilenAnzahl(), no column is mapped and the check for required columns refuses the file.
    int kopf = 0;
    while (kopf < b.zeilenAnzahl() && b.leer(kopf))
        ++kopf;
    QHash<Spalte, int> spalten;
    if (kopf < b.zeilenAnzahl())
        for (int s = 0; s < b.spaltenAnzahl(); ++s) {
            const QString name = b.text(kopf, s).trimmed().remove(u'.').toLower();
            const auto it = spaltennamen().constFind(name);
            // The leftmost column of a kind wins: with "Pos" in column 0 and "Position" in column
            // 3, column 3 is ignored, as are unknown headings.
            if (it != spaltennamen().cend() && !spalten.contains(*it))
                spalten.insert(*it, s);
        }
    for (const auto& [spalte, name] : {std::pair{Spalte::Bezeichnung, "Bezeichnung"}, std::pair{Spalte::Menge, "Menge"}})
        if (!spalten.contains(spalte))
            return abgewiesen(QStringLiteral("Der Datei %1 fehlt die Spalte \"%2\". Es wurde nichts importiert.")
                                  .arg(dateiname(datei), QString::fromUtf8(name)),
                              datei);
    std::vector<Teilesatz> teile;
    for (int z = kopf + 1; z < b.zeilenAnzahl(); ++z) {
        if (b.leer(z))
            continue;
        const int zeile = b.zeilenNummer(z) + 1;
        const auto text = [&](Spalte s) { return spalten.contains(s) ? b.text(z, spalten.value(s)).trimmed() : QString(); };
        QString fehler;
        // A missing column or an empty cell gives the default Decimal and is no fault. Numeric
        // cells are converted directly, text goes through bom::zahlAmAnfang. Only the row's first
        // fault is kept in fehler, so the message names the leftmost call below that failed.
        const auto zahl = [&](Spalte s, const char* name) -> Decimal {
            if (!spalten.contains(s))
                return {};
            const QVariant v = b.zelle(z, spalten.value(s));
            if (v.typeId() == QMetaType::Double)
                return Decimal::fromDouble(v.toDouble()).value_or(Decimal());
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return {};
            if (std::optional<Decimal> d = bom::zahlAmAnfang(t); d && fehler.isEmpty())
                return *d;
            if (fehler.isEmpty())
                fehler = QStringLiteral("Zeile %1 der Datei %2: %3 \"%4\" ist keine Zahl. Es wurde nichts importiert.")
                             .arg(zeile)
                             .arg(dateiname(datei), QString::fromUtf8(name), t);
            return {};
        };
        Teilesatz t;
        t.satz = zeile;
        t.pos = text(Spalte::Pos);
        t.bezeichnung = text(Spalte::Bezeichnung);
        t.werkstoff = text(Spalte::Werkstoff);
        t.bemerkung = text(Spalte::Bemerkung);
        t.laenge = zahl(Spalte::Laenge, "Länge");
        t.breite = zahl(Spalte::Breite, "Breite");
        t.menge = zahl(Spalte::Menge, "Menge");
        // Returning here drops the parts of earlier good rows too, since they exist only in the
        // local vector.
        if (!fehler.isEmpty())
            return abgewiesen(fehler, datei);
        teile.push_back(std::move(t));
    }
    ImportErgebnis e;
    e.zeilen = bom::teileUebernehmen(session, ziel, teile);
    e.ok = true;
    return e;
}

ImportErgebnis stuecklisteImportieren(db::DataSession& session, const bom::ImportZiel& ziel, const QString& datei) {
    const QString endung = QFileInfo(datei).suffix().toUpper();
    if (endung == u"STL")
        return bom::stlImportieren(session, ziel, datei);
    if (endung == u"XLS" || endung == u"XLSX")
        return import_xls(session, ziel, datei);
    return abgewiesen(QStringLiteral("Format nicht unterstützt"), datei);
}

}  // namespace mivo::articles
