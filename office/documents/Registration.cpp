/*
 * Connects the spreadsheet export and the telephone device to other modules by handing them
 * callbacks, so that those modules call through their own service hooks. It has to run before any
 * of these hooks is used.
 */
#include "office/documents/Registration.h"

#include "masters/AnrufEingang.h"
#include "masters/Anrufen.h"
#include "office/documents/Anrufen.h"
#include "office/documents/Telefongeraet.h"
#include "office/documents/ExcelExport.h"
#include "platform/report/Rows.h"
#include "production/costing/Nachkalklauf.h"
#include "sales/panels/BestellverknuepfungenBefehle.h"
#include "sales/postcosting/Nachkalkdienste.h"

namespace mivo::office::documents {

namespace {

// The lists of the post-costing, the costing run and the purchases page go out through the
// one spreadsheet export; each opens the workbook it wrote.
void registerExcelCallers() {
    // The service set is copied, given one new entry and stored again, which keeps the entries
    // others have set. The costing run below is instead changed in place through its accessor.
    sales::postcosting::NachkalkDienste nk = sales::postcosting::nachkalkDienste();
    nk.excelExport = [](const report::Rows& liste) {
        ExcelAuftrag a;
        a.zeigen = true;
        excelExport(tabelleAus(liste), a);
    };
    sales::postcosting::setNachkalkDienste(std::move(nk));
    production::costing::nachkalklaufDienste().excelExport = [](const report::Rows& liste, const QString& datei) {
        ExcelAuftrag a;
        a.datei = datei;
        a.zeigen = true;
        // This caller gets the export's result back; the other two callbacks drop it.
        return excelExport(tabelleAus(liste), a);
    };
    sales::panels::BestellDienste b = sales::panels::bestellDienste();
    b.excelExport = [](const db::Cursor& zeilen, const QString& datei, bool zeigen, int spalten, const QString& titel) {
        ExcelAuftrag a;
        a.datei = datei;
        a.zeigen = zeigen;
        a.spalten = spalten;
        a.titel = titel;
        excelExport(tabelleAus(zeilen), a);
    };
    sales::panels::setBestellDienste(std::move(b));
}

}  // namespace

void registerDocumentServices() {
    registerExcelCallers();
    masters::setTelefonie([](const QString& nummer, const QString& name) { anrufen(nummer, name); });
    masters::setAnrufQuelle([](masters::AnrufMelder melder) {
        Telefongeraet& geraet = telefongeraet();
        const QString fehler = geraet.verbinden();
        // The device is connected first, and the call handler is handed over only if that gave no
        // error. An empty string tells the caller that incoming calls will be reported.
        if (fehler.isEmpty())
            geraet.setOnCall(std::move(melder));
        return fehler;
    });
}

}  // namespace mivo::office::documents
