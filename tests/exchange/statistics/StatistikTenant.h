/*
 * Builds a small database for one engine per test and offers helpers that fill it with the rows
 * the statistics are run over. SetUp creates the tables, points an application context at the
 * database and adds a 19 % VAT row; TearDown takes this apart in reverse. The row helpers go
 * through `insert`, which hands back the new key, so a test can link one row to another. Documents
 * get defaults for columns a test does not name, and sales and incoming documents draw their
 * numbers from one shared counter.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/StandardForm.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// Reads the literal as UTF-8, so umlauts in texts and column names survive.
inline QString s(const char* text) { return QString::fromUtf8(text); }

// A tenant with the sales documents and positions, incoming invoices, folders, addresses, VAT
// rates, extra payments, stock lots and time bookings the statistics read, a settings folder and
// scripted dialogs.
class StatistikTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"auftrag", "auftragdetail", "adtzusatz", "eingangsrg", "kategorien", "katzuordnung", "adresse",
                                 "umsatzsteuer", "zusatzzahl", "artlager", "artikel", "lagerplatz", "istzeit", "person", "arbeitszeitist",
                                 "uiconfig", "formsize", "columnsort", "sperren", "histuser"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        ctx.paths.capplication = s("mivo");
        // Settings files lie in the test's own temporary folder, so no saved option carries over
        // from another test.
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
        ctx.services.localSettings = settings.get();
        // Needs the tables from above. `beleg` uses this key as its default VAT rate.
        ust19 = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), 19}});
    }
    // The context holds plain pointers to the database and the settings, so it goes first. The
    // connection is closed before the scratch database behind it is dropped.
    void TearDown() override {
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    qint64 insert(const char* table, const char* key, QVariantMap values) {
        return insertKeyedRow(*db, s(table), s(key), std::move(values));
    }
    ui::FormSetup setup(const char* name) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s(name);
        return f;
    }
    // A sales document of kind `art` with its net value after down payments, booked and dated.
    qint64 beleg(int art, const QDate& datum, double wertv, QVariantMap mehr = {}) {
        mehr[s("auf_nstatus")] = art;
        // Both value columns take `wertv`, even if `mehr` names them. The columns checked below
        // keep what the caller passed, for example a booking date that differs from `datum`.
        mehr[s("auf_nwertv")] = wertv;
        mehr[s("auf_nwert")] = wertv;
        if (!mehr.contains(s("auf_dbudat")))
            mehr[s("auf_dbudat")] = datum;
        if (!mehr.contains(s("auf_deing")))
            mehr[s("auf_deing")] = datum;
        if (!mehr.contains(s("auf_lfestpreis")))
            mehr[s("auf_lfestpreis")] = true;
        if (!mehr.contains(s("auf_nust")))
            mehr[s("auf_nust")] = ust19;
        // The counter moves only when a number is needed. `eingang` uses it too, so a sales
        // document followed by an incoming one gives B-1 and E-2.
        if (!mehr.contains(s("auf_cfaufnr")))
            mehr[s("auf_cfaufnr")] = s("B-%1").arg(++nummer);
        return insert("auftrag", "auf_nid", mehr);
    }
    // An incoming invoice (0) or credit note (1).
    qint64 eingang(int art, const QDate& datum, double netto, QVariantMap mehr = {}) {
        mehr[s("erg_nart")] = art;
        mehr[s("erg_ddatum")] = datum;
        // The second date follows the first unless given. A test sets it apart to tell counting by
        // receipt date from counting by document date.
        if (!mehr.contains(s("erg_ddatum2")))
            mehr[s("erg_ddatum2")] = datum;
        mehr[s("erg_nrgnetto")] = netto;
        // Gross at 19 %, for example 100 gives 119, unless the caller passes an amount.
        if (!mehr.contains(s("erg_nrgbrutto")))
            mehr[s("erg_nrgbrutto")] = netto * 1.19;
        mehr[s("erg_crgnr")] = s("E-%1").arg(++nummer);
        return insert("eingangsrg", "erg_nid", mehr);
    }
    qint64 ordner(int typ, const char* text, const char* key = "", const char* parent = "") {
        return insert("kategorien", "kat_nid", {{s("kat_ntyp"), typ}, {s("kat_ctext"), s(text)}, {s("kat_ckey"), s(key)},
                                                {s("kat_cparent"), s(parent)}});
    }
    void ablegen(qint64 kat, qint64 eintrag, int typ) {
        insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), kat}, {s("akt_nzuord"), eintrag}, {s("akt_nstatus"), typ}});
    }
    // With MIVO_STATISTICS_SCREENSHOTS = a folder the shown form is photographed there (under Xvfb).
    static void foto(QWidget& w, const char* name) {
        const QString ordner = qEnvironmentVariable("MIVO_STATISTICS_SCREENSHOTS");
        // Unset or empty means no picture, and the form is not even shown, so normal runs are
        // unaffected.
        if (ordner.isEmpty())
            return;
        w.resize(1400, 800);
        w.show();
        w.raise();
        w.activateWindow();
        bildschirmfoto(QDir(ordner).filePath(s(name)));
    }
    qint64 adresse(const char* match) { return insert("adresse", "adr_nid", {{s("adr_cmatch"), s(match)}, {s("adr_nadrid"), 0}}); }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    // Key of the 19 % row, 0 until SetUp has inserted it.
    qint64 ust19 = 0;
    int nummer = 0;
};

// The text must be a valid decimal with a point, because the parse result is used unchecked.
inline db::Decimal dec(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

}  // namespace mivo::test
