// A new tenant can book absences at once: the absence lookup (type 125) offers the usual
// absence kinds, each of the kind time recording books it by, vacation deducted from the
// entitlement, overtime taken from the overtime account, unpaid leave unpaid. The demo
// tenant, made on top of a new one, has them as well.
#include "frame/core/SessionOptions.h"
#include "frame/nav/MenuBaum.h"
#include "platform/db/ListCursor.h"
#include "schema/Fields.h"
#include "tests/app/program/ProgramTenant.h"
#include "ui/base/LookupConfig.h"
#include "ui/base/LookupSearch.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace mivo {
namespace {

namespace K = fields::kostst;

struct Art {
    QString name;
    int typ = 0;
    bool urlaub = false, ueberstunden = false, unbezahlt = false;
    bool operator==(const Art&) const = default;
};

void PrintTo(const Art& a, std::ostream* os) {
    *os << a.name.toStdString() << " (" << a.typ << (a.urlaub ? ", Urlaub" : "") << (a.ueberstunden ? ", Überstunden" : "")
        << (a.unbezahlt ? ", unbezahlt" : "") << ")";
}

// The absence kinds as the type-125 lookup lists them (nothing typed), by number, with their
// flags from the rows.
std::map<QString, Art> gelistet(db::Database& db) {
    ui::LookupSettings s;
    s.ntype = 125;
    s.canzeigefeld = QString::fromLatin1(K::kos_cbez);
    s.cnummerfeld = QString::fromLatin1(K::kos_nr);
    const ui::LookupConfig c = ui::configureLookup(db, s);
    EXPECT_TRUE(c.valid()) << c.error.toStdString();
    std::map<QString, Art> arten;
    if (!c.valid())
        return arten;
    const auto list = ui::LookupSearch(db, c).typeAhead(QString(), 100);
    list->fetchAll();
    const int idSpalte = list->columnIndex(c.idField);
    for (int i = 0; i < list->rowCount(); ++i) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %8 = ?")
                                  .arg(QString::fromLatin1(K::kos_nr), QString::fromLatin1(K::kos_cbez), QString::fromLatin1(K::kos_ntyp),
                                       QString::fromLatin1(K::kos_lurlaub), QString::fromLatin1(K::kos_lubstd),
                                       QString::fromLatin1(K::kos_lubz), QString::fromLatin1(K::kTable), QString::fromLatin1(K::kos_nid)),
                              {list->value(i, idSpalte).toInt()});
        if (q.next())
            arten[q.value(0).toString().trimmed()] = {q.value(1).toString().trimmed(), q.value(2).toInt(), q.value(3).toBool(),
                                                     q.value(4).toBool(), q.value(5).toBool()};
    }
    return arten;
}

// The boxes' type codes from the shipped registry, for as long as the object lives.
struct Registertypen {
    Registertypen() {
        auto rows = std::make_shared<const std::vector<nav::MenuBaumRow>>(
            nav::readMenuBaum(QStringLiteral(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows);
        ui::setLookupTypeSource([rows](int code) -> std::optional<ui::LookupTypeRow> {
            const nav::MenuBaumRow* row = nav::findType(*rows, code);
            if (!row)
                return std::nullopt;
            return ui::LookupTypeRow{row->nstatus, row->key, row->table, row->katfield, row->filter, row->formular, row->text, row->structkey};
        });
    }
    ~Registertypen() { ui::setLookupTypeSource({}); }
    Registertypen(const Registertypen&) = delete;
    Registertypen& operator=(const Registertypen&) = delete;
};

const std::map<QString, Art> kArten = {
    {QStringLiteral("902"), {QStringLiteral("Urlaub"), 2, true, false, false}},
    {QStringLiteral("903"), {QStringLiteral("Überstundenausgleich"), 3, false, true, false}},
    {QStringLiteral("904"), {QStringLiteral("Krankheit"), 4}},
    {QStringLiteral("905"), {QStringLiteral("Arztbesuch"), 5}},
    {QStringLiteral("906"), {QStringLiteral("Schule"), 6}},
    {QStringLiteral("907"), {QStringLiteral("Unbezahlter Urlaub"), 7, false, false, true}},
    {QStringLiteral("908"), {QStringLiteral("Sonderurlaub"), 8}},
    {QStringLiteral("909"), {QStringLiteral("Lehrgang"), 9}},
};

class NewTenantAbsenceKinds : public test::ProgramTenant {};

TEST_P(NewTenantAbsenceKinds, TheAbsenceLookupOffersTheUsualKinds) {
    const Registertypen typen;
    EXPECT_EQ(gelistet(*db), kArten);
}

INSTANTIATE_TEST_SUITE_P(Engines, NewTenantAbsenceKinds, ::testing::ValuesIn(test::engines()), test::EngineParamName());

TEST(DemoTenantAbsenceKinds, TheDemoTenantHasThemToo) {
    app::registerProgram();
    frame::ScopedAppContext context;
    QTemporaryDir home;
    const frame::NewTenantResult made = frame::createTenantFolder(home.path(), QStringLiteral("demo"), true);
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    auto db = db::Database::open(db::ConnectionInfo::sqlite(QDir(made.folder).filePath(frame::kTenantDatabaseFile)));
    frame::applySessionOptions(*db, {});
    const Registertypen typen;
    EXPECT_EQ(gelistet(*db), kArten);
}

}  // namespace
}  // namespace mivo
