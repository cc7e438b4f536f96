#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "tests/app/program/FormRobot.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QWidget>

namespace mivo::test {

namespace {

namespace F = mivo::fields;
QString n(const char* name) { return QString::fromUtf8(name); }

// A labour-leasing order of the customer and the hours unit its positions are kept in.
qint64 leiharbeitsauftrag(RobotStamm& stamm) {
    db::DataSession s(*stamm.db);
    namespace E = F::mengeneinheit;
    s.insertRow(n(E::kTable), {{n(E::ein_cbez), QStringLiteral("Std")}, {n(E::ein_ntyp), 5}});
    namespace U = F::auftrag;
    return s.insertRow(n(U::kTable), {{n(U::auf_nstatus), 11},
                                      {n(U::auf_cfaufnr), QStringLiteral("AU-0002")},
                                      {n(U::auf_nadrid), stamm.kunde},
                                      {n(U::auf_lauel), true},
                                      {n(U::auf_derst), QDate::currentDate()}});
}

// The document form on the order, the active window: the dialogs that edit its row work in its
// session. It stays open behind the dialog.
void belegformOeffnen(const RobotStamm& stamm) {
    frame::ScriptedMessageService stumm;
    nav::openEntryForm({QStringLiteral("auftrag"), {stamm.auftrag}, false, false});
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QStringLiteral("auftrag")) {
            w->activateWindow();
            QApplication::setActiveWindow(w);
        }
    QApplication::processEvents();
}

}  // namespace

std::vector<RobotAufruf> verkaufAufrufe() {
    return {
        // "Berechnen" of the invoice list: a labour-leasing order with unbilled finished work.
        {QStringLiteral("zeitenberechnen"),
         [](RobotStamm& s) {
             namespace U = F::auftrag;
             const qint64 leih = s.zeile(U::kTable, {{n(U::auf_nstatus), 3011}, {n(U::auf_cfaufnr), QStringLiteral("AÜ-1")},
                                                     {n(U::auf_nadrid), s.kunde}, {n(U::auf_deing), QDate::currentDate()}});
             namespace I = F::istzeit;
             const QDateTime heute(QDate::currentDate(), QTime(8, 0));
             s.zeile(I::kTable, {{n(I::ist_naufid), leih}, {n(I::ist_nperid), s.person}, {n(I::ist_nart), 2}, {n(I::ist_ddatum), heute},
                                  {n(I::ist_nte), 4}});
             return QVariantList{};
         },
         true},
        // "mehrere Beschichtungen zufügen" of the bill-of-material page on a line of the article.
        {QStringLiteral("stbeschichtungen"),
         [](RobotStamm& s) {
             namespace S = F::stueckliste;
             return QVariantList{s.zeile(S::kTable, {{n(S::stu_nartid), s.artikel}, {n(S::stu_cpos), QStringLiteral("1")}, {n(S::stu_nmenge), 1}})};
         },
         true},
        // The print run's follow-up and the document's instalments: the document, modal.
        {QStringLiteral("abschlaege"), [](RobotStamm& s) { return QVariantList{s.auftrag}; }, true},
        // "Hinzufügen" of the document form: address, target, kind, revision, parent group.
        {QStringLiteral("allepos"), [](RobotStamm& s) { return QVariantList{s.kunde, s.auftrag, 11, false, 0}; }, true},
        // The document texts, over the open document form.
        {QStringLiteral("auftext"),
         [](RobotStamm& s) {
             belegformOeffnen(s);
             return QVariantList{s.auftrag};
         },
         true},
        // The document form's extra fields.
        {QStringLiteral("aufzusatz"), [](RobotStamm& s) { return QVariantList{s.auftrag}; }, true},
        // The conditions page: a new retention of the stored document.
        {QStringLiteral("einbehalt"), [](RobotStamm& s) { return QVariantList{0, s.auftrag}; }, true},
        // "Kalkulation" of the document form.
        {QStringLiteral("kalkgesamt"), [](RobotStamm& s) { return QVariantList{s.auftrag}; }, true},
        // The position editor's "Fertigung", "Quoten" and "Vorgänge".
        {QStringLiteral("fertigung"), [](RobotStamm& s) { return QVariantList{s.auftragspos}; }, true},
        {QStringLiteral("quotproz"), [](RobotStamm& s) { return QVariantList{s.auftragspos}; }, true},
        {QStringLiteral("uauftrag2"), [](RobotStamm& s) { return QVariantList{s.auftragspos, 11}; }, true},
        // The document list's position: edit the stored one.
        {QStringLiteral("position"), [](RobotStamm& s) { return QVariantList{s.auftragspos}; }},
        // The document form's quick entry into the document, no group.
        {QStringLiteral("position_schnell"), [](RobotStamm& s) { return QVariantList{s.auftrag, 0}; }, true},
        // A group of the document, as the position tree edits it.
        {QStringLiteral("posgrp"),
         [](RobotStamm& s) {
             namespace G = F::posgruppen;
             const qint64 gruppe = db::DataSession(*s.db).insertRow(
                 n(G::kTable), {{n(G::pog_naufid), s.auftrag}, {n(G::pog_cgrp), QStringLiteral("Gruppe 1")}, {n(G::pog_nsort), 1}});
             return QVariantList{gruppe, s.auftrag};
         },
         true},
        // A new calculation of a project document.
        {QStringLiteral("positionk"),
         [](RobotStamm& s) {
             namespace U = F::auftrag;
             const qint64 projekt = db::DataSession(*s.db).insertRow(n(U::kTable), {{n(U::auf_nstatus), 777},
                                                                                     {n(U::auf_cfaufnr), QStringLiteral("PR-0001")},
                                                                                     {n(U::auf_nadrid), s.kunde},
                                                                                     {n(U::auf_derst), QDate::currentDate()}});
             return QVariantList{0, projekt};
         }},
        // A labour-leasing order: a new worker and a new hours position.
        {QStringLiteral("pos_aül"), [](RobotStamm& s) { return QVariantList{0, leiharbeitsauftrag(s)}; }, true},
        {QStringLiteral("pos_reg"), [](RobotStamm& s) { return QVariantList{0, leiharbeitsauftrag(s), 0, 0}; }, true},
        // The incoming invoice's partial payments.
        {QStringLiteral("teilzahl"),
         [](RobotStamm& s) {
             namespace E = F::eingangsrg;
             const qint64 rechnung = db::DataSession(*s.db).insertRow(n(E::kTable), {{n(E::erg_nadrid), s.lieferant},
                                                                                      {n(E::erg_crgnr), QStringLiteral("ER-0001")},
                                                                                      {n(E::erg_ddatum), QDate::currentDate()},
                                                                                      {n(E::erg_nrgbrutto), 119},
                                                                                      {n(E::erg_nrgnetto), 100}});
             return QVariantList{rechnung};
         },
         true},
        // The production papers of an order asked for by its number: they print, no window opens.
        {QStringLiteral("druckpos"), {}, false, nullptr,
         [](frame::ScriptedMessageService& m) { m.answerInput(QStringLiteral("AU-0001")); }, true},
    };
}

}  // namespace mivo::test
