#include "app/DemoTenant.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "schema/Fields.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <stdexcept>

namespace mivo::app {

namespace {

namespace F = mivo::fields;

QString n(const char* name) { return QString::fromUtf8(name); }

// The print settings of a first print that reads as a letter: "Drucken" opens the print dialog
// (not straight the preview) and the letterhead box stands ticked. In the tenant's own settings
// file, which the program reads for this tenant; a firm's own tenant keeps the defaults.
void druckeinstellungen(const QString& folder) {
    ini::IniFile file = ini::IniFile::load(QDir(folder).filePath(QStringLiteral("mivoglob.ini")));
    file.setValue(frame::kSystemSection, QStringLiteral("druckabfrage"), QStringLiteral("1"));
    file.setValue(frame::kSystemSection, QStringLiteral("kopffuss"), QStringLiteral("1"));
    if (!file.ok() || !file.save())
        throw std::runtime_error(QStringLiteral("Die Einstellungsdatei des Demo-Mandanten in %1 kann nicht geschrieben werden.")
                                     .arg(QDir::toNativeSeparators(folder))
                                     .toStdString());
}

// A folder of one entry type below its registry node.
qint64 ordnerAnlegen(db::DataSession& session, const QString& key, const QString& parent, const QString& text, int typ, int art = 0) {
    namespace K = F::kategorien;
    return session.insertRow(n(K::kTable), {{n(K::kat_ckey), key},
                                            {n(K::kat_cparent), parent},
                                            {n(K::kat_ctext), text},
                                            {n(K::kat_ntyp), typ},
                                            {n(K::kat_nart), art},
                                            {n(K::kat_derst), QDate::currentDate()},
                                            {n(K::kat_dlaen), QDateTime::currentDateTime()},
                                            {n(K::kat_nuser), 1}});
}

// What a first purchase needs beyond the firm: the units (the piece first, the default of new
// articles), the home currency, a folder of suppliers with one supplier in it.
void einkaufsgrunddaten(db::DataSession& session) {
    namespace E = F::mengeneinheit;
    const struct {
        const char* bez;
        int typ;
        const char* unece;
    } einheiten[] = {{"Stk", 4, "H87"}, {"m", 1, "MTR"}, {"m²", 2, "MTK"}, {"kg", 3, "KGM"}, {"Std", 5, "HUR"}, {"%", 6, "P1"}};
    for (const auto& e : einheiten)
        session.insertRow(n(E::kTable), {{n(E::ein_cbez), n(e.bez)}, {n(E::ein_ntyp), e.typ}, {n(E::ein_nvpe), 1}, {n(E::ein_cunece), n(e.unece)}});
    namespace W = F::waehrung;
    session.insertRow(n(W::kTable), {{n(W::wae_ckbez), QStringLiteral("EUR")}, {n(W::wae_cbez), QStringLiteral("Euro")}, {n(W::wae_nfaktor), 1}});

    // Address boxes of purchase documents offer the addresses of folders of the kind "Lieferanten".
    const qint64 lieferanten = ordnerAnlegen(session, kDemoLieferantenordner, QStringLiteral("ADR"), QStringLiteral("Lieferanten"), 1, 2);
    namespace R = F::adresse;
    namespace N = F::anschrift;
    namespace Z = F::katzuordnung;
    const qint64 lieferant = session.insertRow(n(R::kTable), {{n(R::adr_cmatch), QStringLiteral("BECKER")},
                                                              {n(R::adr_cname), QStringLiteral("Stahlgroßhandel Becker GmbH")},
                                                              {n(R::adr_cfirma), QStringLiteral("Stahlgroßhandel Becker GmbH")},
                                                              {n(R::adr_cstrasse), QStringLiteral("Hafenstraße 8")},
                                                              {n(R::adr_cplz), QStringLiteral("28217")},
                                                              {n(R::adr_cort), QStringLiteral("Bremen")},
                                                              {n(R::adr_ctel1), QStringLiteral("0421 987654-0")},
                                                              {n(R::adr_cmail), QStringLiteral("einkauf@stahl-becker.de")}});
    session.insertRow(n(N::kTable), {{n(N::ans_nadrid), lieferant},
                                     {n(N::ans_nstans), 0},
                                     {n(N::ans_mans), QStringLiteral("Stahlgroßhandel Becker GmbH\rHafenstraße 8\r28217 Bremen")}});
    session.insertRow(n(Z::kTable), {{n(Z::akt_nzuord), lieferant}, {n(Z::akt_nkatid), lieferanten}, {n(Z::akt_nstatus), 1}});
}

void musterfirmaAnlegen(db::Database& database, const QString& folder) {
    druckeinstellungen(folder);
    namespace R = F::adresse;
    namespace N = F::anschrift;
    namespace B = F::bankvbg;
    frame::applySessionOptions(database, {});  // the tenant's catalog, as every tenant connection gets it
    db::DataSession session(database);
    const qint64 firma = session.insertRow(
        n(R::kTable), {{n(R::adr_leigen), true},
                       {n(R::adr_cname), QStringLiteral("Metallbau Muster GmbH")},
                       {n(R::adr_cfirma), QStringLiteral("Metallbau Muster GmbH")},  // the address list's "Firma"
                       {n(R::adr_cmatch), QStringLiteral("METALLBAU MUSTER GMBH")},
                       {n(R::adr_cstrasse), QStringLiteral("Industriestraße 12")},
                       {n(R::adr_cplz), QStringLiteral("70173")},
                       {n(R::adr_cort), QStringLiteral("Stuttgart")},
                       {n(R::adr_ctel1), QStringLiteral("0711 123456-0")},
                       {n(R::adr_cfax), QStringLiteral("0711 123456-99")},
                       {n(R::adr_cmail), QStringLiteral("info@metallbau-muster.de")},
                       {n(R::adr_cust), QStringLiteral("DE123456789")},
                       {n(R::adr_cstnr), QStringLiteral("99/123/45678")}});
    // The postal block as the address form stores it: lines ended by CR.
    session.insertRow(n(N::kTable), {{n(N::ans_nadrid), firma},
                                     {n(N::ans_nstans), 0},
                                     {n(N::ans_mans), QStringLiteral("Metallbau Muster GmbH\rIndustriestraße 12\r70173 Stuttgart")}});
    session.insertRow(n(B::kTable), {{n(B::ban_nadrid), firma},
                                     {n(B::ban_ntyp), 1},
                                     {n(B::ban_cbank), QStringLiteral("Musterbank Stuttgart")},
                                     {n(B::ban_nblz), 37040044},
                                     {n(B::ban_ckonto), QStringLiteral("0532013000")},
                                     {n(B::ban_ciban), QStringLiteral("DE89370400440532013000")},
                                     {n(B::ban_cbic), QStringLiteral("COBADEFFXXX")}});
    einkaufsgrunddaten(session);
}

}  // namespace

void grunddatenAnlegen(db::Database& database) {
    frame::applySessionOptions(database, {});  // the tenant's catalog, as every tenant connection gets it
    db::DataSession session(database);
    // "Fert.stückliste" files a new order bill of material in a folder of its type.
    ordnerAnlegen(session, kStuecklistenordner, QStringLiteral("AST"), QStringLiteral("Allgemein"), 9500);
}

void registerDemoTenant() { frame::setDemoTenantFiller(musterfirmaAnlegen); }

}  // namespace mivo::app
