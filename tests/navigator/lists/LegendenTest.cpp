// Each line of a list's colour legend looks exactly as the list paints a row of that meaning.
#include "navigator/lists/Legenden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace mivo::navigator::lists;

namespace {

// One legend line and a row that should look like it. The text finds the line, the two booleans
// choose the legend, and type code, flags and tick decide how the row is painted.
struct Fall {
    const char* text;
    bool personen;
    bool durchstreichen;
    int typeCode;
    std::vector<std::pair<const char*, QVariant>> flags;  // logical or numeric marker columns of the row
    bool ticked = false;
};

TEST(Legenden, EveryLineMatchesTheRowColours) {
    // Some rows carry competing flags to fix which one wins: a call order that is also in
    // production is painted as a call order. For the deadline, intern_anzahl 2 means overdue and 3
    // means today or tomorrow.
    const std::vector<Fall> faelle = {
        {"Ausgeschieden (Austrittsdatum überschritten)", true, true, 8, {{"intern_erledigt", true}}},
        {"Ausgeschieden (Austrittsdatum überschritten)", true, false, 8, {{"intern_erledigt", true}}},
        {"Erledigt", false, true, 11, {{"intern_erledigt", true}, {"intern_abruf", false}, {"intern_lprod", false}}},
        {"Erledigt", false, false, 13, {{"intern_erledigt", true}}},
        {"Abrufauftrag", false, true, 11, {{"intern_erledigt", false}, {"intern_abruf", true}, {"intern_lprod", true}}},
        {"In Produktion", false, true, 11, {{"intern_abruf", false}, {"intern_lprod", true}}},
        {"Termin überschritten", false, true, 12, {{"intern_erledigt", false}, {"intern_anzahl", 2}}},
        {"Termin heute oder morgen", false, true, 12, {{"intern_erledigt", false}, {"intern_anzahl", 3}}},
        {"Markierte Zeile", false, true, 11, {{"intern_erledigt", false}}, true},
        {"Markierte Zeile", true, false, 8, {{"intern_erledigt", false}}, true},
    };
    // Texts checked per legend, keyed by the two booleans. A set, so that a line checked twice
    // counts once.
    std::map<std::pair<bool, bool>, std::set<QString>> geprueft;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.text) + (f.durchstreichen ? " struck" : " green"));
        QStringList names{QStringLiteral("auswahl"), QStringLiteral("Nummer"), QStringLiteral("interne_id")};
        std::vector<ColumnKind> kinds{ColumnKind::Logical, ColumnKind::Text, ColumnKind::Integer};
        std::vector<QVariant> row{f.ticked, QStringLiteral("4711"), qint64(1)};
        // Marker columns are appended behind the three fixed ones, so the id stays at index 2 and
        // the painted cell at column 1, whatever the flags.
        for (const auto& [name, value] : f.flags) {
            names << QString::fromLatin1(name);
            kinds.push_back(value.typeId() == QMetaType::Bool ? ColumnKind::Logical : ColumnKind::Integer);
            row.push_back(value);
        }
        ResultSet rows(names, kinds, 2);
        rows.setRows({row});
        // The setting is the negation of the field: "1" switches striking out off.
        const QHash<QString, QString> settings{{QStringLiteral("nichtstreichen"), f.durchstreichen ? QStringLiteral("0") : QStringLiteral("1")}};
        const CellStyle painted = RowColours(rows, f.typeCode, settings).style(0, 1, f.ticked);

        const auto eintraege = legende(f.personen, f.durchstreichen);
        const auto it = std::find_if(eintraege.begin(), eintraege.end(), [&](const Legendeneintrag& e) { return e.text == QString::fromUtf8(f.text); });
        ASSERT_NE(it, eintraege.end());
        geprueft[{f.personen, f.durchstreichen}].insert(it->text);
        EXPECT_EQ(it->stil.strikeOut, painted.strikeOut);
        // A legend line without a colour of its own makes no statement about it, so only valid
        // colours are compared; striking out is compared in every case.
        if (it->stil.foreground.isValid()) {
            EXPECT_EQ(it->stil.foreground, painted.foreground);
        }
        if (it->stil.background.isValid()) {
            EXPECT_EQ(it->stil.background, painted.background);
        }
        EXPECT_TRUE(it->stil.foreground.isValid() || it->stil.background.isValid() || it->stil.strikeOut) << "a line that shows nothing";
    }
    // Comparing with the legend's size makes a new line without a case fail here. The cases above
    // give six texts for documents and two for persons.
    const std::size_t belege = geprueft[std::make_pair(false, true)].size(), personen = geprueft[std::make_pair(true, false)].size();
    EXPECT_EQ(belege, legende(false, true).size()) << "every line of the document legend is checked";
    EXPECT_EQ(personen, legende(true, false).size()) << "every line of the person legend is checked";
}

}  // namespace
