#include "office/documents/Exportlauf.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/documents/ExcelZusatzfelder.h"
#include "office/documents/ExportfilterFelder.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace mivo::office::documents {

namespace {

namespace AR = mivo::fields::artikel;

bool markiert(const db::Cursor& c, int r) {
    const int f = c.fieldIndex(QStringLiteral("auswahl"));
    return f >= 0 && c.value(r, f).toBool();
}

}  // namespace

ExcelTabelle hauptlisteDaten(db::Database& db, const db::Cursor& curerg, int ntyp) {
    ExcelTabelle alle = tabelleAus(curerg);
    ExcelTabelle t;
    t.spalten = alle.spalten;
    for (int r = 0, k = 0; r < curerg.rowCount(); ++r) {
        if (!curerg.isVisible(r))
            continue;
        if (markiert(curerg, r))
            t.zeilen.push_back(alle.zeilen[std::size_t(k)]);
        ++k;
    }
    const int id = t.spalte(QStringLiteral("interne_id"));
    if (ntyp == 2 && id >= 0) {
        const QString name = QString::fromLatin1(AR::art_cname);
        t.spalten.push_back({name, db::FieldType::Memo, {}});
        for (std::vector<db::Value>& z : t.zeilen) {
            QSqlQuery& q = db.execCached(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", AR::art_cname, AR::kTable, AR::art_nid) +
                                             db::liveRows(db),
                                         {z[std::size_t(id)].toInt()});
            z.push_back(db::Value::memo(q.next() ? q.value(0).toString() : QString()));
        }
    } else if (const int bem = t.spalte(QStringLiteral("intern_mbem")); bem >= 0) {
        ExcelSpalte s = t.spalten[std::size_t(bem)];
        s.name = QStringLiteral("Bemerkung_Vollständig");
        t.spalten.insert(t.spalten.begin(), s);
        for (std::vector<db::Value>& z : t.zeilen)
            z.insert(z.begin(), z[std::size_t(bem)]);
    }
    return t;
}

ExcelTabelle exportDaten(db::Database& db, Exportart art, const db::Cursor& curerg, const db::Cursor* curadt, int ntyp) {
    if (art == Exportart::Hauptliste || !curadt)
        return hauptlisteDaten(db, curerg, ntyp);
    ExcelTabelle details = tabelleAus(*curadt);
    if (art == Exportart::Details)
        return details;
    // Only the columns are offered; the blocks are written from both lists.
    ExcelTabelle beide = hauptlisteDaten(db, curerg, ntyp);
    beide.zeilen.clear();
    beide.spalten.insert(beide.spalten.end(), details.spalten.begin(), details.spalten.end());
    return beide;
}

bool exportfilterExportieren(db::Database& db, Exportfilterliste& filter, const Exportwahl& wahl, const db::Cursor& curerg,
                             const db::Cursor* curadt, int ntyp, QString& fehler) {
    fehler.clear();
    if (filter.aktuell() >= 0) {
        filter.felderMerken(wahl.felder);
        filter.setDatei(wahl.datei);
        const db::CommitResult r = filter.festschreiben();
        if (!r.ok) {
            fehler = r.error;
            return false;
        }
    }
    Feldtabelle felder = wahl.felder;
    umnummerieren(felder);
    frame::savesetting(QStringLiteral("Excel_all"), wahl.logischeFelder ? QStringLiteral("1") : QStringLiteral("0"));

    QString datei = wahl.datei.trimmed();
    if (datei.isEmpty() || !QFileInfo(datei).absoluteDir().exists()) {
        if (!excelDienste().speicherDialog) {
            fehler = frame::nichtVerfuegbarText("speicherDialog", QStringLiteral("Die Dateiauswahl ist nicht verfügbar."));
            return false;
        }
        datei = excelDienste().speicherDialog(QStringLiteral("Exportieren"), QStringLiteral("export.xls"));
        if (datei.trimmed().isEmpty())
            return false;
    }
    const Exportart art = filter.art();
    if (art == Exportart::HauptlisteMitDetails && curadt) {
        const ExcelTabelle haupt = ohneStorno(hauptlisteDaten(db, curerg, ntyp));
        const ExcelTabelle details = ohneStorno(tabelleAus(*curadt));
        return mappeSchreiben(mappeMitDetails(haupt, details, felder, wahl.logischeFelder), excelZiel(datei), true, fehler);
    }
    ExcelTabelle data = ohneStorno(exportDaten(db, art, curerg, curadt, ntyp));
    if (wahl.zusatzfelder)
        data = mitZusatzfeldern(db, data);
    ExcelAuftrag a;
    a.datei = datei;
    a.zeigen = true;
    a.felder = &felder;
    a.alleLogisch = wahl.logischeFelder;
    return excelExport(data, a, fehler);
}

}  // namespace mivo::office::documents
