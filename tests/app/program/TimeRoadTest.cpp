// The time road walked through the program's own registration, on both engines: on a new tenant
// a working-time model typed with its daily hours, a person on that model with a costing wage,
// a work step with its dated rates, a working day booked on a case (the order's job), the case's
// post-costing pricing those hours by the rate of the booking's date, and a vacation entered for the person
// that the vacation list then shows. Every value is typed into the program's forms; each step is
// one function, and a failure names its step.

#include "frame/nav/EntryForms.h"
#include "masters/forms/PersonForm.h"
#include "output/PrintContext.h"
#include "output/Services.h"
#include "output/viewer/ReportPreview.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/report/PageModel.h"
#include "production/forms/ArbeitsForm.h"
#include "production/forms/ArblohnDialog.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/postcosting/forms/NachkalkPanel.h"
#include "schema/Fields.h"
#include "tests/app/program/RoadTenant.h"
#include "tests/support/FormFinden.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"
#include "time/day/forms/AzistForm.h"
#include "time/forms/AzmodellForm.h"
#include "time/forms/UrlaubForm.h"
#include "time/lists/Urlaubsliste.h"
#include "frame/core/AppContext.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "navigator/FolderTree.h"
#include "navigator/Hauptfrm.h"
#include "navigator/services/Hauptliste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>

// Readable texts in the road's failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace mivo::test {
namespace {

namespace F = mivo::fields;
using frame::ResultYes;

QString n(const char* name) { return QString::fromUtf8(name); }

// The road's dates, by the current year, whose calendar the vacation list shows: the booked
// Wednesday in March of last year, the vacation's Monday and Tuesday in March of this year, and
// the rate periods of the year before last and of last year.
int jahr(int vor = 0) { return QDate::currentDate().year() - vor; }
QDate ersterAb(QDate tag, int wochentag) {
    while (tag.dayOfWeek() != wochentag)
        tag = tag.addDays(1);
    return tag;
}
QDate arbeitstagDatum() { return ersterAb(QDate(jahr(1), 3, 1), Qt::Wednesday); }
QDate urlaubVon() { return ersterAb(QDate(jahr(), 3, 15), Qt::Monday); }
QString datum(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// The preview stands in for the screen of the vacation list: the pages it would show are kept.
// Afterwards the program's own preview is registered again.
struct VorschauMitschnitt : output::PreviewService {
    VorschauMitschnitt() { output::setPreviewService(this); }
    ~VorschauMitschnitt() override { output::registerReportPreview(); }
    void show(const report::Document& doc, output::PrintContext& context) override {
        seiten = doc;
        context.copies.ngedruckt = 1;
    }
    std::optional<report::Document> seiten;
};

class TimeRoad : public RoadTenant {
protected:
    // ---- Typing helpers -----------------------------------------------------------------------

    // Keys into what holds the focus (a grid cell's editor), then `verlassen`.
    static void imFokus(const QString& text, Qt::Key verlassen = Qt::Key_Tab) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "no cell editor has the focus before " << text.toStdString();
        if (!text.isEmpty())
            tasten(w, text);
        QTest::keyClick(QApplication::focusWidget(), verlassen);
        QApplication::processEvents();
    }

    // A click on a grid's cell, F2 for its editor.
    static void zelleBearbeiten(QAbstractItemView& grid, const QModelIndex& zelle) {
        fokussieren(&grid);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(zelle).center());
        QTest::keyClick(&grid, Qt::Key_F2);
        QApplication::processEvents();
    }

    // A click on the tab of that caption.
    static void seite(QTabWidget& seiten, const QString& text) {
        QTabBar* leiste = seiten.tabBar();
        for (int i = 0; i < leiste->count(); ++i)
            if (leiste->tabText(i) == text) {
                QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(i).center());
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no page " << text.toStdString();
    }

    // The shown box bound to the field, overtyped and left with Tab.
    static void eintippen(QWidget* fenster, const char* feld, const QString& text) {
        auto* b = gebunden<QLineEdit>(fenster, n(feld));
        ASSERT_NE(b, nullptr) << "no box for " << feld;
        tippen(b, text);
    }

    // A look-up box: the text typed into its line, left with Tab.
    static void nachschlagen(QWidget* fenster, const char* feld, const char* text) {
        auto* b = gebunden<ui::BaseComboText>(fenster, n(feld));
        ASSERT_NE(b, nullptr) << "no look-up box for " << feld;
        ASSERT_TRUE(b->isEnabled()) << "the look-up box for " << feld << " is disabled";
        tippen(b->textBox(), n(text));
    }

    static void druecken(QWidget* fenster, const char* beschriftung) {
        QAbstractButton* b = knopf(fenster, n(beschriftung));
        ASSERT_NE(b, nullptr) << "no button " << beschriftung;
        ASSERT_TRUE(b->isEnabled()) << "the button " << beschriftung << " is disabled";
        b->click();
        QApplication::processEvents();
    }

    template <class Form>
    Form* geoeffnet(const nav::EntryFormCall& aufruf) {
        const std::size_t vorher = messages.shown().size();
        EXPECT_TRUE(nav::openEntryForm(aufruf)) << aufruf.form.toStdString() << "\n" << messages.textsFrom(vorher).toStdString();
        Form* f = offen<Form>();
        EXPECT_NE(f, nullptr) << aufruf.form.toStdString() << " shows no form\n" << messages.textsFrom(vorher).toStdString();
        if (f)
            fokussieren(f);
        return f;
    }

    // OK of a form; it must close.
    void okSchliesst(QWidget* f, std::size_t vorher) {
        QPointer<QWidget> form(f);
        druecken(f, "OK");
        EXPECT_TRUE(!form || !form->isVisible()) << "OK left the form open\n" << messages.textsFrom(vorher).toStdString();
    }

    // ---- Step 2: the working-time model ---------------------------------------------------------

    // "Neu" on the navigator's "Arbeitszeitmodelle": the name, one day row Mo-Fr from 07:00 to
    // 15:30 with 8 normal hours and the break 12:00-12:30, OK.
    void modellAnlegen() {
        SCOPED_TRACE("Schritt 2: Arbeitszeitmodell");
        const std::size_t vorher = messages.shown().size();
        auto* f = geoeffnet<time::forms::AzmodellForm>({QStringLiteral("azmodell_new"), {0, 0}, false});
        ASSERT_NE(f, nullptr);
        namespace Z = F::arbeitszeit;
        ASSERT_NO_FATAL_FAILURE(eintippen(f, Z::aze_cbez, QStringLiteral("Tagschicht")));
        druecken(f, "Hinzufügen");
        QTableView* tage = f->findChild<QTableView*>();
        ASSERT_NE(tage, nullptr);
        ASSERT_EQ(tage->model()->rowCount(), 1);
        zelleBearbeiten(*tage, tage->model()->index(0, 0));
        ASSERT_NE(qobject_cast<QComboBox*>(QApplication::focusWidget()), nullptr) << "the day kind opens no choice";
        ASSERT_NO_FATAL_FAILURE(imFokus(QStringLiteral("Mo-Fr")));
        ASSERT_NO_FATAL_FAILURE(imFokus(QStringLiteral("0700")));
        ASSERT_NO_FATAL_FAILURE(imFokus(QStringLiteral("1530")));
        ASSERT_NO_FATAL_FAILURE(imFokus(QStringLiteral("8")));
        ASSERT_NO_FATAL_FAILURE(imFokus(QStringLiteral("12001230")));
        // The next cell's editor opened by Tab is left unchanged.
        ASSERT_NO_FATAL_FAILURE(imFokus(QString(), Qt::Key_Escape));
        okSchliesst(f, vorher);

        modell = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Z::aze_nid, Z::kTable, Z::aze_cbez), {n("Tagschicht")}).toLongLong();
        ASSERT_GT(modell, 0) << "the model is not stored\n" << messages.textsFrom(vorher).toStdString();
        namespace D = F::arbeitszeitdetails;
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", D::azd_nwotag, D::azd_cvon, D::azd_cbis,
                                            D::azd_nstunden, D::azd_cpause1, D::kTable, D::azd_nazeid) +
                                    db::liveRows(db()),
                                {modell});
        QStringList zeilen;
        while (q.next())
            zeilen << QStringLiteral("%1 %2-%3 %4 h Pause %5")
                          .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                               QString::number(q.value(3).toDouble(), 'f', 2), q.value(4).toString().trimmed());
        EXPECT_EQ(zeilen, QStringList{QStringLiteral("8 07:00-15:30 8.00 h Pause 12:00-12:30")});
    }

    // ---- Step 3: the person -----------------------------------------------------------------

    // "Neu" on "Personen": login, names, the model chosen by its name, the costing wage on the
    // page "Tätigkeiten", OK.
    void personAnlegen() {
        SCOPED_TRACE("Schritt 3: Person");
        const std::size_t vorher = messages.shown().size();
        auto* f = geoeffnet<masters::forms::PersonForm>({QStringLiteral("person"), {0, 0}, false});
        ASSERT_NE(f, nullptr);
        namespace P = F::person;
        ASSERT_NO_FATAL_FAILURE(eintippen(f, P::per_cname, QStringLiteral("HUBER")));
        ASSERT_NO_FATAL_FAILURE(eintippen(f, P::per_cnachname, QStringLiteral("Huber")));
        ASSERT_NO_FATAL_FAILURE(eintippen(f, P::per_cvorname, QStringLiteral("Jörg")));
        ASSERT_NO_FATAL_FAILURE(nachschlagen(f, P::per_nazeid, "Tagschicht"));
        auto* seiten = f->findChild<QTabWidget*>(QStringLiteral("seiten"));
        ASSERT_NE(seiten, nullptr);
        seite(*seiten, QStringLiteral("Tätigkeiten"));
        ASSERT_NO_FATAL_FAILURE(eintippen(f, P::per_nkalk, QStringLiteral("30")));
        okSchliesst(f, vorher);

        person = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", P::per_nid, P::kTable, P::per_cnachname) + db::liveRows(db()),
                             {n("Huber")})
                     .toLongLong();
        ASSERT_GT(person, 0) << "the person is not stored\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(wert(P::kTable, P::per_nazeid, P::per_nid, person).toLongLong(), modell);
        EXPECT_EQ(text(P::kTable, P::per_cvorname, P::per_nid, person), QStringLiteral("Jörg"));
        EXPECT_EQ(betrag(P::kTable, P::per_nkalk, P::per_nid, person), QStringLiteral("30.00"));
    }

    // ---- Step 4: the work step and its dated rates ---------------------------------------------

    // One period of the rate history: "Neu", then its cells typed from "von" to the post-costing
    // rate, each left with Tab.
    static void zeitraum(production::forms::ArblohnDialog& d, const QString& von, const QString& bis, const char* kalk, const char* nachkalk) {
        fokussieren(d.liste);
        druecken(&d, "Neu");
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "\"Neu\" opens no cell for the date";
        for (const QString& wert : {von, bis, n(kalk), QString(), n(nachkalk)})
            ASSERT_NO_FATAL_FAILURE(imFokus(wert));
        ASSERT_NO_FATAL_FAILURE(imFokus(QString(), Qt::Key_Escape));
    }

    // "Neu" on "Arbeitsschritte": names and the master rates; "bisherige Löhne" with a period of
    // the year before last and one of last year, stored and left without taking a row over; OK.
    void arbeitsschrittAnlegen() {
        SCOPED_TRACE("Schritt 4: Arbeitsschritt und Sätze");
        const std::size_t vorher = messages.shown().size();
        auto* f = geoeffnet<production::forms::ArbeitsForm>({QStringLiteral("arbeits"), {0, 0}, false});
        ASSERT_NE(f, nullptr);
        namespace A = F::arbeitsschritte;
        ASSERT_NO_FATAL_FAILURE(eintippen(f, A::arb_ckbez, QStringLiteral("Schweißen")));
        ASSERT_NO_FATAL_FAILURE(eintippen(f, A::arb_cbez, QStringLiteral("Schweißen Stahlbau")));
        ASSERT_NO_FATAL_FAILURE(eintippen(f, A::arb_nstdsatz, QStringLiteral("50")));
        ASSERT_NO_FATAL_FAILURE(eintippen(f, A::arb_nstdsatza, QStringLiteral("10")));
        QAbstractButton* verlauf = knopf(f, QStringLiteral("bisherige Löhne"));
        ASSERT_NE(verlauf, nullptr);
        bool gespeichert = false;
        const auto verlaufTippen = [&](production::forms::ArblohnDialog& d) {
            for (int vor : {2, 1})
                zeitraum(d, datum(QDate(jahr(vor), 1, 1)), datum(QDate(jahr(vor), 12, 31)), vor == 2 ? "40" : "45", vor == 2 ? "20" : "25");
            druecken(&d, "Speichern");
            gespeichert = d.liste->rowCount() == 2;
            druecken(&d, "Abbrechen");
        };
        const bool gesehen = modalGesehen<production::forms::ArblohnDialog>([verlauf] { verlauf->click(); }, verlaufTippen);
        ASSERT_TRUE(gesehen) << "\"bisherige Löhne\" shows no rate history\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_TRUE(gespeichert) << messages.textsFrom(vorher).toStdString();
        okSchliesst(f, vorher);

        schritt = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::arb_nid, A::kTable, A::arb_ckbez) + db::liveRows(db()),
                              {n("Schweißen")})
                      .toLongLong();
        ASSERT_GT(schritt, 0) << "the work step is not stored\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(betrag(A::kTable, A::arb_nstdsatza, A::arb_nid, schritt), QStringLiteral("10.00")) << "leaving the history took a rate over";
        namespace L = F::arblohn;
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", L::alb_dvon, L::alb_dbis, L::alb_nstdsatz,
                                            L::alb_nstdsatza, L::kTable, L::alb_narbid) +
                                    db::liveRows(db()) + db::sqlText(u" ORDER BY {}", L::alb_dvon),
                                {schritt});
        QStringList zeilen;
        while (q.next())
            zeilen << QStringLiteral("%1 - %2: %3 / %4")
                          .arg(q.value(0).toDate().toString(Qt::ISODate), q.value(1).toDate().toString(Qt::ISODate),
                               QString::number(q.value(2).toDouble(), 'f', 2), QString::number(q.value(3).toDouble(), 'f', 2));
        EXPECT_EQ(zeilen, QStringList({QStringLiteral("%1-01-01 - %1-12-31: 40.00 / 20.00").arg(jahr(2)),
                                       QStringLiteral("%1-01-01 - %1-12-31: 45.00 / 25.00").arg(jahr(1))}));
    }

    // ---- Set-up: the case ---------------------------------------------------------------------

    // The day form books on cases (and offers): the case the hours go on is the sales road's
    // subject, inserted as that road leaves it, with one position.
    void vorgangAnlegen() {
        SCOPED_TRACE("Vorbereitung: Vorgang");
        db::DataSession s(db());
        namespace AD = F::adresse;
        const qint64 kunde = s.insertRow(n(AD::kTable), {{n(AD::adr_cname), n("Kunde AG")}, {n(AD::adr_cmatch), n("KUNDE AG")}});
        namespace A = F::auftrag;
        vorgang = s.insertRow(n(A::kTable), {{n(A::auf_nstatus), 1111}, {n(A::auf_nadrid), kunde}, {n(A::auf_cfaufnr), n("V-26-0001")},
                                              {n(A::auf_cbetreff), n("Geländer")}, {n(A::auf_nwert), 900}});
        namespace D = F::auftragdetail;
        position = s.insertRow(n(D::kTable), {{n(D::adt_naufid), vorgang}, {n(D::adt_npos), 1}, {n(D::adt_nmenge), 1},
                                              {n(D::adt_cprodukt), n("Geländer")}, {n(D::adt_nvk), 900}, {n(D::adt_nvko), 900}});
        ASSERT_GT(vorgang, 0);
        ASSERT_GT(position, 0);
    }

    // ---- Step 5: the working day --------------------------------------------------------------

    // The day form on a new day of the person: come and go typed; "Hinzufügen" a booking on the
    // case's position with the work step and six hours; OK.
    void arbeitstagBuchen() {
        SCOPED_TRACE("Schritt 5: Arbeitstag");
        const std::size_t vorher = messages.shown().size();
        auto* f = geoeffnet<time::day::forms::AzistForm>({QStringLiteral("azist"), {0, 0, arbeitstagDatum(), person}, false});
        ASSERT_NE(f, nullptr);
        namespace Z = F::arbeitszeitist;
        ASSERT_NO_FATAL_FAILURE(eintippen(f, Z::azi_cvon, QStringLiteral("07:00")));
        ASSERT_NO_FATAL_FAILURE(eintippen(f, Z::azi_cbis, QStringLiteral("15:30")));
        EXPECT_EQ(f->soll->text(), QStringLiteral("8,00")) << "the model's daily hours are not the day's target";
        EXPECT_EQ(f->ist->text(), QStringLiteral("8,00")) << "the model's break is not taken off";
        druecken(f, "Hinzufügen");
        tippen(f->referenz, QStringLiteral("V-26-0001/1"));
        namespace I = F::istzeit;
        ASSERT_NO_FATAL_FAILURE(nachschlagen(f, I::ist_narbid, "Schweißen"));
        ASSERT_NO_FATAL_FAILURE(eintippen(f, I::ist_nte, QStringLiteral("6")));
        EXPECT_EQ(f->auftragsbezogen->text(), QStringLiteral("6,00"));
        okSchliesst(f, vorher);

        tag = db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", Z::azi_nid, Z::kTable, Z::azi_nperid, Z::azi_ddatum) +
                              db::liveRows(db()),
                          {person, arbeitstagDatum()})
                  .toLongLong();
        ASSERT_GT(tag, 0) << "the working day is not stored\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(text(Z::kTable, Z::azi_cvon, Z::azi_nid, tag), QStringLiteral("07:00"));
        EXPECT_EQ(text(Z::kTable, Z::azi_cbis, Z::azi_nid, tag), QStringLiteral("15:30"));
        EXPECT_EQ(betrag(Z::kTable, Z::azi_nstd, Z::azi_nid, tag), QStringLiteral("8.00"));
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND ", I::ist_naufid, I::ist_nadtid,
                                            I::ist_narbid, I::ist_nte, I::ist_ddatum, I::kTable, I::ist_naziid, I::ist_naufid) +
                                    db::liveRows(db()),
                                {tag, vorgang});
        QStringList buchungen;
        while (q.next())
            buchungen << QStringLiteral("Vorgang %1 Pos. %2 Schritt %3: %4 h am %5")
                             .arg(q.value(0).toLongLong() == vorgang ? n("V-26-0001") : q.value(0).toString())
                             .arg(q.value(1).toLongLong() == position ? n("1") : q.value(1).toString())
                             .arg(q.value(2).toLongLong() == schritt ? n("Schweißen") : q.value(2).toString())
                             .arg(QString::number(q.value(3).toDouble(), 'f', 2), q.value(4).toDateTime().date().toString(Qt::ISODate));
        EXPECT_EQ(buchungen, QStringList{QStringLiteral("Vorgang V-26-0001 Pos. 1 Schritt Schweißen: 6.00 h am ") +
                                         arbeitstagDatum().toString(Qt::ISODate)});
    }

    // ---- Step 6: the post-costing ----------------------------------------------------------------

    // The case's document form, its page "Nachkalkulation": the six hours at the costing wage plus the
    // step's post-costing rate of the period the day lies in (30 + 25), not the master rate (10)
    // nor that of the year before (20).
    void nachkalkulation() {
        SCOPED_TRACE("Schritt 6: Nachkalkulation");
        const std::size_t vorher = messages.shown().size();
        auto* f = geoeffnet<sales::forms::AuftragForm>({QStringLiteral("auftrag"), {vorgang}, false});
        ASSERT_NE(f, nullptr);
        QAbstractButton* seite = f->seitenrahmen()->knopf(QStringLiteral("Nachkalkulation"));
        ASSERT_NE(seite, nullptr) << "the order form has no page \"Nachkalkulation\"";
        seite->click();
        QApplication::processEvents();
        auto* inhalt = f->seitenrahmen()->inhalt(QStringLiteral("Nachkalkulation"));
        ASSERT_NE(inhalt, nullptr);
        auto* p = inhalt->findChild<sales::postcosting::forms::NachkalkPanel*>();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->box(QStringLiteral("istzeit")), nullptr);
        ASSERT_NE(p->box(QStringLiteral("istlohn")), nullptr);
        EXPECT_EQ(p->box(QStringLiteral("istzeit"))->text(), QStringLiteral("6,00")) << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(p->box(QStringLiteral("istlohn"))->text(), QStringLiteral("330,00")) << messages.textsFrom(vorher).toStdString();
        for (const QString& t : messages.textsFrom(vorher).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_FALSE(t.contains(QStringLiteral("nicht verfügbar"))) << t.toStdString();
        // Leaving the form asks, as the page's figures touched the document; nothing is kept.
        messages.answer(QStringLiteral("Möchten Sie wirklich 'Abbrechen' ?"), ResultYes);
        druecken(f, "Abbrechen");
    }

    // ---- Steps 7 and 8: the vacation and the vacation list ------------------------------------------------

    // "Bearbeiten" on the person's Monday in the month view opens "Eingabe Urlaub" on that day:
    // the end one day on by the arrow key, normal vacation, OK.
    void urlaubEintragen() {
        SCOPED_TRACE("Schritt 7: Urlaub");
        const std::size_t vorher = messages.shown().size();
        QDate ende;
        const bool gesehen = modalGesehen<time::forms::UrlaubForm>(
            [this] { nav::openEntryForm({QStringLiteral("urlaub"), {0, urlaubVon(), QString(), person}, true, false}); },
            [&](time::forms::UrlaubForm& f) {
                EXPECT_EQ(f.beginn->date(), urlaubVon());
                fokussieren(f.ende);
                QTest::keyClick(f.ende, Qt::Key_Up);
                QApplication::processEvents();
                ende = f.ende->date();
                for (QRadioButton* r : f.findChildren<QRadioButton*>())
                    if (r->text() == QStringLiteral("normaler Urlaub"))
                        QTest::mouseClick(r, Qt::LeftButton);
                druecken(&f, "OK");
            });
        ASSERT_TRUE(gesehen) << "no vacation form\n" << messages.textsFrom(vorher).toStdString();
        EXPECT_EQ(ende, urlaubVon().addDays(1));
        namespace T = F::aufgaben;
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND ", T::auf_ddate, T::auf_tdateend,
                                            T::auf_nprio, T::auf_nprozent, T::kTable, T::auf_ntyp, T::auf_nuser) +
                                    db::liveRows(db()),
                                {2, person});
        QStringList urlaube;
        while (q.next())
            urlaube << QStringLiteral("%1 bis %2, Art %3, %4 Tage")
                           .arg(q.value(0).toDate().toString(Qt::ISODate), q.value(1).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                q.value(2).toString(), QString::number(q.value(3).toDouble(), 'f', 2));
        EXPECT_EQ(urlaube, QStringList{QStringLiteral("%1 bis %2 15:30, Art 1, 2.00 Tage")
                                           .arg(urlaubVon().toString(Qt::ISODate), urlaubVon().addDays(1).toString(Qt::ISODate))})
            << messages.textsFrom(vorher).toStdString();
    }

    // The navigator: the group "Personal", its node "Personen", the person's row ticked.
    void personAnkreuzen() {
        auto* navigator = hauptfenster()->findChild<navigator::MainForm*>();
        ASSERT_NE(navigator, nullptr);
        navigator->selectGroup(QStringLiteral("Personal"));
        QApplication::processEvents();
        navigator::FolderTree* baum = navigator->tree();
        ASSERT_NE(baum, nullptr);
        QTreeWidgetItem* personen = baum->itemByKey(QStringLiteral("PER"));
        ASSERT_NE(personen, nullptr) << "the group \"Personal\" has no node \"Personen\"";
        baum->scrollToItem(personen);
        fokussieren(baum);
        QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(personen).center());
        ASSERT_TRUE(abwarten([&] { return navigator->listGrid()->model() && navigator->listGrid()->model()->rowCount() > 0; }))
            << "the person list shows no rows";
        QTableView* liste = navigator->listGrid();
        QAbstractItemModel* m = liste->model();
        int zeile = -1, haken = -1;
        for (int r = 0; r < m->rowCount() && zeile < 0; ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString().contains(QStringLiteral("Huber")))
                    zeile = r;
        for (int c = 0; c < m->columnCount() && haken < 0; ++c)
            if (m->flags(m->index(0, c)) & Qt::ItemIsUserCheckable)
                haken = c;
        ASSERT_GE(zeile, 0) << "the person list does not show the person";
        ASSERT_GE(haken, 0) << "the person list has no tick column";
        // A click on the row's name ticks that row alone.
        int name = 0;
        while (name == haken || !m->index(zeile, name).data().toString().contains(QStringLiteral("Huber")))
            ++name;
        fokussieren(liste);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(m->index(zeile, name)).center());
        QApplication::processEvents();
        const QModelIndex zelle = m->index(zeile, haken);
        ASSERT_EQ(zelle.data(Qt::CheckStateRole).toInt(), int(Qt::Checked)) << "the person's row takes no tick";
    }

    // "Urlaubsliste ..." of the menu on the person ticked in the person list, only vacation days:
    // the calendar shows the vacation symbol on its two days in March and on no other day.
    void urlaubslisteZeigt() {
        SCOPED_TRACE("Schritt 8: Urlaubsliste");
        ASSERT_NO_FATAL_FAILURE(personAnkreuzen());
        EXPECT_EQ(navigator::hauptlisteMarkiert(), QVector<qint64>{person}) << "the main list does not hand over the ticked person";
        // Listing the node tells the menu's commands that the ticked rows are persons.
        EXPECT_EQ(frame::appContext().nav.akt_ntyp, 8);
        const std::size_t vorher = messages.shown().size();
        messages.answer(n(time::lists::kNurUrlaubstage), ResultYes);
        VorschauMitschnitt vorschau;
        nav::openEntryForm({QStringLiteral("urlaubsliste"), {}, false, false});
        ASSERT_TRUE(vorschau.seiten.has_value()) << "the vacation list shows no pages\n" << messages.textsFrom(vorher).toStdString();
        ASSERT_GT(vorschau.seiten->pageCount(), 0);
        const report::Page& blatt = vorschau.seiten->pages.front();
        // The day columns by their headings' middles.
        std::map<int, double> spalten;
        double kopf = 1e9;
        for (const report::TextRun& t : blatt.texts) {
            bool zahl = false;
            const int tag = t.text.trimmed().toInt(&zahl);
            if (zahl && tag >= 1 && tag <= 31 && (!spalten.count(tag) || t.rect.top() < kopf)) {
                spalten[tag] = t.rect.center().x();
                kopf = std::min(kopf, t.rect.top());
            }
        }
        ASSERT_EQ(spalten.size(), 31u) << vorschau.seiten->dump().toStdString();
        const auto spalteBei = [&](double x) {
            int beste = 0;
            for (const auto& [tag, mitte] : spalten)
                if (beste == 0 || std::abs(mitte - x) < std::abs(spalten[beste] - x))
                    beste = tag;
            return beste;
        };
        // The calendar's lines end above the legend; the legend shows every symbol once.
        double legende = 1e9, maerz = -1;
        for (const report::TextRun& t : blatt.texts) {
            if (t.text.startsWith(QStringLiteral("Zeichenerklärung")))
                legende = t.rect.top();
            if (t.text == QStringLiteral("März"))
                maerz = t.rect.top();
        }
        QStringList urlaubstage;
        for (const report::ImageShape& i : blatt.images)
            if (i.rect.top() < legende && i.source.contains(QStringLiteral("KUGEL5"), Qt::CaseInsensitive))
                urlaubstage << QStringLiteral("%1 %2").arg(std::abs(i.rect.top() - maerz) < 0.5 ? n("März") : QString::number(i.rect.top()))
                                   .arg(spalteBei(i.rect.center().x()));
        urlaubstage.sort();
        EXPECT_EQ(urlaubstage, QStringList({QStringLiteral("März %1").arg(urlaubVon().day()), QStringLiteral("März %1").arg(urlaubVon().day() + 1)}))
            << vorschau.seiten->dump().toStdString();
        bool name = false;
        for (const report::TextRun& t : blatt.texts)
            name = name || t.text.contains(QStringLiteral("Huber"));
        EXPECT_TRUE(name) << vorschau.seiten->dump().toStdString();
    }

    // ---- Reads ------------------------------------------------------------------------------

    QVariant wert(const char* table, const char* feld, const char* key, qint64 id) {
        return db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", feld, table, key), {id});
    }
    QString text(const char* table, const char* feld, const char* key, qint64 id) { return wert(table, feld, key, id).toString().trimmed(); }
    QString betrag(const char* table, const char* feld, const char* key, qint64 id) {
        return QString::number(wert(table, feld, key, id).toDouble(), 'f', 2);
    }

    qint64 modell = 0, person = 0, schritt = 0, vorgang = 0, position = 0, tag = 0;
};

TEST_P(TimeRoad, FromTheModelToThePostCostingAndTheVacationList) {
    ASSERT_NO_FATAL_FAILURE(mandantAnlegen());
    ASSERT_NO_FATAL_FAILURE(modellAnlegen());
    ASSERT_NO_FATAL_FAILURE(personAnlegen());
    ASSERT_NO_FATAL_FAILURE(arbeitsschrittAnlegen());
    ASSERT_NO_FATAL_FAILURE(vorgangAnlegen());
    ASSERT_NO_FATAL_FAILURE(arbeitstagBuchen());
    ASSERT_NO_FATAL_FAILURE(nachkalkulation());
    ASSERT_NO_FATAL_FAILURE(urlaubEintragen());
    ASSERT_NO_FATAL_FAILURE(urlaubslisteZeigt());
    // Every box of the road was one it expects.
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.textsFrom(0).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, TimeRoad, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
