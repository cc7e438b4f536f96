/*
 * Prepares the three print jobs, where the mode picks the layout, the row filter and the sort
 * order. fahrdruck looks up the layout, puts the legend into the context for tour reports, lets
 * fahrdruckZeilen build the print rows from the list already loaded, and passes everything to
 * prg_report. Columns of that list are found by name at run time, and a missing one yields empty
 * values. The report data holds pointers to the rows and the database, so both must stay alive
 * during the call.
 */
#include "office/Fahrdruck.h"

#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <numeric>

namespace mivo::office {

namespace {
namespace FT = mivo::fields::ftexte;
namespace AN = mivo::fields::anschrift;
namespace AF = mivo::fields::aufgaben;

// Ignores case in the name. The -1 for a missing column is meant for wert, which turns it into an
// empty value, so the filters and sorts need no check of their own.
int spalte(const db::Cursor& c, const char* name) {
    const QString gesucht = QString::fromUtf8(name).toLower();
    for (int i = 0; i < c.fieldCount(); ++i)
        if (c.fields()[std::size_t(i)].name.toLower() == gesucht)
            return i;
    return -1;
}

db::Value wert(const db::Cursor& c, int zeile, int feld) { return feld >= 0 ? c.value(zeile, feld) : db::Value(); }

QDate datum(const db::Value& v) {
    const QDate d = v.toDate();
    // A date in year 1 or earlier counts as empty just like an invalid one: 0001-01-01 comes back
    // as a null QDate.
    return d.isValid() && d.year() > 1 ? d : QDate();
}

// The address text printed for each address: its postal text, else its first one.
QHash<qint64, QString> anschriften(db::Database& db) {
    QHash<qint64, QString> texte;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}, {}, {}", AN::ans_nadrid,
                                      AN::ans_mans, AN::kTable, AN::ans_nadrid, AN::ans_nstans, AN::ans_nid)
                              .arg(db.falseLiteral()));
    while (q.next()) {
        const qint64 adr = q.value(0).toLongLong();
        // Rows arrive by address, then `ans_nstans`, then id, so the first one met for an address
        // wins and later ones are passed over.
        if (!texte.contains(adr))
            texte.insert(adr, q.value(1).toString());
    }
    return texte;
}
}  // namespace

QString fahrdruckTitel(int modus) {
    switch (modus) {
    case kDruckFahrberichte: return QStringLiteral("Druck Fahrberichte");
    case kDruckAufgaben: return QStringLiteral("Druck Aufgabenübersicht");
    case kDruckWiedervorlagen: return QStringLiteral("Druck Wiedervorlagen");
    default: return {};
    }
}

QString fahrdruckBericht(int modus) {
    switch (modus) {
    case kDruckFahrberichte: return QStringLiteral("reports\\fahrbericht");
    case kDruckAufgaben: return QStringLiteral("reports\\kalenderTP");
    case kDruckWiedervorlagen: return QStringLiteral("reports\\kalenderWVL");
    default: return {};
    }
}

QString fahrdruckLegende(db::Database& db) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", FT::fte_ckbez, FT::fte_cbez,
                                      FT::kTable, FT::fte_nid)
                              .arg(db.falseLiteral()));
    QStringList teile;
    while (q.next())
        teile << q.value(0).toString().trimmed() + QStringLiteral(": ") + q.value(1).toString().trimmed();
    return teile.join(QStringLiteral(", "));
}

report::Rows fahrdruckZeilen(db::Database& db, const db::Cursor& c, const FahrdruckAuswahl& a) {
    QStringList spalten;
    for (const db::FieldMeta& m : c.fields())
        spalten << m.name;
    const bool aufgaben = a.modus == kDruckAufgaben;
    // These names must stay last and in this order, because the row loop below appends company and
    // address text behind the list's own fields.
    if (aufgaben)
        spalten << QStringLiteral("cfirma") << QStringLiteral("anschrift");
    std::vector<int> zeilen;
    const int fDatum = spalte(c, "datum"), fFahrer = spalte(c, "interne_fahr_nperid"), fTour = spalte(c, "tour");
    const int fAufDatum = spalte(c, AF::auf_ddate), fZeit = spalte(c, "zeit");
    const int fWvl = spalte(c, "wiedervorlage");
    for (int r = 0; r < c.rowCount(); ++r) {
        if (!c.isVisible(r))
            continue;
        bool rein = false;
        switch (a.modus) {
        case kDruckFahrberichte:
            // Only `von` is compared in this mode; `bis` plays no part.
            rein = (!a.von.isValid() || datum(wert(c, r, fDatum)) == a.von) &&
                   (a.fahrer == 0 || wert(c, r, fFahrer).toInt() == a.fahrer);
            break;
        case kDruckAufgaben: {
            const QDate d = datum(wert(c, r, fAufDatum));
            // Both ends count: for 1 to 7 March a task on 7 March is in. A task without a date
            // passes only when no period is set.
            rein = !a.von.isValid() || (d.isValid() && d >= a.von && d <= a.bis);
            break;
        }
        case kDruckWiedervorlagen: {
            const QDateTime t = wert(c, r, fWvl).toDateTime();
            // The follow-up carries a time, so the limit is the start of the day after `bis`: for
            // 1 to 7 March, 7 March 18:00 is in, and so is 8 March 00:00 exactly.
            rein = !a.von.isValid() ||
                   (t.isValid() && t >= a.von.startOfDay() && t <= a.bis.addDays(1).startOfDay());
            break;
        }
        default:
            break;
        }
        if (rein)
            zeilen.push_back(r);
    }
    if (a.modus == kDruckFahrberichte)
        std::stable_sort(zeilen.begin(), zeilen.end(),
                         [&](int x, int y) { return wert(c, x, fTour).toInt() < wert(c, y, fTour).toInt(); });
    if (aufgaben)
        std::stable_sort(zeilen.begin(), zeilen.end(), [&](int x, int y) {
            const QDate dx = datum(wert(c, x, fAufDatum)), dy = datum(wert(c, y, fAufDatum));
            if (dx != dy)
                return dx < dy;
            // Times are compared as text, so "07:30" comes before "10:00" because of its leading
            // zero. Tasks without a date sort ahead of the dated ones, as a null QDate is less
            // than a valid one.
            return wert(c, x, fZeit).toString() < wert(c, y, fZeit).toString();
        });
    report::Rows rows(QStringLiteral("CurTemp"), spalten);
    // One query loads the texts for the whole print, and only the task overview, which prints
    // them, pays for it.
    const QHash<qint64, QString> texte = aufgaben ? anschriften(db) : QHash<qint64, QString>();
    const int fFirma = spalte(c, "firma"), fVorname = spalte(c, "vorname"), fName = spalte(c, "name");
    const int fAdr = spalte(c, "intern_nadrid");
    for (int r : zeilen) {
        std::vector<expr::Value> zeile;
        for (int i = 0; i < c.fieldCount(); ++i)
            zeile.push_back(expr::Value::fromDb(c.value(r, i)));
        if (aufgaben) {
            QString firma = wert(c, r, fFirma).toString().trimmed();
            // Without a company, first and last name stand in, joined by a blank; either way the
            // text is cut to 80 characters.
            if (firma.isEmpty())
                firma = wert(c, r, fVorname).toString().trimmed() + QLatin1Char(' ') + wert(c, r, fName).toString().trimmed();
            zeile.emplace_back(firma.left(80));
            zeile.emplace_back(texte.value(wert(c, r, fAdr).toInt()));
        }
        rows.addRow(std::move(zeile));
    }
    return rows;
}

bool fahrdruck(output::PrintContext& context, db::Database& db, const db::Cursor& curerg, const FahrdruckAuswahl& auswahl) {
    const QString bericht = fahrdruckBericht(auswahl.modus);
    // A mode without a layout ends here, before the context is changed or a query runs.
    if (bericht.isEmpty())
        return false;
    if (auswahl.modus == kDruckFahrberichte)
        context.values.set(QStringLiteral("clegende"), expr::Value(fahrdruckLegende(db)));
    const report::Rows rows = fahrdruckZeilen(db, curerg, auswahl);
    output::ReportData data;
    data.rows = &rows;
    data.database = &db;
    output::ReportArgs args;
    args.creport = bericht;
    output::prg_report(context, data, args);
    return true;
}

}  // namespace mivo::office
