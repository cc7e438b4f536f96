/*
 * Runs the tools beside the position tree and supplies the tree's search and the construction data
 * of selected positions. The editing tools follow one path: bewacht saves and checks the document,
 * then a service from belegformDienste or an entry form does the work, and doc.changed records
 * that the positions may differ. The search has two halves: suchen only stores the text in the
 * document, and baumFiltern applies it to a tree that is already built.
 */
#include "sales/documents/editor/Baumwerkzeuge.h"

#include "articles/ArtikelDienste.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include <QSqlQuery>
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/Positionsbaum.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

#include <vector>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Save, then the refusal of done and locked documents. False when the tool does not go on.
bool bewacht(SalesDocument& doc, const PositionBefehlUmgebung& u, bool stopptBeiSpeichern) {
    // The caller's own save, when set, replaces the plain one. With stopptBeiSpeichern false a
    // refused save is passed over, but the check for done or locked documents still decides.
    const bool gespeichert = u.speichern ? u.speichern() : speichern(doc.session(), doc.auftrag(), doc.stand);
    if (!gespeichert && stopptBeiSpeichern)
        return false;
    return !abgeschlossenOderGesperrt(doc);
}

// Returns false in each case, so a tool can report and leave in one statement.
bool fehlt(const QString& name) {
    frame::basemsgbox(articles::nichtVerfuegbar(name), frame::IconExclamation, QStringLiteral("mivo"));
    return false;
}

qint64 belegId(SalesDocument& doc) { return doc.auftrag().value(n(A::auf_nid)).toInt(); }

}  // namespace

bool schnellerfassung(SalesDocument& doc, const PositionBefehlUmgebung& u) {
    if (!bewacht(doc, u, false))
        return false;
    const auto& dienst = belegformDienste().positionSchnell;
    if (!dienst)
        return fehlt(QStringLiteral("Schnellerfassung"));
    const bool geaendert = dienst(doc, std::abs(doc.ngroup));
    // Set whatever the service reports, unlike in musterpositionen; the caller gets the service's
    // own answer as the result.
    doc.changed = true;
    return geaendert;
}

bool ausZeiterfassung(SalesDocument& doc, const PositionBefehlUmgebung& u) {
    if (!bewacht(doc, u, false))
        return false;
    const auto& dienst = belegformDienste().posausfert;
    if (!dienst)
        return fehlt(QStringLiteral("Übernahme aus der Zeiterfassung"));
    const bool geaendert = dienst(doc);
    doc.changed = true;
    return geaendert;
}

bool musterpositionen(SalesDocument& doc, const PositionBefehlUmgebung& u) {
    if (!bewacht(doc, u, true))
        return false;
    const auto& dienst = belegformDienste().musterpos;
    if (!dienst)
        return fehlt(QStringLiteral("Musterpositionen"));
    const bool geaendert = dienst(doc);
    // Takes over only a reported change and keeps a flag that was already set.
    doc.changed = doc.changed || geaendert;
    return geaendert;
}

bool hinzufuegen(SalesDocument& doc, const PositionBefehlUmgebung& u) {
    if (!bewacht(doc, u, true))
        return false;
    nav::EntryFormCall call;
    call.form = QStringLiteral("allepos");
    // Built after bewacht, because the save there can give a new document its id. The editor reads
    // the values by position, so their order matters.
    call.args = {doc.auftrag().value(n(A::auf_nadrid)).toInt(), belegId(doc), doc.nbefore, false, std::abs(doc.ngroup)};
    call.modal = true;
    const bool geoeffnet = nav::openEntryForm(call);
    doc.changed = true;
    return geoeffnet;
}

bool zeitSchaetzen(SalesDocument& doc) {
    const auto& dienst = belegformDienste().schaetzzeit;
    if (!dienst)
        return fehlt(QStringLiteral("Zeit schätzen"));
    dienst(doc);
    // True says that the service was called, not that it changed something.
    return true;
}

bool suchen(SalesDocument& doc) {
    const QString antwort = frame::input(QStringLiteral("Suchen"), QStringLiteral("Suchen nach"), QString()).toString().trimmed();
    // Repeating the current search counts as no change. Blanks alone are trimmed to an empty text
    // and so clear the search.
    if (antwort == doc.positionsSuche)
        return false;
    doc.positionsSuche = antwort;
    return true;
}

// The filter cuts lines out of baum.knoten itself: a shorter or cleared search cannot bring them
// back, for that the tree must be built anew first.
void baumFiltern(Positionsbaum& baum, const QString& suche) {
    if (suche.isEmpty() || !baum.gebaut)
        return;
    const auto trifft = [&](const BaumKnoten& k) {
        return k.nummerText.contains(suche, Qt::CaseInsensitive) || k.artikel.contains(suche, Qt::CaseInsensitive) ||
               k.kurztext.contains(suche, Qt::CaseInsensitive);
    };
    const int anzahl = int(baum.knoten.size());
    std::vector<bool> behalten(baum.knoten.size(), false);
    std::vector<bool> gruppeTrifft(baum.knoten.size(), false);
    // The lines above the current one (its parent chain): a kept line keeps them all, a
    // matching group keeps every line under it.
    std::vector<int> oben;
    for (int i = 0; i < anzahl; ++i) {
        const BaumKnoten& k = baum.knoten[std::size_t(i)];
        // Relies on the lines standing in tree order, parents before children. For levels 0, 1, 2,
        // 1 the fourth line removes the two before it from the stack and keeps only the level 0
        // line as its parent.
        while (!oben.empty() && baum.knoten[std::size_t(oben.back())].ebene >= k.ebene)
            oben.pop_back();
        bool halten = trifft(k);
        gruppeTrifft[std::size_t(i)] = k.gruppe && halten;
        // Looks at the whole chain, so a matching group also keeps lines several levels below it.
        // A matching line that is no group does not pass its match down.
        for (int o : oben)
            halten = halten || gruppeTrifft[std::size_t(o)];
        if (halten) {
            behalten[std::size_t(i)] = true;
            for (int o : oben)
                behalten[std::size_t(o)] = true;
        }
        oben.push_back(i);
    }
    std::vector<BaumKnoten> gefiltert;
    // The kept lines are moved out, which leaves gaps in baum.knoten until gefiltert replaces it
    // below.
    for (int i = 0; i < anzahl; ++i)
        if (behalten[std::size_t(i)])
            gefiltert.push_back(std::move(baum.knoten[std::size_t(i)]));
    if (gefiltert.empty()) {
        BaumKnoten platzhalter;
        platzhalter.nummerText = kKeinePositionen;
        gefiltert.push_back(platzhalter);
    }
    baum.knoten = std::move(gefiltert);
}

std::vector<KonstruktionsPosition> konstruktionsPositionen(SalesDocument& doc, const QVector<qint64>& ausgewaehlt) {
    namespace D = mivo::fields::auftragdetail;
    db::Database& database = doc.database();
    const QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", D::adt_mlogi, D::adt_nmenge,
                                    D::adt_czgnr, D::kTable, D::adt_nid)
                            .arg(database.falseLiteral());
    std::vector<KonstruktionsPosition> out;
    // One query per id keeps the selection order, which a single IN query would not promise.
    for (qint64 id : ausgewaehlt) {
        if (id <= 0)
            continue;
        QSqlQuery q = database.exec(sql, {id});
        if (!q.next())
            continue;
        const QString logi = q.value(0).toString();
        if (logi.trimmed().isEmpty())
            continue;
        KonstruktionsPosition k;
        k.nid = id;
        // Only the first line names the file: "teil.dat\r\nx" gives "teil.dat", the CR being
        // removed separately since the split is at LF. If the first line is blank and a later one
        // is not, the position is still listed, with an empty name.
        k.datei = logi.section(u'\n', 0, 0).remove(u'\r').trimmed();
        // A quantity that cannot be parsed becomes a default Decimal, and the position stays in
        // the list.
        k.menge = db::Decimal::parse(q.value(1).toString()).value_or(db::Decimal());
        k.guid = q.value(2).toString().trimmed();
        out.push_back(k);
    }
    return out;
}

}  // namespace mivo::sales
