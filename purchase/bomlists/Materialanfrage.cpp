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
#include "platform/db/SqlText.h"
#include "purchase/bomlists/Exportliste.h"
#include "purchase/fromsales/Belegablage.h"
#include "purchase/orderbom/Stuecklistenarten.h"
#include "purchase/orderbom/Zeilenrechnung.h"
#include "schema/Fields.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace mivo::purchase::bomlists {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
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
const QString kAuswahl = QStringLiteral("curauswahl");
const QString kTick = QStringLiteral("auswahl");
const QString kInterneId = QStringLiteral("interne_id");
const QString kUmbruch = QStringLiteral("\r\n");

const char* const kNichtKopiert[] = {A::auf_nid,       A::auf_ndach,     A::auf_nstatus, A::auf_deing,   A::auf_dadatum, A::auf_lber,
                                     A::auf_lkomplett, A::auf_lbestellt, A::auf_lkost,   A::auf_lpruefk, A::auf_lprueft, A::auf_lplanok,
                                     A::auf_nangstat,  A::auf_lkonst,    A::auf_nsuser,  A::auf_dsdatum, A::auf_tgebucht};

Decimal dez(const QVariant& v) { return Decimal::parse(v.toString().trimmed()).value_or(Decimal()); }

bool brennart(int nstatus) { return nstatus == kBrennanfrage || nstatus == kBrennauftrag; }

void auswahlFuellen(db::DataSession& s, const std::vector<const Exportzeile*>& zeilen) {
    using T = db::FieldType;
    const auto text = [](const char* name, int breite) { return db::FieldMeta{QString::fromUtf8(name), T::Character, breite, 0, {}, {}}; };
    db::Cursor& c = s.createCursor(kAuswahl, {{kTick, T::Logical, 1, 0, {}, {}},
                                              text("pos", 20),
                                              {QStringLiteral("menge"), T::Numeric, 10, 3, {}, {}},
                                              text("artikel", 80),
                                              text("abmessungen", 30),
                                              text("werkstoff", 30),
                                              text("din", 20),
                                              text("dispo", 10),
                                              text("zeugnis", 20),
                                              text("bearbeitungen", 30),
                                              text("notiz", 80),
                                              {QStringLiteral("gesamtgewicht"), T::Numeric, 14, 2, {}, {}},
                                              {kInterneId, T::Integer, 4, 0, {}, {}}});
    for (const Exportzeile* e : zeilen) {
        const orderbom::Rasterzeile& z = e->zeile;
        c.append();
        c.setValue(kTick, Value(true));
        c.setValue(QStringLiteral("pos"), Value(z.pos));
        c.setValue(QStringLiteral("menge"), Value::numeric(z.menge, 3));
        c.setValue(QStringLiteral("artikel"), Value(z.artikel.left(80)));
        c.setValue(QStringLiteral("abmessungen"), Value(z.abmessungen));
        c.setValue(QStringLiteral("werkstoff"), Value(z.werkstoff));
        c.setValue(QStringLiteral("din"), Value(z.din));
        c.setValue(QStringLiteral("dispo"), Value(z.dispo));
        c.setValue(QStringLiteral("zeugnis"), Value(z.zeugnis));
        c.setValue(QStringLiteral("bearbeitungen"), Value(z.bearbeitungen));
        c.setValue(QStringLiteral("notiz"), Value(z.notiz));
        c.setValue(QStringLiteral("gesamtgewicht"), Value::numeric(z.gesamtgewicht, 2));
        c.setValue(kInterneId, Value(z.stu_nid));
    }
    c.first();
}

QSet<qint64> angekreuzt(db::DataSession& s) {
    QSet<qint64> ids;
    db::Cursor* c = s.cursor(kAuswahl);
    for (int r = 0; c && r < c->rowCount(); ++r)
        if (c->isVisible(r) && c->value(r, c->fieldIndex(kTick)).toBool())
            ids.insert(c->value(r, c->fieldIndex(kInterneId)).toInt());
    return ids;
}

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
        const std::optional<QSqlRecord> r = db.firstRow(sql, {e.zeile.stu_nid});
        if (!r)
            continue;
        Zeile z;
        z.id = e.zeile.stu_nid;
        z.kopf = &daten.koepfe[e.kopf];
        z.artikel = r->value(0).toLongLong();
        z.form = r->value(1).toLongLong();
        z.cartbez = r->value(2).toString();
        z.cabmess = r->value(3).toString();
        z.cwerks = r->value(4).toString();
        z.cdin = r->value(5).toString();
        z.czeugnis = r->value(6).toString();
        z.mtext = r->value(7).toString();
        z.menge = dez(r->value(8));
        z.breite = dez(r->value(9));
        z.hoch = dez(r->value(10));
        z.tief = dez(r->value(11));
        z.dick = dez(r->value(12));
        z.artname = z.artikel > 0 ? r->value(13).toString().trimmed() : QString();
        out.push_back(std::move(z));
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

QString erstzeile(const QString& t) { return t.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0); }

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
        if (quelle.first()) {
            QSet<QString> aus;
            for (const char* f : kNichtKopiert)
                aus.insert(n(f));
            for (int f = 0; f < quelle.fieldCount(); ++f) {
                const QString feld = quelle.fields()[std::size_t(f)].name;
                const int ziel = beleg.fieldIndex(feld);
                if (ziel >= 0 && feld.startsWith(QLatin1String("auf_")) && !aus.contains(feld))
                    beleg.setValue(beleg.position(), ziel, quelle.value(0, f));
            }
        }
    }
    nummer = fromsales::brennNummer(db, art, kopf.auftrag);
    beleg.setValue(n(A::auf_nstatus), Value(qint64(art)));
    beleg.setValue(n(A::auf_deing), Value(QDate::currentDate()));
    beleg.setValue(n(A::auf_cfaufnr), Value(nummer));
    beleg.setValue(n(A::auf_manhang), Value::memo(anhaenge));
    frame::setStatusText(QStringLiteral("Erstelle Brennauftrag"));
    committen(w, beleg);
    int i = 0;
    for (const Zeile& z : zeilen) {
        QString text = z.artikel > 0 ? z.artname + kUmbruch : QString();
        text += z.cartbez.trimmed() + kUmbruch + z.cabmess.trimmed();
        const qint64 adt = w.insertRow(n(D::kTable), {{n(D::adt_naufid), aufId},
                                                      {n(D::adt_npos), QString::number(++i).rightJustified(3, u'0')},
                                                      {n(D::adt_mpos), text},
                                                      {n(D::adt_cprodukt), erstzeile(text).left(80)},
                                                      {n(D::adt_nartid), z.artikel},
                                                      {n(D::adt_nmenge), orderbom::belegmenge(z.menge, z.kopf->baugruppen).toString()},
                                                      {n(D::adt_nbreit), z.breite.toString()},
                                                      {n(D::adt_nhoch), z.hoch.toString()},
                                                      {n(D::adt_ntief), z.tief.toString()},
                                                      {n(D::adt_ndick), z.dick.toString()},
                                                      {n(D::adt_cmaterial), z.cwerks},
                                                      {n(D::adt_lmatman), true},
                                                      {n(D::adt_czgnr), z.kopf->zeichnung},
                                                      {n(D::adt_mtext2), z.mtext}});
        w.updateWhere(n(S::kTable), {{n(S::stu_nadtid2), adt}, {n(S::stu_lbeskz), true}}, db::sqlText(u"{} = ?", S::stu_nid), {z.id});
    }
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
    auswahlFuellen(s, offen);
    if (!dialoge.auswaehlen || !dialoge.auswaehlen(s))
        return std::nullopt;
    const QSet<qint64> ids = angekreuzt(s);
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
