#include "purchase/bomlists/Materialanfrage.h"

#include "articles/Abmessungen.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "purchase/bomlists/Exportliste.h"
#include "purchase/fromsales/Belegablage.h"
#include "purchase/orderbom/Belegzeilen.h"
#include "purchase/orderbom/Stuecklistenarten.h"
#include "purchase/orderbom/Zeilenrechnung.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>

namespace mivo::purchase::bomlists {

namespace A = mivo::fields::auftrag;
namespace B = mivo::fields::bestell;
namespace P = mivo::fields::bestelldetails;
namespace S = mivo::fields::stueckliste;
namespace Art = mivo::fields::artikel;
using db::Decimal;
using db::Value;
using orderbom::kBrennanfrage;
using orderbom::kBrennauftrag;
using orderbom::kMaterialanforderung;
using orderbom::kMaterialanfrage;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kUmbruch = QStringLiteral("\r\n");

Decimal dez(const QVariant& v) { return Decimal::parse(v.toString().trimmed()).value_or(Decimal()); }

bool brennart(int nstatus) { return nstatus == kBrennanfrage || nstatus == kBrennauftrag; }

// A chosen line as the positions need it, read from the stored line.
struct Zeile {
    qint64 id = 0, artikel = 0, form = 0;
    const Exportkopf* kopf = nullptr;
    QString cartbez, cabmess, cwerks, cdin, czeugnis, mtext, artname;
    Decimal menge, breite, hoch, tief, dick;
};

std::vector<Zeile> zeilenLesen(db::Database& db, const Exportdaten& daten, const QSet<qint64>& ids) {
    std::vector<Zeile> out;
    const QString sql = db::sqlText(u"SELECT s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, a.{} FROM {} s "
                                    u"LEFT JOIN {} a ON a.{} = s.{} AND a.\"row_deleted\" = ",
                                    S::stu_nuartid, S::stu_nform, S::stu_cartbez, S::stu_cabmess, S::stu_cwerks, S::stu_cdin,
                                    S::stu_czeugnis, S::stu_mtext, S::stu_nmenge, S::stu_nbreit, S::stu_nhoch, S::stu_ntief,
                                    S::stu_ndick, Art::art_cname, S::kTable, Art::kTable, Art::art_nid, S::stu_nuartid) +
                      db.falseLiteral() + db::sqlText(u" WHERE s.{} = ?", S::stu_nid);
    for (const Exportzeile& e : daten.zeilen) {
        if (!ids.contains(e.zeile.stu_nid))
            continue;
        db.read(sql, {e.zeile.stu_nid}, [&](QSqlQuery& q) {
            if (!q.next())
                return;
            const db::Row row(q);
            Zeile z;
            z.id = e.zeile.stu_nid;
            z.kopf = &daten.koepfe[e.kopf];
            z.artikel = row.id(S::stu_nuartid);
            z.form = row.id(S::stu_nform);
            z.cartbez = row.text(S::stu_cartbez);
            z.cabmess = row.text(S::stu_cabmess);
            z.cwerks = row.text(S::stu_cwerks);
            z.cdin = row.text(S::stu_cdin);
            z.czeugnis = row.text(S::stu_czeugnis);
            z.mtext = row.text(S::stu_mtext);
            z.menge = dez(row.value(S::stu_nmenge));
            z.breite = dez(row.value(S::stu_nbreit));
            z.hoch = dez(row.value(S::stu_nhoch));
            z.tief = dez(row.value(S::stu_ntief));
            z.dick = dez(row.value(S::stu_ndick));
            z.artname = z.artikel > 0 ? row.text(Art::art_cname).trimmed() : QString();
            out.push_back(std::move(z));
        });
    }
    return out;
}

QString auftragsnummern(const Exportdaten& d) {
    QStringList nummern;
    for (const Exportkopf& k : d.koepfe)
        if (!k.auftrag.isEmpty() && !nummern.contains(k.auftrag))
            nummern << k.auftrag;
    return nummern.join(u';');
}

void committen(db::DataSession& w, db::Cursor& c) {
    if (!c.hasPendingChanges())
        return;
    if (const db::CommitResult r = w.commit(c); !r.ok)
        throw db::DbError(db::DbErrorKind::Other, r.error);
}

qint64 bestellungAnlegen(db::DataSession& w, int nstatus, const Exportdaten& daten, const std::vector<Zeile>& zeilen, const QString& anhaenge,
                         QString& nummer) {
    const QDate heute = QDate::currentDate();
    const QString nummern = auftragsnummern(daten);
    const qint64 besId = w.insertRow(n(B::kTable), {{n(B::bes_nstatus), nstatus == kMaterialanforderung ? 10 : 11},
                                                    {n(B::bes_nextid), QString()},
                                                    {n(B::bes_nadrid), 0},
                                                    {n(B::bes_nbearb), frame::appContext().user.nuserlogin},
                                                    {n(B::bes_caufnr), nummern},
                                                    {n(B::bes_manhang), anhaenge},
                                                    {n(B::bes_dbdate), heute}});
    nummer = fromsales::bestellungAblegen(w, nstatus, besId, heute);
    if (nummer.isEmpty())
        return 0;
    db::Cursor& pos = w.openTable(n(P::kTable), n(P::kTable), db::OpenSpec::none());
    int i = 0;
    for (const Zeile& z : zeilen) {
        const qint64 bdt = frame::neuer_datensatz(w, n(P::kTable), n(P::bdt_nid));
        pos.setValue(n(P::bdt_nbesid), Value(besId));
        pos.setValue(n(P::bdt_nadtid), Value(z.kopf->nadtid));
        pos.setValue(n(P::bdt_npos), Value(QString::number(++i).rightJustified(3, u'0')));
        pos.setValue(n(P::bdt_mpos), Value::memo((z.artikel > 0 ? z.artname + kUmbruch : QString()) + z.cartbez.trimmed()));
        pos.setValue(n(P::bdt_nartid), Value(z.artikel));
        pos.setValue(n(P::bdt_nmenge), Value(orderbom::belegmenge(z.menge, z.kopf->baugruppen)));
        pos.setValue(n(P::bdt_nbreit), Value(z.breite));
        pos.setValue(n(P::bdt_nhoch), Value(z.hoch));
        pos.setValue(n(P::bdt_ntief), Value(z.tief));
        pos.setValue(n(P::bdt_ndick), Value(z.dick));
        pos.setValue(n(P::bdt_mtext), Value::memo((z.czeugnis + kUmbruch + z.mtext).trimmed()));
        pos.setValue(n(P::bdt_cdin), Value(z.cdin));
        pos.setValue(n(P::bdt_cwerks), Value(z.cwerks));
        pos.setValue(n(P::bdt_nform), Value(z.form));
        pos.setValue(n(P::bdt_nstuid), Value(z.id));
        pos.setValue(n(P::bdt_caufnr), Value(nummern));
        pos.setValue(n(P::bdt_cabmess), Value(z.cabmess));
        // The dimension hand-over composes the texts of the current position.
        articles::abmessungen(w, QString(), z.cabmess, false);
        committen(w, pos);
        w.updateWhere(n(S::kTable), {{n(S::stu_nbdtid), bdt}, {n(S::stu_lbeskz), true}}, db::sqlText(u"{} = ?", S::stu_nid), {z.id});
    }
    return besId;
}

qint64 brennbelegAnlegen(db::DataSession& w, int art, const Exportkopf& kopf, const std::vector<Zeile>& zeilen, const QString& anhaenge,
                         QString& nummer) {
    db::Database& db = w.database();
    db::Cursor& beleg = w.openTable(n(A::kTable), n(A::kTable), db::OpenSpec::none());
    const qint64 aufId = frame::neuer_datensatz(w, n(A::kTable), n(A::auf_nid));
    // The order of that number; without one the burn document starts from empty header fields.
    const QVariant quelleId =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 11 AND \"row_deleted\" = ", A::auf_nid, A::kTable, A::auf_cfaufnr,
                              A::auf_nstatus) +
                      db.falseLiteral(),
                  {kopf.auftrag});
    if (quelleId.isValid() && quelleId.toLongLong() > 0) {
        db::Cursor& quelle = w.openTable(n(A::kTable), QStringLiteral("quelle"), db::OpenSpec::byKey(n(A::auf_nid), quelleId.toLongLong()));
        if (quelle.first())
            orderbom::brennkopfUebernehmen(quelle, beleg);
    }
    nummer = fromsales::brennNummer(db, art, kopf.auftrag);
    beleg.setValue(n(A::auf_nstatus), Value(qint64(art)));
    beleg.setValue(n(A::auf_deing), Value(QDate::currentDate()));
    beleg.setValue(n(A::auf_cfaufnr), Value(nummer));
    beleg.setValue(n(A::auf_manhang), Value::memo(anhaenge));
    frame::setStatusText(QStringLiteral("Erstelle Brennauftrag"));
    committen(w, beleg);
    std::vector<orderbom::Brennzeile> positionen;
    for (const Zeile& z : zeilen)
        positionen.push_back({z.id, z.artikel, z.artname, z.cartbez, z.cabmess, z.cwerks, z.mtext, z.kopf->zeichnung,
                              orderbom::belegmenge(z.menge, z.kopf->baugruppen), z.breite, z.hoch, z.tief, z.dick});
    orderbom::brennpositionenAnlegen(w, aufId, positionen);
    return aufId;
}

}  // namespace

bool angeboten(int nstatus, const QString& dispo, bool gebrannt) {
    const QString kz = dispo.trimmed().toUpper();
    switch (nstatus) {
    case kMaterialanfrage: return kz == u"F" || kz == u"R";
    case kMaterialanforderung: return (kz == u"F" || kz == u"R") && !gebrannt;
    case kBrennanfrage: return kz == orderbom::kDispoBrennen;
    case kBrennauftrag: return kz == orderbom::kDispoBrennen && !gebrannt;
    default: return false;
    }
}

std::optional<orderbom::Erstellt> matanf(db::Database& db, int nstatus, const std::vector<qint64>& kopfIds,
                                         const orderbom::Erstelldialoge& dialoge, const std::vector<orderbom::Dispocode>& codes) {
    const QString titel = orderbom::artname(nstatus);
    if (titel.isEmpty())
        return std::nullopt;
    const bool brennen = brennart(nstatus);
    const Exportdaten daten = exportdaten(db, kopfIds, codes);
    if (brennen) {
        QSet<QString> auftraege;
        for (const Exportkopf& k : daten.koepfe)
            auftraege.insert(k.auftrag);
        if (auftraege.size() > 1) {
            frame::basemsgbox(titel + QStringLiteral(" können nur für einen Auftrag erstellt werden!"), frame::IconInformation, QString());
            return std::nullopt;
        }
    }
    std::vector<const Exportzeile*> offen;
    for (const Exportzeile& z : daten.zeilen)
        if (angeboten(nstatus, z.zeile.dispo, z.zeile.gebrannt))
            offen.push_back(&z);
    if (offen.empty()) {
        frame::basemsgbox(QStringLiteral("Keine passenden Stücklistenzeilen vorhanden."), frame::IconInformation, titel);
        return std::nullopt;
    }
    db::DataSession s(db);
    std::vector<const orderbom::Rasterzeile*> angezeigt;
    for (const Exportzeile* z : offen)
        angezeigt.push_back(&z->zeile);
    orderbom::auswahlFuellen(s, angezeigt);
    if (!dialoge.auswaehlen || !dialoge.auswaehlen(s))
        return std::nullopt;
    const std::vector<qint64> gewaehlt = orderbom::angekreuzt(s);
    const QSet<qint64> ids(gewaehlt.begin(), gewaehlt.end());
    if (ids.isEmpty() || !dialoge.anhaenge)
        return std::nullopt;
    const std::optional<QString> anhaenge = dialoge.anhaenge();
    if (!anhaenge)
        return std::nullopt;
    const std::vector<Zeile> zeilen = zeilenLesen(db, daten, ids);

    orderbom::Erstellt e;
    e.einkauf = !brennen;
    QString nummer;
    try {
        // One document with its filing, number, positions and links back: all or nothing.
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db::DataSession w(db);
        e.belegId = brennen ? brennbelegAnlegen(w, nstatus, daten.koepfe.front(), zeilen, *anhaenge, nummer)
                            : bestellungAnlegen(w, nstatus, daten, zeilen, *anhaenge, nummer);
        if (e.belegId == 0)
            return std::nullopt;
        tx.commit();
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Der Beleg konnte nicht gespeichert werden; es wurde nichts angelegt."), std::current_exception(),
                           QStringLiteral("matanf"));
        return std::nullopt;
    }
    e.neu.push_back({nummer, brennen ? nstatus : (nstatus == kMaterialanforderung ? 10 : 11)});
    fromsales::neuSindMelden(titel, e.neu, *anhaenge);
    return e;
}

}  // namespace mivo::purchase::bomlists
