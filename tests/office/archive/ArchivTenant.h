/*
 * Prepares a tenant for filing tests by writing the archive's paths to an ini file, registering
 * the real archive services and then replacing the hooks that would ask the user or show
 * something. Tests put a source file down with quelle(), file it through ablegen() and read the
 * result below transfer(). The hooks are reached through global functions, so teardown has to
 * empty them again.
 */
#pragma once

// A tenant with addresses, sales and purchase documents, the archive's settings in a program
// folder of its own (transfer folder below "elopath", folder archive below "eloarchiv") and the
// archive's hooks as the program registers them; what the archive shows or asks is recorded.

#include "masters/ArchivBruecke.h"
#include "office/archive/Archivclient.h"
#include "office/archive/ArchivSuche.h"
#include "office/archive/OrdnerBruecke.h"
#include "office/archive/Registration.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/ini/IniFile.h"
#include "sales/documents/BelegDienste.h"
#include "tests/office/FollowupTenant.h"
#include "ui/base/entryparts/ArchiveFiling.h"

#include <QDir>
#include <QFile>

namespace mivo::test {

class ArchivTenant : public FollowupTenant {
protected:
    void SetUp() override {
        FollowupTenant::SetUp();
        frame::AppContext& ctx = context->context();
        // Set before the two setzen() calls below, because these load and save the file at this
        // path.
        ctx.paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        ctx.nav.akt_ckategorie = s("Kunden ");
        setzen(s("elopath"), folder.filePath(s("elo")));
        setzen(s("eloarchiv"), folder.filePath(s("archiv")));
        office::archive::registerArchiveServices();
        // Replaced after the registration, so that nothing it sets can take the place of these
        // recorders.
        office::archive::archivfragen().anzeigen = [this](const QString& d) { angezeigt << d; };
        office::archive::brueckenfragen().dokumenteZeigen = [this](const QString&, const std::vector<office::archive::Archivdokument>& d) {
            gelistet = d;
        };
        office::archive::brueckenfragen().datei = [this] { return gewaehlt; };
        office::archive::archivfragen().datei = [this] { return gewaehlt; };
    }
    void TearDown() override {
        // The recorders capture this fixture and the services outlive it. Left in place, they
        // would be called in a later test with a dangling pointer.
        office::archive::archivdienste().client = {};
        office::archive::archivfragen() = {};
        office::archive::brueckenfragen() = {};
        sales::print::nachdruckdienste().eloablage = {};
        sales::setBelegDienste({});
        ui::setArchiveFiler({});
        masters::setEloStruktur({});
        masters::setArchivBruecke(nullptr);
        FollowupTenant::TearDown();
    }

public:
    // Loads the whole file and saves it back, so the other keys stay. A failed save ends this
    // helper but not the calling test.
    void setzen(const QString& key, const QString& value) {
        ini::IniFile ini = ini::IniFile::load(context->context().paths.cmivoglobini);
        ini.setValue(s("Systemeinstellungen"), key, value);
        ASSERT_TRUE(ini.saveAs(context->context().paths.cmivoglobini));
    }
    QString transfer() const { return folder.filePath(s("elo/elo-transfer")); }
    QString archiv() const { return folder.filePath(s("archiv")); }
    // Makes the folder on first use and replaces a file of the same name. The file is closed, and
    // so fully written, when f goes out of scope on return.
    QString quelle(const char* name, const QByteArray& inhalt = "%PDF-1.4") {
        QDir().mkpath(folder.filePath(s("druck")));
        QFile f(folder.filePath(s("druck/") + s(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return f.fileName();
    }
    // A file that cannot be opened gives empty bytes, the same answer as for an empty file.
    QByteArray lies(const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Files as the print dialog and the dunning run do.
    bool ablegen(qint64 id, const QString& datei, int art, const QString& text = {}, int adrtyp = 0, int status2 = 0,
                 QString* fehler = nullptr) {
        return sales::print::nachdruckdienste().eloablage(id, datei, art, text, adrtyp, status2, fehler);
    }

    QStringList angezeigt;
    std::vector<office::archive::Archivdokument> gelistet;
    // Answer of both file choosers. They read it when called, so a test can set it after SetUp().
    QString gewaehlt;
};

}  // namespace mivo::test
