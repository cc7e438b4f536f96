#include "purchase/orderbom/Belegerstellung.h"

#include "articles/Abmessungen.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "purchase/orderbom/Auftragsstueckliste.h"
#include "purchase/orderbom/Belegzeilen.h"
#include "purchase/orderbom/Zeilenrechnung.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::purchase::orderbom {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace B = mivo::fields::bestell;
namespace P = mivo::fields::bestelldetails;
namespace K = mivo::fields::stueckliste2;
namespace S = mivo::fields::stueckliste;
namespace Art = mivo::fields::artikel;
using db::Decimal;
using db::Value;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kUmbruch = QStringLiteral("\r\n");

// One chosen line as the positions read it.
struct Zeile {
    qint64 id = 0, artikel = 0;
    QString cpos, cartbez, martbez, cabmess, cwerks, cdin, czeugnis, mtext;
    Decimal menge, breite, hoch, tief, dick;
    qint64 form = 0;
    QString artname;  // art_cname, trimmed
};

std::vector<Zeile> zeilenLesen(Auftragsstueckliste& bom, std::vector<qint64> ids) {
    std::sort(ids.begin(), ids.end());
    std::vector<Zeile> zeilen;
    db::Database& db = bom.session().database();
    for (const qint64 id : ids) {
        if (!bom.aufZeile(id))
            continue;
        const db::Cursor& c = bom.zeilen();
        Zeile z;
        z.id = id;
        z.artikel = c.value(n(S::stu_nuartid)).toInt();
        z.cpos = c.value(n(S::stu_cpos)).toString();
        z.cartbez = c.value(n(S::stu_cartbez)).toString();
        z.martbez = c.value(n(S::stu_martbez)).toString();
        z.cabmess = c.value(n(S::stu_cabmess)).toString();
        z.cwerks = c.value(n(S::stu_cwerks)).toString();
        z.cdin = c.value(n(S::stu_cdin)).toString();
        z.czeugnis = c.value(n(S::stu_czeugnis)).toString();
        z.mtext = c.value(n(S::stu_mtext)).toString();
        z.menge = c.value(n(S::stu_nmenge)).toDecimal();
        z.breite = c.value(n(S::stu_nbreit)).toDecimal();
        z.hoch = c.value(n(S::stu_nhoch)).toDecimal();
        z.tief = c.value(n(S::stu_ntief)).toDecimal();
        z.dick = c.value(n(S::stu_ndick)).toDecimal();
        z.form = c.value(n(S::stu_nform)).toInt();
        if (z.artikel > 0)
            z.artname = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Art::art_cname, Art::kTable, Art::art_nid), {z.artikel})
                            .toString()
                            .trimmed();
        zeilen.push_back(z);
    }
    return zeilen;
}

QString positionstext(const Zeile& z) {
    QString text = z.artname;
    const QString bez = z.cartbez.trimmed();
    if (!bez.isEmpty() && bez != z.artname) {
        if (!text.isEmpty())
            text += kUmbruch;
        text += z.martbez.trimmed().isEmpty() ? bez : z.martbez;
    }
    return text;
}

qint64 bestellungAnlegen(db::DataSession& w, Auftragsstueckliste& bom, int nstatus, const std::vector<Zeile>& zeilen, const QString& anhaenge,
                         QString& nummer) {
    const int art = nstatus == kMaterialanforderung ? 10 : 11;
    const QDate heute = QDate::currentDate();
    const db::Cursor& k = bom.kopf();
    const QString auftragsnummer = bom.auftragsnummer().trimmed();
    const qint64 besId = w.insertRow(n(B::kTable), {{n(B::bes_nstatus), art},
                                                    {n(B::bes_nextid), QString()},
                                                    {n(B::bes_nadrid), 0},
                                                    {n(B::bes_nbearb), k.value(n(K::st2_nbearb)).toInt()},
                                                    {n(B::bes_caufnr), auftragsnummer},
                                                    {n(B::bes_manhang), anhaenge},
                                                    {n(B::bes_dbdate), heute}});
    nummer = fromsales::bestellungAblegen(w, nstatus, besId, heute);
    if (nummer.isEmpty())
        return 0;
    const qint64 baugruppen = k.value(n(K::st2_nmenge)).toInt();
    const qint64 adt = k.value(n(K::st2_nadtid)).toInt();
    const QString zeichnung = k.value(n(K::st2_czeichnung)).toString();
    db::Cursor& pos = w.openTable(n(P::kTable), n(P::kTable), db::OpenSpec::none());
    for (const Zeile& z : zeilen) {
        const QString zusatz = !z.mtext.trimmed().isEmpty() ? z.mtext.trimmed() : z.czeugnis.trimmed();
        const qint64 bdt = frame::neuer_datensatz(w, n(P::kTable), n(P::bdt_nid));
        pos.setValue(n(P::bdt_nbesid), Value(besId));
        pos.setValue(n(P::bdt_naufid), Value(bom.naufid()));
        pos.setValue(n(P::bdt_nadtid), Value(adt));
        pos.setValue(n(P::bdt_npos), Value(z.cpos.trimmed().left(10)));
        pos.setValue(n(P::bdt_mpos), Value::memo(positionstext(z)));
        pos.setValue(n(P::bdt_nartid), Value(z.artikel));
        pos.setValue(n(P::bdt_nmenge), Value(belegmenge(z.menge, baugruppen)));
        pos.setValue(n(P::bdt_nbreit), Value(z.breite));
        pos.setValue(n(P::bdt_nhoch), Value(z.hoch));
        pos.setValue(n(P::bdt_ntief), Value(z.tief));
        pos.setValue(n(P::bdt_ndick), Value(z.dick));
        pos.setValue(n(P::bdt_mtext), Value::memo(zusatz));
        pos.setValue(n(P::bdt_cdin), Value(z.cdin));
        pos.setValue(n(P::bdt_cwerks), Value(z.cwerks));
        pos.setValue(n(P::bdt_nform), Value(z.form));
        pos.setValue(n(P::bdt_nstuid), Value(z.id));
        pos.setValue(n(P::bdt_caufnr), Value(auftragsnummer));
        pos.setValue(n(P::bdt_cabmess), Value(z.cabmess));
        pos.setValue(n(P::bdt_czgnr), Value(bauteilkennung(auftragsnummer, zeichnung, z.cpos)));
        pos.setValue(n(P::bdt_nzeugnis), Value(qint64(zusatz.isEmpty() ? 0 : 2)));
        // The dimension hand-over composes the texts and stores the position.
        articles::abmessungen(w, QString(), z.cabmess, false);
        if (pos.hasPendingChanges()) {
            const db::CommitResult r = w.commit(pos);
            if (!r.ok)
                throw db::DbError(db::DbErrorKind::Other, r.error);
        }
        w.updateWhere(n(S::kTable), {{n(S::stu_nbdtid), bdt}, {n(S::stu_lbeskz), true}}, db::sqlText(u"{} = ?", S::stu_nid), {z.id});
    }
    return besId;
}

qint64 brennbelegAnlegen(db::DataSession& w, Auftragsstueckliste& bom, int art, const std::vector<Zeile>& zeilen, const QString& anhaenge,
                         QString& nummer) {
    db::Database& db = w.database();
    const db::Cursor& k = bom.kopf();
    db::Cursor& quelle = w.openTable(n(A::kTable), QStringLiteral("quelle"), db::OpenSpec::byKey(n(A::auf_nid), bom.naufid()));
    if (!quelle.first())
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Auftrag ist nicht mehr vorhanden."));
    db::Cursor& beleg = w.openTable(n(A::kTable), n(A::kTable), db::OpenSpec::none());
    const qint64 aufId = frame::neuer_datensatz(w, n(A::kTable), n(A::auf_nid));
    brennkopfUebernehmen(quelle, beleg);
    nummer = fromsales::brennNummer(db, art, bom.auftragsnummer());
    beleg.setValue(n(A::auf_nstatus), Value(qint64(art)));
    beleg.setValue(n(A::auf_deing), Value(QDate::currentDate()));
    beleg.setValue(n(A::auf_cfaufnr), Value(nummer));
    beleg.setValue(n(A::auf_manhang), Value::memo(anhaenge));
    if (const db::CommitResult r = w.commit(beleg); !r.ok)
        throw db::DbError(db::DbErrorKind::Other, r.error);
    const qint64 baugruppen = k.value(n(K::st2_nmenge)).toInt();
    const QString zeichnung = k.value(n(K::st2_czeichnung)).toString().trimmed();
    std::vector<Brennzeile> positionen;
    for (const Zeile& z : zeilen)
        positionen.push_back({z.id, z.artikel, z.artname, z.cartbez, z.cabmess, z.cwerks, z.mtext, zeichnung, belegmenge(z.menge, baugruppen),
                              z.breite, z.hoch, z.tief, z.dick});
    brennpositionenAnlegen(w, aufId, positionen);
    return aufId;
}

}  // namespace

QString artname(int nstatus) {
    switch (nstatus) {
    case kMaterialanfrage: return QStringLiteral("Materialanfragen");
    case kMaterialanforderung: return QStringLiteral("Materialanforderungen");
    case kBrennanfrage: return QStringLiteral("Brennanfragen");
    case kBrennauftrag: return QStringLiteral("Brennaufträge");
    default: return {};
    }
}

std::optional<Erstellt> erstellen(Auftragsstueckliste& bom, int nstatus, const std::vector<Rasterzeile>& angezeigt,
                                  const Erstelldialoge& dialoge) {
    if (bom.naufid() == 0) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Auftrag ein"), frame::IconStop);
        return std::nullopt;
    }
    const QString titel = artname(nstatus);
    const bool brennen = nstatus == kBrennanfrage || nstatus == kBrennauftrag;
    std::vector<const Rasterzeile*> angeboten;
    for (const Rasterzeile& z : angezeigt)
        if (!brennen || z.dispo.trimmed() == kDispoBrennen)
            angeboten.push_back(&z);
    if (!bom.speichern())
        return std::nullopt;
    db::Cursor& zeilenCursor = bom.zeilen();
    const qint64 merken = zeilenCursor.eof() ? 0 : zeilenCursor.id();
    db::DataSession& s = bom.session();
    auswahlFuellen(s, angeboten);
    if (!dialoge.auswaehlen || !dialoge.auswaehlen(s))
        return std::nullopt;
    const std::vector<qint64> ids = angekreuzt(s);
    if (ids.empty())
        return std::nullopt;
    if (!dialoge.anhaenge)
        return std::nullopt;
    const std::optional<QString> anhaenge = dialoge.anhaenge();
    if (!anhaenge)
        return std::nullopt;
    const std::vector<Zeile> zeilen = zeilenLesen(bom, ids);

    db::Database& db = s.database();
    Erstellt e;
    e.einkauf = !brennen;
    QString nummer;
    try {
        // One document, its filing, its number and its positions and the links back: all or nothing.
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db::DataSession w(db);
        e.belegId = brennen ? brennbelegAnlegen(w, bom, nstatus, zeilen, *anhaenge, nummer)
                            : bestellungAnlegen(w, bom, nstatus, zeilen, *anhaenge, nummer);
        if (e.belegId == 0)
            return std::nullopt;  // the number routine has told why; the transaction rolls back
        tx.commit();
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Der Beleg konnte nicht gespeichert werden; es wurde nichts angelegt."),
                           std::current_exception(), QStringLiteral("erstellen"));
        return std::nullopt;
    }
    e.neu.push_back({nummer, brennen ? nstatus : (nstatus == kMaterialanforderung ? 10 : 11)});
    fromsales::neuSindMelden(titel, e.neu, *anhaenge);
    // The lines carry the new links: read again (the buffer was committed before).
    zeilenCursor.requery();
    if (merken > 0)
        zeilenCursor.locateById(merken);
    return e;
}

}  // namespace mivo::purchase::orderbom
