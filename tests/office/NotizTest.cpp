// New notes for each kind of object, a vanished object and an unsupported type; the notes print's
// period and author filter, on both engines.
#include "tests/office/FollowupTenant.h"

#include "office/Notiz.h"
#include "office/forms/NotizForm.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboGrid.h"
#include "ui/base/BaseEdit.h"

#include <QDateEdit>
#include <QTableView>
#include <QTest>

namespace mivo {
namespace {

using test::s;

class Notizen : public test::FollowupTenant {
public:
    // Supplies only the connection and the form name; the object a note belongs to is passed to
    // the form separately as id and type.
    ui::FormSetup setup() {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s("notiz");
        return f;
    }
};

// notizZiel turns an object's id and type into the links and the window caption of a new note. The
// table of cases lists what is expected for an address, a document, a project and a purchase
// order.
TEST_P(Notizen, EachObjectGivesItsLinksAndCaption) {
    const qint64 adr = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("ACME")}});
    const qint64 beleg = insert("auftrag", "auf_nid", {{s("auf_cfaufnr"), s("A-100")}, {s("auf_nadrid"), adr}, {s("auf_cbetreff"), s("Halle")}});
    // The caption is to show the order's number 5001 from bes_nextid, not its internal key.
    const qint64 bestellung = insert("bestell", "bes_nid", {{s("bes_nextid"), 5001}, {s("bes_nadrid"), adr}});
    // The same auftrag row is used twice: as type 11 it passes on its address and shows only its
    // number, as type 777 it shows number and subject and leaves the address link at 0, although
    // the row has one.
    struct Fall {
        qint64 nid;
        int nart;
        const char* caption;
        qint64 naufid, nadrid, nbesid;
    } const faelle[] = {
        {adr, 1, "Neue Notiz - ACME", 0, adr, 0},
        {beleg, 11, "Neue Notiz - A-100", beleg, adr, 0},
        {beleg, 777, "Neue Notiz - A-100 Halle", beleg, 0, 0},
        {bestellung, 12, "Neue Notiz - 5001", 0, 0, bestellung},  // a purchase note counts for no address
    };
    for (const Fall& f : faelle) {
        const office::NotizZiel z = office::notizZiel(*db, f.nid, f.nart);
        // An ASSERT, because the links and the caption mean nothing when the target was not found.
        ASSERT_TRUE(z.ok) << f.caption;
        EXPECT_EQ(z.caption, s(f.caption));
        EXPECT_EQ(z.naufid, f.naufid) << f.caption;
        EXPECT_EQ(z.nadrid, f.nadrid) << f.caption;
        EXPECT_EQ(z.nbesid, f.nbesid) << f.caption;
    }
    // Saved through the form: the user's short code, today, the author.
    {
        office::NotizForm form(setup(), bestellung, 12);
        ASSERT_TRUE(form.geoeffnet());
        EXPECT_EQ(form.windowTitle(), s("Neue Notiz - 5001"));
        form.text->setPlainText(s("Liefertermin bestätigt"));
        ASSERT_TRUE(form.okClick()) << gezeigt().toStdString();
    }
    // One statement checks all that the form adds by itself: the order link without an address,
    // user 7 and the code MUS from the context, and today's date.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"notizen\" WHERE \"not_nbesid\" = ? AND \"not_nadrid\" = 0 AND \"not_nuser\" = 7 AND "
                      "\"not_cuserkz\" = 'MUS' AND \"not_datum\" = ?"),
                    {bestellung, QDate::currentDate()}),
              1);
}

// Only ids without a row are used, plus type 114, which is refused as a type whatever its id. In
// both situations the form must stay closed and say why.
TEST_P(Notizen, VanishedObjectOrUnsupportedTypeIsToldAndWritesNothing) {
    struct Fall {
        qint64 nid;
        int nart;
        const char* meldung;
    } const faelle[] = {{999, 1, "Adresse nicht gefunden"}, {999, 777, "Projekt nicht gefunden"},
                        {999, 11, "Beleg nicht gefunden"},  {999, 12, "Bestellung nicht gefunden"},
                        {1, 114, "nicht unterstützt"}};
    for (const Fall& f : faelle) {
        office::NotizForm form(setup(), f.nid, f.nart);
        EXPECT_FALSE(form.geoeffnet()) << f.meldung;
        // The text holds the messages of the earlier cases too. That does no harm here, as the
        // five expected phrases differ.
        EXPECT_NE(gezeigt().indexOf(s(f.meldung)), -1) << f.meldung << " / " << gezeigt().toStdString();
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"notizen\"")), 0);
}

TEST_P(Notizen, PrintKeepsThePeriodAndTheChosenAuthor) {
    // The persons are written with zeile because the notes refer to the fixed ids 7 and 8.
    zeile("person", {{s("per_nid"), 7}, {s("per_cname"), s("Müller")}});
    zeile("person", {{s("per_nid"), 8}, {s("per_cname"), s("Schmidt mit einem sehr langen Namen")}});
    const qint64 adr = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("ACME")}});
    // The notes share the link 300, by which the cursor selects them later. The text repeats the
    // day, so a list of texts is enough to recognise which notes were chosen and in what order.
    auto notiz = [&](QDate d, int user, qint64 adresse) {
        insert("notizen", "not_nid", {{s("not_naufid"), 300}, {s("not_datum"), d}, {s("not_nuser"), user}, {s("not_nadrid"), adresse},
                                      {s("not_text"), QStringLiteral("am %1").arg(d.toString(s("dd.MM.")))}});
    };
    notiz(QDate(2025, 3, 1), 7, adr);
    notiz(QDate(2025, 3, 5), 8, 0);
    notiz(QDate(2025, 3, 9), 7, 0);
    notiz(QDate(2025, 4, 1), 7, adr);
    // The session owns the cursor referred to below, so it has to stay alive until the end of the
    // test.
    auto sitzung = session();
    db::OpenSpec spec;
    spec.keyFields = {s("not_naufid")};
    spec.params = {300};
    db::Cursor& c = sitzung->openTable(s("notizen"), s("CurNotizen"), spec);

    // Authors are collected from the notes in the cursor: user 7 wrote three but appears once.
    // With the entry "alle" in front that makes three.
    const std::vector<office::NotizAutor> autoren = office::notizAutoren(*db, c);
    ASSERT_EQ(autoren.size(), 3u);
    EXPECT_EQ(autoren[0].name, s("alle"));
    EXPECT_EQ(autoren[2].name, s("Schmidt mit einem se")) << "cut to 20 characters";

    // Collects one column of the print rows, found by name, as trimmed texts.
    auto texte = [](const report::Rows& rows, const char* spalte) {
        QStringList t;
        const int i = int(rows.columns().indexOf(s(spalte)));
        for (int r = 0; r < rows.count(); ++r)
            t << rows.row(r)[std::size_t(i)].toDisplay().trimmed();
        return t;
    };
    // Both ends of the period are included: the note of 01.03. is in, that of 01.04. is out. The
    // last argument 0 stands for no restriction to an author.
    const report::Rows alle = office::notizDruckZeilen(*db, c, QDate(2025, 3, 1), QDate(2025, 3, 31), 0);
    EXPECT_EQ(texte(alle, "not_text"), (QStringList{s("am 09.03."), s("am 05.03."), s("am 01.03.")})) << "newest first";
    EXPECT_EQ(texte(alle, "adr_cmatch"), (QStringList{QString(), QString(), s("ACME")})) << "no address: empty columns";
    // The print carries the full name; the cut to 20 characters applies only to the selection
    // list. Index 1 is the note of 05.03., the one by user 8.
    EXPECT_EQ(texte(alle, "per_cname").value(1), s("Schmidt mit einem sehr langen Namen"));
    EXPECT_EQ(texte(office::notizDruckZeilen(*db, c, QDate(2025, 3, 1), QDate(2025, 3, 31), 8), "not_text"), QStringList{s("am 05.03.")});
    EXPECT_EQ(office::notizDruckZeilen(*db, c, QDate(2025, 5, 1), QDate(2025, 5, 31), 0).count(), 0);

    // The selection lists name and id side by side; an author typed into it is the print's filter.
    ui::FormSetup f = setup();
    f.formName = s("d_notizen");
    // The form takes the later date first here, unlike notizDruckZeilen above, which is called
    // with the start of the period first.
    office::NotizDruckForm form(f, c, QDate(2025, 4, 1), QDate(2025, 3, 1));
    form.show();
    EXPECT_EQ(form.user->currentText(), s("alle"));
    ASSERT_EQ(form.user->count(), 3);
    EXPECT_EQ(form.user->rowColumns(2), (QStringList{s("Schmidt mit einem se"), s("8")}));
    EXPECT_EQ(form.user->grid()->model()->columnCount(), 2);
    // The combo needs the focus for typing. Three letters are enough for it to complete the one
    // name that begins with them.
    form.user->setFocus();
    QTest::keyClicks(form.user, "Sch");
    EXPECT_EQ(form.user->currentText(), s("Schmidt mit einem se"));
    // Had the typed author not reached the filter as id 8, this check could still pass on other
    // notes; the selected text is therefore compared just before.
    form.ok->click();
    EXPECT_TRUE(form.gedruckt()) << "the author has notes in the period";
    EXPECT_NE(gezeigt().indexOf(s("notizen.report")), -1) << gezeigt().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Notizen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
