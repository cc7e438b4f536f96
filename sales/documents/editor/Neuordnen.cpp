/*
 * Renumbers the positions of a document in three steps: positionsStand reads the stored numbers,
 * einfuegenNummern or neuordnenNummern works out the changes in memory, and umnummerieren writes
 * them. The calculation and the write must be given the same reading, because the write compares
 * it with the rows again before changing them. Numbers are text made of segments separated by
 * dots, and they are compared without surrounding blanks. belegSchritt supplies the step for a
 * document.
 */
#include "sales/documents/editor/Neuordnen.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/Positionsnummern.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Never cut: a value wider than `breite` keeps all its digits.
QString gepolstert(qint64 wert, int breite) { return QString::number(wert).rightJustified(breite, u'0'); }

// The result points into `positionen`, which must outlive it and stay unchanged. Order is by text,
// not by value: "100" comes before "20", whereas "020" comes before "100". Positions with equal
// numbers keep their input order.
std::vector<const PosNummer*> nachText(const std::vector<PosNummer>& positionen) {
    std::vector<const PosNummer*> folge;
    folge.reserve(positionen.size());
    for (const PosNummer& p : positionen)
        folge.push_back(&p);
    std::stable_sort(folge.begin(), folge.end(),
                     [](const PosNummer* a, const PosNummer* b) { return a->nummer.trimmed() < b->nummer.trimmed(); });
    return folge;
}

}  // namespace

// With step 10 and "020" chosen from "010", "020", "020.01", "050", the count starts at 20: "020"
// becomes "030", "020.01" becomes "030.01" and "050" becomes "040". "010" is left alone, so the
// number "020" falls free.
std::vector<NeueNummer> einfuegenNummern(const std::vector<PosNummer>& positionen, const QString& ausgewaehlt, int schritt) {
    const QString nummer = ausgewaehlt.trimmed();
    const int punkt = int(nummer.lastIndexOf(u'.'));
    const QString eltern = nummer.left(punkt + 1);  // up to and including the last dot
    const int ebene = int(nummer.count(u'.'));      // from 0
    const QString segment = nummer.mid(punkt + 1);
    const int breite = int(segment.size());
    qint64 wert = segment.toLongLong();
    std::vector<NeueNummer> neu;
    QString vorher;
    bool erste = true;
    for (const PosNummer* p : nachText(positionen)) {
        const QString alt = p->nummer.trimmed();
        // The parent text ends with its dot, so "01." does not also match positions below "010".
        if (alt < nummer || (!eltern.isEmpty() && !alt.startsWith(eltern)))
            continue;
        const QString altSegment = alt.section(u'.', ebene, ebene);
        // The count moves on only when the segment at this level changes; sub-positions follow
        // their parent in text order and so share its new value.
        if (erste || altSegment != vorher)
            wert += schritt;
        erste = false;
        vorher = altSegment;
        // Finds the dot that ends the renumbered segment; everything from there on is carried over
        // as it is. For "010.03.01" below parent "010.", the rest is ".01".
        const int ende = int(alt.indexOf(u'.', eltern.size()));
        const QString rest = ende < 0 ? QString() : alt.mid(ende);
        const QString ergebnis = eltern + gepolstert(wert, breite) + rest;
        if (ergebnis != alt)
            neu.push_back({p->id, p->nummer, ergebnis});
    }
    return neu;
}

std::vector<NeueNummer> neuordnenNummern(const std::vector<PosNummer>& positionen, const std::vector<qint64>& gruppenFolge,
                                         int schritt) {
    QHash<qint64, int> gruppenStelle;
    // Places start at 1, which leaves 0 for positions outside the listed groups and sorts them
    // first.
    for (int i = 0; i < int(gruppenFolge.size()); ++i)
        gruppenStelle.insert(gruppenFolge[std::size_t(i)], i + 1);
    // Positions of an unknown group show outside groups in the tree, so they count as such.
    const auto stelle = [&](const PosNummer* p) { return gruppenStelle.value(p->gruppe, 0); };
    std::vector<const PosNummer*> haupt;
    for (const PosNummer* p : nachText(positionen))
        if (!p->nummer.trimmed().contains(u'.'))
            haupt.push_back(p);
    // The sort must be stable to keep the text order inside a group. With group order 7, 3 and
    // "010" in group 3, "020" in none and "030" in group 7, the order is "020", "030", "010"; step
    // 10 then gives them 10, 20 and 30 before padding.
    std::stable_sort(haupt.begin(), haupt.end(), [&](const PosNummer* a, const PosNummer* b) { return stelle(a) < stelle(b); });

    const int breite = segmentBreite(schritt);
    QHash<QString, QString> neuVon;  // old top-level number -> new one (the first position wins)
    QHash<qint64, QString> ergebnis;
    qint64 zaehler = 0;
    for (const PosNummer* p : haupt) {
        zaehler += schritt;
        const QString neu = gepolstert(zaehler, breite);
        ergebnis.insert(p->id, neu);
        // When two top-level positions share a number, both get new ones, but the sub-positions
        // follow whichever comes first in the new order.
        if (!neuVon.contains(p->nummer.trimmed()))
            neuVon.insert(p->nummer.trimmed(), neu);
    }
    std::vector<NeueNummer> neu;
    for (const PosNummer& p : positionen) {
        const QString alt = p.nummer.trimmed();
        QString ziel = ergebnis.value(p.id);
        // Top-level positions already have their result by id; an empty one marks a sub-position,
        // whose text before the first dot is looked up among the old numbers.
        if (ziel.isEmpty()) {
            const int punkt = int(alt.indexOf(u'.'));
            const auto it = neuVon.constFind(alt.left(punkt));
            if (punkt < 0 || it == neuVon.cend())
                continue;  // a sub-position without its parent keeps its number
            ziel = *it + alt.mid(punkt);
        }
        // Unchanged numbers are left out, so an order that already fits gives an empty list and
        // umnummerieren has nothing to write.
        if (ziel != alt)
            neu.push_back({p.id, p.nummer, ziel});
    }
    return neu;
}

PositionsStand positionsStand(db::Database& database, qint64 aufid) {
    PositionsStand stand;
    stand.aufid = aufid;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                            D::adt_nid, D::adt_npos, D::adt_npogid, D::kTable, D::adt_naufid, D::adt_nid)
                                    .arg(database.falseLiteral()),
                                {aufid});
    while (q.next())
        stand.positionen.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong()});
    return stand;
}

bool umnummerieren(db::Database& database, const PositionsStand& gelesen, const std::vector<NeueNummer>& neu) {
    if (neu.empty())
        return true;
    const QString titel = QStringLiteral("mivo");
    db::DataSession session(database);
    QString fehler;
    try {
        // The comparison and the writes share this transaction, so the reading is checked against
        // the same state that gets changed.
        db::Transaction tx(database, db::Database::TxMode::Immediate);
        db::Cursor& c = session.openTable(n(D::kTable), QStringLiteral("umnummerieren"),
                                          db::OpenSpec::byKey(n(D::adt_naufid), gelesen.aufid));
        // The reading must still hold: another workstation's saved position would otherwise
        // collide with a number given here.
        QHash<qint64, QString> stand;
        for (const PosNummer& p : gelesen.positionen)
            stand.insert(p.id, p.nummer.trimmed());
        const int id = c.fieldIndex(n(D::adt_nid));
        const int pos = c.fieldIndex(n(D::adt_npos));
        QHash<qint64, int> zeile;
        // An equal count alone is not enough: one position removed and another added leaves it the
        // same, but then the new id is missing from the reading. The loop also notes each id's row
        // for the writing below.
        bool gleich = c.rowCount() == int(stand.size());
        for (int r = 0; gleich && r < c.rowCount(); ++r) {
            const qint64 k = c.value(r, id).toInt();
            const auto it = stand.constFind(k);
            gleich = it != stand.cend() && *it == c.value(r, pos).toString().trimmed();
            zeile.insert(k, r);
        }
        if (!gleich) {
            fehler = QStringLiteral("Die Positionen dieses Vorgangs wurden inzwischen an einem anderen Arbeitsplatz "
                                    "geändert.\nEs wurde nichts neu nummeriert. Bitte versuchen Sie es erneut.");
        } else {
            // An id that is not in the reading would fall back to row 0, so `neu` must have been
            // worked out from `gelesen`.
            for (const NeueNummer& nn : neu)
                c.setValue(zeile.value(nn.id), pos, db::Value(nn.neu));
            // The session first writes the changed rows; the transaction is committed only if that
            // succeeded, so a conflict does not leave some positions renumbered.
            const db::CommitResult r = session.commit(c);
            if (r) {
                tx.commit();
                return true;
            }
            fehler = QStringLiteral("Die Positionen konnten nicht neu nummeriert werden; es wurde nichts geändert.\n") +
                     (r.conflicts.empty() ? r.error : r.conflictText());
        }
    } catch (const std::exception& e) {
        fehler = QStringLiteral("Die Positionen konnten nicht neu nummeriert werden; es wurde nichts geändert.\n") +
                 QString::fromUtf8(e.what());
    }
    // Shown after the try block, when the transaction object is gone, so it is not held open while
    // the user reads.
    frame::basemsgbox(fehler, frame::IconStop, titel);
    return false;
}

// The customer id comes from the document's header, the step from that customer's address row;
// positionsSchritt receives it together with the global setting and settles which one counts.
int belegSchritt(SalesDocument& doc) {
    db::Database& database = doc.database();
    const qint64 kunde = doc.auftrag().value(n(A::auf_nadrid)).toInt();
    const qint64 kundenSchritt =
        database
            .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::adresse::adr_nschritte, F::adresse::kTable, F::adresse::adr_nid),
                    {kunde})
            .toLongLong();
    return positionsSchritt(kundenSchritt, frame::getglobsetting(QStringLiteral("schritte"), QStringLiteral("1")));
}

}  // namespace mivo::sales
