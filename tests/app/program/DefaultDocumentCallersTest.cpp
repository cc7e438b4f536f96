// "Neu" in a sales folder whose default document the global settings name, as the program
// registers the source: the navigator's opener hands that document to the copy operation;
// a folder naming none, or a document that is gone, opens the empty form.
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/InjectedStandIn.h"
#include "navigator/services/DefaultDocument.h"
#include "frame/nav/MenuBaum.h"
#include "navigator/services/StartForm.h"
#include "navigator/Hauptfrm.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace A = fields::auftrag;

QString s(const char* t) { return QString::fromUtf8(t); }

class DefaultDocumentCallers : public ProgramTenant {
protected:
    qint64 beleg(const char* nummer, bool geloescht = false) {
        const qint64 id = db->nextId(s(A::kTable), s(A::auf_nid));
        db->exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, \"row_deleted\") VALUES (?, ?, ?, ?)", A::kTable, A::auf_nid, A::auf_nstatus,
                             A::auf_cfaufnr),
                 {id, 11, s(nummer), geloescht});
        return id;
    }
};

TEST_P(DefaultDocumentCallers, NewInAFolderCopiesTheDocumentItsSettingNames) {
    frame::ScriptedMessageService m;
    frame::savetestsetting(s("defaultvorgaenge"), s("1"));
    // The sales row of the registry with a form of the test's own, so that the empty form is
    // seen without opening the program's.
    const std::vector<nav::MenuBaumRow> registry =
        nav::parseMenuBaum(s("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem\n"
                             "VK;;Vertrieb;vertrieb;1;0;;;;;;1111\n"
                             "AUF;VK;Aufträge;;2;11;;auftragprobe;;auftrag;auf_nid;1111\n"),
                           s("test"))
            .rows;
    std::vector<nav::EntryFormCall> geoeffnet;
    const InjectedEntryForm probe(s("auftragprobe"), [&geoeffnet](const nav::EntryFormCall& call) {
        geoeffnet.push_back(call);
        return true;
    });
    const qint64 vorlage = beleg("AU-0815");
    beleg("AU-0999", true);
    struct Fall {
        const char* name;
        const char* ordner;
        const char* eintrag;  // the setting of the folder; nullptr: none
        qint64 kopiert;       // the source handed to the copy; 0: the empty form opens
        const char* status;   // the status line's note, if any
    };
    for (const Fall& f : {Fall{"named", "AU_7", "  AU-0815 ", vorlage, ""}, Fall{"none named", "AU_8", nullptr, 0, ""},
                          Fall{"deleted", "AU_9", "AU-0999", 0, "Der Standardvorgang AU-0999 des Ordners ist nicht mehr vorhanden"},
                          Fall{"unknown", "AU_10", "AU-1234", 0, "Der Standardvorgang AU-1234 des Ordners ist nicht mehr vorhanden"}}) {
        SCOPED_TRACE(f.name);
        if (f.eintrag)
            frame::saveglobsetting(s(f.ordner), s(f.eintrag), navigator::kDefaultDocumentSection);
        QStringList status;
        const auto verbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                                 [&status](const QString& t) { status << t; });
        geoeffnet.clear();
        navigator::StartFormContext ctx;
        ctx.db = db.get();
        ctx.registry = &registry;
        ctx.akt_typ = 11;
        ctx.akt_key = s(f.ordner);
        ctx.akt_kat = 7;
        ctx.nuser = 1;
        std::vector<qint64> kopiert;
        ctx.copyDefaultDocument = [&kopiert](qint64 source) {
            kopiert.push_back(source);
            return source + 1000;
        };
        const navigator::StartFormOutcome out = navigator::startform(ctx, -1, false);
        QObject::disconnect(verbindung);
        EXPECT_EQ(kopiert, f.kopiert ? std::vector<qint64>{f.kopiert} : std::vector<qint64>{});
        EXPECT_EQ(out.result, f.kopiert != 0);
        EXPECT_EQ(geoeffnet.size(), f.kopiert ? 0u : 1u) << "the empty form";
        if (*f.status) {
            EXPECT_TRUE(status.join(s(" | ")).contains(s(f.status))) << status.join(s(" | ")).toStdString();
        }
        EXPECT_TRUE(m.problems().isEmpty()) << m.problems().join(s(" | ")).toStdString();
    }
    frame::savetestsetting(s("defaultvorgaenge"), s("0"));
}

// The picker's "Neu" in a folder whose default document the settings name, clicked as a user
// clicks it: the document is copied into that folder, the copy opens in its form over the picker,
// and OK answers the copy.
TEST_P(DefaultDocumentCallers, ThePickersNewEntryIsTheCopyOfTheFoldersDefaultDocument) {
    frame::ScriptedMessageService m;
    frame::savetestsetting(s("defaultvorgaenge"), s("1"));
    const std::vector<nav::MenuBaumRow> registry =
        nav::parseMenuBaum(s("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem\n"
                             "VK;;Vertrieb;vertrieb;1;0;;;;;;1111\n"
                             "AUF;VK;Aufträge;;2;11;;auftragprobe;;auftrag;auf_nid;1111\n"),
                           s("test"))
            .rows;
    std::vector<nav::EntryFormCall> geoeffnet;
    const InjectedEntryForm probe(s("auftragprobe"), [&geoeffnet](const nav::EntryFormCall& call) {
        geoeffnet.push_back(call);
        return true;
    });
    const qint64 vorlage = beleg("AU-0815");
    frame::saveglobsetting(s("AUF"), s("AU-0815"), navigator::kDefaultDocumentSection);
    frame::appContext().pick = {};
    navigator::Auswahl picker(*db, registry, 11, nullptr);
    auto* neu = picker.findChild<QPushButton*>(s("neu"));
    ASSERT_TRUE(neu);
    QTimer::singleShot(0, &picker, [&] {
        ASSERT_TRUE(neu->isEnabled());
        QTest::mouseClick(neu, Qt::LeftButton);
        QTest::mouseClick(picker.haupt().okButton(), Qt::LeftButton);
    });
    picker.exec();
    const QVariant kopie = db->scalar(db::sqlText(u"SELECT MAX({}) FROM {} WHERE \"row_deleted\" = %1", A::auf_nid, A::kTable)
                                          .arg(db->falseLiteral()));
    ASSERT_GT(kopie.toLongLong(), vorlage) << "a copy was made" << m.shownTexts().join(s(" | ")).toStdString();
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0].args.value(0).toLongLong(), kopie.toLongLong()) << "the copy opens, not an empty form";
    EXPECT_TRUE(geoeffnet[0].modal) << "over the picker";
    EXPECT_EQ(frame::appContext().pick.nnummer, kopie.toLongLong()) << "OK answers the copy";
    EXPECT_FALSE(m.shownTexts().contains(s("nicht verfügbar"))) << m.shownTexts().join(s(" | ")).toStdString();
    frame::savetestsetting(s("defaultvorgaenge"), s("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DefaultDocumentCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
