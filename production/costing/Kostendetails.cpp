/*
 * Prepares the cost lines of a costing for display and output: as a tree of supplier, operation
 * and line, as totals per operation, as one grand total, and as rows for a report or an export.
 * The tree nodes carry their columns as one text separated by ";", so the order in zeilentext(),
 * the headings in detailspalten() and the offset in gruppentext() have to change together.
 * quelleDerZeile() leads from a line back to the record it came from.
 */
#include "production/costing/Kostendetails.h"

#include "articles/Rechnen.h"
#include "output/BelegtexteFormat.h"
#include "platform/expr/Value.h"

#include <QCollator>
#include <algorithm>

namespace mivo::production::costing {

using namespace articles::rechnen;
using expr::Value;

namespace {

// The ";" separates columns in the node texts, so one inside a name would shift all columns after
// it. The key is also trimmed, so that names differing only in outer blanks fall into one group.
QString schluessel(const QString& t) { return QString(t).remove(u';').trimmed(); }
QString zahl(const Decimal& d) { return output::betragText(d); }
QString text(const QString& t) { return QString(t).remove(u';'); }

// The fields from the fourth (`nr`) to the last, each followed by ";".
QString zeilentext(const nk::Kostenzeile& k) {
    // These 22 parts stand in the order of detailspalten(); a part added or moved here needs the
    // same change there.
    const QStringList teile = {text(k.nr),       text(k.text),  text(k.pos),     output::datumText(k.datum), zahl(k.menge),
                               text(k.einheit2), text(k.einheit), zahl(k.gewicht), zahl(k.kgpreis),         zahl(k.wert),
                               text(k.text2),    zahl(k.teuzu), zahl(k.rabatt),  zahl(k.lz),                zahl(k.sz),
                               zahl(k.tza),      zahl(k.tzb),   text(k.rgnr),    QString::number(k.nid),    QString::number(k.art),
                               QString::number(k.ntyp2),        QString::number(k.nid2)};
    return teile.join(u';') + u';';
}

// The supplier's key, nine ";" and its sum, so that the sum stands under `wert`.
QString gruppentext(const QString& key, const Decimal& summe) { return key + QString(9, u';') + zahl(summe); }

}  // namespace

QStringList detailspalten() {
    return {QStringLiteral("Nr."),     QStringLiteral("Text"),      QStringLiteral("Pos."),     QStringLiteral("Datum"),
            QStringLiteral("Menge"),   QStringLiteral("Einheit 2"), QStringLiteral("Einheit"),  QStringLiteral("Gewicht"),
            QStringLiteral("kg-Preis"), QStringLiteral("Wert"),     QStringLiteral("Text 2"),   QStringLiteral("Teuerung"),
            QStringLiteral("Rabatt"),  QStringLiteral("LZ"),        QStringLiteral("SZ"),       QStringLiteral("TZ a"),
            QStringLiteral("TZ b"),    QStringLiteral("Rechnungs-Nr."), QStringLiteral("ID"),   QStringLiteral("Art"),
            QStringLiteral("Typ"),     QStringLiteral("ID 2")};
}

// Groups only neighbouring lines, so the input should arrive ordered by supplier and operation; a
// supplier that returns later opens a second group. Lines A/x 10, A/x 5 and B/x 2 give the nodes A
// (15), x, line, line, B (2), x, line. An empty list gives an empty tree.
std::vector<Detailknoten> detailbaum(const std::vector<nk::Kostenzeile>& zeilen) {
    std::vector<Detailknoten> r;
    int gruppe = -1;
    QString key, zweiter;
    bool neueGruppe = true;
    Decimal summe;
    for (int i = 0; i < int(zeilen.size()); ++i) {
        const nk::Kostenzeile& k = zeilen[std::size_t(i)];
        const QString g = schluessel(k.lieferant);
        // The test for gruppe < 0 opens the first group even when its supplier is empty and thus
        // equals the initial key.
        if (gruppe < 0 || g != key) {
            // The sum of a group is known only when the next one begins, so its node is entered
            // first and gets its final text here.
            if (gruppe >= 0)
                r[std::size_t(gruppe)].text = gruppentext(key, summe);
            key = g;
            summe = Decimal(0);
            // Kept as an index because push_back can move the nodes and would invalidate a pointer
            // or reference.
            gruppe = int(r.size());
            r.push_back({0, key, -1});
            neueGruppe = true;
        }
        const QString v = schluessel(k.vorgang);
        // A new supplier gets its own operation node even if the operation has the same name as
        // the last one of the supplier before.
        if (neueGruppe || v != zweiter) {
            zweiter = v;
            neueGruppe = false;
            r.push_back({1, v, -1});
        }
        // Only line nodes carry an index into the input list; the supplier and operation nodes
        // have -1.
        r.push_back({2, zeilentext(k), i});
        summe = add(summe, k.wert);
    }
    // No further line closes the last group, so its sum is written after the loop.
    if (gruppe >= 0)
        r[std::size_t(gruppe)].text = gruppentext(key, summe);
    return r;
}

std::vector<Vorgangssumme> vorgangssummen(const std::vector<nk::Kostenzeile>& zeilen) {
    std::vector<Vorgangssumme> r;
    for (const nk::Kostenzeile& k : zeilen) {
        const QString v = k.vorgang.trimmed();
        // Searches all totals so far, unlike the tree: an operation that occurs under several
        // suppliers or in scattered lines still ends up in one sum.
        auto it = std::find_if(r.begin(), r.end(), [&](const Vorgangssumme& s) { return s.vorgang == v; });
        if (it == r.end())
            it = r.insert(r.end(), {v, Decimal(0)});
        it->summe = add(it->summe, k.wert);
    }
    // German collation puts umlauts beside their base letters, where a plain comparison by code
    // would put them after z. Names that compare equal stay in the order of their first
    // appearance.
    QCollator deutsch{QLocale(QLocale::German, QLocale::Germany)};
    std::stable_sort(r.begin(), r.end(), [&](const Vorgangssumme& a, const Vorgangssumme& b) { return deutsch.compare(a.vorgang, b.vorgang) < 0; });
    return r;
}

Decimal gesamtwert(const std::vector<nk::Kostenzeile>& zeilen) {
    Decimal s;
    for (const nk::Kostenzeile& k : zeilen)
        s = add(s, k.wert);
    return s;
}

report::Rows kostenzeilenliste(const std::vector<nk::Kostenzeile>& zeilen, bool fuerExport) {
    QStringList spalten = {QStringLiteral("gruppe"), QStringLiteral("vorgang"), QStringLiteral("lieferant"), QStringLiteral("nr"),
                           QStringLiteral("text"),   QStringLiteral("pos"),     QStringLiteral("datum"),     QStringLiteral("menge"),
                           QStringLiteral("einheit2"), QStringLiteral("einheit"), QStringLiteral("gewicht"), QStringLiteral("kgpreis"),
                           QStringLiteral("wert"),   QStringLiteral("text2"),   QStringLiteral("teuzu"),     QStringLiteral("rabatt"),
                           QStringLiteral("lz"),     QStringLiteral("sz"),      QStringLiteral("tza"),       QStringLiteral("tzb"),
                           QStringLiteral("rgnr"),   QStringLiteral("nid"),     QStringLiteral("art"),       QStringLiteral("ntyp2"),
                           QStringLiteral("nid2")};
    // An export leaves out the last two of the 25 columns, ntyp2 and nid2. Both must therefore
    // remain at the end of the list of names and of the values.
    const int anzahl = fuerExport ? int(spalten.size()) - 2 : int(spalten.size());
    spalten = spalten.mid(0, anzahl);
    report::Rows rows(QStringLiteral("kalkdetails"), spalten);
    for (const nk::Kostenzeile& k : zeilen) {
        // The values follow the order of spalten exactly and are then cut to the same length, so
        // every row has one value per column.
        std::vector<Value> v = {Value(k.gruppe), Value(k.vorgang), Value(k.lieferant), Value(k.nr),      Value(k.text),
                                Value(k.pos),    Value(k.datum),   Value(k.menge),     Value(k.einheit2), Value(k.einheit),
                                Value(k.gewicht), Value(k.kgpreis), Value(k.wert),     Value(k.text2),   Value(k.teuzu),
                                Value(k.rabatt), Value(k.lz),      Value(k.sz),        Value(k.tza),     Value(k.tzb),
                                Value(k.rgnr),   Value(k.nid),     Value(qint64(k.art)), Value(qint64(k.ntyp2)), Value(k.nid2)};
        v.resize(std::size_t(anzahl));
        rows.addRow(std::move(v));
    }
    return rows;
}

Quelle quelleDerZeile(const nk::Kostenzeile& k) {
    // A line without an id has no record to open, and the empty Quelle says so.
    if (k.nid == 0)
        return {};
    switch (k.art) {
    case 1:
        // This kind opens the record through nid2, not through nid as the other two do, so nid2
        // has to be set as well.
        return k.nid2 != 0 ? Quelle{QStringLiteral("position2"), k.nid2} : Quelle{};
    case 2:
        return {QStringLiteral("eingangsrg"), k.nid};
    case 3:
        return {QStringLiteral("artikel"), k.nid};
    default:
        return {};
    }
}

}  // namespace mivo::production::costing
