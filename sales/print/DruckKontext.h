#pragma once

#include "output/PrintContext.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mivo::sales::print {

// One offered entry of the definition list `curdruck`, in display order.
struct Druckeintrag {
    QString text;       // shown text
    QString befehl;     // command
    int status2 = 0;
    int pos = 0;
    QString crep;       // report files, one per line
    QString parameter;
    int status = 0;     // type code of the row
    bool standard = false;  // shipped definition (false: the installation's own, or an added entry)
    qint64 nid = 0;     // `nid` of ausdrucke or `uau_nid` of uausdrucke; 0 for templates
    int status3 = 0;
    int nsort = 0;
    bool lnowerid = false;
    QString vorlagendatei;  // template entry: its file below the program folder
    qint64 fertigungsstufe = 0;  // stage entry: fer_nid of its production stage
};

// The print-run context: lives for one call of `drucken`. Every value a layout reads is a name
// in `print.values` (the texts of a document print, the deduction lists, the run's values);
// the fields below are what the run itself steers by.
struct DruckKontext {
    output::PrintContext print;

    qint64 nid = 0;      // record being printed
    qint64 naufid = 0, nadrid = 0, nadrid3 = 0;
    qint64 nbearb = 0;   // processor of the single printed document
    qint64 nAdtID = 0;   // position current in the calling sales document form
    qint64 nuserlogin = 0;
    qint64 akt_nwerid = 0;  // plant whose own address heads the document
    QString cTitel, cnummer, cemail, cfax, cFaxNr;
    bool lmail = false, lfax = false, lpreis = false, lSkizze = false, ldruck = false;
    bool labort = false;  // a command, or a mail not sent, ends the run
    int nanzpos = 0;
    db::Decimal nFaktor = db::Decimal(1);
    std::vector<qint64> aauswahl;  // marked rows of `curerg` in list order
    QString laufDrucker;  // drucken: printer made current by the run's printer choice
    QStringList laufDateien;  // drucken: files the record loop produced
    QString laufAusgabe;  // nachdruck: the output file the run was given
    qint64 nAnsp = 0;     // nachdruck: contact chosen by the mail action (0: none)
    int lausdruckok = 0;  // nachdruck: the print's confirmation, 0 not settled, 1 not confirmed, 2 confirmed

    // Feature switches (`gettestsetting`) and workstation settings; unset: "0".
    std::function<QString(const QString&)> featureSwitch;
    QString schalter(const QString& key) const { return featureSwitch ? featureSwitch(key) : QStringLiteral("0"); }
    QString setting(const QString& key) const { return print.setting(key); }
};

}  // namespace mivo::sales::print
