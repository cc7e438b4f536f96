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
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <vector>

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

// A buffered cursor with its field positions looked up once per name.
class Puffer {
public:
    explicit Puffer(db::Cursor& c) : c(c) {}
    int feld(const char* name) {
        auto it = index_.find(name);
        if (it == index_.end())
            it = index_.emplace(name, c.fieldIndex(QString::fromUtf8(name))).first;
        return it->second;
    }
    Value wert(int zeile, const char* name) { return c.value(zeile, feld(name)); }
    void setzen(int zeile, const stock::FieldValues& werte) {
        for (const auto& [name, wert] : werte)
            c.setValue(zeile, feld(name), wert);
    }
    void anfuegen(const stock::FieldValues& werte) {
        c.appendWithDefaults(true);
        setzen(c.position(), werte);
    }

    db::Cursor& c;

private:
    std::unordered_map<const char*, int> index_;
};

std::map<qint64, Position> positionenLesen(Puffer& c) {
    std::map<qint64, Position> out;
    for (int r = 0; r < c.c.rowCount(); ++r) {
        const auto v = [&](const char* feld) { return c.wert(r, feld); };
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

// A header check's refusal: the message the finishing stops with.
struct Stopp {
    QString text;
    int typ = 0;
    QString titel;
};

// 2.–6. The header, before anything is stored.
std::optional<Stopp> kopfFehler(Rechnungspruefung& p) {
    db::Database& d = p.database();
    const Rechnungskopf& k = p.kopf();
    if (frame::getglobsetting(QStringLiteral("Pflichteingabe Belegnummer"), QStringLiteral("0")).trimmed() == u"1" && k.cbelegnr.trimmed().isEmpty())
        return Stopp{QStringLiteral("Bitte geben Sie eine Belegnummer ein!"), frame::IconExclamation, QStringLiteral("mivo")};
    if (k.crgnr.trimmed().isEmpty())
        return Stopp{QStringLiteral("Bitte geben Sie eine Rechnungs-Nr. ein"), 0, QStringLiteral("Eingabefehler")};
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
            return Stopp{QStringLiteral("Bitte geben Sie eine andere Rechnungsnummer ein, da diese schon vorhanden ist."), frame::IconStop,
                         QStringLiteral("Eingabefehler")};
    }
    if (!k.ddatum.isValid())
        return Stopp{QStringLiteral("Bitte geben Sie ein Rechnungs-Datum ein"), 0, QStringLiteral("Eingabefehler")};
    if (k.cbukreis.trimmed().isEmpty())
        return Stopp{QStringLiteral("Bitte geben Sie einen Buchungskreis ein"), 0, QStringLiteral("Eingabefehler")};
    return std::nullopt;
}

// 7. What a stored state holds: quantities with 3 decimals, texts trimmed.
void zeilenGlaetten(Rechnungspruefung& p) {
    for (Pruefzeile& z : p.zeilen()) {
        z.menge = gerundet(z.menge, 3);
        for (QString* t : {&z.rechnung, &z.kostenstelle, &z.aufwandskonto, &z.buchungskreis})
            *t = t->trimmed();
    }
}

// 8.–11. Nothing ticked, or ticked rows booked on an account of another tax kind (listed in
// `steuerFehler`): the finishing stops.
std::optional<Stopp> auswahlFehler(Rechnungspruefung& p, QStringList& steuerFehler) {
    if (std::none_of(p.zeilen().begin(), p.zeilen().end(), [](const Pruefzeile& z) { return z.geprueft; }))
        return Stopp{QStringLiteral("Sie haben nichts ausgewählt"), 0, QString()};
    frame::setStatusText(QStringLiteral("Daten werden gespeichert"));
    Steuerarten steuerarten(p.database());
    for (const Pruefzeile& z : p.zeilen())
        if (z.geprueft && steuerarten.falsch(p, z))
            steuerFehler << QStringLiteral("%1 %2: %3").arg(z.pos.trimmed(), z.produkt.trimmed(), kFalscheSteuerart);
    if (!steuerFehler.isEmpty())
        return Stopp{QStringLiteral("Fehler: \r") + steuerFehler.join(u'\r'), 0, QStringLiteral("Falsche Steuerart")};
    return std::nullopt;
}

void festschreiben(db::DataSession& session, db::Cursor& c, db::CommitScope umfang = db::CommitScope::AllRows) {
    const db::CommitResult r = session.commit(c, umfang);
    if (!r)
        throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
}

// A position's purchase prices as the finishing writes them back.
struct Einkauf {
    Decimal p0, p2, preis, w;  // bdt_npreiso, bdt_npreis2, bdt_npreis, bdt_ngew
};

// d. The booking price of a row: surcharges by weight per unit, discount, price increase,
// surcharges per unit.
Decimal buchungspreis(const Pruefzeile& z) {
    Decimal b2 = z.preis;
    if (!z.gewicht.isZero() && !z.bestellmenge.isZero()) {
        const Decimal jeEinheit = geteilt(z.gewicht, z.bestellmenge, 10);
        if (!z.lz.isZero())
            b2 = plus(b2, mal(jeEinheit, z.lz));
        if (!z.sz.isZero())
            b2 = plus(b2, geteilt(mal(jeEinheit, z.sz), kTausend, 10));
    }
    return plus(plus(prozentual(abzug(b2, z.rabatt), z.tz, 10), z.zuschlag1), z.zuschlag2);
}

// The finishing inside its transaction, step by step: every row's position, link and cost
// line, the difference and freight lines, the documents' states, the invoice's approval,
// links and folder, the interim lines removed. A failed write throws.
class Abschluss {
public:
    // Holds the positions, reads them and writes the invoice row: the cost lines carry its id.
    Abschluss(Rechnungspruefung& p, db::DataSession& session);
    void schreiben();
    const QStringList& nullMengen() const { return nullMengen_; }

private:
    void inzwischenBerechnet();
    void bezuegeLesen();
    void artikelLesen();
    void linksOeffnen();
    void zeileSchreiben(const Pruefzeile& z);
    Einkauf einkauf(const Pruefzeile& z, const Position& pos);
    void mengenSetzen(const Pruefzeile& z, Position& pos, stock::FieldValues& werte);
    std::pair<qint64, qint64> kostenAuftrag(const Pruefzeile& z) const;
    void kostenzeile(const Pruefzeile& z, const Position& pos, const Einkauf& e, const Decimal& rabatt2, qint64 ust, qint64 auftrag, qint64 adt);
    void volleLinks();
    void zusatzzeile(const char* bez, const Decimal& betrag, const QString& konto);
    void zusatzzeilen();
    void belegePruefen();
    void freigeben();
    void belegeVerbinden();
    void ablegen();
    void zwischenstandEntfernen();

    Rechnungspruefung& p_;
    db::Database& d_;
    db::DataSession& session_;
    Rechnungskopf& k_;
    std::set<qint64> bdtids_, aubids_, besids_;
    std::optional<Puffer> pos_, links_, kosten_;
    std::map<qint64, Position> positionen_;
    std::map<qint64, int> posZeile_, linkZeile_;
    std::map<qint64, std::vector<int>> linksDerPosition_;
    // What the cost lines name: the piece unit, the supplier's match code, the documents'
    // and the sales positions' orders, the articles' short text, cost type and price date.
    qint64 stueck_ = 0;
    QString match_;
    QMap<qint64, qint64> belegAuftrag_, adtAuftrag_;
    QMap<qint64, std::pair<QString, qint64>> artikel_;
    QMap<qint64, QDate> preisdatum_;
    std::optional<articles::Kalkulation> kalk_;
    const Pruefzeile* letzte_ = nullptr;
    qint64 letzterAuftrag_ = 0;
    QStringList nullMengen_;
};

Abschluss::Abschluss(Rechnungspruefung& p, db::DataSession& session) : p_(p), d_(p.database()), session_(session), k_(p.kopf()) {
    if (!p.gehalten())
        throw Abbruch("Die Sperre der Bestellungen ist verloren gegangen; die Rechnungsprüfung muss neu geöffnet werden.");
    for (const Pruefzeile& z : p.zeilen()) {
        bdtids_.insert(z.bdtid);
        besids_.insert(z.besid);
        if (z.aubid != 0)
            aubids_.insert(z.aubid);
    }
    d_.holdRows(n(B::kTable), n(B::bdt_nid), std::vector<qint64>(bdtids_.begin(), bdtids_.end()));
    // The rows are written through buffered cursors, committed once each.
    pos_.emplace(session.openTable(n(B::kTable), QStringLiteral("rp_positionen"),
                                   db::OpenSpec{db::sqlText(u"{} IN (%1)", B::bdt_nid).arg(ids(bdtids_)), {}, {}, {}, false}));
    positionen_ = positionenLesen(*pos_);
    rechnungSchreiben(session, k_, k_.art, std::abs(k_.nbesid), std::abs(k_.naufid));
}

void Abschluss::schreiben() {
    inzwischenBerechnet();
    bezuegeLesen();
    linksOeffnen();
    // 12. Every row, ticked or not.
    for (const Pruefzeile& z : p_.zeilen())
        zeileSchreiben(z);
    volleLinks();
    festschreiben(session_, links_->c);
    festschreiben(session_, pos_->c);
    zusatzzeilen();
    festschreiben(session_, kosten_->c);
    belegePruefen();
    freigeben();
    belegeVerbinden();
    ablegen();
    zwischenstandEntfernen();
}

// What another workstation invoiced meanwhile would be invoiced twice: refused.
void Abschluss::inzwischenBerechnet() {
    QMap<qint64, Decimal> linkBerechnet;
    if (!aubids_.empty()) {
        QSqlQuery q = d_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (%1)", L::aub_nid, L::aub_nueber, L::kTable, L::aub_nid).arg(ids(aubids_)));
        while (q.next())
            linkBerechnet[q.value(0).toLongLong()] = dz(q.value(1));
    }
    for (const Pruefzeile& z : p_.zeilen()) {
        const auto pos = positionen_.find(z.bdtid);
        if (pos == positionen_.end())
            continue;
        const Decimal jetzt = z.aubid != 0 ? linkBerechnet.value(z.aubid) : pos->second.nueber;
        if (jetzt != z.berechnet)
            throw Abbruch(QStringLiteral("Position %1 wurde inzwischen an einem anderen Arbeitsplatz berechnet; "
                                         "bitte öffnen Sie die Rechnungsprüfung neu.")
                              .arg(z.pos.trimmed())
                              .toStdString());
    }
}

// The piece unit, the supplier's match code, the orders of the documents, the sales
// positions' orders, the articles.
void Abschluss::bezuegeLesen() {
    stueck_ = d_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4 AND \"row_deleted\" = %1 ORDER BY {}", F::mengeneinheit::ein_nid,
                                    F::mengeneinheit::kTable, F::mengeneinheit::ein_ntyp, F::mengeneinheit::ein_nid)
                            .arg(d_.falseLiteral()))
                  .toLongLong();
    match_ = d_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::adresse::adr_cmatch, F::adresse::kTable, F::adresse::adr_nid), {k_.adrid})
                 .toString()
                 .trimmed();
    {
        namespace A = F::auftrag;
        QSqlQuery q = d_.exec(db::sqlText(u"SELECT b.{}, b.{}, (SELECT MIN(a.{}) FROM {} a WHERE a.{} IN (11, 666, 777) AND TRIM(a.{}) = TRIM(b.{}) "
                                          u"AND TRIM(b.{}) <> '' AND a.\"row_deleted\" = %1) FROM {} b WHERE b.{} IN (%2)",
                                          S::bes_nid, S::bes_naufid, A::auf_nid, A::kTable, A::auf_nstatus, A::auf_cfaufnr, S::bes_caufnr,
                                          S::bes_caufnr, S::kTable, S::bes_nid)
                                  .arg(d_.falseLiteral(), ids(besids_)));
        while (q.next())
            belegAuftrag_[q.value(0).toLongLong()] = q.value(1).toLongLong() != 0 ? q.value(1).toLongLong() : q.value(2).toLongLong();
    }
    std::set<qint64> adts;
    for (const Pruefzeile& z : p_.zeilen())
        if (z.adtid != 0)
            adts.insert(z.adtid);
    if (!adts.empty()) {
        namespace P = F::auftragdetail;
        QSqlQuery q = d_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (%1)", P::adt_nid, P::adt_naufid, P::kTable, P::adt_nid).arg(ids(adts)));
        while (q.next())
            adtAuftrag_[q.value(0).toLongLong()] = q.value(1).toLongLong();
    }
    artikelLesen();
}

// The articles' short text and cost type, and the date of their supplier price.
void Abschluss::artikelLesen() {
    std::set<qint64> arts;
    for (const auto& [id, pos] : positionen_)
        if (pos.nartid > 0)
            arts.insert(pos.nartid);
    if (arts.empty())
        return;
    namespace A = F::artikel;
    namespace R = F::artlief;
    QSqlQuery q = d_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (%1)", A::art_nid, A::art_ckbez, A::art_ngrpid, A::kTable, A::art_nid)
                              .arg(ids(arts)));
    while (q.next())
        artikel_[q.value(0).toLongLong()] = {q.value(1).toString().trimmed(), q.value(2).toLongLong()};
    QSqlQuery r = d_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (%3) AND {} = %2 AND \"row_deleted\" = %1 ORDER BY {} DESC", R::arl_nartid,
                                      R::arl_dpreis, R::kTable, R::arl_nartid, R::arl_lkz, R::arl_nid)
                              .arg(d_.falseLiteral(), d_.trueLiteral(), ids(arts)));
    while (r.next())
        preisdatum_[r.value(0).toLongLong()] = db::fromVariant(r.value(1)).toDate();
}

void Abschluss::linksOeffnen() {
    for (int r = 0; r < pos_->c.rowCount(); ++r)
        posZeile_[pos_->wert(r, B::bdt_nid).toInt()] = r;
    links_.emplace(session_.openTable(n(L::kTable), QStringLiteral("rp_links"),
                                      db::OpenSpec{db::sqlText(u"{} IN (%1)", L::aub_nbdtid).arg(ids(bdtids_)), {}, {}, {}, false}));
    for (int r = 0; r < links_->c.rowCount(); ++r) {
        linkZeile_[links_->wert(r, L::aub_nid).toInt()] = r;
        linksDerPosition_[links_->wert(r, L::aub_nbdtid).toInt()].push_back(r);
    }
    kosten_.emplace(session_.openTable(n(M::kTable), QStringLiteral("rp_kosten"), db::OpenSpec::none()));
}

void Abschluss::zeileSchreiben(const Pruefzeile& z) {
    const qint64 ust = z.ust != 0 ? z.ust : k_.nust;
    const Decimal rabatt2 = p_.mehrere() ? z.rabatt2 : Decimal();
    const auto it = positionen_.find(z.bdtid);
    if (it == positionen_.end())
        return;
    Position& pos = it->second;
    letzte_ = &z;
    const Einkauf e = einkauf(z, pos);
    stock::FieldValues werte;
    mengenSetzen(z, pos, werte);
    if (z.geprueft) {
        werte.push_back({B::bdt_nust, Value(ust)});
        werte.push_back({B::bdt_crgnr, Value(text(z.rechnung.isEmpty() ? k_.crgnr : z.rechnung, 30))});
    }
    if (p_.preiseBestellung)
        werte.insert(werte.end(), {{B::bdt_npreis2, zahl(e.p2, 3)},
                                   {B::bdt_npreis, zahl(e.preis, 2)},
                                   {B::bdt_npreiso, zahl(e.p0, 3)},
                                   {B::bdt_nrab, zahl(z.rabatt, 2)},
                                   {B::bdt_ntz, zahl(z.tz, 2)},
                                   {B::bdt_ntza, zahl(z.zuschlag1, 4)},
                                   {B::bdt_ntzb, zahl(z.zuschlag2, 4)},
                                   {B::bdt_ngew, zahl(e.w, 3)},
                                   {B::bdt_nlz, zahl(z.lz, 2)},
                                   {B::bdt_nsz, zahl(z.sz, 3)}});
    const int zeile = posZeile_.at(z.bdtid);
    pos_->setzen(zeile, werte);
    if (p_.preiseArtikel) {
        // The supplier price is taken from the stored position.
        pos_->c.go(zeile);
        festschreiben(session_, pos_->c, db::CommitScope::CurrentRow);
        QString cmsg;
        preisEintragen(session_, z.bdtid, cmsg);
    }
    const auto [auftrag, adt] = kostenAuftrag(z);
    letzterAuftrag_ = auftrag;
    if (z.geprueft && !z.menge.isZero())
        kostenzeile(z, pos, e, rabatt2, ust, auftrag, adt);
}

// c. The purchase prices: an edited price reprices the position, its price per price unit
// over the quantity of one unit in the price unit.
Einkauf Abschluss::einkauf(const Pruefzeile& z, const Position& pos) {
    Einkauf e{pos.npreiso, pos.npreis2, pos.npreis, pos.ngew};
    if (z.preis == pos.npreiso)
        return e;
    Decimal q(1);
    if (pos.nartid > 0) {
        if (!kalk_)
            kalk_.emplace(session_);
        articles::MengeEingabe m;
        m.nartid = pos.nartid;
        m.nbreit = pos.nbreit;
        m.nhoch = pos.nhoch;
        m.ntief = pos.ntief;
        m.ndu = pos.ndu;
        m.ndick = pos.ndick;
        m.nform = pos.nform;
        m.lman = pos.lman;
        m.ngew = pos.ngew;
        const articles::MengeErgebnis r = kalk_->menge_berechnen(m);
        q = r.nmenge;
        e.w = r.ngew;
    }
    e.p0 = z.preis;
    e.preis = plus(plus(prozentual(abzug(plus(plus(e.p0, mal(pos.ngew, z.lz)), geteilt(mal(pos.ngew, z.sz), kTausend, 10)), z.rabatt), z.tz, 10),
                        z.zuschlag1),
                   z.zuschlag2);
    // No quantity of one unit in the price unit: the price per price unit stays.
    if (!q.isZero())
        e.p2 = mal(geteilt(e.p0, q, 10), Decimal(pos.nvpe == 0 ? 1 : pos.nvpe));
    return e;
}

// e.–g. The invoiced quantities of the row's link and position, its mark; without a link the
// row's cost centre and account.
void Abschluss::mengenSetzen(const Pruefzeile& z, Position& pos, stock::FieldValues& werte) {
    Decimal u = plus(z.berechnet, z.menge);
    if (z.aubid != 0) {
        if (const auto l = linkZeile_.find(z.aubid); l != linkZeile_.end())
            links_->setzen(l->second, {{L::aub_nueber, zahl(u, 3)}});
        u = Decimal();
        for (const int r : linksDerPosition_[z.bdtid])
            u = plus(u, links_->wert(r, L::aub_nueber).toDecimal());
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
        nullMengen_ << QStringLiteral("Die berechnete Menge wurde für Position %1 auf Null gesetzt!\rDas kann nicht richtig sein!\r"
                                      "Bitte melden Sie sich bei der Tessavorn GmbH\r\rsum_ueber = %2\rcur_auswahl.berechnet = %3\r"
                                      "cur_auswahl.menge = %4\rISNULL(cur_auswahl.%7) = %5\rax(1) = %6")
                           .arg(z.npos, u.toString(), z.berechnet.toString(), z.menge.toString(),
                                z.aubid == 0 ? QStringLiteral(".T.") : QStringLiteral(".F."), z.aubid == 0 ? QStringLiteral("-1") : u.toString(),
                                n(L::aub_nid));
}

// n. The cost line's order and sales position: the document's order, the row's own, the
// sales position's order.
std::pair<qint64, qint64> Abschluss::kostenAuftrag(const Pruefzeile& z) const {
    qint64 auftrag = belegAuftrag_.value(z.besid);
    if (z.aufid != 0)
        auftrag = z.aufid;
    if (z.adtid == 0)
        return {auftrag, 0};
    return {adtAuftrag_.value(z.adtid, auftrag), z.adtid};
}

// o. The row's cost line.
void Abschluss::kostenzeile(const Pruefzeile& z, const Position& pos, const Einkauf& e, const Decimal& rabatt2, qint64 ust, qint64 auftrag,
                            qint64 adt) {
    const Decimal b2 = buchungspreis(z);
    const Decimal b3 = abzug(b2, rabatt2);
    const auto art = artikel_.constFind(pos.nartid);
    qint64 grp = pos.ngrpid;
    if (grp == 0 && art != artikel_.constEnd())
        grp = art->second;
    kosten_->anfuegen({{M::maf_naufid, Value(auftrag)},
                       {M::maf_nadtid, Value(adt)},
                       {M::maf_nergid, Value(k_.ergid)},
                       {M::maf_cregnr, Value(text(z.rechnung, 20))},
                       {M::maf_nkalk3, zahl(-rabatt2, 2)},
                       {M::maf_nbdtid, Value(z.bdtid)},
                       {M::maf_nmenge, zahl(z.menge, 3)},
                       {M::maf_nartid, Value(pos.nartid)},
                       {M::maf_npreiso, zahl(z.preis, 4)},
                       {M::maf_npreis, zahl(b2, 2)},
                       {M::maf_npreisf, zahl(b3, 4)},
                       {M::maf_nek, zahl(e.p2, 3)},
                       {M::maf_neinid, Value(pos.neinid != 0 ? pos.neinid : stueck_)},
                       {M::maf_neinid2, Value(pos.neinid2 != 0 ? pos.neinid2 : stueck_)},
                       {M::maf_ngrpid, Value(grp)},
                       {M::maf_cbez, Value(text(art != artikel_.constEnd() ? art->first : ersteZeile(pos.mpos), 50))},
                       {M::maf_mbez, Value::memo(pos.mpos)},
                       {M::maf_b, zahl(pos.nbreit, 1)},
                       {M::maf_h, zahl(pos.nhoch, 1)},
                       {M::maf_nadrid, Value(k_.adrid)},
                       {M::maf_clief, Value(text(match_, 50))},
                       {M::maf_dpreis, Value(pos.nartid > 0 ? preisdatum_.value(pos.nartid) : QDate())},
                       {M::maf_ckto, Value(pos.ckonto)},
                       {M::maf_ckostst, Value(pos.ckostst)},
                       {M::maf_cbukreis, Value(text(z.buchungskreis.isEmpty() ? k_.cbukreis : z.buchungskreis, 2))},
                       {M::maf_nbesid, Value(z.besid)},
                       {M::maf_ngew, zahl(e.w, 3)},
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
void Abschluss::volleLinks() {
    if (!aubids_.empty())
        return;
    for (const auto& [id, pos] : positionen_)
        if (pos.nueber >= pos.nmenge)
            for (const int r : linksDerPosition_[id])
                links_->setzen(r, {{L::aub_nueber, zahl(links_->wert(r, L::aub_nmenge).toDecimal(), 3)}});
}

// 13., 14. Difference and freight, each a line of its own unless 0.
void Abschluss::zusatzzeile(const char* bez, const Decimal& betrag, const QString& konto) {
    if (betrag.isZero())
        return;
    kosten_->anfuegen({{M::maf_naufid, Value(letzterAuftrag_)},
                       {M::maf_nergid, Value(k_.ergid)},
                       {M::maf_cregnr, Value(text(letzte_ ? letzte_->rechnung : QString(), 20))},
                       {M::maf_nbdtid, Value(qint64(0))},
                       {M::maf_nmenge, zahl(Decimal(1), 3)},
                       {M::maf_nartid, Value(qint64(0))},
                       {M::maf_npreiso, zahl(betrag, 4)},
                       {M::maf_npreis, zahl(betrag, 2)},
                       {M::maf_npreisf, zahl(betrag, 4)},
                       {M::maf_nek, zahl(betrag, 3)},
                       {M::maf_neinid, Value(stueck_)},
                       {M::maf_neinid2, Value(stueck_)},
                       {M::maf_ngrpid, Value(qint64(0))},
                       {M::maf_cbez, Value(n(bez))},
                       {M::maf_b, zahl(Decimal(), 1)},
                       {M::maf_h, zahl(Decimal(), 1)},
                       {M::maf_nadrid, Value(k_.adrid)},
                       {M::maf_clief, Value(text(match_, 50))},
                       {M::maf_ckto, Value(text(konto, 10))},
                       {M::maf_ckostst, Value(text(k_.ckostst, 10))},
                       {M::maf_cbukreis, Value(text(k_.cbukreis, 2))},
                       {M::maf_nbesid, Value(letzte_ ? letzte_->besid : qint64(0))},
                       {M::maf_lfracht, Value(true)},
                       {M::maf_nust, Value(k_.nust)}});
}

void Abschluss::zusatzzeilen() {
    namespace K = F::konten;
    const qint64 konto = p_.differenzKonto != 0 ? p_.differenzKonto : k_.nkonid;
    const QString nummer =
        konto != 0 ? d_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kon_ckonto, K::kTable, K::kon_nid), {konto}).toString().trimmed()
                   : QString();
    zusatzzeile("Differenz", k_.ndiff, nummer);
    const std::optional<Ustsatz> satz = p_.ustsatz(k_.nust);
    zusatzzeile("Fracht", k_.nfracht, satz ? satz->frachtkonto : QString());
}

// 16. The documents re-check their states, in one cursor and one commit.
void Abschluss::belegePruefen() {
    db::Cursor& bes = session_.openTable(n(S::kTable), QStringLiteral("rp_bestell"),
                                         db::OpenSpec{db::sqlText(u"{} IN (%1)", S::bes_nid).arg(ids(besids_)), {}, {}, {}, false});
    for (int r = 0; r < bes.rowCount(); ++r)
        if (bes.go(r))
            rechnungstellungPruefen(bes);
    festschreiben(session_, bes);
}

// 15. The invoice row approved unless switched off.
void Abschluss::freigeben() {
    if (frame::getglobsetting(QStringLiteral("nosetautopruef"), QStringLiteral("0")).trimmed() != u"0")
        return;
    stock::updateRow(session_, E::kTable, E::erg_nid, k_.ergid,
                     {{E::erg_lfrei, Value(true)},
                      {E::erg_nperid, Value(qint64(p_.user()))},
                      {E::erg_lp2, Value(true)},
                      {E::erg_nperidp2, Value(qint64(p_.user()))}});
}

// 17. The invoice's links to the documents of its ticked rows.
void Abschluss::belegeVerbinden() {
    namespace R = F::eingangsrg_bestell;
    std::set<qint64> verbunden;
    QSqlQuery q = d_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", R::ebe_nbesid, R::kTable, R::ebe_nergid)
                              .arg(d_.falseLiteral()),
                          {k_.ergid});
    while (q.next())
        verbunden.insert(q.value(0).toLongLong());
    q.finish();
    std::set<qint64> mitHaken;
    for (const Pruefzeile& z : p_.zeilen())
        if (z.geprueft)
            mitHaken.insert(z.besid);
    for (const qint64 besid : mitHaken)
        if (!verbunden.count(besid))
            stock::insertRow(session_, R::kTable, {{R::ebe_nbesid, Value(besid)}, {R::ebe_nergid, Value(k_.ergid)}});
}

// A resumed check is filed as well: the filing of its first opening was never saved, and an
// invoice in no folder would be lost to the folder tree.
void Abschluss::ablegen() {
    if (p_.ordner == 0)
        return;
    namespace Z = F::katzuordnung;
    const int typ = p_.gutschrift() ? 1032 : 32;
    if (d_.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", Z::kTable, Z::akt_nzuord, Z::akt_nstatus)
                      .arg(d_.falseLiteral()),
                  {k_.ergid, typ})
            .toInt() == 0)
        stock::insertRow(session_, Z::kTable, {{Z::akt_nzuord, Value(k_.ergid)}, {Z::akt_nkatid, Value(p_.ordner)}, {Z::akt_nstatus, Value(qint64(typ))}});
}

// The interim state ends: its own lines, and the stored lines of the ticked rows that another
// check left (this one takes them over).
void Abschluss::zwischenstandEntfernen() {
    session_.deleteWhere(n(M::kTable), db::sqlText(u"{} = ? AND {} < 0", M::maf_nergid, M::maf_nbdtid), {k_.ergid});
    std::set<qint64> genommen;
    for (const Pruefzeile& z : p_.zeilen())
        if (z.geprueft)
            genommen.insert(-z.bdtid);
    session_.deleteWhere(n(M::kTable), db::sqlText(u"{} IN (%1)", M::maf_nbdtid).arg(ids(genommen)));
}

// The finishing's one transaction; a failure rolls it back, stores the check as "Speichern"
// does and says so (false).
bool schreiben(Rechnungspruefung& p, Abschlussergebnis& out, QStringList& nullMengen) {
    Rechnungskopf& k = p.kopf();
    db::DataSession session(p.database());
    frame::attachStandardHooks(session, p.user());
    const Rechnungskopf vorher = k;
    try {
        db::Transaction tx(p.database(), db::Database::TxMode::Immediate);
        // Every write of the finishing carries one time.
        db::DataSession::ServerTimeScope zeit(session);
        Abschluss a(p, session);
        a.schreiben();
        tx.commit();
        nullMengen = a.nullMengen();
        return true;
    } catch (const std::exception& e) {
        k = vorher;
        frame::setStatusText(QString());
        // Nothing of the check is lost: it is stored as by "Speichern".
        const bool gespeichert = p.speichern(false);
        out.ergid = k.ergid;
        out.fehler = QStringLiteral("Die Rechnung wurde nicht angelegt; es wurde nichts geändert.%1\r\r%2")
                         .arg(gespeichert ? QStringLiteral(" Die Rechnungsprüfung bleibt gespeichert.") : QString(), frame::userErrorMessage(e));
        frame::basemsgbox(out.fehler, frame::IconStop, QStringLiteral("Rechnungsprüfung"));
        return false;
    }
}

}  // namespace

Abschlussergebnis abschliessen(Rechnungspruefung& p) {
    Abschlussergebnis out;
    const auto stopp = [&out](const Stopp& s) {
        out.fehler = s.text;
        frame::basemsgbox(s.text, s.typ, s.titel);
        return out;
    };
    if (const std::optional<Stopp> s = kopfFehler(p))
        return stopp(*s);
    zeilenGlaetten(p);
    // From here a stop leaves the state stored as by "Speichern". The state is stored only when
    // the finishing does not go through; a finishing that does writes its end result at once.
    if (const std::optional<Stopp> s = auswahlFehler(p, out.steuerFehler)) {
        frame::setStatusText(QString());
        p.speichern(false);
        out.ergid = p.kopf().ergid;
        return stopp(*s);
    }
    QStringList nullMengen;
    if (!schreiben(p, out, nullMengen))
        return out;
    out.ergid = p.kopf().ergid;
    for (const QString& m : nullMengen)
        frame::basemsgbox(m, frame::IconStop, QStringLiteral("mivo"));
    frame::setStatusText(QString());
    out.fertig = true;
    return out;
}

}  // namespace mivo::purchase::invoicecheck
