#include "purchase/bomoutputs/Materialtext.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QLocale>
#include <QSqlQuery>
#include <set>

namespace mivo::purchase::bomoutputs {

namespace Art = mivo::fields::artikel;
namespace D = mivo::fields::auftragdetail;
namespace O = mivo::fields::oberflaeche;
namespace M = mivo::fields::masartikel;
namespace S = mivo::fields::stueckliste;
using db::Decimal;

namespace {

constexpr int kKandidatLaenge = 50;
constexpr int kTextLaenge = 60;  // adt_cmaterial

struct Artikeldaten {
    int fert = 0;
    Decimal dick;
    QString werks, kbez, cmat, obf;
    bool form = false;
};

std::optional<Artikeldaten> artikelLesen(db::Database& db, qint64 id) {
    if (id <= 0)
        return std::nullopt;
    QSqlQuery& q = db.execCached(
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, o.{} FROM {} a LEFT JOIN {} o ON o.{} = a.{} AND ", Art::art_nfert, Art::art_ndick,
                    Art::art_cwerks, Art::art_ckbez, Art::art_cmat, Art::art_lform, O::obf_cbez, Art::kTable, O::kTable, O::obf_nid, Art::art_nobfid) +
            db::liveRows(db, "o") + db::sqlText(u" WHERE a.{} = ? AND ", Art::art_nid) + db::liveRows(db, "a"),
        {id});
    std::optional<Artikeldaten> a;
    if (q.next()) {
        a.emplace();
        a->fert = q.value(0).toInt();
        a->dick = db::storedDecimal(q.value(1));
        a->werks = q.value(2).toString();
        a->kbez = q.value(3).toString();
        a->cmat = q.value(4).toString();
        a->form = db::storedBool(q.value(5));
        a->obf = q.value(6).toString();
    }
    q.finish();
    return a;
}

bool dickerAlsNull(const Decimal& d) { return Decimal::compare(d, Decimal()) > 0; }

QString blechtext(const Artikeldaten& a) {
    return dickerAlsNull(a.dick) ? convmat(a.dick, a.werks, a.obf) : a.kbez;
}

// The sheet of a laser article: its costing record's material article; empty without one.
QString laserblech(db::Database& db, qint64 laserId) {
    const QVariant blech =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", M::mar_nartid, M::kTable, M::mar_nid) + db::liveRows(db), {laserId});
    if (!blech.isValid())
        return {};
    const auto a = artikelLesen(db, blech.toLongLong());
    return a ? blechtext(*a) : QString();
}

bool laser(int fert) { return fert == 3 || fert == 5; }

}  // namespace

QString convmat(const Decimal& ndick, const QString& cwerks, const QString& cobf) {
    QString text;
    if (dickerAlsNull(ndick))
        text = ndick.toString(1).replace(u'.', QLocale().decimalPoint()).remove(u' ') + QStringLiteral(" mm ");
    return text + cwerks.trimmed() + u' ' + cobf;
}

std::optional<Positionsmaterial> gespeichertePosition(db::Database& db, qint64 nadtid) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", D::adt_cmaterial, D::adt_lmatman, D::adt_nartid3,
                                      D::adt_nartid2, D::kTable, D::adt_nid) +
                              db::liveRows(db),
                          {nadtid});
    if (!q.next())
        return std::nullopt;
    return Positionsmaterial{nadtid, q.value(0).toString(), db::storedBool(q.value(1)), q.value(2).toLongLong(), q.value(3).toLongLong()};
}

QString getmat(db::Database& db, const Positionsmaterial& p, bool lonlyname, bool kurzAlsBasis) {
    if (!p.cmaterial.isEmpty() && p.lmatman)
        return p.cmaterial;
    if (const qint64 quelle = p.nartid3 != 0 ? p.nartid3 : p.nartid2; quelle != 0) {
        const auto a = artikelLesen(db, quelle);
        if (!a)
            return p.cmaterial;
        return (lonlyname || kurzAlsBasis ? a->kbez : convmat(a->dick, a->werks, a->obf)).trimmed();
    }
    QSqlQuery gebunden = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", Art::art_nid, Art::kTable, Art::art_nadtid) +
                                     db::liveRows(db) + db::sqlText(u" ORDER BY {}", Art::art_nid),
                                 {p.adt_nid});
    if (!gebunden.next())
        return p.cmaterial;
    const qint64 artId = gebunden.value(0).toLongLong();
    const auto art = artikelLesen(db, artId);
    if (!art)
        return p.cmaterial;
    if (laser(art->fert))
        return (art->cmat.trimmed().isEmpty() ? laserblech(db, artId) : art->cmat).trimmed();

    QSqlQuery zeilen = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <> ? AND ", S::stu_nuartid, S::kTable, S::stu_nartid,
                                           S::stu_nuartid) +
                                   db::liveRows(db) + db::sqlText(u" ORDER BY {}", S::stu_nid),
                               {artId, artId});
    std::vector<qint64> komponenten;
    while (zeilen.next())
        komponenten.push_back(zeilen.value(0).toLongLong());
    if (komponenten.empty())
        return p.cmaterial;
    std::set<QString> texte;
    for (const qint64 k : komponenten) {
        const auto c = artikelLesen(db, k);
        if (!c)
            continue;
        QString kandidat;
        if (c->fert == 0 && (dickerAlsNull(c->dick) || c->form))
            kandidat = blechtext(*c);
        else if (laser(c->fert))
            kandidat = laserblech(db, k);
        kandidat = kandidat.left(kKandidatLaenge).trimmed();
        if (!kandidat.isEmpty())
            texte.insert(kandidat);
    }
    return texte.size() == 1 ? *texte.begin() : p.cmaterial;
}

bool kurzAlsBasismaterial() {
    return frame::getglobsetting(QStringLiteral("Kurzbezeichnung als Basismaterial"), QStringLiteral("0")).trimmed() == u"1";
}

QString getmat(db::Database& db, qint64 nadtid, bool lonlyname) {
    const auto p = gespeichertePosition(db, nadtid);
    if (!p)
        return {};
    return getmat(db, *p, lonlyname, kurzAlsBasismaterial());
}

void materialtexteFuellen(db::Database& db) {
    const bool kurz = kurzAlsBasismaterial();
    std::vector<Positionsmaterial> positionen;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE ", D::adt_nid, D::adt_cmaterial, D::adt_lmatman, D::adt_nartid3,
                                          D::adt_nartid2, D::kTable) +
                              db::liveRows(db) + db::sqlText(u" ORDER BY {}", D::adt_nid));
        while (q.next())
            positionen.push_back({q.value(0).toLongLong(), q.value(1).toString(), db::storedBool(q.value(2)), q.value(3).toLongLong(),
                                  q.value(4).toLongLong()});
    }
    const QString update = db::sqlText(u"UPDATE {} SET {} = {} + 1, {} = ? WHERE {} = ?", D::kTable, "row_version", "row_version",
                                       D::adt_cmaterial, D::adt_nid);
    for (const Positionsmaterial& p : positionen) {
        const QString text = getmat(db, p, false, kurz).left(kTextLaenge);
        if (text != p.cmaterial)
            db.execWrite(update, {text, p.adt_nid});
    }
}

}  // namespace mivo::purchase::bomoutputs
