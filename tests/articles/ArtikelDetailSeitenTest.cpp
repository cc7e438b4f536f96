/*
 * Drives the detail pages of the article form and its helper dialogs against a real database, with
 * the test bodies repeated for each engine. A page gets its data from a small host form, which
 * opens the article and its extension row as cursors in one session and passes them on through a
 * context object. Pages write into those cursors, and rows reach the tables when the form saves,
 * so many tests look at the cursor first and count table rows afterwards. Dialogs that would wait
 * for a user are replaced by callbacks set on the page, and message boxes get their answers queued
 * beforehand. The order is the same throughout: insert rows and settings, build the host form,
 * build the page on its context, show it, then act.
 */
#include "ArticleTenant.h"

#include "articles/ArtikelSpeichern.h"
#include "articles/MaterialForm.h"
#include "articles/forms/AbmessungenSeite.h"
#include "articles/forms/BilderSeite.h"
#include "articles/forms/BundeslandSeite.h"
#include "articles/forms/DetailsSeite.h"
#include "articles/forms/ErloeskontenSeite.h"
#include "articles/forms/Formel2.h"
#include "articles/forms/Formeleditoren.h"
#include "articles/forms/Kataloge.h"
#include "articles/forms/MaterialsAuswahl.h"
#include "articles/forms/ParameterSeite.h"
#include "articles/forms/ZubehoerSeite.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "tests/support/Tippen.h"
#include "tests/support/Nachschlagetypen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextCursor>
#include <QTreeWidget>
#include <QtTest/QTest>

using namespace mivo;

namespace {

// The literals hold umlauts, also in table names such as "zubehörartikel", so they are decoded as
// UTF-8 explicitly.
QString s(const char* t) { return QString::fromUtf8(t); }

// Screenshots under Xvfb when MIVO_SHOTS names a folder.
void aufnehmen(QWidget& w, const char* name) {
    const QString ordner = qEnvironmentVariable("MIVO_SHOTS");
    // An unset variable and an empty one both end here, so a normal run opens no extra window and
    // needs no screenshot tool.
    if (ordner.isEmpty())
        return;
    w.show();
    w.raise();
    w.activateWindow();
    (void)QTest::qWaitForWindowExposed(&w);
    // Being exposed does not mean that everything is painted yet; the extra wait gives the page
    // time to draw.
    QTest::qWait(400);
    // The whole root window is captured, which is why the widget was raised and activated first.
    // The call blocks until the tool ends, and its exit code is ignored, so a missing tool does
    // not fail a test.
    QProcess::execute(s("import"), {s("-window"), s("root"), QDir(ordner).filePath(s(name) + s(".png"))});
}

// The article form's frame around one page: the article and its extension row as cursors.
class Gastform : public ui::StandardForm2 {
public:
    // If the article cannot be opened, offen stays false and the constructor leaves early, with no
    // extension row and kontext.artnid not set. Check offen before building a page on the context.
    Gastform(const ui::FormSetup& setup, qint64 nid) : StandardForm2(setup) {
        autosperr = false;
        offen = openMainRecord(s("artikel"), s("art_nid"), nid, s("nicht gefunden"));
        if (!offen)
            return;
        const qint64 id = session().cursor(s("artikel"))->id();
        auto& z = session().openTable(s("artzusatz"), s("artzusatz"), db::OpenSpec::byKey(s("arz_nartid"), id));
        // An article without an extension row gets one in the buffer. The defaults are filled in
        // first and the article id after them, so the link to the article is what remains in
        // arz_nartid.
        if (z.rowCount() == 0) {
            z.appendWithDefaults();
            z.setValue(s("arz_nartid"), id);
        }
        kontext.artnid = id;
        resize(900, 600);
    }
    // Takes over a page created with new: the layout makes it a child of the form, and it is
    // deleted with the form. The page is put in place before init() runs, and offen then holds the
    // result of init() rather than that of opening the record.
    void zeigen(articles::ArtikelSeite* seite) {
        contentLayout()->addWidget(seite);
        offen = init();
        seite->aktivieren(true);
        show();
    }
    articles::ArtikelFormStand stand;
    // Members are initialised in the order of declaration, so stand has to be declared before
    // kontext, which is built from it.
    articles::ArtikelSeitenKontext kontext{*this, stand};
    bool offen = false;
};

// The flag columns at the end tell which dimensions a form uses. Blech sets width and thickness,
// Rundstab sets ndu alone. Kaputt has two operators in a row, so that its formula cannot be
// evaluated, while its flags are all 1.
const char* kFormen =
    "mf_nid;mf_cform;mf_cformel;mf_cabmess;mf_csymbol;mf_lbreit;mf_ltief;mf_ldu;mf_ldu2;mf_ldick\n"
    "1;Blech;nhoch * nbreit * ndick / 1000000;;;1;0;0;0;1\n"
    "2;Rundstab;PI() * ndu * ndu / 4 * nhoch / 1000000;;;0;0;1;0;0\n"
    "3;Kaputt;nhoch * * 2;;;1;1;1;1;1\n";

class ArtikelDetailSeiten : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"artzusatz", "merkmale", "werkstoff", "werkstoffgrp", "material", "beschichtung",
                                       "plattenformat", "stueckliste", "bundesland", "bundesland_artikel", "umsatzsteuer",
                                       "artikelerlöskonten", "zubehörartikel", "artikelbilder", "kdzusatz2", "laender"});
        // The path of the global ini file is pointed into the test's own folder, and an empty file
        // is created there, so settings from the machine do not reach the tests.
        context->context().paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        QFile ini(folder.filePath(s("mivoglob.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        formen = articles::MaterialFormKatalog::ausText(s(kFormen), s("test"));
        ASSERT_TRUE(formen.fehler().isEmpty()) << formen.fehler().toStdString();
        // Existing grades are removed first, so that S235 and AlMg3 are the whole list. The typing
        // tests rely on that: "AlM" has to lead to a single grade.
        db->exec(s("DELETE FROM werkstoff"));
        insert(s("werkstoff"), s("wer_nid"), {{s("wer_cbez"), s("S235")}, {s("wer_ngew"), 7.85}});
        insert(s("werkstoff"), s("wer_nid"), {{s("wer_cbez"), s("AlMg3")}, {s("wer_ngew"), 2.66}});
    }
    ui::FormSetup setup(const QString& name = s("artikel"), int typ = 2) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = name;
        f.typeCode = typ;
        return f;
    }
    // Takes the map by value, so the defaults go into a copy. art_nnr and art_ckbez overwrite what
    // the caller passed, while art_ngewart is set to 1 only if it is absent, because the weight
    // tests start some articles with 4.
    qint64 artikel(QVariantMap v = {}) {
        v.insert(s("art_nnr"), s("A-1"));
        v.insert(s("art_ckbez"), s("Blechteil"));
        if (!v.contains(s("art_ngewart")))
            v.insert(s("art_ngewart"), 1);
        return insert(s("artikel"), s("art_nid"), v);
    }
    // A count as int; with QVariant's conversion a NULL result reads as 0 as well.
    int zahl(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toInt(); }
    articles::MaterialFormKatalog formen;
};

TEST_P(ArtikelDetailSeiten, ParameterTreeRulesAndTheBufferUntilTheSave) {
    const qint64 id = artikel();
    Gastform form(setup(), id);
    ASSERT_TRUE(form.offen);
    auto* p = new articles::ParameterSeite(form.kontext);
    form.zeigen(p);
    auto* c = form.session().cursor(s("merkmale"));
    ASSERT_NE(c, nullptr);

    // Empty: nothing to copy, no sub-row button.
    EXPECT_EQ(p->baum->topLevelItemCount(), 0);
    EXPECT_FALSE(p->kopie->isEnabled());
    EXPECT_FALSE(p->unter->isVisibleTo(p));

    p->hinzufuegen();
    ASSERT_EQ(p->baum->topLevelItemCount(), 1);
    EXPECT_EQ(c->value(s("mer_nnr")).toInt(), 1);
    EXPECT_EQ(c->value(s("mer_nart")).toInt(), 1);
    EXPECT_EQ(p->baum->topLevelItem(0)->data(0, Qt::UserRole).toLongLong(), c->id());
    EXPECT_FALSE(p->unter->isVisibleTo(p)) << "an input field has no sub-rows";

    // A choice box gets choices; a choice gets its sub-group's input fields.
    const qint64 box = c->id();
    // The test writes to the cursor directly, past the input field, so artVerlassen() has to be
    // called afterwards for the page to take notice of the new kind.
    c->setValue(s("mer_nart"), 4);
    c->setValue(s("mer_cbez"), s("Farbe"));
    p->artVerlassen();
    ASSERT_TRUE(p->unter->isVisibleTo(p));
    EXPECT_EQ(p->unter->text(), s("Auswahl"));
    // Adding a sub-row moves the cursor to the new row, hence box was remembered before. The new
    // kind follows from the parent's: under kind 4 comes 5, under kind 5 comes 1. Numbers run on
    // across the levels, so the choice gets 2 although it is the first row below its parent.
    p->unterzeileHinzufuegen();
    const qint64 wahl = c->id();
    EXPECT_EQ(c->value(s("mer_nart")).toInt(), 5);
    EXPECT_EQ(c->value(s("mer_nparent")).toInt(), box);
    EXPECT_EQ(c->value(s("mer_nnr")).toInt(), 2);
    EXPECT_EQ(p->eltern->text(), s("Farbe"));
    EXPECT_EQ(p->unter->text(), s("Untergruppe"));
    p->unterzeileHinzufuegen();
    EXPECT_EQ(c->value(s("mer_nart")).toInt(), 1);
    EXPECT_EQ(c->value(s("mer_nparent")).toInt(), wahl);
    const qint64 dritte = c->id();

    // A click keeps the tree (its expansion and selection).
    QTreeWidgetItem* vorher = p->baum->topLevelItem(0);
    // The item is collapsed on purpose. A rebuilt tree would hand out another item pointer or lose
    // this state, and the checks below would notice either.
    p->baum->collapseItem(vorher);
    p->baum->setCurrentItem(vorher);
    // The click also puts the cursor back on the choice box, so the setValue() further down
    // changes that row and not the sub-row added last.
    p->knotenGeklickt(box);
    EXPECT_EQ(p->baum->topLevelItem(0), vorher) << "not rebuilt";
    EXPECT_FALSE(vorher->isExpanded());
    EXPECT_EQ(p->baum->currentItem(), vorher);
    EXPECT_TRUE(p->eltern->text().isEmpty()) << "top level: no parent";

    // Kind 4 -> 1 hides the button; the choices stay under it.
    c->setValue(s("mer_nart"), 1);
    p->artVerlassen();
    EXPECT_FALSE(p->unter->isVisibleTo(p));

    // Deleting the highest and adding gives the same number again.
    p->loeschAuswahl = [&](const QList<QPair<qint64, QString>>& zeilen, qint64 aktuell) {
        EXPECT_EQ(zeilen.size(), 3);
        return std::optional<QList<qint64>>(QList<qint64>{dritte});
        (void)aktuell;
    };
    p->loeschen();
    p->hinzufuegen();
    // The numbers in use are 1 and 2 after the deletion, so the next one is 3 again; the copy then
    // gets 4.
    EXPECT_EQ(c->value(s("mer_nnr")).toInt(), 3);
    p->kopieren();
    EXPECT_EQ(c->value(s("mer_nnr")).toInt(), 4);

    // Nothing reaches the table before the form saves; Cancel leaves nothing.
    p->knotenGeklickt(box);
    // Four rows exist in the cursor at this point, yet the table is empty.
    EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM merkmale")), 0);
    ASSERT_TRUE(form.saveall());
    // The four are the box, the choice, the row added again and its copy. The deleted row was
    // added and removed within the buffer and does not show up.
    EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM merkmale WHERE mer_nartid = ?"), {id}), 4);
    aufnehmen(form, "63_parameter");
}

TEST_P(ArtikelDetailSeiten, CancelOfTheFormLeavesNoPageRow) {
    const qint64 id = artikel();
    // Gives the revenue account page a row of umsatzsteuer to work with, so its table is checked
    // for leftovers under realistic conditions.
    insert(s("umsatzsteuer"), s("ums_nid"), {{s("ums_cbez"), s("19 %")}});
    Gastform form(setup(), id);
    ASSERT_TRUE(form.offen);
    auto* p = new articles::ParameterSeite(form.kontext);
    form.zeigen(p);
    p->hinzufuegen();
    p->hinzufuegen();
    // These pages live on the stack and are not shown. Being declared after the form, they are
    // destroyed before it, so the context they were built on outlives them.
    articles::BundeslandSeite land(form.kontext);
    land.setzen(2, true);
    articles::ErloeskontenSeite konten(form.kontext);
    articles::ZubehoerSeite zub(form.kontext);
    zub.hinzufuegen();
    // One call on the session has to discard the rows of all pages, since they share it. No page
    // is told about it.
    form.session().revertAll();
    for (const char* t : {"merkmale", "bundesland_artikel", "artikelerlöskonten", "zubehörartikel"})
        EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM \"%1\"").arg(s(t))), 0) << t;
}

TEST_P(ArtikelDetailSeiten, FormulaButtonsWriteWhatTheEditorGaveBack) {
    const qint64 id = artikel();
    Gastform form(setup(), id);
    auto* p = new articles::ParameterSeite(form.kontext);
    form.zeigen(p);
    p->hinzufuegen();
    auto* c = form.session().cursor(s("merkmale"));
    c->setValue(s("mer_mformel2"), s("MG(1) > 2\nzweite Zeile"));
    // The lambda below captures this by reference, so changing antwort changes what the next
    // editor call returns. An empty optional means that the editor was closed without a formula.
    std::optional<QString> antwort = s("MG(1)*2");
    QStringList gezeigt;
    p->formelEditor = [&](db::Database&, qint64 artikel, const QString& formel) {
        EXPECT_EQ(artikel, id);
        gezeigt << formel;
        return antwort;
    };
    p->formel(1);
    EXPECT_EQ(c->value(s("mer_mformel1")).toString(), s("MG(1)*2"));
    antwort.reset();
    p->formel(1);
    EXPECT_EQ(c->value(s("mer_mformel1")).toString(), s("MG(1)*2")) << "closed without a formula: unchanged";
    // The first call sees a field not yet filled, the second the text written by the first. Qt
    // treats a null and an empty QString as equal, so the first entry matches either.
    EXPECT_EQ(gezeigt, (QStringList{QString(), s("MG(1)*2")})) << "the editor starts from the field";
    p->knotenGeklickt(c->id());
    EXPECT_EQ(p->bedingung->text(), s("MG(1) > 2")) << "the first line of the display condition";
}

TEST_P(ArtikelDetailSeiten, DimensionsFollowTheMaterialFormAndRecomputeThePriceOncePerChange) {
    const qint64 id = artikel({{s("art_nbreit"), 250}, {s("art_nform"), 2}, {s("art_lvk2"), true}, {s("art_nek"), 10}});
    Gastform form(setup(), id);
    auto* a = new articles::AbmessungenSeite(form.kontext, formen);
    form.zeigen(a);
    auto* art = form.session().cursor(s("artikel"));
    const struct {
        int form;
        bool breit, tief, du, du2;
    } faelle[] = {{2, false, false, true, false}, {1, true, false, false, false}, {0, true, true, true, true}};
    // The order 2, 1, 0 opens and closes inputs in both directions: width is closed under Rundstab
    // and has to open again for Blech. Under form 0 no catalogue row applies and everything is
    // open.
    for (const auto& f : faelle) {
        art->setValue(s("art_nform"), f.form);
        a->masseFreigeben();
        EXPECT_EQ(a->breit->isEnabled(), f.breit) << f.form;
        EXPECT_EQ(a->tief->isEnabled(), f.tief) << f.form;
        EXPECT_EQ(a->du->isEnabled(), f.du) << f.form;
        EXPECT_EQ(a->du2->isEnabled(), f.du2) << f.form;
        // Holds for Rundstab too, although its thickness flag in the catalogue is 0.
        EXPECT_TRUE(a->hoch->isEnabled() && a->dick->isEnabled()) << "length and thickness always";
        EXPECT_FALSE(a->bild->isVisibleTo(a)) << "no picture file";
    }
    art->setValue(s("art_nform"), 2);
    a->masseFreigeben();
    EXPECT_EQ(art->value(s("art_nbreit")).toDecimal(), db::Decimal(250)) << "a disabled input keeps its value";

    // Blank material form in the list: 0 and every input open.
    a->materialform->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the signal is sent by hand.
    emit a->materialform->activated(0);
    EXPECT_EQ(art->value(s("art_nform")).toInt(), 0);
    EXPECT_TRUE(a->breit->isEnabled() && a->tief->isEnabled() && a->du->isEnabled() && a->du2->isEnabled());

    // The signals are emitted without changing a value: the price run hangs on the signal. Two
    // emits give 2, so the form changes above did not add any run.
    emit a->breit->userChanged();
    emit a->hoch->userChanged();
    EXPECT_EQ(a->vkPreisLaeufe, 2) << "once per changed dimension";
    EXPECT_EQ(art->value(s("art_nvk")).toDecimal(), db::Decimal(10)) << "price from the purchase price";
    emit a->qmformel->userChanged();
    EXPECT_EQ(a->vkPreisLaeufe, 2) << "a formula text recomputes nothing";

    // The area-formula editor: "##" back leaves the field, anything else goes in.
    art->setValue(s("art_cqmformel"), s("B*H"));
    // Returns what it was given, as if the user had pressed OK without an edit.
    a->editor = [](const QString& f) { return std::optional<QString>(f); };
    a->flaechenformel(1);
    EXPECT_EQ(art->value(s("art_cqmformel")).toString().trimmed(), s("B*H"));
    // An optional holding an empty string is an answer and clears the field; it must not be
    // confused with an optional holding nothing.
    a->editor = [](const QString&) { return std::optional<QString>(QString()); };
    a->flaechenformel(1);
    EXPECT_TRUE(art->value(s("art_cqmformel")).toString().trimmed().isEmpty()) << "an emptied box clears the field";
    a->editor = [](const QString&) { return std::optional<QString>(s("2*B*H")); };
    a->flaechenformel(2);
    EXPECT_EQ(art->value(s("art_cqmformel2")).toString().trimmed(), s("2*B*H"));
    EXPECT_TRUE(a->weitere->isVisibleTo(a)) << "kind 0";
    aufnehmen(form, "63_abmessungen");
}

TEST_P(ArtikelDetailSeiten, GradeWeightIsTakenOrAskedOncePerForm) {
    const struct {
        const char* name;
        double ngew;
        int art;
        std::vector<frame::MessageResult> antworten;
        const char* werkstoff2;  // a second choice in the same form, or nullptr
        double erwartet;
        int gewart;
        int fragen;
    } faelle[] = {
        {"weight 0: taken", 0, 1, {}, nullptr, 7.85, 4, 0},
        {"asked, Yes", 2.5, 1, {frame::ResultYes}, nullptr, 7.85, 4, 1},
        {"asked, No holds for the form", 2.5, 1, {frame::ResultNo}, "AlMg3", 2.5, 1, 1},
        {"same weight: nothing", 7.85, 4, {}, nullptr, 7.85, 4, 0},
        {"unknown grade: nothing", 2.5, 1, {}, nullptr, 2.5, 1, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 id = artikel({{s("art_ngew"), f.ngew}, {s("art_ngewart"), f.art}});
        // A new form for each case matters, since the remembered No belongs to the form and would
        // otherwise carry over to the next case.
        Gastform form(setup(), id);
        auto* d = new articles::DetailsSeite(form.kontext);
        form.zeigen(d);
        auto* art = form.session().cursor(s("artikel"));
        // Answers are queued before the grade is chosen, because the question is asked inside
        // werkstoffGewaehlt().
        for (auto a : f.antworten)
            messages.answerMessage(a);
        // The list of shown texts grows over all cases. Its length is noted here so that the count
        // below covers this case alone.
        const qsizetype vorher = messages.shownTexts().size();
        // The case name steers the test: a name starting with "unknown" picks a grade that is not
        // in the table. Renaming that case would change what it checks.
        art->setValue(s("art_cwerks"), QString::fromUtf8(f.name).startsWith(s("unknown")) ? s("X5") : s("S235"));
        d->werkstoffGewaehlt();
        if (f.werkstoff2) {
            art->setValue(s("art_cwerks"), s(f.werkstoff2));
            d->werkstoffGewaehlt();
        }
        EXPECT_NEAR(art->value(s("art_ngew")).toDouble(), f.erwartet, 1e-9);
        EXPECT_EQ(art->value(s("art_ngewart")).toInt(), f.gewart);
        EXPECT_EQ(messages.shownTexts().mid(vorher).count(s("Möchten Sie das spez. Gewicht des Werkstoffs übernehmen ?")), f.fragen);
    }
}

TEST_P(ArtikelDetailSeiten, BaseMaterialFollowsTheFirstLineUnderBasismat2) {
    // Both settings are stored before any form is built, so the page finds them when it is
    // created.
    ASSERT_TRUE(frame::saveglobsetting(s("basismat2"), s("1")));
    ASSERT_TRUE(frame::saveglobsetting(s("Fibu"), s("3")));
    const struct {
        const char* name;
        std::vector<std::pair<int, qint64>> zeilen;  // sort number, component
        qint64 erwartet;
    } faelle[] = {
        {"first by sort number", {{20, 77}, {10, 55}}, 55},
        {"a text line first gives 0", {{1, 0}, {2, 55}}, 0},
        {"no lines: kept", {}, 99},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each article starts with 99, which makes "kept" and "set to 0" tell apart.
        const qint64 id = artikel({{s("art_nartid3"), 99}});
        for (const auto& [sort, komp] : f.zeilen)
            insert(s("stueckliste"), s("stu_nid"), {{s("stu_nartid"), id}, {s("stu_nuartid"), komp}, {s("stu_nsort"), sort}});
        Gastform form(setup(), id);
        auto* d = new articles::DetailsSeite(form.kontext);
        form.zeigen(d);
        EXPECT_EQ(form.session().cursor(s("artikel"))->value(s("art_nartid3")).toInt(), f.erwartet);
        EXPECT_FALSE(d->basismaterial->isEnabled()) << "not editable under basismat2";
        EXPECT_FALSE(d->erloeskonto->isVisibleTo(d)) << "Fibu 3 hides the revenue account";
        EXPECT_TRUE(d->eingaben.value(s("art_aufkto"))->isVisibleTo(d)) << "the expense account stays";
        d->landGetippt(s("XY"));
        EXPECT_EQ(form.session().cursor(s("artikel"))->value(s("art_cland")).toString().trimmed(), s("XY"))
            << "a code not in the country list is stored as typed";
    }
}

TEST_P(ArtikelDetailSeiten, WeightDialogComputesAndRefusesAFormulaItCannotEvaluate) {
    test::Nachschlagetypen typen;
    articles::GewichtsWerte w;
    w.hoch = db::Decimal(2000);
    w.breit = db::Decimal(1000);
    w.dick = db::Decimal(3);
    w.form = 1;
    w.werkstoff = s("S235");
    articles::Formel2 d(*db, formen, w);
    // 2000 * 1000 * 3 / 1000000 = 6, times 7.85 gives 47.1, shown with a decimal comma.
    EXPECT_EQ(d.gewichtFeld->text(), s("47,1"));
    EXPECT_EQ(d.spezGewicht->text(), s("7,85")) << "given 0: the grade's";
    EXPECT_TRUE(d.breit->isEnabled() && d.dick->isEnabled() && d.hoch->isEnabled());
    EXPECT_FALSE(d.tief->isEnabled() || d.du->isEnabled());
    aufnehmen(d, "63_formel2");
    // Halving the length halves the weight: 1000 * 1000 * 3 / 1000000 = 3, times 7.85 gives 23.55.
    // ok() has to work from the changed text, not from the figure shown before.
    d.hoch->setText(s("1000"));
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.ergebnis()->gewicht, *db::Decimal::parse(u"23.55"));
    EXPECT_EQ(d.ergebnis()->werte.hoch, db::Decimal(1000)) << "OK hands back the new length";
    EXPECT_EQ(d.ergebnis()->werte.form, 1);
    EXPECT_EQ(d.ergebnis()->werte.werkstoff, s("S235"));

    // w itself still has the length 2000, as the first dialog handed its changes back through
    // ergebnis(). The next dialog therefore starts from 6 again.
    w.spezGewicht = *db::Decimal::parse(u"8.0");
    articles::Formel2 gegeben(*db, formen, w);
    EXPECT_EQ(gegeben.spezGewicht->text(), s("8")) << "a given weight other than 0 stays";
    EXPECT_EQ(gegeben.werkstoff->textBox()->text().trimmed(), s("S235"));
    ASSERT_TRUE(gegeben.werkstoff->isEnabled());
    // Typing three letters is enough to complete the name, and the choice replaces the given 8.
    // The weight follows: 6 * 2.66 = 15.96.
    test::tippen(gegeben.werkstoff->textBox(), s("AlM"));
    EXPECT_EQ(gegeben.werkstoff->textBox()->text().trimmed(), s("AlMg3"));
    EXPECT_EQ(gegeben.spezGewicht->text(), s("2,66")) << "a new grade brings its weight";
    EXPECT_EQ(gegeben.gewichtFeld->text(), s("15,96"));
    // The button is found by its object name and clicked, which covers the wiring from the button
    // to the result; the first dialog called ok() directly.
    QTest::mouseClick(gegeben.findChild<QPushButton*>(s("Basebutton1")), Qt::LeftButton);
    ASSERT_TRUE(gegeben.ergebnis().has_value());
    EXPECT_EQ(gegeben.ergebnis()->werte.werkstoff, s("AlMg3"));
    EXPECT_EQ(gegeben.result(), QDialog::Accepted);

    // A grade name that is no grade is shown as it stands and keeps the given weight.
    w.werkstoff = s("Sondermessing");
    articles::Formel2 fremd(*db, formen, w);
    EXPECT_EQ(fremd.werkstoff->textBox()->text().trimmed(), s("Sondermessing"));
    // The combo reports 0 when its text matches no grade, so the name has to be taken from the
    // text and not from the value.
    EXPECT_EQ(fremd.werkstoff->value(), 0);
    EXPECT_EQ(fremd.spezGewicht->text(), s("8"));

    // The formula that cannot be evaluated: told, nothing handed back.
    w.form = 3;
    articles::Formel2 kaputt(*db, formen, w);
    EXPECT_TRUE(kaputt.gewichtFeld->text().isEmpty());
    EXPECT_EQ(kaputt.fehler->text(), s("Fehler in Formel"));
    EXPECT_FALSE(kaputt.ok());
    EXPECT_FALSE(kaputt.ergebnis().has_value());
    EXPECT_TRUE(messages.shownTexts().contains(s("Fehler in Formel")));

    articles::Formel2 abbruch(*db, formen, w);
    abbruch.reject();
    EXPECT_FALSE(abbruch.ergebnis().has_value()) << "Cancel: the caller keeps -1";
}

TEST_P(ArtikelDetailSeiten, FormulaEditorsInsertAtTheCaretAndTrim) {
    const qint64 ohne = artikel();
    articles::Formel f(*db, ohne, s("B*"));
    ASSERT_TRUE(f.geoeffnet());
    // An article without merkmale rows is offered the three plain dimension symbols;
    // symbolEinfuegen() counts them from 0.
    ASSERT_EQ(f.symbole().size(), 3u);
    QTextCursor c = f.formel->textCursor();
    c.movePosition(QTextCursor::End);
    // textCursor() returns a copy, so a moved caret takes effect only once it is set back.
    f.formel->setTextCursor(c);
    f.symbolEinfuegen(1);  // "Höhe"
    EXPECT_EQ(f.formel->toPlainText(), s("B*H"));
    c = f.formel->textCursor();
    c.setPosition(0);
    // KeepAnchor selects the first character, and the insertion replaces the selection: "B*H"
    // becomes "T*H". The caret then stands behind the T, which is where the function name goes
    // next.
    c.setPosition(1, QTextCursor::KeepAnchor);
    f.formel->setTextCursor(c);
    f.symbolEinfuegen(2);  // "Tiefe"
    EXPECT_EQ(f.formel->toPlainText(), s("T*H"));
    f.funktionEinfuegen(1);
    EXPECT_EQ(f.formel->toPlainText(), s("TROUND(*H"));
    f.formel->setPlainText(s("  B*H \n"));
    emit f.findChild<QDialogButtonBox*>()->accepted();
    EXPECT_EQ(f.ergebnis().value_or(s("-")), s("B*H")) << "OK trims";

    const qint64 mit = artikel();
    insert(s("merkmale"), s("mer_nid"), {{s("mer_nartid"), mit}, {s("mer_nnr"), 3}, {s("mer_cbez"), s("Breite")}});
    articles::Formel p(*db, mit, QString());
    // One merkmale row is enough to replace the three plain symbols by the article's own. The
    // inserted text uses the row's mer_nnr, here 3, and not its position or id.
    ASSERT_EQ(p.symbole().size(), 1u);
    p.symbolEinfuegen(0);
    EXPECT_EQ(p.formel->toPlainText(), s("MG(3)"));

    articles::Formel fehlt(*db, 999999, QString());
    EXPECT_FALSE(fehlt.geoeffnet()) << "an unknown article opens no dialog";

    articles::Formel3 drei(articles::pages::kUnveraendert);
    EXPECT_EQ(drei.formel->text(), s("##"));
    // The marker for "unchanged" is displayed like any text, but there is no result as long as the
    // dialog has not been confirmed.
    EXPECT_FALSE(drei.ergebnis().has_value());
}

TEST_P(ArtikelDetailSeiten, CataloguesOpenNewRowsInTheFolderAndRefuseUnknownIds) {
    const qint64 ordner = insert(s("kategorien"), s("kat_nid"),
                                 {{s("kat_ckey"), s("WS1")}, {s("kat_cparent"), s("WST")}, {s("kat_ctext"), s("Stähle")}, {s("kat_ntyp"), 71}});
    // The callback handed to the catalogue forms answers true to everything, so no outcome below
    // depends on it.
    const auto alle = [](const QString&, int) { return true; };
    qint64 id = 0;
    {
        // Id 0 asks for a new row, and the folder id says where it is to be filed. The type 71
        // appears again in kat_ntyp and in akt_nstatus of the link row.
        articles::Werkstoffform w(setup(s("werkstoff"), 71), 0, ordner, alle);
        ASSERT_TRUE(w.geoeffnet());
        // The new row has its id before it is saved. It is kept here because the form is gone by
        // the time the tables are checked.
        id = w.session().cursor(s("werkstoff"))->id();
        w.bezeichnung->setText(s("1.4301"));
        // setText() alone does not count as an entry; confirm() takes the text over. With "7,9"
        // this covers the decimal comma, which has to arrive in the table as 7.9.
        ASSERT_TRUE(w.bezeichnung->confirm());
        w.gewicht->setText(s("7,9"));
        ASSERT_TRUE(w.gewicht->confirm());
        w.resize(700, 380);
        aufnehmen(w, "63_werkstoff");
        ASSERT_TRUE(w.okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    }
    EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ? AND akt_nstatus = 71"), {id, ordner}), 1);
    EXPECT_NEAR(scalar(s("SELECT wer_ngew FROM werkstoff WHERE wer_nid = ?"), {id}).toDouble(), 7.9, 1e-9);

    const struct {
        const char* form;
        // The capital letter differs between the forms, and the comparison below is exact.
        const char* meldung;
    } unbekannt[] = {{"material", "Nicht gefunden"}, {"werkstoff", "nicht gefunden"}, {"beschichtung", "Nicht gefunden"},
                     {"plattenformat", "nicht gefunden"}};
    for (const auto& u : unbekannt) {
        const qsizetype vorher = messages.shownTexts().size();
        std::unique_ptr<articles::Katalogform> f;
        const QString name = s(u.form);
        if (name == u"material")
            f = std::make_unique<articles::Materialform>(setup(name, 61), 424242, 0, alle);
        else if (name == u"werkstoff")
            f = std::make_unique<articles::Werkstoffform>(setup(name, 71), 424242, 0, alle);
        else if (name == u"beschichtung")
            f = std::make_unique<articles::Beschichtungsform>(setup(name, 72), 424242, 0, alle);
        else
            f = std::make_unique<articles::Plattenformatform>(setup(name, 91), 424242, 0, alle);
        EXPECT_FALSE(f->geoeffnet()) << u.form;
        // Comparing the whole remainder with a list of one also catches a second message.
        EXPECT_EQ(messages.shownTexts().mid(vorher), QStringList{s(u.meldung)}) << u.form;
    }

    // Has to be set before the form is built; it swaps the price input for the article input.
    ASSERT_TRUE(frame::saveglobsetting(s("Fremdleistungen als Stücklisteneinträge"), s("1")));
    articles::Beschichtungsform b(setup(s("beschichtung"), 72), 0, 0, alle);
    ASSERT_TRUE(b.geoeffnet());
    EXPECT_FALSE(b.preis->isVisibleTo(&b));
    EXPECT_TRUE(b.artikel->isVisibleTo(&b));
    EXPECT_EQ(b.session().cursor(s("beschichtung"))->value(s("bes_nart")).toInt(), 0) << "a new coating has kind 0";
}

TEST_P(ArtikelDetailSeiten, PicturesAndStatesStayWithTheFormsBuffer) {
    const qint64 id = artikel();
    Gastform form(setup(), id);
    auto* b = new articles::BilderSeite(form.kontext);
    form.zeigen(b);
    QPixmap punkt(40, 20);
    punkt.fill(Qt::darkCyan);
    const QString datei = folder.filePath(s("teil.png"));
    ASSERT_TRUE(punkt.save(datei));
    QFile kein(folder.filePath(s("kein.png")));
    ASSERT_TRUE(kein.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is plain text, so the refusal has to come from reading
    // the file and not from its extension.
    kein.write("kein Bild");
    kein.close();
    b->hinzufuegen(kein.fileName());
    EXPECT_TRUE(messages.shownTexts().contains(s("Die Datei ist kein Bild.")));
    EXPECT_EQ(b->liste->rowCount(), 0) << "nothing added";
    b->hinzufuegen(datei);
    ASSERT_EQ(b->liste->rowCount(), 1);
    EXPECT_EQ(b->liste->item(0, 0)->text(), s("teil.png"));
    EXPECT_FALSE(b->bild->pixmap().isNull());
    b->SetPicture(s("arz_micon"), datei);
    EXPECT_FALSE(b->icon->pixmap().isNull());
    ASSERT_TRUE(form.saveall());
    // The file is moved after the save, and auffrischen() then reads again. The row survives while
    // the picture comes from the file, so the preview becomes empty.
    ASSERT_TRUE(QFile::rename(datei, folder.filePath(s("verschoben.png"))));
    b->auffrischen();
    EXPECT_EQ(b->liste->rowCount(), 1) << "a moved file loses the picture, not the row";
    EXPECT_TRUE(b->bild->pixmap().isNull());
    EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM artikelbilder WHERE abi_nartid = ?"), {id}), 1);

    db->exec(s("DELETE FROM bundesland"));
    const char* laender[] = {"Baden-Württemberg", "Bayern", "Berlin", "Brandenburg", "Bremen", "Hamburg", "Hessen",
                             "Mecklenburg-Vorpommern", "Niedersachsen", "Nordrhein-Westfalen", "Rheinland-Pfalz",
                             "Saarland", "Sachsen", "Sachsen-Anhalt", "Schleswig-Holstein", "Thüringen"};
    // Inserted with fixed ids from 1 to 16, so id and tree position differ by one: Bayern is item
    // 1 in the tree and bua_nbunid 2 in the table.
    for (int i = 0; i < 16; ++i)
        db->exec(s("INSERT INTO bundesland (bun_nid, bun_cland) VALUES (?, ?)"), {i + 1, s(laender[i])});
    articles::BundeslandSeite land(form.kontext);
    ASSERT_EQ(land.baum->topLevelItemCount(), 16) << "a new article shows every state";
    EXPECT_EQ(land.baum->topLevelItem(1)->checkState(0), Qt::Unchecked);
    QTreeWidgetItem* bayern = land.baum->topLevelItem(1);
    bayern->setCheckState(0, Qt::Checked);
    bayern->setCheckState(0, Qt::Unchecked);
    // Setting, clearing and setting the tick again has to end in exactly one link row, neither
    // none nor a second one.
    bayern->setCheckState(0, Qt::Checked);
    ASSERT_TRUE(form.saveall());
    EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM bundesland_artikel WHERE bua_nartid = ? AND bua_nbunid = 2"), {id}), 1);
    // A second page on the same form shows that the tick is read from the data and not kept in the
    // widget.
    articles::BundeslandSeite wieder(form.kontext);
    EXPECT_EQ(wieder.baum->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(wieder.baum->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

TEST_P(ArtikelDetailSeiten, MaterialPickerLeavesItsCursorOnOkOnly) {
    test::Nachschlagetypen typen;
    insert(s("material"), s("mat_nid"), {{s("mat_cbez"), s("Plakat")}, {s("mat_npreis"), 2}});
    const qint64 prospekt = insert(s("material"), s("mat_nid"), {{s("mat_cbez"), s("Prospekt")}, {s("mat_npreis"), 1.5}});
    auto sitzung = session();
    {
        articles::MaterialsAuswahl leer(*sitzung);
        leer.accept();
    }
    ASSERT_NE(sitzung->cursor(s("materials")), nullptr) << "OK before any row: an empty cursor";
    EXPECT_EQ(sitzung->cursor(s("materials"))->rowCount(), 0);
    {
        articles::MaterialsAuswahl p(*sitzung);
        p.hinzufuegen();
        auto* c = sitzung->cursor(s("materials"));
        EXPECT_EQ(c->value(s("nmatid")).toInt(), 0) << "no material chosen yet";
        EXPECT_EQ(c->value(s("menge")).toInt(), 1);
        const auto knopf = [&p](const QString& text) {
            for (QPushButton* b : p.findChildren<QPushButton*>())
                if (b->text() == text)
                    return b;
            // The cast is needed because a lambda with a deduced return type must return the same
            // type everywhere.
            return static_cast<QPushButton*>(nullptr);
        };
        p.show();
        // A widget has the keyboard focus only in the active window, so the hasFocus() check below
        // depends on this.
        QApplication::setActiveWindow(&p);
        // This adds a second row. The first one, added by the direct call, stays without a
        // material.
        QTest::mouseClick(knopf(s("Hinzufügen")), Qt::LeftButton);
        ASSERT_TRUE(p.material->isEnabled());
        EXPECT_TRUE(p.material->textBox()->hasFocus()) << "the new row's material comes first";
        test::tippen(p.material->textBox(), s("Pros"));
        EXPECT_EQ(c->value(s("nmatid")).toInt(), prospekt);
        ASSERT_TRUE(test::fokussieren(p.menge));
        // Selects the preset 1, so that typing replaces it. Without this the digits would be added
        // to it.
        QTest::keyClick(p.menge, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(p.menge, s("250"));
        // Leaving the field hands the typed number over to the row, so the cursor is read
        // afterwards.
        QTest::keyClick(p.menge, Qt::Key_Tab);
        EXPECT_EQ(c->value(s("material")).toString().trimmed(), s("Prospekt"));
        EXPECT_EQ(c->value(s("menge")).toInt(), 250);
        EXPECT_EQ(p.liste->item(1, 1)->text(), s("Prospekt"));
        messages.answerMessage(frame::ResultYes);
        p.loeschen();
        EXPECT_TRUE(messages.shownTexts().contains(s("Wirklich löschen ?")));
        // rowCount() is still 2 here, since a deleted row is marked and stays counted until later.
        EXPECT_EQ(c->rowCount() - 1, 1) << "one row marked deleted";
        QTest::mouseClick(knopf(s("OK")), Qt::LeftButton);
        EXPECT_EQ(p.result(), QDialog::Accepted);
    }
    ASSERT_NE(sitzung->cursor(s("materials")), nullptr);
    {
        articles::MaterialsAuswahl abbruch(*sitzung);
        // The session still holds the cursor from the OK above. Cancel has to remove the cursor
        // altogether, so a caller can tell it from an OK without rows, which leaves an empty one.
        abbruch.hinzufuegen();
        abbruch.reject();
    }
    EXPECT_EQ(sitzung->cursor(s("materials")), nullptr) << "Abbrechen leaves no cursor";
}

// Runs every test of the suite once per engine and puts the engine into the test name, so a
// failure shows which database it belongs to.
INSTANTIATE_TEST_SUITE_P(Engines, ArtikelDetailSeiten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
