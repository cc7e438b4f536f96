#include "articles/prices/forms/ListenTabelle.h"

#include <QHeaderView>

namespace mivo::articles::prices {

void tabelleEinrichten(QTableWidget& t) {
    QFont f = t.font();
    f.setPointSize(8);
    t.setFont(f);
    t.verticalHeader()->hide();
    t.verticalHeader()->setDefaultSectionSize(18);
    t.setSelectionBehavior(QAbstractItemView::SelectRows);
    t.setSelectionMode(QAbstractItemView::SingleSelection);
}

ListenTabelle::ListenTabelle(QWidget* parent) : QTableWidget(parent) {
    tabelleEinrichten(*this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ListenTabelle::zeigen(const Liste& liste, const std::vector<int>& zeilen) {
    zeilen_ = zeilen;
    clear();
    setColumnCount(int(liste.titel.size()));
    setRowCount(int(zeilen.size()));
    QStringList titel;
    for (const QString& t : liste.titel)
        titel << t;
    setHorizontalHeaderLabels(titel);
    const QBrush grau(QColor(192, 192, 192));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const std::vector<Zelle>& zeile = liste.zeilen[std::size_t(zeilen[std::size_t(r)])];
        for (int c = 0; c < int(zeile.size()); ++c) {
            auto* item = new QTableWidgetItem(anzeige(zeile[std::size_t(c)]));
            item->setBackground(grau);
            if (!std::holds_alternative<QString>(zeile[std::size_t(c)]))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
    }
    resizeColumnsToContents();
}

int ListenTabelle::listenzeile(int gridZeile) const {
    if (gridZeile < 0 || gridZeile >= int(zeilen_.size()))
        return -1;
    return zeilen_[std::size_t(gridZeile)];
}

}  // namespace mivo::articles::prices
