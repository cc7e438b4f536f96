#pragma once

#include "tests/navigator/services/TreeTenant.h"

#include "navigator/entries/CopyServices.h"
#include "navigator/entries/EntryCopy.h"
#include "frame/nav/Subsystems.h"

#include <QFile>
#include <QSqlQuery>

namespace mivo::test {

// The navigator tenant with the tables a copy writes, one number range per kind of entry,
// a folder picker answering with one folder, and recording stand-ins for the services of
// other subsystems.
class CopyTenant : public TreeTenant {
protected:
    void SetUp() override {
        TreeTenant::SetUp();
        // stueckliste2 is left out here, so fixtures that copy sales positions also call
        // createOrderBoms().
        createSchemaTables(*db, {"notizen", "aufgaeb", "auftragzusatz", "versand", "versanddetail", "kommunikation", "auftragbestell",
                                 "stueckliste", "artlief", "artikellng", "posgruppen", "adtzusatz", "zeichnungen", "berechtigungen", "istzeit", "istzeit2", "poszuordnung",
                                 "anschrift", "skonto", "waehrung"});
        // logLines() reads copy.log from this same folder. The NavTenant:: prefix selects the
        // directory object, as fixtures also have a folder() method.
        context->context().paths.cdefpath = NavTenant::folder.path();
        context->context().user.cuserlogin = QStringLiteral("anna");
        context->context().user.cusername = QStringLiteral("Anna Berg");
        context->context().user.cuserkz = QStringLiteral("AB");
        range(QStringLiteral("AUF"), QStringLiteral("A####"));
        range(QStringLiteral("ADR"), QStringLiteral("K####"));
        range(QStringLiteral("PER"), QStringLiteral("P####"));
        range(QStringLiteral("ZEI"), QStringLiteral("Z####"));
        range(QStringLiteral("ART"), QStringLiteral("T####"));
        navigator::entries::CopyServices services;
        // Only notes the source id and writes nothing, so a test can tell that the calculation was
        // requested and for which entry.
        services.copycalculation = [this](db::DataSession&, qint64 source, qint64) { calculations << source; };
        services.posKopieren = [this](db::DataSession&, qint64, qint64 source, bool) { positionCopies << source; };
        // Reads the text from the copy, not the source, so the new row must already exist:
        // "Konsole" becomes "Konsole - Kopie".
        services.copyArtikel = [](db::DataSession& s, qint64, qint64 copy) {
            const QString text = s.database().scalar(QStringLiteral("SELECT art_ckbez FROM artikel WHERE art_nid = ?"), {copy}).toString();
            s.updateWhere(QStringLiteral("artikel"), {{QStringLiteral("art_ckbez"), text + QStringLiteral(" - Kopie")}},
                          QStringLiteral("art_nid = ?"), {copy});
        };
        // Without a matching artlief row the answer is an empty SupplierPrice, not an error.
        services.preisSuchen = [](db::DataSession& s, qint64 article, qint64 supplier) {
            QSqlQuery q = s.database().exec(QStringLiteral("SELECT arl_cartnr, arl_ckbez FROM artlief WHERE arl_nartid = ? AND arl_nadrid = ?"),
                                            {article, supplier});
            return q.next() ? navigator::entries::SupplierPrice{q.value(0).toString(), q.value(1).toString()} : navigator::entries::SupplierPrice{};
        };
        // Keeps just the id and the change, so id 7 with "QS erfolgt" is recorded as "7 QS
        // erfolgt".
        services.journal = [this](db::DataSession&, const QString&, qint64 id, const QString& change, const QString&) {
            journal << QStringLiteral("%1 %2").arg(id).arg(change);
        };
        navigator::entries::setCopyServices(services);
    }
    void TearDown() override {
        // The recording lambdas hold `this`, so they are removed before the base class takes the
        // tenant down.
        navigator::entries::setCopyServices({});
        nav::registerSubsystem(QStringLiteral("ordner"), {});
        TreeTenant::TearDown();
    }
    // The order bills of material, which a copy of sales positions looks at.
    void createOrderBoms() { createSchemaTables(*db, {"stueckliste2"}); }
    // Numbers run from 1 to 9999, which fits the four places of masks such as "T####", whose first
    // number is T0001.
    void range(const QString& key, const QString& mask) {
        db->exec(QStringLiteral("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (?, ?, ?, 1, 9999, 1)"),
                 {db->nextId(QStringLiteral("nummern"), QStringLiteral("num_nid")), key, mask});
    }
    // The folder picker choosing the folder (0: none, keeping the source's folders) under the key.
    void pick(qint64 target, const QString& key) {
        // Target and key are captured by value because the handler is called later, during the
        // copy.
        nav::registerSubsystem(QStringLiteral("ordner"), [=](const QVariantMap&, QVariantMap& answer) {
            answer = {{QStringLiteral("nwohin"), target}, {QStringLiteral("ckey"), key}};
            return true;
        });
    }
    // `weitere` names dependent tables as "table,field", for example "auftragdetail,adt_naufid",
    // where the field points to the copied entry. Settings start at their defaults, so a test
    // turns on just the switches it is about.
    navigator::entries::CopyRequest request(int type, const QString& table, const QString& idField, std::vector<qint64> ids, QStringList weitere = {}) {
        navigator::entries::CopyRequest r;
        r.listType = type;
        r.table = table;
        r.idField = idField;
        r.ids = std::move(ids);
        r.weitere = std::move(weitere);
        r.settings = navigator::entries::CopySettings{};
        return r;
    }
    // Runs on the fixture's database unless another one is passed in `on`.
    navigator::entries::CopyOutcome copy(const navigator::entries::CopyRequest& r, db::Database* on = nullptr) { return navigator::entries::eintragKopieren(on ? *on : *db, r, kUser); }
    // A missing row gives an invalid QVariant, which converts to false, 0 or an empty string.
    // Check that the copy exists before relying on such a value.
    QVariant value(const QString& table, const QString& field, qint64 id) {
        QSqlQuery q = db->exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(field, table, keyOf(table)), {id});
        return q.next() ? q.value(0) : QVariant();
    }
    // An unlisted table yields an empty name, which leaves value() with an incomplete WHERE
    // clause, so add a table here before reading it that way.
    static QString keyOf(const QString& table) {
        static const QHash<QString, QString> keys{{"auftrag", "auf_nid"}, {"auftragdetail", "adt_nid"}, {"artikel", "art_nid"},
                                                  {"person", "per_nid"}, {"adresse", "adr_nid"}, {"zeichnungen", "zei_nid"},
                                                  {"bestell", "bes_nid"}, {"bestelldetails", "bdt_nid"}, {"stueckliste", "stu_nid"}};
        return keys.value(table);
    }
    // Table and condition go into the SQL text as they are, while values belong in `params` and
    // are bound to the question marks.
    qint64 rows(const QString& table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {}) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params);
    }
    // An absent file gives an empty list, just like an empty log. Skipping empty parts drops the
    // piece after the last line break, so "a\r\nb\r\n" counts as two lines.
    QStringList logLines() {
        QFile f(NavTenant::folder.filePath(QStringLiteral("copy.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QList<qint64> calculations, positionCopies;
    QStringList journal;
};

}  // namespace mivo::test
