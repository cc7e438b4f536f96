/*
 * Supplies the small rules a take-over run applies to each document or position: how a copy is
 * numbered, which field links it to its source, and which VAT key a new target gets. The numbering
 * object keeps state for one run, its counter and a map of numbers already given, so parents have
 * to pass through it before their sub-positions. The other functions keep nothing between calls
 * and read what they need from the database. They write nothing themselves.
 */
#include "sales/followup/Regeln.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "sales/followup/Namen.h"
#include "sales/positions/Positionsnummern.h"
#include "sales/followup/TakeOver.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace U = F::umsatzsteuer;
namespace K = F::kategorien;
namespace Z = F::katzuordnung;

// The padding never truncates: 7 with step 1 gives "007", 20 with step 10 gives "0020", and 1200
// with step 1 stays "1200".
QString obereNummer(int zaehler, int schritt) {
    const int breite = schritt < 10 ? 3 : 4;
    return QString::number(zaehler).rightJustified(breite, u'0');
}

// Every result is remembered under its source id, sub-positions included, so deeper levels resolve
// too. With parent "003" renumbered to "010", the child "003.02" becomes "010.02".
QString Nummerierung::nummer(qint64 quelle, const QString& alt, qint64 eltern) {
    const QString altTrim = alt.trimmed();
    QString neu;
    if (!altTrim.contains(u'.')) {
        zaehler_ += schritt_;
        neu = obereNummer(zaehler_, schritt_);
    } else if (eltern != 0 && neu_.contains(eltern)) {
        const auto& [elternAlt, elternNeu] = neu_.value(eltern);
        // The old prefix is cut off by the length of the parent's old number; its characters are
        // not compared.
        neu = elternNeu + altTrim.mid(elternAlt.size());
    } else {
        // A sub-position whose parent was not numbered in this run keeps its number, and the
        // counter does not move.
        neu = altTrim;
    }
    neu_.insert(quelle, {altTrim, neu});
    return neu;
}

int adressSchritt(db::Database& database, qint64 adresse) {
    const qint64 eigener = database
                               .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(q(F::adresse::adr_nschritte), q(F::adresse::kTable), q(F::adresse::adr_nid)),
                                       {adresse})
                               .toLongLong();
    return positionsSchritt(eigener, frame::getglobsetting(QStringLiteral("schritte"), QStringLiteral("1")));
}

const char* linkFeld(int quelle, int ziel) {
    // A project source takes the target's kind, so it always ends in the branch for equal kinds: a
    // link for an order, none for other targets.
    if (quelle == art::kProjekt)
        quelle = ziel;
    if (quelle == ziel)
        return quelle == art::kAuftrag ? D::adt_nadtid5 : nullptr;
    switch (quelle) {
    case art::kAnfrage: return D::adt_nadtid0;
    case art::kAngebot: return D::adt_nadtid1;
    case art::kAuftrag: return D::adt_nadtid2;
    case art::kLieferschein: return D::adt_nadtid3;
    case art::kBeschichtung: return D::adt_nadtid3a;
    case art::kRechnung: return D::adt_nadtid4;
    case art::kFall: return D::adt_nadtid6;
    default: return nullptr;
    }
}

// Deleted documents do not count, so their numbers become free again. For source "A17" with
// "A17/001" in use the result is "A17/002".
QString abrufNummer(db::Database& database, const QString& quellNummer) {
    const QString basis = quellNummer.trimmed() + u'/';
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RTRIM(%2) = ? AND %3 = 11 AND \"row_deleted\" = %4")
                            .arg(q(A::kTable), q(A::auf_cfaufnr), q(A::auf_nstatus), database.falseLiteral());
    for (int i = 1;; ++i) {
        const QString nummer = basis + QString::number(i).rightJustified(3, u'0');
        if (database.scalar(sql, {nummer}).toInt() == 0)
            return nummer;
    }
}

qint64 aktuellerSteuerschluessel(db::Database& database, qint64 quellSchluessel, int kundenArt, const QDate& datum,
                                 const QString& ordnerText) {
    struct Satz {
        qint64 id;
        int art;
        QDate gueltig;
        db::Decimal satz;
    };
    const QString lebend = database.falseLiteral();
    const QString spalten = QStringLiteral("u.%1, u.%2, u.%3, u.%4").arg(q(U::ums_nid), q(U::ums_nart), q(U::ums_nguel), q(U::ums_nsatz));
    // The column list above and the field order of Satz must stay in step, because values are read
    // by index.
    auto lesen = [&](const QString& sql, const QVariantList& p) {
        std::vector<Satz> out;
        QSqlQuery r = database.exec(sql, p);
        while (r.next())
            out.push_back({r.value(0).toLongLong(), int(r.value(1).toLongLong()),
                           QDate::fromString(r.value(2).toString().left(10), Qt::ISODate), db::storedDecimal(r.value(3))});
        return out;
    };
    std::vector<Satz> kandidaten;
    if (!ordnerText.trimmed().isEmpty())
        kandidaten = lesen(QStringLiteral("SELECT %1 FROM %2 u JOIN %3 z ON z.%4 = u.%5 JOIN %6 k ON k.%7 = z.%8 "
                                          "WHERE k.%9 = 6 AND TRIM(k.%10) = ? AND u.\"row_deleted\" = %11 AND z.\"row_deleted\" = %11 "
                                          "AND k.\"row_deleted\" = %11")
                               .arg(spalten, q(U::kTable), q(Z::kTable), q(Z::akt_nzuord), q(U::ums_nid), q(K::kTable), q(K::kat_nid),
                                    q(Z::akt_nkatid), q(K::kat_ntyp))
                               .arg(q(K::kat_ctext), lebend),
                           {ordnerText.trimmed()});
    // An empty folder result widens the search to all live rates.
    if (kandidaten.empty())
        kandidaten = lesen(QStringLiteral("SELECT %1 FROM %2 u WHERE u.\"row_deleted\" = %3").arg(spalten, q(U::kTable), lebend), {});
    // Equal start dates are decided by the higher id. A rate without a start date counts as valid
    // but loses to a dated one, since an invalid QDate sorts first.
    auto neuester = [&](int art) -> const Satz* {
        const Satz* best = nullptr;
        for (const Satz& s : kandidaten)
            if (s.art == art && (!s.gueltig.isValid() || s.gueltig <= datum) &&
                (!best || s.gueltig > best->gueltig || (s.gueltig == best->gueltig && s.id > best->id)))
                best = &s;
        return best;
    };
    const Satz* quelle = nullptr;
    for (const Satz& s : kandidaten)
        if (s.id == quellSchluessel)
            quelle = &s;
    if (!quelle) {
        // The source's key is no candidate: its kind and rate as stored.
        const std::vector<Satz> eigen = lesen(QStringLiteral("SELECT %1 FROM %2 u WHERE u.%3 = ?").arg(spalten, q(U::kTable), q(U::ums_nid)),
                                              {quellSchluessel});
        // An unknown source key leaves only the customer's kind to go by.
        if (eigen.empty()) {
            const Satz* k = neuester(kundenArt);
            return k ? k->id : 0;
        }
        // The stored row joins the candidates, so it competes in the search below. The pointer is
        // taken after the push because growing the vector can move its elements.
        kandidaten.push_back(eigen.front());
        quelle = &kandidaten.back();
    }
    const Satz kopie = *quelle;
    const Satz* aktuell = neuester(kopie.art);
    // Example: source key 5 at 19 % whose kind now has key 9 as newest switches to the customer's
    // kind; at 0 % key 9 is kept.
    if (aktuell && aktuell->id != kopie.id && !kopie.satz.isZero())
        aktuell = neuester(kundenArt);
    return aktuell ? aktuell->id : 0;
}

}  // namespace mivo::sales::followup
