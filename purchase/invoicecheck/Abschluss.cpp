#include "purchase/invoicecheck/Abschluss.h"

#include "articles/MengeBerechnen.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "purchase/Betraege.h"
#include "purchase/Preiseintrag.h"
#include "purchase/Statuspruefung.h"
#include "purchase/invoicecheck/Rechnungspruefung.h"
#include "purchase/invoicecheck/Zwischenstand.h"
#include "schema/Fields.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"

#include <QMap>
#include <QSqlQuery>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>

namespace mivo::purchase::invoicecheck {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;
namespace M = F::materf;
namespace E = F::eingangsrg;
using db::Decimal;
using db::Value;

namespace {

const Decimal kHundert(100);
const Decimal kTausend(1000);
QString n(const char* f) { return QString::fromUtf8(f); }
Decimal abzug(const Decimal& x, const Decimal& p) { return geteilt(mal(x, minus(kHundert, p)), kHundert, 10); }
Decimal dz(const QVariant& v) { return stock::toDecimal(v); }
Value zahl(const Decimal& d, int stellen) { return Value::numeric(gerundet(d, stellen), stellen); }
QString text(const QString& t, int breite) { return t.trimmed().left(breite); }
QString ids(const std::set<qint64>& s) {
    QStringList t;
    for (const qint64 id : s)
        t << QString::number(id);
    return t.join(u',');
}

// A refusal inside the transaction: rolled back, told with this text.
struct Abbruch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the finishing reads of a position before writing it.
struct Position {
    qint64 nartid = 0, neinid = 0, neinid2 = 0, ngrpid = 0, nform = 0;
    Decimal nmenge, nueber, npreiso, npreis, npreis2, ngew, nbreit, nhoch, ntief, ndu, ndu2, ndick;
    qint64 nvpe = 0;
    bool lman = false;
    QString mpos, ckostst, ckonto;
};

std::map<qint64, Position> positionenLesen(db::Database& d, const std::set<qint64>& bdtids) {
    std::map<qint64, Position> out;
    if (bdtids.empty())
        return out;
    QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} "
                                     u"WHERE {} IN (%2) AND \"row_deleted\" = %1",
                                     B::bdt_nid, B::bdt_nartid, B::bdt_neinid, B::bdt_neinid2, B::bdt_ngrpid, B::bdt_nform, B::bdt_nmenge,
                                     B::bdt_nueber, B::bdt_npreiso, B::bdt_npreis, B::bdt_npreis2, B::bdt_ngew, B::bdt_nbreit, B::bdt_nhoch,
                                     B::bdt_ntief, B::bdt_ndu, B::bdt_ndu2, B::bdt_ndick, B::bdt_nvpe, B::bdt_lman, B::bdt_mpos, B::bdt_ckostst,
                                     B::bdt_ckonto, B::kTable, B::bdt_nid)
                             .arg(d.falseLiteral(), ids(bdtids)));
    while (q.next()) {
        Position p;
        p.nartid = q.value(1).toLongLong();
        p.neinid = q.value(2).toLongLong();
        p.neinid2 = q.value(3).toLongLong();
        p.ngrpid = q.value(4).toLongLong();
        p.nform = q.value(5).toLongLong();
        p.nmenge = dz(q.value(6));
        p.nueber = dz(q.value(7));
        p.npreiso = dz(q.value(8));
        p.npreis = dz(q.value(9));
        p.npreis2 = dz(q.value(10));
        p.ngew = dz(q.value(11));
        p.nbreit = dz(q.value(12));
        p.nhoch = dz(q.value(13));
        p.ntief = dz(q.value(14));
        p.ndu = dz(q.value(15));
        p.ndu2 = dz(q.value(16));
        p.ndick = dz(q.value(17));
        p.nvpe = q.value(18).toLongLong();
        p.lman = db::fromVariant(q.value(19)).toBool();
        p.mpos = q.value(20).toString();
        p.ckostst = q.value(21).toString().trimmed();
        p.ckonto = q.value(22).toString().trimmed();
        out.emplace(q.value(0).toLongLong(), p);
    }
    return out;
}

// What a document gives its cost lines: its order, else the order its order text names.
struct Belegdaten {
    qint64 naufid = 0;
};

QString ersteZeile(const QString& t) {
    QString s = t;
    for (const QChar c : {QChar(u'\r'), QChar(u'\n')})
        if (const qsizetype i = s.indexOf(c); i >= 0)
            s.truncate(i);
    return s;
}

// Step 10.1: the account of a ticked row against its VAT's kind.
bool steuerartFalsch(db::Database& d, const Rechnungspruefung& p, const Pruefzeile& z) {
    namespace K = F::konten;
    const qint64 ust = z.ust != 0 ? z.ust : p.kopf().nust;
    if (ust == 0)
        return false;
    QVariant art;
    if (!z.aufwandskonto.trimmed().isEmpty())
        art = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE UPPER(TRIM({})) = ? AND \"row_deleted\" = %1 ORDER BY {}", K::kon_nust, K::kTable,
                                   K::kon_ckonto, K::kon_nid)
                           .arg(d.falseLiteral()),
                       {z.aufwandskonto.trimmed().toUpper()});
    else if (p.kopf().nkonid != 0)
        art = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kon_nust, K::kTable, K::kon_nid), {p.kopf().nkonid});
    else
        return false;
    if (art.toInt() == 0)
        return false;
    const std::optional<Ustsatz> s = p.ustsatz(ust);
    return s && s->art != art.toInt();
}

}  // namespace

Abschlussergebnis abschliessen(Rechnungspruefung& p) {
    Abschlussergebnis out;
    db::Database& d = p.database();
    Rechnungskopf& k = p.kopf();
    const auto stopp = [&out](const QString& text, int typ, const QString& titel) {
        out.fehler = text;
        frame::basemsgbox(text, typ, titel);
        return out;
    };
    // 2.–6. The header.
    if (frame::getglobsetting(QStringLiteral("Pflichteingabe Belegnummer"), QStringLiteral("0")).trimmed() == u"1" && k.cbelegnr.trimmed().isEmpty())
        return stopp(QStringLiteral("Bitte geben Sie eine Belegnummer ein!"), frame::IconExclamation, QStringLiteral("mivo"));
    if (k.crgnr.trimmed().isEmpty())
        return stopp(QStringLiteral("Bitte geben Sie eine Rechnungs-Nr. ein"), 0, QStringLiteral("Eingabefehler"));
    if (frame::getglobsetting(QStringLiteral("EingangDoppelteRechnungsnummer"), QStringLiteral("0")).trimmed() == u"1") {
        const QVariant erste = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} IN (0, 1) AND {} = ? AND {} <> ? AND \"row_deleted\" = %1 "
                                                    u"ORDER BY {}",
                                                    E::erg_nid, E::kTable, E::erg_nadrid, E::erg_nart, E::erg_crgnr, E::erg_nid, E::erg_nid)
                                            .arg(d.falseLiteral()),
                                        {k.adrid, k.crgnr.trimmed(), k.ergid});
        if (!erste.isNull() &&
            d.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", M::kTable, M::maf_nergid).arg(d.falseLiteral()),
                     {erste.toLongLong()})
                    .toInt() > 0)
            return stopp(QStringLiteral("Bitte geben Sie eine andere Rechnungsnummer ein, da diese schon vorhanden ist."), frame::IconStop,
                         QStringLiteral("Eingabefehler"));
    }
    if (!k.ddatum.isValid())
        return stopp(QStringLiteral("Bitte geben Sie ein Rechnungs-Datum ein"), 0, QStringLiteral("Eingabefehler"));
    if (k.cbukreis.trimmed().isEmpty())
        return stopp(QStringLiteral("Bitte geben Sie einen Buchungskreis ein"), 0, QStringLiteral("Eingabefehler"));

    // 7. From here a stop leaves the state stored as by "Speichern".
    for (Pruefzeile& z : p.zeilen()) {
        z.menge = gerundet(z.menge, 3);
        for (QString* t : {&z.rechnung, &z.kostenstelle, &z.aufwandskonto, &z.buchungskreis})
            *t = t->trimmed();
    }
    if (!p.speichern(false)) {
        out.fehler = QStringLiteral("Die Rechnungsprüfung wurde nicht gespeichert.");
        return out;
    }
    out.ergid = k.ergid;

    // 8.
    const QString match = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::adresse::adr_cmatch, F::adresse::kTable, F::adresse::adr_nid),
                                   {k.adrid})
                              .toString()
                              .trimmed();
    bool einer = false;
    for (const Pruefzeile& z : p.zeilen())
        einer = einer || z.geprueft;
    if (!einer)
        return stopp(QStringLiteral("Sie haben nichts ausgewählt"), 0, QString());

    // 9.–11.
    frame::setStatusText(QStringLiteral("Daten werden gespeichert"));
    for (const Pruefzeile& z : p.zeilen())
        if (z.geprueft && steuerartFalsch(d, p, z))
            out.steuerFehler << QStringLiteral("%1 %2: %3").arg(z.pos.trimmed(), z.produkt.trimmed(), kFalscheSteuerart);
    if (!out.steuerFehler.isEmpty()) {
        frame::setStatusText(QString());
        return stopp(QStringLiteral("Fehler: \r") + out.steuerFehler.join(u'\r'), 0, QStringLiteral("Falsche Steuerart"));
    }

    QStringList nullMengen;
    db::DataSession session(d);
    frame::attachStandardHooks(session, p.user());
    try {
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        if (!p.gehalten())
            throw Abbruch("Die Sperre der Bestellungen ist verloren gegangen; die Rechnungsprüfung muss neu geöffnet werden.");
        std::set<qint64> bdtids, aubids, besids;
        for (const Pruefzeile& z : p.zeilen()) {
            bdtids.insert(z.bdtid);
            besids.insert(z.besid);
            if (z.aubid != 0)
                aubids.insert(z.aubid);
        }
        d.holdRows(n(B::kTable), n(B::bdt_nid), std::vector<qint64>(bdtids.begin(), bdtids.end()));
        std::map<qint64, Position> positionen = positionenLesen(d, bdtids);
        // What another workstation invoiced meanwhile would be invoiced twice: refused.
        QMap<qint64, Decimal> linkBerechnet;
        if (!aubids.empty()) {
            QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (%1)", L::aub_nid, L::aub_nueber, L::kTable, L::aub_nid).arg(ids(aubids)));
            while (q.next())
                linkBerechnet[q.value(0).toLongLong()] = dz(q.value(1));
        }
        for (const Pruefzeile& z : p.zeilen()) {
            const auto pos = positionen.find(z.bdtid);
            if (pos == positionen.end())
                continue;
            const Decimal jetzt = z.aubid != 0 ? linkBerechnet.value(z.aubid) : pos->second.nueber;
            if (jetzt != z.berechnet)
                throw Abbruch(QStringLiteral("Position %1 wurde inzwischen an einem anderen Arbeitsplatz berechnet; "
                                             "bitte öffnen Sie die Rechnungsprüfung neu.")
                                  .arg(z.pos.trimmed())
                                  .toStdString());
        }

        // The piece unit, the orders of the documents, the sales positions' orders.
        const qint64 stueck = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4 AND \"row_deleted\" = %1 ORDER BY {}", F::mengeneinheit::ein_nid,
                                                   F::mengeneinheit::kTable, F::mengeneinheit::ein_ntyp, F::mengeneinheit::ein_nid)
                                           .arg(d.falseLiteral()))
                                  .toLongLong();
        QMap<qint64, qint64> belegAuftrag;
        {
            namespace A = F::auftrag;
            QSqlQuery q = d.exec(db::sqlText(u"SELECT b.{}, b.{}, (SELECT MIN(a.{}) FROM {} a WHERE a.{} IN (11, 666, 777) AND TRIM(a.{}) = TRIM(b.{}) "
                                             u"AND TRIM(b.{}) <> '' AND a.\"row_deleted\" = %1) FROM {} b WHERE b.{} IN (%2)",
                                             S::bes_nid, S::bes_naufid, A::auf_nid, A::kTable, A::auf_nstatus, A::auf_cfaufnr, S::bes_caufnr,
                                             S::bes_caufnr, S::kTable, S::bes_nid)
                                     .arg(d.falseLiteral(), ids(besids)));
            while (q.next())
                belegAuftrag[q.value(0).toLongLong()] = q.value(1).toLongLong() != 0 ? q.value(1).toLongLong() : q.value(2).toLongLong();
        }
        QMap<qint64, qint64> adtAuftrag;
        {
            std::set<qint64> adts;
            for (const Pruefzeile& z : p.zeilen())
                if (z.adtid != 0)
                    adts.insert(z.adtid);
            if (!adts.empty()) {
                namespace P = F::auftragdetail;
                QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (%1)", P::adt_nid, P::adt_naufid, P::kTable, P::adt_nid).arg(ids(adts)));
                while (q.next())
                    adtAuftrag[q.value(0).toLongLong()] = q.value(1).toLongLong();
            }
        }
        QMap<qint64, std::pair<QString, qint64>> artikel;  // short text, cost type
        QMap<qint64, QDate> preisdatum;
        {
            std::set<qint64> arts;
            for (const auto& [id, pos] : positionen)
                if (pos.nartid > 0)
                    arts.insert(pos.nartid);
            if (!arts.empty()) {
                namespace A = F::artikel;
                namespace R = F::artlief;
                QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (%1)", A::art_nid, A::art_ckbez, A::art_ngrpid, A::kTable, A::art_nid)
                                         .arg(ids(arts)));
                while (q.next())
                    artikel[q.value(0).toLongLong()] = {q.value(1).toString().trimmed(), q.value(2).toLongLong()};
                QSqlQuery r = d.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (%3) AND {} = %2 AND \"row_deleted\" = %1 ORDER BY {} DESC",
                                                 R::arl_nartid, R::arl_dpreis, R::kTable, R::arl_nartid, R::arl_lkz, R::arl_nid)
                                         .arg(d.falseLiteral(), d.trueLiteral(), ids(arts)));
                while (r.next())
                    preisdatum[r.value(0).toLongLong()] = db::fromVariant(r.value(1)).toDate();
            }
        }

        std::optional<articles::Kalkulation> kalk;
        const Pruefzeile* letzte = nullptr;
        qint64 letzterAuftrag = 0;
        const bool jePosition = std::none_of(p.zeilen().begin(), p.zeilen().end(), [](const Pruefzeile& z) { return z.aubid != 0; });
        // 12. Every row, ticked or not.
        for (const Pruefzeile& z : p.zeilen()) {
            const qint64 ust = z.ust != 0 ? z.ust : k.nust;
            const Decimal rabatt2 = p.mehrere() ? z.rabatt2 : Decimal();
            const auto it = positionen.find(z.bdtid);
            if (it == positionen.end())
                continue;
            Position& pos = it->second;
            letzte = &z;
            // c. Purchase prices.
            Decimal p0 = pos.npreiso, p2 = pos.npreis2, preis = pos.npreis, w = pos.ngew;
            if (z.preis != pos.npreiso) {
                Decimal q(1);
                if (pos.nartid > 0) {
                    if (!kalk)
                        kalk.emplace(session);
                    articles::MengeEingabe e;
                    e.nartid = pos.nartid;
                    e.nbreit = pos.nbreit;
                    e.nhoch = pos.nhoch;
                    e.ntief = pos.ntief;
                    e.ndu = pos.ndu;
                    e.ndick = pos.ndick;
                    e.nform = pos.nform;
                    e.lman = pos.lman;
                    e.ngew = pos.ngew;
                    const articles::MengeErgebnis r = kalk->menge_berechnen(e);
                    q = r.nmenge;
                    w = r.ngew;
                }
                p0 = z.preis;
                preis = plus(plus(prozentual(abzug(plus(plus(p0, mal(pos.ngew, z.lz)), geteilt(mal(pos.ngew, z.sz), kTausend, 10)), z.rabatt), z.tz, 10),
                                  z.zuschlag1),
                             z.zuschlag2);
                // No quantity of one unit in the price unit: the price per price unit stays.
                if (!q.isZero())
                    p2 = mal(geteilt(p0, q, 10), Decimal(pos.nvpe == 0 ? 1 : pos.nvpe));
            }
            // d. Booking prices.
            Decimal b2 = z.preis;
            if (!z.gewicht.isZero() && !z.bestellmenge.isZero()) {
                const Decimal jeEinheit = geteilt(z.gewicht, z.bestellmenge, 10);
                if (!z.lz.isZero())
                    b2 = plus(b2, mal(jeEinheit, z.lz));
                if (!z.sz.isZero())
                    b2 = plus(b2, geteilt(mal(jeEinheit, z.sz), kTausend, 10));
            }
            b2 = plus(plus(prozentual(abzug(b2, z.rabatt), z.tz, 10), z.zuschlag1), z.zuschlag2);
            const Decimal b3 = abzug(b2, rabatt2);
            // e.–g. Invoiced quantities.
            Decimal u = plus(z.berechnet, z.menge);
            stock::FieldValues werte;
            if (z.aubid != 0) {
                stock::updateRow(session, L::kTable, L::aub_nid, z.aubid, {{L::aub_nueber, zahl(u, 3)}});
                u = dz(d.scalar(db::sqlText(u"SELECT SUM({}) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", L::aub_nueber, L::kTable, L::aub_nbdtid)
                                    .arg(d.falseLiteral()),
                                {z.bdtid}));
            } else {
                pos.ckostst = text(z.kostenstelle, 10);
                pos.ckonto = text(z.aufwandskonto, 10);
                werte.push_back({B::bdt_ckostst, Value(pos.ckostst)});
                werte.push_back({B::bdt_ckonto, Value(pos.ckonto)});
            }
            pos.nueber = u;
            werte.push_back({B::bdt_lgeprueft, Value(z.geprueft)});
            werte.push_back({B::bdt_nueber, zahl(u, 3)});
            if (z.geprueft && u.isZero())
                nullMengen << QStringLiteral("Die berechnete Menge wurde für Position %1 auf Null gesetzt!\rDas kann nicht richtig sein!\r"
                                             "Bitte melden Sie sich bei der Tessavorn GmbH\r\rsum_ueber = %2\rcur_auswahl.berechnet = %3\r"
                                             "cur_auswahl.menge = %4\rISNULL(cur_auswahl.aub_nid) = %5\rax(1) = %6")
                                  .arg(z.npos, u.toString(), z.berechnet.toString(), z.menge.toString(),
                                       z.aubid == 0 ? QStringLiteral(".T.") : QStringLiteral(".F."), z.aubid == 0 ? QStringLiteral("-1") : u.toString());
            if (z.geprueft) {
                werte.push_back({B::bdt_nust, Value(ust)});
                werte.push_back({B::bdt_crgnr, Value(text(z.rechnung.isEmpty() ? k.crgnr : z.rechnung, 30))});
            }
            if (p.preiseBestellung) {
                werte.push_back({B::bdt_npreis2, zahl(p2, 3)});
                werte.push_back({B::bdt_npreis, zahl(preis, 2)});
                werte.push_back({B::bdt_npreiso, zahl(p0, 3)});
                werte.push_back({B::bdt_nrab, zahl(z.rabatt, 2)});
                werte.push_back({B::bdt_ntz, zahl(z.tz, 2)});
                werte.push_back({B::bdt_ntza, zahl(z.zuschlag1, 4)});
                werte.push_back({B::bdt_ntzb, zahl(z.zuschlag2, 4)});
                werte.push_back({B::bdt_ngew, zahl(w, 3)});
                werte.push_back({B::bdt_nlz, zahl(z.lz, 2)});
                werte.push_back({B::bdt_nsz, zahl(z.sz, 3)});
            }
            stock::updateRow(session, B::kTable, B::bdt_nid, z.bdtid, werte);
            if (p.preiseArtikel) {
                QString cmsg;
                preisEintragen(session, z.bdtid, cmsg);
            }
            // n. The cost line's order and sales position.
            qint64 auftrag = belegAuftrag.value(z.besid);
            qint64 adt = 0;
            if (z.aufid != 0)
                auftrag = z.aufid;
            if (z.adtid != 0) {
                adt = z.adtid;
                auftrag = adtAuftrag.value(z.adtid, auftrag);
            }
            letzterAuftrag = auftrag;
            if (!z.geprueft || z.menge.isZero())
                continue;
            // o. The row's cost line.
            const auto art = artikel.constFind(pos.nartid);
            qint64 grp = pos.ngrpid;
            if (grp == 0 && art != artikel.constEnd())
                grp = art->second;
            stock::insertRow(session, M::kTable,
                             {{M::maf_naufid, Value(auftrag)},
                              {M::maf_nadtid, Value(adt)},
                              {M::maf_nergid, Value(k.ergid)},
                              {M::maf_cregnr, Value(text(z.rechnung, 20))},
                              {M::maf_nkalk3, zahl(-rabatt2, 2)},
                              {M::maf_nbdtid, Value(z.bdtid)},
                              {M::maf_nmenge, zahl(z.menge, 3)},
                              {M::maf_nartid, Value(pos.nartid)},
                              {M::maf_npreiso, zahl(z.preis, 4)},
                              {M::maf_npreis, zahl(b2, 2)},
                              {M::maf_npreisf, zahl(b3, 4)},
                              {M::maf_nek, zahl(p2, 3)},
                              {M::maf_neinid, Value(pos.neinid != 0 ? pos.neinid : stueck)},
                              {M::maf_neinid2, Value(pos.neinid2 != 0 ? pos.neinid2 : stueck)},
                              {M::maf_ngrpid, Value(grp)},
                              {M::maf_cbez, Value(text(art != artikel.constEnd() ? art->first : ersteZeile(pos.mpos), 50))},
                              {M::maf_mbez, Value::memo(pos.mpos)},
                              {M::maf_b, zahl(pos.nbreit, 1)},
                              {M::maf_h, zahl(pos.nhoch, 1)},
                              {M::maf_nadrid, Value(k.adrid)},
                              {M::maf_clief, Value(text(match, 50))},
                              {M::maf_dpreis, Value(pos.nartid > 0 ? preisdatum.value(pos.nartid) : QDate())},
                              {M::maf_ckto, Value(pos.ckonto)},
                              {M::maf_ckostst, Value(pos.ckostst)},
                              {M::maf_cbukreis, Value(text(z.buchungskreis.isEmpty() ? k.cbukreis : z.buchungskreis, 2))},
                              {M::maf_nbesid, Value(z.besid)},
                              {M::maf_ngew, zahl(w, 3)},
                              {M::maf_nvpe, Value(pos.nvpe)},
                              {M::maf_lman, Value(pos.lman)},
                              {M::maf_nlz, zahl(z.lz, 2)},
                              {M::maf_nsz, zahl(z.sz, 3)},
                              {M::maf_nrab, zahl(z.rabatt, 2)},
                              {M::maf_ntz, zahl(z.tz, 2)},
                              {M::maf_ntza, zahl(z.zuschlag1, 4)},
                              {M::maf_ntzb, zahl(z.zuschlag2, 4)},
                              {M::maf_lfracht, Value(false)},
                              {M::maf_nust, Value(ust)},
                              {M::maf_naubid, Value(z.aubid)}});
        }
        // j. With one row per position, the links of positions invoiced in full follow.
        if (jePosition) {
            std::set<qint64> voll;
            for (const auto& [id, pos] : positionen)
                if (pos.nueber >= pos.nmenge)
                    voll.insert(id);
            if (!voll.empty()) {
                QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (%2) AND \"row_deleted\" = %1", L::aub_nid, L::aub_nmenge, L::kTable,
                                                 L::aub_nbdtid)
                                         .arg(d.falseLiteral(), ids(voll)));
                std::vector<std::pair<qint64, Decimal>> links;
                while (q.next())
                    links.emplace_back(q.value(0).toLongLong(), dz(q.value(1)));
                q.finish();
                for (const auto& [id, menge] : links)
                    stock::updateRow(session, L::kTable, L::aub_nid, id, {{L::aub_nueber, zahl(menge, 3)}});
            }
        }
        // 13., 14. Difference and freight.
        const auto zusatz = [&](const char* bez, const Decimal& betrag, const QString& konto) {
            if (betrag.isZero())
                return;
            stock::insertRow(session, M::kTable,
                             {{M::maf_naufid, Value(letzterAuftrag)},
                              {M::maf_nergid, Value(k.ergid)},
                              {M::maf_cregnr, Value(text(letzte ? letzte->rechnung : QString(), 20))},
                              {M::maf_nbdtid, Value(qint64(0))},
                              {M::maf_nmenge, zahl(Decimal(1), 3)},
                              {M::maf_nartid, Value(qint64(0))},
                              {M::maf_npreiso, zahl(betrag, 4)},
                              {M::maf_npreis, zahl(betrag, 2)},
                              {M::maf_npreisf, zahl(betrag, 4)},
                              {M::maf_nek, zahl(betrag, 3)},
                              {M::maf_neinid, Value(stueck)},
                              {M::maf_neinid2, Value(stueck)},
                              {M::maf_ngrpid, Value(qint64(0))},
                              {M::maf_cbez, Value(n(bez))},
                              {M::maf_b, zahl(Decimal(), 1)},
                              {M::maf_h, zahl(Decimal(), 1)},
                              {M::maf_nadrid, Value(k.adrid)},
                              {M::maf_clief, Value(text(match, 50))},
                              {M::maf_ckto, Value(text(konto, 10))},
                              {M::maf_ckostst, Value(text(k.ckostst, 10))},
                              {M::maf_cbukreis, Value(text(k.cbukreis, 2))},
                              {M::maf_nbesid, Value(letzte ? letzte->besid : qint64(0))},
                              {M::maf_lfracht, Value(true)},
                              {M::maf_nust, Value(k.nust)}});
        };
        {
            namespace K = F::konten;
            const qint64 konto = p.differenzKonto != 0 ? p.differenzKonto : k.nkonid;
            const QString nummer = konto != 0 ? d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kon_ckonto, K::kTable, K::kon_nid), {konto})
                                                    .toString()
                                                    .trimmed()
                                              : QString();
            zusatz("Differenz", k.ndiff, nummer);
            const std::optional<Ustsatz> satz = p.ustsatz(k.nust);
            zusatz("Fracht", k.nfracht, satz ? satz->frachtkonto : QString());
        }
        // 16. The documents re-check their states.
        for (const qint64 besid : besids) {
            db::Cursor& bes = session.openTable(n(S::kTable), QStringLiteral("rp_bestell%1").arg(besid), db::OpenSpec::byKey(n(S::bes_nid), besid));
            if (!bes.first())
                continue;
            rechnungstellungPruefen(bes);
            const db::CommitResult r = session.commit(bes, db::CommitScope::CurrentRow);
            if (!r)
                throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
        }
        // 15., 17. The invoice row as an invoice, approved unless switched off; its links; its
        // folder; the interim lines gone.
        rechnungSchreiben(session, k, k.art, std::abs(k.nbesid), std::abs(k.naufid));
        if (frame::getglobsetting(QStringLiteral("nosetautopruef"), QStringLiteral("0")).trimmed() == u"0")
            stock::updateRow(session, E::kTable, E::erg_nid, k.ergid,
                             {{E::erg_lfrei, Value(true)},
                              {E::erg_nperid, Value(qint64(p.user()))},
                              {E::erg_lp2, Value(true)},
                              {E::erg_nperidp2, Value(qint64(p.user()))}});
        {
            namespace R = F::eingangsrg_bestell;
            std::set<qint64> verbunden;
            QSqlQuery q = d.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", R::ebe_nbesid, R::kTable, R::ebe_nergid)
                                     .arg(d.falseLiteral()),
                                 {k.ergid});
            while (q.next())
                verbunden.insert(q.value(0).toLongLong());
            q.finish();
            std::set<qint64> mitHaken;
            for (const Pruefzeile& z : p.zeilen())
                if (z.geprueft)
                    mitHaken.insert(z.besid);
            for (const qint64 besid : mitHaken)
                if (!verbunden.count(besid))
                    stock::insertRow(session, R::kTable, {{R::ebe_nbesid, Value(besid)}, {R::ebe_nergid, Value(k.ergid)}});
        }
        // A resumed check is filed as well: the filing of its first opening was never saved,
        // and an invoice in no folder would be lost to the folder tree.
        if (p.ordner != 0) {
            namespace Z = F::katzuordnung;
            const int typ = p.gutschrift() ? 1032 : 32;
            if (d.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", Z::kTable, Z::akt_nzuord, Z::akt_nstatus)
                             .arg(d.falseLiteral()),
                         {k.ergid, typ})
                    .toInt() == 0)
                stock::insertRow(session, Z::kTable,
                                 {{Z::akt_nzuord, Value(k.ergid)}, {Z::akt_nkatid, Value(p.ordner)}, {Z::akt_nstatus, Value(qint64(typ))}});
        }
        session.deleteWhere(n(M::kTable), db::sqlText(u"{} = ? AND {} < 0", M::maf_nergid, M::maf_nbdtid), {k.ergid});
        tx.commit();
    } catch (const std::exception& e) {
        frame::setStatusText(QString());
        out.fehler = QStringLiteral("Die Rechnung wurde nicht angelegt; es wurde nichts geändert. Die Rechnungsprüfung bleibt gespeichert.\r\r%1")
                         .arg(frame::userErrorMessage(e));
        frame::basemsgbox(out.fehler, frame::IconStop, QStringLiteral("Rechnungsprüfung"));
        // The row's kind and references as the stored state holds them.
        return out;
    }
    for (const QString& m : nullMengen)
        frame::basemsgbox(m, frame::IconStop, QStringLiteral("mivo"));
    frame::setStatusText(QString());
    out.fertig = true;
    return out;
}

}  // namespace mivo::purchase::invoicecheck
