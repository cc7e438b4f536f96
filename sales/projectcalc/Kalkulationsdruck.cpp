/*
 * Prints a project calculation or its parts list through output::prg_report(). For the
 * calculation, single values such as surcharges, customer and position go into the print context,
 * while the category totals and the report lines go along as two row sets. The parts list needs
 * only the rows of its cursor. Both functions choose the report themselves and take the remaining
 * output settings from the caller.
 */
#include "sales/projectcalc/Kalkulationsdruck.h"

#include "frame/dialogs/MessageService.h"
#include "output/PrintContext.h"
#include "sales/print/DrucklaufDaten.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Value.h"
#include "sales/projectcalc/Projektkalkulation.h"
#include "schema/Fields.h"

namespace mivo::sales::projectcalc {

namespace F = mivo::fields;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

report::Rows artgrpZeilen(const Kalkulationsuebersicht& u) {
    // Values are matched to columns by position, so the names here and the values in addRow() must
    // keep the same order.
    report::Rows rows(QStringLiteral("curartgrp"), {QStringLiteral("kategorie"), QStringLiteral("ekpreis"), QStringLiteral("vkpreis"),
                                                    QStringLiteral("gewicht"), QStringLiteral("stunden"), QStringLiteral("id")});
    for (const Kategoriesumme& s : u.kategorien)
        rows.addRow({expr::Value(s.kategorie), expr::Value(s.ek), expr::Value(s.vk), expr::Value(s.gewicht), expr::Value(s.stunden),
                     expr::Value(s.id)});
    return rows;
}

report::Rows berichtZeilen(const Kalkulationsuebersicht& u) {
    // Sixteen columns, again matched by position: a column added or moved here needs the same
    // change in addRow() below. Some names come from the schema's field constants, the others are
    // plain text.
    report::Rows rows(QStringLiteral("curbericht1"),
                      {QStringLiteral("kategorie"), n(F::stueckliste::stu_nmenge), n(F::artikel::art_ckbez), n(F::stueckliste::stu_cartbez),
                       n(F::stueckliste::stu_nbreit), n(F::stueckliste::stu_nhoch), n(F::stueckliste::stu_ntief), QStringLiteral("ekpreis"),
                       QStringLiteral("vkpreis"), QStringLiteral("gewicht"), QStringLiteral("beschichtung"), QStringLiteral("gesamt"),
                       QStringLiteral("lohnkosten"), QStringLiteral("gewpreis"), n(F::stueckliste::stu_mbem), QStringLiteral("stunden")});
    for (const Berichtszeile& b : u.bericht)
        rows.addRow({expr::Value(b.kategorie), expr::Value(b.menge), expr::Value(b.artikel), expr::Value(b.text), expr::Value(b.breit),
                     expr::Value(b.hoch), expr::Value(b.tief), expr::Value(b.ek), expr::Value(b.vk), expr::Value(b.gewicht),
                     expr::Value(b.beschichtung), expr::Value(b.gesamt), expr::Value(b.lohnkosten), expr::Value(b.gewichtspreis),
                     expr::Value(b.bemerkung), expr::Value(b.stunden)});
    return rows;
}

void kalkulationsWerte(const Projektkalkulation& k, output::PrintContext& druck) {
    const auto a = k.aufschlaege();
    // The chain is empty when a percentage is 100 or more; the amounts and the total are then set
    // to 0. kalkulationDrucken() rules this case out before it calls this function.
    const auto kette = k.kette();
    for (int i = 0; i < 3; ++i) {
        // The loop index starts at 0 but the names count from 1, so the report finds
        // "caufschlag1", "pa1" and "a1" up to the same names ending in 3. "pa" carries the
        // percentage as formatted text, "a" the amount as a number.
        const QString nr = QString::number(i + 1);
        druck.values.set(QStringLiteral("caufschlag") + nr, expr::Value(a[std::size_t(i)].text));
        druck.values.set(QStringLiteral("pa") + nr, expr::Value(prozentText(a[std::size_t(i)].prozent)));
        druck.values.set(QStringLiteral("a") + nr, expr::Value(kette ? kette->werte[std::size_t(i)] : Decimal()));
    }
    druck.values.set(QStringLiteral("kalk_preis"), expr::Value(k.artikel().value(n(F::artikel::art_nvk)).toDecimal()));
    druck.values.set(QStringLiteral("sum_gesamt"), expr::Value(kette ? kette->endwert() : Decimal()));
    druck.values.set(QStringLiteral("projekt"), expr::Value(k.caption()));
    namespace Ad = F::adresse;
    db::Database& database = k.session().database();
    // The customer number is passed as a parameter; only the table and field names are put into
    // the statement's text.
    const QString kunde =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Ad::adr_cname, Ad::kTable, Ad::adr_nid), {k.kunde()}).toString().trimmed();
    druck.values.set(QStringLiteral("kunde"), expr::Value(kunde));
    druck.values.set(QStringLiteral("kalkulation"), expr::Value(k.position().value(n(F::auftragdetail::adt_npos)).toString().trimmed()));
    druck.values.set(QStringLiteral("bezeichnung"), expr::Value(k.position().value(n(F::auftragdetail::adt_cprodukt)).toString().trimmed()));
}

bool kalkulationDrucken(const Projektkalkulation& k, const Kalkulationsuebersicht& u, output::PrintContext& druck,
                        const output::ReportArgs& ausgabe) {
    // Checked before the context is touched, so a refused print leaves the caller's values as they
    // were.
    if (!k.kette()) {
        frame::basemsgbox(kAufschlagZuHoch, frame::IconStop, QStringLiteral("Eingabefehler"));
        return false;
    }
    kalkulationsWerte(k, druck);
    // The report data holds only pointers to both row sets, so they are named locals that live
    // until prg_report() has returned.
    const report::Rows gruppen = artgrpZeilen(u);
    const report::Rows bericht = berichtZeilen(u);
    output::ReportData data;
    data.rows = &gruppen;
    // The category totals are the main rows; the report lines are an additional set, found under
    // their alias "curbericht1".
    data.sets.emplace(bericht.alias(), &bericht);
    // A copy, because the caller's settings are const and the report name in them is replaced.
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(kKalkulationBericht);
    return output::prg_report(druck, data, args);
}

bool detailsDrucken(const db::Cursor& curstueckliste, output::PrintContext& druck, const output::ReportArgs& ausgabe) {
    // Keeps the cursor's own alias for the rows. No surcharge values are set and no chain is
    // checked, so this list also prints when a percentage is too high.
    const report::Rows zeilen = sales::print::cursorZeilen(curstueckliste, curstueckliste.alias());
    output::ReportData data;
    data.rows = &zeilen;
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(kDetailsBericht);
    return output::prg_report(druck, data, args);
}

}  // namespace mivo::sales::projectcalc
