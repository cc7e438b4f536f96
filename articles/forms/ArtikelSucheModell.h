#pragma once

#include "articles/ArtikelSuche.h"

#include <QAbstractTableModel>

namespace mivo::articles {

// The result list of the article search: the two marker columns, the kind text (unless
// materials and products are one), number, revision, short text, drawing number, grade and
// dimensions, then the optional columns. Retired articles are struck through; read only.
class ArtikelSucheModell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Inhalt { KalkOk, Zeichnung, Art, Nr, Rev, Artikel, Zgnr, Werkstoff, Abmessungen, Bearbeiter, Bearbeitung, Kunde, VKPreis };

    using QAbstractTableModel::QAbstractTableModel;
    void setze(QVector<ArtikelTreffer> zeilen, const ArtikelSuchKriterien& k);
    const ArtikelTreffer* zeile(int row) const { return row >= 0 && row < zeilen_.size() ? &zeilen_[row] : nullptr; }
    Inhalt inhalt(int column) const { return spalten_.value(column); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(zeilen_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(spalten_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVector<ArtikelTreffer> zeilen_;
    QVector<Inhalt> spalten_;
};

}  // namespace mivo::articles
