/*
 * Works out what an incoming invoice still owes once other records and bookings are taken into
 * account. `verrechnen` collects the records set off against the invoice and turns them into the
 * deducted amount C and two purpose lines, `zahlungsstand` sums the bookings, and `offen`
 * subtracts both from the gross. The dialog functions read and write the link `erg_nergid2`, which
 * `verrechnen` follows, so C has to be computed again after `weitereBelegeSpeichern`. Nothing is
 * cached here: reads go through the database passed in, changes through the data session.
 */
#include "purchase/invoices/Gutschriftverrechnung.h"

#include "purchase/materials/Materfzeilen.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace mivo::purchase::invoices {

namespace E = mivo::fields::eingangsrg;
namespace B = mivo::fields::buchungen;
using purchase::materials::dezimal;
using db::Decimal;

namespace {

QString f(const char* name) { return QString::fromUtf8(name); }
constexpr int kZweckBreite = 27;

// One record of the set-off as read.
struct Beleg {
    qint64 id = 0;
    int art = 0;
    QString nummer;
    Decimal rest;  // gross − deducted
    qint64 nergid = 0, nergid2 = 0;
    bool bezahlt = false;
};

// Live invoices and credit notes (kinds 0 and 1) matching the condition.
std::vector<Beleg> belege(db::Database& db, const QString& bedingung, const QVariantList& params) {
    // The condition lands behind an AND, so one containing OR must bring its own brackets, as
    // those of `verrechnen` do. The order by id keeps the result, and the groups built from it,
    // the same from call to call.
    const QString sql =
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN (0, 1) AND \"row_deleted\" = %1 AND ", E::erg_nid,
                    E::erg_nart, E::erg_crgnr, E::erg_nrgbrutto, E::erg_ngutschrift, E::erg_nergid, E::erg_nergid2, E::erg_dbezahlt,
                    E::kTable, E::erg_nart)
            .arg(db.falseLiteral()) +
        bedingung + db::sqlText(u" ORDER BY {}", E::erg_nid);
    std::vector<Beleg> liste;
    db.read(sql, params, [&](QSqlQuery& q) {
        while (q.next()) {
            Beleg b;
            b.id = q.value(0).toLongLong();
            b.art = q.value(1).toInt();
            b.nummer = q.value(2).toString().trimmed();
            // Can be negative: gross 100 with 120 deducted leaves -20.
            b.rest = minus(dezimal(q.value(3)), dezimal(q.value(4)));
            b.nergid = q.value(5).toLongLong();
            b.nergid2 = q.value(6).toLongLong();
            const QDate bezahlt = q.value(7).toDate();
            // A date in year 1 counts as empty, so such a record is still unpaid.
            b.bezahlt = bezahlt.isValid() && bezahlt.year() > 1;
            liste.push_back(std::move(b));
        }
        return 0;
    });
    return liste;
}

QString gekuerzt(const QString& text) { return text.left(kZweckBreite); }

}  // namespace

std::vector<Gutschriftwahl> gutschriftenListe(db::Database& db, qint64 adrid, qint64 ergid, qint64 gewaehlt) {
    std::vector<Gutschriftwahl> liste{{}};
    QSet<qint64> drin;
    // The chosen record is looked up by its id alone, so it stays in the list even when it is paid
    // or belongs to another supplier. Entering it in `drin` keeps the second loop from listing it
    // again with a signed amount.
    if (gewaehlt != 0) {
        for (const Beleg& b : belege(db, db::sqlText(u"{} = ?", E::erg_nid), {gewaehlt})) {
            liste.push_back({b.id, b.nummer, b.rest});
            drin.insert(b.id);
        }
    }
    for (const Beleg& b : belege(db, db::sqlText(u"{} = ? AND {} <> ?", E::erg_nadrid, E::erg_nid), {adrid, ergid})) {
        // Only negative amounts are offered. A credit note with 70 left becomes -70 and is listed;
        // an invoice with gross 100 and 120 deducted has -20 and is listed too, while one with 30
        // left to pay is skipped.
        const Decimal signiert = b.art == 1 ? -b.rest : b.rest;
        if (b.bezahlt || signiert.sign() >= 0 || drin.contains(b.id))
            continue;
        liste.push_back({b.id, b.nummer, signiert});
        drin.insert(b.id);
    }
    return liste;
}

Verrechnung verrechnen(db::Database& db, qint64 ergid, qint64 gewaehlt, const QString& eigeneNummer) {
    std::vector<Beleg> gruppe;
    QSet<qint64> drin{ergid};  // the invoice is never set off against itself
    // `drin` admits each id once. That prevents double counting and also ends the search below
    // when records name each other in a circle.
    const auto aufnehmen = [&](const std::vector<Beleg>& neu, bool nurOffene) {
        for (const Beleg& b : neu) {
            if (drin.contains(b.id) || (nurOffene && b.bezahlt))
                continue;
            drin.insert(b.id);
            gruppe.push_back(b);
        }
    };
    // Directly linked records join even when paid, so C does not change once they are settled.
    // With no choice, -1 is bound instead of 0 so that the first half of the condition finds
    // nothing.
    aufnehmen(belege(db, db::sqlText(u"({} = ? OR {} = ?)", E::erg_nid, E::erg_nergid2), {gewaehlt != 0 ? gewaehlt : -1, ergid}),
              false);
    // The group grows while it is walked, so the loop goes by index and reads the size anew each
    // time; an iterator would not survive the appending. Each member brings in the record it names
    // in `erg_nergid` and those naming it in `erg_nergid2`, here only unpaid ones.
    for (std::size_t i = 0; i < gruppe.size(); ++i) {
        const Beleg m = gruppe[i];
        aufnehmen(belege(db, db::sqlText(u"({} = ? OR {} = ?)", E::erg_nid, E::erg_nergid2), {m.nergid != 0 ? m.nergid : -1, m.id}),
                  true);
    }
    Verrechnung v;
    QStringList rechnungen, gutschriften;
    for (const Beleg& b : gruppe) {
        v.gruppe.push_back(b.id);
        // Credit notes raise C and invoices lower it: a credit note with 100 left and an invoice
        // with 40 left give C = 60. An overdeducted invoice at -20 raises C by 20.
        v.c = b.art == 1 ? plus(v.c, b.rest) : minus(v.c, b.rest);
        QStringList& nummern = b.art == 1 ? gutschriften : rechnungen;
        // A number shared by two records is printed once, though both amounts count.
        if (!nummern.contains(b.nummer))
            nummern << b.nummer;
    }
    // Sorted as text, so "10" comes before "9".
    rechnungen.sort();
    gutschriften.sort();
    QString zweck1 = QStringLiteral("Rg-Nr.") + eigeneNummer.trimmed();
    for (const QString& n : rechnungen)
        zweck1 += QLatin1Char(',') + n;
    // The prefix takes 6 of the 27 characters, which leaves 21 for the numbers; a longer list is
    // cut off, possibly in the middle of a number.
    v.zweck1 = gekuerzt(zweck1);
    v.zweck4 = gutschriften.isEmpty() ? QString() : gekuerzt(QStringLiteral("./.GS ") + gutschriften.join(QLatin1Char(',')));
    return v;
}

// Unlike the choice list this leaves out neither paid records nor those without an amount left, so
// an existing tick stays visible and can be removed.
std::vector<WeitererBeleg> weitereBelege(db::Database& db, qint64 adrid, qint64 ergid) {
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} <> ? AND {} IN (0, 1) AND "
                                    u"\"row_deleted\" = %1 ORDER BY {}, {}",
                                    E::erg_nid, E::erg_nart, E::erg_crgnr, E::erg_ddatum, E::erg_nrgbrutto, E::erg_dbezahlt,
                                    E::erg_nergid2, E::kTable, E::erg_nadrid, E::erg_nid, E::erg_nart, E::erg_ddatum, E::erg_nid)
                            .arg(db.falseLiteral());
    std::vector<WeitererBeleg> liste;
    db.read(sql, {adrid, ergid}, [&](QSqlQuery& q) {
        while (q.next()) {
            WeitererBeleg b;
            b.id = q.value(0).toLongLong();
            b.gutschrift = q.value(1).toInt() == 1;
            b.nummer = q.value(2).toString().trimmed();
            const QDate d = q.value(3).toDate();
            b.datum = d.isValid() && d.year() > 1 ? d : QDate();
            b.brutto = dezimal(q.value(4));
            const QDate bezahlt = q.value(5).toDate();
            b.bezahlt = bezahlt.isValid() && bezahlt.year() > 1;
            b.verrechnet = q.value(6).toLongLong() == ergid;
            liste.push_back(std::move(b));
        }
        return 0;
    });
    return liste;
}

void weitereBelegeSpeichern(db::DataSession& session, qint64 ergid, const std::vector<WeitererBeleg>& belege) {
    // A record already naming this invoice is not written again. One that names another invoice is
    // taken over by the tick, since the field holds a single id.
    const QString wo = db::sqlText(u"{} = ? AND {} <> ?", E::erg_nid, E::erg_nergid2);
    for (const WeitererBeleg& b : belege) {
        if (b.verrechnet)
            session.updateWhere(f(E::kTable), {{f(E::erg_nergid2), ergid}}, wo, {b.id, ergid});
        else
            session.updateWhere(f(E::kTable), {{f(E::erg_nergid2), 0}}, db::sqlText(u"{} = ? AND {} = ?", E::erg_nid, E::erg_nergid2),
                                {b.id, ergid});
    }
}

Zahlungsstand zahlungsstand(db::Database& db, qint64 ergid) {
    static const QString sql = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::buc_cart,
                                           B::buc_nbetragbrutto, B::kTable, B::buc_nergid);
    Zahlungsstand z;
    // The placeholder is filled on each call because the static text is shared while the literal
    // for false comes from the database in use.
    db.read(sql.arg(db.falseLiteral()), {ergid}, [&](QSqlQuery& q) {
        while (q.next()) {
            // Counted before the kind is looked at: a booking of another kind adds to the count
            // but to none of the three sums.
            ++z.buchungen;
            const QString art = q.value(0).toString().trimmed().toUpper();
            const Decimal betrag = dezimal(q.value(1));
            if (art == QLatin1String("AZ"))
                z.gezahlt = plus(z.gezahlt, betrag);
            else if (art == QLatin1String("SK"))
                z.skonto = plus(z.skonto, betrag);
            else if (art == QLatin1String("RK"))
                z.kuerzung = plus(z.kuerzung, betrag);
        }
        return 0;
    });
    return z;
}

// With G 1000, 500 paid, 20 discount taken, K 30 and C 100, 350 stays open. The result is negative
// when more was paid or deducted than billed.
Decimal offen(const Decimal& g, const Zahlungsstand& z, const Decimal& c) {
    return minus(minus(minus(minus(g, z.gezahlt), z.skonto), z.kuerzung), c);
}

int buchungenLoeschen(db::DataSession& session, qint64 ergid) {
    // Selects by invoice alone, so bookings of kinds that `zahlungsstand` does not sum go as well.
    return session.deleteWhere(f(B::kTable), db::sqlText(u"{} = ?", B::buc_nergid), {ergid});
}

}  // namespace mivo::purchase::invoices
