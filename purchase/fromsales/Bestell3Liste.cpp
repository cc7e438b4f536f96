#include "purchase/fromsales/Bestell3Liste.h"

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "purchase/fromsales/Bestell3Arten.h"
#include "purchase/fromsales/Bestell3Lauf.h"
#include "purchase/fromsales/Umfang.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>

namespace mivo::purchase::fromsales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace P = F::auftragdetail;
namespace S = F::bestell;
namespace D = F::bestelldetails;
namespace L = F::stueckliste;
namespace R = F::artikel;
namespace ADR = F::adresse;

namespace {

// SQLite hands dates over as ISO text, PostgreSQL as dates; the empty date shows empty.
QDate datum(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1 ? d : QDate();
}
QString datumText(const QVariant& v) { return datum(v).toString(QStringLiteral("dd.MM.yyyy")); }
QString jaNein(bool ja) { return ja ? QStringLiteral("Ja") : QStringLiteral("Nein"); }
db::Decimal dec(const QVariant& v) { return db::Decimal::parse(v.toString()).value_or(db::Decimal()); }

QString und(const db::Database& db, std::initializer_list<const char*> aliases) {
    QString out;
    for (const char* a : aliases)
        out += QStringLiteral(" AND ") + db::liveRows(db, a);
    return out;
}

std::vector<Bestell3Zeile> bestellungen(db::Database& db, const Bestell3Art& art, const Bestell3Aufruf& aufruf) {
    const QString kopf =
        db::sqlText(u"SELECT b.{}, b.{}, a.{}, b.{}, b.{}, b.{}, b.{} FROM {} b LEFT JOIN {} a ON a.{} = b.{} AND ", S::bes_nid,
                    S::bes_nextid, ADR::adr_cmatch, S::bes_dbdate, S::bes_dldate, S::bes_lbestellt, S::bes_lerledigt, S::kTable,
                    ADR::kTable, ADR::adr_nid, S::bes_nadrid) +
        db::liveRows(db, "a") + db::sqlText(u" WHERE b.{} = ? AND ", S::bes_nstatus) + db::liveRows(db, "b");
    QString sql;
    QVariantList params{art.nart};
    if (aufruf.artikel()) {
        // An article's documents: those with a position serving one of its own lines.
        sql = kopf +
              db::sqlText(u" AND EXISTS (SELECT 1 FROM {} d JOIN {} s ON s.{} = d.{} WHERE d.{} = b.{} AND s.{} = ?", D::kTable,
                          L::kTable, L::stu_nid, D::bdt_nstuid, D::bdt_nbesid, S::bes_nid, L::stu_nartid) +
              und(db, {"d", "s"}) + db::sqlText(u") ORDER BY b.{}", S::bes_nid);
        params << aufruf.artid;
    } else {
        const Umfang u = umfang(aufruf);
        sql = kopf +
              db::sqlText(u" AND (b.{} = ? OR EXISTS (SELECT 1 FROM {} d JOIN {} p ON p.{} = d.{} WHERE d.{} = b.{} AND ", S::bes_naufid,
                          D::kTable, P::kTable, P::adt_nid, D::bdt_nadtid, D::bdt_nbesid, S::bes_nid) +
              u.bedingung + und(db, {"d", "p"}) +
              db::sqlText(u") OR EXISTS (SELECT 1 FROM {} p JOIN {} d ON d.{} = p.{} WHERE d.{} = b.{} AND ", P::kTable, D::kTable,
                          D::bdt_nid, P::adt_nbdtid, D::bdt_nbesid, S::bes_nid) +
              u.bedingung + und(db, {"d", "p"}) + db::sqlText(u")) ORDER BY b.{}", S::bes_nid);
        params << aufruf.aufid << u.params << u.params;
    }
    QSqlQuery q = db.exec(sql, params);
    const bool spalten = art.spalte5 != nullptr;
    const QDate heute = QDate::currentDate();
    std::vector<Bestell3Zeile> out;
    while (q.next()) {
        Bestell3Zeile z;
        z.beleg = q.value(0).toLongLong();
        z.spalten = {q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), datumText(q.value(3)), datumText(q.value(4))};
        if (spalten)
            z.spalten << jaNein(q.value(5).toBool()) << jaNein(q.value(6).toBool());
        const QDate liefer = datum(q.value(4));
        z.rot = !q.value(6).toBool() && liefer.isValid() && liefer < heute;
        out.push_back(std::move(z));
    }
    return out;
}

std::vector<Bestell3Zeile> brennpositionen(db::Database& db, const Bestell3Art& art, const Bestell3Aufruf& aufruf) {
    const Umfang u = umfang(aufruf);
    const QString sql =
        db::sqlText(u"SELECT k.{}, k.{}, q.{}, a.{}, k.{}, q.{}, q.{}, q.{}, q.{} FROM {} q JOIN {} k ON k.{} = q.{} "
                    u"LEFT JOIN {} a ON a.{} = k.{} AND ",
                    A::auf_nid, A::auf_cfaufnr, P::adt_npos, ADR::adr_cmatch, A::auf_deing, P::adt_dldate, P::adt_ninfert,
                    P::adt_ngefertigt, P::adt_nmenge, P::kTable, A::kTable, A::auf_nid, P::adt_naufid, ADR::kTable, ADR::adr_nid,
                    A::auf_nadrid) +
        db::liveRows(db, "a") + db::sqlText(u" WHERE k.{} = ?", A::auf_nstatus) + und(db, {"q", "k"}) +
        db::sqlText(u" AND q.{} IN (SELECT s.{} FROM {} s JOIN {} r ON r.{} = s.{} JOIN {} p ON p.{} = r.{} WHERE ", P::adt_nid,
                    L::stu_nadtid2, L::kTable, R::kTable, R::art_nid, L::stu_nartid, P::kTable, P::adt_nid, R::art_nadtid) +
        u.bedingung + und(db, {"s", "r", "p"}) + db::sqlText(u") ORDER BY k.{}, q.{}", A::auf_nid, P::adt_npos);
    QVariantList params{art.nart};
    params << u.params;
    QSqlQuery q = db.exec(sql, params);
    std::vector<Bestell3Zeile> out;
    while (q.next()) {
        Bestell3Zeile z;
        z.beleg = q.value(0).toLongLong();
        z.spalten = {q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                     datumText(q.value(4)), datumText(q.value(5)), jaNein(dec(q.value(6)) > db::Decimal()),
                     jaNein(dec(q.value(7)) >= dec(q.value(8)))};
        out.push_back(std::move(z));
    }
    return out;
}

}  // namespace

QStringList bestell3Spalten(int nart) {
    const Bestell3Art* art = bestell3Art(nart);
    if (!art)
        return {};
    QStringList out = istBrennArt(nart) ? QStringList{QStringLiteral("Nr"), QStringLiteral("Pos"), QStringLiteral("Kunde"),
                                                      QStringLiteral("Datum"), QStringLiteral("Lieferdatum")}
                                        : QStringList{QStringLiteral("Bestellnr"), QStringLiteral("Lieferant"), QStringLiteral("Datum"),
                                                      QStringLiteral("Lieferdatum")};
    if (art->spalte5)
        out << QString::fromUtf8(art->spalte5) << QString::fromUtf8(art->spalte6);
    return out;
}

std::vector<Bestell3Zeile> bestell3Liste(db::Database& db, const Bestell3Aufruf& aufruf) {
    const Bestell3Art* art = bestell3Art(aufruf.nart);
    if (!art)
        return {};
    if (istBrennArt(aufruf.nart))
        return aufruf.artikel() ? std::vector<Bestell3Zeile>{} : brennpositionen(db, *art, aufruf);
    return bestellungen(db, *art, aufruf);
}

}  // namespace mivo::purchase::fromsales
