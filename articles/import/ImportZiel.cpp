#include "articles/import/ImportZiel.h"

#include "articles/import/ImportNamen.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace L = mivo::fields::artlief;
namespace P = mivo::fields::artpreis;
namespace K = mivo::fields::katzuordnung;
namespace E = mivo::fields::mengeneinheit;

namespace {
QString n(const char* name) { return importName(name); }
QString paar(qint64 a, qint64 b) { return QString::number(a) + u'/' + QString::number(b); }
}  // namespace

ImportZiel::ImportZiel(db::DataSession& session) : session_(session) {}

void ImportZiel::ladeArtikel() {
    if (artikelGeladen_)
        return;
    artikelGeladen_ = true;
    db::Database& db = session_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = ", A::art_nid, A::art_nnr, A::art_ckbez, A::kTable) +
                          db.falseLiteral() + db::sqlText(u" ORDER BY {}", A::art_nid));
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        nachNummer_.insert(db::rightTrimmed(q.value(1).toString()), id);  // the last of equal numbers, as a seek from the end
        const QString kurz = db::rightTrimmed(q.value(2).toString());
        if (!nachKurztext_.contains(kurz))
            nachKurztext_.insert(kurz, id);
    }
}

qint64 ImportZiel::artikelMitNummer(const QString& nummer) {
    ladeArtikel();
    return nachNummer_.value(db::rightTrimmed(nummer));
}

qint64 ImportZiel::artikelMitKurztext(const QString& kurztext) {
    ladeArtikel();
    return nachKurztext_.value(db::rightTrimmed(kurztext));
}

qint64 ImportZiel::schreibeArtikel(qint64 id, const QVariantMap& werte) {
    ladeArtikel();
    if (id == 0) {
        id = session_.insertRow(n(A::kTable), werte);
    } else {
        session_.updateWhere(n(A::kTable), werte, db::sqlText(u"{} = ?", A::art_nid), {id});
    }
    if (werte.contains(n(A::art_nnr))) {
        const QString nr = db::rightTrimmed(werte.value(n(A::art_nnr)).toString());
        if (!nr.isEmpty())
            nachNummer_.insert(nr, id);
    }
    if (werte.contains(n(A::art_ckbez))) {
        const QString kurz = db::rightTrimmed(werte.value(n(A::art_ckbez)).toString());
        if (!nachKurztext_.contains(kurz))
            nachKurztext_.insert(kurz, id);
    }
    return id;
}

void ImportZiel::ladeLieferant(qint64 lieferant) {
    if (lieferantenGeladen_.contains(lieferant))
        return;
    lieferantenGeladen_.insert(lieferant);
    db::Database& db = session_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", L::arl_nid, L::arl_nartid, L::arl_nvpe,
                                      L::kTable, L::arl_nadrid) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY {} DESC", L::arl_nid),
                          {lieferant});
    while (q.next()) {
        const QString schluessel = paar(q.value(1).toLongLong(), lieferant);
        lieferantenZeilen_.insert(schluessel, q.value(0).toLongLong());
        lieferantenVpe_.insert(schluessel, q.value(2));
    }
}

std::optional<db::Decimal> ImportZiel::lieferantenPreiseinheit(qint64 artikel, qint64 lieferant) {
    ladeLieferant(lieferant);
    const QString schluessel = paar(artikel, lieferant);
    if (!lieferantenZeilen_.contains(schluessel))
        return std::nullopt;
    const QVariant v = lieferantenVpe_.value(schluessel);
    return v.isNull() ? std::nullopt : db::Decimal::parse(v.toString());
}

void ImportZiel::lieferantenPreis(qint64 artikel, qint64 lieferant, const QVariantMap& werte) {
    ladeLieferant(lieferant);
    QVariantMap alle = werte;
    alle.insert(n(L::arl_nartid), artikel);
    alle.insert(n(L::arl_nadrid), lieferant);
    const QString schluessel = paar(artikel, lieferant);
    if (const auto vpe = werte.constFind(n(L::arl_nvpe)); vpe != werte.constEnd())
        lieferantenVpe_.insert(schluessel, vpe.value());
    if (const qint64 zeile = lieferantenZeilen_.value(schluessel))
        session_.updateWhere(n(L::kTable), alle, db::sqlText(u"{} = ?", L::arl_nid), {zeile});
    else
        lieferantenZeilen_.insert(schluessel, session_.insertRow(n(L::kTable), alle));
}

void ImportZiel::gruppenPreis(qint64 artikel, qint64 preisgruppe, const QVariant& vk) {
    db::Database& db = session_.database();
    if (!gruppenGeladen_) {
        gruppenGeladen_ = true;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = ", P::apr_nid, P::apr_nartid, P::apr_npgpid, P::kTable) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY {} DESC", P::apr_nid));
        while (q.next())
            gruppenZeilen_.insert(paar(q.value(1).toLongLong(), q.value(2).toLongLong()), q.value(0).toLongLong());
    }
    const QString schluessel = paar(artikel, preisgruppe);
    if (const qint64 zeile = gruppenZeilen_.value(schluessel))
        session_.updateWhere(n(P::kTable), {{n(P::apr_nvk), vk}}, db::sqlText(u"{} = ?", P::apr_nid), {zeile});
    else
        gruppenZeilen_.insert(schluessel, session_.insertRow(n(P::kTable), {{n(P::apr_nartid), artikel},
                                                                            {n(P::apr_npgpid), preisgruppe},
                                                                            {n(P::apr_nvk), vk}}));
}

void ImportZiel::ordnerEintrag(qint64 artikel, qint64 ordner, int status) {
    db::Database& db = session_.database();
    if (!ordnerGeladen_.contains(ordner)) {
        ordnerGeladen_.insert(ordner);
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", K::akt_nzuord, K::kTable, K::akt_nkatid) +
                                  db.falseLiteral(),
                              {ordner});
        while (q.next())
            ordnerEintraege_.insert(paar(q.value(0).toLongLong(), ordner));
    }
    const QString schluessel = paar(artikel, ordner);
    if (ordnerEintraege_.contains(schluessel))
        return;
    session_.insertRow(n(K::kTable), {{n(K::akt_nzuord), artikel}, {n(K::akt_nkatid), ordner}, {n(K::akt_nstatus), status}});
    ordnerEintraege_.insert(schluessel);
}

qint64 ImportZiel::einheit(const QString& name, bool grossKleinEgal) {
    db::Database& db = session_.database();
    const QString t = db::rightTrimmed(name);
    const db::SqlCondition c = grossKleinEgal ? db::equalsFolded(db.engine(), n(E::ein_cbez), t)
                                              : db::SqlCondition{db::sqlText(u"{} = ?", E::ein_cbez), {t}};
    const QVariant id = db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE ", E::ein_nid, E::kTable) + c.sql +
                                      QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(),
                                  c.params);
    if (id.isValid() && !id.isNull() && id.toLongLong() != 0)
        return id.toLongLong();
    return session_.insertRow(n(E::kTable), {{n(E::ein_cbez), t}, {n(E::ein_ntyp), 0}});
}

}  // namespace mivo::articles
