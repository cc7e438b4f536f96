#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/app/program/FormRobot.h"
#include "navigator/services/Hauptliste.h"

#include <QDate>
#include <QDateTime>

#include <memory>

namespace mivo::test {

namespace {

namespace F = mivo::fields;
QString n(const char* name) { return QString::fromUtf8(name); }

// A working day of the person today with one hour line on the order.
qint64 arbeitstag(RobotStamm& stamm) {
    namespace A = F::arbeitszeitist;
    const QDate heute = QDate::currentDate();
    const qint64 tag = stamm.zeile(A::kTable, {{n(A::azi_nperid), stamm.person}, {n(A::azi_ddatum), heute},
                                                {n(A::azi_cvon), QStringLiteral("07:00")}, {n(A::azi_cbis), QStringLiteral("16:00")},
                                                {n(A::azi_npause), 1}});
    namespace I = F::istzeit;
    const QDateTime beginn(heute, QTime(0, 0));
    stamm.zeile(I::kTable, {{n(I::ist_naziid), tag}, {n(I::ist_nperid), stamm.person}, {n(I::ist_nart), 0},
                             {n(I::ist_naufid), stamm.auftrag}, {n(I::ist_tbeginn), beginn}, {n(I::ist_ddatum), beginn},
                             {n(I::ist_nte), 4}, {n(I::ist_derst), QDateTime::currentDateTime()}});
    return tag;
}

// The main window's list with the order ticked, as the order list shows it.
void auftragslisteMarkiert(RobotStamm& stamm) {
    static const int besitzer = 0;
    auto liste = std::make_shared<db::DataSession>(*stamm.db);
    db::Cursor& c = liste->createCursor(QStringLiteral("curerg"), {{QStringLiteral("auswahl"), db::FieldType::Logical},
                                                                   {QStringLiteral("interne_id"), db::FieldType::Integer}});
    c.append();
    c.setValue(QStringLiteral("auswahl"), db::Value(true));
    c.setValue(QStringLiteral("interne_id"), db::Value(stamm.auftrag));
    navigator::setHauptliste(&besitzer, [liste] { return liste->cursor(QStringLiteral("curerg")); });
}

// The order bill of material of the order's position with one line.
std::pair<qint64, qint64> auftragsstueckliste(RobotStamm& stamm) {
    namespace K = F::stueckliste2;
    const qint64 kopf = stamm.zeile(K::kTable, {{n(K::st2_naufid), stamm.auftrag}, {n(K::st2_nadtid), stamm.auftragspos}, {n(K::st2_nmenge), 1}});
    namespace S = F::stueckliste;
    const qint64 linie = stamm.zeile(S::kTable, {{n(S::stu_nst2id), kopf}, {n(S::stu_cpos), QStringLiteral("1")}, {n(S::stu_nuartid), stamm.artikel},
                                                  {n(S::stu_nmenge), 2}});
    return {kopf, linie};
}

}  // namespace

std::vector<RobotAufruf> zeitAufrufe() {
    // The day forms' work step is a booking's of a begun or finished step only; the line the
    // robot adds is an attendance.
    const QMap<QString, QString> schrittDerBuchung{{QStringLiteral("ist_narbid"), QStringLiteral("only for a begun or finished step")}};
    const auto tagesform = [&](const char* form) {
        return RobotAufruf{QString::fromLatin1(form), {}, false, nullptr, {}, false, {}, {}, schrittDerBuchung};
    };
    return {
        tagesform("azist"),
        tagesform("azist3"),
        tagesform("ticketzeiten"),
        // The day form of the project manner on a stored day with one line (new days have
        // none: their line fields wait for "Hinzufügen").
        {QStringLiteral("azist2"), [](RobotStamm& s) { return QVariantList{arbeitstag(s), 0, QDate::currentDate()}; }, true},
        // The history button of the person form.
        {QStringLiteral("azverlauf"), [](RobotStamm& s) { return QVariantList{s.person}; }, true},
        // "bisherige Löhne" of the person form.
        {QStringLiteral("perlohn"), [](RobotStamm& s) { return QVariantList{s.person}; }, true},
        // "Fehlzeit eines Tages" for the person the main window shows, today.
        {QStringLiteral("fehlzeiten"), [](RobotStamm& s) { return QVariantList{0, s.person, 0, QDate::currentDate()}; }, true},
        // The toolbar's "Fehlzeiten" on the marked days of the person shown.
        {QStringLiteral("fehlzeiten2"),
         [](RobotStamm& s) { return QVariantList{s.person, QStringLiteral("curdata"), QVariantList{QDate::currentDate()}}; }},
        // DO fertbestimmungen WITH the order of a print definition; the document form's "Fertigung".
        {QStringLiteral("fertbestimmungen"), [](RobotStamm& s) { return QVariantList{s.auftrag, 0}; }, true},
        {QStringLiteral("fertigung2"), [](RobotStamm& s) { return QVariantList{s.auftrag}; }, true},
        // "PPS" of the order list on the ticked orders.
        {QStringLiteral("fertigungsplanung"),
         [](RobotStamm& s) {
             auftragslisteMarkiert(s);
             return QVariantList{};
         }},
        // "Werker" of the rough planning on a capacity group's week.
        {QStringLiteral("kapaman"),
         [](RobotStamm& s) {
             namespace K = F::kapagrp;
             const qint64 gruppe = s.zeile(K::kTable, {{n(K::kgr_cbez), QStringLiteral("Montage")}});
             int jahr = 0;
             const int woche = QDate::currentDate().weekNumber(&jahr);
             return QVariantList{gruppe, woche, jahr};
         },
         true},
        // The navigator's week planning (node 40) on a position not yet planned.
        {QStringLiteral("planung"), [](RobotStamm& s) { return QVariantList{0, 0, s.auftragspos}; }},
        // "Zeit schätzen" of the document form.
        {QStringLiteral("schaetzzeit"), [](RobotStamm& s) { return QVariantList{s.auftrag}; }, true},
        // "Ändern" of the order bill of material on its line.
        {QStringLiteral("sollzeiten"),
         [](RobotStamm& s) {
             const auto [kopf, linie] = auftragsstueckliste(s);
             return QVariantList{0, linie, kopf};
         },
         true},
        // A day plan of the position opened from the fine planning.
        {QStringLiteral("tagplan"),
         [](RobotStamm& s) {
             namespace T = F::tagplan;
             return QVariantList{s.zeile(T::kTable, {{n(T::tag_nadtid), s.auftragspos}, {n(T::tag_dfert), QDate::currentDate()},
                                                      {n(T::tag_nsoll), 60}, {n(T::tag_nmenge), 2}})};
         },
         true,
         nullptr,
         {},
         false,
         {},
         {},
         {{QStringLiteral("tag_narbid"), QStringLiteral("the work step is shown read-only with its view button")}}},
        // A new order day plan from the navigator's list (its order).
        {QStringLiteral("tagplan2"), [](RobotStamm& s) { return QVariantList{0, s.auftrag}; }, true},
        // "Zeiterfassung" of a leasing order: its work period and its worker.
        {QStringLiteral("zeiterfassung"),
         [](RobotStamm& s) {
             namespace U = F::auftrag;
             db::DataSession(*s.db).updateWhere(n(U::kTable), {{n(U::auf_dadatum), QDate::currentDate().addDays(-4)}},
                                                db::sqlText(u"{} = ?", U::auf_nid), {s.auftrag});
             namespace W = F::auftragdetail2;
             s.zeile(W::kTable, {{n(W::adt_naufid), s.auftrag}, {n(W::adt_nperid), s.person}});
             return QVariantList{s.auftrag};
         },
         true},
        // The main window's "Zeitübertrag" for the person shown.
        {QStringLiteral("zeitübertrag"), [](RobotStamm& s) { return QVariantList{s.person}; }},
        // "Serie" of the task form.
        {QStringLiteral("terminserie"),
         [](RobotStamm& s) {
             namespace T = F::aufgaben;
             return QVariantList{s.zeile(T::kTable, {{n(T::auf_cbetreff), QStringLiteral("Wartung")}, {n(T::auf_ddate), QDate::currentDate()},
                                                      {n(T::auf_nuser), s.person}})};
         },
         true},
        // The vacation list of the ticked persons prints; it has no window of its own.
        {QStringLiteral("urlaubsliste"), {}, false, nullptr, {}, true},
        // The hand-over to the laser machines: their controller software is not here.
        {QStringLiteral("bystronic"), {}, false, nullptr, {}, false, {}, {{QStringLiteral("Übergeben"), QStringLiteral("Steuerung der Laseranlage")}}},
        {QStringLiteral("bystronic_pmc"), {}, false, nullptr, {}, false, {}, {{QStringLiteral("Übergeben"), QStringLiteral("Steuerung der Laseranlage")}}},
        {QStringLiteral("import_bystronic"), {}, false, nullptr, {}, false, {}, {{QStringLiteral("Übergeben"), QStringLiteral("Steuerung der Laseranlage")}}},
    };
}

}  // namespace mivo::test
