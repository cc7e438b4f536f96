#include "tests/ui/main/services/NavTenant.h"
#include "frame/errors/ErrorLog.h"
#include "ui/main/Hauptfrm.h"
#include "ui/main/ListArea.h"
#include "ui/main/services/NodeTag.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QHeaderView>
#include <QPixmap>
#include <QSplitter>
#include <QTableView>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

class ListAreaTest : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        for (const char* name : {"auftrag", "auftragzusatz", "auftragsarten", "person", "auftragdetail", "adtzusatz", "umsatzsteuer",
                                 "prioritäten", "kundenstati", "preisgrp", "kdzusatz", "felder", "kdfelder", "papierkorb",
                                 "aufgaben", "zahlungen", "columnsort"})
            db->exec(schema::ddl::createTable(db->engine(), *schema::Registry::instance().spec(QString::fromUtf8(name))));
        frame::appContext().user.nuserlogin = 1;
        registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
        const QStringList firms{QStringLiteral("Alpha GmbH"), QStringLiteral("Bäcker & Söhne"), QStringLiteral("Carl Zeiss Werk"),
                                QStringLiteral("Dörr Metallbau"), QStringLiteral("Eisen Ernst")};
        for (int i = 0; i < firms.size(); ++i) {
            db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cfirma, adr_cort, adr_cplz, adr_ctel1) VALUES (?, ?, ?, ?, ?, ?)"),
                     {i + 1, firms[i].section(u' ', 0, 0).toUpper(), firms[i], QStringLiteral("Stuttgart"), QStringLiteral("7017%1").arg(i),
                      QStringLiteral("0711 %1").arg(4711 + i)});
        }
        db->exec(QStringLiteral("INSERT INTO person (per_nid, per_cname) VALUES (1, 'Anna Muster')"));
        for (int i = 0; i < 12; ++i)
            db->exec(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_cbetreff, auf_deing, auf_dldate, "
                                    "auf_nbearb, auf_nwertv, auf_lab, auf_nls) VALUES (?, 11, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                     {i + 1, QStringLiteral("AU-2024-%1").arg(i + 1, 3, 10, QChar(u'0')), 1 + i % 5,
                      QStringLiteral("Blechteile Los %1").arg(i + 1), QDate(2024, 3, 1).addDays(i * 3), QDate(2024, 4, 1).addDays(i * 3),
                      1250.5 * (i + 1), i % 2 == 0, i % 3});
    }
    nav::NodeSelection node(const QString& key, const QString& text, const QString& table, int type, const QString& idField) {
        nav::NodeSelection s;
        s.node = {key, text, nav::registryNodeTag(table, type, idField)};
        s.marked.push_back(s.node);
        return s;
    }
    int column(QTableView* grid, const QString& name) {
        auto* model = static_cast<lists::ResultTableModel*>(grid->model());
        for (int c = 0; c < int(model->columns().size()); ++c)
            if (model->columns()[std::size_t(c)].name == name)
                return c;
        return -1;
    }
    void screenshot(nav::MainForm& form, const QString& name) {
        const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QCoreApplication::processEvents();
        form.grab().save(QDir(dir).filePath(name + QStringLiteral("-") + QString::fromStdString(test::engineName(GetParam())) + QStringLiteral(".png")));
    }
    std::vector<nav::MenuBaumRow> registry;
};

TEST_P(ListAreaTest, HiddenAndResizedColumnsStayAfterARestart) {
    const nav::NodeSelection orders = node(QStringLiteral("AUF"), QStringLiteral("Aufträge"), QStringLiteral("auftrag"), 11, QStringLiteral("auf_nid"));
    {
        nav::MainForm form(*db, registry, 0);
        form.resize(1400, 700);
        form.show();
        nav::ListArea::of(form).show(orders);
        QTableView* grid = form.listGrid();
        ASSERT_TRUE(grid->model());
        EXPECT_EQ(grid->model()->rowCount(), 12);
        EXPECT_TRUE(grid->isColumnHidden(column(grid, QStringLiteral("interne_id"))));
        EXPECT_EQ(nav::ListArea::of(form).model()->ticked(), (std::vector<qint64>{1})) << "a click ticks the first row";
        screenshot(form, QStringLiteral("auftraege"));
        grid->setColumnHidden(column(grid, QStringLiteral("auf_ckonr")), true);
        grid->horizontalHeader()->resizeSection(column(grid, QStringLiteral("Kunde")), 211);
    }
    nav::MainForm again(*db, registry, 0);
    again.show();
    nav::ListArea::of(again).show(orders);
    QTableView* grid = again.listGrid();
    EXPECT_TRUE(grid->isColumnHidden(column(grid, QStringLiteral("auf_ckonr"))));
    EXPECT_EQ(grid->columnWidth(column(grid, QStringLiteral("Kunde"))), 211);
    EXPECT_FALSE(grid->isColumnHidden(column(grid, QStringLiteral("Nr"))));
}

TEST_P(ListAreaTest, AddressListAndABadRegistryFilter) {
    nav::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    nav::ListArea::of(form).show(node(QStringLiteral("ADR"), QStringLiteral("Adressen"), QStringLiteral("adresse"), 1, QStringLiteral("adr_nid")));
    ASSERT_TRUE(form.listGrid()->model());
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 5);
    screenshot(form, QStringLiteral("adressen"));

    for (nav::MenuBaumRow& row : registry)
        if (row.key == QStringLiteral("AUF"))
            row.filter = QStringLiteral("auf_nstatus = = 11");
    frame::setErrorLogLocation(folder.path());
    nav::MainForm broken(*db, registry, 0);
    nav::ListArea::of(broken).show(node(QStringLiteral("AUF"), QStringLiteral("Aufträge"), QStringLiteral("auftrag"), 11, QStringLiteral("auf_nid")));
    EXPECT_EQ(broken.listGrid()->model(), nullptr) << "no list";
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.shown().back().text.contains(QStringLiteral("\"AUF\""))) << messages.shown().back().text.toStdString();
    QFile log(frame::errorLogPath(QDate::currentDate().year()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Menüeintrags \"AUF\"")));
}

TEST_P(ListAreaTest, TheWindowShowsTheBuiltListAndCtrlATicksEveryRow) {
    nav::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    nav::ListArea::of(form).show(node(QStringLiteral("AUF"), QStringLiteral("Aufträge"), QStringLiteral("auftrag"), 11, QStringLiteral("auf_nid")));
    // The window laid the list out by itself: shown, the empty-folder picture not.
    EXPECT_FALSE(form.listGrid()->isHidden());
    EXPECT_TRUE(form.Resize().listVisible);
    EXPECT_TRUE(form.selectall());
    std::vector<qint64> all;
    for (qint64 id = 1; id <= 12; ++id)
        all.push_back(id);
    std::vector<qint64> ticked = nav::ListArea::of(form).model()->ticked();
    std::sort(ticked.begin(), ticked.end());
    EXPECT_EQ(ticked, all);
}

INSTANTIATE_TEST_SUITE_P(Engines, ListAreaTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
