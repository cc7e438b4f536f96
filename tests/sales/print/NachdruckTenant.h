/*
 * Prepares a database tenant on which the actions that follow a print can run and be observed
 * without real mail, archive or dialogs. SetUp builds on the base tenant, adds tables and one
 * storage place, and fills the service table shared through nachdruckdienste() with recorders that
 * append to public containers. A test creates articles and documents with the helpers, prints, and
 * then reads those containers or the database. The service table, the registered actions and the
 * prepayment lock outlive a single test, so TearDown clears them before the base tenant goes.
 */
#pragma once

#include "sales/print/Druckfolgen.h"
#include "sales/print/Nachdruckdienste.h"
#include "sales/print/Nachdruckfolgen.h"
#include "stock/PrepaymentLock.h"
#include "sales/documents/Registration.h"
#include "tests/sales/print/DruckTenant.h"

#include <QDate>

namespace mivo::test {

// A print tenant with the after-print actions registered: stock tables with one place, the
// tables of activities, certificates and purchase links, recording stand-ins for the mail
// composer, the archive, the follow-up dialog and the other subsystems, and the documented
// defaults of the settings.
class NachdruckTenant : public DruckTenant {
protected:
    void SetUp() override {
        // The base tenant has to be up first, because the lines below already use its database and
        // print context.
        DruckTenant::SetUp();
        createSchemaTables(*db, {"artlager", "lagerplatz", "lagerpl2", "lagerbewegungen", "fehlerprotokoll",
                                 "bestelldetails", "stueckliste", "aenderung_katzuordnung", "schluesselmarke", "mengeneinheit",
                                 "aufgaben", "auferinner", "zeugnis", "auftragbestell"});
        // A key is looked up in the map `global` at the moment of the call, so a test may still
        // add an override after SetUp; a key not found there gets its value from druckVorgabe().
        kontext.print.globalSetting = [this](const QString& key) {
            const auto it = global.find(key);
            return it == global.end() ? sales::print::druckVorgabe(key) : it->second;
        };
        sales::registerDocumentServices();
        // The id is kept because lagerartikel() books its stock on this place. The place and those
        // articles both carry storage type 1.
        platz = insert("lagerplatz", "lpl_nid", {{s("lpl_cbez"), s("Lager")}, {s("lpl_lstd"), true}, {s("lpl_nlagart"), 1}});
        sales::print::registerNachdruckfolgen();
        // This is a reference to the shared table, so the assignments take effect for the code
        // under test. Emptying it first leaves services that are not set below, such as `ergebnis`
        // or `fax`, empty until a test supplies them.
        auto& d = sales::print::nachdruckdienste();
        d = {};
        d.email1 = [this](const sales::print::Mailentwurf& m) {
            mails.push_back(m);
            return true;
        };
        d.eloablage = [this](qint64 id, const QString& datei, int art, const QString& artText, int, int status2, QString*) {
            // One line per archived file, fields separated by bars and the path cut to its file
            // name, so expectations do not depend on the temporary folder.
            archiv << QStringLiteral("%1|%2|%3|%4|%5").arg(id).arg(QFileInfo(datei).fileName()).arg(art).arg(artText).arg(status2);
            return true;
        };
        d.abschlaege = [this](db::DataSession&, qint64 auftrag) { abschlaege.push_back(auftrag); };
        d.fehlermeldungen = [this](const QStringList& zeilen) { fehlerlisten.push_back(zeilen); };
        d.wiedervorlage = [this](const masters::Wiedervorlage& w) -> std::optional<masters::Wiedervorlage> {
            // With `erinnern` off the answer is empty, as from a dialog that was left without a
            // reminder.
            if (!erinnern)
                return std::nullopt;
            masters::Wiedervorlage a = w;
            a.lnotify = true;
            // A fixed moment keeps the result independent of the day the test runs.
            a.tnotify = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
            return a;
        };
    }
    void TearDown() override {
        // The recorders capture this fixture, so they must be gone before it is destroyed.
        sales::print::nachdruckdienste() = {};
        for (const char* name : {"pruefzeugnisse", "mailuebergabe", "bestaetigung", "ablage", "listenmail", "adressbriefe", "druckstatus"})
            sales::print::unregisterDruckfolge(s(name));
        stock::setPrepaymentLock({});
        DruckTenant::TearDown();
    }

public:
    // A stock article with its stock on one parcel of the place.
    qint64 lagerartikel(const char* name, int bestand) {
        // The same quantity goes into the article row and into both stock columns of its parcel,
        // so the totals agree at the start.
        const qint64 art = insert("artikel", "art_nid",
                                  {{s("art_nnr"), s(name)}, {s("art_ckbez"), s(name)}, {s("art_llager"), true}, {s("art_nlagart"), 1},
                                   {s("art_nek"), s("2.00")}, {s("art_nvk"), s("4.00")}, {s("art_nbestand"), bestand}});
        insert("artlager", "ala_nid",
               {{s("ala_nartid"), art}, {s("ala_nlagid"), platz}, {s("ala_nbestand"), bestand}, {s("ala_nabestand"), bestand},
                {s("ala_ddatum"), QDate(2026, 1, 1)}, {s("ala_nek"), s("2.00")}});
        return art;
    }
    // A document of the kind with one position of the article.
    qint64 belegMitArtikel(int kind, const char* nummer, qint64 artikel, const char* menge) {
        const qint64 id = beleg(kind, {{s("auf_cfaufnr"), s(nummer)}, {s("auf_nadrid"), adresse()}});
        position(id, "10.00", menge, {{s("adt_mpos"), s(nummer)}, {s("adt_nartid"), artikel}, {s("adt_npos"), s("1")}});
        return id;
    }
    double bestand(qint64 artikel) { return field("artikel", "art_nbestand", "art_nid", artikel).toDouble(); }
    // A print of the dialog's single record with a definition of the given role.
    bool einzeldruck(int kind, qint64 id, int status2, int nformat = 0, const char* text = "Testdruck Beleg") {
        // Starts from an empty dialog state so that nothing from an earlier print carries over.
        // The entry text is set after definition(), since the reset discards whatever was chosen
        // before.
        dialog = {};
        dialog.nstatus = kind;
        dialog.nid = id;
        definition(s("REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER"), {}, status2);
        dialog.gewaehlt->text = s(text);
        QString file = nformat == 1 ? folder.filePath(s("out.pdf")) : QString();
        // Format 1 alone passes a target file (out.pdf) and the value 4; other formats get a null
        // file and 0.
        return drucken(nformat, nformat == 1 ? &file : nullptr, 0, nformat == 1 ? 4 : 0);
    }
    bool flag(const char* table, const char* name, qint64 id) {
        // The key column is derived from the first three letters of the table: "auftrag" gives
        // "auf_nid". This does not fit tables with another prefix, such as "artlager" with
        // "ala_nid".
        const QString key = s(table).left(3) + s("_nid");
        return db->scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(s(name), s(table), key), {id}).toBool();
    }
    int aktivitaeten() { return count(s("SELECT COUNT(*) FROM \"aufgaben\"")); }

    std::vector<sales::print::Mailentwurf> mails;
    QStringList archiv;
    std::vector<qint64> abschlaege;
    std::vector<QStringList> fehlerlisten;
    bool erinnern = true;
    qint64 platz = 0;
};

}  // namespace mivo::test
