// The booked hours of a labour-leasing order into a new invoice.
#include "sales/followup/Stundenabrechnung.h"

#include "articles/Mengeneinheiten.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "sales/documents/Belegnummer.h"
#include "sales/documents/SqlWerte.h"
#include "sales/followup/Regeln.h"
#include "sales/followup/TakeOver.h"
#include "sales/followup/Vorgangstexte.h"
#include "sales/panels/Textbausteine.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <map>
#include <set>
#include <tuple>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace I = F::istzeit;
namespace Z = F::poszuordnung2;
using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

inline constexpr int kOrdnerTyp = 9013;  // folders of labour-leasing invoices
// An order's hours booked and not yet billed.
constexpr const char kStunden[] = "stunden";

// The header fields an invoice does not take from its order.
const char* const kNichtKopiert[] = {
    A::auf_nid,    A::auf_ndach,  A::auf_cfaufnr, A::auf_nstatus, A::auf_deing,   A::auf_dadatum,  A::auf_lohne,   A::auf_lber,
    A::auf_lkomplett, A::auf_lbestellt, A::auf_lkost, A::auf_lpruefk, A::auf_lprueft, A::auf_lplanok, A::auf_nangstat, A::auf_lkonst,
    A::auf_nsuser, A::auf_dsdatum, A::auf_tgebucht, A::auf_labruf, A::auf_nkalk,   A::auf_nkalk2,   A::auf_lsperre, A::auf_lsperre2,
    A::auf_dbudat, A::auf_lfrei,  A::auf_nwert};

// A stop before anything is written: the message, and the form stays open.
struct Stopp {
    QString text, titel;
    // Stops that merely inform, such as an empty period, pass their own icon.
    int icon = frame::IconStop;
};

QString tag(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// A date-time bound in the engine's storage form: SQLite compares date-times as text.
QVariant zeitpunkt(db::Database& db, const QDate& d) {
    // Without a catalog, or without this table in it, the bound is passed as a plain date-time.
    const db::FieldMeta* feld = db.catalog() && db.catalog()->table(n(I::kTable)) ? db.catalog()->table(n(I::kTable))->field(I::ist_ddatum)
                                                                                   : nullptr;
    const QDateTime at(d, QTime(0, 0));
    return feld ? db::toStorage(db.engine(), *feld, db::Value(at)) : QVariant(at);
}

// The order's finished-work bookings of the period that no live invoice position bills.
std::vector<Zeitbuchung> offeneBuchungen(db::Database& db, qint64 auftrag, const QDate& von, const QDate& bis) {
    // A booking counts as billed only while both its link and the linked position are live, so
    // deleting the position opens the booking again. The result is in id order, which is also the
    // order of the ids within each hours line.
    const QString sql =
        db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{} FROM {} i WHERE i.{} = ? AND i.{} = 2 AND i.{} >= ? AND i.{} < ? AND ", I::ist_nid,
                    I::ist_nperid, I::ist_nlohid, I::ist_ddatum, I::ist_nte, I::kTable, I::ist_naufid, I::ist_nart, I::ist_ddatum,
                    I::ist_ddatum) +
        db::liveRows(db, "i") +
        db::sqlText(u" AND NOT EXISTS (SELECT 1 FROM {} z JOIN {} p ON p.{} = z.{} WHERE z.{} = i.{} AND ", Z::kTable, D::kTable, D::adt_nid,
                    Z::pos_nadtid, Z::pos_nistid, I::ist_nid) +
        db::liveRows(db, "z") + QStringLiteral(" AND ") + db::liveRows(db, "p") + db::sqlText(u") ORDER BY i.{}", I::ist_nid);
    const db::FieldMeta* feld = db.catalog() && db.catalog()->table(n(I::kTable)) ? db.catalog()->table(n(I::kTable))->field(I::ist_ddatum)
                                                                                   : nullptr;
    std::vector<Zeitbuchung> out;
    // The period is half-open, from midnight of the first day to midnight after the last. With the
    // end on 31.03., a booking at 22:00 that day is still below 01.04. 00:00 and is included.
    QSqlQuery q = db.exec(sql, {auftrag, zeitpunkt(db, von), zeitpunkt(db, bis.addDays(1))});
    const db::Row row(q);
    while (q.next()) {
        Zeitbuchung b;
        b.id = row.id(I::ist_nid);
        b.person = row.id(I::ist_nperid);
        b.lohnart = row.id(I::ist_nlohid);
        const QVariant datum = row.value(I::ist_ddatum);
        // The time of day is dropped here; the grouping into days, weeks and months works on dates
        // alone.
        b.datum = (feld ? db::fromStorage(*feld, datum).toDateTime() : datum.toDateTime()).date();
        b.stunden = db::storedDecimal(row.value(I::ist_nte));
        out.push_back(b);
    }
    return out;
}

// The live test on the surcharges belongs to the join condition; in the WHERE clause it would drop
// rate rows that have no surcharge. Rows come in the order of rate id, then surcharge id, and
// konditionFuer takes the first match, so the oldest fitting row sets the price.
std::vector<Kondition> konditionen(db::Database& db, qint64 auftrag) {
    namespace R = F::auftragdetail2;
    namespace S = F::stundenzuschlaege;
    // A rate row without surcharge rows still prices its person's normal hours.
    const QString sql = db::sqlText(u"SELECT r.{}, s.{}, r.{}, r.{}, s.{}, s.{} FROM {} r LEFT JOIN {} s ON s.{} = r.{} AND ", R::adt_nperid,
                                    S::std_nlohid, R::adt_npreis, R::adt_npreis2, S::std_nsatz, S::std_nbetrag, R::kTable, S::kTable,
                                    S::std_nadtid, R::adt_nid) +
                        db::liveRows(db, "s") + db::sqlText(u" WHERE r.{} = ? AND ", R::adt_naufid) + db::liveRows(db, "r") +
                        db::sqlText(u" ORDER BY r.{}, s.{}", R::adt_nid, S::std_nid);
    std::vector<Kondition> out;
    QSqlQuery q = db.exec(sql, {auftrag});
    const db::Row row(q);
    while (q.next()) {
        Kondition k;
        k.person = row.id(R::adt_nperid);
        const QVariant lohnart = row.value(S::std_nlohid);
        // The value -1 marks a rate row without a surcharge. It keeps the row from matching a wage
        // type, while the row still serves normal hours.
        k.lohnart = lohnart.isNull() ? -1 : lohnart.toLongLong();
        k.normal = db::storedDecimal(row.value(R::adt_npreis));
        k.basis = db::storedDecimal(row.value(R::adt_npreis2));
        k.satz = db::storedDecimal(row.value(S::std_nsatz));
        k.betrag = db::storedDecimal(row.value(S::std_nbetrag));
        out.push_back(k);
    }
    return out;
}

}  // namespace

// Uses the same test for unbilled bookings as offeneBuchungen, but over all labour-leasing orders
// and without a period. An order can therefore be listed here and still have nothing to bill in
// the dates chosen later. An order without a matching address is listed too, with an empty
// customer.
std::vector<OffeneStunden> offeneStunden(db::Database& db) {
    namespace Ad = F::adresse;
    const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, c.{}, SUM(i.{}) AS {} FROM {} i JOIN {} a ON a.{} = i.{} LEFT JOIN {} c ON c.{} = a.{} "
                    u"WHERE a.{} = 3011 AND i.{} = 2 AND ",
                    A::auf_nid, A::auf_cfaufnr, Ad::adr_cmatch, I::ist_nte, kStunden, I::kTable, A::kTable, A::auf_nid, I::ist_naufid, Ad::kTable,
                    Ad::adr_nid, A::auf_nadrid, A::auf_nstatus, I::ist_nart) +
        db::liveRows(db, "i") + QStringLiteral(" AND ") + db::liveRows(db, "a") +
        db::sqlText(u" AND NOT EXISTS (SELECT 1 FROM {} z JOIN {} p ON p.{} = z.{} WHERE z.{} = i.{} AND ", Z::kTable, D::kTable, D::adt_nid,
                    Z::pos_nadtid, Z::pos_nistid, I::ist_nid) +
        db::liveRows(db, "z") + QStringLiteral(" AND ") + db::liveRows(db, "p") +
        db::sqlText(u") GROUP BY a.{}, a.{}, c.{} ORDER BY a.{}, a.{}", A::auf_nid, A::auf_cfaufnr, Ad::adr_cmatch, A::auf_cfaufnr, A::auf_nid);
    std::vector<OffeneStunden> out;
    QSqlQuery q = db.exec(sql);
    const db::Row row(q);
    while (q.next()) {
        OffeneStunden o;
        o.auftrag = row.id(A::auf_nid);
        o.nummer = row.text(A::auf_cfaufnr).trimmed();
        o.kunde = row.text(Ad::adr_cmatch).trimmed();
        o.stunden = db::storedDecimal(row.value(kStunden));
        // Bookings that cancel each other out, such as 8 and -8 hours, sum to 0 and keep the order
        // off the list.
        if (o.stunden.sign() != 0)
            out.push_back(o);
    }
    return out;
}

// Folds bookings into lines through a sorted map, so the parts of the key decide both what is
// summed together and the order of the lines. That order later becomes the order and numbering of
// the invoice positions.
std::vector<Stundenzeile> stundenzeilen(const std::vector<Zeitbuchung>& buchungen, Summierung art) {
    using Schluessel = std::tuple<qint64, qint64, qint64, qint64, qint64>;
    std::map<Schluessel, Stundenzeile> zeilen;
    for (const Zeitbuchung& b : buchungen) {
        // Qt counts ISO weeks, whose year can differ from the calendar year: 30.12.2024 lies in
        // week 1 of 2025.
        int wochenjahr = 0;
        const int woche = b.datum.weekNumber(&wochenjahr);
        Schluessel k;
        Stundenzeile z;
        z.person = b.person;
        z.lohnart = b.lohnart;
        z.jahr = b.datum.year();
        switch (art) {
        case Summierung::Tage:
            z.periode = b.datum.dayOfYear();
            // The day leads the key, so daily lines run by date first and then by person. The
            // Julian day keeps the same day of two different years apart, which the day of the
            // year alone would not.
            k = {b.datum.toJulianDay(), b.person, b.lohnart, 0, 0};
            break;
        case Summierung::Wochen:
            z.periode = woche;
            z.wochenjahr = wochenjahr;
            k = {b.person, z.jahr, woche, b.lohnart, 0};
            break;
        case Summierung::Monate:
            z.periode = b.datum.month();
            // The person leads here, so one person's months follow each other. Bookings of 8 and 6
            // hours with the same wage type in March make one line of 14 hours; a second wage type
            // makes a second line.
            k = {b.person, z.jahr, z.periode, b.lohnart, 0};
            break;
        }
        // Only the first booking of a key stores the prepared line; later ones get the existing
        // line back and add to it.
        auto [it, neu] = zeilen.try_emplace(k, z);
        Stundenzeile& s = it->second;
        // The test for a new line is needed because its first date is still invalid, and no valid
        // date sorts before an invalid one.
        if (neu || b.datum < s.erster)
            s.erster = b.datum;
        if (neu || b.datum > s.letzter)
            s.letzter = b.datum;
        s.stunden = plus(s.stunden, b.stunden);
        // The ids travel with the line so that positionenSchreiben can link each booking to the
        // position that bills it.
        s.buchungen.push_back(b.id);
    }
    std::vector<Stundenzeile> out;
    out.reserve(zeilen.size());
    for (auto& [k, z] : zeilen)
        out.push_back(std::move(z));
    return out;
}

// Wage type 0 stands for normal hours and accepts any row of the person, since each row carries
// the normal rate. Any other wage type needs its own row. The pointer leads into the passed vector
// and is valid only as long as that vector is unchanged.
const Kondition* konditionFuer(const std::vector<Kondition>& konditionen, qint64 person, qint64 lohnart) {
    for (const Kondition& k : konditionen)
        if (k.person == person && (lohnart == 0 || k.lohnart == lohnart))
            return &k;
    return nullptr;
}

// Three cases in fixed order: normal hours take the normal rate, then a fixed surcharge amount
// beats a percentage, and otherwise the percentage is applied to the base rate. A missing
// condition is calculated from a default-constructed one, so a position can still be written.
Stundenpreis stundenpreis(qint64 lohnart, const Kondition* kondition) {
    const Kondition k = kondition ? *kondition : Kondition{};
    Stundenpreis p;
    if (lohnart == 0) {
        // Only the selling price is rounded to cents; the original price beside it keeps all
        // stored decimals.
        p.vk = rounded(k.normal, 2);
        p.vko = k.normal;
    } else if (!k.betrag.isZero()) {
        p.vk = p.vko = k.betrag;
    } else {
        // The rate is a percentage of the base, not an addition to it: base 20 at 125 gives a
        // price of 25.00 and a discount of -25, while 80 gives 16.00 and a discount of 20.
        p.vk = rounded(percentOf(k.basis, k.satz), 2);
        p.vko = k.basis;
        p.rab = minus(Decimal(100), k.satz);
    }
    return p;
}

// The label is more than display text: positionenSchreiben opens one group per distinct label.
// After the person's name come, for example, "05.03.2024" for a day, "KW:10 04.03.2024-08.03.2024"
// for a week or "3/2024" for a month.
QString gruppenText(const QString& person, const Stundenzeile& zeile, Summierung art, const QDate& wocheVon, const QDate& wocheBis) {
    switch (art) {
    case Summierung::Tage: return person + u' ' + tag(zeile.erster);
    case Summierung::Wochen:
        return person + QStringLiteral(" KW:") + QString::number(zeile.periode) + u' ' + tag(wocheVon) + u'-' + tag(wocheBis);
    case Summierung::Monate: return person + u' ' + QString::number(zeile.periode) + u'/' + QString::number(zeile.jahr);
    }
    return person;
}

namespace {

// Persons and wage types by id, for the texts.
struct Namen {
    QHash<qint64, QString> personen, lohnarten;
};

// Persons are read without a filter on deleted rows, wage types with one. A deleted wage type
// therefore has no entry, and its lines get the text for normal hours.
Namen namenLesen(db::Database& d) {
    Namen namen;
    QHash<qint64, QString>& personen = namen.personen;
    QHash<qint64, QString>& lohnarten = namen.lohnarten;
    namespace P = F::person;
    QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {}", P::per_nid, P::per_cvorname, P::per_cnachname, P::per_cname,
                                       P::kTable));
    const db::Row person(q);
    while (q.next()) {
        // The inner trim removes padding and the outer one the blank left over when one part is
        // missing. If both parts are empty, per_cname is used.
        const QString name = (person.text(P::per_cvorname).trimmed() + u' ' + person.text(P::per_cnachname).trimmed()).trimmed();
        personen.insert(person.id(P::per_nid), name.isEmpty() ? person.text(P::per_cname).trimmed() : name);
    }
    namespace L = F::lohnart;
    QSqlQuery l = d.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", L::loh_nid, L::loh_cbez, L::kTable) + db::liveRows(d));
    const db::Row lohnart(l);
    while (l.next())
        lohnarten.insert(lohnart.id(L::loh_nid), lohnart.text(L::loh_cbez).trimmed());
    return namen;
}

// Text blocks for invoices of everyone or of the user, merged, each ending in a return.
void textbausteineAnfuegen(db::DataSession& s, db::Cursor& k, int angemeldet) {
    db::Database& d = s.database();
    namespace X = F::texte;
    // Starts from the texts already in the new header, which were copied from the order, so the
    // blocks are appended to the order's own texts.
    QString vortext = k.value(n(A::auf_mvort)).toString(), endtext = k.value(n(A::auf_mendt)).toString();
    QSqlQuery t = d.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (1, 2) AND {} = ? AND ({} = 0 OR {} = ?) AND ", X::txt_nid,
                                       X::txt_ntyp, X::kTable, X::txt_ntyp, X::txt_lreg, X::txt_nperid, X::txt_nperid) +
                               db::liveRows(d) + db::sqlText(u" ORDER BY {}", X::txt_nid),
                           {true, angemeldet});
    // The ids are collected first, so the query has been read to its end before the merging
    // starts.
    std::vector<std::pair<qint64, int>> bloecke;
    const db::Row baustein(t);
    while (t.next())
        bloecke.emplace_back(baustein.id(X::txt_nid), baustein.value(X::txt_ntyp).toInt());
    for (const auto& [id, typ] : bloecke) {
        // Blocks are merged with the header's current values and language, so the header has to be
        // filled before this runs. A block that yields no text ends the whole run through Stopp.
        const std::optional<QString> text = panels::bausteinText(s, k, id, k.value(n(A::auf_nsprid)).toInt());
        if (!text)
            throw Stopp{QStringLiteral("Die Rechnung wurde nicht erstellt."), QStringLiteral("mivo")};
        (typ == 1 ? vortext : endtext) += *text + u'\r';
    }
    k.setValue(n(A::auf_mvort), db::Value::memo(vortext));
    k.setValue(n(A::auf_mendt), db::Value::memo(endtext));
}

// One group per label and one position per hours line with its price, linked to its bookings;
// the persons without conditions are gathered for the message after the commit.
int positionenSchreiben(db::DataSession& s, qint64 rechnung, const std::vector<Stundenzeile>& zeilen, Summierung summierung,
                        const Namen& namen, const std::vector<Kondition>& bedingungen, qint64 einheit, QStringList& ohneKonditionen,
                        int& verknuepft) {
    const QHash<qint64, QString>& personen = namen.personen;
    const QHash<qint64, QString>& lohnarten = namen.lohnarten;
    // A week's label names the person's first and last booking in that week.
    std::map<std::tuple<qint64, int, int>, std::pair<QDate, QDate>> wochen;
    // Several wage types in one week give several lines with different dates. Normal hours from
    // Monday to Wednesday and overtime on Friday both widen the same entry to Monday to Friday, so
    // both lines get the same label and share a group.
    for (const Stundenzeile& z : zeilen) {
        auto [it, neu] = wochen.try_emplace({z.person, z.wochenjahr, z.periode}, z.erster, z.letzter);
        if (!neu) {
            it->second.first = std::min(it->second.first, z.erster);
            it->second.second = std::max(it->second.second, z.letzter);
        }
    }
    db::Cursor& gruppen = s.openTable(n(F::posgruppen::kTable), QStringLiteral("gruppen"), db::OpenSpec::none());
    db::Cursor& pos = s.openTable(n(D::kTable), QStringLiteral("positionen"), db::OpenSpec::none());
    db::Cursor& links = s.openTable(n(Z::kTable), QStringLiteral("links"), db::OpenSpec::none());
    // Maps a label to the id of the group made for it in this invoice.
    QHash<QString, qint64> gruppeZu;
    int zaehler = 0;
    for (const Stundenzeile& z : zeilen) {
        ++zaehler;
        const QString person = personen.value(z.person);
        const auto& woche = wochen[{z.person, z.wochenjahr, z.periode}];
        const QString label = gruppenText(person, z, summierung, woche.first, woche.second).trimmed();
        // A missing label reads as 0, which means that the group has yet to be made. Lines with
        // the same label share a group even when other lines stand between them.
        qint64 gruppe = gruppeZu.value(label);
        if (gruppe == 0) {
            gruppe = gruppen.appendWithDefaults(true);
            gruppen.setValue(n(F::posgruppen::pog_naufid), db::Value(rechnung));
            gruppen.setValue(n(F::posgruppen::pog_cgrp), db::Value(label));
            gruppeZu.insert(label, gruppe);
        }
        // Wage type 0 and wage types without an entry both fall back to the text for normal hours.
        const QString text = z.lohnart != 0 && lohnarten.contains(z.lohnart) ? lohnarten.value(z.lohnart) : QStringLiteral("Normalstunden");
        const Kondition* kondition = konditionFuer(bedingungen, z.person, z.lohnart);
        // A missing condition does not stop the invoice. The person is noted once, however many
        // lines are affected, and reported after the commit.
        if (!kondition && !ohneKonditionen.contains(person))
            ohneKonditionen << person;
        const Stundenpreis preis = stundenpreis(z.lohnart, kondition);
        const qint64 adt = pos.appendWithDefaults(true);
        pos.setValue(n(D::adt_naufid), db::Value(rechnung));
        pos.setValue(n(D::adt_nmenge), db::Value(rounded(z.stunden, 3)));
        pos.setValue(n(D::adt_neinid), db::Value(einheit));
        pos.setValue(n(D::adt_mpos), db::Value::memo(text));
        pos.setValue(n(D::adt_cprodukt), db::Value(text));
        pos.setValue(n(D::adt_nvk), db::Value(preis.vk));
        pos.setValue(n(D::adt_nvko), db::Value(preis.vko));
        pos.setValue(n(D::adt_nrab), db::Value(preis.rab));
        pos.setValue(n(D::adt_npogid), db::Value(gruppe));
        pos.setValue(n(D::adt_nlohid), db::Value(z.lohnart));
        // Numbers run through the whole invoice, not per group: "001", "002" and so on, with the
        // thousandth as "1000".
        pos.setValue(n(D::adt_npos), db::Value(QString::number(zaehler).rightJustified(3, u'0')));
        // These links are what takes the bookings out of offeneBuchungen. A booking left without
        // one would be offered for billing again.
        for (qint64 buchung : z.buchungen) {
            links.appendWithDefaults(true);
            links.setValue(n(Z::pos_nadtid), db::Value(adt));
            links.setValue(n(Z::pos_nistid), db::Value(buchung));
            ++verknuepft;
        }
    }
    return zaehler;
}

}  // namespace

// Looks the order up among live rows only; gefunden_ is set only when there is one, and the
// order's date then supplies the start of the period.
Stundenabrechnung::Stundenabrechnung(db::Database& database, qint64 auftrag) : db_(database), auftrag_(auftrag) {
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::auf_dadatum, A::kTable, A::auf_nid) + db::liveRows(db_),
                           {auftrag});
    if (q.next()) {
        gefunden_ = true;
        von_ = listenDatum(q.value(0));
    }
}

// Runs in three stages: checks and questions, then one transaction that writes everything, then
// messages. Stops and database errors are thrown from any depth and end in the handlers below,
// which undo the session's changes and return an empty result.
StundenErgebnis Stundenabrechnung::ok(const StundenEingabe& e) {
    StundenErgebnis ergebnis;
    // Declared outside the try block so that the handlers can still revert it.
    db::DataSession s(db_);
    try {
        // --- checks and questions, nothing written ----------------------------------------
        if (!e.von.isValid() || !e.bis.isValid())
            throw Stopp{QStringLiteral("Bitte geben Sie für „von“ und „bis“ gültige Daten ein."), QStringLiteral("Zeitraum")};
        if (e.von > e.bis)
            throw Stopp{QStringLiteral("Das Datum „von“ liegt nach dem Datum „bis“."), QStringLiteral("Zeitraum")};
        // The range has to be checked before the cast below, because the cast accepts any number.
        if (e.summierung < 1 || e.summierung > 3)
            throw Stopp{QStringLiteral("Bitte wählen Sie, wie die Stunden summiert werden."), QStringLiteral("Zeitraum")};
        const Summierung summierung = Summierung(e.summierung);
        const qint64 einheit = articles::ersteEinheit(db_, articles::EinheitStunden);
        if (einheit <= 0)
            throw Stopp{QStringLiteral("Bitte legen Sie in den Stammdaten eine Mengeneinheit 'Stunden' an !"), QStringLiteral("mivo"),
                        frame::IconExclamation};
        const std::vector<Kondition> bedingungen = konditionen(db_, auftrag_);
        const QString keineDaten = QStringLiteral("keine Daten für diesen Zeitraum");
        // This early look only spares the user the questions when there is nothing to bill. The
        // bookings that count are read again under the lock.
        if (offeneBuchungen(db_, auftrag_, e.von, e.bis).empty())
            throw Stopp{keineDaten, QStringLiteral("mivo"), frame::IconInformation};

        db::Cursor& auftrag = s.openTable(n(A::kTable), QStringLiteral("auftrag"), db::OpenSpec::byKey(n(A::auf_nid), auftrag_));
        if (!auftrag.first())
            throw Stopp{QStringLiteral("nicht gefunden"), QStringLiteral("mivo")};
        const qint64 adresse = auftrag.value(n(A::auf_nadrid)).toInt();
        qint64 bearbeiter = frame::getglobsetting(QStringLiteral("ansprech13"), QStringLiteral("0"), QStringLiteral("Ansprechpartner"))
                                .trimmed()
                                .toLongLong();
        // A setting that is empty, 0 or not a number all read as 0, and the order's own clerk is
        // used instead.
        if (bearbeiter == 0)
            bearbeiter = auftrag.value(n(A::auf_nbearb)).toInt();

        const bool bereich = frame::appContext().nav.akt_nwerid > 0;
        const auto& ordner = takeOverDienste().ordner;
        if (!ordner)
            throw Stopp{frame::nichtVerfuegbarText("ordner", QStringLiteral("Die Ordnerauswahl ist noch nicht verfügbar.")),
                        QStringLiteral("mivo")};
        const std::optional<std::pair<QString, qint64>> wahl = ordner(kOrdnerTyp);
        if (!wahl || wahl->first.trimmed().isEmpty())
            throw Stopp{QStringLiteral("Sie haben keine Kategorie gewählt")};
        // From here on the result is partly filled although nothing has been written; callers have
        // to go by its ok flag.
        ergebnis.ckey = wahl->first.trimmed();
        ergebnis.nkat = wahl->second;
        if (!frame::berechtigung(ergebnis.ckey, 1))
            throw Stopp{QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), QStringLiteral("Keine Berechtigung")};

        QString ordnerText;
        // The folder's text narrows the choice of VAT rates only when a work area is active.
        // Otherwise it stays empty and aktuellerSteuerschluessel considers all live rates.
        if (bereich && ergebnis.nkat != 0)
            ordnerText = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::kategorien::kat_ctext, F::kategorien::kTable,
                                                F::kategorien::kat_nid),
                                    {ergebnis.nkat})
                             .toString()
                             .trimmed();
        const int kundenArt = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::adresse::adr_numsart, F::adresse::kTable,
                                                     F::adresse::adr_nid),
                                         {adresse})
                                  .toInt();
        const QString kdnr = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::adresse::adr_ckdnr, F::adresse::kTable,
                                                    F::adresse::adr_nid),
                                        {adresse})
                                 .toString()
                                 .trimmed();
        const QDate heute = QDate::currentDate();
        // The VAT key is chosen by today's date, which is also the invoice date, and not by the
        // billed period.
        const qint64 ust = aktuellerSteuerschluessel(db_, auftrag.value(n(A::auf_nust)).toInt(), kundenArt, heute, ordnerText);

        qint64 sparte = 0;
        QString key = ergebnis.ckey;
        // The number is asked for only when the mask of the chosen key contains an "x". Asking
        // here keeps the dialog out of the transaction, where other workstations would wait for
        // the answer.
        if (frame::get_maske(db_, key).contains(u'x')) {
            const QVariant antwort = frame::input(QStringLiteral("Sparte"), QStringLiteral("Sparte-Nr."), 1);
            // Cancelling ends the run without a message, unlike a wrong entry, which is reported.
            if (!antwort.isValid())
                return ergebnis;
            bool zahl = false;
            sparte = antwort.toString().trimmed().toLongLong(&zahl);
            if (!zahl || sparte < 0)
                throw Stopp{QStringLiteral("Die Sparte muss eine Zahl sein."), QStringLiteral("Sparte")};
        }

        // Read ahead of the transaction to keep the time under the lock short.
        const Namen namen = namenLesen(db_);
        const bool benutzer = frame::getglobsetting(QStringLiteral("user"), QStringLiteral("0")).trimmed() == u"1";
        const int angemeldet = frame::appContext().user.nuserlogin;

        // --- one transaction under the order's lock ---------------------------------------
        QStringList ohneKonditionen;
        {
            db::DataSession::ServerTimeScope zeit(s);
            // An exception inside this block leaves it before the commit is reached, so the
            // invoice, its groups, positions and links are stored together or not at all.
            db::Transaction tx(db_, db::Database::TxMode::Immediate);
            // Another run of this order waits here until this one has linked its bookings.
            db_.holdRow(n(A::kTable), n(A::auf_nid), auftrag_);
            // Read again because another run may have billed bookings since the first look.
            // Without this second read under the lock the same hours could land on two invoices.
            const std::vector<Zeitbuchung> offen = offeneBuchungen(db_, auftrag_, e.von, e.bis);
            if (offen.empty())
                throw Stopp{keineDaten, QStringLiteral("mivo"), frame::IconInformation};
            const std::vector<Stundenzeile> zeilen = stundenzeilen(offen, summierung);

            db::Cursor& k = s.openTable(n(A::kTable), QStringLiteral("rechnung"), db::OpenSpec::none());
            const qint64 rechnung = k.appendWithDefaults(true);
            std::set<QString> aus;
            for (const char* f : kNichtKopiert)
                aus.insert(n(f));
            // The key field is skipped as well, so the new row keeps the id it was just given.
            const QString schluessel = k.table()->keyField;
            // The copy has to come before the assignments below. VAT key, clerk and reference
            // fields are not on the exclusion list, so a later copy would overwrite them with the
            // order's values.
            for (const db::FieldMeta& f : k.fields())
                if (f.name != schluessel && !aus.contains(f.name) && auftrag.hasField(f.name))
                    k.setValue(f.name, auftrag.value(f.name));
            k.setValue(n(A::auf_deing), db::Value(heute));
            k.setValue(n(A::auf_dbudat), db::Value(heute));
            k.setValue(n(A::auf_nsparte), db::Value(sparte));
            BelegNummer b;
            b.ckey = ergebnis.ckey;
            b.datum = heute;
            b.nstatus = art::kRechnung;
            b.naufid = rechnung;
            b.ndach = auftrag_;
            b.kdnr = kdnr;
            b.sparte = sparte != 0 ? QString::number(sparte) : QString();
            // The number is drawn inside the transaction, after all questions, so a cancelled
            // dialog uses up none. A failed draw stops the run with its own message.
            const Ziehung nummer = endgueltigeNummer(db_, b);
            if (!nummer.ok())
                throw Stopp{nummer.fehler, QStringLiteral("Nummer")};
            k.setValue(n(A::auf_cfaufnr), db::Value(nummer.nummer));
            k.setValue(n(A::auf_nstatus), db::Value(art::kRechnung));
            // The invoice refers back to its order three times: by id here, and by the order's
            // number and entry date in the next two fields.
            k.setValue(n(A::auf_ndach), db::Value(auftrag_));
            k.setValue(n(A::auf_crnr), auftrag.value(n(A::auf_cfaufnr)));
            k.setValue(n(A::auf_drdate), auftrag.value(n(A::auf_deing)));
            k.setValue(n(A::auf_nust), db::Value(ust));
            // With the setting "user" at 1 the logged-in user becomes the clerk; otherwise it is
            // the contact determined before the transaction.
            k.setValue(n(A::auf_nbearb), db::Value(benutzer ? qint64(angemeldet) : bearbeiter));
            k.setValue(n(A::auf_lauel), db::Value(true));
            k.setValue(n(A::auf_derst), db::Value(s.serverTime()));
            k.setValue(n(A::auf_nerstuser), db::Value(angemeldet));

            // Placed after the header assignments because the text blocks are merged with these
            // values, the invoice number among them.
            textbausteineAnfuegen(s, k, angemeldet);
            // A folder id of 0 means that the invoice is not filed in any folder, so no assignment
            // row is made.
            if (ergebnis.nkat != 0) {
                namespace KZ = F::katzuordnung;
                db::Cursor& kz = s.openTable(n(KZ::kTable), QStringLiteral("ordner"), db::OpenSpec::none());
                kz.appendWithDefaults(true);
                kz.setValue(n(KZ::akt_nzuord), db::Value(rechnung));
                kz.setValue(n(KZ::akt_nkatid), db::Value(ergebnis.nkat));
                kz.setValue(n(KZ::akt_nstatus), db::Value(kOrdnerTyp));
            }

            const int zaehler = positionenSchreiben(s, rechnung, zeilen, summierung, namen, bedingungen, einheit, ohneKonditionen,
                                                    ergebnis.verknuepft);
            // Saves the rows of all cursors of the session, within the transaction that is still
            // open.
            const db::CommitResult r = s.commitAll();
            // A failed save is turned into an exception so that it takes the same path as any
            // other database error.
            if (!r)
                throw db::DbError(r.errorKind, r.error);
            tx.commit();
            // Set only after the commit has succeeded, so a true value means that the invoice is
            // stored.
            ergebnis.ok = true;
            ergebnis.nauftrag = rechnung;
            ergebnis.nummer = nummer.nummer.trimmed();
            ergebnis.positionen = zaehler;
        }
        // Told after the commit, so no other workstation waits on the open question.
        for (const QString& person : ohneKonditionen)
            frame::basemsgbox(QStringLiteral("Für %1 wurden keine Konditionen gefunden").arg(person), frame::IconExclamation,
                              QStringLiteral("mivo"));
        return ergebnis;
    } catch (const Stopp& stopp) {
        // The changes are dropped before the message opens, so nothing stays pending while the
        // user reads it.
        s.revertAll();
        frame::basemsgbox(stopp.text, stopp.icon, stopp.titel);
    } catch (const db::DbError& f) {
        s.revertAll();
        frame::detailmsgbox(QStringLiteral("Die Rechnung konnte nicht erstellt werden; es wurde nichts gespeichert."), f.message(),
                            frame::IconStop, QStringLiteral("mivo"));
    }
    // A fresh result is returned because the other one may already hold the folder choice and a
    // count of links that were never stored.
    StundenErgebnis leer;
    return leer;
}

}  // namespace mivo::sales::followup
