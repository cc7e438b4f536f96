#include "purchase/materials/Bestelluebernahme.h"

#include "articles/Rechnen.h"
#include "purchase/materials/Bestellwahl.h"
#include "purchase/materials/Materfzeilen.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/RowWriter.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <map>
#include <set>

namespace mivo::purchase::materials {

namespace M = mivo::fields::materf;
namespace S = mivo::fields::bestell;
namespace B = mivo::fields::bestelldetails;
namespace A = mivo::fields::artikel;
namespace L = mivo::fields::artlief;
namespace AD = mivo::fields::adresse;
namespace AU = mivo::fields::auftrag;
namespace R = mivo::fields::eingangsrg;
using db::Decimal;
using db::Value;
using namespace articles::rechnen;

namespace {
// The date of an article's first price marked as the current one.
constexpr const char kPreisdatum[] = "preisdatum";
}  // namespace

std::optional<std::vector<UebernahmeZeile>> posueber3Zeilen(db::Database& db, qint64 besid) {
    const QString nein = db.falseLiteral();
    if (!db.firstRow(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::bes_nid, S::kTable, S::bes_nid)
                         .arg(nein),
                     {besid}))
        return std::nullopt;
    std::vector<UebernahmeZeile> zeilen;
    db.read(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}", B::bdt_nid,
                        B::bdt_npos, B::bdt_mpos, B::bdt_nmenge, B::bdt_nueber, B::kTable, B::bdt_nbesid, B::bdt_npos,
                        B::bdt_nid)
                .arg(nein),
            {besid}, [&](QSqlQuery& q) {
                const db::Row row(q);
                while (q.next()) {
                    UebernahmeZeile z;
                    z.bdtid = row.id(B::bdt_nid);
                    z.position = row.text(B::bdt_npos).trimmed();
                    z.text = row.text(B::bdt_mpos).left(50);
                    z.menge = dezimal(row.value(B::bdt_nmenge));
                    z.mengeOrg = articles::rechnen::sub(z.menge, dezimal(row.value(B::bdt_nueber)));
                    if (z.mengeOrg.sign() < 0)
                        z.mengeOrg = Decimal();
                    z.menge2 = z.mengeOrg;
                    zeilen.push_back(z);
                }
                return 0;
            });
    return zeilen;
}

void allesUebernehmen(std::vector<UebernahmeZeile>& zeilen) {
    for (UebernahmeZeile& z : zeilen)
        z.menge2 = z.menge;
}

void alleMengenAufNull(std::vector<UebernahmeZeile>& zeilen) {
    for (UebernahmeZeile& z : zeilen)
        z.menge2 = Decimal();
}

bool vollstaendig(const std::vector<UebernahmeZeile>& zeilen) {
    for (const UebernahmeZeile& z : zeilen)
        if (z.menge2 < z.mengeOrg)
            return false;
    return true;
}

QStringList ueberschritteneMengen(const std::vector<UebernahmeZeile>& zeilen) {
    QStringList zeilenTexte;
    for (const UebernahmeZeile& z : zeilen)
        if (z.menge2 > z.mengeOrg)
            zeilenTexte << QStringLiteral("Pos. ") + z.position + QStringLiteral(" Menge wird überschritten");
    return zeilenTexte;
}

std::optional<bool> posueber3Bestaetigen(const std::vector<UebernahmeZeile>& zeilen) {
    if (const QStringList ueber = ueberschritteneMengen(zeilen); !ueber.isEmpty())
        if (frame::basemsgbox(ueber.join(QLatin1Char('\n')) + QStringLiteral("\nTrotzdem fortsetzen ?"),
                              frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Menge überschritten")) != frame::ResultYes)
            return std::nullopt;
    if (!vollstaendig(zeilen))
        return false;
    return frame::basemsgbox(QStringLiteral("Ist die Bestellung damit vollständig berechnet"),
                             frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Erledigt")) == frame::ResultYes;
}

Decimal offeneFracht(db::Database& db, qint64 besid) {
    const QString nein = db.falseLiteral();
    const auto kopf = db.firstRow(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::bes_nfracht, S::kTable, S::bes_nid).arg(nein),
        {besid});
    Decimal berechnet;
    db.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = %2 AND \"row_deleted\" = %1", M::maf_nmenge, M::maf_npreis,
                        M::kTable, M::maf_nbesid, M::maf_lfracht)
                .arg(nein, db.trueLiteral()),
            {besid}, [&](QSqlQuery& q) {
                const db::Row row(q);
                while (q.next())
                    berechnet = articles::rechnen::add(berechnet,
                                                       articles::rechnen::mul(dezimal(row.value(M::maf_nmenge)), dezimal(row.value(M::maf_npreis))));
                return 0;
            });
    return articles::rechnen::sub(kopf ? dezimal(kopf->value(0)) : Decimal(), berechnet);
}

QString frachtFrage(const Decimal& betrag) {
    const QString zahl = QLocale().toString(betrag.toDouble(), 'f', 2);
    return QStringLiteral("Es sind ") + zahl.rightJustified(10) + QStringLiteral(" €") +
           QStringLiteral(" Fracht noch nicht berechnet, übernehmen?");
}

Rechnungsvorgabe rechnungsvorgabe(db::Database& db, const Erfassungsmodus& modus) {
    Rechnungsvorgabe v;
    if (!modus.rechnung())
        return v;
    db.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", R::erg_nadrid, R::erg_crgnr, R::kTable, R::erg_nid)
                .arg(db.falseLiteral()),
            {modus.nergid}, [&](QSqlQuery& q) {
                if (!q.next())
                    return;
                const db::Row row(q);
                v.lieferant = row.id(R::erg_nadrid);
                v.rechnungsnr = row.text(R::erg_crgnr).trimmed();
            });
    return v;
}

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }

std::optional<QSqlRecord> bestellung(db::Database& db, qint64 besid) {
    return db.firstRow(db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::kTable, S::bes_nid)
                           .arg(db.falseLiteral()),
                       {besid});
}

// The document the lines are charged to (step 5): the form's in the order modes; in invoice
// mode the order's sales document, else the order, project or burn order of its number.
qint64 zielbeleg(db::Database& db, const Erfassungsmodus& modus, const QSqlRecord& kopf) {
    if (!modus.rechnung())
        return modus.naufid;
    const qint64 beleg = kopf.value(n(S::bes_naufid)).toLongLong();
    const QString nummer = kopf.value(n(S::bes_caufnr)).toString().trimmed();
    if (beleg != 0 || nummer.isEmpty())
        return beleg;
    return db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE TRIM({}) = ? AND {} IN (11, 666, 777) AND \"row_deleted\" = %1",
                                 AU::auf_nid, AU::kTable, AU::auf_cfaufnr, AU::auf_nstatus)
                         .arg(db.falseLiteral()),
                     {nummer})
        .toLongLong();
}

// What every line of the take-over shares, read once from the order and its supplier.
struct Kopfwerte {
    Rechnungsvorgabe vorgabe;
    qint64 lieferant = 0;
    QString kurz;          // the supplier's short name
    Decimal faktor;        // what the order's discount leaves of a price
    qint64 beleg = 0;      // the document the lines are charged to
    Stueckeinheit stueck;
    qint64 ust = 0;
};

Kopfwerte kopfwerteLesen(db::Database& db, const Uebernahme& u, const QSqlRecord& kopf) {
    Kopfwerte k;
    k.vorgabe = rechnungsvorgabe(db, u.modus);
    k.lieferant = kopf.value(n(S::bes_nadrid)).toLongLong();
    if (const auto adr = db.firstRow(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AD::adr_cmatch, AD::kTable, AD::adr_nid), {k.lieferant}))
        k.kurz = adr->value(0).toString().trimmed();
    k.faktor = div(articles::rechnen::sub(articles::rechnen::zahl(100), dezimal(kopf.value(n(S::bes_nrab)))), articles::rechnen::zahl(100));
    k.beleg = zielbeleg(db, u.modus, kopf);
    k.stueck = stueckeinheit(db);
    k.ust = kopf.value(n(S::bes_nust)).toLongLong();
    return k;
}

struct Artikelwerte {
    QString kurz;
    qint64 kostenart = 0;
    QDate preisstand;  // of the article's first marked supplier row
};

// The articles of the order's positions, each read once.
std::map<qint64, Artikelwerte> artikelwerteLesen(db::Database& db, qint64 besid) {
    const QString nein = db.falseLiteral();
    std::map<qint64, Artikelwerte> artikelwerte;
    db.read(db::sqlText(u"SELECT a.{}, a.{}, a.{}, (SELECT MIN(l.{}) FROM {} l WHERE l.{} = a.{} AND l.{} = %2 AND l.\"row_deleted\" = %1 "
                        u"AND l.{} = (SELECT MIN(l2.{}) FROM {} l2 WHERE l2.{} = a.{} AND l2.{} = %2 AND l2.\"row_deleted\" = %1)) AS {} "
                        u"FROM {} a WHERE a.{} IN (SELECT b.{} FROM {} b WHERE b.{} = ?)",
                        A::art_nid, A::art_ckbez, A::art_ngrpid, L::arl_dpreis, L::kTable, L::arl_nartid, A::art_nid, L::arl_lkz,
                        L::arl_nid, L::arl_nid, L::kTable, L::arl_nartid, A::art_nid, L::arl_lkz, kPreisdatum, A::kTable, A::art_nid,
                        B::bdt_nartid, B::kTable, B::bdt_nbesid)
                .arg(nein, db.trueLiteral()),
            {besid}, [&](QSqlQuery& q) {
                const db::Row row(q);
                while (q.next()) {
                    const QDate d = row.value(kPreisdatum).toDate();
                    artikelwerte[row.id(A::art_nid)] = {row.text(A::art_ckbez).trimmed(), row.id(A::art_ngrpid),
                                                        d.isValid() && d.year() > 1 ? d : QDate()};
                }
                return 0;
            });
    return artikelwerte;
}

// The values of a position's capture line.
stock::FieldValues zeilenwerte(const UebernahmeZeile& z, const Uebernahme& u, const Kopfwerte& k, const Artikelwerte* art,
                               const std::function<Value(const char*)>& v) {
    const qint64 artikel = v(B::bdt_nartid).toInt();
    const bool mitArtikel = artikel != 0 && art;
    const Decimal preis = articles::rechnen::mul(v(B::bdt_npreis).toDecimal(), k.faktor);
    const int vpe = std::max(1, int(v(B::bdt_nvpe).toInt()));
    const qint64 einheit = v(B::bdt_neinid).toInt();
    const qint64 einheit2 = v(B::bdt_neinid2).toInt();
    const QString text = v(B::bdt_mpos).toString();
    return {{M::maf_naufid, Value(k.beleg)},
            {M::maf_nergid, Value(u.modus.nergid)},
            {M::maf_cregnr, Value(k.vorgabe.rechnungsnr)},
            {M::maf_nbdtid, Value(z.bdtid)},
            {M::maf_nbesid, Value(u.besid)},
            {M::maf_nmenge, Value::numeric(z.menge2, 3)},
            {M::maf_nartid, Value(artikel)},
            {M::maf_npreis, Value::numeric(articles::rechnen::runden(preis, 2), 2)},
            {M::maf_npreisf, Value::numeric(articles::rechnen::runden(preis, 4), 4)},
            {M::maf_nek, Value::numeric(articles::rechnen::runden(div(v(B::bdt_npreis2).toDecimal(), articles::rechnen::zahl(vpe)), 3), 3)},
            {M::maf_neinid, Value(einheit != 0 ? einheit : k.stueck.id)},
            {M::maf_neinid2, Value(einheit2 != 0 ? einheit2 : k.stueck.id)},
            {M::maf_ngrpid, Value(mitArtikel ? art->kostenart : qint64(0))},
            {M::maf_cbez, Value((mitArtikel ? art->kurz : ersteZeile(text)).left(50))},
            {M::maf_mbez, Value::memo(text)},
            {M::maf_b, Value::numeric(v(B::bdt_nbreit).toDecimal(), 1)},
            {M::maf_h, Value::numeric(v(B::bdt_nhoch).toDecimal(), 1)},
            {M::maf_nadrid, Value(k.lieferant)},
            {M::maf_clief, Value(k.kurz)},
            {M::maf_dpreis, Value(mitArtikel ? art->preisstand : QDate())},
            {M::maf_ckto, Value(v(B::bdt_ckonto).toString().trimmed())},
            {M::maf_ckostst, Value(v(B::bdt_ckostst).toString().trimmed())},
            {M::maf_cbukreis, Value(v(B::bdt_cbukreis).toString().trimmed())},
            {M::maf_ngew, Value::numeric(v(B::bdt_ngew).toDecimal(), 3)},
            {M::maf_nvpe, Value(int(v(B::bdt_nvpe).toInt()))},
            {M::maf_lman, Value(v(B::bdt_lman).toBool())},
            {M::maf_nrab, Value::numeric(v(B::bdt_nrab).toDecimal(), 2)},
            {M::maf_ntz, Value::numeric(v(B::bdt_ntz).toDecimal(), 2)},
            {M::maf_ntza, Value::numeric(v(B::bdt_ntza).toDecimal(), 4)},
            {M::maf_ntzb, Value::numeric(v(B::bdt_ntzb).toDecimal(), 4)},
            {M::maf_nust, Value(k.ust)}};
}

stock::FieldValues frachtwerte(const Uebernahme& u, const Kopfwerte& k) {
    return {{M::maf_naufid, Value(k.beleg)}, {M::maf_nergid, Value(u.modus.nergid)}, {M::maf_cregnr, Value(k.vorgabe.rechnungsnr)},
            {M::maf_nmenge, Value::numeric(Decimal(1), 3)}, {M::maf_npreiso, Value::numeric(u.fracht, 4)},
            {M::maf_npreis, Value::numeric(u.fracht, 2)}, {M::maf_npreisf, Value::numeric(u.fracht, 4)}, {M::maf_nek, Value::numeric(u.fracht, 3)},
            {M::maf_neinid, Value(k.stueck.id)}, {M::maf_neinid2, Value(k.stueck.id)}, {M::maf_cbez, Value(QStringLiteral("Fracht"))},
            {M::maf_nadrid, Value(k.lieferant)}, {M::maf_clief, Value(k.kurz)}, {M::maf_lfracht, Value(true)},
            {M::maf_nbesid, Value(u.besid)}};
}

// Fields of a cursor by name, each looked up once: every row names the same fields in the same order.
class Feldplaetze {
public:
    explicit Feldplaetze(const db::Cursor& c) : c_(c) {}
    int operator()(std::size_t i, const char* feld) {
        if (i >= plaetze_.size())
            plaetze_.resize(i + 1, {nullptr, -1});
        if (plaetze_[i].first != feld)
            plaetze_[i] = {feld, c_.fieldIndex(n(feld))};
        return plaetze_[i].second;
    }

private:
    const db::Cursor& c_;
    std::vector<std::pair<const char*, int>> plaetze_;
};

// The capture lines, a line per taken position and the freight last, each written as a row of
// its own through the commit pipeline; their keys in that order.
std::vector<qint64> zeilenSchreiben(db::DataSession& session, const db::Cursor& pc, const std::map<qint64, int>& positionen, const Uebernahme& u,
                                    const Kopfwerte& k, const std::map<qint64, Artikelwerte>& artikelwerte) {
    std::vector<qint64> ids;
    Feldplaetze platz(pc);
    for (const UebernahmeZeile& z : u.zeilen) {
        if (z.menge2.sign() <= 0)
            continue;
        const auto gefunden = positionen.find(z.bdtid);
        if (gefunden == positionen.end())
            continue;
        std::size_t gelesen = 0;
        const auto v = [&](const char* f) { return pc.value(gefunden->second, platz(gelesen++, f)); };
        const auto art = artikelwerte.find(v(B::bdt_nartid).toInt());
        gelesen = 0;
        ids.push_back(stock::insertRow(session, M::kTable, zeilenwerte(z, u, k, art == artikelwerte.end() ? nullptr : &art->second, v)));
    }
    if (u.frachtUebernehmen && !u.fracht.isZero())
        ids.push_back(stock::insertRow(session, M::kTable, frachtwerte(u, k)));
    return ids;
}

// The invoiced quantity from the committed lines of live incoming invoices, so that lines of
// the order modes and of an interim check never count; with the invoice numbers, per position.
std::map<qint64, std::pair<Decimal, std::set<QString>>> berechnetLesen(db::Database& db, qint64 besid) {
    std::map<qint64, std::pair<Decimal, std::set<QString>>> berechnet;
    db.read(db::sqlText(u"SELECT m.{}, m.{}, m.{} FROM {} m JOIN {} r ON r.{} = m.{} AND r.\"row_deleted\" = %1 "
                        u"WHERE m.{} IN (SELECT b.{} FROM {} b WHERE b.{} = ?) AND m.{} > 0 AND m.\"row_deleted\" = %1",
                        M::maf_nbdtid, M::maf_nmenge, M::maf_cregnr, M::kTable, R::kTable, R::erg_nid, M::maf_nergid, M::maf_nbdtid,
                        B::bdt_nid, B::kTable, B::bdt_nbesid, M::maf_nergid)
                .arg(db.falseLiteral()),
            {besid}, [&](QSqlQuery& q) {
                const db::Row row(q);
                while (q.next()) {
                    auto& [summe, nummern] = berechnet[row.id(M::maf_nbdtid)];
                    summe = articles::rechnen::add(summe, dezimal(row.value(M::maf_nmenge)));
                    nummern.insert(row.text(M::maf_cregnr).trimmed());
                }
                return 0;
            });
    return berechnet;
}

// Each taken position: its invoiced quantity, its checked mark and its invoice number
// ("diverse" for several).
void positionenAbrechnen(db::DataSession& session, db::Cursor& pc, const std::map<qint64, int>& positionen, const std::vector<qint64>& genommen,
                         const Uebernahme& u) {
    auto berechnet = berechnetLesen(session.database(), u.besid);
    const int fUeber = pc.fieldIndex(n(B::bdt_nueber)), fGeprueft = pc.fieldIndex(n(B::bdt_lgeprueft)), fNummer = pc.fieldIndex(n(B::bdt_crgnr));
    for (qint64 bdt : genommen) {
        const auto gefunden = positionen.find(bdt);
        if (gefunden == positionen.end())
            continue;
        const auto& [summe, nummern] = berechnet[bdt];
        const QString nummer = nummern.empty() ? QString() : nummern.size() == 1 ? *nummern.begin() : QStringLiteral("diverse");
        pc.setValue(gefunden->second, fUeber, Value::numeric(summe, 3));
        pc.setValue(gefunden->second, fGeprueft, Value(u.geprueft));
        pc.setValue(gefunden->second, fNummer, Value(nummer));
    }
    if (const db::CommitResult r = session.commit(pc); !r.ok)
        throw std::runtime_error((r.conflicts.empty() ? r.error : r.conflictText()).toStdString());
}

}  // namespace

UebernahmeErgebnis uebernehmen(db::Database& db, const Uebernahme& u) {
    UebernahmeErgebnis ergebnis;
    db::DataSession session(db);
    frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
    std::vector<qint64> genommen;
    for (const UebernahmeZeile& z : u.zeilen)
        if (z.menge2.sign() > 0)
            genommen.push_back(z.bdtid);
    try {
        db::DataSession::ServerTimeScope zeit(session);
        db.begin(db::Database::TxMode::Immediate);
        db.holdRows(n(B::kTable), n(B::bdt_nid), genommen);
        const auto kopf = bestellung(db, u.besid);
        if (!kopf) {
            db.rollback();
            ergebnis.fehler = QStringLiteral("Bestellung nicht gefunden");
            return ergebnis;
        }
        const Kopfwerte k = kopfwerteLesen(db, u, *kopf);
        // The order's positions, read once.
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} = ?", B::bdt_nbesid);
        spec.params = {u.besid};
        db::Cursor& pc = session.openTable(n(B::kTable), n(B::kTable), spec);
        std::map<qint64, int> positionen;
        for (int r = 0; r < pc.rowCount(); ++r)
            positionen.emplace(pc.value(r, pc.fieldIndex(n(B::bdt_nid))).toInt(), r);
        // Any failure gives the whole take-over up: the lines and their history rows travel together.
        const db::Database::InsertBatch stapel(db);
        ergebnis.zeilen = zeilenSchreiben(session, pc, positionen, u, k, artikelwerteLesen(db, u.besid));
        stock::updateRow(session, S::kTable, S::bes_nid, u.besid, {{S::bes_lueber, Value(u.lueber)}});
        positionenAbrechnen(session, pc, positionen, genommen, u);
        db.commit();
        ergebnis.ok = true;
    } catch (const std::exception& e) {
        db.rollback();
        ergebnis.zeilen.clear();
        ergebnis.fehler = frame::userErrorMessage(e);
    }
    return ergebnis;
}

UebernahmeErgebnis ausBestellungUebernehmen(db::Database& db, const Erfassungsmodus& modus, qint64 besid,
                                            const std::vector<UebernahmeZeile>& zeilen, bool lueber) {
    Uebernahme u;
    u.modus = modus;
    u.besid = besid;
    u.zeilen = zeilen;
    u.lueber = lueber;
    if (!bestellung(db, besid)) {
        UebernahmeErgebnis r;
        r.fehler = QStringLiteral("Bestellung nicht gefunden");
        frame::basemsgbox(r.fehler, frame::IconStop);
        return r;
    }
    u.fracht = offeneFracht(db, besid);
    if (!u.fracht.isZero())
        u.frachtUebernehmen = frame::basemsgbox(frachtFrage(u.fracht), frame::ButtonsYesNo | frame::IconQuestion,
                                                QStringLiteral("Fracht")) == frame::ResultYes;
    u.geprueft = frame::basemsgbox(QStringLiteral("Möchten Sie die Bestellposition(en) auf geprüft setzen?"),
                                   frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Geprüft")) == frame::ResultYes;
    UebernahmeErgebnis r = uebernehmen(db, u);
    if (!r.ok)
        frame::basemsgbox(r.fehler, frame::IconStop, QStringLiteral("Übernehmen aus Bestellung"));
    return r;
}

}  // namespace mivo::purchase::materials
