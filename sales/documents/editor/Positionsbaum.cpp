/*
 * Turns the stored positions and groups of one sales document into a flat, ready-to-draw list of
 * tree nodes, each carrying its depth, colours, texts and open state. The build picks the columns
 * from the switches and the document type, loads both tables, sorts the positions by group and
 * number, narrows or widens columns to fit the data, then emits the ungrouped positions followed
 * by each group with its own positions. Cell texts are not stored; they are formed on request from
 * a node and the tree's column list, so a node is read together with the tree it came from. Groups
 * and positions share one number field, told apart by sign.
 */
#include "sales/documents/editor/Positionsbaum.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/expr/Functions.h"
#include "sales/documents/Gruppensummen.h"
#include "sales/documents/SqlWerte.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace G = F::posgruppen;
namespace E = F::mengeneinheit;
namespace K = F::katzuordnung;

using db::Decimal;

namespace {

constexpr int kOrdnerZuordnung = 8;  // katzuordnung status of a user assigned to a folder

// Strict test: after trimming, only the text "1" counts as on, so an empty value or "true" is off.
bool an(const QString& v) { return v.trimmed() == u"1"; }

// One position row as loaded. The tree build later moves most of the texts out of it, so a row
// must not be read for them once its node exists.
struct Zeile {
    qint64 id = 0;
    QString pos, poslv, artikel, kurztext, einheit;
    Decimal menge, prodmenge, vk, geliefert, berechnet;
    QDate lieferdatum;
    qint64 gruppe = 0;
    bool aktiv = false, storno = false, ober = false, prodstu = false, intern = false, zwischen = false;
};

// Filled by position in `ladeGruppen`, so the order of these members must match the braces there:
// three ids, two texts, then the kind. `eltern` is the parent group's id, `ordner` the folder the
// group is filed in.
struct Gruppe {
    qint64 id = 0, eltern = 0, ordner = 0;
    QString pos, name;
    int art = 0;
};

// The stored empty date (0001-01-01) reads as no date.
QDate datum(const QVariant& v) {
    QDate d;
    if (v.typeId() == QMetaType::QDate) {
        d = v.toDate();
    } else {
        // SQLite hands the stored text "yyyy-MM-dd": read by hand, it costs a fraction of a parse.
        const QString t = v.toString();
        // Reads the digits in [von, bis) and gives -1 at the first other character. As month or
        // day, -1 makes the QDate invalid; as year it is caught by the `year() > 1` test at the
        // end. "2024-0x-05" thus becomes no date rather than a wrong one.
        const auto ziffern = [&t](int von, int bis) {
            int n = 0;
            for (int i = von; i < bis; ++i) {
                const char16_t c = t[i].unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                n = n * 10 + (c - u'0');
            }
            return n;
        };
        // The length test comes first because it guards the index accesses. Whatever follows the
        // tenth character, such as a time, is ignored.
        if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-')
            d = QDate(ziffern(0, 4), ziffern(5, 7), ziffern(8, 10));
        else
            d = QDate::fromString(t.left(10), Qt::ISODate);
    }
    // Drops every date in year 1, not just the first of January, and turns invalid dates into a
    // null QDate, so callers need only `isValid()`.
    return d.isValid() && d.year() > 1 ? d : QDate();
}

QString zahlText(const Decimal& d) {
    QString t = d.normalized().shortest();
    t.replace(u'.', u',');
    return t;
}

// `mengen`: the production, delivered and invoiced quantities are shown.
std::vector<Zeile> ladePositionen(db::Database& database, qint64 naufid, bool mengen) {
    // The deleted test for the unit belongs in the join condition: in the WHERE clause it would
    // drop positions whose unit is missing or deleted. Rows flagged `adt_labzugpos` are left out
    // altogether. The single `arg` call fills each `%1`, and the field list must keep the order of
    // the braces. There is no ORDER BY because the caller sorts.
    const QString sql =
        db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, "
                    u"p.{}, p.{}, e.{} FROM {} p LEFT JOIN {} e ON e.{} = p.{} AND e.\"row_deleted\" = %1 "
                    u"WHERE p.{} = ? AND p.{} = %1 AND p.\"row_deleted\" = %1",
                    D::adt_nid, D::adt_npos, D::adt_cposlv, D::adt_nmenge, D::adt_nprodmenge, D::adt_cartnr,
                    D::adt_cprodukt, D::adt_dldate, D::adt_nvk, D::adt_laktiv, D::adt_lstorno, D::adt_lober, D::adt_npogid,
                    D::adt_lprodstu, D::adt_lintpos, D::adt_lzwischen2, D::adt_ngeliefert, D::adt_nberechnet, E::ein_cbez,
                    D::kTable, E::kTable, E::ein_nid, D::adt_neinid, D::adt_naufid, D::adt_labzugpos)
            .arg(database.falseLiteral());
    QSqlQuery& q = database.execCached(sql, {naufid});
    // The places looked up once: a large document's tree reads thousands of rows.
    const db::Row row(q);
    const int id = row.column(D::adt_nid), pos = row.column(D::adt_npos), poslv = row.column(D::adt_cposlv),
              menge = row.column(D::adt_nmenge), prodmenge = row.column(D::adt_nprodmenge), artikel = row.column(D::adt_cartnr),
              kurztext = row.column(D::adt_cprodukt), lieferdatum = row.column(D::adt_dldate), vk = row.column(D::adt_nvk),
              aktiv = row.column(D::adt_laktiv), storno = row.column(D::adt_lstorno), ober = row.column(D::adt_lober),
              gruppe = row.column(D::adt_npogid), prodstu = row.column(D::adt_lprodstu), intern = row.column(D::adt_lintpos),
              zwischen = row.column(D::adt_lzwischen2), geliefert = row.column(D::adt_ngeliefert),
              berechnet = row.column(D::adt_nberechnet), einheit = row.column(E::ein_cbez);
    std::vector<Zeile> zeilen;
    zeilen.reserve(256);
    while (q.next()) {
        Zeile z;
        z.id = q.value(id).toLongLong();
        z.pos = q.value(pos).toString().trimmed();
        z.poslv = q.value(poslv).toString().trimmed();
        z.menge = db::storedDecimal(q.value(menge));
        // The three columns are selected either way; without `mengen` only their conversion is
        // skipped and the members keep their default. A new column that shows one of them must
        // therefore also make the caller pass true.
        if (mengen) {
            z.prodmenge = db::storedDecimal(q.value(prodmenge));
            z.geliefert = db::storedDecimal(q.value(geliefert));
            z.berechnet = db::storedDecimal(q.value(berechnet));
        }
        z.artikel = q.value(artikel).toString().trimmed();
        z.kurztext = q.value(kurztext).toString().trimmed();
        z.lieferdatum = datum(q.value(lieferdatum));
        z.vk = db::storedDecimal(q.value(vk));
        z.aktiv = db::storedBool(q.value(aktiv));
        z.storno = db::storedBool(q.value(storno));
        z.ober = db::storedBool(q.value(ober));
        z.gruppe = q.value(gruppe).toLongLong();
        z.prodstu = db::storedBool(q.value(prodstu));
        z.intern = db::storedBool(q.value(intern));
        z.zwischen = db::storedBool(q.value(zwischen));
        // NULL comes from a position without a matching live unit and reads as "Stk.". A unit
        // stored with an empty name stays empty.
        const QVariant e = q.value(einheit);
        z.einheit = e.isNull() ? QStringLiteral("Stk.") : e.toString().trimmed();
        zeilen.push_back(std::move(z));
    }
    // The query is a reference to a cached statement that outlives this call, so its result set is
    // released here instead of by a destructor. All values have been copied into `zeilen` by now.
    q.finish();
    return zeilen;
}

// The order by sort number, then id, decides how siblings appear: `gruppenFolge` keeps it among
// the children of one parent. The id settles equal sort numbers, so rebuilding gives the same
// sequence.
std::vector<Gruppe> ladeGruppen(db::Database& database, qint64 naufid) {
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}",
                                    G::pog_nid, G::pog_cpos, G::pog_cgrp, G::pog_npogid, G::pog_nstatus, G::pog_nkat,
                                    G::kTable, G::pog_naufid, G::pog_nsort, G::pog_nid)
                            .arg(database.falseLiteral());
    QSqlQuery& q = database.execCached(sql, {naufid});
    const db::Row row(q);
    std::vector<Gruppe> gruppen;
    while (q.next())
        gruppen.push_back({row.id(G::pog_nid), row.id(G::pog_npogid), row.id(G::pog_nkat), row.text(G::pog_cpos).trimmed(),
                           row.text(G::pog_cgrp).trimmed(), row.value(G::pog_nstatus).toInt()});
    q.finish();
    return gruppen;
}

// The ids of the folders this user is assigned to. An empty set is a normal answer, which is why
// the caller remembers separately whether it has asked.
QSet<qint64> ordnerDesBenutzers(db::Database& database, int benutzer) {
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", K::akt_nkatid,
                                    K::kTable, K::akt_nzuord, K::akt_nstatus)
                            .arg(database.falseLiteral());
    QSqlQuery q = database.exec(sql, {benutzer, kOrdnerZuordnung});
    QSet<qint64> ordner;
    while (q.next())
        ordner.insert(q.value(0).toLongLong());
    return ordner;
}

// The document's groups in display order (each followed by its descendants, siblings in list
// order) with their depth from 0; a group in a loop of parent links starts a branch of its own.
std::vector<std::pair<const Gruppe*, int>> gruppenFolge(const std::vector<Gruppe>& gruppen) {
    // Maps a group id to its index in `gruppen`; from here on the walk works with indexes only.
    QHash<qint64, int> stelle;
    for (int i = 0; i < int(gruppen.size()); ++i)
        stelle.insert(gruppen[std::size_t(i)].id, i);
    std::vector<std::vector<int>> kinder(gruppen.size());
    std::vector<int> wurzeln;
    for (int i = 0; i < int(gruppen.size()); ++i) {
        const Gruppe& g = gruppen[std::size_t(i)];
        // A group that names itself as parent, or a parent not in the list, becomes a root, so it
        // is still shown.
        const int e = g.eltern != g.id ? stelle.value(g.eltern, -1) : -1;
        (e >= 0 ? kinder[std::size_t(e)] : wurzeln).push_back(i);
    }
    // Holds pointers into `gruppen`, so the caller must keep that vector alive and unchanged while
    // it uses the result. Passing a temporary would leave them dangling.
    std::vector<std::pair<const Gruppe*, int>> folge;
    std::vector<bool> gesehen(gruppen.size(), false);
    // Depth-first walk with its own stack instead of recursion. The `gesehen` check at the pop
    // ends loops of parent links and makes sure that no group is listed twice.
    auto absteigen = [&](int start) {
        std::vector<std::pair<int, int>> stapel{{start, 0}};
        while (!stapel.empty()) {
            const auto [i, tiefe] = stapel.back();
            stapel.pop_back();
            if (gesehen[std::size_t(i)])
                continue;
            gesehen[std::size_t(i)] = true;
            folge.emplace_back(&gruppen[std::size_t(i)], tiefe);
            const std::vector<int>& k = kinder[std::size_t(i)];
            // Pushed in reverse because the stack hands out the last entry first: children 4 and 7
            // are pushed as 7, 4, so 4 and all its descendants come out before 7.
            for (auto it = k.rbegin(); it != k.rend(); ++it)
                stapel.emplace_back(*it, tiefe + 1);
        }
    };
    for (int w : wurzeln)
        absteigen(w);
    // Picks up groups no root leads to. If groups 0 and 1 are each other's parent, neither is a
    // root; this pass starts at 0 with depth 0, lists 1 with depth 1, and skips 0 when it comes up
    // again. Groups already listed cost just one check.
    for (int i = 0; i < int(gruppen.size()); ++i)
        absteigen(i);
    return folge;
}

// Index of the column showing `feld`, or -1 when the current layout lacks it; callers also use it
// to ask whether a column is shown.
int spalteVon(const std::vector<BaumSpalte>& spalten, BaumFeld feld) {
    for (int i = 0; i < int(spalten.size()); ++i)
        if (spalten[std::size_t(i)].feld == feld)
            return i;
    return -1;
}

// Does nothing when the layout lacks the column, so callers need not check. A null `titel` keeps
// the heading, while a pointer to an empty text blanks it.
void setzeSpalte(std::vector<BaumSpalte>& spalten, BaumFeld feld, int breite, const QString* titel = nullptr) {
    const int i = spalteVon(spalten, feld);
    if (i < 0)
        return;
    spalten[std::size_t(i)].breite = breite;
    if (titel)
        spalten[std::size_t(i)].titel = *titel;
}

QString mengenText(const Decimal& menge, bool mitStellen, int stellen, int nachkomma) {
    if (!mitStellen)
        return zahlText(menge);
    // `stellen` is the whole field width including the decimal point. Width 10 with 3 decimals
    // leaves 10 - 3 - 1 = 6 places, giving "######.###". Width 3 with 3 decimals would give -1, so
    // at least one place before the point is kept.
    const int vor = std::max(1, stellen - nachkomma - (nachkomma > 0 ? 1 : 0));
    QString bild(vor, u'#');
    if (nachkomma > 0)
        bild += u'.' + QString(nachkomma, u'#');
    return expr::fn::transformNumber(menge, bild).trimmed();
}

}  // namespace

BaumSchalter BaumSchalter::lesen() {
    BaumSchalter s;
    // Inverted, unlike the other switches: the unit column is shown unless the setting is "1".
    s.einheit = !an(frame::gettestsetting(QStringLiteral("SpalteMEinAuftrag")));
    s.produktion = an(frame::gettestsetting(QStringLiteral("Änderungen Produktion")));
    s.neueSpalten = an(frame::gettestsetting(QStringLiteral("neueSpaltenAuftragsformular")));
    s.ebenePruefen = an(frame::gettestsetting(QStringLiteral("Änderungen an pos_prüfen für nLevel")));
    s.keinePosLv = an(frame::getglobsetting(QStringLiteral("auftragkeinePosLv"), QStringLiteral("0")));
    s.posMenge = an(frame::getsetting(QStringLiteral("PosMenge"), QStringLiteral("0")).toString());
    s.alleAufklappen = an(frame::getsetting(QStringLiteral("expa_all"), QStringLiteral("0")).toString());
    s.darfNichtPreis = frame::appContext().user.ldarfnichtpreis;
    // The `sales::` is needed: inside this member function the bare name would find the data
    // member of the same name, not the function.
    s.mitOhneBerechnung = sales::mitOhneBerechnung();
    s.benutzer = frame::appContext().user.nuserlogin;
    return s;
}

// The order of the `add` calls is the column index that `baumText` and `spaltenSchluessel` work
// with. The production quantity needs both the switch and a document flagged for production. The
// widths are only a start: `positionsbaum` changes several of them once it knows the data, unless
// the delivered column is present.
std::vector<BaumSpalte> baumSpalten(const BaumSchalter& s, int belegart, bool fertigung) {
    const bool p = s.produktion;
    const bool prodmenge = p && fertigung;
    std::vector<BaumSpalte> sp;
    auto add = [&](BaumFeld f, const char* titel, int breite, bool rechts) {
        sp.push_back({f, QString::fromUtf8(titel), breite, rechts});
    };
    if (s.einheit) {
        add(BaumFeld::Pos, "Pos.", p ? 50 : 75, false);
        add(BaumFeld::Menge, "Menge", p ? 40 : 50, true);
        if (prodmenge)
            add(BaumFeld::Prodmenge, "Prod.-menge", 45, true);
        add(BaumFeld::Einheit, "ME", p ? 30 : 50, false);
        add(BaumFeld::Artikel, "Art.-Nr.", p ? 85 : 95, false);
        add(BaumFeld::Kurztext, "Kurztext", p ? 220 : 250, false);
    } else {
        // Without the unit column the production layout has its own widths; with neither,
        // the tree keeps its standard widths.
        add(BaumFeld::Pos, "Pos.", 75, false);
        add(BaumFeld::Menge, "Menge", 50, true);
        if (prodmenge)
            add(BaumFeld::Prodmenge, "Prod.-menge", 50, true);
        add(BaumFeld::Artikel, "Art.-Nr.", p ? 75 : 95, false);
        add(BaumFeld::Kurztext, "Kurztext", 250, false);
    }
    add(BaumFeld::Lieferdatum, "Lieferdatum", 64, false);
    add(BaumFeld::Ep, "EP", 70, true);
    add(BaumFeld::Gp, "GP", 70, true);
    // `belegart` is both the parameter and a namespace; before `::` the compiler looks only for
    // namespaces and types, so the comparison means what it says. These two columns also switch
    // off the later width adjustment in `positionsbaum`.
    if (s.neueSpalten && belegart == belegart::kAuftrag) {
        add(BaumFeld::Geliefert, "L", 20, true);
        add(BaumFeld::Berechnet, "R", 20, true);
    }
    return sp;
}

// Depth of a position number, from 1. Unchecked, each dot adds a level: "1.2.3" gives 3. Checked,
// a dot counts only if the number before it exists in the document: with "1" present and "1.2"
// missing, "1.2.3" gives 2. `nummern` is read only when checking, so it may be empty otherwise.
int positionsEbene(const QString& nummer, const QSet<QString>& nummern, bool pruefen) {
    const QString n = nummer.trimmed();
    if (!pruefen)
        return int(n.count(u'.')) + 1;
    int ebene = 1;
    for (qsizetype i = n.indexOf(u'.'); i >= 0; i = n.indexOf(u'.', i + 1))
        if (nummern.contains(n.left(i).trimmed()))
            ++ebene;
    return ebene;
}

QString betragText(const Decimal& betrag) {
    return expr::fn::transformNumber(betrag, QStringLiteral("###,###,###.##")).trimmed();
}

// The key follows the column's index, not its field. In the layout without a production quantity,
// index 2 is the unit column when it is shown and the article number when it is not.
QString spaltenSchluessel(int spalte) { return QStringLiteral("auftragspalte") + QString::number(spalte); }

// Text of one cell, empty for an index outside the columns. Group nodes fill just number, name and
// sum; the sum stays empty when prices are hidden from the user.
QString baumText(const Positionsbaum& baum, const BaumKnoten& n, int spalte) {
    if (spalte < 0 || spalte >= int(baum.spalten.size()))
        return {};
    const BaumFeld feld = baum.spalten[std::size_t(spalte)].feld;
    if (!n.istPosition()) {
        switch (feld) {
        case BaumFeld::Pos: return n.nummerText;
        case BaumFeld::Kurztext: return n.kurztext;
        case BaumFeld::Gp: return n.summeZeigen ? betragText(n.summe) : QString();
        default: return {};
        }
    }
    switch (feld) {
    case BaumFeld::Pos: return n.nummerText;
    case BaumFeld::Menge: return mengenText(n.menge, baum.posMenge, baum.mengeStellen, baum.mengeNachkomma);
    case BaumFeld::Prodmenge: return zahlText(n.prodmenge);
    case BaumFeld::Einheit: return n.einheit;
    // Works on a copy, so the node keeps its semicolons and only the shown text has commas.
    case BaumFeld::Artikel: return QString(n.artikel).replace(u';', u',');
    case BaumFeld::Kurztext: return QString(n.kurztext).replace(u';', u',');
    case BaumFeld::Lieferdatum:
        return n.lieferdatum.isValid() ? n.lieferdatum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case BaumFeld::Ep: return n.ohneBerechnung ? QStringLiteral("o.B.") : baum.packzettel ? QString() : betragText(n.vk);
    // The order of the tests matters: "o.B." wins over "nur EP", and both appear even on a packing
    // list, where other amounts stay blank. The amount is quantity times price, handed to the
    // formatting unrounded, while the group sums add amounts rounded per position.
    case BaumFeld::Gp:
        return n.ohneBerechnung ? QStringLiteral("o.B.")
               : n.alternativ   ? QStringLiteral("nur EP")
               : baum.packzettel ? QString()
                                 : betragText(times(n.menge, n.vk));
    case BaumFeld::Geliefert: return zahlText(n.geliefert);
    case BaumFeld::Berechnet: return zahlText(n.berechnet);
    }
    return {};
}

QStringList baumTexte(const Positionsbaum& baum, const BaumKnoten& knoten) {
    QStringList t;
    for (int s = 0; s < int(baum.spalten.size()); ++s)
        t << baumText(baum, knoten, s);
    return t;
}

// Group ids in the order the tree shows them, because both use `gruppenFolge`. The ids are
// positive here, whereas the tree's group nodes carry them negated.
std::vector<qint64> baumGruppen(db::Database& database, qint64 naufid) {
    const std::vector<Gruppe> gruppen = ladeGruppen(database, naufid);
    std::vector<qint64> ids;
    ids.reserve(gruppen.size());
    for (const auto& [g, tiefe] : gruppenFolge(gruppen))
        ids.push_back(g->id);
    return ids;
}

// Builds the tree from the stored rows, not from unsaved edits of positions. `vorher` holds the
// open state of the previous build by node number; null means a first build, for which the
// switches and folder assignments decide.
Positionsbaum positionsbaum(SalesDocument& doc, const BaumSchalter& s, const BaumZustand* vorher) {
    db::Cursor* kopf = doc.findCursor(SalesDocument::kAuftrag);
    const bool aufKopf = kopf && !kopf->eof();
    // The header row's own type goes first; `doc.nstatus` stands in when there is no header cursor
    // or it is at the end.
    const int art = aufKopf ? int(kopf->value(QString::fromUtf8(A::auf_nstatus)).toInt()) : doc.nstatus;
    const bool fertigung = aufKopf && kopf->value(QString::fromUtf8(A::auf_lprod)).toBool();
    Positionsbaum baum;
    baum.spalten = baumSpalten(s, art, fertigung);
    baum.packzettel = art == belegart::kPackzettel;
    baum.posMenge = s.posMenge;
    BaumKnoten platzhalter;
    platzhalter.nummerText = kKeinePositionen;
    const qint64 naufid = doc.stand.nid;
    // A document without an id has no stored rows to load: the result is the placeholder alone,
    // and `gebaut` is not set.
    if (naufid == 0) {
        baum.knoten.push_back(platzhalter);
        return baum;
    }
    baum.gebaut = true;
    // Takes width and decimals of the quantity from the table definition, for the fixed-place
    // format in `mengenText`. If the field is not found or has no width, the defaults stay.
    for (const db::FieldMeta& f : doc.session().tableMeta(QString::fromUtf8(D::kTable)).fields)
        if (f.name == QString::fromUtf8(D::adt_nmenge) && f.width > 0) {
            baum.mengeStellen = f.width;
            baum.mengeNachkomma = f.decimals;
        }
    db::Database& database = doc.database();
    const std::vector<Gruppe> gruppen = ladeGruppen(database, naufid);
    // The extra quantities are converted only if a column shows them. Testing for the delivered
    // column covers the invoiced one too, since `baumSpalten` adds both together.
    std::vector<Zeile> zeilen =
        ladePositionen(database, naufid, spalteVon(baum.spalten, BaumFeld::Prodmenge) >= 0 ||
                                             spalteVon(baum.spalten, BaumFeld::Geliefert) >= 0);

    QSet<qint64> gruppenIds;
    for (const Gruppe& g : gruppen)
        gruppenIds.insert(g.id);
    QSet<QString> nummern;  // only the level switch asks for them
    if (s.ebenePruefen)
        nummern.reserve(qsizetype(zeilen.size()));
    bool mitArtikel = false, mitDatum = false;
    std::vector<SummenPosten> posten;
    posten.reserve(zeilen.size());
    // One pass before the sort. Clearing an unknown group has to come first, since the sums, the
    // sort and the later lookup all go by `z.gruppe`: a position in group 12 of a document without
    // group 12 is treated as ungrouped. Only the loaded row changes, not the stored one.
    for (Zeile& z : zeilen) {
        // A group the document does not have: shown outside groups until the save clears it.
        if (z.gruppe != 0 && !gruppenIds.contains(z.gruppe))
            z.gruppe = 0;
        if (s.ebenePruefen)
            nummern.insert(z.pos);
        mitArtikel = mitArtikel || !z.artikel.isEmpty();
        mitDatum = mitDatum || z.lieferdatum.isValid();
        // Uses the real price even for users who may not see it; the result is then kept from view
        // through `summeZeigen`.
        if (z.gruppe != 0)
            posten.push_back({z.gruppe, rounded(times(z.menge, z.vk)), {z.aktiv, z.storno, z.intern, z.zwischen, z.ober}});
    }
    // By group, then position number; ordered here so that both engines give the same order.
    std::vector<Zeile*> folge;
    // Sorting pointers avoids moving the large rows. They point into `zeilen`, which must not grow
    // or be reordered from here on.
    folge.reserve(zeilen.size());
    for (Zeile& z : zeilen)
        folge.push_back(&z);
    // Numbers compare as text, which puts "1.2" ahead of "1.2.1" and so a parent ahead of its
    // sub-positions. Rows with equal group and number keep the order they were loaded in.
    std::stable_sort(folge.begin(), folge.end(), [](const Zeile* a, const Zeile* b) {
        return a->gruppe != b->gruppe ? a->gruppe < b->gruppe : a->pos < b->pos;
    });

    // No return here: a document without positions may still have groups, and these follow the
    // placeholder.
    if (zeilen.empty())
        baum.knoten.push_back(platzhalter);
    if (spalteVon(baum.spalten, BaumFeld::Geliefert) < 0) {
        // `k` counts the optional columns shown, and each takes 50 from the short text. With a
        // date and both columns, 225 - 100 = 125 is left. Without dates, the 64 of that column go
        // to the short text (225 + 64 = 289); without article numbers, their 75 go to the position
        // column (120 + 75 = 195).
        const int k = (spalteVon(baum.spalten, BaumFeld::Prodmenge) >= 0) + (spalteVon(baum.spalten, BaumFeld::Einheit) >= 0);
        const QString leer;
        if (mitArtikel) {
            setzeSpalte(baum.spalten, BaumFeld::Artikel, 75);
            setzeSpalte(baum.spalten, BaumFeld::Pos, 120);
        } else {
            // The column is squeezed to nothing instead of removed, so the indexes of the columns
            // after it do not shift.
            setzeSpalte(baum.spalten, BaumFeld::Artikel, 0, &leer);
            setzeSpalte(baum.spalten, BaumFeld::Pos, 195);
        }
        if (mitDatum) {
            setzeSpalte(baum.spalten, BaumFeld::Lieferdatum, 64);
            setzeSpalte(baum.spalten, BaumFeld::Kurztext, 225 - 50 * k);
        } else {
            setzeSpalte(baum.spalten, BaumFeld::Lieferdatum, 0, &leer);
            setzeSpalte(baum.spalten, BaumFeld::Kurztext, 289 - 50 * k);
        }
    }

    // Room for all nodes at once, so appending moves none of them and references to nodes stay
    // valid during the build.
    baum.knoten.reserve(baum.knoten.size() + zeilen.size() + gruppen.size());
    // Counts positions and groups together, so the stripes alternate across group boundaries. The
    // placeholder is not counted; the first real row is odd and gets the coloured background.
    int i = 0;
    // Each row is taken over once, so its texts move into the node.
    auto positionsKnoten = [&](Zeile& z, int ebene, BaumHintergrund ungerade) {
        ++i;
        BaumKnoten& n = baum.knoten.emplace_back();
        n.nummer = z.id;
        n.ebene = ebene;
        n.hintergrund = i % 2 == 0 ? BaumHintergrund::Weiss : ungerade;
        n.rot = z.aktiv || z.intern || z.zwischen || z.ober;
        n.durchgestrichen = z.storno || z.prodstu;
        // A position unknown to the previous build, such as a new one, falls back to the general
        // switch.
        n.aufgeklappt = vorher ? vorher->value(z.id, s.alleAufklappen) : s.alleAufklappen;
        // Only the `poslv` text is moved; the fallback `pos` is copied and stays intact. The depth
        // is worked out from `pos` in either case, even if the other number is shown.
        n.nummerText = !z.poslv.isEmpty() && !s.keinePosLv ? std::move(z.poslv) : z.pos;
        n.einheit = std::move(z.einheit);
        n.artikel = std::move(z.artikel);
        n.kurztext = std::move(z.kurztext);
        n.lieferdatum = z.lieferdatum;
        n.menge = z.menge;
        n.prodmenge = z.prodmenge;
        n.geliefert = z.geliefert;
        n.berechnet = z.berechnet;
        n.vk = s.darfNichtPreis ? Decimal() : z.vk;
        n.ohneBerechnung = z.ober;
        n.alternativ = z.aktiv;
    };

    // Binary search, valid only because `folge` is sorted by group first. For a group without
    // positions it lands on the next group's first row or the end, so callers must compare the
    // group before using the row.
    auto ersteInGruppe = [&](qint64 gruppe) {
        return std::lower_bound(folge.begin(), folge.end(), gruppe, [](const Zeile* z, qint64 g) { return z->gruppe < g; });
    };
    // The ungrouped positions stand at the front because 0 sorts before the positive group ids.
    for (auto it = folge.begin(); it != folge.end() && (*it)->gruppe == 0; ++it)
        positionsKnoten(**it, positionsEbene((*it)->pos, nummern, s.ebenePruefen), BaumHintergrund::Hellgrau);

    // Without groups there is nothing to sum: the clearing above has made all positions ungrouped,
    // so `posten` is empty too.
    if (gruppen.empty())
        return baum;
    std::vector<SummenGruppe> summenGruppen;
    summenGruppen.reserve(gruppen.size());
    for (const Gruppe& g : gruppen)
        summenGruppen.push_back({g.id, g.eltern});
    const QHash<qint64, Decimal> summen = gruppenSummen(summenGruppen, posten, s.mitOhneBerechnung);
    // The folder query runs at most once per build, and only when a group needs it. The flag is
    // needed because an empty set can also be the answer.
    bool ordnerGefragt = false;
    QSet<qint64> ordner;
    for (const auto& [g, tiefe] : gruppenFolge(gruppen)) {
        ++i;
        BaumKnoten& n = baum.knoten.emplace_back();
        // Negated so that group 12 and position 12 do not collide, neither as node numbers nor as
        // keys in `vorher`.
        n.nummer = -g->id;
        n.ebene = tiefe + 1;
        n.gruppe = true;
        n.gross = g->art == 1 || g->art == 2;
        n.hintergrund = i % 2 == 0 ? BaumHintergrund::Weiss : BaumHintergrund::Hellblau;
        n.nummerText = g->pos;
        n.kurztext = g->name;
        n.summe = summen.value(g->id);
        n.summeZeigen = !s.darfNichtPreis;
        // A known earlier state wins, and a group it does not contain is open. On a first build
        // the expand-all switch comes next, then the folder rule; groups without a folder start
        // open.
        if (vorher || s.alleAufklappen) {
            n.aufgeklappt = vorher ? vorher->value(n.nummer, true) : true;
        } else if (g->ordner > 0) {
            // The first build opens a group filed in a folder only for users assigned to it.
            if (!ordnerGefragt) {
                ordner = ordnerDesBenutzers(database, s.benutzer);
                ordnerGefragt = true;
            }
            n.aufgeklappt = ordner.contains(g->ordner);
        } else {
            n.aufgeklappt = true;
        }
        // The position's own depth is added to the group's level. In a group at depth 1, whose
        // node has level 2, position "3.1" counted by dots has depth 2 and lands on level 1 + 1 +
        // 2 = 4.
        for (auto it = ersteInGruppe(g->id); it != folge.end() && (*it)->gruppe == g->id; ++it)
            positionsKnoten(**it, tiefe + 1 + positionsEbene((*it)->pos, nummern, s.ebenePruefen), BaumHintergrund::Hellblau);
    }
    return baum;
}

}  // namespace mivo::sales
