/*
 * Each test gets its own scratch database on the engine given as parameter, seeded with one
 * customer and one order. The insert helpers add rows below that order, and bauen() runs the list
 * builder on them with the run state in lauf. The builder puts its questions to a callback that
 * answers from the fixture's fields, so a test sets those fields before it calls bauen(). The
 * callback is installed program-wide, and TearDown() puts the earlier services back.
 */
#pragma once

#include "articles/bom/Registration.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "production/papers/Fertigungsliste.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

// An order with its positions, articles, bills of material, set times, work steps and stages,
// a settings folder, the explosion registered and a scripted choice dialog that answers as the
// test says (and counts how often it was asked).
class FertigungslisteTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"auftrag", "auftragdetail", "adresse", "artikel", "stueckliste", "sollzeit", "arbeitsschritte", "fertigungsstufe",
                                 "stugrp", "kategorien", "katzuordnung", "person", "mengeneinheit", "adtzusatz", "auftragzusatz", "masartikel"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        ctx.tenant.database = db.get();
        // The context gets raw pointers to the database and the settings, so both must outlive it.
        ctx.paths.cdatapath = folder.path();
        settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
        ctx.services.localSettings = settings.get();
        for (const char* k : {"subpos", "Lohnschein verwenden", "toblin_din"})
            frame::saveglobsetting(t(k), QStringLiteral("0"));
        articles::bom::registerBomServices();
        // Kept so that TearDown() can restore it. The replacement below starts from a
        // default-constructed set, not from this one.
        vorher = production::papers::fertiglistendienste();
        production::papers::Fertiglistendienste d;
        // Captures the fixture and reads its fields at the time of the question, so changes made
        // after SetUp() still count.
        d.frage = [this](db::DataSession&, production::papers::Wahlliste& w) {
            // Counted before the cancel check, so a cancelled question counts too.
            ++fragen;
            if (abbrechen)
                return false;
            // Only unticks: entries not named in abwaehlen keep their preset.
            for (auto& [text, an] : w.zeilen)
                if (abwaehlen.contains(text))
                    an = false;
            // Zero or less leaves the list's own sort order in place.
            if (sortierung > 0)
                w.sortierung = sortierung;
            w.zeitenAmEnde = zeitenAmEnde;
            return true;
        };
        production::papers::setFertiglistendienste(std::move(d));
        sitzung = std::make_unique<db::DataSession>(*db);
        kunde = insert("adresse", "adr_nid", {{t("adr_cmatch"), t("MEYER")}, {t("adr_cort"), t("Bremen")}, {t("adr_cname"), t("Meyer GmbH")}});
        auftragId = insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t("4711")}, {t("auf_nadrid"), kunde}, {t("auf_nstatus"), 11}});
    }
    void TearDown() override {
        // Goes first because the installed callback points into this fixture. Then the session
        // goes before its database, and the context before the settings and database it points to.
        production::papers::setFertiglistendienste(vorher);
        sitzung.reset();
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

    static QString t(const char* text) { return QString::fromUtf8(text); }
    qint64 insert(const char* table, const char* key, QVariantMap values) { return insertKeyedRow(*db, t(table), t(key), std::move(values)); }
    qint64 position(const char* npos, double menge, QVariantMap mehr = {}) {
        // Written over mehr, so a caller can't override order, number or quantity there.
        mehr[t("adt_naufid")] = auftragId;
        mehr[t("adt_npos")] = t(npos);
        mehr[t("adt_nmenge")] = menge;
        return insert("auftragdetail", "adt_nid", std::move(mehr));
    }
    qint64 artikel(const char* kurz, QVariantMap mehr = {}) {
        mehr[t("art_ckbez")] = t(kurz);
        mehr[t("art_nnr")] = t(kurz);
        return insert("artikel", "art_nid", std::move(mehr));
    }
    qint64 zeile(qint64 besitzer, qint64 komponente, const char* pos, double menge, QVariantMap mehr = {}) {
        mehr[t("stu_nartid")] = besitzer;
        mehr[t("stu_nuartid")] = komponente;
        mehr[t("stu_cpos")] = t(pos);
        mehr[t("stu_nmenge")] = menge;
        // Without an explicit sort value the position text is used: "2" sorts as 2, while text
        // that is no whole number, such as "1.1", gives 0.
        if (!mehr.contains(t("stu_nsort")))
            mehr[t("stu_nsort")] = QString::fromUtf8(pos).toInt();
        return insert("stueckliste", "stu_nid", std::move(mehr));
    }
    // With te 15, tr 30 and satz 40 the tests expect a wage of (30 + 15) / 60 × 40 = 30. A zeileId
    // of 0 books the time on the article itself instead of one of its lines.
    qint64 zeit(qint64 artikelId, qint64 zeileId, double te, double tr, double satz, QVariantMap mehr = {}) {
        mehr[t("sol_nartid")] = artikelId;
        mehr[t("sol_nstuid")] = zeileId;
        mehr[t("sol_nte")] = te;
        mehr[t("sol_ntr")] = tr;
        mehr[t("sol_nstdsatz")] = satz;
        mehr[t("sol_nmenge")] = 1;
        return insert("sollzeit", "sol_nid", std::move(mehr));
    }
    void setzen(const char* key, const char* value) { frame::saveglobsetting(t(key), t(value)); }

    std::optional<production::papers::Fertigliste> bauen(qint64 adtid, double menge = 0) {
        production::papers::FertiglisteAufruf a;
        a.adtid = adtid;
        a.menge = *db::Decimal::fromDouble(menge);
        // lauf keeps the answers between calls; a test assigns {} to it to be asked again.
        return production::papers::fertiglisteBauen(*sitzung, a, lauf);
    }
    // The values of a column over the rows, header columns included.
    static QStringList spalte(const production::papers::Fertigliste& l, const char* name) {
        QStringList out;
        for (std::size_t r = 0; r < l.zeilen.size(); ++r) {
            const expr::Value v = l.wert(r, t(name));
            // Values neither number nor text become an empty string, so an index in the result
            // stays the row's index.
            out << (v.isNumber() ? v.asDecimal().shortest() : v.isText() ? v.asText().trimmed() : QString());
        }
        return out;
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    std::unique_ptr<db::DataSession> sitzung;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    production::papers::Fertiglistendienste vorher;
    production::papers::Fertiglistenlauf lauf;
    qint64 kunde = 0, auftragId = 0;
    // An uncancelled run asks twice, one cancelled at the first question once.
    int fragen = 0;
    bool abbrechen = false, zeitenAmEnde = true;
    int sortierung = 1;
    // Compared with the full text of an entry, in every question alike, so it can hold kinds of
    // rows as well as categories.
    QSet<QString> abwaehlen;
};

}  // namespace mivo::test
