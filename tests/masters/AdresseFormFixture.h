#pragma once

#include "MastersTenant.h"

#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <memory>

namespace mivo::test {

// The tables the address form, its pages and its header read besides the tenant's own.
inline QStringList adresseFormTabellen() {
    QStringList t;
    for (const char* name : {"bankvbg", "notizen", "lieferans", "zorder_settings", "zfelder", "zpositionen", "zwerte",
                             "frachtkosten", "kommunikation", "kdzusatz", "kdzusatz2", "journal", "zahlungen", "ntabelle",
                             "material", "matzuordnung", "aufgaben", "auferinner", "adrmatch", "kdfelder", "felder",
                             "auftragdetail", "bestell", "bestelldetails", "berechtigungen", "umsatzsteuer", "eingangsrg",
                             "artikel", "prioritäten"})
        t << QString::fromUtf8(name);
    return t;
}

// The registry row of the address lookups the form's header uses ("Tos Adresse").
inline void setAdresseLookupTypen() {
    ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
        if (code != 1)
            return std::nullopt;
        return ui::LookupTypeRow{1, QStringLiteral("S2_0"), QStringLiteral("adresse"), QStringLiteral("adr_nid")};
    });
}

// The address form on a tenant with the tables of its pages and header, the process's record
// locks (nobody else holds one), the registry row of the address lookups and a firm with one
// contact.
class AdresseFormFixture : public MastersTenant {
protected:
    class KeineSperre : public frame::SperreDialogRunner {
    public:
        int run(const frame::SperreContext&) override { return frame::SperreGiveUp; }
    };

    void SetUp() override {
        MastersTenant::SetUp();
        frame::appContext().paths.cdatapath = folder.path();
        createSchemaTables(*db, adresseFormTabellen());
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        setAdresseLookupTypen();
        firm = address({{QStringLiteral("adr_cmatch"), QStringLiteral("MUELLER")},
                        {QStringLiteral("adr_ckdnr"), QStringLiteral("10001")}});
        contact = address({{QStringLiteral("adr_cmatch"), QStringLiteral("MEIER")}, {QStringLiteral("adr_nadrid"), firm}});
    }
    void TearDown() override {
        ui::setLookupTypeSource({});
        locks.reset();
        lockService.reset();
        MastersTenant::TearDown();
    }
    std::unique_ptr<masters::AdresseForm> open(qint64 id) {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = QStringLiteral("adresse");
        s.typeCode = 1;
        s.locks = locks.get();
        s.lockDialog = &keineSperre;
        masters::AdresseAufruf a;
        a.nadrid = id;
        auto f = std::make_unique<masters::AdresseForm>(s, a);
        f->show();
        return f;
    }
    db::Cursor& adresse(masters::AdresseForm& f) { return *f.session().cursor(QStringLiteral("adresse")); }
    QString said() const { return messages.shownTexts().join(QStringLiteral(" | ")); }
    // For the visual review; SQLite only, so each picture is taken once.
    void shot(QWidget& w, const QString& name, const QString& ordner = QStringLiteral("adrflex")) {
        QCoreApplication::processEvents();  // pending layouts, as a shown window has them done
        const QString pfad = QStringLiteral("/tmp/shots/") + ordner;
        if (GetParam() == db::Engine::SQLite && QDir().mkpath(pfad))
            w.grab().save(pfad + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    KeineSperre keineSperre;
    qint64 firm = 0, contact = 0;
};

}  // namespace mivo::test
