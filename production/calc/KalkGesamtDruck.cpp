#include "production/calc/KalkGesamtDruck.h"

#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Value.h"
#include "production/calc/KalkGesamt.h"
#include "schema/Fields.h"

#include <QHash>

namespace mivo::production::calc {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace P = F::auftragdetail;
namespace St = F::stueckliste;
namespace K = F::kalkpara;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

// The empty value of a column of the kind `typ`, so that a layout's text functions see text
// and its sums see numbers.
expr::Value leer(db::FieldType typ) {
    switch (typ) {
    case db::FieldType::Character:
    case db::FieldType::Memo:
        return expr::Value(QString());
    case db::FieldType::Numeric:
    case db::FieldType::Integer:
    case db::FieldType::Double:
    case db::FieldType::Currency:
        return expr::Value(Decimal());
    case db::FieldType::Logical:
        return expr::Value(false);
    case db::FieldType::Date:
        return expr::Value::emptyDate();
    case db::FieldType::DateTime:
        return expr::Value::emptyDateTime();
    default:
        return expr::Value();
    }
}

const std::array<const char*, 6> kNamen = {K::kal_cpara1, K::kal_cpara2, K::kal_cpara3, K::kal_cpara4, K::kal_cpara5, K::kal_cpara6};

}  // namespace

report::Rows kalkgesamtZeilen(KalkGesamt& k) {
    db::DataSession& session = k.auftragszeile().session();
    db::Database& d = session.database();
    const QStringList material = {QStringLiteral("kategorie"), n(St::stu_nmenge), n(F::artikel::art_ckbez), n(St::stu_cartbez), n(St::stu_nbreit),
                                  n(St::stu_nhoch), n(St::stu_ndick), n(St::stu_ntief), n(St::stu_cteil), QStringLiteral("ekpreis"),
                                  QStringLiteral("vkpreis"), QStringLiteral("gewicht"), QStringLiteral("beschichtung"), QStringLiteral("gesamt"),
                                  QStringLiteral("lohnkosten"), QStringLiteral("gewpreis"), n(St::stu_mbem), n(St::stu_nkalk1),
                                  n(F::kategorien::kat_nid), QStringLiteral("adtid")};
    const QStringList lohn = {QStringLiteral("arbeitsschritt"), QStringLiteral("te"), QStringLiteral("tr"), QStringLiteral("satz"), QStringLiteral("lohn")};

    // The positions' own columns, each once.
    const QString alias = QStringLiteral("curkalkgesamt_druckpos");
    const db::Cursor& pos = session.select(alias, db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND ", P::kTable, P::adt_naufid) + db::liveRows(d), {k.auftrag()});
    QStringList positionsspalten;
    QList<int> positionsfelder;
    for (int f = 0; f < pos.fieldCount(); ++f) {
        const QString name = pos.fields()[std::size_t(f)].name;
        if (name.startsWith(QStringLiteral("adt_"))) {
            positionsspalten << name;
            positionsfelder << f;
        }
    }
    QHash<qint64, int> positionszeile;
    const int iAdt = pos.fieldIndex(n(P::adt_nid));
    for (int r = 0; r < pos.rowCount(); ++r)
        positionszeile.insert(pos.value(r, iAdt).toInt(), r);

    db::Cursor& kopf = k.auftragszeile();
    kopf.first();
    const QString nummer = kopf.value(n(A::auf_cfaufnr)).toString().trimmed();
    namespace Ad = F::adresse;
    const QString kunde = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Ad::adr_cmatch, Ad::kTable, Ad::adr_nid),
                                   {kopf.value(n(A::auf_nadrid)).toVariant()})
                              .toString()
                              .trimmed();

    QStringList spalten = QStringList{QStringLiteral("typ")} + material + lohn + positionsspalten;
    spalten << n(A::auf_cfaufnr) << n(F::adresse::adr_cmatch);
    report::Rows rows(QStringLiteral("curbericht"), spalten);
    const auto positionswerte = [&](std::vector<expr::Value>& w, qint64 adtid) {
        const auto it = positionszeile.constFind(adtid);
        for (int f : positionsfelder)
            w.push_back(it == positionszeile.cend() ? leer(pos.fields()[std::size_t(f)].type) : expr::Value::fromDb(pos.value(*it, f)));
        w.push_back(expr::Value(nummer));
        w.push_back(expr::Value(kunde));
    };
    for (const Materialzeile& z : k.material().zeilen) {
        std::vector<expr::Value> w = {expr::Value(1), expr::Value(z.kategorie), expr::Value(z.menge), expr::Value(z.kurzname), expr::Value(z.text),
                                      expr::Value(z.breit), expr::Value(z.hoch), expr::Value(z.dick), expr::Value(z.tief), expr::Value(z.teil),
                                      expr::Value(z.ekpreis), expr::Value(z.vkpreis), expr::Value(z.gewicht), expr::Value(z.beschichtung),
                                      expr::Value(Decimal::add(z.vkpreis, z.beschichtung).value_or(z.vkpreis)), expr::Value(z.lohnkosten),
                                      expr::Value(z.gewpreis), expr::Value(z.bemerkung), expr::Value(z.faktor), expr::Value(z.gruppe),
                                      expr::Value(z.adtid), expr::Value(QString()), expr::Value(Decimal()), expr::Value(Decimal()),
                                      expr::Value(Decimal()), expr::Value(Decimal())};
        positionswerte(w, z.adtid);
        rows.addRow(std::move(w));
    }
    for (const Lohnrasterzeile& l : k.druckLohnzeilen()) {
        std::vector<expr::Value> w = {expr::Value(2)};
        for (const QString& s : material)
            w.push_back(s == u"kategorie" || s == n(F::artikel::art_ckbez) || s == n(St::stu_cartbez) || s == n(St::stu_cteil) || s == n(St::stu_mbem)
                            ? expr::Value(QString())
                            : expr::Value(Decimal()));
        w.insert(w.end(), {expr::Value(l.gruppe), expr::Value(l.te), expr::Value(l.tr), expr::Value(l.satz), expr::Value(l.lohn)});
        positionswerte(w, 0);
        rows.addRow(std::move(w));
    }
    session.close(alias);
    return rows;
}

bool kalkgesamtDrucken(KalkGesamt& k, output::PrintContext& druck, const output::ReportArgs& ausgabe) {
    const report::Rows rows = kalkgesamtZeilen(k);
    druck.values.set(QStringLiteral("summe_lohn"), expr::Value(k.summeLohn));
    druck.values.set(QStringLiteral("summe_std"), expr::Value(k.summeStunden));
    druck.values.set(QStringLiteral("frachtkosten"), expr::Value(k.material().fracht));
    druck.values.set(QStringLiteral("summe_material"), expr::Value(k.summeMaterial()));
    druck.values.set(QStringLiteral("herstellkosten"), expr::Value(k.herstellkosten));
    druck.values.set(QStringLiteral("verkaufspreis"), expr::Value(k.kette.verkaufspreis));
    const auto z = k.zuschlaege();
    db::Cursor* zeile = k.zuschlagszeile();
    for (std::size_t i = 0; i < z.size(); ++i) {
        const QString nr = QString::number(i + 1);
        druck.values.set(QStringLiteral("cp") + nr, expr::Value(zeile ? zeile->value(n(kNamen[i])).toString().trimmed() : QString()));
        druck.values.set(QStringLiteral("np") + nr, expr::Value(z[i].prozent));
        druck.values.set(QStringLiteral("tp") + nr, expr::Value(z[i].art == 2 ? QStringLiteral("im Hundert") : QStringLiteral("vom Hundert")));
        druck.values.set(QStringLiteral("p") + nr, expr::Value(k.kette.betrag[i]));
    }
    output::ReportData data;
    data.rows = &rows;
    output::ReportArgs args = ausgabe;
    args.creport = QStringLiteral("reports\\") + n(kKalkGesamtBericht);
    return output::prg_report(druck, data, args);
}

}  // namespace mivo::production::calc
