/*
 * Holds three steps around the printing of a letter: filling the print arguments, writing the
 * filed copy through the same report call, and preparing the follow-up that a confirmed run
 * stores.
 */
#include "sales/receivables/Mahndruck.h"

#include "output/PrintContext.h"
#include "sales/print/Nachdruckdienste.h"

#include <QFileInfo>

namespace mivo::sales::mahnung {

output::ReportArgs briefArgs(const QString& report, const sales::print::Befehlsausgabe& ausgabe, int ncopies) {
    output::ReportArgs args;
    args.creport = report;
    args.nformat = ausgabe.nformat;
    args.noutput = ausgabe.noutput;
    args.cemail = ausgabe.cemail;
    args.coutfile = ausgabe.cfile;
    args.cfax = ausgabe.cfax;
    args.ncopies = ncopies;
    return args;
}

bool kopieSchreiben(output::PrintContext& druck, const output::ReportData& data, const QString& report, int nformat, const QString& datei) {
    output::ReportArgs args;
    args.creport = report;
    args.nformat = nformat;
    args.noutput = 4;
    args.coutfile = datei;
    const frame::ReportCopies vorher = druck.copies;
    output::prg_report(druck, data, args);
    druck.copies = vorher;
    // Success is read from the disk, not from the report call. The caller therefore removes an
    // older file of that name first, or it would pass for the new copy.
    return QFileInfo(datei).isFile() && QFileInfo(datei).size() > 0;
}

masters::Wiedervorlage mahnWiedervorlage(const QString& betreff, qint64 user) {
    masters::Wiedervorlage w;
    w.lnotify = false;
    // Midnight at the start of the day 14 days ahead.
    w.tnotify = QDateTime(QDate::currentDate().addDays(14), QTime(0, 0));
    w.cbetreff = betreff;
    w.nuser = int(user);
    if (const auto& dialog = sales::print::nachdruckdienste().wiedervorlage) {
        if (const std::optional<masters::Wiedervorlage> antwort = dialog(w))
            w = *antwort;
    } else {
        sales::print::dienstAusgelassen("wiedervorlage");
    }
    return w;
}

}  // namespace mivo::sales::mahnung
