/*
 * Works out the freight of a purchase document and enters it. The calculation in berechnen only
 * reads: head, positions and rates go in, and a result with a message comes out. The flag
 * eingetragen in that result decides whether frachtkosten writes afterwards, so an exit that
 * leaves it false keeps the document's previous freight. Head and positions are looked for in the
 * session's buffers first, while addresses and rates come from the database.
 */
#include "purchase/Frachtkosten.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "purchase/Betraege.h"
#include "purchase/Dokumentzeile.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <optional>
#include <vector>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace A = F::adresse;
namespace R = F::frachtkosten;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// lieferant and empfaenger are address ids, with 0 or less meaning none; rabatt is a percentage.
struct Kopf {
    qint64 lieferant = 0, empfaenger = 0;
    db::Decimal rabatt;
};

// preis and gewicht are per unit and get multiplied by menge in berechnen.
struct Zeile {
    db::Decimal menge, preis, gewicht;
};

// A table cursor of the session on `table`, when it holds rows; null otherwise.
db::Cursor* gepuffert(db::DataSession& session, const char* table) {
    // A cursor of another kind counts as not held, which sends the readers to the database.
    db::Cursor* c = session.cursor(n(table));
    return c && c->kind() == db::CursorKind::Table ? c : nullptr;
}

// A buffer without a live row for besid is not the last word here: the search goes on in the
// database. An empty result means that neither place has the document.
std::optional<Kopf> kopfLesen(db::DataSession& session, qint64 besid) {
    if (db::Cursor* c = gepuffert(session, S::kTable)) {
        const int id = c->fieldIndex(n(S::bes_nid));
        for (int r = 0; r < c->rowCount(); ++r)
            if (!c->rowAt(r).deleted && c->value(r, id).toInt() == besid)
                return Kopf{c->value(r, c->fieldIndex(n(S::bes_nadrid))).toInt(), c->value(r, c->fieldIndex(n(S::bes_nadrid2))).toInt(),
                            c->value(r, c->fieldIndex(n(S::bes_nrab))).toDecimal()};
    }
    db::Database& database = session.database();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", S::bes_nadrid, S::bes_nadrid2, S::bes_nrab, S::kTable,
                                            S::bes_nid) +
                                    db::liveRows(database),
                                {besid});
    if (!q.next())
        return std::nullopt;
    return Kopf{q.value(0).toLongLong(), q.value(1).toLongLong(), db::storedDecimal(q.value(2))};
}

// The positions not cancelled: buffered with the form's edits and deletions, else as stored.
std::vector<Zeile> zeilenLesen(db::DataSession& session, qint64 besid) {
    std::vector<Zeile> zeilen;
    if (db::Cursor* c = gepuffert(session, B::kTable)) {
        const int beleg = c->fieldIndex(n(B::bdt_nbesid)), storno = c->fieldIndex(n(B::bdt_lstorno)), menge = c->fieldIndex(n(B::bdt_nmenge)),
                  preis = c->fieldIndex(n(B::bdt_npreis)), gewicht = c->fieldIndex(n(B::bdt_ngew));
        for (int r = 0; r < c->rowCount(); ++r)
            if (!c->rowAt(r).deleted && c->value(r, beleg).toInt() == besid && !c->value(r, storno).toBool())
                zeilen.push_back({c->value(r, menge).toDecimal(), c->value(r, preis).toDecimal(), c->value(r, gewicht).toDecimal()});
        // Returns even when nothing matched. Falling through to the database would bring back
        // positions that are deleted in the buffer but still stored.
        return zeilen;
    }
    db::Database& database = session.database();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", B::bdt_nmenge, B::bdt_npreis, B::bdt_ngew,
                                            B::bdt_lstorno, B::kTable, B::bdt_nbesid) +
                                    db::liveRows(database),
                                {besid});
    while (q.next())
        if (!db::storedBool(q.value(3)))
            zeilen.push_back({db::storedDecimal(q.value(0)), db::storedDecimal(q.value(1)), db::storedDecimal(q.value(2))});
    return zeilen;
}

QString plzVon(db::Database& database, qint64 adrid) {
    // The empty text for a missing id is what makes lieferPlz turn to the own firm's address.
    if (adrid <= 0)
        return {};
    return database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_cplz, A::kTable, A::adr_nid), {adrid}).toString().trimmed();
}

// Where the goods go: the recipient's postcode, without one the own firm's.
QString lieferPlz(db::Database& database, qint64 empfaenger) {
    const QString plz = plzVon(database, empfaenger);
    if (!plz.isEmpty())
        return plz;
    // Several addresses may carry the own-firm mark; ordering by id keeps the choice the same from
    // call to call.
    const qint64 eigene = database
                              .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = %1 AND ", A::adr_nid, A::kTable, A::adr_leigen)
                                          .arg(database.trueLiteral()) +
                                          db::liveRows(database) + db::sqlText(u" ORDER BY {}", A::adr_nid))
                              .toLongLong();
    return plzVon(database, eigene);
}

// betrag and kilo format numbers for the messages; the calculation itself stays with the Decimal
// values.
QString betrag(const db::Decimal& d) { return expr::fn::transformNumber(d, QStringLiteral("###,###,###.## €")).trimmed(); }
QString kilo(const db::Decimal& d) { return expr::fn::transformNumber(d, QStringLiteral("###,###,###.### kg")).trimmed(); }

Frachtberechnung berechnen(db::DataSession& session, qint64 besid) {
    Frachtberechnung e;
    db::Database& database = session.database();
    const std::optional<Kopf> kopf = kopfLesen(session, besid);
    if (!kopf) {
        e.meldung = QStringLiteral("Der Beleg wurde nicht gefunden.");
        return e;
    }
    if (kopf->lieferant <= 0) {
        e.meldung = QStringLiteral("Bitte wählen Sie zuerst einen Lieferanten aus.");
        return e;
    }
    db::Decimal wert;
    for (const Zeile& z : zeilenLesen(session, besid)) {
        // Each position is rounded before it is added, the weight to 3 places and the value to 2.
        // Quantity 3 at 1.2344 kg adds 3.703 kg, not 3.7032, so the sum matches the rounded line
        // amounts.
        e.gewicht = plus(e.gewicht, gerundet(mal(z.menge, z.gewicht), 3));
        wert = plus(wert, gerundet(mal(z.menge, z.preis), 2));
    }
    // The discount applies to the sum, not to the single positions: 400.00 with 5 percent gives
    // 400 × 95 / 100 = 380.00.
    wert = gerundet(geteilt(mal(wert, minus(dezimal(100), kopf->rabatt)), dezimal(100), 4), 2);
    const db::Decimal frei = db::storedDecimal(
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_nversandfrei, A::kTable, A::adr_nid), {kopf->lieferant}));
    // Reaching the threshold exactly is enough: 500.00 against 500.00 ships free. A threshold of 0
    // or less means there is none.
    if (frei.sign() > 0 && !(wert < frei)) {
        // fracht keeps its initial 0 and the flag is set, so the caller overwrites an earlier
        // freight with 0. plz stays empty on this path, as no rate is looked up.
        e.eingetragen = true;
        e.meldung = QStringLiteral("Der Bestellwert von %1 erreicht die Versandkostenfreigrenze von %2: keine Frachtkosten.").arg(betrag(wert), betrag(frei));
        return e;
    }
    e.plz = lieferPlz(database, kopf->empfaenger);
    struct Satz {
        QString von, bis;
        db::Decimal bisGewicht, preis;
    };
    std::vector<Satz> saetze;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", R::fra_cvon, R::fra_cbis, R::fra_ngewicht, R::fra_npreis,
                                            R::kTable, R::fra_nadrid) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {}", R::fra_nid),
                                {kopf->lieferant});
    while (q.next())
        saetze.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), db::storedDecimal(q.value(2)), db::storedDecimal(q.value(3))});
    if (saetze.empty()) {
        e.meldung = QStringLiteral("Für den Lieferanten sind keine Frachtkosten hinterlegt.");
        return e;
    }
    // Points into saetze, which must not grow or be reordered from here on.
    const Satz* gewaehlt = nullptr;
    for (const Satz& s : saetze) {
        if (!plzImBereich(e.plz, s.von, s.bis))
            continue;
        // A row without a weight limit passes the weight test for any weight; a limit equal to the
        // weight still fits.
        const bool ohneGrenze = s.bisGewicht.sign() <= 0;
        if (!ohneGrenze && s.bisGewicht < e.gewicht)
            continue;
        if (!gewaehlt) {
            gewaehlt = &s;
            continue;
        }
        const bool bisherOhneGrenze = gewaehlt->bisGewicht.sign() <= 0;
        // A limited row beats an unlimited one, and a lower limit beats a higher one. For 12 kg
        // and limits 0, 20, 15 and 10 in id order, 0 is taken first, 20 replaces it, 15 replaces
        // 20, and 10 was already skipped as too low. With equal limits the row with the lower id
        // stays, because the comparison is strict and the rows are sorted by id.
        if (!ohneGrenze && (bisherOhneGrenze || s.bisGewicht < gewaehlt->bisGewicht))
            gewaehlt = &s;
    }
    if (!gewaehlt) {
        e.meldung = QStringLiteral("Kein Frachtsatz des Lieferanten passt zu %1 und der Postleitzahl „%2“.").arg(kilo(e.gewicht), e.plz);
        return e;
    }
    e.eingetragen = true;
    e.fracht = gewaehlt->preis;
    e.meldung = QStringLiteral("Frachtkosten von %1 für %2 (Postleitzahl „%3“) eingetragen.").arg(betrag(e.fracht), kilo(e.gewicht), e.plz);
    return e;
}

}  // namespace

// Compares as text, not as numbers, and cuts the postcode separately for each bound. For "1" to
// "3", 35037 is cut to "3" and lies inside, while 40210 is cut to "4" and lies outside. An empty
// postcode sorts before any lower bound, so it fits only ranges whose lower bound is empty.
bool plzImBereich(const QString& plz, const QString& von, const QString& bis) {
    const QString p = plz.trimmed(), v = von.trimmed(), b = bis.trimmed();
    if (!v.isEmpty() && QString::compare(p.left(v.size()), v, Qt::CaseInsensitive) < 0)
        return false;
    if (!b.isEmpty() && QString::compare(p.left(b.size()), b, Qt::CaseInsensitive) > 0)
        return false;
    return true;
}

// The freight is written before the message appears. The message is also shown when no freight was
// found, then with the exclamation icon; callers that pass false can read the same text from
// meldung.
Frachtberechnung frachtkosten(db::DataSession& session, qint64 besid, bool mitMeldung) {
    Frachtberechnung e = berechnen(session, besid);
    if (e.eingetragen)
        dokumentSetzen(session, besid, {{S::bes_nfracht, db::Value::numeric(e.fracht, 2)}});
    if (mitMeldung)
        frame::basemsgbox(e.meldung, e.eingetragen ? frame::IconInformation : frame::IconExclamation, QStringLiteral("Frachtkosten"));
    return e;
}

}  // namespace mivo::purchase
