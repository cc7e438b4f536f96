/*
 * Builds the tenant the form tests run on and takes it down again. The catalog describes the
 * sample tables and some of the frame's own; SetUp creates them in a scratch database, fills in
 * one payment with its rows and publishes connection, user and settings through the application
 * context. workstation() opens further connections to the same database, and setupFor() hands the
 * parts of one to a form. The parts point at each other, so the order in which they are made and
 * released matters.
 */
#include "UiFixture.h"

#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "schema/Registry.h"

namespace mivo::test {

namespace {
// Width and decimals stay 0 for types that need none, such as dates and memos.
db::FieldMeta f(const char* name, db::FieldType type, int width = 0, int decimals = 0) {
    db::FieldMeta m;
    m.name = QString::fromLatin1(name);
    m.type = type;
    m.width = width;
    m.decimals = decimals;
    return m;
}

// Tables of the sample entry form: a head, its positions and an order row, just the fields the
// form shows.
db::TableMeta table(const char* name, const char* prefix, std::vector<db::FieldMeta> fields) {
    db::TableMeta t;
    t.name = QString::fromLatin1(name);
    t.prefix = QString::fromLatin1(prefix);
    // The first field of the list becomes the key, so the lists below must begin with it and must
    // not be empty. The name is read before the list is moved away.
    t.keyField = fields.front().name;
    t.fields = std::move(fields);
    t.history = false;
    return t;
}

using T = db::FieldType;
}  // namespace

// Built on the first call and kept until the program ends, because connections are given its
// address.
const db::Catalog& uiCatalog() {
    static const db::MemoryCatalog catalog = [] {
        db::MemoryCatalog c;
        c.add(table("zahlungen", "zah_",
                    {f("zah_nid", T::Integer), f("zah_ctext", T::Character, 20), f("zah_nbetrag", T::Numeric, 10, 2),
                     f("zah_ddatum", T::Date), f("zah_lbezahlt", T::Logical), f("zah_mbem", T::Memo),
                     f("zah_cbem", T::Character, 30), f("zah_derst", T::DateTime), f("zah_nerstuser", T::Integer),
                     f("zah_dlaen", T::DateTime), f("zah_nuser", T::Integer), f("zah_dlaen2", T::DateTime)}));
        c.add(table("auftragdetail", "adt_",
                    {f("adt_nid", T::Integer), f("adt_nzahid", T::Integer), f("adt_ctext", T::Character, 30),
                     f("adt_dlaen", T::DateTime), f("adt_nuser", T::Integer), f("adt_dlaen2", T::DateTime)}));
        c.add(table("bestell", "bes_",
                    {f("bes_nid", T::Integer), f("bes_nzahid", T::Integer), f("bes_mvermerk", T::Memo),
                     f("bes_cvermerk", T::Character, 40), f("bes_dlaen", T::DateTime), f("bes_nuser", T::Integer),
                     f("bes_dlaen2", T::DateTime)}));
        // The frame's own tables as the schema declares them.
        for (const char* name : {"sperren", "person", "formsize", "columnsort", "uiconfig"})
            c.add(*schema::Registry::instance().table(QString::fromLatin1(name)));
        return c;
    }();
    return catalog;
}

std::unique_ptr<Workstation> UiTenant::workstation() {
    // Each call makes a connection and a lock service of its own on the scratch database, so two
    // workstations can compete for a record. The locks refer to both and are therefore made last.
    auto w = std::make_unique<Workstation>();
    w->db = scratch->connect();
    w->db->setCatalog(&uiCatalog());
    w->lockService = db::RecordLockService::open(scratch->info());
    w->locks = std::make_unique<frame::RecordLocks>(*w->db, *w->lockService);
    return w;
}

void UiTenant::SetUp() {
    scratch = std::make_unique<ScratchDatabase>(GetParam());
    ws1 = workstation();
    // Each name here must also be in uiCatalog(), as the result of table() is dereferenced.
    for (const char* t : {"zahlungen", "auftragdetail", "bestell", "sperren", "person", "formsize", "columnsort", "uiconfig"})
        db::createTableFromMeta(*ws1->db, *uiCatalog().table(QString::fromLatin1(t)));
    context = std::make_unique<frame::ScopedAppContext>();
    frame::AppContext& ctx = context->context();
    ctx.tenant.database = ws1->db.get();
    ctx.user.nuserlogin = kUser;
    // The settings lie in the fixture's temporary folder, so one test does not see those of
    // another.
    settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
    ctx.services.localSettings = settings.get();

    db::Database& d = *ws1->db;
    // Kept in headId because the positions and the order row refer to it, and the tests open their
    // form with it.
    headId = d.nextId(QStringLiteral("zahlungen"), QStringLiteral("zah_nid"));
    d.exec(QStringLiteral("INSERT INTO zahlungen (zah_nid, zah_ctext, zah_nbetrag) VALUES (?, ?, ?)"),
           {headId, QStringLiteral("Anzahlung"), 100.5});
    for (const char* text : {"Position 1", "Position 2"})
        d.exec(QStringLiteral("INSERT INTO auftragdetail (adt_nid, adt_nzahid, adt_ctext) VALUES (?, ?, ?)"),
               {d.nextId(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid")), headId, QString::fromLatin1(text)});
    d.exec(QStringLiteral("INSERT INTO bestell (bes_nid, bes_nzahid) VALUES (?, ?)"),
           {d.nextId(QStringLiteral("bestell"), QStringLiteral("bes_nid")), headId});
    d.exec(QStringLiteral("INSERT INTO person (per_nid, per_cname) VALUES (?, ?)"), {kUser, QStringLiteral("Erika Muster")});
}

void UiTenant::TearDown() {
    // The context goes first, since it points at the database and the settings; the connection
    // closes before the scratch database goes.
    context.reset();
    settings.reset();
    ws1.reset();
    scratch.reset();
}

ui::FormSetup UiTenant::setupFor(Workstation& w, const QString& form) {
    // The setup holds plain pointers into the workstation, which must therefore outlive the form.
    ui::FormSetup s;
    s.database = w.db.get();
    s.formName = form;
    s.locks = w.locks.get();
    s.lockDialog = &w.lockDialog;
    return s;
}

QVariant UiTenant::scalar(const QString& sql, const QVariantList& params) {
    return ws1->db->scalar(sql, params);
}

void UiTenant::setWorkstationSetting(const QString& name, const QString& value) {
    settings->savesetting(name, value);
}

}  // namespace mivo::test
