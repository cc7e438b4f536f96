#pragma once

#include "frame/data/StandardHooks.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/editor/PositionDienste.h"
#include "tests/sales/positions/editor/PositionTenant.h"
#include "navigator/services/StartForm.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace mivo::test {

// The editor opened on a stored position as the opening leaves it (position, side record and
// document in their cursors), and recording stand-ins for the forms the editor's pages and
// commands open.
class EditorseitenTenant : public PositionTenant {
protected:
    void SetUp() override {
        PositionTenant::SetUp();
        createSchemaTables(*db, {"merkmale", "felder", "stueckliste2", "zfelder", "zwerte"});
    }
    void TearDown() override {
        for (const QString& f : registriert)
            nav::unregisterEntryForm(f);
        sales::setPositionDienste({});
        PositionTenant::TearDown();
    }

public:
    struct Aufruf {
        QString form;
        QVariantList args;
    };

    // Records every opening of `form` (it "opens" and returns true).
    void formAufzeichnen(std::initializer_list<const char*> formen) {
        for (const char* f : formen) {
            const QString name = s(f);
            registriert << name;
            nav::registerEntryForm(name, [this](const nav::EntryFormCall& c) {
                aufrufe.push_back({c.form, c.args});
                return true;
            });
        }
    }

    std::unique_ptr<sales::PositionEdit> oeffnen(qint64 adtid) {
        auto edit = std::make_unique<sales::PositionEdit>(*db);
        db::DataSession& session = edit->session();
        frame::attachStandardHooks(session, kUser);
        db::Cursor& p = session.openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition),
                                          db::OpenSpec::byKey(s("adt_nid"), adtid));
        EXPECT_TRUE(p.locateById(adtid));
        const qint64 aufid = p.value(s("adt_naufid")).toInt();
        db::OpenSpec zusatz;
        zusatz.keyFields = {s("adz_nadtid")};
        zusatz.params = {adtid};
        session.openTable(s("adtzusatz"), s(sales::PositionEdit::kZusatz), zusatz);
        db::Cursor& b = session.openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), aufid));
        edit->nid = edit->nadtid = adtid;
        edit->naufid = aufid;
        edit->belegArt = int(b.value(s("auf_nstatus")).toInt());
        edit->nartikel = p.value(s("adt_nartid2")).toInt();
        return edit;
    }
    bool commit(sales::PositionEdit& e) { return e.session().commitAll().ok; }
    QString letzteMeldung() const { return messages.shownTexts().isEmpty() ? QString() : messages.shownTexts().last(); }

    std::vector<Aufruf> aufrufe;
    QStringList registriert;
};

}  // namespace mivo::test
