/*
 * Tests the position tree of a document, both the model's rows and roles and the view's selection,
 * column widths and double click. The fixture stores one small order, and neueAnsicht opens it in
 * a fresh view that each test fills with aktualisieren(). Nodes are addressed by number: a
 * position by its id, a group by its negated id, the placeholder by 0. Editors are replaced by
 * registered callbacks that record the call, so a test can see what would open and change the data
 * meanwhile.
 */
#include "tests/sales/documents/editor/BaumTenant.h"

#include "sales/documents/forms/PositionsBaumAnsicht.h"
#include "sales/documents/forms/PositionsBaumModell.h"
#include "navigator/services/StartForm.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace mivo {
namespace {

using test::s;
namespace forms = sales::forms;

// Tree of the stored order: position p1 "001" with its sub-position p11 "001.001", then group g
// with position pg. pg is numbered "001" as well, because it stands inside the group.
class PositionsBaum : public test::BaumTenant {
protected:
    void SetUp() override {
        BaumTenant::SetUp();
        auf = beleg(11, {{s("auf_cfaufnr"), s("A-1")}});
        p1 = pos(auf, "001", "10", "2", {{s("adt_cartnr"), s("A-1")}});
        p11 = pos(auf, "001.001", "5", "1", {{s("adt_laktiv"), true}});
        g = gruppe(auf, "01", "Treppe", 0, {{s("pog_nstatus"), 1}});
        pg = pos(auf, "001", "3", "3", {{s("adt_npogid"), g}, {s("adt_lstorno"), true}});
        for (const char* name : {"position", "posgrp"})
            nav::registerEntryForm(s(name), [this](const nav::EntryFormCall& call) {
                geoeffnet.push_back(call);
                if (beimOeffnen)
                    beimOeffnen();
                return true;
            });
    }
    void TearDown() override {
        nav::unregisterEntryForm(s("position"));
        nav::unregisterEntryForm(s("posgrp"));
        // The view works on the tenant's document, so it is destroyed before the base class tears
        // that down.
        ansicht.reset();
        BaumTenant::TearDown();
    }
    forms::PositionsBaumAnsicht& neueAnsicht() {
        // Without this reset the old view would live on while oeffnen(auf) runs, since make_unique
        // evaluates its argument before the assignment. References from an earlier call are
        // dangling afterwards.
        ansicht.reset();
        ansicht = std::make_unique<forms::PositionsBaumAnsicht>(oeffnen(auf));
        ansicht->resize(900, 400);
        return *ansicht;
    }
    forms::PositionsBaumModell& modell() { return ansicht->modell(); }
    // Gives an invalid index when no node has the number. Indexes do not survive a rebuild, so
    // tests look them up again each time.
    QModelIndex zu(qint64 nummer, int spalte = 0) {
        const auto& k = modell().baum().knoten;
        for (int i = 0; i < int(k.size()); ++i)
            if (k[std::size_t(i)].nummer == nummer)
                return modell().indexVon(i, spalte);
        return {};
    }
    // Makes the row current and the sole selected one, as a plain click does.
    void waehle(qint64 nummer) {
        ansicht->selectionModel()->setCurrentIndex(zu(nummer), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    std::unique_ptr<forms::PositionsBaumAnsicht> ansicht;
    std::vector<nav::EntryFormCall> geoeffnet;
    std::function<void()> beimOeffnen;
    qint64 auf = 0, p1 = 0, p11 = 0, g = 0, pg = 0;
};

TEST_P(PositionsBaum, ModelRowsLevelsAndRoles) {
    forms::PositionsBaumAnsicht& a = neueAnsicht();
    EXPECT_TRUE(a.aktualisieren());
    forms::PositionsBaumModell& m = modell();
    ASSERT_EQ(m.rowCount(), 2);  // 001 and the group
    EXPECT_EQ(m.index(0, 0).data().toString(), s("001"));
    EXPECT_EQ(m.index(0, 0).data(Qt::UserRole).toLongLong(), p1);
    ASSERT_EQ(m.rowCount(m.index(0, 0)), 1);
    const QModelIndex unter = m.index(0, 0, m.index(0, 0));
    EXPECT_EQ(unter.data(Qt::UserRole).toLongLong(), p11);
    EXPECT_EQ(m.parent(unter), m.index(0, 0));
    const QModelIndex gruppe = m.index(1, 0);
    // The negated id keeps groups and positions apart even where their ids are equal.
    EXPECT_EQ(gruppe.data(Qt::UserRole).toLongLong(), -g);
    ASSERT_EQ(m.rowCount(gruppe), 1);
    EXPECT_EQ(m.index(0, 0, gruppe).data(Qt::UserRole).toLongLong(), pg);

    // Columns: "Lieferdatum" is hidden (no position has one), prices right-aligned.
    QStringList titel;
    for (int c = 0; c < m.columnCount(); ++c)
        titel << m.headerData(c, Qt::Horizontal).toString();
    // The empty title at index 5 belongs to the hidden delivery-date column.
    EXPECT_EQ(titel, QStringList({"Pos.", "Menge", "ME", "Art.-Nr.", "Kurztext", "", "EP", "GP"}));
    EXPECT_TRUE(a.isColumnHidden(5));
    EXPECT_FALSE(a.isColumnHidden(3));
    EXPECT_EQ(a.columnWidth(0), 120);
    // Quantity times unit price: 10 and 2 give 20,00. The sub-position, stored with adt_laktiv
    // set, shows "nur EP" instead of a total and is drawn in red.
    EXPECT_EQ(m.index(0, 7).data().toString(), s("20,00"));
    EXPECT_TRUE(Qt::Alignment(m.index(0, 7).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight);
    EXPECT_TRUE(Qt::Alignment(m.index(0, 0).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignLeft);
    EXPECT_EQ(m.index(0, 7, m.index(0, 0)).data().toString(), s("nur EP"));

    // Colours and fonts.
    EXPECT_EQ(m.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(235, 235, 235));  // first row: odd
    // Shading alternates over the nodes in tree order, not per level: the child is the second row
    // and therefore white.
    EXPECT_EQ(unter.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(unter.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(gruppe.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkBlue));
    EXPECT_EQ(gruppe.data(Qt::BackgroundRole).value<QColor>(), QColor(220, 235, 250));
    const QFont gf = gruppe.data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(gf.bold());
    EXPECT_EQ(gf.pointSize(), 10);
    // The position was stored with adt_lstorno set. An ordinary row returns no font at all, which
    // leaves the view's own font in use.
    EXPECT_TRUE(m.index(0, 0, gruppe).data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_FALSE(m.index(0, 0).data(Qt::FontRole).isValid());

    EXPECT_EQ(a.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(a.focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(a.isHeaderHidden());
}

TEST_P(PositionsBaum, NewDocumentShowsThePlaceholderSelected) {
    forms::PositionsBaumAnsicht& a = neueAnsicht();
    // Id 0 makes the document an unsaved one. aktualisieren() then returns false and the model
    // holds a single row with number 0.
    doc->stand.nid = 0;
    EXPECT_FALSE(a.aktualisieren());
    ASSERT_EQ(modell().rowCount(), 1);
    EXPECT_EQ(modell().index(0, 0).data().toString(), s("keine Positionen"));
    EXPECT_EQ(a.currentIndex().data(Qt::UserRole).toLongLong(), 0);
}

// A rebuild keeps expanded and collapsed rows and the selection, also with a row added.
TEST_P(PositionsBaum, RebuildKeepsExpansionAndSelection) {
    forms::PositionsBaumAnsicht& a = neueAnsicht();
    a.aktualisieren();
    EXPECT_TRUE(a.isExpanded(zu(-g)));
    EXPECT_FALSE(a.isExpanded(zu(p1)));
    // A group starts expanded and a position collapsed. Both are flipped, so a rebuild that merely
    // restored the defaults would fail.
    a.setExpanded(zu(-g), false);
    a.setExpanded(zu(p1), true);
    waehle(pg);
    // Select without Clear adds p11 to the selection and leaves pg as the current row.
    a.selectionModel()->select(zu(p11), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    // "000" sorts before all others and shifts the top-level rows by one, so state remembered by
    // row instead of by number would end up on the wrong nodes.
    const qint64 neu = pos(auf, "000");
    a.aktualisieren();
    EXPECT_FALSE(a.isExpanded(zu(-g)));
    EXPECT_TRUE(a.isExpanded(zu(p1)));
    EXPECT_TRUE(zu(neu).isValid());
    EXPECT_EQ(a.currentIndex().data(Qt::UserRole).toLongLong(), pg);
    // selectedRows() promises no order, hence the comparison as sets.
    QSet<qint64> ausgewaehlt;
    for (const QModelIndex& i : a.selectionModel()->selectedRows())
        ausgewaehlt.insert(i.data(Qt::UserRole).toLongLong());
    EXPECT_EQ(ausgewaehlt, QSet<qint64>({pg, p11}));
}

// The user's widths are stored per column and applied after each rebuild; the rebuild itself
// stores none, and widths that do not fit are passed over.
TEST_P(PositionsBaum, ColumnWidthsAreStoredAndApplied) {
    forms::PositionsBaumAnsicht& a = neueAnsicht();
    a.aktualisieren();
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(frame::getsetting(sales::spaltenSchluessel(n), QString()).toString(), QString()) << n;
    // Resizing the header section emits the same signal as dragging it. Setting names count from
    // 1, sections from 0, so section 4 is stored as "auftragspalte5".
    a.header()->resizeSection(4, 333);
    EXPECT_EQ(frame::getsetting(s("auftragspalte5"), QString()).toString(), s("333"));

    ASSERT_TRUE(frame::savesetting(s("auftragspalte1"), s("abc")));
    ASSERT_TRUE(frame::savesetting(s("auftragspalte6"), s("90")));   // "Lieferdatum", hidden
    ASSERT_TRUE(frame::savesetting(s("auftragspalte30"), s("90")));  // no such column
    // A new view has no widths of its own, so the 333 must come from the settings. Column 0 keeps
    // its default 120, as "abc" is no number, and that entry is left as it was.
    forms::PositionsBaumAnsicht& b = neueAnsicht();
    b.aktualisieren();
    EXPECT_EQ(b.columnWidth(4), 333);
    EXPECT_EQ(b.columnWidth(0), 120);
    EXPECT_TRUE(b.isColumnHidden(5));
    EXPECT_EQ(frame::getsetting(s("auftragspalte1"), QString()).toString(), s("abc"));
}

TEST_P(PositionsBaum, SelectionSetsGroupAndCurrentPosition) {
    // For a position, ngroup is the positive id of its group, or 0 outside groups, and ngroup2 is
    // 0. For a group node both hold the negated id.
    struct Fall {
        const char* name;
        qint64 nummer, ngroup, ngroup2;
    } const faelle[] = {
        {"position in a group", pg, g, 0},
        {"position outside groups", p11, 0, 0},
        {"group", -g, -g, -g},
    };
    forms::PositionsBaumAnsicht& a = neueAnsicht();
    a.aktualisieren();
    db::Cursor& positionen = doc->cursor(sales::SalesDocument::kPositionen);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // 99 is none of the expected values, so a field that the selection fails to write shows
        // up.
        doc->ngroup = doc->ngroup2 = 99;
        waehle(f.nummer);
        EXPECT_EQ(doc->ngroup, f.ngroup);
        EXPECT_EQ(doc->ngroup2, f.ngroup2);
        EXPECT_EQ(doc->selpos, f.nummer);
        // nindex counts from 1, the model's nodes from 0.
        EXPECT_EQ(doc->nindex, modell().knotenIndex(zu(f.nummer)) + 1);
        // A group has no row in the positions cursor, so only positions are checked there.
        if (f.nummer > 0) {
            EXPECT_EQ(positionen.id(), f.nummer);
        }
    }
    // The selected rows go to the document in tree order when the tree loses the focus.
    a.selectionModel()->select(zu(p1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Called directly instead of moving the focus. The group was selected first and p1 added
    // later, yet p1 leads the list because it stands higher in the tree.
    a.auswahlUebergeben();
    EXPECT_EQ(doc->curSelectPos, QVector<qint64>({p1, -g}));
}

// A double click saves through the form first, then opens the node's editor modally and
// rebuilds; the placeholder and a refused save open nothing.
TEST_P(PositionsBaum, DoubleClickSavesThenOpensTheEditor) {
    forms::PositionsBaumAnsicht& a = neueAnsicht();
    int gespeichert = 0;
    bool speichernGelingt = true;
    a.speichern = [&] {
        ++gespeichert;
        return speichernGelingt;
    };
    a.aktualisieren();
    qint64 neu = 0;
    // Adds a position while the editor counts as open. It can be found in the tree afterwards only
    // if the rebuild comes after the editor returns.
    beimOeffnen = [&] { neu = pos(auf, "002"); };

    emit a.doubleClicked(zu(pg));
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0].form, s("position"));
    EXPECT_EQ(geoeffnet[0].args, QVariantList({pg}));
    EXPECT_TRUE(geoeffnet[0].modal);
    EXPECT_EQ(gespeichert, 1);
    EXPECT_TRUE(zu(neu).isValid());  // rebuilt

    // Cleared so that the next opening inserts nothing more.
    beimOeffnen = {};
    emit a.doubleClicked(zu(-g));
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(geoeffnet[1].form, s("posgrp"));
    // The group editor gets the positive id plus the order's id, the position editor just the
    // position's id.
    EXPECT_EQ(geoeffnet[1].args, QVariantList({g, auf}));

    // The refused save is still attempted, so the counter reaches 3 while the list of opened
    // editors stays at 2.
    speichernGelingt = false;
    emit a.doubleClicked(zu(p1));
    EXPECT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(gespeichert, 3);

    // The placeholder of a document without positions.
    speichernGelingt = true;
    const qint64 leer = beleg(11, {{s("auf_cfaufnr"), s("A-2")}});
    // neueAnsicht opens whatever auf names, so it is pointed at the empty order first; the view
    // behind "a" is gone after the next line.
    auf = leer;
    forms::PositionsBaumAnsicht& b = neueAnsicht();
    // The save callback belongs to the view, so the new one needs its own.
    b.speichern = [&] {
        ++gespeichert;
        return true;
    };
    b.aktualisieren();
    ASSERT_EQ(modell().index(0, 0).data().toString(), s("keine Positionen"));
    emit b.doubleClicked(modell().index(0, 0));
    // The save runs for the placeholder too, 3 + 1 = 4; what does not happen is the opening.
    EXPECT_EQ(gespeichert, 4);
    EXPECT_EQ(geoeffnet.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionsBaum, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
