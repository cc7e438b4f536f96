/*
 * Shows one table row per Uhrzeile and reports a double-clicked person by number. Each cell keeps
 * its raw value beside what it displays, so anwesend, auftrag and nummer read the state back from
 * the table itself and no second copy of the rows is held.
 */
#include "time/imports/forms/Uhrliste.h"

#include <QHeaderView>
#include <QPainter>

namespace mivo::time::imports::forms {

namespace {

// kugel2 grey (none), kugel1 green, kugel3 red.
QIcon kugel(int stand) {
    // Each ball is drawn once, on first use, and then shared by all rows and refreshes. A QPixmap
    // needs a running QGuiApplication, so the icons cannot be made during static initialisation.
    static QIcon icons[3];
    // Values outside 0 to 2 take the nearest ball: -1 shows grey, 5 shows red.
    const int i = std::clamp(stand, 0, 2);
    if (icons[i].isNull()) {
        QPixmap p(14, 14);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::darkGray);
        g.setBrush(i == 0 ? QColor(190, 190, 190) : i == 1 ? QColor(40, 170, 60) : QColor(210, 40, 40));
        g.drawEllipse(1, 1, 12, 12);
        icons[i] = QIcon(p);
    }
    return icons[i];
}

// The number in UserRole carries the state of cells that show only an icon.
QTableWidgetItem* zelle(const QString& text, int wert = 0) {
    auto* z = new QTableWidgetItem(text);
    z->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    z->setData(Qt::UserRole, wert);
    return z;
}

}  // namespace

Uhrliste::Uhrliste(QWidget* parent) : QTableWidget(0, 5, parent) {
    setObjectName(QStringLiteral("lstPersonal"));
    const QStringList koepfe = {QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("Name"), QStringLiteral("Nr"), QStringLiteral("Fert.schein")};
    setHorizontalHeaderLabels(koepfe);
    horizontalHeaderItem(0)->setToolTip(QStringLiteral("Anwesend"));
    horizontalHeaderItem(1)->setToolTip(QStringLiteral("Auf Auftrag gebucht"));
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(4, QHeaderView::ResizeToContents);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { emit personGewaehlt(nummer(row)); });
}

void Uhrliste::zeigen(const std::vector<Uhrzeile>& zeilen) {
    // A shorter list drops the surplus rows here. For the remaining ones setItem takes ownership
    // of the new cell and deletes the old one.
    setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const Uhrzeile& z = zeilen[std::size_t(r)];
        auto* a = zelle({}, z.anwesend);
        a->setIcon(kugel(z.anwesend));
        auto* p = zelle({}, z.auftrag);
        p->setIcon(kugel(z.auftrag));
        setItem(r, 0, a);
        setItem(r, 1, p);
        setItem(r, 2, zelle(z.name));
        // UserRole holds only an int here, so nummer reads the text, which has the full 64-bit
        // number.
        setItem(r, 3, zelle(QString::number(z.nr), int(z.nr)));
        setItem(r, 4, zelle(z.fertigungsschein));
    }
}

// A row or cell that does not exist reads as 0 in all three getters, so callers need no range
// check, but cannot tell it from a real 0.
int Uhrliste::anwesend(int row) const { return item(row, 0) ? item(row, 0)->data(Qt::UserRole).toInt() : 0; }
int Uhrliste::auftrag(int row) const { return item(row, 1) ? item(row, 1)->data(Qt::UserRole).toInt() : 0; }
qint64 Uhrliste::nummer(int row) const { return item(row, 3) ? item(row, 3)->text().toLongLong() : 0; }

}  // namespace mivo::time::imports::forms
