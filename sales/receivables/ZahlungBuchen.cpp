#include "sales/receivables/ZahlungBuchen.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace B = F::buchungen;
namespace Zf = F::zahlungen;

using db::Decimal;

namespace {

QString n(const char* f) { return QString::fromLatin1(f); }

// Whether a booking row is deleted; a document's VAT rate.
constexpr const char kGeloescht[] = "geloescht";
constexpr const char kSatz[] = "satz";

QString betragText(const Decimal& d) { return expr::fn::transformNumber(d, QStringLiteral("###,###,###.##")).trimmed(); }

// The given values that differ from the stored ones, compared as the field stores them (what
// the pipeline would write and log); a field the table lacks stays, so that the write refuses it.
QVariantMap geaendert(const db::TableMeta& t, const QVariantMap& werte, const QVariantMap& gespeichert) {
    QVariantMap neu;
    for (auto it = werte.begin(); it != werte.end(); ++it) {
        const db::FieldMeta* f = t.field(it.key());
        const auto alt = gespeichert.constFind(it.key());
        if (!f || alt == gespeichert.cend() || !(db::conformToField(*f, db::fromVariant(it.value())) == db::fromStorage(*f, *alt)))
            neu.insert(it.key(), it.value());
    }
    return neu;
}

// The stored values of the fields in the current row, by the field names.
QVariantMap gelesen(const db::Row& row, std::initializer_list<const char*> felder) {
    QVariantMap m;
    for (const char* f : felder)
        m.insert(n(f), row.value(f));
    return m;
}

// The fields a booking row of the payment is written with.
const std::initializer_list<const char*> kBuchungsfelder{B::buc_ddatum, B::buc_nzahid,        B::buc_nadrid,
                                                         B::buc_ctext,  B::buc_nbetragnetto, B::buc_nbetragbrutto};

// The rows this payment ever had, deleted ones included, by (document, kind): the lowest id,
// whether it is live and its stored values.
struct Zeile {
    qint64 id = 0;
    bool live = false;
    QVariantMap werte;
};
using Bestand = std::map<std::pair<qint64, QString>, Zeile>;
Bestand bestand(db::Database& d, qint64 zahId) {
    Bestand b;
    QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {}, \"row_deleted\" AS {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? ORDER BY {}",
                                     B::buc_nid, B::buc_naufid, B::buc_cart, kGeloescht, B::buc_ddatum, B::buc_nzahid, B::buc_nadrid,
                                     B::buc_ctext, B::buc_nbetragnetto, B::buc_nbetragbrutto, B::kTable, B::buc_nzahid, B::buc_nid),
                         {zahId});
    const db::Row row(q);
    while (q.next())
        b.emplace(std::make_pair(row.id(B::buc_naufid), row.text(B::buc_cart).trimmed()),
                  Zeile{row.id(B::buc_nid), !db::storedBool(row.value(kGeloescht)), gelesen(row, kBuchungsfelder)});
    return b;
}

// A live booking of a document as its open amounts count it, by booking id.
using Betraege = std::map<qint64, Zahlung>;

// Writes the row of this payment, document and kind: the existing one (recalled when deleted) or
// a new one. Fields holding their stored value are left out; a row holding all is not written.
// `betraege` follows the write.
void schreiben(db::DataSession& s, Bestand& b, Betraege& betraege, qint64 aufid, const QString& art, QVariantMap werte) {
    const db::TableMeta& t = s.tableMeta(n(B::kTable));
    werte.insert(n(B::buc_cart), art);
    werte.insert(n(B::buc_naufid), aufid);
    const auto it = b.find({aufid, art});
    qint64 id = 0;
    if (it == b.end()) {
        id = s.insertRow(n(B::kTable), werte);
        b.emplace(std::make_pair(aufid, art), Zeile{id, true, werte});
    } else {
        id = it->second.id;
        const QString where = db::sqlText(u"{} = ?", B::buc_nid);
        if (!it->second.live)
            s.restoreWhere(n(B::kTable), where, {id});
        it->second.live = true;
        // Kind and document are the row's own (it was found by them).
        QVariantMap gespeichert = it->second.werte;
        gespeichert.insert(n(B::buc_cart), art);
        gespeichert.insert(n(B::buc_naufid), aufid);
        const QVariantMap neu = geaendert(t, werte, gespeichert);
        if (!neu.isEmpty())
            s.updateWhere(n(B::kTable), neu, where, {id});
        it->second.werte = werte;
    }
    Zahlung& z = betraege[id];
    z.art = art;
    z.netto = db::conformToField(*t.field(n(B::buc_nbetragnetto)), db::fromVariant(werte.value(n(B::buc_nbetragnetto)))).toDecimal();
    z.brutto = db::conformToField(*t.field(n(B::buc_nbetragbrutto)), db::fromVariant(werte.value(n(B::buc_nbetragbrutto)))).toDecimal();
}

Decimal netto(const Decimal& brutto, const Decimal& satz) {
    const Decimal f = checked(Decimal::div(plus(Decimal(100), satz.sign() < 0 ? Decimal() : satz), Decimal(100)));
    return rounded(checked(Decimal::div(brutto, f)));
}

struct Beleg {
    bool lber = false;
    int rgtyp = 0;
    int nstatus = 0;
    QString nr;
    qint64 nadrid = 0;
    Decimal nwert, nabsrg, satz;  // what the open amounts start from
    QVariantMap werte;            // the stored values of the fields the booking writes
};

// The fields the booking writes on a document.
const std::initializer_list<const char*> kBelegfelder{A::auf_nrestwert, A::auf_nrestwert2, A::auf_lber, A::auf_nzahid,
                                                      A::auf_dzdatum};

// Ids in slices, so that no statement binds more values than an engine takes.
template <class F>
void inScheiben(const std::vector<qint64>& ids, const F& f) {
    constexpr std::size_t kScheibe = 500;
    for (std::size_t i = 0; i < ids.size(); i += kScheibe) {
        const std::size_t ende = std::min(ids.size(), i + kScheibe);
        QVariantList werte;
        for (std::size_t k = i; k < ende; ++k)
            werte << ids[k];
        QStringList fragen;
        fragen.fill(QStringLiteral("?"), werte.size());
        f(fragen.join(QLatin1Char(',')), werte);
    }
}

// The live documents among `ids`, with the rate their gross open amount takes (0 without one).
std::map<qint64, Beleg> lies(db::Database& d, const std::vector<qint64>& ids) {
    const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, (SELECT u.{} FROM {} u WHERE u.{} = a.{} LIMIT 1) AS {}, "
                    u"a.{}, a.{}, a.{}, a.{} FROM {} a WHERE a.{} IN (%1) AND a.\"row_deleted\" = %2",
                    A::auf_nid, A::auf_lber, A::auf_nrgtyp, A::auf_nstatus, A::auf_cfaufnr, A::auf_nadrid, A::auf_nwert,
                    A::auf_nabsrg, F::umsatzsteuer::ums_nsatz, F::umsatzsteuer::kTable, F::umsatzsteuer::ums_nid, A::auf_nust, kSatz,
                    A::auf_nrestwert, A::auf_nrestwert2, A::auf_nzahid, A::auf_dzdatum, A::kTable, A::auf_nid);
    std::map<qint64, Beleg> belege;
    inScheiben(ids, [&](const QString& fragen, const QVariantList& werte) {
        QSqlQuery q = d.exec(sql.arg(fragen, d.falseLiteral()), werte);
        const db::Row row(q);
        while (q.next())
            belege.emplace(row.id(A::auf_nid),
                           Beleg{db::storedBool(row.value(A::auf_lber)), row.value(A::auf_nrgtyp).toInt(), row.value(A::auf_nstatus).toInt(),
                                 row.text(A::auf_cfaufnr).trimmed(), row.id(A::auf_nadrid), db::storedDecimal(row.value(A::auf_nwert)),
                                 db::storedDecimal(row.value(A::auf_nabsrg)), db::storedDecimal(row.value(kSatz)), gelesen(row, kBelegfelder)});
    });
    return belege;
}

// The live bookings against the documents `ids`, by document.
std::map<qint64, Betraege> buchungenVon(db::Database& d, const std::vector<qint64>& ids) {
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} IN (%1) AND \"row_deleted\" = %2", B::buc_nid,
                                    B::buc_naufid, B::buc_cart, B::buc_nbetragnetto, B::buc_nbetragbrutto, B::kTable, B::buc_naufid);
    std::map<qint64, Betraege> alle;
    inScheiben(ids, [&](const QString& fragen, const QVariantList& werte) {
        QSqlQuery q = d.exec(sql.arg(fragen, d.falseLiteral()), werte);
        const db::Row row(q);
        while (q.next()) {
            Zahlung& z = alle[row.id(B::buc_naufid)][row.id(B::buc_nid)];
            z.art = row.text(B::buc_cart).trimmed();
            z.netto = db::storedDecimal(row.value(B::buc_nbetragnetto));
            z.brutto = db::storedDecimal(row.value(B::buc_nbetragbrutto));
        }
    });
    return alle;
}

QString belegWort(int nstatus) { return nstatus == kGutschrift ? QStringLiteral("Gutschrift") : QStringLiteral("Rechnung"); }

// A stored date-time is set unless it is null or the empty date (year 1).
bool uebergeben(const QVariant& v) {
    if (v.isNull())
        return false;
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                       : QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
    return d.isValid() && d.year() > 1;
}

const Decimal kToleranz = *Decimal::parse(u"0.10");

// Holds the payment, then the documents it has a part in: the ticked ones of the list, those
// linked to it and those with a booking of it, in key order (two bookings sharing documents
// take them in the same order and cannot deadlock). The other documents of the list are held
// only when they are written. Returns the held documents.
std::set<qint64> festhalten(db::Database& d, qint64 zahId, const Zuordnung& zuordnung) {
    d.holdRow(n(Zf::kTable), n(Zf::zah_nid), zahId);
    std::vector<qint64> alle;
    for (const Zuordnungszeile& z : zuordnung.zeilen)
        if (z.zuordnen)
            alle.push_back(z.aufNid);
    for (const QString& sql : {db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nid, A::kTable, A::auf_nzahid),
                               db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", B::buc_naufid, B::kTable, B::buc_nzahid)}) {
        QSqlQuery q = d.exec(sql, {zahId});
        while (q.next())
            alle.push_back(q.value(0).toLongLong());
    }
    const std::set<qint64> gehalten(alle.begin(), alle.end());
    d.holdRows(n(A::kTable), n(A::auf_nid), std::move(alle));
    return gehalten;
}

// Recomputes every row and tells of a difference and of invoices of another customer; the
// document the form goes to is the one ticked row, if there is exactly one.
qint64 vorpruefen(Zuordnung& zuordnung, const Zahlungsdaten& zahlung, const Zahlungseinstellungen& e) {
    for (int i = 0; i < int(zuordnung.zeilen.size()); ++i)
        zuordnung.schritt(i, true);
    const Decimal differenz = zuordnung.summen().differenz;
    if (!e.infoZahlung && !differenz.isZero()) {
        const QString betrag = differenz.toString(2).replace(u'.', u',');
        frame::basemsgbox(differenz.sign() < 0 ? QStringLiteral("Es liegt eine negative Differenz von %1 Euro vor, prüfen!").arg(betrag)
                                               : QStringLiteral("Es liegt eine  positive Differenz von %1 Euro vor, prüfen!").arg(betrag),
                          frame::IconExclamation);
    }
    const QString zahler = zahlung.zahlerName.trimmed();
    for (const Zuordnungszeile& z : zuordnung.zeilen) {
        const QString kunde = z.kunde.trimmed();
        if (!kunde.isEmpty() && !zahler.startsWith(kunde))
            frame::basemsgbox(QStringLiteral("Es befindet sich eine Rechnung mit falschem Kunde%1 in der Zahlungsliste!").arg(kunde),
                              frame::IconExclamation);
    }

    int angekreuzt = 0;
    qint64 naufid = 0;
    for (const Zuordnungszeile& z : zuordnung.zeilen)
        if (z.zuordnen) {
            ++angekreuzt;
            naufid = z.aufNid;
        }
    return angekreuzt == 1 ? naufid : 0;
}

// Clears what an earlier booking of the payment left and this one does not write again: its
// rows, second rows of one document and kind, and the links of documents no longer listed.
Bestand fruehereBuchungRaeumen(db::DataSession& session, const Zuordnung& zuordnung, qint64 zahId, const std::vector<qint64>& ids) {
    db::Database& d = session.database();
    // Every earlier row of the payment goes; a row the new booking writes again is rewritten in
    // place instead of being deleted and recalled, which leaves the same rows.
    Bestand alt = bestand(d, zahId);
    std::set<std::pair<qint64, QString>> wieder;
    for (const Zuordnungszeile& z : zuordnung.zeilen) {
        if (!z.zuordnen || minus(z.betragbrutto, z.betragskonto).isZero())
            continue;
        wieder.insert({z.aufNid, QStringLiteral("ZA")});
        if (!netto(z.betragskonto, z.umsNsatz).isZero())
            wieder.insert({z.aufNid, QStringLiteral("SK")});
        if (!z.sonstigerabzug.isZero())
            wieder.insert({z.aufNid, QStringLiteral("SA")});
    }
    const QString beiBuchung = db::sqlText(u"{} = ?", B::buc_nid);
    for (auto& [schluessel, zeile] : alt)
        if (zeile.live && !wieder.count(schluessel)) {
            session.deleteWhere(n(B::kTable), beiBuchung, {zeile.id});
            zeile.live = false;
        }
    // Rows beyond the first of a (document, kind) never count.
    QSqlQuery doppelt = d.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", B::buc_nid, B::buc_naufid,
                                           B::buc_cart, B::kTable, B::buc_nzahid) +
                                   d.falseLiteral(),
                               {zahId});
    std::vector<qint64> weg;
    const db::Row buchung(doppelt);
    while (doppelt.next()) {
        const qint64 id = buchung.id(B::buc_nid);
        const auto it = alt.find({buchung.id(B::buc_naufid), buchung.text(B::buc_cart).trimmed()});
        if (it == alt.end() || it->second.id != id)
            weg.push_back(id);
    }
    for (qint64 id : weg)
        session.deleteWhere(n(B::kTable), beiBuchung, {id});
    // The documents of the list get their link below; the others lose it here.
    {
        QSqlQuery verknuepft = d.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::auf_nid, A::kTable,
                                                  A::auf_nzahid) +
                                          d.falseLiteral(),
                                      {zahId});
        std::vector<qint64> loesen;
        while (verknuepft.next())
            if (!std::binary_search(ids.begin(), ids.end(), verknuepft.value(0).toLongLong()))
                loesen.push_back(verknuepft.value(0).toLongLong());
        // Only while the link is still this payment's: it was read before the document was held.
        const QString nochVerknuepft = db::sqlText(u"{} = ? AND {} = ?", A::auf_nid, A::auf_nzahid);
        for (qint64 id : loesen)
            session.updateWhere(n(A::kTable), {{n(A::auf_nzahid), 0}}, nochVerknuepft, {id, zahId});
    }
    return alt;
}

// The remainders the user chose to write off: a "BU" booking each and the document paid.
void differenzenAusbuchen(db::DataSession& session, Bestand& alt, std::map<qint64, Betraege>& betraege,
                          const std::vector<std::pair<qint64, Beleg>>& fuerAusbuchen, const Zahlungsdaten& zahlung) {
    const QString beiId = db::sqlText(u"{} = ?", A::auf_nid);
    for (const auto& [aufid, beleg] : fuerAusbuchen) {
        QVariantMap werte{{n(A::auf_lber), true}};
        if (beleg.rgtyp != 3) {
            const Restwerte vorher = restwert(session, aufid, false);
            const int v = beleg.nstatus == kGutschrift ? -1 : 1;
            const Decimal bn = v < 0 ? -vorher.netto : vorher.netto;
            const Decimal bb = v < 0 ? -vorher.brutto : vorher.brutto;
            schreiben(session, alt, betraege[aufid], aufid, QStringLiteral("BU"),
                      {{n(B::buc_ddatum), zahlung.datum}, {n(B::buc_nzahid), zahlung.zahId}, {n(B::buc_nadrid), zahlung.zahler},
                       {n(B::buc_ctext), QStringLiteral("Ausbuchen Differenz")}, {n(B::buc_nbetragnetto), bn.toString(2)},
                       {n(B::buc_nbetragbrutto), bb.toString(2)}});
            // The written-off remainder is no longer open.
            const Restwerte nachher = restwert(session, aufid, false);
            werte.insert(n(A::auf_nrestwert), nachher.netto.toString(2));
            werte.insert(n(A::auf_nrestwert2), nachher.brutto.toString(2));
        }
        session.updateWhere(n(A::kTable), werte, beiId, {aufid});
    }
}

}  // namespace

Buchungsergebnis zahlungBuchen(db::DataSession& session, Zuordnung& zuordnung, const Zahlungsdaten& zahlung,
                               const Zahlungseinstellungen& e) {
    db::Database& d = session.database();
    Buchungsergebnis ergebnis;
    // Bookings handed to accounting stay as they were exported.
    const QVariant gebucht = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Zf::zah_tgebucht, Zf::kTable, Zf::zah_nid),
                                      {zahlung.zahId});
    if (uebergeben(gebucht)) {
        frame::basemsgbox(QStringLiteral("Die Zahlung wurde bereits an die Finanzbuchhaltung übergeben. Die Buchungen können erst "
                                         "geändert werden, wenn die Übergabe zurückgenommen ist."),
                          frame::IconExclamation);
        return ergebnis;
    }

    ergebnis.naufid = vorpruefen(zuordnung, zahlung, e);

    const QString beiId = db::sqlText(u"{} = ?", A::auf_nid);
    db::DataSession::ServerTimeScope zeit(session);
    // The question on open remainders is asked outside the transaction, so that no write lock is
    // held while the user answers: a pass that finds open documents before there is an answer
    // is rolled back, the user asked, and the booking run again with the answer.
    // Inside a caller's transaction the lock is the caller's: the question is asked in place.
    const bool eigeneTransaktion = !d.inTransaction();
    std::optional<bool> ausbuchen;
    QStringList bezahlt, offen;
    for (;;) {
        bezahlt.clear();
        offen.clear();
        std::optional<db::Transaction> tx;
        tx.emplace(d, db::Database::TxMode::Immediate);
        // Everything below is read while held, so that a second workstation booking this payment
        // or one of its documents waits and then reads what this one wrote.
        std::set<qint64> gehalten = festhalten(d, zahlung.zahId, zuordnung);
        std::vector<qint64> ids;
        for (const Zuordnungszeile& z : zuordnung.zeilen)
            ids.push_back(z.aufNid);
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        Bestand alt = fruehereBuchungRaeumen(session, zuordnung, zahlung.zahId, ids);
        const QString beiBuchung = db::sqlText(u"{} = ?", B::buc_nid);
        std::map<qint64, Beleg> belege = lies(d, ids);
        std::map<qint64, Betraege> betraege = buchungenVon(d, ids);
        const db::TableMeta& auftrag = session.tableMeta(n(A::kTable));

        std::vector<std::pair<qint64, Beleg>> fuerAusbuchen;
        for (const Zuordnungszeile& z : zuordnung.zeilen) {
            const auto gefunden = belege.find(z.aufNid);
            Beleg* const beleg = gefunden == belege.end() ? nullptr : &gefunden->second;
            if (!beleg) {
                for (const char* art : {"ZA", "SK", "SA"}) {
                    const auto it = alt.find({z.aufNid, QString::fromLatin1(art)});
                    if (it != alt.end() && it->second.live) {
                        session.deleteWhere(n(B::kTable), beiBuchung, {it->second.id});
                        it->second.live = false;
                    }
                }
                continue;
            }
            if (z.zuordnen) {
                const Decimal sk = z.betragskonto;
                const Decimal za = minus(z.betragbrutto, sk);
                const Decimal sa = z.sonstigerabzug;
                if (!za.isZero()) {
                    const QVariantMap gemeinsam{{n(B::buc_ddatum), zahlung.datum}, {n(B::buc_nzahid), zahlung.zahId}};
                    QVariantMap w = gemeinsam;
                    w.insert(n(B::buc_nadrid), zahlung.zahler);
                    w.insert(n(B::buc_ctext), zahlung.text);
                    w.insert(n(B::buc_nbetragnetto), netto(za, z.umsNsatz).toString(2));
                    w.insert(n(B::buc_nbetragbrutto), za.toString(2));
                    schreiben(session, alt, betraege[z.aufNid], z.aufNid, QStringLiteral("ZA"), w);
                    const Decimal skNetto = netto(sk, z.umsNsatz);
                    if (!skNetto.isZero()) {
                        w.insert(n(B::buc_nadrid), beleg->nadrid);
                        w.insert(n(B::buc_nbetragnetto), skNetto.toString(2));
                        w.insert(n(B::buc_nbetragbrutto), sk.toString(2));
                        schreiben(session, alt, betraege[z.aufNid], z.aufNid, QStringLiteral("SK"), w);
                    }
                    if (!sa.isZero()) {
                        w.insert(n(B::buc_nadrid), beleg->nadrid);
                        w.insert(n(B::buc_ctext), QStringLiteral("Sonstiger Abzug"));
                        w.insert(n(B::buc_nbetragnetto), netto(sa, z.umsNsatz).toString(2));
                        w.insert(n(B::buc_nbetragbrutto), sa.toString(2));
                        schreiben(session, alt, betraege[z.aufNid], z.aufNid, QStringLiteral("SA"), w);
                    }
                }
            }
            const auto offeneBetraege = [&] {
                std::vector<Zahlung> gebucht;
                for (const auto& [id, b] : betraege[z.aufNid])
                    gebucht.push_back(b);
                return restwertAus(beleg->nstatus, beleg->nwert, beleg->nabsrg, beleg->satz, std::move(gebucht));
            };
            const Restwerte r = offeneBetraege();
            QVariantMap werte{{n(A::auf_nrestwert), r.netto.toString(2)}, {n(A::auf_nrestwert2), r.brutto.toString(2)}};
            if (z.zuordnen) {
                // r.netto is the open measure: the value to settle less the signed booking nets.
                const bool istBezahlt = !(kToleranz < r.netto.abs());
                werte.insert(n(A::auf_lber), istBezahlt);
                const QString wort = belegWort(beleg->nstatus) + QLatin1Char(' ') + beleg->nr;
                if (istBezahlt) {
                    if (!beleg->lber)
                        bezahlt << wort + QStringLiteral(" wird auf bezahlt gesetzt");
                } else {
                    offen << wort << QStringLiteral("Differenz =") + betragText(r.brutto) << QString()
                          << QStringLiteral("Netto-Differenz =") + betragText(r.netto);
                }
                werte.insert(n(A::auf_nzahid), zahlung.zahId);
                werte.insert(n(A::auf_dzdatum), zahlung.datum);
                fuerAusbuchen.emplace_back(z.aufNid, *beleg);
            } else {
                werte.insert(n(A::auf_nzahid), 0);
                werte.insert(n(A::auf_dzdatum), QDate());
            }
            QVariantMap neu = geaendert(auftrag, werte, beleg->werte);
            if (!neu.isEmpty() && gehalten.insert(z.aufNid).second) {
                // An unticked document this payment has no part in, to be written: held now, and
                // its open amounts computed again from what is stored once it is held.
                d.holdRow(n(A::kTable), n(A::auf_nid), z.aufNid);
                std::map<qint64, Beleg> frisch = lies(d, {z.aufNid});
                if (frisch.empty())
                    continue;
                *beleg = frisch.begin()->second;
                betraege[z.aufNid] = buchungenVon(d, {z.aufNid})[z.aufNid];
                const Restwerte jetzt = offeneBetraege();
                werte.insert(n(A::auf_nrestwert), jetzt.netto.toString(2));
                werte.insert(n(A::auf_nrestwert2), jetzt.brutto.toString(2));
                neu = geaendert(auftrag, werte, beleg->werte);
            }
            if (!neu.isEmpty())
                session.updateWhere(n(A::kTable), neu, beiId, {z.aufNid});
            // A document listed twice is read again as this row left it.
            for (auto it = werte.begin(); it != werte.end(); ++it)
                beleg->werte.insert(it.key(), it.value());
            if (z.zuordnen)
                beleg->lber = werte.value(n(A::auf_lber)).toBool();
        }
        if (!offen.isEmpty() && !ausbuchen) {
            if (eigeneTransaktion)
                tx.reset();  // rolled back: nothing of this pass stays
            ausbuchen = frame::basemsgbox(offen.join(QLatin1Char('\n')) +
                                              QStringLiteral("\n\nSollen die Rechnungen trotzdem auf bezahlt gesetzt werden?"),
                                          frame::ButtonsYesNo | frame::IconQuestion | frame::DefaultButton2,
                                          QStringLiteral("Auf bezahlt setzen")) ==
                        frame::ResultYes;
            if (eigeneTransaktion)
                continue;
        }
        if (!offen.isEmpty() && *ausbuchen)
            differenzenAusbuchen(session, alt, betraege, fuerAusbuchen, zahlung);
        tx->commit();
        break;
    }
    if (!bezahlt.isEmpty())
        frame::basemsgbox(bezahlt.join(QLatin1Char('\n')), frame::IconInformation, QString());
    ergebnis.gebucht = true;
    return ergebnis;
}

}  // namespace mivo::sales
