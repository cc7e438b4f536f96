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

#include <QHash>
#include <QMap>
#include <QSqlQuery>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <unordered_map>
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

// Field positions of a cursor, looked up once per name.
class Felder {
public:
    explicit Felder(db::Cursor& c) : c_(c) {}
    int operator()(const char* feld) {
        auto it = index_.find(feld);
        if (it == index_.end())
            it = index_.emplace(feld, c_.fieldIndex(QString::fromUtf8(feld))).first;
        return it->second;
    }

private:
    db::Cursor& c_;
    std::unordered_map<const char*, int> index_;
};

std::map<qint64, Position> positionenLesen(db::Cursor& c, Felder& f) {
    std::map<qint64, Position> out;
    for (int r = 0; r < c.rowCount(); ++r) {
        const auto v = [&](const char* feld) { return c.value(r, f(feld)); };
        Position p;
        p.nartid = v(B::bdt_nartid).toInt();
        p.neinid = v(B::bdt_neinid).toInt();
        p.neinid2 = v(B::bdt_neinid2).toInt();
        p.ngrpid = v(B::bdt_ngrpid).toInt();
        p.nform = v(B::bdt_nform).toInt();
        p.nmenge = v(B::bdt_nmenge).toDecimal();
        p.nueber = v(B::bdt_nueber).toDecimal();
        p.npreiso = v(B::bdt_npreiso).toDecimal();
        p.npreis = v(B::bdt_npreis).toDecimal();
        p.npreis2 = v(B::bdt_npreis2).toDecimal();
        p.ngew = v(B::bdt_ngew).toDecimal();
        p.nbreit = v(B::bdt_nbreit).toDecimal();
        p.nhoch = v(B::bdt_nhoch).toDecimal();
        p.ntief = v(B::bdt_ntief).toDecimal();
        p.ndu = v(B::bdt_ndu).toDecimal();
        p.ndu2 = v(B::bdt_ndu2).toDecimal();
        p.ndick = v(B::bdt_ndick).toDecimal();
        p.nvpe = v(B::bdt_nvpe).toInt();
        p.lman = v(B::bdt_lman).toBool();
        p.mpos = v(B::bdt_mpos).toString();
        p.ckostst = v(B::bdt_ckostst).toString().trimmed();
        p.ckonto = v(B::bdt_ckonto).toString().trimmed();
        out.emplace(v(B::bdt_nid).toInt(), p);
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

// Step 10.1: the account of a ticked row against its VAT's kind. The accounts' tax kinds are
// read once per account.
class Steuerarten {
public:
    explicit Steuerarten(db::Database& d) : d_(d) {}
    bool falsch(const Rechnungspruefung& p, const Pruefzeile& z) {
        namespace K = F::konten;
        const qint64 ust = z.ust != 0 ? z.ust : p.kopf().nust;
        if (ust == 0)
            return false;
        QString schluessel;
        int art = 0;
        if (!z.aufwandskonto.trimmed().isEmpty()) {
            schluessel = z.aufwandskonto.trimmed().toUpper();
            const auto it = nachNummer_.constFind(schluessel);
            art = it != nachNummer_.constEnd()
                      ? *it
                      : *nachNummer_.insert(schluessel, d_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE UPPER(TRIM({})) = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                                                              K::kon_nust, K::kTable, K::kon_ckonto, K::kon_nid)
                                                                      .arg(d_.falseLiteral()),
                                                                  {schluessel})
                                                            .toInt());
        } else if (p.kopf().nkonid != 0) {
            const auto it = nachId_.constFind(p.kopf().nkonid);
            art = it != nachId_.constEnd()
                      ? *it
                      : *nachId_.insert(p.kopf().nkonid, d_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kon_nust, K::kTable, K::kon_nid),
                                                                   {p.kopf().nkonid})
                                                             .toInt());
        } else {
            return false;
        }
        if (art == 0)
            return false;
        const std::optional<Ustsatz> s = p.ustsatz(ust);
        return s && s->art != art;
    }

private:
    db::Database& d_;
    QHash<QString, int> nachNummer_;
    QHash<qint64, int> nachId_;
};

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

    // 7. What a stored state holds: quantities with 3 decimals, texts trimmed.
    for (Pruefzeile& z : p.zeilen()) {
        z.menge = gerundet(z.menge, 3);
        for (QString* t : {&z.rechnung, &z.kostenstelle, &z.aufwandskonto, &z.buchungskreis})
            *t = t->trimmed();
    }
    // From here a stop leaves the state stored as by "Speichern". The state is stored only when
    // the finishing does not go through; a finishing that does writes its end result at once.
    const auto gespeichertStopp = [&](const QString& text, int typ, const QString& titel) {
        frame::setStatusText(QString());
        p.speichern(false);
        out.ergid = k.ergid;
        return stopp(text, typ, titel);
    };

    // 8.
    const QString match = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::adresse::adr_cmatch, F::adresse::kTable, F::adresse::adr_nid),
                                   {k.adrid})
                              .toString()
                              .trimmed();
    bool einer = false;
    for (const Pruefzeile& z : p.zeilen())
        einer = einer || z.geprueft;
    if (!einer)
        return gespeichertStopp(QStringLiteral("Sie haben nichts ausgewählt"), 0, QString());

    // 9.–11.
    frame::setStatusText(QStringLiteral("Daten werden gespeichert"));
    Steuerarten steuerarten(d);
    for (const Pruefzeile& z : p.zeilen())
        if (z.geprueft && steuerarten.falsch(p, z))
            out.steuerFehler << QStringLiteral("%1 %2: %3").arg(z.pos.trimmed(), z.produkt.trimmed(), kFalscheSteuerart);
    if (!out.steuerFehler.isEmpty())
        return gespeichertStopp(QStringLiteral("Fehler: \r") + out.steuerFehler.join(u'\r'), 0, QStringLiteral("Falsche Steuerart"));

    QStringList nullMengen;
    db::DataSession session(d);
    frame::attachStandardHooks(session, p.user());
    const Rechnungskopf vorher = k;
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
        // The rows are written through buffered cursors, committed once each.
        db::Cursor& posC = session.openTable(n(B::kTable), QStringLiteral("rp_positionen"),
                                             db::OpenSpec{db::sqlText(u"{} IN (%1)", B::bdt_nid).arg(ids(bdtids)), {}, {}, {}, false});
        Felder posF(posC);
        std::map<qint64, Position> positionen = positionenLesen(posC, posF);
        // The invoice row first: the cost lines carry its id.
        rechnungSchreiben(session, k, k.art, std::abs(k.nbesid), std::abs(k.naufid));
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

        std::map<qint64, int> posZeile;
        for (int r = 0; r < posC.rowCount(); ++r)
            posZeile[posC.value(r, posF(B::bdt_nid)).toInt()] = r;
        db::Cursor& linkC = session.openTable(n(L::kTable), QStringLiteral("rp_links"),
                                              db::OpenSpec{db::sqlText(u"{} IN (%1)", L::aub_nbdtid).arg(ids(bdtids)), {}, {}, {}, false});
        std::map<qint64, int> linkZeile;
        std::map<qint64, std::vector<int>> linksDerPosition;
        for (int r = 0; r < linkC.rowCount(); ++r) {
            linkZeile[linkC.value(r, linkC.fieldIndex(n(L::aub_nid))).toInt()] = r;
            linksDerPosition[linkC.value(r, linkC.fieldIndex(n(L::aub_nbdtid))).toInt()].push_back(r);
        }
        db::Cursor& kostenC = session.openTable(n(M::kTable), QStringLiteral("rp_kosten"), db::OpenSpec::none());
        Felder linkF(linkC), kostenF(kostenC);
        const auto setzen = [](db::Cursor& c, Felder& f, int zeile, const stock::FieldValues& werte) {
            for (const auto& [feld, wert] : werte)
                c.setValue(zeile, f(feld), wert);
        };
        const auto anfuegen = [&kostenC, &kostenF](const stock::FieldValues& werte) {
            kostenC.appendWithDefaults(true);
            const int zeile = kostenC.position();
            for (const auto& [feld, wert] : werte)
                kostenC.setValue(zeile, kostenF(feld), wert);
        };
        const auto festschreiben = [&session](db::Cursor& c) {
            const db::CommitResult r = session.commit(c, db::CommitScope::AllRows);
            if (!r)
                throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
        };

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
                if (const auto l = linkZeile.find(z.aubid); l != linkZeile.end())
                    setzen(linkC, linkF, l->second, {{L::aub_nueber, zahl(u, 3)}});
                u = Decimal();
                for (const int r : linksDerPosition[z.bdtid])
                    u = plus(u, linkC.value(r, linkF(L::aub_nueber)).toDecimal());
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
            setzen(posC, posF, posZeile.at(z.bdtid), werte);
            if (p.preiseArtikel) {
                // The supplier price is taken from the stored position.
                posC.go(posZeile.at(z.bdtid));
                const db::CommitResult r = session.commit(posC, db::CommitScope::CurrentRow);
                if (!r)
                    throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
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
            anfuegen({{M::maf_naufid, Value(auftrag)},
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
        if (jePosition)
            for (const auto& [id, pos] : positionen)
                if (pos.nueber >= pos.nmenge)
                    for (const int r : linksDerPosition[id])
                        setzen(linkC, linkF, r, {{L::aub_nueber, zahl(linkC.value(r, linkF(L::aub_nmenge)).toDecimal(), 3)}});
        festschreiben(linkC);
        festschreiben(posC);
        // 13., 14. Difference and freight.
        const auto zusatz = [&](const char* bez, const Decimal& betrag, const QString& konto) {
            if (betrag.isZero())
                return;
            anfuegen({{M::maf_naufid, Value(letzterAuftrag)},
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
        festschreiben(kostenC);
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
        // The interim state ends: its own lines, and the stored lines of the ticked rows that
        // another check left (this one takes them over).
        session.deleteWhere(n(M::kTable), db::sqlText(u"{} = ? AND {} < 0", M::maf_nergid, M::maf_nbdtid), {k.ergid});
        std::set<qint64> genommen;
        for (const Pruefzeile& z : p.zeilen())
            if (z.geprueft)
                genommen.insert(-z.bdtid);
        session.deleteWhere(n(M::kTable), db::sqlText(u"{} IN (%1)", M::maf_nbdtid).arg(ids(genommen)));
        tx.commit();
    } catch (const std::exception& e) {
        k = vorher;
        frame::setStatusText(QString());
        // Nothing of the check is lost: it is stored as by "Speichern".
        const bool gespeichert = p.speichern(false);
        out.ergid = k.ergid;
        out.fehler = QStringLiteral("Die Rechnung wurde nicht angelegt; es wurde nichts geändert.%1\r\r%2")
                         .arg(gespeichert ? QStringLiteral(" Die Rechnungsprüfung bleibt gespeichert.") : QString(), frame::userErrorMessage(e));
        frame::basemsgbox(out.fehler, frame::IconStop, QStringLiteral("Rechnungsprüfung"));
        return out;
    }
    out.ergid = k.ergid;
    for (const QString& m : nullMengen)
        frame::basemsgbox(m, frame::IconStop, QStringLiteral("mivo"));
    frame::setStatusText(QString());
    out.fertig = true;
    return out;
}

}  // namespace mivo::purchase::invoicecheck
