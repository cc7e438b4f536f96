#include "purchase/invoicecheck/Rechnungspruefung.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/locks/RecordLocks.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "purchase/Betraege.h"
#include "purchase/invoicecheck/Zwischenstand.h"
#include "schema/Fields.h"
#include "stock/StockRecords.h"

#include <QSqlQuery>

#include <cstdlib>

#include <algorithm>
#include <set>
#include <tuple>

namespace mivo::purchase::invoicecheck {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;
namespace M = F::materf;
namespace E = F::eingangsrg;
using db::Decimal;

// One document of the check as the opening reads it.
struct Pruefbeleg {
    qint64 id = 0, adrid = 0, naufid = 0, nkonid = 0, nust = 0, nbearb = 0;
    int status = 0;
    bool erledigt = false, ueber = false;
    QString nextid, mans;
    Decimal fracht, rab;
    std::tuple<Decimal, int, Decimal, int, int> bedingungen;  // cash discounts with their days, net days
};

namespace {

const Decimal kHundert(100);
const Decimal kTausend(1000);
// The count of a position's stored partial deliveries; the count of an invoice's cost rows.
constexpr const char kTeile[] = "teile";
constexpr const char kKostenzeilen[] = "kostenzeilen";
QString n(const char* f) { return QString::fromUtf8(f); }
Decimal dz(const QVariant& v) { return stock::toDecimal(v); }
Decimal r2(const Decimal& x) { return gerundet(x, 2); }
Decimal r3(const Decimal& x) { return gerundet(x, 3); }
// x × (100 − p) / 100, unrounded beyond 10 places.
Decimal abzug(const Decimal& x, const Decimal& p) { return geteilt(mal(x, minus(kHundert, p)), kHundert, 10); }
Decimal anteil(const Decimal& x, const Decimal& p) { return geteilt(mal(x, p), kHundert, 10); }

QString idListe(const QList<qint64>& ids) {
    QStringList t;
    for (const qint64 id : ids)
        t << QString::number(id);
    return t.join(u',');
}

QString ersteZeile(const QString& text, int laenge) {
    qsizetype ende = 0;
    while (ende < text.size() && ende < laenge && text[ende] != u'\r' && text[ende] != u'\n')
        ++ende;
    return text.left(ende);
}

bool globalEins(const char* name, const char* vorgabe = "0") {
    return frame::getglobsetting(n(name), n(vorgabe)).trimmed() == u"1";
}

QMap<qint64, Pruefbeleg> belegeAbfragen(db::Database& d, const QList<qint64>& ids) {
    QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} "
                                     u"WHERE {} IN (%2) AND \"row_deleted\" = %1",
                                     S::bes_nid, S::bes_nadrid, S::bes_naufid, S::bes_nkonid, S::bes_nust, S::bes_nbearb, S::bes_nstatus,
                                     S::bes_lerledigt, S::bes_lueber, S::bes_nextid, S::bes_mans, S::bes_nfracht, S::bes_nrab, S::bes_nsk1,
                                     S::bes_nskt1, S::bes_nsk2, S::bes_nskt2, S::bes_nnetto, S::kTable, S::bes_nid)
                             .arg(d.falseLiteral(), idListe(ids)));
    QMap<qint64, Pruefbeleg> out;
    const db::Row row(q);
    while (q.next()) {
        Pruefbeleg b;
        b.id = row.id(S::bes_nid);
        b.adrid = row.id(S::bes_nadrid);
        b.naufid = row.id(S::bes_naufid);
        b.nkonid = row.id(S::bes_nkonid);
        b.nust = row.id(S::bes_nust);
        b.nbearb = row.id(S::bes_nbearb);
        b.status = row.value(S::bes_nstatus).toInt();
        b.erledigt = db::fromVariant(row.value(S::bes_lerledigt)).toBool();
        b.ueber = db::fromVariant(row.value(S::bes_lueber)).toBool();
        b.nextid = row.text(S::bes_nextid).trimmed();
        b.mans = row.text(S::bes_mans);
        b.fracht = dz(row.value(S::bes_nfracht));
        b.rab = dz(row.value(S::bes_nrab));
        b.bedingungen = {dz(row.value(S::bes_nsk1)), row.value(S::bes_nskt1).toInt(), dz(row.value(S::bes_nsk2)), row.value(S::bes_nskt2).toInt(),
                         row.value(S::bes_nnetto).toInt()};
        out.insert(b.id, b);
    }
    return out;
}

// The text every row shares in the field; `sonst` when they differ or share none.
QString gemeinsam(const std::vector<Pruefzeile>& zeilen, QString Pruefzeile::*feld, const QString& sonst) {
    const QString erste = (zeilen.front().*feld).trimmed();
    for (const Pruefzeile& z : zeilen)
        if ((z.*feld).trimmed() != erste)
            return sonst;
    return erste.isEmpty() ? sonst : erste;
}

}  // namespace

Rechnungspruefung::Rechnungspruefung(db::Database& database, const Oeffnungsoptionen& optionen) : db_(database), optionen_(optionen) {
    sperre_.setLocks(optionen.sperren ? optionen.sperren : frame::processRecordLocks());
    basis = optionen.basis == 2 ? 2 : 1;
}

Rechnungspruefung::~Rechnungspruefung() = default;

std::unique_ptr<Rechnungspruefung> Rechnungspruefung::oeffnen(db::Database& database, const QList<qint64>& besids,
                                                              const Oeffnungsoptionen& optionen) {
    std::unique_ptr<Rechnungspruefung> p(new Rechnungspruefung(database, optionen));
    try {
        if (!p->aufbauen(besids))
            return nullptr;
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Die Rechnungsprüfung kann nicht geöffnet werden:\r%1").arg(frame::userErrorMessage(e)),
                          frame::IconStop, QStringLiteral("Rechnungsprüfung"));
        return nullptr;
    }
    return p;
}

bool Rechnungspruefung::aufbauen(QList<qint64> besids) {
    if (!belegeSammeln(std::move(besids)) || !sperren(belege_))
        return false;
    qint64 ladeId = 0;
    if (!zwischenstandSuchen(ladeId))
        return false;
    std::vector<Pruefbeleg> gelesen;
    if (!belegeLesen(gelesen))
        return false;
    // 7., 8. The rows.
    zeilenLesen();
    if (zeilen_.empty()) {
        frame::basemsgbox(QStringLiteral("Alle Positionen wurden bereits berechnet!"), frame::IconQuestion, QStringLiteral("Achtung"));
        return false;
    }
    frachtRechnen(gelesen);
    vorlaeufigeBetraege(gelesen.front());
    bedingungenPruefen(gelesen);
    if (!ordnerWaehlen())
        return false;
    vorgabenSetzen(gelesen.front(), gelesen.back(), ladeId);
    // 16.
    skontodatumSetzen();
    settransferdate();
    for (int i = 0; i < int(zeilen_.size()); ++i)
        if (zeilen_[std::size_t(i)].geprueft)
            checkclick(i);
    return true;
}

// The documents in the order given, each once; all of them of one supplier.
bool Rechnungspruefung::belegeSammeln(QList<qint64> besids) {
    besids.removeAll(0);
    for (const qint64 id : besids)
        if (!belege_.contains(id))
            belege_ << id;
    if (belege_.isEmpty())
        return false;
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT COUNT(DISTINCT {}) FROM {} WHERE {} IN (%1)", S::bes_nadrid, S::kTable, S::bes_nid).arg(idListe(belege_)));
    if (q.next() && q.value(0).toInt() > 1) {
        frame::basemsgbox(kAndererLieferant, frame::IconStop);
        return false;
    }
    return true;
}

// The documents held for this check; false when one is checked elsewhere (told). Their numbers
// are read at once for the message.
bool Rechnungspruefung::sperren(const QList<qint64>& ids) {
    if (!sperre_.aktiv() || ids.isEmpty())
        return true;
    QMap<qint64, QString> nummern;
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (%1)", S::bes_nid, S::bes_nextid, S::kTable, S::bes_nid).arg(idListe(ids)));
    const db::Row row(q);
    while (q.next())
        nummern.insert(row.id(S::bes_nid), row.text(S::bes_nextid));
    q.finish();
    for (const qint64 id : ids)
        if (!sperre_.nehmen(db_, id, nummern.value(id), optionen_.user))
            return false;
    return true;
}

// 2. A stored interim state of positions still open: when the user loads it, its invoice id,
// and its other documents join the check, held as well. False when one of those is held
// elsewhere.
bool Rechnungspruefung::zwischenstandSuchen(qint64& ladeId) {
    db::Database& d = db_;
    const QString no = d.falseLiteral();
    QSqlQuery q = d.exec(db::sqlText(u"SELECT m.{} FROM {} m JOIN {} p ON m.{} = -p.{} WHERE p.{} IN (%2) AND m.\"row_deleted\" = %1 "
                                     u"AND p.\"row_deleted\" = %1 AND m.{} <> 0 AND (p.{} - p.{} > 0 OR p.{} - p.{} - p.{} > 0) ORDER BY m.{}",
                                     M::maf_nergid, M::kTable, B::kTable, M::maf_nbdtid, B::bdt_nid, B::bdt_nbesid, M::maf_nergid, B::bdt_nmenge,
                                     B::bdt_nueber, B::bdt_nmenge2, B::bdt_nueber, B::bdt_nmenge3, M::maf_nid)
                             .arg(no, idListe(belege_)));
    if (!q.next())
        return true;
    const qint64 erste = q.value(0).toLongLong();
    q.finish();
    if (frame::basemsgbox(QStringLiteral("Die Rechnungsprüfung wurde schon einmal begonnen!\rSollen die bisherigen Änderungen geladen werden?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) != frame::ResultYes)
        return true;
    ladeId = erste;
    QSqlQuery w = d.exec(db::sqlText(u"SELECT DISTINCT p.{} FROM {} m JOIN {} p ON p.{} = -m.{} WHERE m.{} = ? AND m.{} <> 0 "
                                     u"AND m.\"row_deleted\" = %1 ORDER BY p.{}",
                                     B::bdt_nbesid, M::kTable, B::kTable, B::bdt_nid, M::maf_nbdtid, M::maf_nergid, M::maf_nbdtid, B::bdt_nbesid)
                             .arg(no),
                         {ladeId});
    QList<qint64> neu;
    while (w.next())
        if (!belege_.contains(w.value(0).toLongLong()))
            neu << w.value(0).toLongLong();
    w.finish();
    if (!sperren(neu))
        return false;
    belege_ << neu;
    return true;
}

// 3.–5. The documents: those checked already refuse the check; the last one decides the kind,
// several documents discount per row.
bool Rechnungspruefung::belegeLesen(std::vector<Pruefbeleg>& gelesen) {
    QStringList nummern;
    const QMap<qint64, Pruefbeleg> alle = belegeAbfragen(db_, belege_);
    for (const qint64 id : belege_) {
        const auto b = alle.constFind(id);
        if (b == alle.constEnd())
            continue;
        nummern << b->nextid;
        if (b->status == 2 ? b->erledigt : b->ueber) {
            frame::basemsgbox((b->status == 2 ? QStringLiteral("Rücksendung") : QStringLiteral("Rechnung")) + QStringLiteral(" wurde bereits geprüft!"),
                              frame::IconQuestion, QStringLiteral("Achtung"));
            return false;
        }
        gelesen.push_back(*b);
    }
    if (gelesen.empty())
        return false;
    belege_.clear();
    for (const Pruefbeleg& b : gelesen)
        belege_ << b.id;
    gutschrift_ = gelesen.back().status == 2;
    ueberschrift_ = QStringLiteral("Rechnungsprüfung ") + nummern.join(QStringLiteral(", "));
    anschrift_ = gelesen.back().mans;
    kopf_.nrab = mehrere() ? Decimal() : gelesen.front().rab;
    return true;
}

// 10. Freight less what an earlier check of these documents charged already.
void Rechnungspruefung::frachtRechnen(const std::vector<Pruefbeleg>& gelesen) {
    Decimal frachtsumme;
    for (const Pruefbeleg& b : gelesen)
        frachtsumme = plus(frachtsumme, b.fracht);
    const QVariant schon = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = %2 AND {} IN (%3) AND \"row_deleted\" = %1 ORDER BY {}",
                                                  M::maf_npreis, M::kTable, M::maf_lfracht, M::maf_nbesid, M::maf_nid)
                                          .arg(db_.falseLiteral(), db_.trueLiteral(), idListe(belege_)));
    Decimal fracht = minus(frachtsumme, dz(schon));
    if (fracht.sign() < 0)
        fracht = Decimal();
    kopf_.nfracht = fracht;
}

// 11. Provisional amounts over all rows, at the first document's VAT.
void Rechnungspruefung::vorlaeufigeBetraege(const Pruefbeleg& erster) {
    Decimal s0;
    for (const Pruefzeile& z : zeilen_)
        s0 = plus(s0, r2(abzug(mal(z.bestellmenge, z.preis), mehrere() ? z.rabatt2 : Decimal())));
    kopf_.nrgnetto2 = r2(s0);
    kopf_.nrgnetto = plus(r2(abzug(s0, kopf_.nrab)), kopf_.nfracht);
    const std::optional<Ustsatz> satz = ustsatz(erster.nust);
    kopf_.nmwst = r2(anteil(kopf_.nrgnetto, satz ? satz->satz : Decimal()));
    kopf_.nrgbrutto = plus(kopf_.nrgnetto, kopf_.nmwst);
}

// 12. Payment terms that differ between the documents are told.
void Rechnungspruefung::bedingungenPruefen(const std::vector<Pruefbeleg>& gelesen) {
    std::set<std::tuple<Decimal, int, Decimal, int, int>> bedingungen;
    for (const Pruefbeleg& b : gelesen)
        bedingungen.insert(b.bedingungen);
    if (bedingungen.size() > 1)
        frame::basemsgbox(QStringLiteral("In den Bestellungen wurden unterschiedliche Zahlungsbedingungen hinterlegt!\r\r"
                                         "Bitte kontrollieren Sie die Zahlungsbedingungen!"),
                          frame::IconExclamation, QStringLiteral("mivo"));
}

// 13. The folder of the check's type: the navigator's, the only one, else the picker's choice.
// False when none was chosen (told).
bool Rechnungspruefung::ordnerWaehlen() {
    namespace K = F::kategorien;
    const int typ = gutschrift_ ? 1032 : 32;
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", K::kat_nid, K::kat_ctext, K::kTable,
                                       K::kat_ntyp, K::kat_nid)
                               .arg(db_.falseLiteral()),
                           {typ});
    std::vector<qint64> alle;
    const db::Row row(q);
    while (q.next()) {
        alle.push_back(row.id(K::kat_nid));
        if (!ordner && !optionen_.ordnerText.trimmed().isEmpty() && row.text(K::kat_ctext).trimmed() == optionen_.ordnerText.trimmed())
            ordner = row.id(K::kat_nid);
    }
    if (!ordner && alle.size() == 1)
        ordner = alle.front();
    if (!ordner && !alle.empty()) {
        QVariantMap antwort;
        if (nav::runSubsystem(QStringLiteral("ordner"), {{QStringLiteral("typ"), typ}}, antwort) && !antwort.value(QStringLiteral("labort")).toBool()) {
            const qint64 wahl = antwort.value(QStringLiteral("nwohin")).toLongLong();
            if (std::find(alle.begin(), alle.end(), wahl) != alle.end())
                ordner = wahl;
        }
    }
    if (!ordner) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Kategorie gewählt"), frame::IconStop);
        return false;
    }
    return true;
}

// 14., 15. What the form shows beside the invoice; a loaded state brings its own invoice row,
// else the header's defaults.
void Rechnungspruefung::vorgabenSetzen(const Pruefbeleg& erster, const Pruefbeleg& letzter, qint64 ladeId) {
    nettotage = std::get<4>(erster.bedingungen);
    differenzKonto = letzter.nkonid;
    kreditor_ = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::adresse::adr_ckred, F::adresse::kTable, F::adresse::adr_nid), {erster.adrid})
                    .toString()
                    .trimmed();
    preiseArtikel = globalEins("Preise im Artikelstamm aktualisieren");
    if (ladeId != 0 && laden() != 0)
        return;
    neuerKopf(erster, letzter);
}

// The header of a new invoice: supplier and VAT of the documents, today as its receipt, the
// first document's terms, the cost assignment the rows share.
void Rechnungspruefung::neuerKopf(const Pruefbeleg& erster, const Pruefbeleg& letzter) {
    const QString vorgabe = frame::getglobsetting(QStringLiteral("Kostenstelle und Kostenträger"), QStringLiteral("0")).trimmed() == u"0"
                                ? QStringLiteral("99999")
                                : QString();
    const auto& [sk1, skt1, sk2, skt2, netto] = erster.bedingungen;
    Rechnungskopf& k = kopf_;
    k.art = gutschrift_ ? 1 : 0;
    k.adrid = erster.adrid;
    k.nust = letzter.nust;
    k.ddatum2 = QDate::currentDate();
    k.dnetto = k.ddatum2.addDays(netto);
    k.nskonto1 = sk1;
    k.nskt1 = skt1;
    k.nskonto2 = sk2;
    k.nskt2 = skt2;
    k.ckostst = gemeinsam(zeilen_, &Pruefzeile::kostenstelle, vorgabe);
    k.ckosttr = gemeinsam(zeilen_, &Pruefzeile::kostentraeger, vorgabe);
    k.cbukreis = gemeinsam(zeilen_, &Pruefzeile::buchungskreis, QStringLiteral("01"));
    k.nkonid = letzter.nkonid;
    k.nbesid = mehrere() ? 0 : belege_.front();
    k.nperid2 = letzter.nbearb;
    const QString kdnr =
        db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::adresse::adr_ckdkund, F::adresse::kTable, F::adresse::adr_nid), {erster.adrid})
            .toString()
            .trimmed();
    if (!kdnr.isEmpty())
        k.cverwend2 = QStringLiteral("Kd-Nr.") + kdnr;
    skontoberechnen();
}

void Rechnungspruefung::zeilenLesen() {
    db::Database& d = db_;
    const QString no = d.falseLiteral();
    namespace A = F::artikel;
    namespace U = F::mengeneinheit;
    namespace K = F::konten;
    namespace T = F::teillieferungen;
    const bool je = optionen_.jeAuftrag;
    const QString link = je ? db::sqlText(u"l.{}, l.{}, l.{}, l.{}, l.{}, l.{}, l.{}", L::aub_nid, L::aub_nmenge, L::aub_nmenge2, L::aub_nmenge3,
                                          L::aub_nueber, L::aub_nadtid, L::aub_naufid)
                            : db::sqlText(u"NULL AS {}, NULL AS {}, NULL AS {}, NULL AS {}, NULL AS {}, NULL AS {}, NULL AS {}", L::aub_nid,
                                          L::aub_nmenge, L::aub_nmenge2, L::aub_nmenge3, L::aub_nueber, L::aub_nadtid, L::aub_naufid);
    const QString join = je ? db::sqlText(u"LEFT JOIN {} l ON l.{} = p.{} AND l.\"row_deleted\" = %1 ", L::kTable, L::aub_nbdtid, B::bdt_nid).arg(no)
                            : QString();
    const QString sql =
        db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, a.{}, p.{}, p.{}, p.{}, p.{}, e.{}, p.{}, p.{}, b.{}, p.{}, p.{}, p.{}, "
                    u"p.{}, p.{}, b.{}, p.{}, p.{}, p.{}, p.{}, p.{}, b.{}, p.{}, k.{}, p.{}, p.{}, b.{}, p.{}, p.{}, p.{}, b.{}, b.{}, b.{}, "
                    u"(SELECT COUNT(*) FROM {} t WHERE t.{} = p.{} AND t.\"row_deleted\" = %1) AS {}, p.{}, ",
                    B::bdt_nid, B::bdt_npos, B::bdt_nmenge, B::bdt_nmenge2, B::bdt_nmenge3, B::bdt_nueber, B::bdt_cartnr, A::art_nnr, B::bdt_mpos,
                    B::bdt_cabmess, B::bdt_cdin, B::bdt_cwerks, U::ein_cbez, B::bdt_ngew, B::bdt_clsnr, S::bes_clsnr, B::bdt_nhoch,
                    B::bdt_npreiso, B::bdt_nlz, B::bdt_nsz, B::bdt_nrab, S::bes_nrab, B::bdt_ntz, B::bdt_ntza, B::bdt_ntzb, B::bdt_crgnr,
                    B::bdt_ckostst, S::bes_ckostst, B::bdt_ckonto, K::kon_ckonto, B::bdt_cbukreis, B::bdt_nust, S::bes_nust,
                    B::bdt_lgeprueft, B::bdt_nadtid, B::bdt_naufid, S::bes_naufid, S::bes_caufnr, S::bes_nextid, T::kTable, T::tei_nbdtid,
                    B::bdt_nid, kTeile, B::bdt_nbesid)
            .arg(no) +
        link +
        db::sqlText(u" FROM {} p JOIN {} b ON b.{} = p.{} LEFT JOIN {} a ON a.{} = p.{} LEFT JOIN {} e ON e.{} = a.{} "
                    u"LEFT JOIN {} k ON k.{} = b.{} ",
                    B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, A::kTable, A::art_nid, B::bdt_nartid, U::kTable, U::ein_nid,
                    A::art_neinid, K::kTable, K::kon_nid, S::bes_nkonid) +
        join +
        db::sqlText(u"WHERE p.{} IN (%2) AND p.\"row_deleted\" = %1 AND (p.{} - p.{} > 0 OR p.{} - p.{} - p.{} > 0) ORDER BY p.{}, p.{}",
                    B::bdt_nbesid, B::bdt_nmenge, B::bdt_nueber, B::bdt_nmenge2, B::bdt_nueber, B::bdt_nmenge3, B::bdt_npos, B::bdt_nid)
            .arg(no, idListe(belege_)) +
        (je ? db::sqlText(u", l.{}", L::aub_nid) : QString());
    QSqlQuery q = d.exec(sql);
    zeilen_.clear();
    std::vector<QString> auftragnummer;  // the document's order number text per row
    std::set<qint64> adts;
    const db::Row row(q);
    while (q.next()) {
        Pruefzeile z;
        const auto t = [&row](const char* name) { return row.text(name); };
        const auto wert = [&row](const char* name) { return dz(row.value(name)); };
        z.bdtid = row.id(B::bdt_nid);
        z.npos = t(B::bdt_npos).trimmed();
        const QVariant linkId = row.value(L::aub_nid);
        const bool mitLink = !linkId.isNull();
        z.bestellmenge = wert(mitLink ? L::aub_nmenge : B::bdt_nmenge);
        z.geliefert = wert(mitLink ? L::aub_nmenge2 : B::bdt_nmenge2);
        z.reklamiert = wert(mitLink ? L::aub_nmenge3 : B::bdt_nmenge3);
        z.berechnet = wert(mitLink ? L::aub_nueber : B::bdt_nueber);
        z.bestellnr = t(B::bdt_cartnr);
        z.artikelnr = t(A::art_nnr).trimmed();
        z.produkt = ersteZeile(t(B::bdt_mpos), 100);
        z.abmessungen = t(B::bdt_cabmess);
        z.norm = t(B::bdt_cdin);
        z.werkstoff = t(B::bdt_cwerks);
        z.einheit = t(U::ein_cbez).trimmed();
        z.gewicht = mal(wert(B::bdt_nmenge), wert(B::bdt_ngew));
        z.lieferschein = t(B::bdt_clsnr).trimmed().isEmpty() ? t(S::bes_clsnr) : t(B::bdt_clsnr);
        z.gesamtlaenge = r3(geteilt(mal(z.geliefert, wert(B::bdt_nhoch)), kTausend, 10));
        z.preis = wert(B::bdt_npreiso);
        z.lz = wert(B::bdt_nlz);
        z.sz = wert(B::bdt_nsz);
        z.rabatt = wert(B::bdt_nrab);
        z.besRab = wert(S::bes_nrab);
        z.rabatt2 = z.besRab;
        z.tz = wert(B::bdt_ntz);
        z.zuschlag1 = wert(B::bdt_ntza);
        z.zuschlag2 = wert(B::bdt_ntzb);
        z.rechnung = t(B::bdt_crgnr).trimmed();
        z.kostenstelle = t(B::bdt_ckostst).trimmed().isEmpty() ? t(S::bes_ckostst).trimmed() : t(B::bdt_ckostst).trimmed();
        z.aufwandskonto = t(B::bdt_ckonto).trimmed().isEmpty() ? t(K::kon_ckonto).trimmed() : t(B::bdt_ckonto).trimmed();
        z.buchungskreis = t(B::bdt_cbukreis).trimmed().isEmpty() ? QStringLiteral("01") : t(B::bdt_cbukreis).trimmed();
        z.ust = row.id(B::bdt_nust) != 0 ? row.id(B::bdt_nust) : row.id(S::bes_nust);
        z.geprueft = db::fromVariant(row.value(B::bdt_lgeprueft)).toBool();
        z.adtid = mitLink ? row.id(L::aub_nadtid) : row.id(B::bdt_nadtid);
        z.aufid = mitLink ? row.id(L::aub_naufid) : row.id(B::bdt_naufid);
        z.besAufid = row.id(S::bes_naufid);
        z.besid = row.id(B::bdt_nbesid);
        z.pos = mehrere() ? t(S::bes_nextid).trimmed() + QStringLiteral("/") + z.npos : z.npos;
        z.teillieferungen = row.value(kTeile).toInt() > 0;
        z.aubid = mitLink ? linkId.toLongLong() : 0;
        if (const std::optional<Ustsatz> s = ustsatz(z.ust))
            z.mwst = s->satz;
        if (z.adtid != 0)
            adts.insert(z.adtid);
        auftragnummer.push_back(t(S::bes_caufnr).trimmed());
        zeilen_.push_back(z);
    }
    q.finish();
    // The cost unit: the order number of the served sales position's order, else the
    // document's order text.
    QMap<qint64, QString> nummer;
    if (!adts.empty()) {
        namespace P = F::auftragdetail;
        namespace A2 = F::auftrag;
        QList<qint64> ids(adts.begin(), adts.end());
        QSqlQuery o = d.exec(db::sqlText(u"SELECT p.{}, a.{} FROM {} p JOIN {} a ON a.{} = p.{} WHERE p.{} IN (%1)", P::adt_nid, A2::auf_cfaufnr,
                                         P::kTable, A2::kTable, A2::auf_nid, P::adt_naufid, P::adt_nid)
                                 .arg(idListe(ids)));
        const db::Row row(o);
        while (o.next())
            nummer[row.id(P::adt_nid)] = row.text(A2::auf_cfaufnr).trimmed();
    }
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        Pruefzeile& z = zeilen_[i];
        z.kostentraeger = nummer.value(z.adtid);
        if (z.kostentraeger.isEmpty())
            z.kostentraeger = auftragnummer[i];
    }
}

std::optional<Ustsatz> Rechnungspruefung::ustsatz(qint64 umsid) const {
    if (umsid <= 0)
        return std::nullopt;
    const auto it = saetze_.constFind(umsid);
    if (it != saetze_.constEnd())
        return *it;
    namespace U = F::umsatzsteuer;
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", U::ums_nsatz, U::ums_nart,
                                       U::ums_cfkonto, U::kTable, U::ums_nid)
                               .arg(db_.falseLiteral()),
                           {umsid});
    std::optional<Ustsatz> s;
    const db::Row row(q);
    if (q.next())
        s = Ustsatz{dz(row.value(U::ums_nsatz)), row.value(U::ums_nart).toInt(), row.text(U::ums_cfkonto).trimmed()};
    saetze_.insert(umsid, s);
    return s;
}

Decimal Rechnungspruefung::kopfsatz() const {
    const std::optional<Ustsatz> s = ustsatz(kopf_.nust);
    return s && s->satz.sign() > 0 ? s->satz : Decimal();
}

Decimal Rechnungspruefung::zeilensatz(const Pruefzeile& z) const {
    const std::optional<Ustsatz> s = ustsatz(z.ust != 0 ? z.ust : kopf_.nust);
    if (!s)
        return kopfsatz();
    return s->satz.sign() > 0 ? s->satz : Decimal();
}

void Rechnungspruefung::checkclick(int zeile, bool nurRechnen) {
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return;
    zeileRechnen(zeilen_[std::size_t(zeile)], !nurRechnen);
    if (!nurRechnen)
        nettoGeaendert();
    skontoberechnen();
}

void Rechnungspruefung::zeileRechnen(Pruefzeile& z, bool vorschlag) {
    if (vorschlag) {
        if (z.rechnung.trimmed().isEmpty())
            z.rechnung = kopf_.crgnr.trimmed();
        if (!z.geprueft)
            z.menge = Decimal();
        else if (z.menge.isZero())
            z.menge = r3(z.geliefert.isZero() ? minus(z.bestellmenge, z.berechnet) : minus(z.geliefert, z.berechnet));
    }
    // The unit price: surcharges by weight per unit, discount, price increase, surcharges per
    // unit, the document's discount. A weight without ordered quantity has no weight per unit.
    Decimal preis = z.preis;
    if (!z.gewicht.isZero() && !z.bestellmenge.isZero()) {
        const Decimal jeEinheit = geteilt(z.gewicht, z.bestellmenge, 10);
        if (!z.lz.isZero())
            preis = plus(preis, mal(jeEinheit, z.lz));
        if (!z.sz.isZero())
            preis = plus(preis, geteilt(mal(jeEinheit, z.sz), kTausend, 10));
    }
    if (!z.rabatt.isZero())
        preis = abzug(preis, z.rabatt);
    preis = plus(plus(prozentual(preis, z.tz, 10), z.zuschlag1), z.zuschlag2);
    if (mehrere())
        preis = abzug(preis, z.rabatt2);
    preis = r3(preis);
    z.gesamtpreis = r2(r3(mal(preis, z.menge)));
}

void Rechnungspruefung::nettoGeaendert() {
    Decimal s;
    bool einer = false;
    for (const Pruefzeile& z : zeilen_)
        if (z.geprueft) {
            s = plus(s, r2(z.gesamtpreis));
            einer = true;
        }
    if (!einer) {
        kopf_.nrgnetto2 = Decimal();
        kopf_.nrgnetto = Decimal();
    } else {
        kopf_.nrgnetto2 = r2(s);
        kopf_.nrgnetto = plus(plus(r2(abzug(s, kopf_.nrab)), kopf_.nfracht), kopf_.ndiff);
    }
    kopfGeaendert(Kopfbetrag::Netto);
}

void Rechnungspruefung::setzeHaken(int zeile, bool an) {
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return;
    zeilen_[std::size_t(zeile)].geprueft = an;
    checkclick(zeile);
}

void Rechnungspruefung::headerclick() {
    // Each row as its own click would leave it; the header sums once at the end.
    for (Pruefzeile& z : zeilen_) {
        z.geprueft = !z.geprueft;
        zeileRechnen(z, true);
    }
    nettoGeaendert();
    skontoberechnen();
}

Summen Rechnungspruefung::summen() const {
    Summen s;
    s.rabatt = kopf_.nrab;
    const Decimal h = kopfsatz();
    Decimal summe, brutto;
    bool einer = false;
    for (const Pruefzeile& z : zeilen_) {
        if (!z.geprueft)
            continue;
        einer = true;
        summe = plus(summe, r2(z.gesamtpreis));
        brutto = plus(brutto, abzug(r2(prozentual(z.gesamtpreis, zeilensatz(z), 10)), kopf_.nrab));
    }
    if (!einer)
        return s;
    s.ausgewaehlt = r2(summe);
    s.netto = plus(plus(r2(abzug(summe, kopf_.nrab)), kopf_.nfracht), kopf_.ndiff);
    brutto = plus(brutto, r2(prozentual(kopf_.nfracht, h, 10)));
    brutto = plus(brutto, r2(prozentual(kopf_.ndiff, h, 10)));
    s.brutto = r2(brutto);
    return s;
}

bool Rechnungspruefung::calculateust() {
    bool gemischt = false;
    for (const Pruefzeile& z : zeilen_)
        if (z.geprueft && (z.ust != 0 ? z.ust : kopf_.nust) != kopf_.nust)
            gemischt = true;
    if (!gemischt)
        return false;
    Decimal ust;
    for (const Pruefzeile& z : zeilen_) {
        if (!z.geprueft)
            continue;
        const std::optional<Ustsatz> s = ustsatz(z.ust != 0 ? z.ust : kopf_.nust);
        if (!s)
            continue;
        ust = plus(ust, r2(anteil(z.gesamtpreis, s->satz.sign() > 0 ? s->satz : Decimal())));
    }
    ust = plus(ust, r2(anteil(plus(kopf_.nfracht, kopf_.ndiff), kopfsatz())));
    kopf_.nmwst = ust;
    return true;
}

void Rechnungspruefung::kopfGeaendert(Kopfbetrag feld) {
    Rechnungskopf& k = kopf_;
    const Decimal h = kopfsatz();
    switch (feld) {
    case Kopfbetrag::Netto2:
    case Kopfbetrag::Rabatt:
    case Kopfbetrag::Fracht:
    case Kopfbetrag::Differenz:
        k.nrgnetto = plus(plus(r2(abzug(k.nrgnetto2, k.nrab)), k.nfracht), k.ndiff);
        [[fallthrough]];
    case Kopfbetrag::Netto:
        if (!calculateust())
            k.nmwst = r2(anteil(k.nrgnetto, h));
        [[fallthrough]];
    case Kopfbetrag::Mwst:
        k.nrgbrutto = plus(k.nrgnetto, k.nmwst);
        break;
    case Kopfbetrag::Brutto:
        k.nrgnetto = r2(geteilt(mal(k.nrgbrutto, kHundert), plus(kHundert, h), 10));
        if (!calculateust())
            k.nmwst = minus(k.nrgbrutto, k.nrgnetto);
        // At a discount of 100 % there is no amount before it; it stays as it was.
        if (minus(kHundert, k.nrab).sign() > 0)
            k.nrgnetto2 = r2(geteilt(mal(minus(minus(k.nrgnetto, k.nfracht), k.ndiff), kHundert), minus(kHundert, k.nrab), 10));
        break;
    }
    skontoberechnen();
}

int Rechnungspruefung::kontopruefen(bool kontoLeeren) {
    if (kopf_.nkonid == 0)
        return 0;
    namespace K = F::konten;
    const QVariant art = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kon_nust, K::kTable, K::kon_nid), {kopf_.nkonid});
    const std::optional<Ustsatz> s = ustsatz(kopf_.nust);
    if (art.toInt() == 0 || (s && s->art == art.toInt()))
        return 0;
    frame::basemsgbox(QStringLiteral("Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer"), frame::IconStop, QStringLiteral(" "));
    if (kontoLeeren)
        kopf_.nkonid = 0;
    return 1;
}

bool Rechnungspruefung::differenzKontoWaehlen(qint64 konid) {
    namespace K = F::konten;
    if (konid == 0) {
        differenzKonto = 0;
        return true;
    }
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", K::kon_nust, K::kon_ngrpid, K::kTable, K::kon_nid), {konid});
    if (!q.next())
        return false;
    const db::Row row(q);
    const int art = row.value(K::kon_nust).toInt();
    const qint64 grp = row.id(K::kon_ngrpid);
    q.finish();
    const std::optional<Ustsatz> s = ustsatz(kopf_.nust);
    if (art != 0 && (!s || s->art != art)) {
        frame::basemsgbox(QStringLiteral("Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer"), frame::IconStop, QStringLiteral(" "));
        differenzKonto = 0;
        return false;
    }
    differenzKonto = konid;
    kopf_.ngrpid = grp;
    return true;
}

void Rechnungspruefung::ustGewaehlt(qint64 umsid) {
    kopf_.nust = umsid;
    if (kontopruefen(false) == 1)
        kopf_.nust = 0;
    const std::optional<Ustsatz> s = ustsatz(kopf_.nust);
    for (Pruefzeile& z : zeilen_) {
        z.ust = kopf_.nust;
        z.mwst = s ? s->satz : Decimal();
    }
    kopfGeaendert(Kopfbetrag::Netto);
}

bool Rechnungspruefung::zeilenUst(int zeile, qint64 umsid) {
    const std::optional<Ustsatz> s = ustsatz(umsid);
    if (!s || zeile < 0 || zeile >= int(zeilen_.size()))
        return false;
    Pruefzeile& z = zeilen_[std::size_t(zeile)];
    z.ust = umsid;
    z.mwst = s->satz;
    calculateust();
    kopf_.nrgbrutto = plus(kopf_.nrgnetto, kopf_.nmwst);
    return true;
}

void Rechnungspruefung::skontoberechnen(int stufe) {
    Rechnungskopf& k = kopf_;
    const Decimal basis = minus(k.nrgbrutto, k.ngutschrift);
    if (stufe == 0 || stufe == 1) {
        k.nskb1 = r2(anteil(basis, k.nskonto1));
        if (!k.nskb1.isZero())
            k.cverwend3 = QStringLiteral("./.") + k.nskonto1.toString(2).replace(u'.', u',') + QStringLiteral("% Skonto");
    }
    if (stufe == 0 || stufe == 2)
        k.nskb2 = r2(anteil(basis, k.nskonto2));
}

void Rechnungspruefung::skontodatumSetzen() {
    const QDate b = basis == 2 ? kopf_.ddatum : kopf_.ddatum2;
    if (!b.isValid()) {
        skontodatum1 = skontodatum2 = QDate();
        return;
    }
    skontodatum1 = b.addDays(kopf_.nskt1);
    skontodatum2 = b.addDays(kopf_.nskt2);
    kopf_.dnetto = b.addDays(nettotage);
}

void Rechnungspruefung::settransferdate() {
    if (frame::getglobsetting(QStringLiteral("Überweisen am automatisch"), QStringLiteral("0")).trimmed() == u"0")
        return;
    const QDate b = basis == 2 ? kopf_.ddatum : kopf_.ddatum2;
    if (!b.isValid())
        return;
    int tage = 0;
    for (const int t : {kopf_.nskt1, kopf_.nskt2, nettotage, kopf_.dnetto.isValid() ? int(b.daysTo(kopf_.dnetto)) : 0})
        if (t != 0) {
            tage = t;
            break;
        }
    if (tage != 0)
        kopf_.dueber = b.addDays(tage);
}

void Rechnungspruefung::rechnungsdatumGeaendert() {
    settransferdate();
    skontodatumSetzen();
    kopf_.dbdatum = kopf_.ddatum;
}

void Rechnungspruefung::eingangsdatumGeaendert() {
    if (!kopf_.ddatum2.isValid())
        return;
    skontodatumSetzen();
    settransferdate();
}

void Rechnungspruefung::rechnungsnummerGeaendert() {
    const QString nummer = kopf_.crgnr.trimmed();
    if (nummer.isEmpty())
        return;
    const QString no = db_.falseLiteral();
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT r.{}, (SELECT COUNT(*) FROM {} m WHERE m.{} = r.{} AND m.\"row_deleted\" = %1) AS {} FROM {} r "
                                       u"WHERE r.{} = ? AND r.{} IN (0, 1) AND TRIM(r.{}) = ? AND r.{} <> ? AND r.\"row_deleted\" = %1 ORDER BY r.{}",
                                       E::erg_nid, M::kTable, M::maf_nergid, E::erg_nid, kKostenzeilen, E::kTable, E::erg_nadrid, E::erg_nart,
                                       E::erg_crgnr, E::erg_nid, E::erg_nid)
                               .arg(no),
                           {kopf_.adrid, nummer, kopf_.ergid});
    const db::Row row(q);
    if (q.next()) {
        const qint64 gefunden = row.id(E::erg_nid);
        const bool mitKosten = row.value(kKostenzeilen).toInt() > 0;
        q.finish();
        if (mitKosten) {
            frame::basemsgbox(QStringLiteral("Die Rechnung wurde bereits angelegt!"), frame::IconStop, QStringLiteral("bereits angelegt"));
        } else if (frame::basemsgbox(QStringLiteral("Die Rechnung wurde bereits angelegt, diesen Datensatz verwenden?"),
                                     frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("bereits angelegt")) == frame::ResultYes) {
            if (kopf_.gespeichert) {
                db::DataSession s(db_);
                s.deleteWhere(n(E::kTable), db::sqlText(u"{} = ?", E::erg_nid), {kopf_.ergid});
            }
            kopfLesen(gefunden);
        }
    }
    if (kopf_.cverwend1.trimmed().isEmpty())
        kopf_.cverwend1 = QStringLiteral("Rg-Nr.") + nummer;
}

void Rechnungspruefung::kopfLesen(qint64 ergid) {
    const std::optional<Rechnungskopf> k = rechnungLesen(db_, ergid);
    if (!k)
        return;
    kopf_ = *k;
    kopf_.gespeichert = true;
}

bool Rechnungspruefung::speichern(bool meldung) {
    try {
        zwischenstandSchreiben(db_, *this, user());
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Die Rechnungsprüfung wurde nicht gespeichert; es wurde nichts geändert:\r%1").arg(frame::userErrorMessage(e)),
                          frame::IconStop, QStringLiteral("mivo"));
        return false;
    }
    if (meldung)
        frame::basemsgbox(QStringLiteral("Die Rechnungsprüfung wurde mit den bisherigen Änderungen gespeichert!\r\r"
                                         "Wenn Sie die Rechnungsprüfung für die selbe(n) Bestellung(en) wiederholen, werden Ihre Änderungen wieder angezeigt!\r\r"
                                         "Eine Eingangsrechnung wird erst angelegt, wenn Sie auf OK klicken!\r"
                                         "Der Speicherstand wird damit verworfen!"),
                          frame::IconInformation, QStringLiteral("mivo"));
    return true;
}

qint64 Rechnungspruefung::laden() {
    const qint64 ergid = zwischenstandLaden(db_, *this);
    if (ergid == 0)
        return 0;
    const std::optional<Rechnungskopf> k = rechnungLesen(db_, ergid);
    if (!k)
        return 0;
    kopf_ = *k;
    kopf_.gespeichert = true;
    kopf_.art = kopf_.art < 0 ? -kopf_.art - 10 : kopf_.art;
    kopf_.nbesid = std::abs(kopf_.nbesid);
    kopf_.naufid = std::abs(kopf_.naufid);
    geladen_ = true;
    nettoGeaendert();
    return ergid;
}

}  // namespace mivo::purchase::invoicecheck
