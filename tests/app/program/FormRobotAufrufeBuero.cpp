// The office, exchange and list forms as their callers open them: over the main list's ticked
// rows, over the list as shown, from an open form's session, or with the ids a toolbar button
// passes.
#include "frame/core/AppContext.h"
#include "office/archive/Kundenarchivverweise.h"
#include "office/documents/ExternDaten.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "tests/app/program/FormRobot.h"
#include "ui/base/StandardForm.h"
#include "navigator/services/Hauptliste.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <stdexcept>

namespace mivo::test {

namespace {

namespace F = mivo::fields;
QString n(const char* name) { return QString::fromUtf8(name); }

// The main window's list with the given rows ticked, as the toolbar's forms read it. It lives
// as long as the robot's process: the form reads it while it is open.
void hauptlisteMarkieren(RobotStamm& stamm, const std::vector<qint64>& markiert) {
    auto* liste = new db::DataSession(*stamm.db);
    db::Cursor& erg = liste->createCursor(QStringLiteral("curerg"), {{QStringLiteral("auswahl"), db::FieldType::Logical},
                                                                     {QStringLiteral("interne_id"), db::FieldType::Integer}});
    for (qint64 id : markiert) {
        erg.append();
        erg.setValue(QStringLiteral("auswahl"), db::Value(true));
        erg.setValue(QStringLiteral("interne_id"), db::Value(id));
    }
    erg.first();
    navigator::setHauptliste(liste, [&erg] { return &erg; });
}

qint64 umsatzsteuer(db::DataSession& s) {
    namespace U = F::umsatzsteuer;
    return s.insertRow(n(U::kTable), {{n(U::ums_nsatz), 19}, {n(U::ums_ccode), QStringLiteral("V19")},
                                      {n(U::ums_cbez), QStringLiteral("19 %")}, {n(U::ums_cerlkto), QStringLiteral("8400")}});
}

// An incoming invoice of the supplier, with its expense account and VAT rate.
qint64 eingangsrechnung(RobotStamm& stamm) {
    db::DataSession s(*stamm.db);
    namespace E = F::eingangsrg;
    const qint64 konto = s.insertRow(n(F::konten::kTable), {{n(F::konten::kon_ckonto), QStringLiteral("3400")},
                                                            {n(F::konten::kon_cbez), QStringLiteral("Wareneingang")}});
    return s.insertRow(n(E::kTable), {{n(E::erg_nart), 0},
                                      {n(E::erg_crgnr), QStringLiteral("ER-0001")},
                                      {n(E::erg_nadrid), stamm.lieferant},
                                      {n(E::erg_nust), umsatzsteuer(s)},
                                      {n(E::erg_nkonid), konto},
                                      {n(E::erg_ddatum), QDate::currentDate()},
                                      {n(E::erg_dnetto), QDate::currentDate().addDays(30)},
                                      {n(E::erg_nrgnetto), 100},
                                      {n(E::erg_nmwst), 19},
                                      {n(E::erg_nrgbrutto), 119}});
}

// A small outside database in the temporary folder, reached over ODBC as the outside-data
// form sets it up: connection, then the view's query.
QString aussenansicht(RobotStamm& stamm) {
    const QString datei = QDir(frame::appContext().paths.ctempdir).filePath(QStringLiteral("altbestand.db"));
    {
        QSqlDatabase alt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("robot-altbestand"));
        alt.setDatabaseName(datei);
        if (!alt.open())
            throw std::runtime_error("altbestand.db lässt sich nicht anlegen");
        QSqlQuery q(alt);
        q.exec(QStringLiteral("CREATE TABLE kunden (kname VARCHAR(40), kort VARCHAR(40))"));
        q.exec(QStringLiteral("INSERT INTO kunden VALUES ('Altkunde', 'Hof')"));
        alt.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("robot-altbestand"));
    namespace od = office::documents;
    od::ExterneVerbindung v;
    v.name = QStringLiteral("Altbestand");
    v.datenquelle = QStringLiteral("Driver=SQLite3;Database=%1;").arg(datei);
    od::ExterneAnsicht a = od::ansichtOeffnen(*stamm.db, QStringLiteral("ANSICHT_ALTKUNDEN"));
    a.verbindung = od::verbindungSpeichern(*stamm.db, v, false);
    a.sql = QStringLiteral("SELECT kname, kort FROM kunden");
    od::ansichtSpeichern(*stamm.db, a);
    return a.name;
}

// The form the user works in, the position open in its session; the text editor edits its field.
void offenesFormular(RobotStamm& stamm) {
    ui::FormSetup setup;
    setup.database = stamm.db;
    setup.formName = QStringLiteral("position");
    auto* form = new ui::StandardForm(setup);
    namespace D = F::auftragdetail;
    form->session().openTable(n(D::kTable), n(D::kTable), db::OpenSpec::byKey(n(D::adt_nid), stamm.auftragspos)).first();
    form->show();
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
}

}  // namespace

std::vector<RobotAufruf> bueroAufrufe() {
    return {
        {QStringLiteral("artikel_import_logikal"), {}, true,
         "kein Fenster: übernimmt die Einkaufsdaten aus der Access-Artikeldatei des Konstruktionsprogramms und meldet nur das "
         "Ergebnis; eine solche Datei schreibt hier kein Werkzeug"},
        {QStringLiteral("atapi"), {}, true, "braucht ein Telefoniegerät, das es hier nicht gibt"},
        {QStringLiteral("logi_listen"), {}, true, "braucht die Programmbibliothek des Konstruktionsprogramms"},
        {QStringLiteral("logikalimport"), {}, true,
         "Fortschrittsfenster ohne Eingaben: importiert den Positionsexport des Konstruktionsprogramms beim Zeigen und schließt sich selbst"},
        {QStringLiteral("logikalimport_2"), {}, true,
         "Fortschrittsfenster ohne Eingaben: importiert den Positionsexport neben der Positionsdatei des Konstruktionsprogramms beim "
         "Zeigen und schließt sich selbst"},
        {QStringLiteral("logikalimport_3"), {}, true,
         "Fortschrittsfenster ohne Eingaben: importiert den Positionsexport neben der Positionsdatei des Konstruktionsprogramms beim "
         "Zeigen und schließt sich selbst"},
        // The bill-of-material tree's info button on a line the construction program gave cut data.
        {QStringLiteral("logikal_zusatz"),
         [](RobotStamm& stamm) {
             const qint64 zeile = stamm.zeile("stueckliste", {{QStringLiteral("stu_nartid"), stamm.artikel},
                                                              {QStringLiteral("stu_nuartid"), stamm.artikel},
                                                              {QStringLiteral("stu_cpos"), QStringLiteral("001")}});
             stamm.zeile("stueckliste_logikal", {{QStringLiteral("stl_nstuid"), zeile}, {QStringLiteral("stl_ncutl1"), 45}});
             return QVariantList{zeile};
         },
         true},
        {QStringLiteral("maxdataimport"), {}, true,
         "Fortschrittsfenster ohne Eingaben: holt die Artikelliste beim Webdienst des Lieferanten und schließt sich selbst"},
        {QStringLiteral("wscad3"), {}, true,
         "liest nur die Access-Datenbank des Elektro-CAD-Programms (Felder schreibgeschützt); eine solche Datei schreibt hier kein Werkzeug"},
        // The toolbar's "Fibu-Übergabe" over the ticked incoming invoices (list -71).
        {QStringLiteral("erg_buchen_khk"),
         [](RobotStamm& stamm) {
             hauptlisteMarkieren(stamm, {eingangsrechnung(stamm)});
             frame::appContext().nav.akt_ntyp = -71;
             return QVariantList{};
         },
         true},
        // ... and over the ticked invoices (list -68).
        {QStringLiteral("reg_buchen_khk"),
         [](RobotStamm& stamm) {
             db::DataSession s(*stamm.db);
             namespace A = F::adresse;
             const qint64 debitor = s.insertRow(n(A::kTable), {{n(A::adr_cmatch), QStringLiteral("DEBITOR")},
                                                               {n(A::adr_cname), QStringLiteral("Metallbau Debitor")},
                                                               {n(A::adr_cort), QStringLiteral("Hof")},
                                                               {n(A::adr_cdeb), QStringLiteral("10001")}});
             namespace U = F::auftrag;
             const qint64 rechnung = s.insertRow(n(U::kTable), {{n(U::auf_nstatus), 13},
                                                                {n(U::auf_cfaufnr), QStringLiteral("RE-0001")},
                                                                {n(U::auf_nadrid), debitor},
                                                                {n(U::auf_nust), umsatzsteuer(s)},
                                                                {n(U::auf_nwert), 250},
                                                                {n(U::auf_lfestpreis), true},
                                                                {n(U::auf_derst), QDate::currentDate()},
                                                                {n(U::auf_deing), QDate::currentDate()}});
             hauptlisteMarkieren(stamm, {rechnung});
             frame::appContext().nav.akt_ntyp = -68;
             return QVariantList{};
         },
         true},
        // "Feldzuordnung" of the outside-data form: the view's name and the entry type.
        {QStringLiteral("feldzuordnung"), [](RobotStamm& stamm) { return QVariantList{aussenansicht(stamm), 1}; }, true},
        // The toolbar's "XML" on the address list: its table, id field and type code.
        {QStringLiteral("xml"), [](RobotStamm&) { return QVariantList{n(F::adresse::kTable), n(F::adresse::adr_nid), 1}; }, true},
        // "Eigene Reports" of the print dialog of an order.
        {QStringLiteral("ureps"), [](RobotStamm&) { return QVariantList{11}; }, true},
        // A new cash-book entry in the navigator's year folder.
        {QStringLiteral("kassenbuch"),
         [](RobotStamm& stamm) {
             namespace K = F::kategorien;
             const QString jahr = QString::number(QDate::currentDate().year());
             const qint64 ordner = db::DataSession(*stamm.db).insertRow(
                 n(K::kTable), {{n(K::kat_ctext), jahr}, {n(K::kat_ntyp), 67}, {n(K::kat_ckey), QStringLiteral("KAS_") + jahr}});
             return QVariantList{0, ordner};
         },
         false},
        // The toolbar's "DTAUS" over the ticked incoming invoices (list 32); the supplier has a bank.
        {QStringLiteral("dtaus"),
         [](RobotStamm& stamm) {
             namespace B = F::bankvbg;
             db::DataSession(*stamm.db).insertRow(n(B::kTable), {{n(B::ban_nadrid), stamm.lieferant},
                                                                 {n(B::ban_ntyp), 1},
                                                                 {n(B::ban_ckonto), QStringLiteral("1234567")},
                                                                 {n(B::ban_nblz), 60050101},
                                                                 {n(B::ban_cbank), QStringLiteral("Landesbank")}});
             hauptlisteMarkieren(stamm, {eingangsrechnung(stamm)});
             frame::appContext().nav.akt_ntyp = 32;
             return QVariantList{};
         },
         true},
        // "Export Excel" over the address list as shown.
        {QStringLiteral("exfilter"),
         [](RobotStamm& stamm) {
             const std::vector<std::pair<qint64, QString>> zeilen{{stamm.kunde, QStringLiteral("KUNDE")},
                                                                  {stamm.lieferant, QStringLiteral("LIEFERANT")}};
             navigator::setListenKopie(stamm.db, [zeilen](db::DataSession& s) {
                 db::Cursor& erg = s.createCursor(QStringLiteral("curerg"), {{QStringLiteral("auswahl"), db::FieldType::Logical},
                                                                             {QStringLiteral("interne_id"), db::FieldType::Integer},
                                                                             {n(F::adresse::adr_cmatch), db::FieldType::Character, 20}});
                 for (const auto& [id, match] : zeilen) {
                     erg.append();
                     erg.setValue(QStringLiteral("auswahl"), db::Value(false));
                     erg.setValue(QStringLiteral("interne_id"), db::Value(id));
                     erg.setValue(n(F::adresse::adr_cmatch), db::Value(match));
                 }
                 erg.first();
                 return true;
             });
             return QVariantList{1};
         },
         true},
        // "Freifelder" and the address hand-over over the ticked addresses.
        {QStringLiteral("freifelder"), [](RobotStamm& stamm) { return QVariantList{QVariant(QVariantList{stamm.kunde, stamm.lieferant})}; },
         true},
        {QStringLiteral("tessavorn"), [](RobotStamm& stamm) { return QVariantList{QVariant(QVariantList{stamm.kunde})}; }, true},
        // The customer's archive: a folder of saved messages holding one.
        {QStringLiteral("tobit"),
         [](RobotStamm& stamm) {
             const QString ordner = QDir(frame::appContext().paths.ctempdir).filePath(QStringLiteral("mailablage"));
             QDir().mkpath(ordner);
             QFile mail(QDir(ordner).filePath(QStringLiteral("anfrage.eml")));
             if (!mail.open(QIODevice::WriteOnly))
                 throw std::runtime_error("anfrage.eml lässt sich nicht schreiben");
             mail.write("From: Schlosserei Kunde <kunde@example.org>\r\nTo: vertrieb@example.org\r\nSubject: Anfrage Gitter\r\n"
                        "Date: Mon, 2 Mar 2026 09:00:00 +0100\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nBitte um ein Angebot.\r\n");
             mail.close();
             db::DataSession s(*stamm.db);
             office::archive::verweisAnlegen(s, stamm.kunde, office::archive::kMailablage, ordner, QStringLiteral("Mailablage"));
             return QVariantList{stamm.kunde};
         },
         false},
        // "Neue Notiz" on the address list.
        {QStringLiteral("notiz"), [](RobotStamm& stamm) { return QVariantList{stamm.kunde, 1}; }, true},
        // The position editor's long-text button.
        {QStringLiteral("text"),
         [](RobotStamm& stamm) {
             offenesFormular(stamm);
             return QVariantList{n(F::auftragdetail::kTable) + QStringLiteral(".") + n(F::auftragdetail::adt_mpos), QString()};
         },
         true},
        // The fax and mail settings list the server's folders: no mail server runs here.
        {QStringLiteral("tob_einst"), {}, false, nullptr, {}, false, {}, {{QStringLiteral("..."), QStringLiteral("Mailserver")}}},
    };
}

}  // namespace mivo::test
