#include "articles/prices/forms/ListenTabelle.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>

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

void festeZelle(QTableWidget& t, int zeile, int spalte, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setBackground(QBrush(QColor(192, 192, 192)));
    t.setItem(zeile, spalte, item);
}

QTableWidgetItem* zahlZelle(QTableWidget& t, int zeile, int spalte, const db::Decimal& wert) {
    auto* item = new QTableWidgetItem(anzeige(wert));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t.setItem(zeile, spalte, item);
    return item;
}

void zeileFett(QTableWidget& t, int zeile) {
    for (int c = 0; c < t.columnCount(); ++c)
        if (QTableWidgetItem* item = t.item(zeile, c)) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
}

void okAbbrechen(QDialog& dialog, QBoxLayout& layout, const std::function<void()>& ok) {
    auto* knoepfe = new QHBoxLayout;
    auto* btnOk = new QPushButton(QStringLiteral("OK"), &dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), &dialog);
    abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnOk);
    knoepfe->addWidget(abbrechen);
    layout.addLayout(knoepfe);
    QObject::connect(btnOk, &QPushButton::clicked, &dialog, ok);
    QObject::connect(abbrechen, &QPushButton::clicked, &dialog, &QDialog::reject);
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
