// The headers a user reads over the navigator's lists and the detail grids, taken from the
// models the grids show: German words with blanks, never the names the statements give their
// columns.
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRefresh.h"
#include "navigator/lists/DetailTableModel.h"
#include "navigator/lists/GridSetup.h"
#include "navigator/lists/ResultTableModel.h"

#include <gtest/gtest.h>

namespace mivo::navigator::lists {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct Kopf {
    const char* name;
    const char* kopf;
};

ResultSet spalten(const std::vector<Kopf>& koepfe, bool mitId) {
    QStringList names;
    std::vector<ColumnKind> kinds;
    for (const Kopf& k : koepfe) {
        names << u(k.name);
        kinds.push_back(ColumnKind::Text);
    }
    if (mitId) {
        names << u("interne_id");
        kinds.push_back(ColumnKind::Integer);
    }
    ResultSet rows(names, kinds, mitId ? int(names.size()) - 1 : -1);
    std::vector<QVariant> zeile(std::size_t(names.size()), QVariant(QString()));
    if (mitId)
        zeile.back() = qint64(1);
    rows.setRows({zeile});
    return rows;
}

QString kopf(const QAbstractItemModel& m, int c) { return m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(); }

// Detail grids: the contacts page, the supplier prices, the positions of offers and orders,
// the invoices of a payment.
TEST(ColumnCaptions, DetailGridsHeadTheirColumnsInWords) {
    const std::vector<Kopf> faelle = {
        {"Telefon_privat", "Telefon privat"}, {"Preisänderung_am", "Preisänderung am"}, {"poslv", "Pos. lt. LV"},
        {"erhalten_am", "Erhalten am"},       {"tats_Liefertermin", "Tats. Liefertermin"}, {"Skonto1_bis", "Skonto1 bis"},
        {"Position", "Position"},             {"auftrag", "Auftrag"},                      {"EK", "Ek"},
    };
    const ResultSet list = spalten({}, true);
    DetailRequest r;
    r.typeCode = 10;
    r.list = &list;
    r.setting = [](const QString&, const QString& fallback, const QString&) { return fallback; };
    DetailGrid g(spalten(faelle, false));
    finishDetail({r, 10, 1, true}, g);
    ResultSet rows = g.rows;
    const DetailTableModel fertig(rows, g);
    const DetailTableModel roh(rows, DetailGrid(rows));  // a grid the common end did not lay out
    for (int c = 0; c < int(faelle.size()); ++c) {
        SCOPED_TRACE(faelle[std::size_t(c)].name);
        EXPECT_EQ(kopf(fertig, c), u(faelle[std::size_t(c)].kopf));
        EXPECT_EQ(kopf(roh, c), u(faelle[std::size_t(c)].kopf));
    }
}

// Navigator lists: the article lists' own columns and the work orders' "auftrag" and "pos".
TEST(ColumnCaptions, ListColumnsTheStatementsNameReadAsWords) {
    const std::vector<Kopf> faelle = {
        {"Artikelnr_Lieferant", "Artikelnr. Lieferant"}, {"EP_vormonat", "EP Vormonat"}, {"einheit2", "Einheit 2"},
        {"auftrag", "Auftrag"},                          {"pos", "Pos"},                  {"kunde", "Kunde"},
        {"Lieferadresse_kurz", "Lieferadresse kurz"},
    };
    const ResultSet rows = spalten(faelle, true);
    const ResultTableModel model(rows, setupColumns(rows, 2));
    for (int c = 0; c < int(faelle.size()); ++c) {
        SCOPED_TRACE(faelle[std::size_t(c)].name);
        EXPECT_EQ(kopf(model, c), u(faelle[std::size_t(c)].kopf));
    }
}

}  // namespace
}  // namespace mivo::navigator::lists
