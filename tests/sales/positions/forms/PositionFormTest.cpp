#include "tests/sales/positions/editor/PositionTenant.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "sales/positions/Neukalk.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/Registration.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/Mengenaenderung.h"
#include "sales/positions/editor/PositionsSeiten.h"
#include "sales/positions/editor/Puffer.h"
#include "sales/positions/forms/AuftragFertstufen.h"
#include "sales/positions/forms/PositionForm.h"
#include "sales/positions/forms/PositionHauptseite.h"
#include "sales/positions/forms/PositionSeitenrahmen.h"
#include "sales/positions/forms/SeitenInhalte.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboArtikel.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/BaseWpt2.h"
#include "ui/base/Rollbereich.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "platform/db/ListCursor.h"
#include "tests/support/Tippen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

// The editor as the opening leaves an existing order position: its cursors positioned, the
// pages decided. The form is driven with it directly, without the opening sequence.
class PositionFormTest : public PositionTenant {
protected:
    void SetUp() override {
        PositionTenant::SetUp();
        createSchemaTables(*db, {"felder", "arbeitsschritte", "uiconfig", "columnsort"});
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            if (code != 62 && code != 2)
                return std::nullopt;
            ui::LookupTypeRow row;
            row.nstatus = code;
            row.key = QStringLiteral("R62");
            row.table = s("artikel");
            row.idField = s("art_nid");
            return row;
        });
        auf = dokument(11, {{s("auf_cfaufnr"), s("A-100")}});
        adt = position(auf, "12.50", "4",
                       {{s("adt_npos"), s("001")}, {s("adt_cprodukt"), s("Zahnrad Z40")}, {s("adt_nvko"), s("12.50")},
                        {s("adt_nvpe"), 1}, {s("adt_neinid"), stueck}, {s("adt_mpos"), s("Zahnrad, gehärtet")}});
        insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), adt}});
    }
    void TearDown() override {
        ui::setLookupTypeSource({});
        PositionTenant::TearDown();
    }

public:
    std::unique_ptr<sales::PositionEdit> geoeffnet(sales::SeitenLage lage = {}) {
        auto edit = std::make_unique<sales::PositionEdit>(*db);
        frame::attachStandardHooks(edit->session(), kUser);
        db::DataSession& ss = edit->session();
        ss.openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s("adt_nid"), adt)).first();
        sales::seitensatz(ss, s(sales::PositionEdit::kZusatz), adt);
        ss.openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), auf)).first();
        edit->nid = edit->nadtid = adt;
        edit->naufid = auf;
        if (!lage.belegArt)
            lage.belegArt = 11;
        if (lage.nummer.isEmpty())
            lage.nummer = s("001");
        edit->belegArt = lage.belegArt;
        edit->ansicht.caption = s("A-100 MEYER     ID %1").arg(adt);
        edit->ansicht.entfernteSeiten = sales::entfernteSeiten(lage);
        return edit;
    }
    std::unique_ptr<forms::PositionForm> form(sales::PositionEdit& edit) {
        ui::FormSetup setup;
        setup.database = db.get();
        auto f = std::make_unique<forms::PositionForm>(setup, edit);
        f->resize(1100, 750);
        return f;
    }
    qint64 stufe(const char* name, bool verfolgt) {
        return insert("fertigungsstufe", "fer_nid", {{s("fer_cbez"), s(name)}, {s("fer_lnachverfolgen"), verfolgt}});
    }
    // Saves a screenshot when MIVO_POSFORM_SHOTS names a folder.
    static void aufnahme(QWidget& w, const char* name) {
        const QString ordner = qEnvironmentVariable("MIVO_POSFORM_SHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        QApplication::processEvents();
        w.grab().save(QDir(ordner).filePath(s(name)));
    }

    qint64 auf = 0;
    qint64 adt = 0;
};

TEST_P(PositionFormTest, ShowsTheOpenedPositionOnThePagesTheOpeningLeft) {
    sales::SeitenLage lage;
    lage.nachkalkRecht = false;
    auto edit = geoeffnet(lage);
    auto f = form(*edit);
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_EQ(f->windowTitle(), s("A-100 MEYER     ID %1").arg(adt));
    EXPECT_EQ(f->hauptseite()->feld(s("adt_cprodukt"))->text(), s("Zahnrad Z40"));
    EXPECT_EQ(f->hauptseite()->einheit->currentText(), s("Stk"));
    QStringList erwartet = sales::positionsSeiten();
    for (const char* weg : {"Nachkalk.", "Staffelpreise", "Fertigungsstufen", "8D-Report"})
        erwartet.removeOne(s(weg));
    EXPECT_EQ(f->seitenrahmen()->seiten(), erwartet);
    EXPECT_FALSE(f->seitenrahmen()->knopf(s("Nachkalk.")));
    // A page keeps the member name of its place among all pages, those left out counted too.
    for (const QString& seite : erwartet.mid(1)) {
        const QWidget* tab = f->seitenrahmen()->widget(f->seitenrahmen()->index(seite));
        EXPECT_EQ(tab->objectName(), s("Page%1").arg(sales::positionsSeiten().indexOf(seite) + 1)) << seite.toStdString();
    }
    f->show();
    aufnahme(*f, "main.png");
    EXPECT_FALSE(edit->session().hasPendingChanges()) << "opening and showing change nothing";
}

// A quantity typed into the main page scales the sub-positions from the quantity it replaces,
// in the buffers only; a text that is no quantity is refused by the box and changes nothing.
TEST_P(PositionFormTest, TypedQuantityScalesTheSubPositionsInTheBuffers) {
    const qint64 unter = position(auf, "1", "2", {{s("adt_npos"), s("001.001")}});
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    ui::BaseTextBox* menge = f->hauptseite()->feld(s("adt_nmenge"));
    ASSERT_TRUE(menge);
    menge->setFocus();
    menge->setText(s("8"));
    ASSERT_TRUE(menge->confirm());
    EXPECT_EQ(edit->position().value(s("adt_nmenge")).toDecimal(), db::Decimal(8));
    db::Cursor* unterpositionen = edit->session().cursor(s(sales::kMengenUnterpositionen));
    ASSERT_TRUE(unterpositionen);
    ASSERT_TRUE(unterpositionen->locate([&](const db::Cursor& c) { return c.value(s("adt_nid")).toInt() == unter; }));
    EXPECT_EQ(unterpositionen->value(s("adt_nmenge")).toDecimal(), db::Decimal(4));
    EXPECT_EQ(field("auftragdetail", "adt_nmenge", "adt_nid", unter).toString().toDouble(), 2.0) << "stored with OK only";
    EXPECT_EQ(field("auftragdetail", "adt_nmenge", "adt_nid", adt).toString().toDouble(), 4.0);
}

// Short text, dimensions and cost centre take 50 characters, also after the page is refreshed.
TEST_P(PositionFormTest, ShortFieldsTakeFiftyCharactersAfterEveryRefresh) {
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    for (const char* name : {"adt_cprodukt", "adz_cabmess", "adz_ckostenstelle"}) {
        ui::BaseTextBox* box = f->hauptseite()->feld(s(name));
        ASSERT_TRUE(box) << name;
        box->refreshFromCursor();
        EXPECT_EQ(box->maxLength(), 50) << name;
    }
}

// A page's content is made on its first activation only and kept; component pages whose
// subsystem has not registered say so.
TEST_P(PositionFormTest, PagesAreBuiltOnFirstActivationOnly) {
    auto edit = geoeffnet();
    auto f = form(*edit);
    forms::PositionSeitenrahmen& r = *f->seitenrahmen();
    f->show();
    for (const char* seite : {"Bemerkungen", "Planung", "Texte", "Bestellungen", "Tech. Daten"}) {
        EXPECT_EQ(r.aufgebaut(s(seite)), 0) << seite;
        EXPECT_FALSE(r.inhalt(s(seite))) << seite;
    }
    ASSERT_TRUE(r.zeigen(s("Bemerkungen")));
    ASSERT_TRUE(r.zeigen(s("Bestellungen")));
    ASSERT_TRUE(r.zeigen(s("Bemerkungen")));
    ASSERT_TRUE(r.zeigen(s("Position")));
    ASSERT_TRUE(r.zeigen(s("Bestellungen")));
    EXPECT_EQ(r.aufgebaut(s("Bemerkungen")), 1);
    EXPECT_EQ(r.aufgebaut(s("Bestellungen")), 1);
    EXPECT_EQ(r.aufgebaut(s("Planung")), 0);
    auto* container = r.inhalt<forms::ContainerSeite>(s("Bestellungen"));
    ASSERT_TRUE(container && container->fehlt());
    EXPECT_EQ(container->fehlt()->text(), s("Bestellungen nicht verfügbar"));
    EXPECT_FALSE(r.zeigen(s("8D-Report"))) << "removed at opening";
}

TEST_P(PositionFormTest, PlanningAndNamedTextsListTheRowsOfThisPositionOnly) {
    const qint64 gruppeA = insert("fertgrp", "fgr_nid", {{s("fgr_cbez"), s("Dreherei")}});
    const qint64 gruppeB = insert("fertgrp", "fgr_nid", {{s("fgr_cbez"), s("Fräserei")}});
    insert("kategorien", "kat_nid", {{s("kat_nfgrid"), gruppeA}, {s("kat_npos"), 2}});
    insert("kategorien", "kat_nid", {{s("kat_nfgrid"), gruppeB}, {s("kat_npos"), 1}});
    insert("planung", "pla_nid", {{s("pla_nadtid"), adt}, {s("pla_nkw"), 12}, {s("pla_njahr"), 2026}, {s("pla_nfgrid"), gruppeA},
                                  {s("pla_nmenge"), s("3")}});
    insert("planung", "pla_nid", {{s("pla_nadtid"), adt}, {s("pla_nkw"), 14}, {s("pla_njahr"), 2026}, {s("pla_nfgrid"), gruppeB},
                                  {s("pla_nmenge"), s("1")}});
    insert("planung", "pla_nid", {{s("pla_nadtid"), adt + 1000}, {s("pla_nkw"), 1}, {s("pla_njahr"), 2026}});
    insert("postexte", "pot_nid", {{s("pot_nadtid"), adt}, {s("pot_cname"), s("Prüfung")}, {s("pot_mtext"), s("Maße 100 %")}});
    insert("postexte", "pot_nid", {{s("pot_nadtid"), adt + 1000}, {s("pot_cname"), s("fremd")}});
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    forms::PositionSeitenrahmen& r = *f->seitenrahmen();
    ASSERT_TRUE(r.zeigen(s("Planung")));
    QAbstractItemModel* plan = r.inhalt<forms::PlanungSeite>(s("Planung"))->grid->model();
    ASSERT_EQ(plan->rowCount(), 2);
    EXPECT_EQ(plan->headerData(2, Qt::Horizontal).toString(), s("Gruppe"));
    EXPECT_EQ(plan->index(0, 2).data().toString().trimmed(), s("Fräserei")) << "ordered by the group's category";
    EXPECT_EQ(plan->index(1, 0).data().toString().trimmed(), s("12"));
    ASSERT_TRUE(r.zeigen(s("Texte")));
    QAbstractItemModel* texte = r.inhalt<forms::TexteSeite>(s("Texte"))->grid->model();
    ASSERT_EQ(texte->rowCount(), 1);
    EXPECT_EQ(texte->headerData(0, Qt::Horizontal).toString(), s("Überschrift"));
    EXPECT_EQ(texte->index(0, 1).data().toString(), s("Maße 100 %"));
    aufnahme(*f, "texte.png");
}

// The page "Fertigungsstufen": its first activation makes the rows of the tracked stages in the
// editor's buffer; the list shows every stage, progress cells only where a row exists; edits
// are stored by the editor's save and dropped by "Abbrechen".
TEST_P(PositionFormTest, ProductionStagesPanel) {
    const qint64 zuschnitt = stufe("Zuschnitt", true);
    stufe("Lackierung", false);
    stufe("Montage", true);
    sales::SeitenLage lage;
    lage.neueFertigungsstufen = true;
    auto edit = geoeffnet(lage);
    auto f = form(*edit);
    f->show();
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Fertigungsstufen")));
    auto* panel = f->seitenrahmen()->inhalt<forms::AuftragFertstufen>(s("Fertigungsstufen"));
    ASSERT_TRUE(panel && panel->modell());
    QAbstractItemModel& m = *panel->liste()->model();
    QStringList titel;
    for (int c = 0; c < m.columnCount(); ++c)
        titel << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titel, (QStringList{s("Fertigungsstufe"), s("In Fertigung"), s("abgeschlosse Menge"), s("Fertig")}));
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.index(1, 0).data().toString(), s("Lackierung"));
    EXPECT_FALSE(m.index(1, 1).data().isValid()) << "a stage that is not tracked has no row";
    EXPECT_FALSE(m.flags(m.index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(m.index(0, 1).data().toString(), s("0,00"));
    EXPECT_EQ(m.index(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_TRUE(m.setData(m.index(0, 1), s("3,5"), Qt::EditRole));
    EXPECT_TRUE(m.setData(m.index(2, 2), s("120"), Qt::EditRole)) << "more than the position's quantity is accepted";
    EXPECT_TRUE(m.setData(m.index(2, 3), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_FALSE(m.setData(m.index(0, 2), s("viel"), Qt::EditRole));
    aufnahme(*f, "fertigungsstufen.png");
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"fertstufe_pos\"")), 0) << "nothing is written before the save";

    ASSERT_TRUE(edit->session().commitAll().ok);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"fertstufe_pos\" WHERE \"fep_nadtid\" = ?"), {adt}), 2);
    EXPECT_EQ(amount("fertstufe_pos", "fep_ninfert", "fep_nfertid", zuschnitt), s("3.50"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"fertstufe_pos\" WHERE \"fep_lfertig\" = ? AND \"fep_nistfertig\" = 120"), {true}), 1);
}

TEST_P(PositionFormTest, CancelDropsTheStageRowsAndEveryOtherEdit) {
    stufe("Zuschnitt", true);
    sales::SeitenLage lage;
    lage.neueFertigungsstufen = true;
    auto edit = geoeffnet(lage);
    auto f = form(*edit);
    f->show();
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Fertigungsstufen")));
    edit->position().setValue(s("adt_cprodukt"), s("geändert"));
    edit->zusatz().setValue(s("adz_nmotorid"), 42);
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(f->cancelClick());
    EXPECT_FALSE(edit->session().hasPendingChanges()) << "every buffer of the editor is reverted";
    EXPECT_EQ(edit->zusatz().value(s("adz_nmotorid")).toInt(), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"fertstufe_pos\"")), 0);
    EXPECT_EQ(field("adtzusatz", "adz_nmotorid", "adz_nadtid", adt).toInt(), 0);
    EXPECT_EQ(field("auftragdetail", "adt_cprodukt", "adt_nid", adt).toString().trimmed(), s("Zahnrad Z40"));
}

// What a command committed at once for this editor (the calculation copy) is taken back by
// "Abbrechen" before the buffers are reverted, once.
TEST_P(PositionFormTest, CancelTakesBackWhatACommandCommittedAtOnce) {
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    int zurueck = 0;
    bool pufferNochDa = false;
    edit->position().setValue(s("adt_cprodukt"), s("geändert"));
    edit->beimAbbrechen.push_back([&] {
        ++zurueck;
        pufferNochDa = edit->session().hasPendingChanges();
    });
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(f->cancelClick());
    EXPECT_EQ(zurueck, 1);
    EXPECT_TRUE(pufferNochDa) << "runs before the buffers are reverted";
    EXPECT_TRUE(edit->beimAbbrechen.empty());
    EXPECT_FALSE(edit->session().hasPendingChanges());
    EXPECT_EQ(edit->nadtid, 0) << "closing ends the editor's position";
}

// OK tells the open document form that its positions changed; Cancel tells nothing.
TEST_P(PositionFormTest, OkTellsTheDocumentItsPositionsChanged) {
    // The document's position check belongs to the program's take-over; here it only records.
    const sales::PositionDienste vorher = sales::positionDienste();
    sales::PositionDienste d = vorher;
    std::vector<qint64> geprueft;
    d.posPruefen = [&](db::DataSession&, qint64, qint64 adtid, int, bool) { geprueft.push_back(adtid); };
    sales::setPositionDienste(d);
    std::vector<qint64> gemeldet;
    const QMetaObject::Connection c =
        QObject::connect(&frame::appEvents(), &frame::AppEvents::documentChanged, [&](qint64 id) { gemeldet.push_back(id); });
    {
        auto edit = geoeffnet();
        auto f = form(*edit);
        f->show();
        f->cancelClick();
    }
    EXPECT_TRUE(gemeldet.empty());
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    edit->position().setValue(s("adt_nmenge"), db::Value(s("5")));
    EXPECT_TRUE(f->okClick()) << messages.shownTexts().join(u'\n').toStdString();
    QObject::disconnect(c);
    sales::setPositionDienste(vorher);
    EXPECT_EQ(gemeldet, std::vector<qint64>{auf});
    EXPECT_EQ(geprueft, std::vector<qint64>{adt});
}

// The sales text: its caption turns red once the position has one and stays so; its plain
// copy reaches the side record through the editor's pre-save hooks.
TEST_P(PositionFormTest, SalesTextMarksItsPageAndWritesThePlainCopyBeforeSaving) {
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    forms::PositionSeitenrahmen& r = *f->seitenrahmen();
    EXPECT_FALSE(r.vertriebstextRot());
    ASSERT_TRUE(r.zeigen(s("Vertriebstext")));
    auto* seite = r.inhalt<forms::VertriebstextSeite>(s("Vertriebstext"));
    ASSERT_TRUE(seite);
    seite->editor->basewpt1->setPlainText(s("Lieferung mit Zeugnis"));
    seite->editor->onChangeText();
    emit seite->editor->basewpt1->userChanged();
    EXPECT_TRUE(r.vertriebstextRot());
    EXPECT_TRUE(edit->zusatz().value(s("adz_mposrtfohne")).toString().isEmpty());
    for (const auto& vorher : edit->vorDemSpeichern)
        vorher();
    EXPECT_EQ(edit->zusatz().value(s("adz_mposrtfohne")).toString().trimmed(), s("Lieferung mit Zeugnis"));
    seite->editor->basewpt1->clear();
    seite->editor->onChangeText();
    emit seite->editor->basewpt1->userChanged();
    r.auffrischen();
    EXPECT_TRUE(r.vertriebstextRot()) << "emptying the text does not turn the caption back";
}

TEST_P(PositionFormTest, LeavingTheMotorPageKeepsTheChoiceInTheBuffer) {
    auto edit = geoeffnet();
    edit->ansicht.motoren = {{-1, QString()}, {41, s("Motor A")}, {42, s("Motor B")}};
    edit->ansicht.motor = 41;
    edit->motorSeiteAktiv = true;
    auto f = form(*edit);
    f->show();
    forms::PositionSeitenrahmen& r = *f->seitenrahmen();
    ASSERT_TRUE(r.zeigen(s("Motor-ID")));
    auto* motor = r.inhalt<forms::MotorSeite>(s("Motor-ID"));
    EXPECT_EQ(motor->motoren->currentText(), s("Motor A"));
    motor->motoren->setCurrentIndex(2);
    ASSERT_TRUE(r.zeigen(s("Position")));
    EXPECT_EQ(edit->zusatz().value(s("adz_nmotorid")).toInt(), 42);
    EXPECT_EQ(edit->motorAuswahl, 42);
    EXPECT_EQ(field("adtzusatz", "adz_nmotorid", "adz_nadtid", adt).toInt(), 0) << "stored with the editor's save only";
}

// A locked or booked document: every field read-only, OK off, also on pages built later.
TEST_P(PositionFormTest, ReadOnlyPositionStaysReadOnlyOnLaterPages) {
    auto edit = geoeffnet();
    edit->lreadonly = true;
    auto f = form(*edit);
    f->show();
    EXPECT_FALSE(f->okButton()->isEnabled());
    EXPECT_TRUE(f->hauptseite()->feld(s("adt_cprodukt"))->isReadOnly());
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Bemerkungen")));
    EXPECT_TRUE(f->seitenrahmen()->inhalt<forms::MemoSeite>(s("Bemerkungen"))->edit->isReadOnly());
}

// What the opening decided is applied once: labels per kind, hidden controls, free flags bound
// to the side record, the article chooser in place of lookup box and number field.
TEST_P(PositionFormTest, AppliesWhatTheOpeningDecided) {
    auto edit = geoeffnet();
    sales::PositionAnsicht& a = edit->ansicht;
    a.quellBeschriftung = s("Lieferschein/Pos.");
    a.terminfelder = false;
    a.bestellNrBeschriftung = s("Anfrage-Nr. (Kunde)");
    a.direktBeschriftung = s("Direktanfrage");
    a.verknuepfen = false;
    a.positionstyp = false;
    a.neueArtikelAuswahl = true;
    a.auftragsbestand = false;
    a.kugeln[1] = {true, s("Eilauftrag")};
    auto f = form(*edit);
    f->show();
    forms::PositionHauptseite& h = *f->hauptseite();
    EXPECT_EQ(h.beschriftung(s("adt_crnr"))->text(), s("Lieferschein/Pos."));
    EXPECT_EQ(h.beschriftung(s("adt_ckonr"))->text(), s("Anfrage-Nr. (Kunde)"));
    EXPECT_EQ(h.haken(s("adt_ldirekt"))->text(), s("Direktanfrage"));
    const std::pair<QWidget*, bool> sichtbar[] = {
        {h.haken(s("adt_lfix")), false},       {h.feld(s("adt_dldate2")), false},
        {h.befehle.value(s("Position verknüpfen")), false}, {h.positionstyp, false},
        {h.artikelWahl, true},                  {h.artikelBox, false},
        {h.feld(s("adt_cartnr")), false},      {h.feld(s("auftragsbestand")), false},
        {h.feld(s("bestand")), true},          {h.kugeln[0], false},
        {h.kugeln[1], true},                    {h.befehle.value(s("Quoten")), false},
    };
    for (std::size_t i = 0; i < std::size(sichtbar); ++i)
        EXPECT_EQ(sichtbar[i].first->isVisible(), sichtbar[i].second) << sichtbar[i].first->objectName().toStdString() << " #" << i;
    EXPECT_EQ(h.kugeln[1]->text(), s("Eilauftrag"));
    h.kugeln[1]->click();
    EXPECT_TRUE(edit->zusatz().value(s("adz_lf2")).toBool());
}

// An unknown article number takes nothing over and leaves the position as it was.
TEST_P(PositionFormTest, UnknownArticleNumberChangesNothing) {
    artikel("4711", {{s("art_ckbez"), s("Welle")}});
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    ui::BaseTextBox* nr = f->hauptseite()->feld(s("adt_cartnr"));
    nr->setFocus();
    nr->setText(s("9999"));
    EXPECT_TRUE(nr->confirm());
    EXPECT_TRUE(messages.shownTexts().contains(s("Kein passender Artikel gefunden")));
    EXPECT_EQ(edit->position().value(s("adt_nartid2")).toInt(), 0);
}

// The article box takes a typed article number or the beginning of a short text, shows the
// short text it found and says "ungültige Eingabe" only for text that names no article.
TEST_P(PositionFormTest, ArticleBoxTakesNumberOrShortText) {
    const qint64 halter = artikel("4711", {{s("art_ckbez"), s("Halter verzinkt")}, {s("art_nfert"), 1}});
    const qint64 welle = artikel("4712", {{s("art_ckbez"), s("Welle")}, {s("art_nfert"), 1}});
    auto edit = geoeffnet();
    edit->ansicht.neueArtikelAuswahl = false;
    auto f = form(*edit);
    f->show();
    ui::BaseComboText* box = f->hauptseite()->artikelBox;
    struct Fall { const char* getippt; qint64 erwartet; const char* gezeigt; };
    for (const Fall& c : {Fall{"Halter", halter, "Halter verzinkt"}, Fall{"4712", welle, "Welle"}, Fall{"halt", halter, "Halter verzinkt"}}) {
        SCOPED_TRACE(c.getippt);
        messages.answerMessage(frame::ResultNo);  // a question about overwriting texts, if asked
        box->textBox()->setText(s(c.getippt));
        box->LostFocus();
        EXPECT_EQ(box->value(), c.erwartet);
        EXPECT_EQ(box->textBox()->text(), s(c.gezeigt));
        EXPECT_FALSE(messages.shownTexts().contains(s("ungültige Eingabe"))) << messages.shownTexts().join(u'|').toStdString();
    }
    box->textBox()->setText(s("Zahnrad"));
    box->LostFocus();
    EXPECT_TRUE(messages.shownTexts().contains(s("ungültige Eingabe")));
}

// Typed as the user types, with the product code's registry row as shipped (its list shows
// products only): the article box finds an assembly by the beginning of its short text and a
// product by the one number a beginning names, in any letter case, and offers both while
// typing; the article-number field takes the one article a beginning names.
TEST_P(PositionFormTest, TypedBeginningsOfShortTextOrNumberFindTheArticle) {
    createSchemaTables(*db, {"artschneid", "merkmale", "kalkpara", "zwerte", "bestell", "bestelldetails", "auftragbestell", "materf"});
    sales::registerPositionServices();
    struct Weg {
        ~Weg() { sales::setVkPreisDienst({}); }
    } weg;
    ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
        if (code != 62)
            return std::nullopt;
        ui::LookupTypeRow row;
        row.nstatus = code;
        row.key = QStringLiteral("PRD");
        row.table = s("artikel");
        row.idField = s("art_nid");
        row.filter = s("art_nfert = 1");
        return row;
    });
    const qint64 rahmen = artikel("A-00001", {{s("art_ckbez"), s("Flachstahlrahmen")}, {s("art_nfert"), 2}});
    const qint64 welle = artikel("P-00001", {{s("art_ckbez"), s("Welle")}, {s("art_nfert"), 1}});
    auto edit = geoeffnet();
    edit->ansicht.neueArtikelAuswahl = false;
    auto f = form(*edit);
    f->show();
    ui::BaseComboText* box = f->hauptseite()->artikelBox;
    ASSERT_EQ(box->config().ntype, 62);
    auto vorschlaege = [&](const char* text) {
        std::vector<qint64> ids;
        const auto rows = box->search()->typeAhead(s(text));
        for (int i = 0; i < rows->rowCount(); ++i)
            ids.push_back(rows->key(i));
        return ids;
    };
    EXPECT_EQ(vorschlaege("a-0"), std::vector<qint64>{rahmen});
    EXPECT_EQ(vorschlaege("flach"), std::vector<qint64>{rahmen});

    struct Fall {
        const char* getippt;
        qint64 erwartet;
        const char* gezeigt;
    };
    for (const Fall& c : {Fall{"Flach", rahmen, "Flachstahlrahmen"}, Fall{"p-0", welle, "Welle"}, Fall{"flachst", rahmen, "Flachstahlrahmen"}}) {
        SCOPED_TRACE(c.getippt);
        messages.answerMessage(frame::ResultNo);  // a question about overwriting texts, if asked
        const std::size_t vorher = messages.shown().size();
        tippen(box->textBox(), s(c.getippt));
        EXPECT_EQ(box->value(), c.erwartet);
        EXPECT_EQ(edit->position().value(s("adt_nartid2")).toInt(), c.erwartet);
        EXPECT_EQ(box->textBox()->text(), s(c.gezeigt));
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            EXPECT_NE(messages.shown()[i].text, s("ungültige Eingabe"));
    }
}

// The frame shows, per document kind, rights and number, exactly the pages the opening left:
// a removed page has no button, cannot be shown and no content is ever built for it.
TEST_P(PositionFormTest, PagesPerKindAndRight) {
    struct Fall {
        const char* name;
        int art;
        bool recht27;
        bool ohnePreis;
        bool staffel;
        const char* nummer;
        QStringList fehlen;
    };
    const QString planung = s("Planung"), bestellungen = s("Bestellungen"), nachkalk = s("Nachkalk."),
                  staffel = s("Staffelpreise"), schritte = s("Arbeitsschritte"), reklamation = s("8D-Report");
    const Fall faelle[] = {
        {"order, right 27, prices", 11, true, false, true, "001", {reklamation}},
        {"order without right 27", 11, false, false, true, "001", {nachkalk, reklamation}},
        {"order, prices hidden", 11, true, true, true, "001", {nachkalk, staffel, reklamation}},
        {"offer", 10, true, false, false, "001", {planung, bestellungen, nachkalk, staffel, reklamation}},
        {"invoice", 13, true, false, false, "001", {planung, bestellungen, nachkalk, staffel, schritte, reklamation}},
        {"complaint R-001", 11, true, false, true, "R-001", {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        sales::SeitenLage lage;
        lage.belegArt = fall.art;
        lage.nachkalkRecht = fall.recht27;
        lage.darfNichtPreis = fall.ohnePreis;
        lage.staffel = fall.staffel;
        lage.nummer = s(fall.nummer);
        lage.neueFertigungsstufen = true;
        auto edit = geoeffnet(lage);
        auto f = form(*edit);
        f->show();
        forms::PositionSeitenrahmen& r = *f->seitenrahmen();
        const QStringList seiten = r.seiten();
        EXPECT_EQ(seiten.size(), 20 - fall.fehlen.size());
        for (const QString& caption : sales::positionsSeiten()) {
            const bool da = !fall.fehlen.contains(caption);
            EXPECT_EQ(seiten.contains(caption), da) << caption.toStdString();
            EXPECT_EQ(r.knopf(caption) != nullptr, da) << caption.toStdString();
        }
        for (const QString& weg : fall.fehlen) {
            EXPECT_FALSE(r.zeigen(weg)) << weg.toStdString();
            EXPECT_EQ(r.aufgebaut(weg), 0) << weg.toStdString();
        }
        EXPECT_EQ(r.zeigen(nachkalk), !fall.fehlen.contains(nachkalk));
        EXPECT_EQ(edit->nachkalkGezeigt, !fall.fehlen.contains(nachkalk)) << "the save reads whether post-costing was shown";
    }
}

// The main page's focus on activation: an invoice without its delivery-note reference asks
// for it first; otherwise the article number, or the chooser's number where it replaces both.
TEST_P(PositionFormTest, MainPageFocusPerKind) {
    struct Fall {
        const char* name;
        int art;
        const char* rnr;
        bool auswahl;
        const char* fokus;
    };
    const Fall faelle[] = {
        {"invoice without delivery note", 13, "", false, "adt_crnr"},
        {"invoice with delivery note", 13, "LS-7/001", false, "adt_cartnr"},
        {"order", 11, "", false, "adt_cartnr"},
        {"article chooser", 11, "", true, "txt_nnr"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        db->exec(s("UPDATE \"auftragdetail\" SET \"adt_crnr\" = ? WHERE \"adt_nid\" = ?"), {s(fall.rnr), adt});
        sales::SeitenLage lage;
        lage.belegArt = fall.art;
        auto edit = geoeffnet(lage);
        edit->ansicht.quellBeschriftung = s("Lieferschein/Pos.");
        edit->ansicht.neueArtikelAuswahl = fall.auswahl;
        auto f = form(*edit);
        f->show();
        QApplication::setActiveWindow(f.get());
        ASSERT_TRUE(f->focusWidget());
        EXPECT_EQ(f->focusWidget()->objectName(), s(fall.fokus));
    }
}

// Each named text has its search button in a narrow untitled third column; it runs the text
// block command on its own row; without that command the user is told, and nothing changes.
TEST_P(PositionFormTest, NamedTextsSearchButtonWorksOnItsRow) {
    insert("postexte", "pot_nid", {{s("pot_nadtid"), adt}, {s("pot_cname"), s("Prüfung")}, {s("pot_mtext"), s("alt")}});
    insert("postexte", "pot_nid", {{s("pot_nadtid"), adt}, {s("pot_cname"), s("Verpackung")}, {s("pot_mtext"), s("alt")}});
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    forms::PositionSeitenrahmen& r = *f->seitenrahmen();
    ASSERT_TRUE(r.zeigen(s("Texte")));
    ui::BaseGrid* grid = r.inhalt<forms::TexteSeite>(s("Texte"))->grid;
    QAbstractItemModel* m = grid->model();
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_TRUE(m->headerData(2, Qt::Horizontal).toString().trimmed().isEmpty());
    ASSERT_EQ(m->rowCount(), 2);
    const auto knopf = [&](int zeile) { return qobject_cast<QAbstractButton*>(grid->indexWidget(m->index(zeile, 2))); };
    ASSERT_TRUE(knopf(0) && knopf(1));
    const int zweite = m->index(0, 0).data().toString().trimmed() == u"Verpackung" ? 0 : 1;

    knopf(zweite)->click();
    EXPECT_TRUE(messages.shownTexts().contains(s("Textbaustein suchen nicht verfügbar")));
    EXPECT_FALSE(edit->session().hasPendingChanges());

    forms::registerPositionBefehl(s(forms::TexteSeite::kTextbaustein), [](forms::PositionSeitenKontext& k) {
        k.edit.session().cursor(s(forms::TexteSeite::kAlias))->setValue(s("pot_mtext"), s("Textbaustein 7"));
    });
    struct Weg {
        ~Weg() { forms::registerPositionBefehl(s(forms::TexteSeite::kTextbaustein), {}); }
    } weg;
    knopf(zweite)->click();
    EXPECT_EQ(m->index(zweite, 1).data().toString().trimmed(), s("Textbaustein 7"));
    EXPECT_EQ(m->index(1 - zweite, 1).data().toString().trimmed(), s("alt"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"postexte\" WHERE \"pot_mtext\" = ?"), {s("alt")}), 2) << "stored with the save only";
}

// With every optional control of the main page shown, the form at its usual size cuts no
// caption and no value: each visible label, check box, button and field gets at least the
// width its text needs.
TEST_P(PositionFormTest, MainPageCutsNoCaption) {
    auto edit = geoeffnet();
    sales::PositionAnsicht& a = edit->ansicht;
    a.quoten = a.drucken = a.produktionsmenge = a.eingeplant = a.rechnungErstellt = true;
    a.quellBeschriftung = s("Lieferschein/Pos.");
    a.bestellNrBeschriftung = s("Anfrage-Nr. (Kunde)");
    for (std::size_t i = 0; i < a.kugeln.size(); ++i)
        a.kugeln[i] = {true, s("Freie Kugel %1").arg(i + 1)};
    auto f = form(*edit);
    f->show();
    QApplication::processEvents();
    aufnahme(*f, "main-alles.png");
    int geprueft = 0;
    for (QWidget* w : f->hauptseite()->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* feld = qobject_cast<QLineEdit*>(w)) {
            if (feld->text().isEmpty())
                continue;
            ++geprueft;
            EXPECT_GE(feld->width(), feld->fontMetrics().horizontalAdvance(feld->text()) + 8)
                << feld->objectName().toStdString() << " " << feld->text().toStdString();
            continue;
        }
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w))
            continue;
        ++geprueft;
        // A push button may be narrower than its style's usual minimum as long as its text fits.
        const bool knopf = qobject_cast<QPushButton*>(w);
        const int braucht = knopf ? w->fontMetrics().horizontalAdvance(static_cast<QPushButton*>(w)->text()) + 6
                                  : w->minimumSizeHint().width();
        EXPECT_GE(w->width(), braucht) << w->objectName().toStdString();
    }
    EXPECT_GT(geprueft, 30);
}

// The flags of the main page: captions and presence per kind; each is stored in the buffer of
// the record its field belongs to; "Storno" also stops production and turns red.
TEST_P(PositionFormTest, FlagsPerKindAndTheirRecords) {
    struct Fall {
        int art;
        const char* alternativ;
        bool gutschrift;
    };
    for (const Fall& fall : {Fall{9, "Alternativposition", false}, Fall{10, "Alternativposition", false},
                             Fall{11, "Nur Einzelpreis", false}, Fall{51, "Nur Einzelpreis", true}}) {
        SCOPED_TRACE(fall.art);
        sales::SeitenLage lage;
        lage.belegArt = fall.art;
        auto edit = geoeffnet(lage);
        auto f = form(*edit);
        f->show();
        forms::PositionHauptseite& h = *f->hauptseite();
        EXPECT_EQ(h.haken(s("adt_laktiv"))->text(), s(fall.alternativ));
        EXPECT_EQ(h.haken(s("adt_lgs"))->isVisible(), fall.gutschrift);
        EXPECT_FALSE(h.haken(s("adz_lkeinvorschlag"))->isVisible()) << "only with the production switch";
    }
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    forms::PositionHauptseite& h = *f->hauptseite();
    EXPECT_TRUE(h.haken(s("adt_laktiv"))->isEnabled());
    h.haken(s("adt_lstorno"))->click();
    EXPECT_TRUE(edit->position().value(s("adt_lstorno")).toBool());
    EXPECT_TRUE(edit->position().value(s("adt_lkfert")).toBool());
    EXPECT_TRUE(h.haken(s("adt_lstorno"))->styleSheet().contains(s("red")));
    EXPECT_FALSE(h.haken(s("adt_laktiv"))->isEnabled()) << "a cancelled position is no alternative";
    h.haken(s("adt_lstorno"))->click();
    EXPECT_TRUE(edit->position().value(s("adt_lkfert")).toBool()) << "clearing the mark leaves production off";
    h.haken(s("adz_lkeinrabatt"))->click();
    h.haken(s("adz_lgesperrt"))->click();
    EXPECT_TRUE(edit->zusatz().value(s("adz_lkeinrabatt")).toBool());
    EXPECT_TRUE(edit->zusatz().value(s("adz_lgesperrt")).toBool());
    EXPECT_FALSE(field("adtzusatz", "adz_lkeinrabatt", "adz_nadtid", adt).toBool()) << "stored with the save only";

    // Fields of the side record edit its buffer too; area and weight are shown per line.
    ui::BaseTextBox* abmessungen = h.feld(s("adz_cabmess"));
    abmessungen->setFocus();
    abmessungen->setText(s("100 x 40"));
    EXPECT_TRUE(abmessungen->confirm());
    EXPECT_EQ(edit->zusatz().value(s("adz_cabmess")).toString().trimmed(), s("100 x 40"));
    edit->position().setValue(s("adt_ngew"), db::Value::numeric(sales::Decimal::parse(s("1.255")).value(), 3));
    h.auffrischen();
    EXPECT_EQ(h.feld(s("gesgewicht"))->text(), s("5,02")) << "1.255 kg x 4";
}

// A component page registered by its subsystem is made once, with the editor's position, and
// told of every activation (e.g. to refresh its list).
TEST_P(PositionFormTest, RegisteredComponentPageIsMadeOnceAndToldOfEveryActivation) {
    struct Zaehler : forms::PositionSeite {
        using forms::PositionSeite::PositionSeite;
        void aktivieren(bool erstes) override { aufrufe << erstes; }
        QList<bool> aufrufe;
    };
    Zaehler* gebaut = nullptr;
    qint64 position = 0;
    int bauten = 0;
    forms::registerPositionSeite(s("bestellungen"), [&](forms::PositionSeitenKontext& k, QWidget* parent) {
        ++bauten;
        position = k.edit.nadtid;
        return gebaut = new Zaehler(parent);
    });
    struct Weg {
        ~Weg() { forms::registerPositionSeite(s("bestellungen"), {}); }
    } weg;
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    forms::PositionSeitenrahmen& r = *f->seitenrahmen();
    ASSERT_TRUE(r.zeigen(s("Bestellungen")));
    ASSERT_TRUE(r.zeigen(s("Position")));
    ASSERT_TRUE(r.zeigen(s("Bestellungen")));
    EXPECT_EQ(bauten, 1);
    EXPECT_EQ(position, adt);
    ASSERT_TRUE(gebaut);
    EXPECT_EQ(gebaut->aufrufe, (QList<bool>{true, false}));
}

// The main page with what the program registers (`vkpreis` of the article records, no costing
// yet): a typed article number takes the article's short text and price and shows its
// master-data price; the formula price that needs the costing is left out and said once in the
// status line, nothing is refused.
TEST_P(PositionFormTest, ArticleNumberTakesTextAndPriceWithTheProgramsServices) {
    createSchemaTables(*db, {"artschneid", "merkmale", "kalkpara", "zwerte", "bestell", "bestelldetails", "auftragbestell", "materf"});
    sales::registerPositionServices();
    struct Weg {
        ~Weg() { sales::setVkPreisDienst({}); }
    } weg;
    QStringList status;
    QObject empfaenger;
    QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged, &empfaenger,
                     [&](const QString& text) { status << text; });
    artikel("4711", {{s("art_ckbez"), s("Welle")}, {s("art_cname"), s("Welle, geschliffen")}, {s("art_nvk"), s("30")}, {s("art_nfert"), 1}});
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    messages.answerMessage(frame::ResultYes);  // "Bisherigen Positionstext überschreiben"
    ui::BaseTextBox* nr = f->hauptseite()->feld(s("adt_cartnr"));
    nr->setFocus();
    nr->setText(s("4711"));
    EXPECT_TRUE(nr->confirm());
    EXPECT_EQ(edit->position().value(s("adt_cprodukt")).toString().trimmed(), s("Welle"));
    EXPECT_EQ(edit->position().value(s("adt_mpos")).toString().trimmed(), s("Welle, geschliffen"));
    EXPECT_EQ(edit->position().value(s("adt_nvko")).toDecimal(), db::Decimal(30));
    EXPECT_EQ(edit->position().value(s("adt_nvk")).toDecimal(), db::Decimal(30)) << "the unit price follows";
    EXPECT_EQ(f->hauptseite()->feld(s("adt_cprodukt"))->text(), s("Welle"));
    EXPECT_EQ(f->hauptseite()->feld(s("stammpreis"))->text(), s("30,00"));
    EXPECT_EQ(f->hauptseite()->feld(s("adt_nvk"))->text(), s("30,00")) << "the shown unit price follows as well";
    EXPECT_FALSE(messages.shownTexts().join(u'|').contains(s("nicht verfügbar"))) << messages.shownTexts().join(u'|').toStdString();
    const QString hinweis = sales::formelpreisNichtBerechnet();
    EXPECT_LE(status.count(hinweis), 1);
    const qsizetype gesagt = status.count(hinweis);
    frame::setStatusTextOnce(hinweis);
    EXPECT_EQ(status.count(hinweis), gesagt) << "told in this run";
}

// A typed quantity crossing a tier of the master article takes that tier's discount (the
// greatest tier up to the quantity), says "Rabatt wurde angepasst" and recomputes the unit
// price; below every tier the tier's discount goes back to 0.
TEST_P(PositionFormTest, TypedQuantityAcrossATierAdjustsTheDiscount) {
    sales::registerPositionServices();
    struct Weg {
        ~Weg() { sales::setVkPreisDienst({}); }
    } weg;
    const qint64 stamm = artikel("T-1", {{s("art_nvk"), s("12.50")}, {s("art_nmeng1"), 20}, {s("art_nrab1"), 10},
                                         {s("art_nmeng2"), 10}, {s("art_nrab2"), 5}});
    db->exec(s("UPDATE auftragdetail SET adt_nartid2 = ? WHERE adt_nid = ?"), {stamm, adt});
    auto edit = geoeffnet();
    edit->nartikel = stamm;
    auto f = form(*edit);
    f->show();
    ui::BaseTextBox* menge = f->hauptseite()->feld(s("adt_nmenge"));
    const struct {
        const char* menge;
        const char* rabatt;
        const char* stueckpreis;
        bool gesagt;
    } schritte[] = {{"8", "0", "12.50", false}, {"12", "5", "11.88", true}, {"25", "10", "11.25", true}, {"5", "0", "12.50", true}};
    for (const auto& schritt : schritte) {
        SCOPED_TRACE(schritt.menge);
        const std::size_t vorher = messages.shown().size();
        menge->setFocus();
        menge->setText(s(schritt.menge));
        ASSERT_TRUE(menge->confirm());
        EXPECT_EQ(edit->position().value(s("adt_nrab")).toDecimal(), *db::Decimal::parse(s(schritt.rabatt)));
        EXPECT_EQ(edit->position().value(s("adt_nvk")).toDecimal(), *db::Decimal::parse(s(schritt.stueckpreis)));
        EXPECT_EQ(f->hauptseite()->feld(s("adt_nrab"))->value().toDecimal(), *db::Decimal::parse(s(schritt.rabatt)));
        const QStringList gezeigt = messages.shownTexts().mid(qsizetype(vorher));
        EXPECT_EQ(gezeigt.contains(s("Rabatt wurde angepasst")), schritt.gesagt) << gezeigt.join(u'|').toStdString();
    }
    EXPECT_EQ(field("auftragdetail", "adt_nrab", "adt_nid", adt).toDouble(), 0.0) << "stored with OK only";
}

// Each typed price input shows the new unit price in "VKPreis incl. Rabatt " at once, beside a
// line total of the same price (the box lagged one input behind the total).
TEST_P(PositionFormTest, ShownUnitPriceFollowsEachTypedPriceInput) {
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    const struct {
        const char* feld;
        const char* getippt;
        const char* stueckpreis;
        const char* gesamt;
    } schritte[] = {{"adt_nvko", "20", "20,00", "80,00"}, {"adt_nrab", "10", "18,00", "72,00"}, {"adt_ntz", "10", "19,80", "79,20"},
                    {"adt_nvpe", "2", "9,90", "39,60"}};
    for (const auto& schritt : schritte) {
        SCOPED_TRACE(schritt.feld);
        ui::BaseTextBox* box = f->hauptseite()->feld(s(schritt.feld));
        box->setFocus();
        box->setText(s(schritt.getippt));
        ASSERT_TRUE(box->confirm());
        EXPECT_EQ(f->hauptseite()->feld(s("adt_nvk"))->text(), s(schritt.stueckpreis));
        EXPECT_EQ(f->hauptseite()->gesamt->text(), s(schritt.gesamt));
    }
}

// A typed position number asks whether the sub-positions follow; Yes renumbers them in the
// editor's buffers, stored with the save.
TEST_P(PositionFormTest, TypedNumberTakesTheSubPositionsAlongOnYes) {
    const qint64 unter = position(auf, "1", "1", {{s("adt_npos"), s("001.001")}});
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    ui::BaseTextBox* nummer = f->hauptseite()->feld(s("adt_npos"));
    messages.answerMessage(frame::ResultYes);
    nummer->setFocus();
    nummer->setText(s("002"));
    ASSERT_TRUE(nummer->confirm());
    ASSERT_FALSE(messages.shownTexts().isEmpty());
    EXPECT_TRUE(messages.shownTexts().last().startsWith(s("Sollen die untergeordneten Positionen auch neu nummeriert werden?")));
    EXPECT_EQ(sales::puffer::wert(edit->session(), "auftragdetail", unter, "adt_npos").toString().trimmed(), s("002.001"));
    EXPECT_EQ(field("auftragdetail", "adt_npos", "adt_nid", unter).toString().trimmed(), s("001.001")) << "stored with the save";
    ASSERT_TRUE(edit->session().commitAll().ok);
    EXPECT_EQ(field("auftragdetail", "adt_npos", "adt_nid", unter).toString().trimmed(), s("002.001"));
    EXPECT_EQ(field("auftragdetail", "adt_npos", "adt_nid", adt).toString().trimmed(), s("002"));
}

// The price block's "<" and ">" as the program registers them: "<" takes the master-data price
// (`vkpreis`) as base price and recomputes the unit price; ">" asks and on Yes puts the base
// price into the article's buffered row, stored with the editor's save; No changes nothing.
TEST_P(PositionFormTest, MasterPriceButtonsWorkWithTheProgramsRegistrations) {
    sales::registerPositionServices();
    forms::registerPositionPreisBefehle();
    const QString von = s("Preis aus den Stammdaten übernehmen"), nach = s("Preis in die Stammdaten übernehmen");
    struct Weg {
        QString von, nach;
        ~Weg() {
            sales::setVkPreisDienst({});
            forms::registerPositionBefehl(von, {});
            forms::registerPositionBefehl(nach, {});
        }
    } weg{von, nach};
    const struct {
        const char* name;
        bool inStamm;
        int antwort;  // 0: no question
        const char* grundpreis;
        const char* artikelpreis;  // after the editor's save
    } faelle[] = {
        {"<", false, 0, "20.00", "20.00"},
        {"> Yes", true, frame::ResultYes, "12.50", "12.50"},
        {"> No", true, frame::ResultNo, "12.50", "20.00"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qint64 stamm = artikel("S-1", {{s("art_nvk"), s("20")}});
        db->exec(s("UPDATE auftragdetail SET adt_nartid2 = ?, adt_nvko = ?, adt_nvk = ? WHERE adt_nid = ?"),
                 {stamm, s("12.50"), s("12.50"), adt});
        auto edit = geoeffnet();
        edit->nartikel = stamm;
        auto f = form(*edit);
        f->show();
        QPushButton* knopf = f->hauptseite()->befehle.value(fall.inStamm ? nach : von);
        ASSERT_TRUE(knopf && knopf->isEnabled());
        const std::size_t vorher = messages.shown().size();
        if (fall.antwort)
            messages.answerMessage(fall.antwort);
        knopf->click();
        const QStringList gezeigt = messages.shownTexts().mid(qsizetype(vorher));
        ASSERT_EQ(gezeigt.size(), fall.antwort ? 1 : 0) << gezeigt.join(u'|').toStdString();
        if (fall.antwort) {
            EXPECT_EQ(gezeigt.front(), s("Möchten Sie diesen Preis wirklich in den Artikelstammdaten eintragen?"));
        }
        EXPECT_EQ(edit->position().value(s("adt_nvko")).toDecimal(), *db::Decimal::parse(s(fall.grundpreis)));
        EXPECT_EQ(edit->position().value(s("adt_nvk")).toDecimal(), *db::Decimal::parse(s(fall.grundpreis)));
        EXPECT_EQ(amount("artikel", "art_nvk", "art_nid", stamm), s("20.00")) << "nothing stored before the save";
        ASSERT_TRUE(edit->session().commitAll().ok);
        EXPECT_EQ(amount("artikel", "art_nvk", "art_nid", stamm), s(fall.artikelpreis));
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// Fitted to a screen of 1600×1000 as the program fits it on opening, the order position's main
// page stands whole: neither the page nor the form scrolls, and the window stays on the screen.
// Its command row lies below both columns, inside the window.
TEST_P(PositionFormTest, OpensWithItsMainPageWholeOnAScreenThatHoldsIt) {
    auto edit = geoeffnet();
    auto f = form(*edit);
    f->show();
    auto* holder = f->findChild<ui::Rollbereich*>(s("formInhalt"));
    ASSERT_NE(holder, nullptr);
    holder->fensterEinpassen(*f, QRect(0, 0, 1600, 1000));
    QApplication::processEvents();
    ui::Rollbereich* haupt = f->findChild<ui::Rollbereich*>(s("scrHaupt"));
    ASSERT_NE(haupt, nullptr);
    EXPECT_LE(f->width(), 1600);
    EXPECT_LE(f->height(), 1000);
    EXPECT_EQ(holder->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(haupt->verticalScrollBar()->maximum(), 0) << "the main page needs " << haupt->widget()->minimumSizeHint().height()
                                                        << " of " << haupt->viewport()->height();
    QWidget* befehle = haupt->widget()->findChild<QWidget*>(s("befehle"));
    ASSERT_NE(befehle, nullptr);
    EXPECT_TRUE(haupt->viewport()->rect().contains(QRect(befehle->mapTo(haupt->viewport(), QPoint(0, 0)), befehle->size())));
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
