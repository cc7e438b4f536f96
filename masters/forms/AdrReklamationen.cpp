/*
 * Lists the complained positions of an address, sales orders in one grid and purchase orders in
 * the other. On each refresh both queries run into named cursors of the form's session, the
 * position texts are cut to one short line and the grids are attached to the result. Both queries
 * deliver the same column names, so a single column list and a single shortening routine serve the
 * two.
 */
#include "masters/forms/AdrReklamationen.h"

#include "masters/AdresseFormStand.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseGrid.h"

#include <QRegularExpression>
#include <QVBoxLayout>

namespace mivo::masters {

namespace {

namespace F = mivo::fields;

// The first line of a position text, at most 50 characters (the grid needs no padding).
void ersteZeileKuerzen(db::Cursor& c, const QString& feld) {
    // For "Schraube M8\r\nverzinkt" the part before the first break, "Schraube M8", remains. The
    // short text replaces the long one in the cursor, so the full text can't be read from there
    // afterwards.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\n|\r"));
    const int f = c.fieldIndex(feld);
    // With a negative index, meaning the field is not in the cursor, the loop does not run at all.
    for (int r = 0; f >= 0 && r < c.rowCount(); ++r)
        c.setValue(r, f, db::Value(c.value(r, f).toString().section(umbruch, 0, 0).left(50)));
}

std::vector<ui::GridColumn> spalten(const QString& text) {
    // The position id stays in the cursor, not in the grid.
    auto s = [](const char* f, const QString& t) { return ui::GridColumn{QString::fromLatin1(f), QString::fromLatin1(f), t}; };
    return {s("nr", QStringLiteral("Nr")), s("pos", QStringLiteral("Pos")), s("text", text),
            s("bestellmenge", QStringLiteral("Bestellmenge")), s("reklamiert", QStringLiteral("Reklamiert"))};
}

}  // namespace

AdrReklamationen::AdrReklamationen(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("Reklamationen1"));
    // auffrischen uses both grids without a null test, so they have to be set up here.
    zweiListen(basegrid1, basegrid2);
}

void AdrReklamationen::auffrischen() {
    namespace AU = F::auftrag;
    namespace AD = F::auftragdetail;
    namespace BE = F::bestell;
    namespace BD = F::bestelldetails;
    db::DataSession& s = form_.session();
    db::Database& db = s.database();
    const QString f = db.falseLiteral();
    // A position counts as complained when adt_nmenge3 is not 0, and only orders with status 11
    // are searched. The field names fill the braces strictly in order, so a column added to the
    // text needs its argument at the same place.
    const QString verkauf =
        db::sqlText(u"SELECT a.{} AS nr, p.{} AS pos, p.{} AS text, p.{} AS bestellmenge, p.{} AS reklamiert, p.{} AS {} "
                    u"FROM {} a JOIN {} p ON p.{} = a.{} WHERE a.{} = ? AND a.{} = 11 AND p.{} <> 0 ",
                    AU::auf_cfaufnr, AD::adt_npos, AD::adt_mpos, AD::adt_nmenge, AD::adt_nmenge3, AD::adt_nid, AD::adt_nid, AU::kTable,
                    AD::kTable, AD::adt_naufid, AU::auf_nid, AU::auf_nadrid, AU::auf_nstatus, AD::adt_nmenge3) +
        QStringLiteral("AND a.\"row_deleted\" = %1 AND p.\"row_deleted\" = %1 ").arg(f) +
        db::sqlText(u"ORDER BY a.{}, p.{}", AU::auf_cfaufnr, AD::adt_npos);
    // Same shape for purchases, with status 0 and bes_nextid as the number shown.
    const QString einkauf =
        db::sqlText(u"SELECT b.{} AS nr, p.{} AS pos, p.{} AS text, p.{} AS bestellmenge, p.{} AS reklamiert, p.{} AS {} "
                    u"FROM {} b JOIN {} p ON p.{} = b.{} WHERE b.{} = ? AND b.{} = 0 AND p.{} <> 0 ",
                    BE::bes_nextid, BD::bdt_npos, BD::bdt_mpos, BD::bdt_nmenge, BD::bdt_nmenge3, BD::bdt_nid, BD::bdt_nid, BE::kTable,
                    BD::kTable, BD::bdt_nbesid, BE::bes_nid, BE::bes_nadrid, BE::bes_nstatus, BD::bdt_nmenge3) +
        QStringLiteral("AND b.\"row_deleted\" = %1 AND p.\"row_deleted\" = %1 ").arg(f) +
        db::sqlText(u"ORDER BY b.{}, p.{}", BE::bes_nextid, BD::bdt_npos);
    const struct {
        ui::BaseGrid* grid;
        QString alias, sql, text;
    } listen[] = {{basegrid1, QStringLiteral("curreklam1"), verkauf, QStringLiteral("Produkt")},
                  {basegrid2, QStringLiteral("curreklam2"), einkauf, QStringLiteral("Artikel")}};
    for (const auto& l : listen) {
        // The texts are shortened before the grid is attached, so that AutoFit measures the short
        // lines and not whole descriptions.
        ersteZeileKuerzen(s.select(l.alias, l.sql, {stand_.nadrid}), QStringLiteral("text"));
        l.grid->setRecordSource(s, l.alias, spalten(l.text));
        l.grid->AutoFit();
    }
}

}  // namespace mivo::masters
