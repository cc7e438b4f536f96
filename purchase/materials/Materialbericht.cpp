/*
 * Turns the saved material lines into one printed report: the lines go out as the rows of a
 * cursor, the header texts as named values. Saving comes first because gridrefresh builds the list
 * from the database.
 */
#include "purchase/materials/Materialbericht.h"

#include "purchase/materials/Materialerfassung.h"
#include "frame/core/AppContext.h"
#include "platform/expr/Value.h"
#include "platform/report/Rows.h"

#include <algorithm>

namespace mivo::purchase::materials {

bool materialDrucken(Materialerfassung& erfassung, output::PrintContext& druck, const output::ReportArgs& ausgabe) {
    if (!erfassung.allesSpeichern())
        return false;
    erfassung.gridrefresh();
    QString bearbeiter = frame::appContext().user.cuserlogin, kunde, beschreibung, projekt;
    // In invoice mode naufid is 0, so the header texts stay empty and the logged-in user is named.
    if (erfassung.modus().naufid != 0) {
        const Belegkopf k = erfassung.kopf();
        kunde = k.kunde;
        beschreibung = k.beschreibung;
        projekt = k.projektNr;
        // The project header shows the project; for an order the clerk is named.
        if (k.status != 777)
            bearbeiter = k.bearbeiter;
    }
    // A copy is sorted, so the order in the window does not change; the stable sort keeps lines of
    // one cost type in their list order.
    std::vector<ListenZeile> liste = erfassung.liste();
    std::stable_sort(liste.begin(), liste.end(), [](const ListenZeile& a, const ListenZeile& b) { return a.kategorie < b.kategorie; });
    report::Rows rows(QStringLiteral("curBericht"),
                      {QStringLiteral("artikel"), QStringLiteral("laenge"), QStringLiteral("breite"), QStringLiteral("gewicht"),
                       QStringLiteral("menge"), QStringLiteral("lieferant"), QStringLiteral("ek"), QStringLiteral("preis"),
                       QStringLiteral("gesamtgewicht"), QStringLiteral("gesamt"), QStringLiteral("notiz"), QStringLiteral("einheit"),
                       QStringLiteral("kategorie")});
    // The values must follow the column names above in the same order, since only their position
    // joins them.
    for (const ListenZeile& z : liste)
        rows.addRow({expr::Value(z.artikel), expr::Value(z.laenge), expr::Value(z.breite), expr::Value(z.gewicht), expr::Value(z.menge),
                     expr::Value(z.lieferant), expr::Value(z.ek), expr::Value(z.preis), expr::Value(z.gesamtgewicht),
                     expr::Value(z.gesamt), expr::Value(z.notiz), expr::Value(z.einheit), expr::Value(z.kategorie)});
    druck.values.set(QStringLiteral("bearbeiter"), expr::Value(bearbeiter));
    druck.values.set(QStringLiteral("kunde"), expr::Value(kunde));
    druck.values.set(QStringLiteral("beschreibung"), expr::Value(beschreibung));
    druck.values.set(QStringLiteral("projekt"), expr::Value(projekt));
    output::ReportData data;
    // data merely points to rows, so rows has to live until prg_report has returned.
    data.rows = &rows;
    // The caller's arguments are const, so a copy takes the fixed report path, which replaces one
    // the caller may have set.
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(kBericht);
    return output::prg_report(druck, data, args);
}

}  // namespace mivo::purchase::materials
