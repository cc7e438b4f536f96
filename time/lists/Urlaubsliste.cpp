/*
 * Builds a printable vacation calendar in which each day column holds the file name of a symbol.
 * Control runs from urlaubslisteDrucken to urlaubskalender, which asks for the state of each date
 * and has tagessymbol turn it into a picture. The number of persons picks the shape: several give
 * one month with a line each, otherwise the lines are the twelve months of a year. The finished
 * lines become report rows, and the three heading texts travel separately as context values.
 */
#include "time/lists/Urlaubsliste.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/report/Rows.h"
#include "schema/Fields.h"
#include "time/Abwesenheit.h"
#include "time/Modellabfrage.h"
#include "time/accounts/Blockzeilen.h"

#include <QSqlQuery>

namespace mivo::time::lists {

namespace per = fields::person;

namespace {
QString symbol(const char* datei) { return QStringLiteral("symbole\\") + QString::fromUtf8(datei); }

QString personName(db::Database& db, qint64 person) {
    const auto r = db.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", per::per_cnachname, per::per_cvorname, per::kTable,
                                           per::per_nid),
                               {person});
    return r ? r->value(0).toString().trimmed() + QStringLiteral(", ") + r->value(1).toString().trimmed() : QString();
}
}  // namespace

QString tagessymbol(const Tageszustand& z, bool nurUrlaub, bool wochenende, bool feiertag) {
    // A nonzero utype3 wins; otherwise an ntype from 100 up carries the kind with 100 added. With
    // utype3 0 and ntype 109 the kind is 9 and the day counts as planned.
    int art = z.utype3 != 0 ? z.utype3 : (z.ntype >= 100 ? z.ntype - 100 : 0);
    const bool geplant = z.utype3 == 0 && z.ntype >= 100;
    if (nurUrlaub && art != 9 && art != 12 && art != 13)
        art = 0;
    if (z.utype2 == QLatin1String("WE"))
        return symbol("we.BMP");
    if (z.utype2 == QLatin1String("FE"))
        return symbol("feiert.BMP");
    // A planned kind yields to the holiday or weekend of its date, while a kind from utype3 keeps
    // its own symbol. The holiday is tested first, so one falling on a Saturday shows as a
    // holiday.
    if (art == 0 || geplant) {
        if (feiertag)
            return symbol("feiert.BMP");
        if (wochenende)
            return symbol("we.BMP");
    }
    // Exactly 4 hours still gives the half-day symbol, 4.5 hours the full one.
    const bool halb = z.fehlstunden <= 4;
    switch (art) {
    case 9:
        return z.ntype < 100 ? symbol(halb ? "KUGEL51c.BMP" : "KUGEL51.BMP") : symbol(halb ? "KUGEL5c.BMP" : "KUGEL5.BMP");
    case 12:
    case 13:
        return symbol(halb ? "KUGEL5c.BMP" : "KUGEL5.BMP");
    case 14:
        return symbol(halb ? "KUGEL5c.BMP" : "KUGEL9.BMP");
    case 10:
    case 15:
        return symbol(halb ? "KUGEL4c.BMP" : "KUGEL4.BMP");
    case 11:
    case 16:
        return symbol(halb ? "KUGEL7c.BMP" : "KUGEL7.BMP");
    default:
        return symbol("leer.BMP");
    }
}

Urlaubskalender urlaubskalender(db::Database& db, const QList<qint64>& personen, int jahr, int monat, bool nurUrlaub) {
    Urlaubskalender k;
    Urlaubsabfrage abfrage(db);
    Modellabfrage feiertage(db);
    const auto zeile = [&](qint64 person, const QString& name, int m) {
        Urlaubskalenderzeile z;
        z.person = person;
        z.name = name;
        z.monat = m;
        for (int d = 1; d <= 31; ++d) {
            // Dates such as 30 February still need an entry, because the array has 31 places and
            // the report a column for each.
            if (!QDate::isValid(jahr, m, d)) {
                z.tage[std::size_t(d - 1)] = QString::fromUtf8(kSymbolKeinTag);
                continue;
            }
            const QDate tag(jahr, m, d);
            const Tageszustand s = abfrage.tag(person, tag, 8, QString());
            z.tage[std::size_t(d - 1)] = tagessymbol(s, nurUrlaub, tag.dayOfWeek() >= 6, feiertage.istFeiertag(tag));
        }
        k.zeilen.push_back(std::move(z));
    };
    if (personen.size() > 1) {
        // The range is announced before the day loop and must cover every date that the lines
        // below ask for, here the single month.
        abfrage.vorrat(personen, QDate(jahr, monat, 1), QDate(jahr, monat, QDate(jahr, monat, 1).daysInMonth()));
        k.ctext = QStringLiteral("Mitarbeiter");
        k.cmonat = accounts::monatsname(monat) + QLatin1Char(' ') + QString::number(jahr);
        for (qint64 p : personen)
            zeile(p, personName(db, p), monat);
        return k;
    }
    // Without a person the twelve lines are still produced, for person 0 and with an empty name
    // heading.
    const qint64 person = personen.isEmpty() ? 0 : personen.first();
    if (person > 0)
        abfrage.vorrat({person}, QDate(jahr, 1, 1), QDate(jahr, 12, 31));
    k.ctext = QString::number(jahr);
    k.cmonat = k.cname = person > 0 ? personName(db, person) : QString();
    for (int m = 1; m <= 12; ++m)
        zeile(person, accounts::monatsname(m), m);
    return k;
}

bool urlaubslisteDrucken(db::Database& db, const QList<qint64>& personen, int jahr, int monat, bool nurUrlaub,
                         output::PrintContext& context, const output::ReportArgs& ausgabe) {
    const Urlaubskalender k = urlaubskalender(db, personen, jahr, monat, nurUrlaub);
    QStringList spalten{QString::fromUtf8(per::per_nid), QStringLiteral("NAME"), QStringLiteral("nmonat")};
    for (int d = 1; d <= 31; ++d)
        spalten << QStringLiteral("f%1").arg(d);
    // The column order must match the values added below: person, name, month, then f1 to f31.
    report::Rows rows(QStringLiteral("curkalender"), spalten);
    for (const Urlaubskalenderzeile& z : k.zeilen) {
        std::vector<expr::Value> werte{expr::Value(z.person), expr::Value(z.name), expr::Value(z.monat)};
        for (const QString& t : z.tage)
            werte.emplace_back(t);
        rows.addRow(std::move(werte));
    }
    context.values.set(QStringLiteral("ctext"), expr::Value(k.ctext));
    context.values.set(QStringLiteral("cmonat"), expr::Value(k.cmonat));
    context.values.set(QStringLiteral("cname"), expr::Value(k.cname));
    output::ReportData data;
    // The report data only points at the local rows, so they have to outlive the prg_report call.
    data.rows = &rows;
    // Working on a copy keeps the caller's other settings and replaces just the layout name.
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(kUrlaubslisteLayout);
    return output::prg_report(context, data, args);
}

}  // namespace mivo::time::lists
