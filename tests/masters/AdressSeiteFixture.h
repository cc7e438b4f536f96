/*
 * Lets tests drive the address page on real cursors, without the full address form around it.
 * AdressSeiteTenant prepares tables, salutations and a recorder for calls to the entry form, and
 * its oeffnen() builds and shows an AdressSeiteGast for one address. The guest opens the aliases
 * in its own session, creates the page over them and then runs the form's initialisation. Page and
 * test share `stand` by reference: a test sets it before opening, reads flags from it afterwards,
 * and has to reset it between forms where an old value would matter.
 */
#pragma once

#include "MastersTenant.h"

#include "masters/AdresseFormStand.h"
#include "masters/forms/AdressSeite.h"
#include "platform/db/Cursor.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/StandardForm2.h"
#include "navigator/services/StartForm.h"

#include <QDir>
#include <QVBoxLayout>
#include <memory>

namespace mivo::test {

// A bare entry form holding the address page over the aliases the address form's opening
// prepares: the address, its six communication kinds, its free fields and their captions.
class AdressSeiteGast : public ui::StandardForm2 {
public:
    // The order counts: first the aliases, each placed on a row, then the page that works on them,
    // and init() at the end, when cursors and boxes exist.
    AdressSeiteGast(const ui::FormSetup& setup, qint64 adrId, masters::AdresseFormStand& stand) : StandardForm2(setup) {
        namespace F = mivo::fields;
        setObjectName(QStringLiteral("adresse"));
        stand.nadrid = adrId;
        session().openTable(QStringLiteral("adresse"), {}, db::OpenSpec::byKey(QStringLiteral("adr_nid"), adrId)).first();
        // Opens curkomm1 to curkomm6, one alias per kind, with the places in ascending order. A
        // kind without an entry gets a default row as place 1, so each alias has a current row for
        // the page to show.
        for (int art = 1; art <= 6; ++art) {
            db::OpenSpec spec;
            spec.where = db::sqlText(u"{} = ? AND {} = ?", F::kommunikation::kom_nadrid, F::kommunikation::kom_nart);
            spec.params = {adrId, art};
            spec.order = QStringLiteral("kom_nartlfd");
            db::Cursor& k = session().openTable(QStringLiteral("kommunikation"), QStringLiteral("curkomm%1").arg(art), spec);
            if (k.rowCount() == 0) {
                k.appendWithDefaults();
                k.setValue(QStringLiteral("kom_nadrid"), db::Value(adrId));
                k.setValue(QStringLiteral("kom_nart"), db::Value(art));
                k.setValue(QStringLiteral("kom_nartlfd"), db::Value(1));
            }
            k.first();
        }
        // Both aliases read the same table. The row of the address holds the values of its free
        // fields, and the row under owner -1 holds their captions.
        for (auto [alias, owner] : {std::pair{QStringLiteral("kdzusatz"), adrId}, {QStringLiteral("kdzusatz1"), qint64(-1)}}) {
            db::Cursor& z =
                session().openTable(QStringLiteral("kdzusatz"), alias, db::OpenSpec::byKey(QStringLiteral("kdz_nadrid"), owner));
            if (z.rowCount() == 0) {
                z.appendWithDefaults();
                z.setValue(QStringLiteral("kdz_nadrid"), db::Value(owner));
            }
            z.first();
        }
        setMainCursor(QStringLiteral("adresse"));
        seite = new masters::AdressSeite(*this, stand, this);
        contentLayout()->addWidget(seite);
        init(false);
    }
    // Dereferences without a check, so the alias must be one that the constructor has opened.
    db::Cursor& cursor(const QString& alias) { return *session().cursor(alias); }
    // Owned by the form as its Qt parent, so the pointer must not be used after the guest is gone.
    masters::AdressSeite* seite = nullptr;
};

class AdressSeiteTenant : public MastersTenant {
protected:
    void SetUp() override {
        // The base class goes first, because the lines below use its database, context and folder.
        MastersTenant::SetUp();
        createSchemaTables(*db, {"kommunikation", "kdzusatz", "plz", "isoland"});
        context->context().paths.cmivoglobini = folder.filePath(QStringLiteral("mivoglob.ini"));
        firma = salutation(QStringLiteral("Firma"), QStringLiteral("Sehr geehrte Damen und Herren,"));
        salutation(QStringLiteral("Frau"), QStringLiteral("Sehr geehrte Frau %,"));
        // Records calls instead of opening a form. The handler captures this fixture, so
        // TearDown() unregisters it while the fixture still exists.
        nav::registerEntryForm(QStringLiteral("adresse"), [this](const nav::EntryFormCall& call) {
            geoeffnet.push_back(call);
            return true;
        });
    }
    void TearDown() override {
        nav::unregisterEntryForm(QStringLiteral("adresse"));
        MastersTenant::TearDown();
    }
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = QStringLiteral("adresse");
        s.typeCode = 1;
        return s;
    }
    // The form is really shown, since checks of visibility and focus would fail on a hidden
    // window. The caller owns it.
    std::unique_ptr<AdressSeiteGast> oeffnen(qint64 adrId) {
        auto g = std::make_unique<AdressSeiteGast>(setup(), adrId, stand);
        g->resize(1100, 720);
        g->show();
        return g;
    }
    // Reads from the database and not from the cursor, so an edit that is not saved yet does not
    // appear. The field name goes into the SQL text as it is and must be a column name; the id is
    // bound.
    QString text(const char* field, qint64 id) {
        return scalar(QStringLiteral("SELECT %1 FROM adresse WHERE adr_nid = ?").arg(QString::fromUtf8(field)), {id})
            .toString()
            .trimmed();
    }
    // The widgets the tab key visits, in order.
    static QList<QWidget*> tabFolge(QWidget& fenster) {
        // The focus chain is a ring, so the walk ends when it is back at the window. Widgets with
        // a focus proxy are left out because they pass the focus on to another widget.
        QList<QWidget*> folge;
        for (QWidget* w = fenster.nextInFocusChain(); w != &fenster; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&fenster) && w->isEnabled() && !w->focusProxy())
                folge << w;
        return folge;
    }
    static void shot(QWidget& w, const QString& name) {
        const QString dir = QStringLiteral("/tmp/shots/adrpage");
        // The picture is an extra: if the folder cannot be made, none is saved and the test goes
        // on.
        if (QDir().mkpath(dir))
            w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    masters::AdresseFormStand stand;
    std::vector<nav::EntryFormCall> geoeffnet;
    qint64 firma = 0;
};

}  // namespace mivo::test
